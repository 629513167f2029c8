#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/math10.h"
#include "extract/dext10.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "hops/acid10.h"
#include "screen/screen.h"
#include "screens.h"
#include "shell/choices.h"
#include "shell/helpers.h"
#include "shell/main10.h"
#include "utilities/util10.h"

namespace {

bool Highlighted(const Machine& m, int row, int column) {
  return m.attr(row, column) == AttrLightRedOnBlack;
}

}  // namespace

// The blank item moves the highlight to "Help!", the rule to "To Main Menu"; leaving keeps
// the remembered item.
TEST(UtilitiesMenu, BlankAndRuleItemsMoveTheHighlight) {
  const struct {
    std::string item;
    int16_t remembered;
  } cases[] = {{"#6", 5}, {"#7", 8}};
  for (const auto& c : cases) {
    Machine m;
    Script(m, {{c.item}});
    EXPECT_EQ(m.run([] { UtilitiesMenu(); }), RunEnd::Waiting);
    EXPECT_EQ(UtilMenuChoice, c.remembered) << c.item;
    EXPECT_TRUE(Highlighted(m, 8 + c.remembered, 41)) << c.item;
    EXPECT_EQ(m.text(3, 42, 16), "Utilities & Such");
    Script(m, {{"#8"}});
    EXPECT_EQ(m.run([&] { UtilitiesMenu(); }), RunEnd::Returned);
    EXPECT_EQ(UtilMenuChoice, c.remembered) << c.item;
  }
}

TEST(UtilitiesMenu, EachItemOpensItsScreen) {
  const struct {
    std::string item, text;
  } cases[] = {
      {"#1", "Hops Table Maintenance Utility"},
      {"#2", "Degrees of Extract Table Maintenance Utility"},
      {"#3", "Update Hydrometer Temperature Correction Factors"},
      {"#4", "Update Efficiency of the Mash and the Sparge."},
      {"#5", "\"Look at the Data\" shows a table in a scrolling"},
  };
  for (const auto& c : cases) {
    Machine m{{.dataDir = kTables, .programDataDir = ZYMARO_DATA_DIR}};
    Script(m, {{c.item}});
    EXPECT_EQ(m.run([] { UtilitiesMenu(); }), RunEnd::Waiting);
    EXPECT_NE(m.screen().find(c.text), std::string::npos) << c.item << "\n" << m.screen();
  }
}

// The list window is TableRows high when the varieties do not fit, as high as the list
// when they do; only the first has a scroll bar.
TEST(HopsTableUtility, TheDataListIsAsTallAsTheListOrScrolls) {
  const struct {
    int16_t rows;
    int bottom;
    bool scrolls;
  } cases[] = {{25, 5 + 13 + 3, true}, {50, 5 + 15 + 3, false}};
  for (const auto& c : cases) {
    Machine m{{.rows = c.rows, .dataDir = kTables}};
    Script(m, {{"#1"}});
    EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
    EXPECT_EQ(m.text(3, 23, 54), "Currently available varieties and their \xCE\xB1-Acid levels.");
    EXPECT_EQ(m.text(6, 34, 32), " Variety                    AAU ");
    EXPECT_EQ(m.text(8, 34, 32), " Cascade                    5.5 ");
    EXPECT_EQ(m.character(c.bottom, 33), 0xD4) << c.rows;        // ╘
    EXPECT_EQ(m.character(8, 66) == 0x18, c.scrolls) << c.rows;  // ↑ of the scroll bar
  }
}

