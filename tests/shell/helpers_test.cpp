#include "shell/helpers.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

constexpr double kTick = 65536.0 / 1193182.0;

void FillScreen(int rows) {
  for (int row = 1; row <= rows; ++row) {
    FastPrint(std::string(80, '#'), static_cast<int16_t>(row), 1, 0x70);
  }
}

}  // namespace

TEST(ClearArea, BlanksExactlyTheRectangleInTheSchemesBrightOnBlue) {
  Machine m;
  FillScreen(25);
  AttrBrightOnBlue = 0;  // recomputed from the colour mode
  EXPECT_EQ(m.run([] { ClearArea(5, 8, 21, 30); }), RunEnd::Returned);
  EXPECT_EQ(AttrBrightOnBlue, 0x1F);
  for (int row = 4; row <= 9; ++row) {
    const bool inside = row >= 5 && row <= 8;
    EXPECT_EQ(m.text(row, 20, 12), inside ? "#          #" : "############") << "row " << row;
    EXPECT_EQ(m.attr(row, 21), inside ? 0x1F : 0x70) << "row " << row;
    EXPECT_EQ(m.attr(row, 30), inside ? 0x1F : 0x70) << "row " << row;
  }
}

TEST(TitleBar, CentresThePaddedTitleOnColumn50) {
  struct Title {
    std::string text;
    int column;
  };
  for (const Title& t : {Title{"Main Menu", 44}, Title{"Glossary", 45}, Title{"Table Display", 42},
                         Title{"Help", 47}}) {
    Machine m;
    FillScreen(25);
    std::string title = t.text;
    EXPECT_EQ(m.run([&] { TitleBar(title); }), RunEnd::Returned);
    EXPECT_EQ(title, " " + t.text + " ");
    EXPECT_EQ(m.text(3, t.column, static_cast<int>(title.size())), title) << t.text;
    EXPECT_EQ(m.attr(3, t.column), AttrBrightOnRed) << t.text;
    EXPECT_EQ(m.attr(3, t.column - 1), AttrBrightOnBlue) << t.text;
    // Rows 3 and 4 of the work area are cleared, the rest left alone.
    EXPECT_EQ(m.text(4, 21, 1), " ") << t.text;
    EXPECT_EQ(m.text(4, 79, 2), " #") << t.text;
    EXPECT_EQ(m.text(5, 21, 1), "#") << t.text;
  }
}

TEST(ShowMessage, PadsTheTextAndDropsAHalfCellShadow) {
  for (const int16_t rows : {25, 50}) {
    Machine m{{.rows = rows}};
    FillScreen(rows);
    std::string text = "Press any key";
    const auto row = static_cast<int16_t>(ScreenRows - 1);
    EXPECT_EQ(m.run([&] { ShowMessage(text, row, 30, AttrBrightOnGreen); }), RunEnd::Returned);
    EXPECT_EQ(text, " Press any key ");
    // Rows ScreenRows - 1 and ScreenRows are cleared from column 30 to 30 + 15 + 1.
    EXPECT_EQ(m.text(row, 29, 19), "# Press any key ▄ #") << rows;
    EXPECT_EQ(m.text(rows, 29, 19), "# ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ #") << rows;
    EXPECT_EQ(m.attr(row, 30), AttrBrightOnGreen) << rows;
    EXPECT_EQ(m.attr(row, 45), AttrBlackOnBlue) << rows;
    EXPECT_EQ(m.attr(rows, 31), AttrBlackOnBlue) << rows;
    EXPECT_EQ(m.attr(rows, 46), AttrBrightOnBlue) << rows;
  }
}

TEST(Delay, LastsUntilTheTickThatReachesTheEnd) {
  struct Wait {
    float seconds;
    int ticks;
  };
  // The clock moves in ticks of about 55 ms: 0.03 s lasts until the next tick.
  const Wait waits[] = {{0, 0}, {0.03f, 1}, {0.06f, 2}, {1, 19}};
  for (const double start : {43200.0, 43200.02, 43200.05}) {
    for (const Wait& w : waits) {
      Machine m{{.timeOfDay = start}};
      uint16_t before = 0, after = 0;
      EXPECT_EQ(RunEnd::Returned, m.run([&] {
        before = platform::TickCount();
        Delay(w.seconds);
        after = platform::TickCount();
      }));
      EXPECT_EQ(after - before, w.ticks) << w.seconds << " s from " << start;
      EXPECT_LE(m.presents(), 3) << "it sleeps rather than polling the clock";
    }
  }
}

