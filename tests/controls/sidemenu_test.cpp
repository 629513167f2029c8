#include "controls/sidemenu.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "screen/screen.h"

namespace {

// Four buttons in a window at rows 1-11, columns 1-14. The buttons are 9 wide (columns
// 3-11) on rows 3, 5, 7 and 9; "Alpha" and "Able" share the hot letter A.
const std::vector<std::string> kItems = {"", "Alpha", "bravo", "Charlie", "Able"};
const std::vector<int16_t> kHotPositions = {0, 1, 1, 2, 1};
constexpr int kHotColumn[] = {0, 4, 4, 5, 4};

struct Call {
  int16_t choice = 1;
  int16_t drawWindow = 1;
  int16_t sound = 0;
};

// Runs the menu as the main menu does: pointer shown first, window in cyan, buttons in
// black on green, selection colour taken from bright white on red, hot letters in yellow.
[[nodiscard]] RunEnd RunMenu(Machine& m, Call& call) {
  return m.run([&] {
    int16_t m1 = 1, m2 = 0, m3 = 0, m4 = 0;
    MouseCall(m1, m2, m3, m4, MousePresent);
    SideMenu(1, 1, 11, 14, "Options", kItems, 4, kHotPositions, AttrBlackOnCyan, AttrBlackOnGreen,
             AttrBrightOnRed, AttrYellowOnGreen, call.drawWindow, 1, MousePresent, call.sound,
             call.choice);
  });
}

// The highlight is the buttons' green with the selection's bright white foreground.
int Highlight() { return Green * 16 + BrightWhite; }

void FillScreen(Machine& m, char c) {
  EXPECT_EQ(m.run([&] { FastPrint(std::string(80 * 25, c), 1, 1, 0x07); }), RunEnd::Returned);
}

}  // namespace

TEST(SideMenu, DrawsShadowedButtonsWithHotLettersAndHighlightsItemOneForChoiceZero) {
  Machine m;
  m.wait(0.1);
  Call call{.choice = 0};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Waiting);

  EXPECT_EQ(call.choice, 0);  // while the menu waits
  EXPECT_TRUE(m.pointer().visible);
  EXPECT_EQ(m.text(1, 1, 14), "┌──┤Options├─┐");
  EXPECT_EQ(m.text(3, 3, 10), "►Alpha  ◄▄");
  EXPECT_EQ(m.text(4, 3, 10), " ▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(m.text(5, 3, 10), " bravo   ▄");
  EXPECT_EQ(m.text(7, 3, 10), " Charlie ▄");
  EXPECT_EQ(m.attr(3, 3), Highlight());
  EXPECT_EQ(m.attr(3, 4), AttrYellowOnGreen);  // the hot letter keeps its colour
  EXPECT_EQ(m.attr(3, 5), Highlight());
  EXPECT_EQ(m.attr(3, 10), AttrBlackOnGreen);  // blanks before the ◄ marker
  EXPECT_EQ(m.attr(3, 11), Highlight());
  EXPECT_EQ(m.attr(3, 12), Cyan * 16 + Black);
  EXPECT_EQ(m.attr(4, 12), Cyan * 16 + Black);
  EXPECT_EQ(m.attr(5, 4), AttrYellowOnGreen);
  EXPECT_EQ(m.attr(5, 5), AttrBlackOnGreen);
  EXPECT_EQ(m.attr(7, 4), AttrBlackOnGreen);
  EXPECT_EQ(m.attr(7, 5), AttrYellowOnGreen);
}

TEST(SideMenu, KeysMoveTheHighlightAndChoose) {
  struct Case {
    int16_t start;
    std::vector<std::string> keys;
    int16_t expected;
  };
  const Case cases[] = {
      {1, {"Enter"}, 1},
      {3, {"Enter"}, 3},
      {1, {"Down", "Down", "Enter"}, 3},
      {1, {"Up", "Enter"}, 4},    // wraps to the last
      {4, {"Down", "Enter"}, 1},  // and back to the first
      {4, {"a"}, 1},              // the first of two items with one hot letter
      {1, {"B"}, 2},              // either case, one key stroke
      {1, {"h"}, 3},
      {2, {"z", "Left", "5", "Enter"}, 2},
      {3, {"Esc"}, 0},
      {9, {"Enter"}, 1},  // a choice the menu does not have starts on item 1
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

TEST(SideMenu, UnusedKeysBeepOnlyWithSound) {
  for (const int16_t sound : {0, 1}) {
    Machine m;
    m.wait(0.1).keys("z", "Left", "Enter");
    Call call{.drawWindow = 0, .sound = sound};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, 1);
    EXPECT_EQ(m.sounds().size(), sound == 0 ? 0u : 4u);
  }
}

TEST(SideMenu, LeavesTheChosenButtonMarkedAndNoHotLettersShowing) {
  Machine m;
  m.wait(0.1).keys("H");
  Call call{.choice = 1};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);

  ASSERT_EQ(call.choice, 3);
  EXPECT_EQ(m.text(3, 3, 9), " Alpha   ");
  EXPECT_EQ(m.text(7, 3, 9), "►Charlie◄");
  EXPECT_EQ(m.attr(7, 3), Highlight());
  EXPECT_EQ(m.attr(7, 11), Highlight());
  EXPECT_EQ(m.attr(7, kHotColumn[3]), Highlight());
  for (int item : {1, 2, 4}) {
    EXPECT_EQ(m.attr(1 + 2 * item, kHotColumn[item]), AttrBlackOnGreen) << "item " << item;
  }
  EXPECT_TRUE(m.pointer().visible);
}

