#include "shell/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/basic.h"
#include "harness/machine.h"
#include "harness/testtext.h"
#include "screen/screen.h"
#include "shell/choices.h"

namespace {

// The menu's items are rows 9 to 13, their texts from column 41.
constexpr int kMenuColumn = 41;
int MenuRow(int item) { return 8 + item; }
// The carbonation window: rows 5 to 23, columns 2 to 77 on 25 rows. The S.G. and Brix
// window starts at row 5, column 21.
constexpr int kKegTop = 5, kKegLeft = 2, kKegBottom = 23, kKegRight = 77, kBrixLeft = 21;
// The IBU list: columns 32 to 68, its items from row 8.
constexpr int kListLeft = 32, kListRight = 68, kListRow = 8;

const std::vector<std::string> kBeerTypes = {
    " Bitter             25-35", " Porter             20-40", " Stout              30-45"};
std::vector<std::string> CarbonationTable(int lines) {
  std::vector<std::string> table = {"Volumes of CO2"};
  for (int i = 1; i <= lines; ++i) table.push_back("Row " + std::to_string(i));
  table.push_back("~");
  return table;
}
const std::vector<std::string> kBrix = {"Conversions at 60\xF8 F", "1.050  12.4", "~"};
std::map<std::string, std::vector<std::string>> Tables() {
  return {
      {"IBUTYPE.DAT", kBeerTypes}, {"VOL_CO2.TAB", CarbonationTable(3)}, {"SG_BRIX.TAB", kBrix}};
}

// Stands for a file left out of a test's data folder.
const std::string kMissing = "(missing)";

bool OnScreen(const Machine& m, const std::string& text) {
  return m.screen().find(text) != std::string::npos;
}
bool MenuHighlights(const Machine& m, int item) {
  return m.attr(MenuRow(item), kMenuColumn) == AttrLightRedOnBlack;
}
bool MenuShown(const Machine& m) { return m.row(3).find(" Table Display ") != std::string::npos; }

}  // namespace

TEST(TableDisplay, OffersItsTablesAndTheSeparatorBringsTheMenuBackOnItself) {
  const DataFolder folder(Tables());
  Machine m{{.dataDir = folder.path()}};
  m.wait(0.1).keys("Down", "Down", "Down", "Enter");
  EXPECT_EQ(m.run(TableDisplay), RunEnd::Waiting);
  EXPECT_TRUE(MenuShown(m));
  EXPECT_EQ(m.text(7, 41, 18), "  Table to View   ");
  const char* items[] = {"  IBU by Type", "Keg Carbonation", " S.G. <-> Brix", "════════════════",
                         "  Exit to Main"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(TrimRight(m.text(MenuRow(i), kMenuColumn + 1, 17)), items[i - 1]);
  }
  EXPECT_TRUE(MenuHighlights(m, 4));
  EXPECT_EQ(TableMenuChoice, 4);
}

TEST(TableDisplay, EscAndExitToMainLeaveAndKeepTheRememberedTable) {
  for (const char* last : {"Esc", "Enter"}) {
    SCOPED_TRACE(last);
    const DataFolder folder(Tables());
    Machine m{{.dataDir = folder.path()}};
    TableMenuChoice = 2;
    m.wait(0.1).keys("Down", "Down", "Down", last);  // the Enter on "  Exit to Main"
    EXPECT_EQ(m.run(TableDisplay), RunEnd::Returned);
    EXPECT_EQ(TableMenuChoice, 2);
  }
}

