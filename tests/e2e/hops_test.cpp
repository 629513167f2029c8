// The two bitterness calculations on a real terminal, on the installed hop tables: one IBU
// calculation and one HBU calculation, each from the main menu through the alpha-acid menu
// and back. Each step waits for the screen to ask for its answer before typing it.
#include <gtest/gtest.h>

#include <string>

#include "tmux.h"

namespace {

class HopsOnTerminal : public ::testing::Test {
 protected:
  // The installed tables: no user data directory can stand in front of them.
  Tmux tmux{{.environment = {"XDG_DATA_HOME=" ZYMARO_SOURCE_DIR "/data"}}};

  // Waits until the text stands at the row and column.
  ::testing::AssertionResult Showing(int row, int column, const std::string& text) const {
    return ShowsAt(tmux, row, column, text);
  }
  ::testing::AssertionResult Asking(const std::string& text) const {
    if (tmux.waitForText(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << tmux.screen();
  }
  // From the main menu to the alpha-acid menu, then the approach of the item.
  void OpenApproach(int downs) {
    ASSERT_TRUE(Showing(19, 3, "►   EXIT   ◄"));
    tmux.type("a");
    ASSERT_TRUE(Showing(7, 43, "   Method?   "));
    for (int i = 0; i < downs; ++i) tmux.key("Down");
    tmux.key("Enter");
  }
  // Cascade (5.5 AAU), the first variety starting with C, tagged alone and confirmed.
  void TagCascade() {
    ASSERT_TRUE(Asking("How many?"));
    tmux.key("Enter");
    ASSERT_TRUE(Asking("of hops to use."));
    tmux.type("c").key("Space");
    ASSERT_TRUE(Asking("►Cascade            5.5"));
    tmux.key("Enter");
  }
  // Any key after the result, then Esc from the alpha-acid menu back to the main menu.
  void BackToTheMainMenu() {
    tmux.key("Enter");
    ASSERT_TRUE(Showing(7, 43, "   Method?   "));
    tmux.key("Escape");
    ASSERT_TRUE(Showing(3, 44, " Main Menu "));
    ASSERT_TRUE(Showing(5, 3, "► α- ACIDS ◄"));
  }
};

TEST_F(HopsOnTerminal, OneIbuCalculation) {
  OpenApproach(0);
  ASSERT_TRUE(Asking("Calculate what?"));
  tmux.key("Enter");
  TagCascade();
  ASSERT_TRUE(Asking("Are the choices OK?"));
  tmux.type("y");
  ASSERT_TRUE(Asking("Enter the amount (in ounces) of each"));
  tmux.key("Enter");
  ASSERT_TRUE(AnswerAt(tmux, 7, 49, "░░░░", "1"));
  ASSERT_TRUE(Asking("Are the entries OK?"));
  tmux.type("y");
  ASSERT_TRUE(Asking("Give the time (in minutes) you will boil"));
  tmux.key("Enter");
  ASSERT_TRUE(AnswerAt(tmux, 7, 56, "░░", "60"));
  ASSERT_TRUE(Asking("Are the entries OK?"));
  tmux.type("y");
  ASSERT_TRUE(AnswerAt(tmux, 10, 62, "░░░░░", "1.040"));
  ASSERT_TRUE(AnswerAt(tmux, 12, 61, "░░░", "5"));
  // 1 oz x .300 x 5.5 / (1 x 5 gallons) x 74.62
  ASSERT_TRUE(Showing(14, 36, "Estimated IBU for batch:  24.62"));
  EXPECT_EQ(tmux.text(7, 24, 52), "Cascade             5.5   1.0   60   .300      24.62");
  EXPECT_EQ(tmux.colours(14, 36), kBrightWhiteOnBlue);
  BackToTheMainMenu();
}

TEST_F(HopsOnTerminal, OneHbuCalculation) {
  OpenApproach(1);
  ASSERT_TRUE(Asking("Suggested HBU Levels:"));
  ASSERT_TRUE(Showing(6, 41, "0"));
  tmux.type("5").key("Enter");  // the size, then the batch HBU stays 0
  ASSERT_TRUE(Showing(6, 41, "5   "));
  tmux.key("Escape");
  TagCascade();
  ASSERT_TRUE(Asking("Are the entries OK?"));
  tmux.type("y");
  ASSERT_TRUE(Asking("Enter the amount (in ounces) of each"));
  tmux.key("Enter");
  ASSERT_TRUE(AnswerAt(tmux, 12, 34, "░░░", "2"));
  ASSERT_TRUE(Asking("Are the entries OK?"));
  tmux.type("y");
  // 2 oz x 5.5 AAU / 5 gallons
  ASSERT_TRUE(Showing(6, 46, "SUMMARY"));
  EXPECT_EQ(tmux.text(11, 31, 38), " 2.0  Cascade            5.5       2.2");
  EXPECT_EQ(tmux.text(13, 54, 15), "Total HBU:  2.2");
  EXPECT_EQ(tmux.text(14, 47, 22), "Length (Gallons):  5.0");
  EXPECT_EQ(tmux.colours(13, 66), kYellowOnBlue);
  BackToTheMainMenu();
}

}  // namespace
