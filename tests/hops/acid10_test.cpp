#include "hops/acid10.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/basic.h"
#include "core/listinput.h"
#include "harness/badfiles.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "hops/screens.h"
#include "shell/choices.h"

namespace {

MachineConfig Hops(const std::string& fixtureName) {
  return {.dataDir = fixture("hops/" + fixtureName)};
}

// The reading fixture: Cascade 5.5, a name of exactly 17 characters 12.3, "Hop, quoted" 7,
// Tiny 0.5 and a name of 31 characters 4.25.
TEST(ReadHopVarieties, BothLayoutsFromEveryLine) {
  const struct {
    HopListLayout layout;
    size_t entries;
    const char* lines[5];
  } cases[] = {
      {HopListLayout::Chooser,
       6,
       {"Cascade            5.5", "A seventeen chars 12.3", "Hop, quoted        7.0",
        "Tiny                .5", "A name of thirty-  4.2"}},
      {HopListLayout::Maintenance,
       6 + 50,
       {"Cascade                    5.5", "A seventeen chars         12.3",
        "Hop, quoted                7.0", "Tiny                        .5",
        "A name of thirty-one chara 4.2"}},
  };
  const float aau[] = {5.5f, 12.3f, 7, 0.5f, 4.25f};
  for (const auto& c : cases) {
    Machine m{Hops("reading")};
    int16_t count = -1;
    std::vector<HopVariety> table;
    ReadHopVarieties(c.layout, count, table);
    ASSERT_EQ(count, 5);
    ASSERT_EQ(table.size(), c.entries);
    EXPECT_TRUE(table[0].name.empty() && table[0].listLine.empty());
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(table[i].listLine, c.lines[i - 1]) << i;
      EXPECT_EQ(table[i].aau, aau[i - 1]) << i;
      EXPECT_EQ(table[i].tag, 0) << i;
    }
    EXPECT_EQ(table[3].name, "Hop, quoted");
  }
}

TEST(ReadHopVarieties, AsManyVarietiesAsACountHoldsReadWhole) {
  ScratchDir directory;
  std::ofstream file(directory.at("HOPSAAU.DAT"), std::ios::binary);
  for (int i = 1; i <= 32767; ++i) file << "Hop " << i << "," << i % 20 << "\r\n";
  file.close();
  Machine m{{.dataDir = directory.path}};
  int16_t count = 0;
  std::vector<HopVariety> table;
  ReadHopVarieties(HopListLayout::Chooser, count, table);
  ASSERT_EQ(count, 32767);
  ASSERT_EQ(table.size(), 32768u);
  EXPECT_EQ(table[32767].name, "Hop 32767");
}

TEST(ReadHopVarieties, TheInstalledVarietiesReadWhole) {
  Machine m;
  int16_t count = 0;
  std::vector<HopVariety> table;
  ReadHopVarieties(HopListLayout::Chooser, count, table);
  ASSERT_GE(count, 30);
  for (int i = 1; i <= count; ++i) {
    EXPECT_LE(table[i].name.size(), kChooserNameLength) << table[i].name;
    EXPECT_GT(table[i].aau, 0) << table[i].name;
    EXPECT_EQ(table[i].listLine.size(), 22u) << table[i].name;
  }
}

TEST(ReadUtilizationTable, RowsInFileOrder) {
  Machine m{Hops("reading")};
  int16_t count = -1;
  std::vector<UtilizationStep> table;
  ReadUtilizationTable(count, table);
  ASSERT_EQ(count, 5);
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[1].minutes, 0);
  EXPECT_EQ(table[1].utilization, 0);
  EXPECT_EQ(table[4].minutes, 45);
  EXPECT_EQ(table[4].utilization, 0.269f);
}

TEST(HopFiles, AnEmptyFileGivesAnEmptyTable) {
  Machine m{Hops("empty")};
  int16_t varieties = -1, rows = -1;
  std::vector<HopVariety> table(3);
  std::vector<UtilizationStep> steps(3);
  ReadHopVarieties(HopListLayout::Chooser, varieties, table);
  ReadUtilizationTable(rows, steps);
  EXPECT_EQ(varieties, 0);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(steps.size(), 1u);
}

