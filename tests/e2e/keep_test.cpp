// Keeping a brew design on a real terminal and opening it again after the program was left
// and started anew, on the installed tables (mash 80 %, sparge 90 %, so pale ale malt gives
// 38 x .72 points a pound) with the user's data directory in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/scratch.h"
#include "tmux.h"

namespace {

class KeepOnTerminal : public ::testing::Test {
 protected:
  ScratchDir home;

  std::string designs() const { return home.at("zymaro/designs"); }
  TmuxOptions options() const { return {.environment = {"XDG_DATA_HOME=" + home.path}}; }
};

// Up to the last prompt of a design of pale ale malt alone in 5 gallons, 5 after the boil;
// amount is typed into the amount field (over the kept one when opened), the other fields
// are taken as they stand. c = 1: the totals on row 11, the gallons 12, the S.G. 13.
::testing::AssertionResult RunToTheLastPrompt(Tmux& tmux, bool opened, const std::string& amount) {
  const std::string emptyOr5 = opened ? "5   " : "░░░░";
  auto shown = ShowsAt(tmux, 19, 40, "Are the entries OK? ");
  if (!shown) return shown;
  tmux.key("Enter");
  if (!(shown = ShowsAt(tmux, 19, 24, " Enter the amount of GRAIN/EXTRACT"))) return shown;
  tmux.key("Enter");
  if (!(shown = AnswerAt(tmux, 9, 58, opened ? "8    " : "░░░░░", amount))) return shown;
  if (!(shown = ShowsAt(tmux, 19, 40, "Are the entries OK? "))) return shown;
  tmux.key("Enter");
  if (!(shown = ShowsAt(tmux, 12, 59, emptyOr5))) return shown;
  tmux.type(opened ? "" : "5").key("Enter");
  if (!(shown = ShowsAt(tmux, 15, 59, emptyOr5))) return shown;
  tmux.type(opened ? "" : "5").key("Enter");
  if (!tmux.waitForText("Make an ADJUSTMENT in")) {
    return ::testing::AssertionFailure() << "no adjustment question:\n" << tmux.screen();
  }
  tmux.key("Enter");
  return ShowsAt(tmux, 24, 48, " F2 Keep this design ");
}

// F2, the name offered, and the box that says where the design went.
::testing::AssertionResult KeepAs(Tmux& tmux, const std::string& offered) {
  tmux.key("F2");
  auto shown = ShowsAt(tmux, 16, 23, "Keep it as = " + offered);
  if (!shown) return shown;
  tmux.key("Enter");
  if (!tmux.waitForText(" as " + offered + ".json and .txt ")) {
    return ::testing::AssertionFailure() << "not kept:\n" << tmux.screen();
  }
  tmux.key("Enter");
  return ShowsAt(tmux, 3, 44, " Main Menu ");
}

}  // namespace

TEST_F(KeepOnTerminal, KeptLeftStartedAgainOpenedChangedAndKeptUnderASecondName) {
  {
    Tmux tmux(options());
    ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
    tmux.move(2, 50);  // the pointer parked where it hides nothing read
    tmux.type("e");
    ASSERT_TRUE(ShowsAt(tmux, 8, 33, " 2-Row Pale Malt             37.0 "));
    tmux.type("p").key("Space");
    ASSERT_TRUE(ShowsAt(tmux, 8, 33, "►Pale Ale Malt               38.0 "));
    tmux.key("Enter");
    // 8 lb: 218.88 of extract, 43.78 points in 5 gallons.
    ASSERT_TRUE(RunToTheLastPrompt(tmux, false, "8"));
    EXPECT_EQ(tmux.text(11, 39, 24), "Total Extract =   218.88");
    EXPECT_EQ(tmux.text(13, 74, 5), "1.044");
    ASSERT_TRUE(KeepAs(tmux, "Pale Ale Malt 1.044"));
    tmux.keys("Escape");
    ASSERT_TRUE(tmux.waitForText("return to DOS?")) << tmux.screen();
    tmux.type("y");
    ASSERT_TRUE(tmux.waitForEnd()) << tmux.screen();
  }
  ASSERT_TRUE(std::filesystem::exists(designs() + "/Pale Ale Malt 1.044.json"));

  Tmux tmux(options());
  ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
  tmux.move(2, 50);
  tmux.type("e");
  ASSERT_TRUE(tmux.waitForText(" Open a kept design ")) << tmux.screen();
  tmux.keys("Down", "Enter");
  ASSERT_TRUE(tmux.waitForText(" Pale Ale Malt 1.044         1.044  ")) << tmux.screen();
  tmux.key("Enter");
  ASSERT_TRUE(ShowsAt(tmux, 10, 33, "►Pale Ale Malt"));
  tmux.key("Enter");
  // 10 lb over the kept 8: 273.60 of extract, 54.72 points in 5 gallons.
  ASSERT_TRUE(RunToTheLastPrompt(tmux, true, "10"));
  EXPECT_EQ(tmux.text(9, 58, 5), "10.00");
  EXPECT_EQ(tmux.text(11, 39, 24), "Total Extract =   273.60");
  EXPECT_EQ(tmux.text(13, 58, 5), "1.055");
  EXPECT_EQ(tmux.text(13, 74, 5), "1.055");
  EXPECT_EQ(tmux.text(23, 20, 13), "║ 5.41% (V) ║");  // 55 points x .75 / 1000 x 131.25
  ASSERT_TRUE(KeepAs(tmux, "Pale Ale Malt 1.055"));

  const auto sheet = [&](const std::string& name) {
    std::ifstream file(designs() + "/" + name + ".txt");
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  EXPECT_NE(sheet("Pale Ale Malt 1.044").find("Total Extract =        218.88"), std::string::npos);
  EXPECT_NE(sheet("Pale Ale Malt 1.055").find("Total Extract =        273.60"), std::string::npos);
  EXPECT_NE(sheet("Pale Ale Malt 1.055").find("Pale Ale Malt                38.00   10.00"),
            std::string::npos);
}
