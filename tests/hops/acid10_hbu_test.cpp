#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hops/acid10.h"
#include "hops/screens.h"

using namespace hoptest;

namespace {

// The screens fixture: Fuggle 4.0, Willamette 5.0, Northern Brewer 8.0 and "No alpha" 0.
[[nodiscard]] bool RunHbu(Machine& m, const Answers& answers) {
  return RunScreen(m, answers, HbuApproach);
}

// The top fields: the size, then the batch HBU, then Esc.
Answers Top(const char* size, const char* hbu) {
  return {{size, "Enter"}, {hbu, "Enter"}, {"Esc"}};
}
// One variety, Willamette, confirmed.
const Answers kWillamette = {{"Enter"}, {"Down", "Space", "Enter"}, {"Enter"}};
// Two varieties, Fuggle and Northern Brewer, confirmed.
const Answers kFuggleAndNorthernBrewer = {
    {"Down", "Enter"}, {"Space", "Down", "Space", "Enter"}, {"Enter"}};
// After the information box, 2 oz of the one variety, confirmed.
const Answers kTwoOunces = {{"Enter"}, {"2", "Enter"}, {"Enter"}};

struct Summary {
  std::string ounces, name, aau, hbu;
};

void ExpectSummary(const Machine& m, const std::vector<Summary>& rows, const std::string& total,
                   const std::string& length, const std::string& context) {
  std::vector<Text> texts = {{6, 46, "SUMMARY"},
                             {9, 32, "oz.  Variety            AAU       HBU"},
                             {10, 31, Repeat("═", 39)}};
  const int c = static_cast<int>(rows.size());
  for (int k = 1; k <= c; ++k) {
    const Summary& row = rows[k - 1];
    texts.push_back({k + 10, 31, row.ounces});
    texts.push_back({k + 10, 37, row.name});
    texts.push_back({k + 10, 55, row.aau});
    texts.push_back({k + 10, 64, row.hbu});
  }
  texts.push_back({c + 11, 31, Repeat("═", 39)});
  texts.push_back({c + 12, 54, "Total HBU:" + total});
  texts.push_back({c + 13, 47, "Length (Gallons): " + length});
  ExpectTexts(m, texts, context);
}

}  // namespace

TEST(HbuApproach, OpensWithTheTopFieldsAndTheSuggestedLevels) {
  Machine m{Screens()};
  EXPECT_FALSE(RunHbu(m, {}));
  ExpectTexts(m,
              {{3, 33, " α-Acid Calculation, HBU Approach "},
               {6, 25, "Size (Gallons):"},
               {6, 41, "0   "},
               {6, 55, "Batch HBU's:"},
               {8, 50, "╔════════════════════════╗"},
               {9, 50, "║ Suggested HBU Levels:  ║█"},
               {10, 50, "╠════════════════════════╣█"},
               {18, 50, "║        Dry   3.5 - 5.0 ║█"},
               {19, 50, "╚════════════════════════╝█"},
               {20, 51, Repeat("▀", 26)}},
              "top");
  EXPECT_EQ(m.attr(6, 41), AttrYellowOnBlue);  // the size field waits
  EXPECT_EQ(m.attr(11, 52), AttrBlackOnCyan);
  EXPECT_EQ(m.attr(20, 51), AttrBlackOnBlue);
}

TEST(HbuApproach, TheWorkedExamples) {
  const struct {
    const char* name;
    Answers answers;
    std::vector<Summary> rows;
    const char *total, *length;
  } cases[] = {
      {"HBU mode",
       Join(Join(Top("5", "0"), kWillamette), kTwoOunces),
       {{" 2.0", "Willamette", " 5.0", "  2.0"}},
       "  2.0",
       " 5.0"},
      {"Hops mode",
       Join(Join(Top("5", "2"), kFuggleAndNorthernBrewer),
            {{"Enter"}, {"50", "Enter"}, {"50", "Enter"}, {"Enter"}}),
       {{" 1.3", "Fuggle", " 4.0", "  1.0"}, {" 0.6", "Northern Brewer", " 8.0", "  1.0"}},
       "  2.0",
       " 5.0"},
      {"Size mode",
       Join(Join(Top("0", "2"), kWillamette), kTwoOunces),
       {{" 2.0", "Willamette", " 5.0", "  2.0"}},
       "  2.0",
       " 5.0"},
      {"Hops mode with one variety",
       Join(Join(Top("5", "2"), kWillamette), {{"Enter"}}),
       {{" 2.0", "Willamette", " 5.0", "  2.0"}},
       "  2.0",
       " 5.0"},
  };
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_FALSE(RunHbu(m, c.answers));
    ExpectSummary(m, c.rows, c.total, c.length, c.name);
    EXPECT_EQ(m.attr(static_cast<int>(c.rows.size()) + 12, 66), 16 * Blue + Yellow) << c.name;
  }
}