TEST(HopFiles, AMissingShortOrOutOfRangeOneIsNamedInTheError) {
  const struct {
    const char* fixtureName;
    bool varieties;
    const char* message;
  } cases[] = {
      {"missing", true, "File not found: HOPSAAU.DAT"},
      {"missing", false, "File not found: HOPSUTIL.DAT"},
      {"short", true, "Input past end of file: HOPSAAU.DAT, line 2"},
      {"short", false, "Input past end of file: HOPSUTIL.DAT, line 3"},
      {"outofrange", true, "AAU not within 0 to 99.9: HOPSAAU.DAT, line 2"},
      {"outofrange", false, "Utilization not within 0 to .999: HOPSUTIL.DAT, line 2"},
  };
  for (const auto& c : cases) {
    Machine m{Hops(c.fixtureName)};
    std::string message = "no error";
    try {
      int16_t count = 0;
      std::vector<HopVariety> varieties;
      std::vector<UtilizationStep> steps;
      c.varieties ? ReadHopVarieties(HopListLayout::Chooser, count, varieties)
                  : ReadUtilizationTable(count, steps);
    } catch (const DataFileError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message) << c.fixtureName;
  }
}

TEST(LookupUtilization, TheFirstRowAtOrAboveTheBoilTime) {
  Machine m{Hops("reading")};
  int16_t count = 0;
  std::vector<UtilizationStep> table;
  ReadUtilizationTable(count, table);
  const struct {
    int16_t minutes;
    float utilization;
  } cases[] = {{0, 0},       {10, 0.080f}, {15, 0.080f}, {16, 0.153f},
               {30, 0.153f}, {60, 0.300f}, {90, 0.300f}};
  for (const auto& c : cases) {
    float utilization = -1;
    LookupUtilization(table, c.minutes, utilization);
    EXPECT_EQ(utilization, c.utilization) << c.minutes << " minutes";
  }
  float unchanged = 0.5f;
  LookupUtilization({UtilizationStep{}}, 30, unchanged);
  EXPECT_EQ(unchanged, 0.5f);
}

// The worked examples: 1 oz of a 5.0 AAU hop at utilization .300 in 5 gallons.
TEST(IbuArithmetic, TheWorkedExamples) {
  const struct {
    float gravity, adjustment;
    const char* ibu;
  } cases[] = {{1.040f, 0, " 22.39"}, {1.050f, 0, " 22.39"}, {1.070f, 0.1f, " 20.35"}};
  for (const auto& c : cases) {
    const float adjustment = GravityAdjustment(c.gravity);
    EXPECT_NEAR(adjustment, c.adjustment, 1e-6f) << c.gravity;
    EXPECT_EQ(FormatUsing("###.##", VarietyIbu(1, 0.3f, 5, adjustment, 5)), c.ibu) << c.gravity;
  }
  EXPECT_EQ(FormatUsing("###.##", OuncesForIbu(25, 5, 0.3f, 0, 5)), "  1.12");
}

TEST(IbuArithmetic, SharesMustComeToTheDesiredTenths) {
  const struct {
    float sum, desired;
    bool addUp;
  } cases[] = {{10.0f + 9.94f, 19.9f, true},
               {10 + 9.9f, 20, false},
               {25, 25, true},
               {3276.7f, 3276.7f, true},
               {5000, 5000, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(SharesAddUp(c.sum, c.desired), c.addUp) << c.sum << " against " << c.desired;
  }
}

TEST(HbuArithmetic, TheWorkedExamples) {
  // 50 % each of 4.0 and 8.0 AAU for 2 HBU per gallon in 5 gallons.
  EXPECT_EQ(OuncesForShare(50, 4, 5 * 2.0f), 1.25f);
  EXPECT_EQ(OuncesForShare(50, 8, 5 * 2.0f), 0.625f);
  EXPECT_EQ(HbuPerGallon(1.25f, 4, 5), 1.0f);
  // 2 oz of 5.0 AAU in 5 gallons; and the size that gives 2 HBU per gallon.
  EXPECT_EQ(HbuPerGallon(2, 5, 5), 2.0f);
  std::vector<HbuHop> hops(2);
  hops[1] = {.name = "Willamette", .aau = 5, .ounces = 2};
  EXPECT_EQ(SizeForHbu(hops, 2), 5.0f);
}

}  // namespace

namespace {

// The menu's items stand on rows 9 to 13 from column 43.
int ItemRow(int item) { return 8 + item; }

bool Highlighted(const Machine& m, int item) {
  return m.attr(ItemRow(item), 44) == AttrLightRedOnBlack;
}

}  // namespace

