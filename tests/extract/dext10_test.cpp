#include "extract/dext10.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/listinput.h"
#include "extract/answers.h"
#include "harness/badfiles.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "harness/testtext.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"

namespace {

// The fixtures' tables (efficiencies 85 and 90 in each):
//   onegrain  G Pale malt 36
//   design    S Cane sugar 46, G Pale malt 36, X Light extract 50, X Amber extract 40,
//             S Corn sugar 42
//   names     s Raw sugar 40, x "Syrup, light" 40, G a name of 26 characters 38, G a name
//             of 36 characters 36.5
MachineConfig Design(const std::string& fixtureName, int16_t rows = 25) {
  return {.rows = rows,
          .dataDir = fixtureName.empty() ? ZYMARO_DATA_DIR : fixture("extract/" + fixtureName),
          .commandTail = rows == 25 ? "" : "/" + std::to_string(rows),
          .prepareScreen = false};
}

void ClearWorkArea() { ClearArea(3, ScreenRows - 1, 21, 79); }

struct DesignRun {
  bool returned = false;
  std::string before;  // the screen the design started on
};

// Runs the design as the main menu does, on the desktop start-up leaves with the work area
// cleared, until it returns or the answers run out.
[[nodiscard]] DesignRun RunDesign(Machine& m, const Answers& answers) {
  Script(m, answers);
  DesignRun run;
  run.returned = m.run([&] {
    StartUp();
    ClearWorkArea();
    run.before = m.screen();
    BrewDesign();
  }) == RunEnd::Returned;
  return run;
}

struct Text {
  int row, column;
  std::string text;  // UTF-8
};

int Cells(const std::string& utf8) {
  int cells = 0;
  for (const char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return cells;
}

void ExpectTexts(const Machine& m, const std::vector<Text>& texts, const std::string& context) {
  for (const Text& t : texts) {
    EXPECT_EQ(m.text(t.row, t.column, Cells(t.text)), t.text)
        << context << ", row " << t.row << " column " << t.column;
  }
}

std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

std::vector<Text> WithBox(std::vector<Text> texts, const std::vector<Text>& box) {
  texts.insert(texts.end(), box.begin(), box.end());
  return texts;
}

bool OnScreen(const Machine& m, const std::string& text) {
  return m.screen().find(text) != std::string::npos;
}

// No figure printed too wide for its picture ("%" and a digit or sign), and the desktop's
// right border whole on every row of the work area.
void ExpectNothingTooWide(const Machine& m, const std::string& context) {
  const std::string screen = m.screen();
  for (size_t at = screen.find('%'); at != std::string::npos; at = screen.find('%', at + 1)) {
    const char next = at + 1 < screen.size() ? screen[at + 1] : ' ';
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(next)) || next == '-') << context;
  }
  for (int row = 2; row < m.rows(); ++row) EXPECT_EQ(m.text(row, 80, 1), "║") << context << row;
}

// The summary box's four rows at the bottom left of the work area.
std::vector<Text> AlcoholBox(int rows, const std::string& gravity, const std::string& byVolume,
                             const std::string& byWeight) {
  return {{rows - 3, 20, "╠═╡" + gravity + "╞═╗"},
          {rows - 2, 20, "║" + byVolume + "% (V) ║"},
          {rows - 1, 20, "║" + byWeight + "% (W) ║"},
          {rows, 20, "╚═══════════╩"}};
}

// The design fixture's light extract (50 degrees) at 5 units, up to the length: 250 of
// extract, the only ingredient, so its figures stand on rows 11 (totals), 12 (gallons) and
// 13 (S.G.).
const Answers kLightExtract = {
    {"L", "Space", "Enter"}, {"Enter"}, {"Enter"}, {"5", "Enter"}, {"Enter"}};
// The amber extract (40) at 5 units, 200 of extract, with the cane sugar (46) listed before
// it: totals on row 12, gallons 13, S.G. 14, share from grains 15.
const Answers kAmberAndCane = {{"C", "Space", "A", "Space", "Enter"},
                               {"Enter"},
                               {"Enter"},
                               {"5", "Enter"},
                               {"Enter"},
                               {"5", "Enter"}};

// Where the design stands once a run of answers after the first ones is used up.
struct Stop {
  const char* name;
  Answers answers;
  std::vector<Text> texts;
};

// Runs the design on the first answers and the stop's, then checks the stop's texts and
// that the question it waits at is shown.
void ExpectStop(const Answers& first, const Stop& stop, const std::string& question = "") {
  Machine m{Design("design")};
  EXPECT_FALSE(RunDesign(m, Join(first, stop.answers)).returned);
  ExpectTexts(m, stop.texts, stop.name);
  if (!question.empty()) {
    EXPECT_TRUE(OnScreen(m, question)) << stop.name;
  }
}

// Files the design cannot read, with the error that names them and the column of the error
// box, which is centred on the work area's middle column, 50.
const struct {
  const char* fixtureName;
  bool extract;  // else the efficiencies
  const char* message;
  int left;
} kUnreadable[] = {
    {"noextract", true, "File not found: DEGEXT.DAT", 36},
    {"shortextract", true, "Input past end of file: DEGEXT.DAT, line 3", 28},
    {"noefficiency", false, "File not found: EFFIENCY.DAT", 35},
    {"shortefficiency", false, "Input past end of file: EFFIENCY.DAT, line 2", 27},
};

}  // namespace