TEST(HbuApproach, OneVarietyInHopsModeTakesAHundredPercentWithoutAQuestion) {
  Machine m{Screens()};
  EXPECT_FALSE(RunHbu(m, Join(Top("5", "2"), kWillamette)));
  ExpectTexts(m, {{10, 36, "%  Variety               AAU"}, {12, 34, "100  Willamette"}},
              "one variety");
  EXPECT_TRUE(OnScreen(m, "Are the entries OK?"));
  EXPECT_FALSE(OnScreen(m, "Enter the %"));
}

TEST(HbuApproach, NoSizeAndNoHbuOrEscWithATypedValueEndsAfterTheTopFields) {
  const struct {
    const char* name;
    Answers answers;
  } cases[] = {{"size 0 and HBU 0", Top("0", "0")}, {"5 typed and Esc", {{"5", "Esc"}}}};
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_TRUE(RunHbu(m, c.answers)) << c.name;
    ExpectTexts(m, {{6, 41, "0   "}, {6, 68, "0   "}}, c.name);
  }
}

TEST(HbuApproach, PercentagesNotAddingUpToAHundredAreAllAskedAgain) {
  Machine m{Screens()};
  const Answers toPercentages = Join(Join(Top("5", "2"), kFuggleAndNorthernBrewer),
                                     {{"Enter"}, {"60", "Enter"}, {"30", "Enter"}});
  EXPECT_FALSE(RunHbu(m, toPercentages));
  EXPECT_TRUE(OnScreen(m, " Total percentage of the hops you selected "));
  EXPECT_EQ(m.attr(18, 29), AttrBrightOnRed);
  // Window, text and hot letter are all bright on red.
  int button = 21;
  while (button < 75 && m.text(22, button, 6) != "< OK >") ++button;
  EXPECT_EQ(m.text(22, button + 2, 1), "O");
  EXPECT_EQ(m.attr(22, button + 2), AttrBrightOnRed);
  EXPECT_EQ(m.attr(19, 30), AttrBrightOnRed);

  Machine again{Screens()};
  EXPECT_FALSE(RunHbu(again, Join(toPercentages, {{"Enter"}})));
  EXPECT_EQ(again.text(12, 34, 3), EmptyField(3));
}

TEST(HbuApproach, ValuesThatCannotBeUsedAreAskedAgain) {
  const struct {
    const char* name;
    Answers answers;
    int row, column;
    std::string shown;
  } cases[] = {
      {"a size above 99.9", {{"100", "Enter"}}, 6, 41, "0   "},
      {"a negative HBU", {{"5", "Enter"}, {"-1", "Enter"}}, 6, 68, "0   "},
      {"ounces above 9.9", Join(Join(Top("5", "0"), kWillamette), {{"Enter"}, {"10", "Enter"}}), 12,
       34, EmptyField(3)},
  };
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_FALSE(RunHbu(m, c.answers)) << c.name;
    ExpectTexts(m, {{c.row, c.column, c.shown}}, c.name);
    EXPECT_EQ(m.attr(c.row, c.column + 1), AttrYellowOnBlue) << c.name;
  }
}

TEST(HbuApproach, FiguresThatCannotBeWorkedOutOrShownAreSaidSo) {
  const struct {
    const char *name, *message;
    Answers answers;
  } cases[] = {
      {"no alpha acid in Size mode", " Hops without alpha acid give no HBU, so no ",
       Join(Join(Top("0", "2"), {{"Enter"}, {"End", "Space", "Enter"}, {"Enter"}}),
            {{"Enter"}, {"2", "Enter"}, {"Enter"}})},
      {"a share of no alpha acid", " A variety with no alpha acid adds no bitterness, ",
       Join(Top("5", "2"), {{"Enter"}, {"End", "Space", "Enter"}})},
      {"an HBU too large to show", "These figures are too large to show:",
       Join(Join(Top(".01", "0"), {{"Enter"}, {"PgDn", "Up", "Space", "Enter"}, {"Enter"}}),
            {{"Enter"}, {"9.9", "Enter"}, {"Enter"}})},
  };
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_FALSE(RunHbu(m, c.answers));
    EXPECT_TRUE(OnScreen(m, c.message)) << c.name;
    EXPECT_FALSE(OnScreen(m, "%")) << c.name;
  }
}

TEST(HbuApproach, AMissingVarietyFileIsNamedInAnErrorBox) {
  Machine m{Screens("missing")};
  EXPECT_FALSE(RunHbu(m, Join(Top("5", "0"), {{"Enter"}})));
  EXPECT_TRUE(OnScreen(m, "File not found: HOPSAAU.DAT"));
  Machine leaves{Screens("missing")};
  EXPECT_TRUE(RunHbu(leaves, Join(Top("5", "0"), {{"Enter"}, {"Enter"}})));
}