TEST(AcidMenu, OffersTheTwoApproachesAndHelp) {
  Machine m{hoptest::Screens()};
  EXPECT_FALSE(hoptest::RunScreen(m, {}, AcidMenu));
  hoptest::ExpectTexts(m,
                       {{3, 40, " α-Acid Calculation "},
                        {7, 43, "   Method?   "},
                        {9, 43, "     IBU      │"},
                        {10, 43, "     HBU      │"},
                        {11, 43, "    Help!     │"},
                        {12, 43, " ════════════ │"},
                        {13, 43, " Exit to Main │"}},
                       "menu");
  EXPECT_TRUE(Highlighted(m, 1));
}

TEST(AcidMenu, TheSeparatorKeepsTheHighlightAndLeavingKeepsTheLastApproach) {
  Machine m{hoptest::Screens()};
  EXPECT_FALSE(hoptest::RunScreen(m, {{"Down", "Down", "Down", "Enter"}}, AcidMenu));
  EXPECT_TRUE(Highlighted(m, 1));
  EXPECT_EQ(AcidMenuChoice, 1);

  Machine again{hoptest::Screens()};
  // The HBU screen ends at once on Esc with no size and no HBU; then "Exit to Main". Opened
  // again, the menu offers the approach last chosen.
  EXPECT_TRUE(hoptest::RunScreen(
      again, {{"Down", "Enter"}, {"Esc"}, {"Down", "Down", "Down", "Enter"}}, AcidMenu));
  EXPECT_EQ(again.run(AcidMenu), RunEnd::Waiting);
  EXPECT_EQ(AcidMenuChoice, 2);
  EXPECT_TRUE(Highlighted(again, 2));
}

TEST(AcidMenu, HelpShowsTheOptionsPage) {
  Machine m{hoptest::Screens("")};
  EXPECT_FALSE(hoptest::RunScreen(m, {{"Down", "Down", "Enter"}}, AcidMenu));
  EXPECT_TRUE(hoptest::OnScreen(m, " α-Acids Option "));
  EXPECT_TRUE(hoptest::OnScreen(m, "The IBU screen asks \"Calculate what?\":"));
}

TEST(AcidMenu, TheMainMenuRunsIt) {
  Machine m{hoptest::Screens("")};
  m.wait(0.5).keys("A");
  EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
  EXPECT_EQ(m.text(3, 40, 20), " α-Acid Calculation ");
}

TEST(VarietyList, ShowsAsManyRowsAsTheScreenLeavesOrTheTableHas) {
  const hoptest::Answers toIbuList = {{"Enter"}, {"Enter"}};
  const hoptest::Answers toHbuList = {{"5", "Enter"}, {"Enter"}, {"Esc"}, {"Enter"}};
  // The installed table ("") has more varieties than 50 rows leave room for; the test
  // fixture ("screens") has four.
  const struct {
    const char* name;
    void (*screen)();
    const hoptest::Answers* answers;
    const char* table;
    int16_t rows;
    int top, visible;
    const char* first;
  } cases[] = {{"IBU", IbuApproach, &toIbuList, "", 25, 5, 25 - 13, "Amarillo"},
               {"IBU", IbuApproach, &toIbuList, "", 50, 5, 50 - 13, "Amarillo"},
               {"IBU", IbuApproach, &toIbuList, "screens", 50, 5, 4, "Fuggle"},
               {"HBU", HbuApproach, &toHbuList, "", 25, 8, 25 - 16, "Amarillo"},
               {"HBU", HbuApproach, &toHbuList, "", 50, 8, 50 - 16, "Amarillo"},
               {"HBU", HbuApproach, &toHbuList, "screens", 50, 8, 4, "Fuggle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.table + " " + std::to_string(c.rows));
    Machine m{hoptest::Screens(c.table, c.rows)};
    EXPECT_FALSE(hoptest::RunScreen(m, *c.answers, c.screen));
    const std::string first = "│ " + std::string(c.first);
    EXPECT_EQ(m.text(c.top + 3, 24, 20), first + std::string(20 - 2 - std::strlen(c.first), ' '));
    EXPECT_EQ(m.text(c.top + 3 + c.visible, 24, 2), "├─");
  }
}
