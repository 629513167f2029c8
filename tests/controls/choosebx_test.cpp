#include "controls/choosebx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "screen/screen.h"

namespace {

// The exit question: box rows 10-15, columns 36-63; buttons on row 14, "< No >" at
// columns 41-46 and "< Yes >" at 51-57.
constexpr int kButtonRow = 14;

struct Outcome {
  bool returned = false;
  int16_t choice = -1;
};

Outcome AskToExit(Machine& m, int16_t sound = 0) {
  int16_t choice = 2;  // whatever the caller passes, the box starts on button 1
  const RunEnd end = m.run([&] {
    ChooseBox(10, 36, "Exit ZYMARO and", "return to DOS? ", "< No >", "< Yes >", 3, 3,
              AttrBrightOnRed, AttrBrightOnRed, AttrBrightOnBlack, AttrYellowOnRed, 4, MousePresent,
              sound, choice);
  });
  return {end == RunEnd::Returned, choice};
}

// Error beeps (two tones each), told apart from the box's own sounds.
long Beeps(const Machine& m) {
  return std::count_if(m.sounds().begin(), m.sounds().end(), [](const auto& sound) {
    return sound.request.kind == platform::SoundRequest::Beep;
  });
}

std::vector<int> Attributes(const Machine& m) {
  std::vector<int> attributes;
  for (int row = 1; row <= m.rows(); ++row) {
    for (int column = 1; column <= 80; ++column) attributes.push_back(m.attr(row, column));
  }
  return attributes;
}

struct Case {
  const char* name;
  std::function<void(Machine&)> script;
  int16_t choice;
};

void ExpectChoices(const std::vector<Case>& cases, MachineConfig config = {}) {
  for (const auto& c : cases) {
    Machine m{config};
    m.wait(0.1);
    c.script(m);
    const Outcome outcome = AskToExit(m);
    EXPECT_TRUE(outcome.returned) << c.name;
    EXPECT_EQ(outcome.choice, c.choice) << c.name;
  }
}

}  // namespace

TEST(ChooseBox, DrawsTheBoxCentredWithButtonOneSelected) {
  Machine m;
  EXPECT_FALSE(AskToExit(m).returned);
  const std::vector<std::string> box = {"╔══════════════════════════╗",  //
                                        "║      Exit ZYMARO and     ║",  //
                                        "║      return to DOS?      ║",  //
                                        "╟──────────────────────────╢",  //
                                        "║    < No >    < Yes >     ║",  //
                                        "╚══════════════════════════╝"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.text(10 + i, 36, 28), box[i]) << "row " << 10 + i;

  EXPECT_EQ(m.attr(11, 43), AttrBrightOnRed);
  EXPECT_EQ(m.attr(kButtonRow, 41), AttrBrightOnBlack);  // "< No >" selected
  EXPECT_EQ(m.attr(kButtonRow, 43), AttrBrightOnBlack / 16 * 16 + AttrYellowOnRed % 16);
  EXPECT_EQ(m.attr(kButtonRow, 51), AttrBrightOnRed);
  EXPECT_EQ(m.attr(kButtonRow, 53), AttrYellowOnRed);
  EXPECT_EQ(m.attr(16, 38), 0x08);  // the shadow below and to the right
  EXPECT_EQ(m.attr(11, 65), 0x08);
  EXPECT_TRUE(m.pointer().visible);  // shown while the box waits
}

TEST(ChooseBox, OpenedOnButtonTwoShowsItSelectedAndEnterChoosesIt) {
  int16_t choice = 0;
  const auto ask = [&] {
    ChooseBox(10, 36, "Exit ZYMARO and", "return to DOS? ", "< No >", "< Yes >", 3, 3,
              AttrBrightOnRed, AttrBrightOnRed, AttrBrightOnBlack, AttrYellowOnRed, 4, MousePresent,
              0, choice, 2);
  };
  {
    Machine m;
    EXPECT_EQ(m.run(ask), RunEnd::Waiting);
    EXPECT_EQ(m.attr(kButtonRow, 41), AttrBrightOnRed);
    EXPECT_EQ(m.attr(kButtonRow, 43), AttrYellowOnRed);
    EXPECT_EQ(m.attr(kButtonRow, 51), AttrBrightOnBlack);  // "< Yes >" selected
    EXPECT_EQ(m.attr(kButtonRow, 53), AttrBrightOnBlack / 16 * 16 + AttrYellowOnRed % 16);
  }
  struct Answer {
    std::vector<std::string> keys;
    int16_t choice;
  };
  for (const Answer& a : {Answer{{"Enter"}, 2}, Answer{{"Tab", "Enter"}, 1}}) {
    Machine m;
    m.wait(0.1);
    for (const std::string& key : a.keys) m.key(key);
    EXPECT_EQ(m.run(ask), RunEnd::Returned) << a.keys.size();
    EXPECT_EQ(choice, a.choice) << a.keys.size();
  }
}

TEST(ChooseBox, WidensForLinesLongerThan25) {
  struct Width {
    std::string line1;
    int right;
  };
  for (const Width& w : {Width{std::string(30, 'x'), 10 + 32}, Width{std::string(24, 'x'), 10 + 27},
                         Width{"", 10 + 27}}) {
    Machine m;
    EXPECT_EQ(RunEnd::Waiting, m.run([&] {
      int16_t choice = 0;
      ChooseBox(3, 10, w.line1, "", "< Yes >", "< No >", 3, 3, AttrBrightOnGreen, AttrBrightOnGreen,
                AttrBrightOnBlack, AttrYellowOnGreen, 1, MousePresent, 0, choice);
    }));
    EXPECT_EQ(m.text(3, w.right, 2), "╗ ") << w.line1.size();
    EXPECT_EQ(m.text(6, 10, 1), "╟") << w.line1.size();
    EXPECT_EQ(m.text(6, w.right - 1, 2), "─╢") << w.line1.size();
  }
}