TEST(ReadExtractTable, ReadsEveryLineAsARecordWithItsListLine) {
  Machine m{{.dataDir = fixture("extract/names")}};
  int16_t count = -1;
  std::vector<Ingredient> table;
  ReadExtractTable(count, table);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(table.size(), 5u);
  EXPECT_TRUE(table[0].name.empty() && table[0].listLine.empty());
  const struct {
    const char *kind, *name;
    float degrees;
    const char* listLine;
  } expected[] = {
      {"s", "Raw sugar", 40, "Raw sugar                   40.0"},
      {"x", "Syrup, light", 40, "Syrup, light                40.0"},
      {"G", "Maris Otter Floor Malt UK1", 38, "Maris Otter Floor Malt UK1  38.0"},
      {"G", "Belgian Aromatic Munich Ma", 36.5f, "Belgian Aromatic Munich Ma  36.5"},
  };
  for (int i = 1; i <= 4; ++i) {
    const auto& e = expected[i - 1];
    EXPECT_EQ(table[i].kind, e.kind) << i;
    EXPECT_EQ(table[i].name, e.name) << i;
    EXPECT_EQ(table[i].degrees, e.degrees) << i;
    EXPECT_EQ(table[i].listLine, e.listLine) << i;
    EXPECT_EQ(table[i].chosen, 0) << i;
    EXPECT_EQ(table[i].amount, 0) << i;
  }
}

TEST(ReadExtractTable, AnEmptyFileGivesAnEmptyTable) {
  Machine m{{.dataDir = fixture("extract/empty")}};
  int16_t count = -1;
  std::vector<Ingredient> table(3);
  ReadExtractTable(count, table);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(table.size(), 1u);
}

TEST(ReadExtractTable, TheInstalledTablesReadWhole) {
  Machine m;
  int16_t mash = 0, sparge = 0, count = 0;
  std::vector<Ingredient> table;
  ReadEfficiencies(mash, sparge);
  ReadExtractTable(count, table);
  EXPECT_EQ(mash, 80);
  EXPECT_EQ(sparge, 90);
  std::ifstream file(std::string(ZYMARO_DATA_DIR) + "/DEGEXT.DAT", std::ios::binary);
  const auto lines = std::count(std::istreambuf_iterator<char>(file), {}, '\n');
  ASSERT_EQ(count, lines);
  for (int i = 1; i <= count; ++i) {
    EXPECT_TRUE(table[i].kind == "G" || table[i].kind == "X" || table[i].kind == "S") << i;
    EXPECT_GT(table[i].degrees, 0) << table[i].name;
    EXPECT_EQ(table[i].listLine.size(), 32u) << table[i].name;
  }
}

TEST(ReadExtractTable, ATableOfAsManyRecordsAsACountHoldsReadsWhole) {
  ScratchDir directory;
  CopyFiles(fixture("extract/onegrain"), directory.path);
  std::ofstream file(directory.at("DEGEXT.DAT"), std::ios::binary);
  for (int i = 1; i <= 32767; ++i) file << "G,Malt " << i << "," << i % 50 << "\r\n";
  file.close();
  Machine m{{.dataDir = directory.path}};
  int16_t count = 0;
  std::vector<Ingredient> table;
  ReadExtractTable(count, table);
  ASSERT_EQ(count, 32767);
  ASSERT_EQ(table.size(), 32768u);
  EXPECT_EQ(table[1].name, "Malt 1");
  EXPECT_EQ(table[32767].name, "Malt 32767");
  EXPECT_EQ(table[32767].degrees, 32767 % 50);

  // The design lists every one of them, down to the last.
  Machine design{{.dataDir = directory.path, .prepareScreen = false}};
  EXPECT_FALSE(RunDesign(design, {{"End"}}).returned);
  EXPECT_TRUE(OnScreen(design, "Malt 32767 ")) << design.screen();
}

TEST(ReadEfficiencies, MashThenSparge) {
  Machine m{{.dataDir = fixture("extract/onegrain")}};
  int16_t mash = 0, sparge = 0;
  ReadEfficiencies(mash, sparge);
  EXPECT_EQ(mash, 85);
  EXPECT_EQ(sparge, 90);
}

TEST(TableFiles, AMissingOrShortOneIsNamedInTheError) {
  for (const auto& c : kUnreadable) {
    Machine m{{.dataDir = fixture(std::string("extract/") + c.fixtureName)}};
    std::string message = "no error";
    try {
      int16_t count = 0, mash = 0, sparge = 0;
      std::vector<Ingredient> table;
      c.extract ? ReadExtractTable(count, table) : ReadEfficiencies(mash, sparge);
    } catch (const DataFileError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message) << c.fixtureName;
  }
}