TEST(TableDisplay, EachTableShowsItsFileAndEveryWayOutLeadsBackToTheMenu) {
  struct Case {
    std::string name;
    int item;
    std::function<void(const Machine&)> expectShown;
    std::function<void(Machine&)> leave;
  };
  const auto esc = [](Machine& m) { m.keys("Esc"); };
  const auto closeBox = [](int row, int column) {
    return [=](Machine& m) { m.press(row, column).wait(0.1).release(row, column); };
  };
  const auto ibuShown = [](const Machine& m) {
    EXPECT_TRUE(OnScreen(m, " IBU Range by Beer Type "));
    EXPECT_NE(m.row(6).find(" Type               IBU Range "), std::string::npos);
    EXPECT_EQ(m.text(kListRow, kListLeft, 37), "│ Bitter             25-35          │");
    EXPECT_EQ(m.text(kListRow + 3, kListLeft, 37), "╘" + Repeat("═", 35) + "╛");
  };
  const auto kegShown = [](const Machine& m) {
    EXPECT_TRUE(OnScreen(m, " Keg Carbonation Levels by Temperature (° F) "));
    EXPECT_EQ(m.character(kKegTop, kKegLeft), 0xFE);  // the close box
    EXPECT_NE(m.row(kKegTop).find(" Volumes of CO2 "), std::string::npos);
    EXPECT_EQ(m.text(kKegTop + 1, kKegLeft + 1, 7), " Row 1 ");
    EXPECT_EQ(m.text(kKegTop + 3, kKegLeft + 1, 7), " Row 3 ");
    EXPECT_EQ(m.character(kKegBottom, kKegRight), 0xF1);  // the resize corner
  };
  const auto brixShown = [](const Machine& m) {
    EXPECT_TRUE(OnScreen(m, " Conversions between Specific Gravity and Brix "));
    EXPECT_NE(m.row(kKegTop).find(" Conversions at 60° F "), std::string::npos);
    EXPECT_EQ(m.text(kKegTop + 1, kBrixLeft + 1, 12), " 1.050  12.4");
  };
  const Case cases[] = {
      {"IBU list, Enter", 1, ibuShown, [](Machine& m) { m.keys("Enter"); }},
      {"IBU list, Esc", 1, ibuShown, esc},
      {"carbonation, Esc", 2, kegShown, esc},
      {"carbonation, close box", 2, kegShown, closeBox(kKegTop, kKegLeft)},
      {"S.G. and Brix, Esc", 3, brixShown, esc},
      {"S.G. and Brix, close box", 3, brixShown, closeBox(kKegTop, kBrixLeft)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataFolder folder(Tables());
    Machine shown{{.dataDir = folder.path()}};
    shown.wait(0.1);
    for (int i = 1; i < c.item; ++i) shown.key("Down");
    shown.key("Enter");
    EXPECT_EQ(shown.run(TableDisplay), RunEnd::Waiting);
    c.expectShown(shown);

    Machine left{{.dataDir = folder.path()}};
    left.wait(0.1);
    for (int i = 1; i < c.item; ++i) left.key("Down");
    left.key("Enter").wait(0.5);
    c.leave(left);
    EXPECT_EQ(left.run(TableDisplay), RunEnd::Waiting);
    EXPECT_TRUE(MenuShown(left));
    EXPECT_TRUE(MenuHighlights(left, c.item));
    EXPECT_EQ(TableMenuChoice, c.item);
  }
}

TEST(TableDisplay, TheIbuListIsAsTallAsTheFileUpToItsRowsAndScrollsBeyond) {
  struct Case {
    int16_t rows;
    int types;
    int shown;
  };
  // ListRows + 2 rows: 14 on 25 rows, 39 on 50.
  const Case cases[] = {{25, 3, 3}, {25, 14, 14}, {25, 15, 14}, {50, 39, 39}, {50, 40, 39}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.types) + " types on " + std::to_string(c.rows) + " rows");
    std::vector<std::string> types;
    for (int i = 1; i <= c.types; ++i) types.push_back(" Type " + std::to_string(100 + i));
    const DataFolder folder({{"IBUTYPE.DAT", types}});
    Machine m{{.rows = c.rows, .dataDir = folder.path()}};
    m.wait(0.1).keys("Enter");
    EXPECT_EQ(m.run(TableDisplay), RunEnd::Waiting);
    EXPECT_EQ(m.character(kListRow + c.shown, kListLeft), 0xD4);  // ╘
    EXPECT_EQ(Trim(m.text(kListRow + c.shown - 1, kListLeft + 1, 30)),
              "Type " + std::to_string(100 + c.shown));
    EXPECT_EQ(m.character(kListRow, kListRight), c.types > c.shown ? 0x18 : 0xB3);
  }
}