TEST(Delay, EndsOnTimeAcrossMidnight) {
  for (const double start : {86399.95, 86399.99, 86399.7}) {
    Machine m{{.timeOfDay = start}};
    float reading = -1;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Delay(0.5f);
      reading = platform::TimeOfDay();
    }));
    EXPECT_GE(m.now(), 0.5 - kTick) << start;
    EXPECT_LE(m.now(), 0.5 + 2 * kTick) << start;
    EXPECT_LT(reading, 1.0f) << start;  // the clock did pass midnight
  }
}

TEST(WaitPrompt, ShowsOneArrowWhileItWaits) {
  Machine m;
  FillScreen(25);
  m.wait(2);
  EXPECT_EQ(m.run([] { WaitPrompt(); }), RunEnd::Waiting);
  const std::string tail = m.text(24, 70, 10);
  const bool right = tail.find("►") != std::string::npos;
  const bool left = tail.find("◄") != std::string::npos;
  EXPECT_TRUE(right != left) << tail;
  EXPECT_EQ(m.text(24, 70, 1), "#");  // the arrow stays within columns 71-79
  EXPECT_EQ(m.text(24, 80, 1), "#");
  EXPECT_EQ(m.attr(24, 75), AttrCyanOnBlue);
}

TEST(WaitPrompt, AKeyEndsItAndIsConsumed) {
  Machine m;
  FillScreen(25);
  m.wait(0.5).keys("a").wait(0.2).keys("b");
  std::string next;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    WaitPrompt();
    while (next.empty()) next = InKey();
  }));
  EXPECT_EQ(next, "b");
  EXPECT_EQ(m.text(24, 69, 12), "#          #");  // the arrow is erased
  EXPECT_EQ(m.attr(24, 75), AttrBrightOnBlue);
}

TEST(WaitPrompt, AClickEndsItOnceTheButtonIsReleased) {
  Machine m;
  m.wait(0.5).press(5, 5).wait(0.7).release(5, 5).wait(0.2).keys("z");
  double returnedAt = 0;
  std::string next;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    WaitPrompt();
    returnedAt = m.now();
    while (next.empty()) next = InKey();
  }));
  EXPECT_GE(returnedAt, 1.2 - 1e-6);  // the release
  EXPECT_LT(returnedAt, 1.3);
  EXPECT_EQ(next, "z");
}

// Should the release be lost, a key ends the wait for it, and is taken.
TEST(WaitPrompt, APressWhoseReleaseIsLostEndsAtAKey) {
  Machine m;
  m.wait(0.5).press(5, 5).wait(0.7).keys("y").wait(0.2).keys("z");
  double returnedAt = 0;
  std::string next;
  EXPECT_EQ(m.run([&] {
    WaitPrompt();
    returnedAt = m.now();
    while (next.empty()) next = InKey();
  }),
            RunEnd::Returned);
  EXPECT_GE(returnedAt, 1.2 - 1e-6);  // the key
  EXPECT_LT(returnedAt, 1.3);
  EXPECT_EQ(next, "z");
}

// A line too long for the work area (a long path) keeps its end, and the box its place.
TEST(ShowErrorBox, ALineTooLongForTheWorkAreaKeepsItsEnd) {
  const std::string folder = "/home/" + std::string(40, 'b') + "/.local/share/zymaro/designs";
  const std::string line = "Cannot make " + folder + ":";
  Machine m;
  EXPECT_EQ(RunEnd::Waiting, m.run([&] { ShowErrorBox(line, "no"); }));
  const std::string shown = "..." + line.substr(line.size() - 52);
  const auto at = m.screen().find(" " + shown + " ");
  ASSERT_NE(at, std::string::npos) << m.screen();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(m.text(row, 80, 1), " ") << m.screen();
}

