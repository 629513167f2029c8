// The hops table on a real terminal: a variety added and written from the Utilities menu is
// in the IBU approach's variety list. The table goes to the user's data directory, here a
// scratch one, since the program found it in its installation.
#include <gtest/gtest.h>

#include <string>

#include "harness/scratch.h"
#include "tmux.h"

namespace {

constexpr int kUtilitiesRow = 15, kAcidsRow = 5;  // the main menu's seventh and second items

// Item n of a utilities menu (the popup at row 6, column 40).
void ChooseItem(Tmux& tmux, int item) { tmux.click(8 + item, 45); }

// From a table screen's menu: "  To Utilities  ", then "  To Main Menu  ".
void LeaveToMainMenu(Tmux& tmux) {
  ChooseItem(tmux, 8);
  ASSERT_TRUE(tmux.waitForText("Utilities & Such")) << tmux.screen();
  ChooseItem(tmux, 8);
  ASSERT_TRUE(tmux.waitFor([&] {
    return tmux.screen().find("Utilities & Such") == std::string::npos;
  })) << tmux.screen();
}

}  // namespace

TEST(UtilitiesOnTerminal, AVarietyAddedAndWrittenIsOfferedByTheIbuApproach) {
  ScratchDir user;
  Tmux tmux({.environment = {"XDG_DATA_HOME=" + user.path}});
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
  tmux.click(kUtilitiesRow, 8);
  ASSERT_TRUE(tmux.waitForText("Utilities & Such")) << tmux.screen();
  ChooseItem(tmux, 1);
  ASSERT_TRUE(tmux.waitForText("Hops Table Maintenance Utility")) << tmux.screen();
  ChooseItem(tmux, 2);
  ASSERT_TRUE(tmux.waitForText("Variety:")) << tmux.screen();
  tmux.type("Mosaic").keys("Enter");
  ASSERT_TRUE(tmux.waitForText("Alpha acid (AAU):")) << tmux.screen();
  tmux.type("12.5").keys("Enter");
  ASSERT_TRUE(tmux.waitForText("Are the entries OK?")) << tmux.screen();
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForText("Update Data File")) << tmux.screen();
  ChooseItem(tmux, 5);
  ASSERT_TRUE(tmux.waitForText("HOPSAAU.DAT is written")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("in the user data directory."), std::string::npos);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForText("To Utilities")) << tmux.screen();
  EXPECT_NE(user.get("zymaro/HOPSAAU.DAT").find("\r\nMosaic,12.5\r\n"), std::string::npos);

  ASSERT_NO_FATAL_FAILURE(LeaveToMainMenu(tmux));
  tmux.click(kAcidsRow, 8);
  ASSERT_TRUE(tmux.waitForText("Exit to Main")) << tmux.screen();
  tmux.keys("Enter");  // "IBU", the first item
  ASSERT_TRUE(tmux.waitForText("Calculate what?")) << tmux.screen();
  tmux.keys("Enter");  // "< IBU >"
  ASSERT_TRUE(tmux.waitForText("How many?")) << tmux.screen();
  tmux.keys("Enter");  // one variety
  ASSERT_TRUE(tmux.waitForText("Varieties")) << tmux.screen();
  tmux.keys("End");
  EXPECT_TRUE(tmux.waitForText("Mosaic            12.5")) << tmux.screen();
}

// The corrections list is as tall as it goes, so the "Active" label under it stands on the
// last row of the work area and its shadow on the frame: the main menu gets it back whole.
TEST(UtilitiesOnTerminal, TheCorrectionsTableLeavesTheFramesBottomRowWhole) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
  const std::string frame = tmux.row(25);
  ASSERT_NE(frame.find("(C) 2026 ZYMARO developers"), std::string::npos) << tmux.screen();
  tmux.click(kUtilitiesRow, 8);
  ASSERT_TRUE(tmux.waitForText("Utilities & Such")) << tmux.screen();
  ChooseItem(tmux, 3);
  ASSERT_TRUE(tmux.waitForText("Update Hydrometer Temperature Correction Factors"))
      << tmux.screen();
  ChooseItem(tmux, 1);
  ASSERT_TRUE(ShowsAt(tmux, 24, 46, " Active "));
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForText("To Utilities")) << tmux.screen();
  ASSERT_NO_FATAL_FAILURE(LeaveToMainMenu(tmux));
  EXPECT_TRUE(ShowsAt(tmux, 3, 44, " Main Menu "));
  EXPECT_EQ(tmux.row(25), frame) << tmux.screen();
}
