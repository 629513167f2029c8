#include "controls/popupmnu.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "screen/screen.h"

namespace {

constexpr double kTick = 65536.0 / 1193182.0;

// Three items in a window at rows 5-11, columns 30-49: heading on row 6, separator on row
// 7, items on rows 8-10, their area columns 31-50.
struct Call {
  std::string heading = "Fruit";
  std::vector<std::string> items = {"", "Apple", "Banana", "Cherry"};
  int16_t shadow = 4;
  int16_t sound = 0;
  int16_t choice = 2;
};

[[nodiscard]] RunEnd RunMenu(Machine& m, Call& call) {
  return m.run([&] {
    int16_t m1 = 1, m2 = 0, m3 = 0, m4 = 0;  // the pointer shown, as screens have it
    MouseCall(m1, m2, m3, m4, MousePresent);
    PopupMenu(call.heading, 5, 30, 3, 20, call.items, AttrBrightOnGreen, AttrLightRedOnBlack,
              AttrYellowOnGreen, call.shadow, MousePresent, call.sound, call.choice);
  });
}

// A screen where every cell differs from its neighbours in character and attribute.
void PaintPattern(Machine& m) {
  EXPECT_EQ(RunEnd::Returned, m.run([] {
    for (int16_t row = 1; row <= 25; ++row) {
      for (int16_t column = 1; column <= 80; ++column) {
        FastPrint(std::string(1, static_cast<char>('!' + (row * 7 + column) % 90)), row, column,
                  static_cast<int16_t>((row * 31 + column * 3) % 256));
      }
    }
  }));
}

std::vector<int> Cells(const Machine& m) {
  std::vector<int> cells;
  for (int row = 1; row <= m.rows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      cells.push_back(m.character(row, column) << 8 | m.attr(row, column));
    }
  }
  return cells;
}

}  // namespace

TEST(PopupMenu, DrawsTheCentredHeadingTheSeparatorAndTheItemsWithOneHighlighted) {
  Machine m;
  m.wait(0.1);
  Call call;
  EXPECT_EQ(RunMenu(m, call), RunEnd::Waiting);  // the script runs out while the menu waits

  EXPECT_TRUE(m.pointer().visible);
  EXPECT_EQ(m.text(5, 30, 20), "┌──────────────────┐");
  EXPECT_EQ(m.text(6, 30, 20), "│      Fruit       │");
  EXPECT_EQ(m.text(7, 30, 20), "╞══════════════════╡");
  EXPECT_EQ(m.text(8, 30, 20), "│ Apple            │");
  EXPECT_EQ(m.text(9, 30, 20), "│ Banana           │");
  EXPECT_EQ(m.text(11, 30, 20), "└──────────────────┘");
  EXPECT_EQ(m.attr(6, 37), AttrYellowOnGreen);
  EXPECT_EQ(m.attr(7, 30), AttrBrightOnGreen);
  EXPECT_EQ(m.attr(8, 31), AttrBrightOnGreen);
  EXPECT_EQ(m.attr(9, 31), AttrLightRedOnBlack);
  EXPECT_EQ(m.attr(9, 48), AttrLightRedOnBlack);  // the whole padded line
  EXPECT_EQ(m.attr(9, 49), AttrBrightOnGreen);
  EXPECT_EQ(m.attr(10, 31), AttrBrightOnGreen);
}

TEST(PopupMenu, KeysMoveTheHighlightAndChooseOrCancel) {
  struct Case {
    int16_t start;
    std::vector<std::string> keys;
    int16_t expected;
  };
  const Case cases[] = {
      {1, {"Enter"}, 1},
      {1, {"Down", "Down", "Enter"}, 3},
      {1, {"Up", "Enter"}, 3},                      // wraps to the last
      {3, {"Down", "Enter"}, 1},                    // and back to the first
      {2, {"a", "B", "Left", "Home", "Enter"}, 2},  // no hot letters, no other keys
      {3, {"Down", "Esc"}, 0},
  };
  for (const auto& c : cases) {
    Machine m;
    m.wait(0.1);
    for (const auto& key : c.keys) m.key(key);
    Call call{.choice = c.start};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, c.expected) << "from " << c.start << " with " << c.keys[0];
    EXPECT_TRUE(m.scriptUsedUp());
  }
}

TEST(PopupMenu, LettersOtherKeysAndClicksOffTheItemsBeepOnlyWithSound) {
  for (const int16_t sound : {0, 4}) {  // 4: no sound of the window's own
    Machine m;
    // A click at a new cell is counted two ticks after it came: the Enter waits for it.
    m.wait(0.1).keys("x", "PgDn").click(20, 5).wait(0.2).keys("Enter");
    Call call{.sound = sound};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, 2);
    EXPECT_EQ(m.sounds().size(), sound == 0 ? 0u : 6u) << "sound " << sound;
  }
}