TEST(SideMenu, EscLeavesNoItemHighlightedAndEveryHotLetterInTheButtonColour) {
  Machine m;
  m.wait(0.1).keys("Down", "Esc");
  Call call{.choice = 1};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);

  ASSERT_EQ(call.choice, 0);
  for (int item = 1; item <= 4; ++item) {
    const int row = 1 + 2 * item;
    EXPECT_EQ(m.text(row, 3, 1), " ") << "item " << item;
    EXPECT_EQ(m.text(row, 11, 1), " ") << "item " << item;
    EXPECT_EQ(m.attr(row, 3), AttrBlackOnGreen) << "item " << item;
    EXPECT_EQ(m.attr(row, kHotColumn[item]), AttrBlackOnGreen) << "item " << item;
  }
}

TEST(SideMenu, TheLeftButtonHoversAndChoosesAnywhereOnAnItemRowBetweenTheBorders) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> script;
    int16_t expected;
  };
  const Case cases[] = {
      {"click on a button, press and release together", [](Machine& m) { m.click(7, 6); }, 3},
      {"click beside the button", [](Machine& m) { m.press(9, 13).wait(0.1).release(9, 13); }, 4},
      {"click just inside the left border", [](Machine& m) { m.click(5, 2); }, 2},
      {"drag down the buttons",
       [](Machine& m) {
         m.press(3, 5).wait(0.1).move(5, 5).wait(0.1).move(9, 5).wait(0.1).release(9, 5);
       },
       4},
      {"right and middle clicks do nothing",
       [](Machine& m) {
         m.click(7, 6, Button::Right).wait(0.1).click(9, 6, Button::Middle).wait(0.1).keys("Enter");
       },
       2},
  };
  for (const auto& c : cases) {
    Machine m;
    m.wait(0.1);
    c.script(m);
    Call call{.choice = 2};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, c.expected) << c.what;
  }
}

TEST(SideMenu, TheHighlightFollowsTheHeldButtonBeforeTheRelease) {
  Machine m;
  m.wait(0.1).press(9, 6);
  Call call{.choice = 1};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Waiting);  // still held when the script runs out

  EXPECT_EQ(call.choice, 0);
  EXPECT_EQ(m.text(9, 3, 9), "►Able   ◄");
  EXPECT_EQ(m.text(3, 3, 1), " ");
}

TEST(SideMenu, AReleaseOffTheItemsDiscardsTheKeyTypedWithIt) {
  // Between two buttons, on each side border, on the bottom border.
  const int places[][2] = {{4, 5}, {5, 1}, {5, 14}, {11, 5}};
  for (const auto& place : places) {
    Machine m;
    m.wait(0.1).press(place[0], place[1]).wait(0.2).keys("Enter");
    m.release(place[0], place[1]).wait(0.1).keys("Down", "Enter");  // with the Enter
    Call call{.choice = 1};
    EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);
    EXPECT_EQ(call.choice, 2) << "release at row " << place[0] << ", column " << place[1];
  }
}

TEST(SideMenu, WithoutTheFirstDrawFlagOnlyTheButtonsAreDrawn) {
  Machine m;
  FillScreen(m, '.');
  m.wait(0.1).keys("Enter");
  Call call{.choice = 2, .drawWindow = 0};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Returned);

  ASSERT_EQ(call.choice, 2);
  EXPECT_EQ(m.text(1, 1, 14), "..............");
  EXPECT_EQ(m.text(11, 1, 14), "..............");
  EXPECT_EQ(m.text(2, 1, 14), "..............");
  EXPECT_EQ(m.text(5, 1, 14), "..►bravo  ◄▄..");
  EXPECT_EQ(m.text(6, 1, 14), ".. ▀▀▀▀▀▀▀▀▀..");
  EXPECT_EQ(m.attr(1, 1), 0x07);
}

TEST(SideMenu, ButtonsOnBlackGetNoShadow) {
  Machine m{{.adapter = 0}};
  ASSERT_EQ(AttrBlackOnGreen / 16, 0);
  FillScreen(m, '.');
  m.wait(0.1);
  Call call{.drawWindow = 0};
  EXPECT_EQ(RunMenu(m, call), RunEnd::Waiting);

  EXPECT_EQ(m.text(3, 1, 14), "..►Alpha  ◄...");
  EXPECT_EQ(m.text(4, 1, 14), "..............");
  EXPECT_EQ(m.text(5, 1, 14), ".. bravo   ...");
}
