#include "controls/scrlmenu.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls/mouse.h"
#include "core/basic.h"
#include "harness/machine.h"
#include "screen/screen.h"

namespace {

constexpr double kTick = 65536.0 / 1193182.0;

// The window as the references place it: with 10 visible rows it covers rows 5 to 18 and
// columns 35 to 64; its list rows are 8 to 17, the scroll bar is column 64 (arrows on rows 8
// and 17, the track on rows 9 to 16) and the marks sit at columns 48 to 50.
constexpr int16_t kTop = 5, kLeft = 35, kWidth = 30;
constexpr int kFirstRow = 8, kBarColumn = 64, kItemColumn = 40, kMarkColumn = 48;

std::vector<std::string> Terms() {
  return {
      "",         "Adjunct", "Ale",        "Alpha acid", "Attenuation", "barley",      "Blow-off",
      "Body",     "Carboy",  "Chill haze", "Dextrin",    "Diacetyl",    "Dry hopping", "Ester",
      "Fining",   "Gravity", "Hops",       "Krausen",    "Lager",       "Lovibond",    "Mash",
      "Pitching", "Priming", "Sparge",     "Trub",       "Wort"};
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> items(1);
  for (int i = 1; i <= count; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// One call of the menu and what it gave back.
struct MenuRun {
  std::string heading = "Define";
  std::vector<std::string> items = Terms();
  int16_t visible = 10;
  int16_t sound = 1;
  int16_t choice = 1;
  bool returned = false;

  int16_t count() const { return static_cast<int16_t>(items.size() - 1); }
};

void RunMenu(Machine& m, MenuRun& r) {
  r.returned = m.run([&] {
    ShowPointer(MousePresent);  // callers show the pointer first
    ScrollMenu(r.heading, kTop, kLeft, r.visible, kWidth, r.count(), r.items, AttrBrightOnGreen,
               AttrLightRedOnBlack, AttrYellowOnGreen, 4, MousePresent, r.sound, r.choice);
  }) == RunEnd::Returned;
}

// The item text on a list row.
std::string Shown(const Machine& m, int row) { return TrimRight(m.text(row, kLeft + 2, 27)); }

// The row the machine shows highlighted, 0 when none is.
int HighlightedRow(const Machine& m, int rows) {
  for (int row = kFirstRow; row < kFirstRow + rows; ++row) {
    if (m.attr(row, kItemColumn) == AttrLightRedOnBlack) return row;
  }
  return 0;
}

// The pointer moved to a cell and the left button held there this long.
Machine& Hold(Machine& m, int row, int column, double seconds) {
  m.move(row, column).wait(0.05).press(row, column).wait(seconds);
  return m.release(row, column).wait(0.05);
}
Machine& Click(Machine& m, int row, int column) { return Hold(m, row, column, 0.05); }

TEST(ScrollMenu, DrawsHeadingSeparatorListAndScrollBar) {
  Machine m;
  MenuRun r;
  r.choice = 2;
  m.wait(0.1);
  RunMenu(m, r);
  EXPECT_FALSE(r.returned);
  EXPECT_EQ(m.text(5, 35, 30), "╒════════════════════════════╕");
  EXPECT_EQ(m.text(6, 35, 30), "│           Define           │");
  EXPECT_EQ(m.attr(6, 47), AttrYellowOnGreen);
  EXPECT_EQ(m.text(7, 35, 30), "╞════════════════════════════╡");
  EXPECT_EQ(m.text(8, 35, 30), "│ Ale                        ↑");
  EXPECT_EQ(m.text(9, 35, 30), "│ Alpha acid                 ░");
  EXPECT_EQ(m.text(10, 35, 30), "│ Attenuation                ▓");  // 2 of 25
  EXPECT_EQ(m.text(16, 64, 1), "░");
  EXPECT_EQ(m.text(17, 35, 30), "│ Diacetyl                   ↓");
  EXPECT_EQ(m.text(18, 35, 30), "╘════════════════════════════╛");
  for (int column = 36; column <= 63; ++column) {
    EXPECT_EQ(m.attr(8, column), AttrLightRedOnBlack) << column;
    EXPECT_EQ(m.attr(9, column), AttrBrightOnGreen) << column;
  }
  EXPECT_EQ(m.attr(19, 37), 0x08);  // the shadow
  EXPECT_EQ(m.attr(6, 66), 0x08);
  EXPECT_TRUE(m.pointer().visible);
}

TEST(ScrollMenu, LeavesTheCentredHeadingTheTrimmedItemsAndTheScreenAsTheyWere) {
  Machine m;
  EXPECT_EQ(m.run([] { FastPrint(std::string(80, '#'), 10, 1, 0x1E); }), RunEnd::Returned);
  const std::string before = m.screen();
  MenuRun r;
  r.items[3] = "  Alpha acid  ";
  m.wait(0.1).keys("Down", "Down", "Enter");
  RunMenu(m, r);
  EXPECT_TRUE(r.returned);
  EXPECT_EQ(r.choice, 3);
  EXPECT_EQ(r.heading, "           Define           ");
  EXPECT_EQ(r.items[3], "Alpha acid");
  EXPECT_EQ(r.items[25], "Wort");
  EXPECT_EQ(m.screen(), before);
  EXPECT_EQ(m.attr(10, 50), 0x1E);
}

TEST(ScrollMenu, AShortListCutsTheVisibleRowsAndHasNoScrollBar) {
  Machine m;
  MenuRun r;
  r.items = {"", "Ale", "Lager", "Mead"};
  m.wait(0.1);
  RunMenu(m, r);
  EXPECT_EQ(r.visible, 3);
  EXPECT_EQ(m.text(10, 35, 30), "│ Mead                       │");
  EXPECT_EQ(m.text(11, 35, 30), "╘════════════════════════════╛");  // 7 rows high
  EXPECT_EQ(m.text(12, 35, 30), std::string(30, ' '));
}

TEST(ScrollMenu, OpensWithTheChoiceOnTheFirstRowOrTheLastWindowNearTheEnd) {
  struct Case {
    int16_t choice;
    const char* firstShown;
    int highlightedRow;
  };
  const Case cases[] = {{3, "Alpha acid", 8}, {16, "Hops", 8}, {20, "Hops", 12}, {25, "Hops", 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    Machine m;
    MenuRun r;
    r.choice = c.choice;
    m.wait(0.1);
    RunMenu(m, r);
    EXPECT_EQ(Shown(m, kFirstRow), c.firstShown);
    EXPECT_EQ(HighlightedRow(m, 10), c.highlightedRow);
  }
}

TEST(ScrollMenu, KeysMoveTheChoiceAndTheWindowFollows) {
  struct Case {
    std::vector<std::string> keys;
    int16_t start;
    int16_t choice;          // the highlighted item afterwards
    const char* firstShown;  // the item on the first row
  };
  const std::vector<Case> cases = {
      {{"Down"}, 1, 2, "Adjunct"},
      {std::vector<std::string>(9, "Down"), 1, 10, "Adjunct"},  // to the last visible row
      {std::vector<std::string>(10, "Down"), 1, 11, "Ale"},     // and on: one row scrolled
      {{"Down"}, 25, 25, "Hops"},                               // on the last item: nothing
      {{"Up"}, 1, 1, "Adjunct"},
      {{"Up"}, 12, 11, "Diacetyl"},
      {{"PgDn"}, 1, 11, "Diacetyl"},
      {{"PgDn"}, 12, 22, "Hops"},  // the window stops at the last item
      {{"PgDn", "PgDn", "PgDn"}, 1, 25, "Hops"},
      {{"PgUp"}, 20, 10, "Blow-off"},
      {{"PgUp"}, 14, 4, "Attenuation"},
      {{"PgUp", "PgUp"}, 14, 1, "Adjunct"},  // the window stops at the first item
      {{"End"}, 1, 25, "Hops"},
      {{"End", "Home"}, 1, 1, "Adjunct"},
      {{"b"}, 1, 5, "barley"},
      {{"B"}, 20, 5, "barley"},
      {{"w"}, 1, 25, "Hops"},  // the window stays inside the list
      {{"z"}, 7, 7, "Body"},   // no item starts with it
      {{"Down", "1"}, 7, 8, "Body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    Machine m;
    MenuRun r;
    r.choice = c.start;
    m.wait(0.1);
    for (const auto& key : c.keys) m.key(key);
    RunMenu(m, r);
    EXPECT_FALSE(r.returned);  // letters and moves keep the menu open
    EXPECT_EQ(Shown(m, kFirstRow), c.firstShown);
    ASSERT_NE(HighlightedRow(m, 10), 0);
    EXPECT_EQ(Shown(m, HighlightedRow(m, 10)), Trim(Terms()[c.choice]));
    EXPECT_TRUE(m.sounds().empty());
  }
}

TEST(ScrollMenu, EnterChoosesEscAndTheRightButtonCancel) {
  struct Case {
    std::string name;
    std::function<void(Machine&)> script;
    int16_t choice;
  };
  const std::vector<Case> cases = {
      {"Enter", [](Machine& m) { m.keys("Down", "Enter"); }, 8},
      {"Esc", [](Machine& m) { m.keys("Down", "Esc"); }, 0},
      {"right click on an item", [](Machine& m) { m.click(10, kItemColumn, Button::Right); }, 0},
      {"right click far away", [](Machine& m) { m.click(24, 2, Button::Right); }, 0},
      {"left click on an item", [](Machine& m) { Click(m, 12, kItemColumn); }, 11},
      {"left click on the list's last column", [](Machine& m) { Click(m, 9, 63); }, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    MenuRun r;
    r.choice = 7;
    m.wait(0.1);
    c.script(m);
    RunMenu(m, r);
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(r.choice, c.choice);
  }
}

TEST(ScrollMenu, UnusableKeysAndClicksBeepOnlyWithSound) {
  struct Case {
    std::string name;
    std::function<void(Machine&)> script;
  };
  const std::vector<Case> cases = {
      {"F1", [](Machine& m) { m.keys("F1"); }},
      {"left click outside", [](Machine& m) { Click(m, 22, 10); }},
      {"left click on the heading", [](Machine& m) { Click(m, 6, kItemColumn); }},
  };
  for (const Case& c : cases) {
    for (const int16_t sound : {0, 1}) {
      SCOPED_TRACE(c.name + (sound != 0 ? " with sound" : " without sound"));
      Machine m;
      MenuRun r;
      r.sound = sound;
      m.wait(0.1);
      c.script(m);
      RunMenu(m, r);
      EXPECT_FALSE(r.returned);
      EXPECT_EQ(r.choice, 1);
      EXPECT_EQ(m.sounds().size(), sound != 0 ? 2u : 0u);
    }
  }
}

TEST(ScrollMenu, PressesOnTheScrollBar) {
  struct Case {
    std::string name;
    int16_t start;
    std::function<void(Machine&)> script;
    int16_t choice;
    int16_t firstShown;
  };
  const std::vector<Case> cases = {
      {"down arrow", 1, [](Machine& m) { Click(m, 17, kBarColumn); }, 2, 1},
      {"down arrow on the last item", 100, [](Machine& m) { Click(m, 17, kBarColumn); }, 100, 91},
      {"up arrow", 50, [](Machine& m) { Click(m, 8, kBarColumn); }, 49, 49},
      {"up arrow on the first item", 1, [](Machine& m) { Click(m, 8, kBarColumn); }, 1, 1},
      {"up arrow held to the top", 50, [](Machine& m) { Hold(m, 8, kBarColumn, 4); }, 1, 1},
      {"first track row", 50, [](Machine& m) { Click(m, 9, kBarColumn); }, 1, 1},
      {"middle track row", 1, [](Machine& m) { Click(m, 12, kBarColumn); }, 44, 44},
      {"last track row", 1, [](Machine& m) { Click(m, 16, kBarColumn); }, 100, 91},
      {"press made on an item and dragged onto the arrow", 1,
       [](Machine& m) {
         m.move(12, kItemColumn).wait(0.05).press(12, kItemColumn).wait(0.05);
         m.move(17, kBarColumn).wait(1).release(17, kBarColumn).wait(0.05);
       },
       5, 1},
      {"press made on an item and dragged onto the track", 1,
       [](Machine& m) {
         m.move(12, kItemColumn).wait(0.05).press(12, kItemColumn).wait(0.05);
         m.move(14, kBarColumn).wait(1).release(14, kBarColumn).wait(0.05);
       },
       5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    MenuRun r;
    r.items = Numbered(100);
    r.choice = c.start;
    m.wait(0.1);
    c.script(m);
    RunMenu(m, r);
    EXPECT_FALSE(r.returned);
    const int row = HighlightedRow(m, 10);
    ASSERT_NE(row, 0);
    EXPECT_EQ(Shown(m, row), "Item " + std::to_string(c.choice));
    EXPECT_EQ(Shown(m, kFirstRow), "Item " + std::to_string(c.firstShown));
    EXPECT_TRUE(m.sounds().empty());
  }
}

TEST(ScrollMenu, AHeldArrowStepsOnceThenOnEveryPollAfterHalfASecond) {
  struct Case {
    double held;
    int16_t atLeast, atMost;
  };
  const Case cases[] = {{0.05, 2, 2}, {0.45, 2, 2}, {0.8, 4, 99}, {8, 100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    Machine m;
    MenuRun r;
    r.items = Numbered(100);
    m.wait(0.1);
    Hold(m, 17, kBarColumn, c.held);
    RunMenu(m, r);
    const int row = HighlightedRow(m, 10);
    ASSERT_NE(row, 0);
    const int shown = std::stoi(Shown(m, row).substr(5));
    EXPECT_GE(shown, c.atLeast);
    EXPECT_LE(shown, c.atMost);
  }
}

TEST(ScrollMenu, TheThumbFollowsTheChoice) {
  struct Case {
    std::vector<std::string> keys;
    int thumbRow;
  };
  const std::vector<Case> cases = {{{}, 9}, {{"PgDn"}, 12}, {{"End"}, 16}, {{"End", "Home"}, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    Machine m;
    MenuRun r;
    m.wait(0.1);
    for (const auto& key : c.keys) m.key(key);
    RunMenu(m, r);
    for (int row = 9; row <= 16; ++row) {
      EXPECT_EQ(m.text(row, kBarColumn, 1), row == c.thumbRow ? "▓" : "░") << row;
    }
  }
}

TEST(ScrollMenu, MarksShowItemsBeyondTheWindowWithoutAScrollBar) {
  struct Case {
    bool mouse;
    int16_t visible;
    std::vector<std::string> keys;
    const char* above;
    const char* below;
  };
  const std::vector<Case> cases = {
      {false, 10, {}, "═══", " ▼ "},
      {false, 10, {"PgDn"}, " ▲ ", " ▼ "},
      {false, 10, {"End"}, " ▲ ", "═══"},
      {false, 10, {"End", "PgUp", "PgUp"}, "═══", " ▼ "},
      {true, 3, {"Down", "Down", "Down"}, " ▲ ", " ▼ "},  // too few rows for a bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    Machine m{{.mouse = c.mouse}};
    MenuRun r;
    r.visible = c.visible;
    m.wait(0.1);
    for (const auto& key : c.keys) m.key(key);
    RunMenu(m, r);
    const int bottom = kTop + c.visible + 3;
    EXPECT_EQ(m.text(7, kMarkColumn, 3), c.above);
    EXPECT_EQ(m.text(bottom, kMarkColumn, 3), c.below);
    EXPECT_EQ(m.text(kFirstRow, kBarColumn, 1), "│");
  }
}

TEST(ScrollMenu, ANegativeSoundBlinksTheChosenItemAndIsLeftPositive) {
  struct Case {
    const char* key;
    int16_t choice;
    bool blinks;
  };
  for (const Case c : {Case{"Enter", 1, true}, Case{"Esc", 0, false}}) {
    Machine m;
    m.wait(0.1).keys(c.key);
    MenuRun r;
    r.sound = -1;
    RunMenu(m, r);
    EXPECT_EQ(r.choice, c.choice);
    EXPECT_EQ(r.sound, 1);
    const double spent = m.now() - 0.1;
    if (c.blinks) {
      EXPECT_GT(spent, 5 * kTick) << c.key;
      EXPECT_LT(spent, 7 * kTick) << c.key;
    } else {
      EXPECT_LT(spent, kTick) << c.key;
    }
  }
}

TEST(ScrollMenu, AnItemWiderThanTheWindowStopsAtItsBorderAndComesBackWhole) {
  const std::string wide = "Michael Jackson, The New World Guide to Beer";
  for (const bool chosen : {false, true}) {
    Machine m;
    MenuRun r;
    r.items = {"", wide, "Short"};
    m.wait(0.1);
    if (chosen) m.keys("Enter");
    RunMenu(m, r);
    if (chosen) {
      EXPECT_EQ(r.items[1], wide);
    } else {
      EXPECT_EQ(m.text(8, 35, 31), "│ Michael Jackson, The New Wo│ ");
    }
  }
}

TEST(ScrollMenu, AnEmptyListReturnsAtOnceWithNoChoice) {
  Machine m;
  MenuRun r;
  r.items = {""};
  const RunEnd end = m.run([&] {
    ScrollMenu(r.heading, kTop, kLeft, r.visible, kWidth, 0, r.items, AttrBrightOnGreen,
               AttrLightRedOnBlack, AttrYellowOnGreen, 4, MousePresent, r.sound, r.choice);
  });
  EXPECT_EQ(end, RunEnd::Returned);
  EXPECT_EQ(r.choice, 0);
  EXPECT_EQ(r.visible, 0);
  EXPECT_EQ(m.character(kTop, kLeft), ' ');
}

}  // namespace