TEST(ConfirmEntries, AsksNearTheBottomWithYesSelected) {
  for (const int16_t rows : {25, 50}) {
    Machine m{{.rows = rows}};
    EXPECT_EQ(RunEnd::Waiting, m.run([] {
      int16_t answer = -1;
      ConfirmEntries(answer);
    }));
    const int top = rows - 7;
    EXPECT_EQ(m.text(top + 1, 40, 20), "Are the entries OK? ") << rows;
    EXPECT_EQ(m.text(top + 4, 41, 7), "< Yes >") << rows;
    EXPECT_EQ(m.text(top + 4, 52, 6), "< No >") << rows;
    EXPECT_EQ(m.attr(top + 4, 41), AttrBrightOnBlack) << rows;
    EXPECT_EQ(m.attr(top + 4, 52), AttrBrightOnGreen) << rows;
    EXPECT_EQ(m.attr(top + 4, 54), AttrYellowOnGreen) << rows;
    EXPECT_TRUE(m.pointer().visible) << rows;
  }
}

TEST(ConfirmEntries, Answers) {
  struct Case {
    std::function<void(Machine&)> script;
    int16_t answer;
  };
  const Case cases[] = {
      {[](Machine& m) { m.keys("Enter"); }, 1},
      {[](Machine& m) { m.keys("Tab", "Enter"); }, 2},
      {[](Machine& m) { m.keys("n"); }, 2},
      {[](Machine& m) { m.keys("Esc"); }, 0},
      {[](Machine& m) { m.click(3, 3, Button::Right); }, 0},
      {[](Machine& m) { m.press(22, 53).wait(0.1).release(22, 53); }, 2},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Machine m;
    m.wait(0.1);
    cases[i].script(m);
    int16_t answer = -1;
    EXPECT_EQ(m.run([&] { ConfirmEntries(answer); }), RunEnd::Returned) << "case " << i;
    EXPECT_EQ(answer, cases[i].answer) << "case " << i;
    EXPECT_FALSE(m.pointer().visible) << "case " << i;
    EXPECT_TRUE(m.sounds().empty()) << "case " << i;
  }
}

// The arrow takes one step a clock tick: between a key typed at once and one typed later,
// the prompt draws one more step (one more present) for every tick that went by.
TEST(WaitPrompt, StepsOnceATick) {
  const auto run = [](double keyAt, int& presents, uint16_t& ticks) {
    Machine m;
    FillScreen(25);
    m.wait(keyAt).keys("a");
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      const uint16_t start = platform::TickCount();
      WaitPrompt();
      ticks = static_cast<uint16_t>(platform::TickCount() - start);
    }));
    presents = m.presents();
  };
  int atOnce = 0;
  uint16_t atOnceTicks = 0;
  run(0, atOnce, atOnceTicks);
  for (const double keyAt : {0.3, 1.0, 2.45}) {
    int presents = 0;
    uint16_t ticks = 0;
    run(keyAt, presents, ticks);
    EXPECT_EQ(presents - atOnce, ticks - atOnceTicks) << keyAt;
    EXPECT_NEAR(ticks - atOnceTicks, keyAt / (65536.0 / 1193182.0), 1.0) << keyAt;
  }
}

// Esc takes what was typed, as Enter does, unless the field is one where Esc leaves; an
// empty field leaves either way, and a value out of range is asked again.
TEST(AskValue, EscTakesTheTextOrLeavesAsTheFieldSays) {
  struct Case {
    std::vector<std::string> keys;
    EscInField esc;
    bool taken;
    float value;
  };
  const Case cases[] = {
      {{"5.5", "Esc"}, EscInField::TakesText, true, 5.5f},
      {{"5.5", "Esc"}, EscInField::Leaves, false, 0},
      {{"5.5", "Enter"}, EscInField::Leaves, true, 5.5f},
      {{"Esc"}, EscInField::TakesText, false, 0},
      {{"Enter"}, EscInField::Leaves, false, 0},
      {{"12", "Enter", "3", "Enter"}, EscInField::TakesText, true, 3},
  };
  for (const Case& c : cases) {
    Machine m;
    m.wait(0.1);
    for (const std::string& key : c.keys) m.key(key);
    bool taken = false;
    float value = 0;
    EXPECT_EQ(m.run([&] { taken = AskValue(10, 40, 4, 1, 10, value, c.esc); }), RunEnd::Returned);
    EXPECT_EQ(taken, c.taken) << c.keys.front() << " " << c.keys.back();
    EXPECT_EQ(value, c.value) << c.keys.front() << " " << c.keys.back();
  }
}