TEST(PopupMenu, TheMouseChoosesInTheItemAreaAndTheRightButtonCancels) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> script;
    int16_t expected;
  };
  const Case cases[] = {
      {"click an item", [](Machine& m) { m.click(10, 40); }, 3},
      {"press, hold and release", [](Machine& m) { m.press(8, 31).wait(0.2).release(8, 31); }, 1},
      {"drag to another item",
       [](Machine& m) { m.press(8, 40).wait(0.1).move(10, 40).wait(0.1).release(10, 40); }, 3},
      {"one column past the right border", [](Machine& m) { m.click(10, 50); }, 3},
      {"two columns past it", [](Machine& m) { m.click(10, 51).wait(0.1).keys("Enter"); }, 2},
      {"on the left border", [](Machine& m) { m.click(10, 30).wait(0.1).keys("Enter"); }, 2},
      {"on the separator", [](Machine& m) { m.click(7, 40).wait(0.1).keys("Enter"); }, 2},
      {"middle click on an item",
       [](Machine& m) { m.click(10, 40, Button::Middle).wait(0.1).keys("Enter"); }, 2},
      {"right press far away", [](Machine& m) { m.press(24, 2, Button::Right); }, 0},
      {"right press on an item", [](Machine& m) { m.press(8, 40, Button::Right); }, 0},
      {"right release on an item while the left is held",
       [](Machine& m) {
         m.press(9, 40)
             .wait(0.1)
             .press(9, 40, Button::Right)
             .wait(0.1)
             .release(9, 40, Button::Right);
       },
       0},
  };
  for (const auto& c : cases) {
    Machine m;
    m.wait(0.1);
    c.script(m);
    Call call;
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, c.expected) << c.what;
  }
}

TEST(PopupMenu, PressingMovesTheHighlightBeforeTheRelease) {
  Machine m;
  m.wait(0.1).press(10, 50);
  Call call{.choice = 1};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Waiting);  // still held when the script runs out

  EXPECT_EQ(m.attr(10, 31), AttrLightRedOnBlack);
  EXPECT_EQ(m.attr(8, 31), AttrBrightOnGreen);
}

TEST(PopupMenu, CentresTheHeadingInPlaceAndReturnsTheItemsTrimmed) {
  struct Case {
    std::string heading;
    std::string expected;
  };
  const Case cases[] = {
      {"Fruit", "      Fruit      "},
      {"Fruits", "      Fruits      "},
      {"      Fruit      ", "      Fruit      "},  // already centred: left alone
      {"",
       "         "
       "         "},
      {std::string(20, 'w'), std::string(20, 'w')},
      {std::string(23, 'w'), std::string(23, 'w')},  // too long for any blanks
  };
  for (const auto& c : cases) {
    Machine m;
    m.wait(0.1).keys("Esc");
    Call call{.heading = c.heading, .items = {"", "  Apple ", "Banana", " Cherry"}};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.heading, c.expected) << "heading \"" << c.heading << '"';
    EXPECT_EQ(call.items, (std::vector<std::string>{"", "Apple", "Banana", "Cherry"}));
  }
}

TEST(PopupMenu, RestoresTheScreenCellForCell) {
  for (const char* leave : {"Enter", "Esc"}) {
    Machine m;
    PaintPattern(m);
    const std::vector<int> before = Cells(m);
    m.wait(0.1).keys("Down", leave);
    Call call;
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, leave == std::string("Enter") ? 3 : 0);
    EXPECT_TRUE(Cells(m) == before) << "after " << leave;
    EXPECT_TRUE(m.pointer().visible);
  }
}

TEST(PopupMenu, ANegativeSoundBlinksTheChosenItemAndIsLeftPositive) {
  struct Case {
    const char* key;
    int16_t choice;
    bool blinks;
  };
  for (const Case c : {Case{"Enter", 2, true}, Case{"Esc", 0, false}}) {
    Machine m;
    m.wait(0.1).keys(c.key);
    Call call{.sound = -1};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, c.choice);
    EXPECT_EQ(call.sound, 1);
    // Three flashes, each on for a tick and off for a tick.
    const double spent = m.now() - 0.1;
    if (c.blinks) {
      EXPECT_GT(spent, 5 * kTick) << c.key;
      EXPECT_LT(spent, 7 * kTick) << c.key;
    } else {
      EXPECT_LT(spent, kTick) << c.key;
    }
  }
}