TEST(TableDisplay, TheCarbonationWindowEndsWithABlankLine) {
  // 17 rows inside the window: a table of 17 lines needs an 18th for the blank, and so a
  // scroll bar; one of 16 lines fits with it.
  for (const int lines : {16, 17}) {
    SCOPED_TRACE(lines);
    const DataFolder folder({{"VOL_CO2.TAB", CarbonationTable(lines)}});
    Machine m{{.dataDir = folder.path()}};
    m.wait(0.1).keys("Down", "Enter");
    EXPECT_EQ(m.run(TableDisplay), RunEnd::Waiting);
    EXPECT_EQ(m.character(kKegTop + 1, kKegRight), lines == 17 ? 0x18 : 0xBA);
    EXPECT_EQ(m.text(kKegTop + lines, kKegLeft + 1, 8),
              " Row " + std::to_string(lines) + std::string(lines < 10 ? 2 : 1, ' '));
  }
}

TEST(TableDisplay, FilesItCannotUseAreReportedAndTheMenuComesBack) {
  struct Case {
    std::string what;
    int item;
    std::string file;
    std::vector<std::string> lines;  // {kMissing}: there is no such file
    std::string line1, line2;
  };
  auto longTable = CarbonationTable(40);
  const std::vector<std::string> longBrix = [] {
    std::vector<std::string> lines = {"Conversions at 60\xF8 F"};
    for (int i = 0; i < 41; ++i) lines.push_back("1.0" + std::to_string(10 + i));
    lines.push_back("~");
    return lines;
  }();
  const Case cases[] = {
      {"missing", 1, "IBUTYPE.DAT", {kMissing}, " File not found: IBUTYPE.DAT ", ""},
      {"empty", 1, "IBUTYPE.DAT", {}, " No beer types ", " in IBUTYPE.DAT "},
      {"a comma in a line",
       1,
       "IBUTYPE.DAT",
       {" Bitter, best       25-40", " Stout  30-45"},
       " More entries than lines (a comma outside quotes?) ",
       " in IBUTYPE.DAT "},
      {"missing", 2, "VOL_CO2.TAB", {kMissing}, " File not found: VOL_CO2.TAB ", ""},
      {"no \"~\" after the table",
       2,
       "VOL_CO2.TAB",
       {"Volumes", "Row 1"},
       " No \"~\" after the table ",
       " in VOL_CO2.TAB "},
      {"40 table lines", 2, "VOL_CO2.TAB", longTable, " Table too long: 40 lines, at most 39 ",
       " in VOL_CO2.TAB "},
      {"no section",
       3,
       "SG_BRIX.TAB",
       {"Conversions at 60 F", "1.050  12.4", "~"},
       " Topic not found: Conversions at 60° F ",
       " in SG_BRIX.TAB "},
      {"41 lines", 3, "SG_BRIX.TAB", longBrix, " Topic too long: Conversions at 60° F ",
       " SG_BRIX.TAB: 41 lines, at most 40 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.what);
    auto files = Tables();
    files.erase(c.file);
    if (c.lines != std::vector<std::string>{kMissing}) files[c.file] = c.lines;
    const DataFolder folder(files);
    Machine shown{{.dataDir = folder.path()}};
    shown.wait(0.1);
    for (int i = 1; i < c.item; ++i) shown.key("Down");
    shown.key("Enter");
    EXPECT_EQ(shown.run(TableDisplay), RunEnd::Waiting);
    EXPECT_TRUE(OnScreen(shown, c.line1));
    if (!c.line2.empty()) {
      EXPECT_TRUE(OnScreen(shown, c.line2));
    }
    EXPECT_NE(shown.character(kKegTop, kKegLeft), 0xFE);
    EXPECT_NE(shown.character(kKegTop, kBrixLeft), 0xFE);

    Machine dismissed{{.dataDir = folder.path()}};
    dismissed.wait(0.1);
    for (int i = 1; i < c.item; ++i) dismissed.key("Down");
    dismissed.key("Enter").wait(0.5).keys("Enter");
    EXPECT_EQ(dismissed.run(TableDisplay), RunEnd::Waiting);
    EXPECT_FALSE(OnScreen(dismissed, c.line1));
    EXPECT_TRUE(MenuShown(dismissed));
    EXPECT_TRUE(MenuHighlights(dismissed, c.item));
  }
}

namespace {

// The pressure (P.S.I. gauge) that holds v volumes of CO2 in beer at t °F.
double Pressure(double t, double v) {
  return -16.6999 - 0.0101059 * t + 0.00116512 * t * t + 0.173354 * t * v + 4.24267 * v -
         0.0684226 * v * v;
}
double Brix(double sg) { return ((182.4601 * sg - 775.6821) * sg + 1262.7794) * sg - 669.5622; }

// The numbers of a line, as far as it holds numbers.
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  const char* at = line.c_str();
  for (;;) {
    char* end = nullptr;
    const double number = std::strtod(at, &end);
    if (end == at) break;
    numbers.push_back(number);
    at = end;
  }
  return numbers;
}

}  // namespace

