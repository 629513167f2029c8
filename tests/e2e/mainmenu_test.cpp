// The main menu on a real terminal: its first display, the exit question by keys and by
// mouse, and the screen put back when the question is declined.
#include <gtest/gtest.h>

#include <string>

#include "tmux.h"

namespace {

constexpr int kExitRow = 19;
constexpr const char* kMenuReady =
    "►   EXIT   ◄";  // the side menu is drawn and waits      // "EXIT", the ninth button
const Colours kHighlight{15, 2};  // bright white on green
const Colours kButton{0, 2};      // black on green

void ExpectRestored(const Tmux& tmux) {
  const TerminalModes modes = tmux.modes();
  EXPECT_FALSE(modes.mouseReporting);
  EXPECT_TRUE(modes.cursorVisible);
  EXPECT_FALSE(modes.alternateScreen);
}

}  // namespace

TEST(MainMenuOnTerminal, FirstDisplayHighlightsExit) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText(kMenuReady)) << tmux.screen();
  EXPECT_NE(tmux.row(1).find("Options"), std::string::npos);
  EXPECT_EQ(tmux.text(3, 4, 10), " °EXTRACT ");
  EXPECT_EQ(tmux.text(5, 4, 10), " α- ACIDS ");
  EXPECT_EQ(tmux.text(kExitRow, 3, 12), "►   EXIT   ◄");
  EXPECT_EQ(tmux.colours(kExitRow, 4), kHighlight);
  EXPECT_EQ(tmux.colours(3, 4), kButton);
  EXPECT_EQ(tmux.text(3, 44, 11), " Main Menu ");
  EXPECT_EQ(tmux.text(1, 41, 18), "ZYMARO Release 1.0");  // the title screen stays beside it
}

TEST(MainMenuOnTerminal, EnterThenYesEndsTheProgram) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText(kMenuReady)) << tmux.screen();
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForText("return to DOS?")) << tmux.screen();
  tmux.type("y");
  ASSERT_TRUE(tmux.waitForEnd()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 0);
  ExpectRestored(tmux);
}

TEST(MainMenuOnTerminal, EscThenNoReopensOnTheFirstItemWithTheTitleBoxRestored) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText(kMenuReady)) << tmux.screen();
  const Pane before = tmux.pane();
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitForText("return to DOS?")) << tmux.screen();
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.colours(3, 4) == kHighlight; })) << tmux.screen();
  EXPECT_EQ(tmux.colours(kExitRow, 4), kButton);
  // Everything right of the side menu is as it was before the question, colours included.
  const Pane after = tmux.pane();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(after.text(row, 18, 63), before.text(row, 18, 63)) << row;
    for (int column = 18; column <= 80; ++column) {
      EXPECT_EQ(after.at(row, column), before.at(row, column)) << row << ", " << column;
    }
  }
}

TEST(MainMenuOnTerminal, AClickOnExitThenOnYesEndsTheProgram) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText(kMenuReady)) << tmux.screen();
  tmux.keys("Up");  // move the highlight away, so the click is what brings the question
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.colours(kExitRow, 4) == kButton; }));
  tmux.click(kExitRow, 8);
  ASSERT_TRUE(tmux.waitForText("return to DOS?")) << tmux.screen();
  const auto [row, column] = tmux.pane().find("< Yes >");
  ASSERT_GT(row, 0) << tmux.screen();
  tmux.click(row, column + 3);
  ASSERT_TRUE(tmux.waitForEnd()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 0);
  ExpectRestored(tmux);
}

TEST(MainMenuOnTerminal, TwoEscapesInOneBurstAreTwoKeys) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText(kMenuReady)) << tmux.screen();
  tmux.type("\x1b\x1b");  // the first opens the exit question, the second cancels it
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.colours(3, 4) == kHighlight; })) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("return to DOS?"), std::string::npos) << tmux.screen();
  EXPECT_FALSE(tmux.ended());
}