// The list opens where it was left: on line 7 after line 7 was picked, on line 1 after Esc.
TEST(HopsTableUtility, TheDataListKeepsTheLineLastPicked) {
  const Steps pickLine7 = {{"#1"}, {"Down", "Down", "Down", "Down", "Down", "Down", "Enter"}};
  Machine m{{.dataDir = kTables}};
  Script(m, pickLine7);
  Script(m, {{"#1"}});
  EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  // Line 7 of 15 in a 13-row window: lines 3 to 15 show, line 7 on the window's fifth row.
  EXPECT_EQ(m.text(12, 35, 7), "Crystal");
  EXPECT_TRUE(Highlighted(m, 12, 35));
  Machine again{{.dataDir = kTables}};
  Script(again, pickLine7);
  Script(again, {{"#1"}, {"Esc"}, {"#1"}});
  EXPECT_EQ(again.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(again.text(8, 35, 7), "Cascade");
  EXPECT_TRUE(Highlighted(again, 8, 35));
}

TEST(TempCorrUtility, ListLinesAndTheActiveLabelUnderTheList) {
  const struct {
    std::string dataDir;
    int activeRow;
  } cases[] = {{kTables, 17}, {ZYMARO_DATA_DIR, 24}};
  for (const auto& c : cases) {
    Machine m{{.dataDir = c.dataDir}};
    Script(m, {{"#1"}});
    EXPECT_EQ(m.run([] { TempCorrUtility(); }), RunEnd::Waiting);
    EXPECT_EQ(m.text(3, 35, 30), "Hydrometer Correction Factors.");
    EXPECT_EQ(m.text(7, 41, 18),
              " (\xC2\xB0"
              "F)      Factor ");
    EXPECT_EQ(m.text(c.activeRow, 46, 8), " Active ") << c.dataDir;
    EXPECT_EQ(m.attr(c.activeRow, 47), AttrBrightOnRed);
  }
  Machine m{{.dataDir = kTables}};
  Script(m, {{"#1"}});
  EXPECT_EQ(m.run([] { TempCorrUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(m.text(10, 41, 18), "  54.0       -.5  ");
  EXPECT_EQ(m.text(12, 41, 18), "  68.0       1.0  ");
}

// Under a list as tall as it goes the label's shadow falls on the bottom row of the frame,
// which is whole again once the screen is left, in every row mode.
TEST(TempCorrUtility, LeavesTheFramesBottomRowWhole) {
  for (const int16_t rows : {25, 50}) {
    Machine m{{.rows = rows, .commandTail = rows == 25 ? "" : "/50", .prepareScreen = false}};
    Script(m, {{"#1"}, {"Esc"}, {"Esc"}});
    std::string frame, underList;
    EXPECT_EQ(m.run([&] {
      StartUp();
      ClearArea(3, ScreenRows - 1, 21, 79);
      frame = m.row(rows);
      TempCorrUtility();
    }),
              RunEnd::Returned);
    EXPECT_EQ(m.row(rows), frame) << rows;
    EXPECT_NE(frame.find("(C) 2026 ZYMARO developers"), std::string::npos) << frame;
  }
}

// Names are shown to 25 characters, a blank and the 6-column degrees; a list longer than
// ListRows scrolls.
TEST(ExtractTableUtility, ListLinesCutLongNamesAndLongListsScroll) {
  Machine m{{.dataDir = kTables}};
  Script(m, {{"#1"}});
  EXPECT_EQ(m.run([] { ExtractTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(m.text(3, 25, 51),
            "Currently available ingredients and their \xC2\xB0"
            "Extract.");
  EXPECT_EQ(m.text(9, 34, 32), "Crystal Malt 120L Belgian   35.0");
  EXPECT_EQ(m.text(10, 34, 32), "A name of twenty-five chr   44.0");
  EXPECT_EQ(m.text(12, 34, 32), "Liquid Extract, 3.3 lb Ca  119.0");
  EXPECT_NE(m.character(8, 67), 0x18);
  Machine installed;
  Script(installed, {{"#1"}});
  EXPECT_EQ(installed.run([] { ExtractTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(installed.character(8, 67), 0x18);           // ↑ of the scroll bar
  EXPECT_EQ(installed.character(5 + 12 + 3, 32), 0xD4);  // ╘ under ListRows lines
}

// Added, written, and listed by the IBU approach's chooser; a name with a double quote and
// an alpha acid above 30 are refused with the reason on the screen.
TEST(HopsTableUtility, AVarietyAddedAndWrittenIsInTheBitternessList) {
  Tables tables;
  const Steps badName = {{"#2"}, {"Say \"Hi\"", "Enter"}};
  const Steps badAcid = {{"#2"}, {"Mosaic", "Enter"}, {"31", "Enter"}};
  const Steps rest = {
      {"Backspace", "Backspace", "12.5", "Enter"}, {"Enter"}, {"#5"}, {"Enter"}, {"#8"}};
  Machine m{{.dataDir = tables.directory.path}};
  Script(m, badName);
  EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(m.text(3, 43, 13), "Add A Variety");
  EXPECT_EQ(m.text(14, 25, 34), "A name cannot hold a double quote.");
  Machine refused{{.dataDir = tables.directory.path}};
  Script(refused, badAcid);
  EXPECT_EQ(refused.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(refused.text(14, 25, 28), "Enter a number from 0 to 30.");
  Machine add{{.dataDir = tables.directory.path}};
  Script(add, badAcid);
  Script(add, rest);
  EXPECT_EQ(add.run([&] { HopsTableUtility(); }), RunEnd::Returned);
  int16_t count = 0;
  std::vector<HopVariety> table;
  ReadHopVarieties(HopListLayout::Chooser, count, table);
  ASSERT_EQ(count, 16);
  EXPECT_EQ(table[16].listLine, "Mosaic            12.5");
  EXPECT_EQ(tables.directory.get("HOPSAAU.BAK"), Original("HOPSAAU.DAT"));
}