TEST(BundledTables, BeerTypesFitUnderTheHeadingWithTheirRanges) {
  const auto lines = BundledLines("IBUTYPE.DAT");
  EXPECT_GE(lines.size(), 28u);
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    // The type from the 2nd character, the range from the 21st, all inside the list.
    ASSERT_GE(line.size(), 23u);
    EXPECT_LE(line.size(), 35u);
    EXPECT_EQ(line[0], ' ');
    EXPECT_NE(line[1], ' ');
    EXPECT_EQ(line[19], ' ');
    EXPECT_EQ(line.find(','), std::string::npos);
    int low = 0, high = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + 20, "%d-%d", &low, &high), 2);
    EXPECT_LT(low, high);
    EXPECT_LE(high, 120);
  }
}

TEST(BundledTables, CarbonationVolumesFollowThePressureRelation) {
  const auto lines = BundledLines("VOL_CO2.TAB");
  const auto end = std::find(lines.begin() + 1, lines.end(), "~");
  ASSERT_NE(end, lines.end());
  EXPECT_LE(end - lines.begin() - 1, 39);
  std::vector<double> pressures;
  int rows = 0;
  for (auto line = lines.begin(); line != end; ++line) {
    SCOPED_TRACE(*line);
    EXPECT_LE(line->size(), 74u);
    if (line->find("\xF8"
                   "F") != std::string::npos) {
      pressures = Numbers(line->substr(line->find('F') + 1));
      continue;
    }
    const auto numbers = Numbers(*line);
    if (numbers.size() < 2) continue;
    ASSERT_EQ(numbers.size(), pressures.size() + 1);
    ++rows;
    for (size_t i = 1; i < numbers.size(); ++i) {
      // Volumes are given to 0.005, so the pressure to half a hundredth of its slope.
      const double t = numbers[0], v = numbers[i];
      const double slope = 0.173354 * t + 4.24267 - 2 * 0.0684226 * v;
      EXPECT_NEAR(Pressure(t, v), pressures[i - 1], 0.005 * slope + 1e-6)
          << numbers[0] << " F, " << numbers[i] << " volumes";
    }
  }
  EXPECT_GE(pressures.size(), 10u);
  EXPECT_GE(rows, 15);
}

TEST(BundledTables, BrixFollowsTheGravityRelation) {
  const auto lines = BundledLines("SG_BRIX.TAB");
  const auto key = std::find(lines.begin(), lines.end(), "Conversions at 60\xF8 F");
  ASSERT_NE(key, lines.end());
  const auto end = std::find(key, lines.end(), "~");
  ASSERT_NE(end, lines.end());
  EXPECT_LE(end - key - 1, 40);
  int pairs = 0;
  for (auto line = key + 1; line != end; ++line) {
    SCOPED_TRACE(*line);
    EXPECT_LE(line->size(), 53u);
    const auto numbers = Numbers(*line);
    if (numbers.empty()) continue;
    ASSERT_EQ(numbers.size() % 2, 0u);
    for (size_t i = 0; i < numbers.size(); i += 2) {
      EXPECT_NEAR(numbers[i + 1], Brix(numbers[i]), 0.05) << numbers[i];
      ++pairs;
    }
  }
  EXPECT_GE(pairs, 40);
}