TEST(ChooseBox, AnswersFromTheKeyboard) {
  ExpectChoices({
      {"Enter at once", [](Machine& m) { m.keys("Enter"); }, 1},
      {"Tab", [](Machine& m) { m.keys("Tab", "Enter"); }, 2},
      {"Tab wraps", [](Machine& m) { m.keys("Tab", "Tab", "Enter"); }, 1},
      {"Shift-Tab", [](Machine& m) { m.keys("ShiftTab", "Enter"); }, 2},
      {"hot letter y", [](Machine& m) { m.keys("y"); }, 2},
      {"hot letter Y", [](Machine& m) { m.keys("Y"); }, 2},
      {"hot letter n from button 2", [](Machine& m) { m.keys("Tab", "n"); }, 1},
      {"hot letter N", [](Machine& m) { m.keys("N"); }, 1},
      {"Esc", [](Machine& m) { m.keys("Esc"); }, 0},
      {"Esc after Tab", [](Machine& m) { m.keys("Tab", "Esc"); }, 0},
  });
}

TEST(ChooseBox, AnswersFromTheMouse) {
  ExpectChoices({
      {"release on the selected button", [](Machine& m) { m.click(kButtonRow, 41); }, 1},
      {"press on the other button selects it",
       [](Machine& m) { m.press(kButtonRow, 57).wait(0.1).release(kButtonRow, 57); }, 2},
      {"dragged back to button 1",
       [](Machine& m) {
         m.press(kButtonRow, 52).wait(0.1).move(kButtonRow, 46).wait(0.1);
         m.release(kButtonRow, 46);
       },
       1},
      {"pressed on button 2, released on button 1",
       [](Machine& m) { m.press(kButtonRow, 51).wait(0.1).release(kButtonRow, 45); }, 2},
      {"right button on a button", [](Machine& m) { m.click(kButtonRow, 52, Button::Right); }, 0},
      {"right button anywhere", [](Machine& m) { m.click(2, 2, Button::Right); }, 0},
  });
}

TEST(ChooseBox, WithoutAMouseClicksDoNothing) {
  ExpectChoices({{"right button, then Tab Enter",
                  [](Machine& m) {
                    m.click(kButtonRow, 52, Button::Right).wait(0.1).click(kButtonRow, 52);
                    m.wait(0.1).keys("Tab", "Enter");
                  },
                  2}},
                {.mouse = false});
}

TEST(ChooseBox, PressingTheOtherButtonSelectsItAtOnce) {
  Machine m;
  m.wait(0.1).press(kButtonRow, 53);
  EXPECT_FALSE(AskToExit(m).returned);
  EXPECT_EQ(m.attr(kButtonRow, 41), AttrBrightOnRed);
  EXPECT_EQ(m.attr(kButtonRow, 43), AttrYellowOnRed);
  EXPECT_EQ(m.attr(kButtonRow, 51), AttrBrightOnBlack);
  EXPECT_EQ(m.attr(kButtonRow, 53), AttrBrightOnBlack / 16 * 16 + AttrYellowOnRed % 16);
}

TEST(ChooseBox, UnusableKeysAndClicksBeepOnlyWithSound) {
  const std::function<void(Machine&)> scripts[] = {
      [](Machine& m) { m.keys("q"); },
      [](Machine& m) { m.keys("Down"); },
      [](Machine& m) { m.click(12, 45); },          // inside the box, off the buttons
      [](Machine& m) { m.click(kButtonRow, 48); },  // between the buttons
      [](Machine& m) { m.click(kButtonRow, 40); },  // just before button 1
      [](Machine& m) { m.click(kButtonRow, 58); },  // just after button 2
      [](Machine& m) { m.click(kButtonRow + 1, 52); },
  };
  for (const int16_t sound : {1, 0}) {
    for (size_t i = 0; i < std::size(scripts); ++i) {
      Machine m;
      m.wait(0.1);
      scripts[i](m);
      EXPECT_FALSE(AskToExit(m, sound).returned) << "script " << i;
      EXPECT_EQ(Beeps(m), sound != 0 ? 2 : 0) << "script " << i << ", sound " << sound;
    }
  }
}

TEST(ChooseBox, RestoresTheScreenCellForCell) {
  Machine m;
  for (int row = 1; row <= 25; ++row) {
    FastPrint(std::string(80, static_cast<char>('A' + row)), static_cast<int16_t>(row), 1,
              static_cast<int16_t>(row * 7 % 256));
  }
  const std::string text = m.screen();
  const std::vector<int> attributes = Attributes(m);
  EXPECT_EQ(RunEnd::Returned, m.run([] {
    int16_t ax = 1, bx = 0, cx = 0, dx = 0;
    MouseCall(ax, bx, cx, dx, 1);
  }));
  m.wait(0.1).keys("Tab", "Enter");
  EXPECT_TRUE(AskToExit(m).returned);
  EXPECT_EQ(m.screen(), text);
  EXPECT_EQ(Attributes(m), attributes);
  EXPECT_TRUE(m.pointer().visible);  // as the caller left it
}
