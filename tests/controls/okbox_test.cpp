#include "controls/okbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "screen/screen.h"

namespace {

// The error box used below: rows 10-15, columns 30-49; "< OK >" on row 14 at columns
// 36-41, its hot letter O at column 38.
constexpr int kButtonRow = 14;

bool ShowError(Machine& m, int16_t sound = 1, int16_t top = 10, int16_t left = 30,
               const std::string& line1 = "Value out of range", const std::string& line2 = "",
               const std::string& button = "< OK >") {
  const RunEnd end = m.run([&] {
    ShowPointer(MousePresent);  // callers show the pointer first
    OkBox(top, left, AttrBrightOnRed, AttrBrightOnRed, AttrYellowOnRed, 3, line1, line2, button, 4,
          MousePresent, sound);
  });
  return end == RunEnd::Returned;
}

// Error beeps (two tones each), told apart from the box's own sounds.
long Beeps(const Machine& m) {
  return std::count_if(m.sounds().begin(), m.sounds().end(), [](const auto& sound) {
    return sound.request.kind == platform::SoundRequest::Beep;
  });
}

}  // namespace

TEST(OkBox, DrawsTheLinesLeftAlignedAndTheButtonCentred) {
  Machine m;
  EXPECT_FALSE(ShowError(m, 1, 10, 30, "Value out of range", "Try 1 to 10"));
  const std::vector<std::string> box = {"╔══════════════════╗",  //
                                        "║Value out of range║",  //
                                        "║Try 1 to 10       ║",  //
                                        "╟──────────────────╢",  //
                                        "║     < OK >       ║",  //
                                        "╚══════════════════╝"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.text(10 + i, 30, 20), box[i]) << "row " << 10 + i;
  EXPECT_EQ(m.attr(kButtonRow, 36), AttrBrightOnRed);
  EXPECT_EQ(m.attr(kButtonRow, 38), AttrYellowOnRed);
  EXPECT_EQ(m.attr(16, 32), 0x08);  // the shadow
  EXPECT_TRUE(m.pointer().visible);
}

TEST(OkBox, WidthAndButtonColumn) {
  struct Layout {
    std::string line1, button;
    int right, buttonColumn;
  };
  // The button's column is (left + right) / 2 - length / 2 rounded down, halves exact.
  const Layout layouts[] = {
      {"Value out of range", "< OK >", 49, 36},  // 39.5 - 3
      {"Value out of rang", "< OK >", 48, 36},   // 39 - 3
      {"Value out of range", "<OK >", 49, 37},   // 39.5 - 2.5
      {"Value out of rang", "<OK >", 48, 36},    // 39 - 2.5
      {"Bad", "< OK >", 37, 30},                 // at least 6 wide: 33.5 - 3
  };
  for (const Layout& l : layouts) {
    Machine m;
    ShowError(m, 1, 10, 30, l.line1, "", l.button);
    EXPECT_EQ(m.text(10, l.right, 1), "╗") << l.line1 << " | " << l.button;
    EXPECT_EQ(m.text(kButtonRow, l.buttonColumn, static_cast<int>(l.button.size())), l.button)
        << l.line1 << " | " << l.button;
  }
}

TEST(OkBox, IgnoresKeysTypedBeforeItAppeared) {
  Machine m;
  m.keys("Enter", "Esc", "o");
  EXPECT_FALSE(ShowError(m));
  EXPECT_EQ(m.text(11, 31, 18), "Value out of range");
  EXPECT_EQ(Beeps(m), 0);

  Machine later;
  later.keys("Enter").wait(0.1).keys("Esc");
  EXPECT_TRUE(ShowError(later));

  // The box is on the screen once its fill is done (9 ms): a key typed at once answers it.
  Machine atOnce;
  atOnce.wait(0.015).keys("Enter");
  EXPECT_TRUE(ShowError(atOnce));
}

TEST(OkBox, ClosesOnEnterEscTheHotLetterOrAClickOnTheButton) {
  const std::function<void(Machine&)> scripts[] = {
      [](Machine& m) { m.keys("Enter"); },
      [](Machine& m) { m.keys("Esc"); },
      [](Machine& m) { m.keys("o"); },
      [](Machine& m) { m.keys("O"); },
      [](Machine& m) { m.click(kButtonRow, 36); },  // first character
      [](Machine& m) { m.click(kButtonRow, 41); },  // last character
      [](Machine& m) { m.press(12, 31).wait(0.1).release(kButtonRow, 39); },
  };
  for (size_t i = 0; i < std::size(scripts); ++i) {
    Machine m;
    m.wait(0.1);
    scripts[i](m);
    EXPECT_TRUE(ShowError(m)) << "script " << i;
    EXPECT_EQ(Beeps(m), 0) << "script " << i;
  }
}

TEST(OkBox, OtherKeysAndClicksBeepOnlyWithSound) {
  const std::function<void(Machine&)> scripts[] = {
      [](Machine& m) { m.keys("x"); },
      [](Machine& m) { m.keys("Up"); },
      [](Machine& m) { m.click(kButtonRow, 42); },  // on the button row, beyond its end
      [](Machine& m) { m.click(kButtonRow, 35); },  // just before it
      [](Machine& m) { m.click(kButtonRow - 1, 38); },
      [](Machine& m) { m.press(kButtonRow, 38).wait(0.1).release(12, 38); },
  };
  for (const int16_t sound : {1, 0}) {
    for (size_t i = 0; i < std::size(scripts); ++i) {
      Machine m;
      m.wait(0.1);
      scripts[i](m);
      EXPECT_FALSE(ShowError(m, sound)) << "script " << i;
      EXPECT_EQ(Beeps(m), sound != 0 ? 2 : 0) << "script " << i << ", sound " << sound;
    }
  }
}

TEST(OkBox, TheRightButtonDoesNothing) {
  Machine m;
  m.wait(0.1).click(kButtonRow, 38, Button::Right);
  EXPECT_FALSE(ShowError(m));
  EXPECT_EQ(Beeps(m), 0);
}

TEST(OkBox, RestoresTheScreenCellForCell) {
  Machine m;
  for (int row = 1; row <= 25; ++row) {
    FastPrint(std::string(80, static_cast<char>('a' + row)), static_cast<int16_t>(row), 1,
              static_cast<int16_t>(row * 11 % 256));
  }
  std::vector<int> before;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      before.push_back(m.character(row, column) | m.attr(row, column) << 8);
    }
  }
  m.wait(0.1).keys("Enter");
  EXPECT_TRUE(ShowError(m));
  std::vector<int> after;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      after.push_back(m.character(row, column) | m.attr(row, column) << 8);
    }
  }
  EXPECT_EQ(after, before);
  EXPECT_TRUE(m.pointer().visible);
}
