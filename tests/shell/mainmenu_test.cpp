#include <gtest/gtest.h>

#include "harness/machine.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/main10.h"

namespace {

// The side menu's buttons stand two rows apart from row 3.
int ItemRow(int item) { return 1 + 2 * item; }

MachineConfig ProgramConfig(int16_t rows = 25) {
  return {.rows = rows,
          .commandTail = rows == 25 ? "" : std::string("/").append(std::to_string(rows)),
          .prepareScreen = false};
}

constexpr int kHighlight = 0x2F;  // bright white on the buttons' green
constexpr int kExitBoxRow = 10;   // on 25 rows

}  // namespace

TEST(MainMenu, OpensOnExitAndEnterAsksToExitOnNo) {
  Machine m{ProgramConfig()};
  m.wait(0.5).keys("Enter");
  EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
  EXPECT_EQ(m.text(ItemRow(9), 3, 12), "►   EXIT   ◄");
  EXPECT_EQ(m.attr(ItemRow(9), 4), kHighlight);
  EXPECT_EQ(m.text(3, 44, 11), " Main Menu ");
  EXPECT_NE(m.screen().find("Exit ZYMARO and"), std::string::npos);
  const auto no = m.screen().find("< No >");
  ASSERT_NE(no, std::string::npos);
  EXPECT_FALSE(m.ended());
}

TEST(MainMenu, YesEndsTheProgramOnAClearedScreen) {
  for (const char* answer : {"y", "Y"}) {
    Machine m{ProgramConfig()};
    m.wait(0.5).keys("Enter").wait(0.5).keys(answer);
    EXPECT_EQ(m.run(RunProgram), RunEnd::Ended);
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.exitStatus(), 0);
    EXPECT_EQ(m.screen(), std::string(24, '\n'));
    EXPECT_EQ(m.attr(1, 1), 0x0F);
  }
}

TEST(MainMenu, EscThenNoReopensOnTheFirstItemWithTheScreenRestored) {
  Machine m{ProgramConfig()};
  m.wait(0.5);
  EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);

  Machine again{ProgramConfig()};
  again.wait(0.5).keys("Esc").wait(0.5).keys("n");
  EXPECT_EQ(again.run(RunProgram), RunEnd::Waiting);
  EXPECT_FALSE(again.ended());
  EXPECT_EQ(MainMenuChoice, 0);
  EXPECT_EQ(again.attr(ItemRow(1), 4), kHighlight);
  EXPECT_NE(again.attr(ItemRow(9), 4), kHighlight);
  // The exit box is gone and the title box it covered is back, cell for cell, apart from
  // the side menu's highlight.
  for (int row = kExitBoxRow - 1; row <= kExitBoxRow + 6; ++row) {
    EXPECT_EQ(again.text(row, 20, 61), m.text(row, 20, 61)) << row;
  }
}

TEST(MainMenu, HotLettersChooseInEitherCaseAndTheMenuReopensOnTheItem) {
  struct Case {
    const char* key;
    int item;
  };
  for (const auto& c : {Case{"e", 1}, Case{"E", 1}, Case{"m", 5}, Case{"H", 8}, Case{"u", 7}}) {
    Machine m{ProgramConfig()};
    m.wait(0.5).keys(c.key);
    EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
    EXPECT_EQ(m.attr(ItemRow(c.item), 4), kHighlight) << c.key;
    EXPECT_EQ(m.screen().find("Exit ZYMARO"), std::string::npos) << c.key;
  }
  for (const char* exit : {"x", "X"}) {
    Machine m{ProgramConfig()};
    m.wait(0.5).keys(exit);
    EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
    EXPECT_NE(m.screen().find("Exit ZYMARO"), std::string::npos) << exit;
  }
}

TEST(MainMenu, TheWorkAreaIsBlankBlueAfterAScreen) {
  Machine m{ProgramConfig()};
  m.wait(0.5).keys("m").wait(0.5).keys("Esc");  // the calculations menu, left at once
  EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
  for (int row = 5; row <= 24; ++row) {
    EXPECT_EQ(m.text(row, 21, 59), std::string(59, ' ')) << row;
    EXPECT_EQ(m.attr(row, 21), AttrBrightOnBlue);
    EXPECT_EQ(m.attr(row, 79), AttrBrightOnBlue);
  }
  EXPECT_EQ(m.text(3, 44, 11), " Main Menu ");
}

TEST(MainMenu, TheExitBoxStandsAboutTheMiddleRow) {
  for (const int16_t rows : {25, 50}) {
    Machine m{ProgramConfig(rows)};
    m.wait(0.5).keys("Enter");
    EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
    const int boxRow = rows / 2 - 2;
    EXPECT_NE(m.row(boxRow + 1).find("Exit ZYMARO and"), std::string::npos) << rows;
  }
}

TEST(MainMenu, AClickOnExitThenOnYesEndsTheProgram) {
  Machine m{ProgramConfig()};
  m.wait(0.5).click(ItemRow(9), 8).wait(0.5);
  EXPECT_EQ(m.run(RunProgram), RunEnd::Waiting);
  int yesRow = 0, yesColumn = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 74; ++column) {
      if (m.text(row, column, 7) == "< Yes >") yesRow = row, yesColumn = column;
    }
  }
  ASSERT_GT(yesRow, 0);

  Machine again{ProgramConfig()};
  again.wait(0.5).click(ItemRow(9), 8).wait(0.5).click(yesRow, yesColumn + 2);
  EXPECT_EQ(again.run(RunProgram), RunEnd::Ended);
  EXPECT_TRUE(again.ended());
  EXPECT_EQ(again.exitStatus(), 0);
}