// A figure that is no finite number within its range (efficiencies 1 to 100, degrees of
// extract 0 to 200) stops the design with the error box naming the file and the line.
TEST(BrewDesign, AFigureThatIsNoNumberWithinItsRangeIsNamedWithItsLine) {
  const std::string junk(100 * 1024, '#');
  const struct {
    std::string file, bytes, message;
  } cases[] = {
      {"EFFIENCY.DAT", "NaN\r\n90\r\n", "Efficiency not within 1 to 100: EFFIENCY.DAT, line 1"},
      {"EFFIENCY.DAT", "85\r\n1e309\r\n", "Efficiency not within 1 to 100: EFFIENCY.DAT, line 2"},
      {"EFFIENCY.DAT", "-0\r\n90\r\n", "Efficiency not within 1 to 100: EFFIENCY.DAT, line 1"},
      {"EFFIENCY.DAT", "85\r\n101\r\n", "Efficiency not within 1 to 100: EFFIENCY.DAT, line 2"},
      {"EFFIENCY.DAT", junk + "\r\n85\r\n90\r\n",
       "Efficiency not within 1 to 100: EFFIENCY.DAT, line 1"},
      {"DEGEXT.DAT", "G,Pale malt,36\r\nG,Rye malt,NaN\r\n",
       "Degrees not within 0 to 200: DEGEXT.DAT, line 2"},
      {"DEGEXT.DAT", "G,Pale malt,1e309\r\n", "Degrees not within 0 to 200: DEGEXT.DAT, line 1"},
      {"DEGEXT.DAT", "G,Pale malt,-0\r\n", "Degrees not within 0 to 200: DEGEXT.DAT, line 1"},
      {"DEGEXT.DAT", "G,Pale malt,200.5\r\n", "Degrees not within 0 to 200: DEGEXT.DAT, line 1"},
      // The junk line takes the place of a record, and the next line's name is no number.
      {"DEGEXT.DAT", junk + "\r\nG,Pale malt,36\r\n",
       "Degrees not within 0 to 200: DEGEXT.DAT, line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.bytes.substr(0, 20));
    ScratchDir directory;
    CopyFiles(fixture("extract/onegrain"), directory.path);
    directory.put(c.file, c.bytes);
    Machine m{{.dataDir = directory.path, .prepareScreen = false}};
    EXPECT_FALSE(RunDesign(m, {}).returned);  // the error box waits for its key
    EXPECT_TRUE(OnScreen(m, " " + c.message + " ")) << m.screen();
  }
}

TEST(SpecificGravity, RoundsToWholePointsHalfToEven) {
  const struct {
    float extract, gallons, gravity;
  } cases[] = {{250, 5, 1.050f}, {216, 5, 1.043f},  {250, 5.5f, 1.045f},
               {225, 5, 1.045f}, {235, 10, 1.024f}, {0, 5, 1.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpecificGravity(c.extract, c.gallons), c.gravity) << c.extract << " / " << c.gallons;
  }
}

TEST(ShowAlcoholBox, FinalGravityAndAlcoholByVolumeAndWeight) {
  const struct {
    float extract, gallons;
    const char *gravity, *byVolume, *byWeight;
  } cases[] = {
      {250, 5, "@ 1.012", " 4.92", " 3.92"},   // 12.5 final points round to 12
      {216, 5, "@ 1.011", " 4.23", " 3.36"},   // 43.2 points to 43, 10.8 to 11
      {20, 5, "@ 1.001", " 0.39", " 0.31"},    // one digit
      {2000, 4, "@ 1.125", "49.22", "43.29"},  // three digits
      {0, 5, "@ 1.000", " 0.00", " 0.00"},
  };
  for (const int16_t rows : {25, 50}) {
    for (const auto& c : cases) {
      Machine m{{.rows = rows}};
      EXPECT_EQ(m.run([&] { ShowAlcoholBox(c.extract, c.gallons); }), RunEnd::Returned);
      const std::string context = std::to_string(c.extract) + " in " + std::to_string(c.gallons);
      ExpectTexts(m, AlcoholBox(rows, c.gravity, c.byVolume, c.byWeight), context);
      EXPECT_EQ(m.attr(rows - 3, 20), AttrBrightOnBlue) << context;
      EXPECT_EQ(m.attr(rows - 3, 23), AttrYellowOnBlue) << context;
      EXPECT_EQ(m.attr(rows - 2, 22), 16 * Blue + BrightWhite) << context;
    }
  }
}

TEST(BrewDesign, OpensWithTheEfficienciesAndTheIngredientList) {
  Machine m{Design("names")};
  EXPECT_FALSE(RunDesign(m, {}).returned);
  EXPECT_EQ(m.screen(),
            R"(                   ╔══════════════════► ZYMARO Release 1.0 ◄═══════════════════╗
                   ║                                                           ║
                   ║        Using Degrees of Extract to Develop a Brew ▄       ║
                   ║        ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀       ║
                   ║           ┌──────────────────────────────────┐            ║
                   ║           │ Use...                      °Ext │            ║
                   ║           ╞══════════════════════════════════╡            ║
                   ║           │ Raw sugar                   40.0 │            ║
                   ║           │ Syrup, light                40.0 │            ║
                   ║           │ Maris Otter Floor Malt UK1  38.0 │            ║
                   ║           │ Belgian Aromatic Munich Ma  36.5 │            ║
                   ║           ├──────────────────────────────────┤            ║
                   ║           │              < OK >              │            ║
                   ║           └──────────────────────────────────┘            ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
  Mashing =  85%   ║      Choose up to 4 ingredients to use in your brew.  ▄   ║
 Sparging =  90%   ║     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ║
                   ╚════════════► (C) 2026 ZYMARO developers      ◄════════════╝)");
  EXPECT_EQ(m.attr(23, 3), AttrYellowOnBlack);
  EXPECT_EQ(m.attr(24, 16), AttrYellowOnBlack);
  EXPECT_EQ(m.attr(8, 33), AttrLightRedOnBlack);  // the first line is current
  EXPECT_EQ(m.attr(9, 33), AttrBrightOnGreen);
}

TEST(BrewDesign, TheListShowsAtMostScreenRowsLessFifteenLines) {
  const struct {
    int16_t rows;
    const char* lastShown;  // the table has 36 ingredients
  } cases[] = {{25, "│ Malt 10                     37.0 ↓"},
               {43, "│ Malt 28                     37.0 ↓"},
               {50, "│ Malt 35                     37.0 ↓"}};
  for (const auto& c : cases) {
    Machine m{Design("long", c.rows)};
    EXPECT_FALSE(RunDesign(m, {}).returned);
    const int lastRow = 5 + 3 + (c.rows - 15) - 1;
    EXPECT_EQ(m.text(lastRow, 32, 36), c.lastShown) << c.rows;
    EXPECT_EQ(m.text(lastRow + 1, 32, 2), "├─") << c.rows;
  }
}

TEST(BrewDesign, ShowsTheChosenIngredientsAndAsksForTheGrainAmounts) {
  Machine m{Design("onegrain")};
  EXPECT_FALSE(RunDesign(m, {{"Space", "Enter"}, {"Enter"}, {"Enter"}, {"5", "Enter"}}).returned);
  ExpectTexts(m,
              {{5, 26, "You have chosen these ingredients for your brew:"},
               {7, 30, "Ingredient       °Extract   Grain"},
               {8, 22, Repeat("═", 57)},
               {9, 22, "Pale malt" + Blanks(17) + " 36.00" + Blanks(4) + " 5.00"},
               {10, 22, Repeat("═", 57)},
               // 5 x 36 x 85 x 90 / 10000: a grain counts at both efficiencies
               {11, 39, "Total Extract =   137.70"}},
              "one grain");
  EXPECT_EQ(m.attr(9, 22), 16 * Blue + BrightWhite);
  EXPECT_EQ(m.attr(9, 50), 16 * Blue + Yellow);
  EXPECT_EQ(m.attr(11, 60), 16 * Blue + Yellow);
  EXPECT_TRUE(OnScreen(m, "Are the entries OK?"));
}

TEST(BrewDesign, AChoiceWithoutAGrainOrAfterNoIsMadeAgainFromNothing) {
  const struct {
    const char* name;
    Answers answers;
  } cases[] = {
      // the message box, then the list
      {"two sugars", {{"Space", "End", "Space", "Enter"}, {"Enter"}}},
      {"No to the entries", {{"P", "Space", "Enter"}, {"N"}}},
  };
  for (const auto& c : cases) {
    Machine m{Design("design")};
    const DesignRun run = RunDesign(m, c.answers);
    EXPECT_FALSE(run.returned) << c.name;
    EXPECT_TRUE(OnScreen(m, "Choose up to 4 ingredients")) << c.name;
    EXPECT_FALSE(OnScreen(m, "You have chosen")) << c.name;
    EXPECT_FALSE(OnScreen(m, "Please reselect")) << c.name;
    for (int row = 8; row <= 12; ++row) EXPECT_EQ(m.text(row, 33, 1), " ") << c.name << row;
  }
}

TEST(BrewDesign, TheNoGrainMessage) {
  Machine m{Design("design")};
  EXPECT_FALSE(
      RunDesign(m, {{"Space", "End", "Space", "Enter"}}).returned);  // Cane sugar and Corn sugar
  ExpectTexts(m,
              {{11, 25, "║ Your brew must contain at least 1 grain/extract. ║"},
               {12, 25, "║        Please reselect your ingredients." + Blanks(9) + "║"}},
              "no grain");
  EXPECT_EQ(m.attr(11, 26), AttrBrightOnCyan);
}

TEST(BrewDesign, FiveTagsShowTheListAgainStillTagged) {
  Machine m{Design("design")};
  // Five tags and OK; the list comes back with all five; one untagged, the four go on.
  EXPECT_FALSE(RunDesign(m, {{"Space", "Space", "Space", "Space", "Space", "Enter"}}).returned);
  EXPECT_TRUE(OnScreen(m, "Choose up to 4 ingredients"));
  for (int row = 8; row <= 12; ++row) EXPECT_EQ(m.text(row, 33, 1), "►") << row;

  Machine again{Design("design")};
  EXPECT_FALSE(
      RunDesign(again, {{"Space", "Space", "Space", "Space", "Space", "Enter"}, {"Space", "Enter"}})
          .returned);
  ExpectTexts(again,
              {{9, 22, "Cane sugar"},
               {10, 22, "Pale malt"},
               {11, 22, "Light extract"},
               {12, 22, "Amber extract"},
               {13, 22, "     "}},
              "four of five");
}

TEST(BrewDesign, KindCodesOtherThanSAndXAreGrains) {
  const struct {
    const char* fixtureName;
    const char* letter;
  } cases[] = {
      {"names", "R"},  // "s", Raw sugar
      {"names", "S"},  // "x", Syrup, light
      {"kinds", "T"},  // S followed by a blank, unquoted
      {"kinds", "Q"},  // "S " in quotes
  };
  for (const auto& c : cases) {
    Machine m{Design(c.fixtureName)};
    EXPECT_FALSE(RunDesign(m, {{c.letter, "Space", "Enter"}, {"Enter"}, {"Enter"}, {"1", "Enter"}})
                     .returned);
    EXPECT_FALSE(OnScreen(m, "Please reselect")) << c.letter;
    // 1 x 40 x 0.85 x 0.90
    EXPECT_EQ(m.text(11, 39, 24), "Total Extract =    30.60") << c.letter;
  }
  Machine sugar{Design("kinds")};
  EXPECT_FALSE(RunDesign(sugar, {{"C", "Space", "Enter"}}).returned);
  EXPECT_TRUE(OnScreen(sugar, "Please reselect"));
}

TEST(BrewDesign, TheMouseWorksTheListAndTheBoxes) {
  Machine m{Design("onegrain")};
  // The list's only line, its OK button, "< Yes >" of the question, the OK box's button.
  m.wait(kPause).click(8, 40).wait(kPause).click(10, 49);
  m.wait(kPause).click(22, 43);
  m.wait(kPause).click(22, 48);
  EXPECT_FALSE(RunDesign(m, {{"2", "Enter"}}).returned);
  EXPECT_EQ(m.text(11, 39, 24), "Total Extract =    55.08");
}

TEST(BrewDesign, TheFirstEstimateFromTheGrainsAndExtracts) {
  const struct {
    const char* amount;
    const char *total, *gravity;
    std::vector<Text> box;
  } cases[] = {
      {"5", "250.00", "1.050", AlcoholBox(25, "@ 1.012", " 4.92", " 3.92")},
      {"4.32", "216.00", "1.043", AlcoholBox(25, "@ 1.011", " 4.23", " 3.36")},
  };
  for (const auto& c : cases) {
    Machine m{Design("design")};
    EXPECT_FALSE(RunDesign(m, {{"L", "Space", "Enter"},
                               {"Enter"},
                               {"Enter"},
                               {c.amount, "Enter"},
                               {"Enter"},
                               {"5", "Enter"}})
                     .returned);
    ExpectTexts(m,
                {{11, 39, std::string("Total Extract =   ") + c.total},
                 {12, 36, "Length (Gallons) =     5.00"},
                 {13, 35, std::string("Est. S.G. of Wort =    ") + c.gravity}},
                c.amount);
    ExpectTexts(m, c.box, c.amount);
    // No sugar: the gallons after the boil come next.
    EXPECT_EQ(m.text(15, 33, 20), "Gallons AFTER Boil =") << c.amount;
  }
}

TEST(BrewDesign, NoToTheAmountsAsksForEveryOneAgainFromZero) {
  Machine m{Design("design")};
  // Pale malt and light extract at 5 each: 137.70 + 250; then No, and 1 of pale malt.
  EXPECT_FALSE(RunDesign(m, {{"P", "Space", "Space", "Enter"},
                             {"Enter"},
                             {"Enter"},
                             {"5", "Enter"},
                             {"5", "Enter"},
                             {"N"},
                             {"1", "Enter"}})
                   .returned);
  ExpectTexts(m, {{9, 58, " 1.00"}, {10, 58, "░░░░░"}, {12, 39, "Total Extract =    27.54"}},
              "second round");
}

TEST(BrewDesign, ASugarGetsNoAmountFieldButItsTotalLine) {
  Machine m{Design("design")};
  EXPECT_FALSE(
      RunDesign(m, {{"C", "Space", "A", "Space", "Enter"}, {"Enter"}, {"Enter"}}).returned);
  // The cane sugar is first: its row has no field, the total is already shown.
  ExpectTexts(m,
              {{9, 22, "Cane sugar" + Blanks(16) + " 46.00" + Blanks(10)},
               {10, 58, "░░░░░"},
               {12, 39, "Total Extract =     0.00"}},
              "sugar first");
}

TEST(BrewDesign, TheSugarsMakeUpTheShareTheGrainsLeave) {
  const Stop stops[] = {
      {"empty share",
       {{"Enter"}, {"Enter"}, {"Enter"}},  // the box, then an empty share field: 80 percent
       // then past the sugars' box, which covers part of the summary box
       WithBox({{15, 35, "Total from grains =" + Blanks(5) + " 80%"}},
               AlcoholBox(25, "@ 1.012", " 4.92", " 3.92"))},  // 200 + the sugar target 50
      {"one pound of sugar",
       {{"Enter"}, {"Enter"}, {"Enter"}, {"1", "Enter"}},
       WithBox({{7, 58, "Grain   Sugar"},
                {9, 65, "  1.00"},
                {12, 39, "Total Extract =   200.00 [  4.00]"},
                {14, 66, "1.049"},  // 246 in 5 gallons
                {15, 59, " 80%" + Blanks(4) + " 81%"}},
               AlcoholBox(25, "@ 1.012", " 4.82", " 3.84"))},
      {"sugars confirmed",
       {{"Enter"}, {"Enter"}, {"Enter"}, {"1", "Enter"}, {"Enter"}},
       {{12, 57, "200.00" + Blanks(2) + " 46.00 "},
        {15, 59, " 81%" + Blanks(8)},
        {16, 33, "Gallons AFTER Boil ="}}},
  };
  for (const Stop& stop : stops) ExpectStop(kAmberAndCane, stop);
  Machine m{Design("design")};
  EXPECT_FALSE(RunDesign(m, Join(kAmberAndCane, {{"Enter"}, {"Enter"}, {"Enter"}})).returned);
  EXPECT_EQ(m.text(12, 65, 6), " 50.00");  // the sugar target before any sugar
}

TEST(BrewDesign, AShareOutsideOneToAHundredIsAskedAgain) {
  const struct {
    const char* share;
    std::vector<Text> texts;
  } cases[] = {
      {"0", {{15, 59, " ░░░"}}},
      {"150", {{15, 59, " ░░░"}}},
      {"90", {{15, 59, " 90%"}, {12, 65, " 22.22"}}},  // 200 x 100 / 90 - 200
  };
  for (const auto& c : cases) {
    Machine m{Design("design")};
    const bool taken = c.share[0] == '9';
    // The box and the share, then the sugars' box when the share is taken.
    Answers answers = Join(kAmberAndCane, {{"Enter"}, {c.share, "Enter"}});
    if (taken) answers.push_back({"Enter"});
    EXPECT_FALSE(RunDesign(m, answers).returned);
    ExpectTexts(m, c.texts, c.share);
    EXPECT_EQ(OnScreen(m, "Sugar"), taken) << c.share;
  }
}

TEST(BrewDesign, AllFromTheGrainsAsksForNoSugar) {
  Machine m{Design("design")};
  EXPECT_FALSE(RunDesign(m, Join(kAmberAndCane, {{"Enter"}, {"100", "Enter"}})).returned);
  EXPECT_EQ(m.text(15, 35, 28), "Total from grains =" + Blanks(5) + "100%");
  EXPECT_EQ(m.text(16, 33, 20), "Gallons AFTER Boil =");
  EXPECT_FALSE(OnScreen(m, "Sugar"));
  ExpectTexts(m, AlcoholBox(25, "@ 1.010", " 3.94", " 3.13"), "200 in 5");
}

TEST(BrewDesign, TheBoilAndEachAdjustmentStartFromTheOneBefore) {
  const Stop stops[] = {
      {"after the boil",
       {{"5.5", "Enter"}},
       WithBox({{7, 58, "Grain" + Blanks(11) + "Boil"},
                {11, 73, "250.00"},
                {12, 58, " 5.00" + Blanks(11) + " 5.50"},
                {13, 58, "1.050" + Blanks(11) + "1.045"},
                {15, 21, std::string(59, ' ')}},
               AlcoholBox(25, "@ 1.011", " 4.43", " 3.52"))},
      {"S.G. to 1.050",
       {{"5.5", "Enter"}, {"Y"}, {"S"}, {"1.05", "Enter"}},
       WithBox({{11, 73, "250.00"}, {12, 74, " 5.00"}, {13, 74, "1.050"}},
               AlcoholBox(25, "@ 1.012", " 4.92", " 3.92"))},
      {"then the length to 4",  // 62.5 points shown as they are
       {{"5.5", "Enter"}, {"Y"}, {"S"}, {"1.05", "Enter"}, {"Y"}, {"L"}, {"4", "Enter"}},
       WithBox({{11, 73, "250.00"}, {12, 74, " 4.00"}, {13, 74, "1.063"}},
               AlcoholBox(25, "@ 1.016", " 6.10", " 4.87"))},
  };
  for (const Stop& stop : stops) {
    ExpectStop(Join(kLightExtract, {{"5", "Enter"}}), stop, "Make an ADJUSTMENT in");
  }
}

TEST(BrewDesign, TheAdjustmentQuestions) {
  Machine m{Design("design")};
  EXPECT_FALSE(RunDesign(m, Join(kLightExtract, {{"5", "Enter"}, {"5", "Enter"}})).returned);
  ExpectTexts(m,
              {{18, 37, "╔══════════════════════════╗"},
               {19, 37, "║  Make an ADJUSTMENT in   ║"},
               {20, 37, "║  the primary fermenter?  ║"},
               {22, 37, "║    < No >    < Yes >     ║"}},
              "adjust?");
  Machine what{Design("design")};
  EXPECT_FALSE(
      RunDesign(what, Join(kLightExtract, {{"5", "Enter"}, {"5", "Enter"}, {"Y"}})).returned);
  ExpectTexts(what,
              {{19, 37, "║" + Blanks(7) + "Adjust what?" + Blanks(7) + "║"},
               {20, 37, "║" + Blanks(26) + "║"},
               {22, 37, "║  < Length >  < S.G. >    ║"}},
              "what?");
  for (const char* choice : {"L", "S"}) {
    Machine field{Design("design")};
    EXPECT_FALSE(
        RunDesign(field, Join(kLightExtract, {{"5", "Enter"}, {"5", "Enter"}, {"Y"}, {choice}}))
            .returned);
    EXPECT_EQ(field.text(16, 56, 23),
              choice[0] == 'L' ? "New Total Length = ░░░░" : "  New S.G. =  ░░░░░    ")
        << choice;
  }
}

TEST(BrewDesign, ValuesThatCannotBeUsedAreAskedAgain) {
  const Answers boiled = Join(kLightExtract, {{"5", "Enter"}, {"5", "Enter"}});
  const auto Amount = [](const char* amount) {
    return Answers{{"L", "Space", "Enter"}, {"Enter"}, {"Enter"}, {amount, "Enter"}};
  };
  const auto Length = [](const char* gallons) { return Join(kLightExtract, {{gallons, "Enter"}}); };
  const auto Sugar = [](const char* amount) {
    return Join(kAmberAndCane, {{"Enter"}, {"Enter"}, {"Enter"}, {amount, "Enter"}});
  };
  const auto Boil = [](const char* gallons) {
    return Join(kLightExtract, {{"5", "Enter"}, {gallons, "Enter"}});
  };
  const auto NewLength = [&](const char* gallons) {
    return Join(boiled, {{"Y"}, {"L"}, {gallons, "Enter"}});
  };
  const auto NewGravity = [&](const char* gravity) {
    return Join(boiled, {{"Y"}, {"S"}, {gravity, "Enter"}});
  };
  const Text kAmountField{9, 58, "░░░░░"}, kLengthField{12, 59, "░░░░"},
      kSugarField{9, 66, "░░░░░"}, kBoilField{15, 59, "░░░░"}, kNewLengthField{16, 75, "░░░░"},
      kGravityField{16, 70, "░░░░░"};
  const struct {
    const char* name;
    Answers answers;
    Text field;        // as it stands when asked again
    const char* next;  // what the value would have led to
  } cases[] = {
      {"negative amount", Amount("-5"), kAmountField, "Total Extract"},
      {"negative length", Length("-5"), kLengthField, "Est. S.G."},
      {"negative sugar", Sugar("-1"), kSugarField, "["},
      {"negative boil", Boil("-5"), kBoilField, "ADJUSTMENT"},
      {"negative new length", NewLength("-4"), kNewLengthField, "ADJUSTMENT"},
      {"S.G. of 1.000", NewGravity("1.000"), kGravityField, "ADJUSTMENT"},
      {"S.G. of 1", NewGravity("1"), kGravityField, "ADJUSTMENT"},
      {"S.G. below 1", NewGravity(".95"), kGravityField, "ADJUSTMENT"},
      {"negative S.G.", NewGravity("-1.05"), kGravityField, "ADJUSTMENT"},
      // Values that would print past their fields: amounts of 100 or more, 1000 of extract
      // (20 x 50), gallons of 100 or more, an S.G. above 1.200 (250 in a gallon), a share
      // that asks the sugars for 1000 (200 at 20 %), sugars 134 past their target of 50
      // (4 x 46), a new S.G. giving 125 gallons (250 at 2 points).
      {"amount of 100", Amount("100"), kAmountField, "Total Extract"},
      {"amount of 99999", Amount("99999"), kAmountField, "Total Extract"},
      {"extract past 999.99", Amount("20"), kAmountField, "Total Extract"},
      {"length of 100", Length("100"), kLengthField, "Est. S.G."},
      {"length of 9999", Length("9999"), kLengthField, "Est. S.G."},
      {"length above 1.200", Length("1"), kLengthField, "Est. S.G."},
      {"share asking 1000 of the sugars",
       Join(kAmberAndCane, {{"Enter"}, {"20", "Enter"}}),
       {15, 60, "░░░"},
       "SUGAR"},
      {"sugar far past its target", Sugar("4"), kSugarField, "["},
      {"sugar of 100", Sugar("100"), kSugarField, "["},
      {"boil of 100", Boil("100"), kBoilField, "ADJUSTMENT"},
      {"boil of 9999", Boil("9999"), kBoilField, "ADJUSTMENT"},
      {"boil above 1.200", Boil("1"), kBoilField, "ADJUSTMENT"},
      {"new length of 100", NewLength("100"), kNewLengthField, "ADJUSTMENT"},
      {"new length above 1.200", NewLength("1"), kNewLengthField, "ADJUSTMENT"},
      {"S.G. of 99999", NewGravity("99999"), kGravityField, "ADJUSTMENT"},
      {"S.G. of 1.201", NewGravity("1.201"), kGravityField, "ADJUSTMENT"},
      {"S.G. giving 125 gallons", NewGravity("1.002"), kGravityField, "ADJUSTMENT"},
  };
  for (const auto& c : cases) {
    Machine m{Design("design")};
    const DesignRun run = RunDesign(m, c.answers);
    EXPECT_FALSE(run.returned) << c.name;
    ExpectTexts(m, {c.field}, c.name);
    EXPECT_EQ(m.cursor().row, c.field.row) << c.name;
    EXPECT_FALSE(OnScreen(m, c.next)) << c.name;
    EXPECT_FALSE(OnScreen(m, "Inf") || OnScreen(m, "NaN")) << c.name;
    ExpectNothingTooWide(m, c.name);
  }
}

// The edge values of each range are taken, and every figure they lead to fits its place.
TEST(BrewDesign, TheLargestValuesOfEachRangeFitTheirPlaces) {
  // 19.99 x 50 = 999.50 of extract in 5 gallons (199.9 points, S.G. 1.200), boiled down to
  // 99.99 gallons is 10 points, and an S.G. of 1.010 takes it to 99.95 gallons.
  Machine m{Design("design")};
  EXPECT_FALSE(RunDesign(m, {{"L", "Space", "Enter"},
                             {"Enter"},
                             {"Enter"},
                             {"19.99", "Enter"},
                             {"Enter"},
                             {"5", "Enter"},
                             {"99.99", "Enter"},
                             {"Y"},
                             {"S"},
                             {"1.01", "Enter"}})
                   .returned);
  ExpectTexts(m,
              {{9, 58, "19.99"},
               {11, 57, "999.50" + Blanks(10) + "999.50"},
               {12, 58, " 5.00" + Blanks(11) + "99.95"},
               {13, 58, "1.200" + Blanks(11) + "1.010"}},
              "the largest design");
  EXPECT_TRUE(OnScreen(m, "Make an ADJUSTMENT in"));
  ExpectNothingTooWide(m, "the largest design");
}

// With every amount 0 there is no extract: an S.G. adjustment says so and changes nothing.
TEST(BrewDesign, AnSGAdjustmentWithoutExtractSaysSoAndLeavesTheDesign) {
  const Answers noExtract = {{"L", "Space", "Enter"}, {"Enter"}, {"Enter"},
                             {"0", "Enter"},          {"Enter"}, {"5", "Enter"},
                             {"5", "Enter"}};
  Machine m{Design("design")};
  EXPECT_FALSE(RunDesign(m, Join(noExtract, {{"Y"}, {"S"}})).returned);
  EXPECT_TRUE(OnScreen(m, "With no extract there is no S.G. to adjust."));
  EXPECT_TRUE(OnScreen(m, "The design stays as it was."));
  Machine after{Design("design")};
  EXPECT_FALSE(RunDesign(after, Join(noExtract, {{"Y"}, {"S"}, {"Enter"}})).returned);
  ExpectTexts(after,
              {{12, 74, " 5.00"}, {13, 74, "1.000"}, {19, 37, "║  Make an ADJUSTMENT in   ║"}},
              "back at the question");
  EXPECT_FALSE(OnScreen(after, "New S.G."));
  EXPECT_FALSE(OnScreen(after, "Inf") || OnScreen(after, "NaN"));
}

TEST(BrewDesign, EveryWayOutLeavesTheScreenClean) {
  const Answers boiled = Join(kLightExtract, {{"5", "Enter"}, {"5", "Enter"}});
  const Answers sugared = Join(kAmberAndCane, {{"Enter"}, {"Enter"}, {"Enter"}});
  const struct {
    const char* name;
    Answers answers;
    int16_t rows = 25;
  } cases[] = {
      {"Esc in the list", {{"Esc"}}},
      {"nothing tagged", {{"Enter"}}},
      {"Esc at the entries", {{"L", "Space", "Enter"}, {"Esc"}}},
      {"empty amount", {{"L", "Space", "Enter"}, {"Enter"}, {"Enter"}, {"Enter"}}},
      {"empty length", Join(kLightExtract, {{"Enter"}})},
      {"length 0", Join(kLightExtract, {{"0", "Enter"}})},
      {"empty sugar", Join(sugared, {{"Enter"}})},
      {"boil 0", Join(kLightExtract, {{"5", "Enter"}, {"0", "Enter"}})},
      {"no adjustment", Join(boiled, {{"N"}, {"Enter"}})},
      {"no adjustment, 50 rows", Join(boiled, {{"N"}, {"Enter"}}), 50},
      {"Esc at adjust what", Join(boiled, {{"Y"}, {"Esc"}, {"Enter"}})},
      {"new length 0", Join(boiled, {{"Y"}, {"L"}, {"0", "Enter"}, {"Enter"}})},
      {"empty new S.G.", Join(boiled, {{"Y"}, {"S"}, {"Enter"}, {"Enter"}})},
      {"after two adjustments",
       Join(boiled,
            {{"Y"}, {"S"}, {"1.05", "Enter"}, {"Y"}, {"L"}, {"4", "Enter"}, {"N"}, {"Enter"}})},
  };
  for (const auto& c : cases) {
    Machine m{Design("design", c.rows)};
    const DesignRun run = RunDesign(m, c.answers);
    ASSERT_TRUE(run.returned) << c.name;
    const int rows = c.rows;
    ExpectTexts(m,
                {{rows - 3, 20, "║"},
                 {rows, 32, "═"},
                 {rows - 2, 1, std::string(19, ' ')},
                 {rows - 1, 1, std::string(19, ' ')}},
                c.name);
    EXPECT_EQ(m.attr(rows - 2, 3), AttrBrightOnBlack) << c.name;
    EXPECT_EQ(m.attr(rows - 1, 2), AttrBrightOnBlack) << c.name;
    // The main menu then clears the work area: the desktop is as it was.
    EXPECT_EQ(m.run(ClearWorkArea), RunEnd::Returned);
    EXPECT_EQ(m.screen(), run.before) << c.name;
  }
}

TEST(BrewDesign, AFileThatCannotBeReadIsNamedInAnErrorBox) {
  for (const auto& c : kUnreadable) {
    const std::string line = std::string("║ ") + c.message + " ║";
    Machine m{Design(c.fixtureName)};
    EXPECT_FALSE(RunDesign(m, {}).returned);
    EXPECT_EQ(m.text(11, c.left, Cells(line)), line) << c.fixtureName;
    EXPECT_EQ(m.attr(11, c.left + 1), AttrBrightOnRed) << c.fixtureName;

    Machine leaving{Design(c.fixtureName)};
    const DesignRun run = RunDesign(leaving, {{"Enter"}});
    ASSERT_TRUE(run.returned) << c.fixtureName;
    EXPECT_EQ(leaving.text(23, 1, 19), std::string(19, ' ')) << c.fixtureName;
    EXPECT_EQ(leaving.run(ClearWorkArea), RunEnd::Returned);
    EXPECT_EQ(leaving.screen(), run.before) << c.fixtureName;
  }
}

TEST(BrewDesign, ATableFileThatIsNoPlainReadableFileIsNamedAndTheDesignLeaves) {
  // The tables are copied before the user changes: the source tree may be closed to others.
  ScratchDir tables, directory;
  CopyFiles(fixture("extract/design"), tables.path);
  const auto check = [&](const std::string& name, BadFile kind) {
    CopyFiles(tables.path, directory.path);
    MakeBadFile(directory.path, name, kind);
    const std::string context = name + " " + Describe(kind);
    const std::string line = "║ " + BadFileError(kind, name) + " ║";
    Machine shown{{.dataDir = directory.path, .prepareScreen = false}};
    EXPECT_FALSE(RunDesign(shown, {}).returned);
    const auto at = shown.row(11).find(line);
    ASSERT_NE(at, std::string::npos) << context << "\n" << shown.screen();
    EXPECT_TRUE(OnScreen(shown, "< OK >")) << context;

    Machine leaving{{.dataDir = directory.path, .prepareScreen = false}};
    EXPECT_TRUE(RunDesign(leaving, {{"Enter"}}).returned) << context;
  };
  EXPECT_TRUE(RunUnprivileged([&] {
    for (const BadFile kind : AllBadFiles()) {
      for (const char* name : {"DEGEXT.DAT", "EFFIENCY.DAT"}) check(name, kind);
    }
  }));
}

TEST(BrewDesign, AnEmptyTableShowsAnEmptyListAndLeaves) {
  Machine m{Design("empty")};
  EXPECT_FALSE(RunDesign(m, {}).returned);
  EXPECT_EQ(m.text(5, 32, 36), "┌──────────────────────────────────┐");
  EXPECT_EQ(m.text(8, 32, 36), "├──────────────────────────────────┤");
  EXPECT_EQ(m.text(9, 32, 36), "│              < OK >              │");

  Machine leaving{Design("empty")};
  const DesignRun run = RunDesign(leaving, {{"Enter"}});
  EXPECT_TRUE(run.returned);
}
