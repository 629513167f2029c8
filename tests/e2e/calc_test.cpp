// The calculations menu on a real terminal: each of its six screens once, from the main
// menu's MATH item and back to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux.h"

namespace {

// The Option? menu's lines are rows 9 to 17, their texts from column 41.
int MenuRow(int line) { return 8 + line; }

bool Highlights(const Tmux& tmux, int line, const std::string& text) {
  return tmux.text(MenuRow(line), 41, 19).find(text) != std::string::npos &&
         tmux.colours(MenuRow(line), 42) == kLightRedOnBlack;
}

// What a screen shows when it waits for an answer (at a row and column, or anywhere when the
// row is 0), and the answer then typed.
struct Step {
  int row = 0, column = 0;
  std::string shows;
  std::string typed;
  bool enter = true;
};

bool Shows(const Tmux& tmux, const Step& step) {
  if (step.row == 0) return tmux.screen().find(step.shows) != std::string::npos;
  return tmux.text(step.row, step.column, CellCount(step.shows)) == step.shows;
}

const std::string kQuestion = "Is the above value";

}  // namespace

TEST(CalculationsOnTerminal, EachCalculationOnceFromTheMainMenuAndBack) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
  tmux.move(2, 50);  // the pointer parked on the desktop, away from every text read
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(2, 50, 1) == "☺"; })) << tmux.screen();
  tmux.type("m");
  ASSERT_TRUE(tmux.waitFor([&] { return Highlights(tmux, 1, "%Wt <-> %Vol"); })) << tmux.screen();
  EXPECT_EQ(tmux.text(3, 36, 28), " Calculations & Conversions ");

  const struct {
    const char* line;
    std::vector<Step> steps;
    const char* answer;
  } screens[] = {
      {"%Wt <-> %Vol",
       {{8, 65, "░░░░░", "5"}, {0, 0, kQuestion, "v", false}},
       " 5.00% by Volume = 3.98% by Weight "},
      {"°C <-> °F", {{8, 65, "░░░░░░", "212"}, {0, 0, kQuestion, "f", false}}, " 212° F = 100° C "},
      {"Potential Alcohol",
       {{8, 65, "░░░░░", "1.050"}, {10, 65, "░░░░░", "1.010"}},
       " Alcohol by Volume = 5.25% "},
      {"S.G. Corrections",
       {{8, 65, "░░░░░", "1.050"}, {10, 65, "░░░░░", "80"}},
       " Corrected reading = 1.052 "},
      {"Flavor Peak", {{7, 62, "░░░░░", "12.5"}}, " Flavor Peak in 90 days. "},
      {"Keg Carbonation", {{15, 64, "░░░░", "2.5"}, {5, 69, "░░", "40"}}, "       12 P.S.I. "},
  };
  int line = 0;
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.line);
    ++line;
    if (line > 1) tmux.keys("Down");
    ASSERT_TRUE(tmux.waitFor([&] { return Highlights(tmux, line, screen.line); })) << tmux.screen();
    tmux.keys("Enter");
    for (const Step& step : screen.steps) {
      ASSERT_TRUE(tmux.waitFor([&] { return Shows(tmux, step); })) << step.typed << tmux.screen();
      tmux.type(step.typed);
      if (step.enter) tmux.keys("Enter");
    }
    ASSERT_TRUE(tmux.waitForText(screen.answer)) << tmux.screen();
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.waitFor([&] { return Highlights(tmux, line, screen.line); })) << tmux.screen();
  }
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(3, 44, 11) == " Main Menu "; })) << tmux.screen();
  EXPECT_TRUE(tmux.waitForText("►   MATH   ◄")) << tmux.screen();
}
