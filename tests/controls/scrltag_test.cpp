#include "controls/scrltag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "controls/mouse.h"
#include "core/basic.h"
#include "harness/machine.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

// The window as the brew design places it: with 10 visible rows it covers rows 5 to 20
// and columns 32 to 67; its list rows are 8 to 17 and the button row is 19.
constexpr int16_t kTop = 5, kLeft = 32, kWidth = 36;
constexpr int kFirstRow = 8, kBarColumn = 67, kItemColumn = 40;

const std::vector<std::string>& Ingredients() {
  static const std::vector<std::string> items = {"",
                                                 "Amber malt",
                                                 "Barley flakes",
                                                 "Black patent",
                                                 "Brown sugar",
                                                 "Cara-pils",
                                                 "Chocolate malt",
                                                 "Corn sugar",
                                                 "Crystal 40",
                                                 "Crystal 80",
                                                 "Dextrin malt",
                                                 "Dry malt extract",
                                                 "Honey",
                                                 "Lactose",
                                                 "Lager malt",
                                                 "Maple syrup",
                                                 "Maris Otter",
                                                 "Munich malt",
                                                 "Oat flakes",
                                                 "Pale ale malt",
                                                 "Pilsner malt",
                                                 "Rice flakes",
                                                 "Roast barley",
                                                 "Rye malt",
                                                 "Vienna malt",
                                                 "Wheat malt"};
  return items;
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> items(1);
  for (int i = 1; i <= count; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// One call of the list and what it gave back.
struct TagRun {
  std::vector<std::string> items = Ingredients();
  std::vector<int16_t> tags;  // all 0 unless a test sets some
  int16_t visible = 10;
  int16_t sound = 1;
  int16_t current = 1;
  int16_t tagCount = -1;
  bool returned = false;

  int16_t count() const { return static_cast<int16_t>(items.size() - 1); }
  int lastListRow() const { return kTop + visible + 2; }
  int buttonRow() const { return kTop + visible + 4; }
  std::vector<int> tagged() const {
    std::vector<int> list;
    for (int i = 1; i <= count(); ++i) {
      if (tags[i] == 1) list.push_back(i);
    }
    return list;
  }
};

TagRun WithTags(std::initializer_list<int> tagged) {
  TagRun r;
  r.tags.assign(r.items.size(), 0);
  for (const int i : tagged) r.tags[i] = 1;
  return r;
}

void RunList(Machine& m, TagRun& r) {
  if (r.tags.empty()) r.tags.assign(r.items.size(), 0);
  const RunEnd end = m.run([&] {
    ShowPointer(MousePresent);  // callers show the pointer first
    ScrollTag(" Use...", kTop, kLeft, r.visible, kWidth, r.count(), r.items, "< OK >", 3,
              AttrBrightOnGreen, AttrLightRedOnBlack, AttrYellowOnGreen, AttrYellowOnRed, 4,
              MousePresent, r.sound, r.tags, r.tagCount, r.current);
  });
  r.returned = end == RunEnd::Returned;
}

// The item text shown on a list row, after the tag column.
std::string Shown(const Machine& m, int row) { return TrimRight(m.text(row, kLeft + 2, 33)); }

// The pointer moved to a cell and the left button held there this long: the polling loop
// sees the pointer arrive, the button down and then released.
Machine& Hold(Machine& m, int row, int column, double seconds) {
  m.move(row, column).wait(0.05).press(row, column).wait(seconds);
  return m.release(row, column).wait(0.05);
}
Machine& Click(Machine& m, int row, int column) { return Hold(m, row, column, 0.05); }

void TypeKeys(Machine& m, const std::vector<std::string>& keys) {
  m.wait(0.1);
  for (const auto& key : keys) m.key(key);
}

TEST(ScrollTag, DrawsHeadingSeparatorsListButtonAndScrollBar) {
  Machine m;
  TagRun r = WithTags({2});
  RunList(m, r);
  EXPECT_EQ(m.text(5, 32, 36), "┌──────────────────────────────────┐");
  EXPECT_EQ(m.text(6, 46, 7), " Use...");
  EXPECT_EQ(m.attr(6, 46), AttrYellowOnGreen);
  EXPECT_EQ(m.text(7, 32, 36), "╞══════════════════════════════════╡");
  EXPECT_EQ(m.text(8, 32, 36), "│ Amber malt                       ↑");
  EXPECT_EQ(m.text(9, 32, 36), "│►Barley flakes                    ▓");
  EXPECT_EQ(m.text(10, 32, 36), "│ Black patent                     ░");
  EXPECT_EQ(m.text(16, 67, 1), "░");
  EXPECT_EQ(m.text(17, 32, 36), "│ Dextrin malt                     ↓");
  EXPECT_EQ(m.text(18, 32, 36), "├──────────────────────────────────┤");
  EXPECT_EQ(m.text(19, 32, 36), "│              < OK >              │");
  EXPECT_EQ(m.text(20, 32, 36), "└──────────────────────────────────┘");
  EXPECT_EQ(m.attr(19, 47), AttrBrightOnGreen);
  EXPECT_EQ(m.attr(19, 49), AttrYellowOnRed);  // the hot letter O
  for (int column = 33; column <= 66; ++column) {
    EXPECT_EQ(m.attr(8, column), AttrLightRedOnBlack) << column;
    EXPECT_EQ(m.attr(9, column), AttrBrightOnGreen) << column;
  }
  EXPECT_EQ(m.attr(21, 34), 0x08);  // the shadow
  EXPECT_EQ(m.attr(6, 69), 0x08);
  EXPECT_TRUE(m.pointer().visible);  // shown while the list waits
  EXPECT_FALSE(r.returned);
}

TEST(ScrollTag, ShowsAtMostItsVisibleRowsAtEveryScreenHeight) {
  // The brew design asks for ScreenRows - 15 rows: 10 items at 25 rows, 35 at 50.
  for (const auto& [rows, visible] : {std::pair<int16_t, int16_t>{25, 10}, {43, 28}, {50, 35}}) {
    SCOPED_TRACE(rows);
    Machine m{{.rows = rows}};
    TagRun r;
    r.items = Numbered(60);
    r.visible = visible;
    RunList(m, r);
    for (int i = 1; i <= r.visible; ++i) {
      EXPECT_EQ(Shown(m, kFirstRow + i - 1), "Item " + std::to_string(i));
    }
    EXPECT_EQ(m.text(r.lastListRow(), kBarColumn, 1), "↓");
    EXPECT_EQ(m.text(r.lastListRow() + 1, kLeft, 2), "├─");
    EXPECT_EQ(m.text(r.buttonRow() + 1, kLeft, 2), "└─");
  }
}

TEST(ScrollTag, KeysMoveTheCurrentItemAndScrollTheWindow) {
  struct Case {
    std::vector<std::string> keys;
    int16_t current;
    int first;     // the item on the first list row
    int thumbRow;  // 9 + (current - 1) * 7 / 25, rounded
  };
  const std::vector<Case> cases = {
      {{"Down"}, 2, 1, 9},
      {{"Up"}, 1, 1, 9},
      {{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"},
       12,
       3,
       12},
      {{"PgDn"}, 11, 11, 12},
      {{"PgDn", "PgDn", "PgDn"}, 25, 16, 16},
      {{"End"}, 25, 16, 16},
      {{"End", "Down"}, 25, 16, 16},
      {{"End", "PgUp"}, 15, 15, 13},
      {{"End", "Home"}, 1, 1, 9},
      {{"c"}, 5, 5, 10},  // the key is upper-cased; the first of several C items
      {{"M"}, 15, 15, 13},
      {{"R"}, 21, 16, 15},
      {{"Down", "z"}, 2, 1, 9},
      {{"Down", "-"}, 2, 1, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    Machine m;
    TagRun r;
    TypeKeys(m, c.keys);
    RunList(m, r);
    EXPECT_EQ(r.current, c.current);
    EXPECT_EQ(Shown(m, kFirstRow), Ingredients()[c.first]);
    const int currentRow = kFirstRow + r.current - c.first;
    EXPECT_EQ(m.attr(currentRow, kLeft + 1), AttrLightRedOnBlack);
    EXPECT_EQ(Shown(m, currentRow), Ingredients()[r.current]);
    for (int row = 9; row <= 16; ++row) {
      EXPECT_EQ(m.text(row, kBarColumn, 1), row == c.thumbRow ? "▓" : "░") << row;
    }
    EXPECT_TRUE(m.sounds().empty());
  }
}

TEST(ScrollTag, TheStartItemIsLimitedToTheListInTheCallersVariable) {
  struct Case {
    int16_t given, current;
    int first;
  };
  for (const Case c : {Case{0, 1, 1}, Case{-3, 1, 1}, Case{30, 25, 16}, Case{20, 20, 11}}) {
    SCOPED_TRACE(c.given);
    Machine m;
    TagRun r;
    r.current = c.given;
    RunList(m, r);
    EXPECT_EQ(r.current, c.current);
    EXPECT_EQ(Shown(m, kFirstRow), Ingredients()[c.first]);
  }
}

TEST(ScrollTag, SpaceTogglesAndMovesOnButStaysOnTheLastItem) {
  Machine m;
  TagRun r = WithTags({3});
  m.wait(0.1).keys("Space", "Space", "Space", "End", "Space", "Space", "Up", "Space");
  RunList(m, r);
  EXPECT_EQ(r.tagged(), (std::vector<int>{1, 2, 24}));  // 3 untagged, 25 twice
  EXPECT_EQ(r.current, 25);
  EXPECT_EQ(m.text(kFirstRow + 8, kLeft + 1, 2), "►V");  // Vienna malt
  EXPECT_EQ(m.text(kFirstRow + 9, kLeft + 1, 2), " W");
  EXPECT_EQ(m.attr(kFirstRow + 9, kLeft + 1), AttrLightRedOnBlack);
}

TEST(ScrollTag, EveryWayToAcceptReturnsTheTagsAsTheyAre) {
  const std::vector<std::pair<std::string, std::function<void(Machine&)>>> ways = {
      {"Enter", [](Machine& m) { m.keys("Enter"); }},
      {"hot letter typed in lower case", [](Machine& m) { m.keys("o"); }},
      {"click on the button row", [](Machine& m) { Click(m, 19, 36); }},
      {"left click outside while the right button is held",
       [](Machine& m) {
         m.press(22, 10, Button::Right).wait(0.05);
         Click(m, 22, 10);
       }},
  };
  for (const auto& [name, accept] : ways) {
    SCOPED_TRACE(name);
    Machine m;
    TagRun r = WithTags({4, 25});
    r.items[12] = "  Honey  ";
    m.wait(0.1).keys("Down", "Space");
    accept(m);
    RunList(m, r);
    ASSERT_TRUE(r.returned);
    EXPECT_EQ(r.tagged(), (std::vector<int>{2, 4, 25}));
    EXPECT_EQ(r.tagCount, 3);
    EXPECT_EQ(r.current, 3);
    EXPECT_EQ(r.items[1], "Amber malt");
    EXPECT_EQ(r.items[12], "Honey");  // returned trimmed
  }
}

TEST(ScrollTag, CancellingClearsEveryTag) {
  const std::vector<std::pair<std::string, std::function<void(Machine&)>>> ways = {
      {"Esc", [](Machine& m) { m.keys("Esc"); }},
      {"right click", [](Machine& m) { m.click(12, 40, Button::Right); }},
      {"right click outside", [](Machine& m) { m.click(2, 2, Button::Right); }},
  };
  for (const auto& [name, cancel] : ways) {
    SCOPED_TRACE(name);
    Machine m;
    TagRun r = WithTags({1, 7, 25});
    m.wait(0.1).keys("Down", "Space");
    cancel(m);
    RunList(m, r);
    ASSERT_TRUE(r.returned);
    EXPECT_TRUE(r.tagged().empty());
    EXPECT_EQ(r.tagCount, 0);
    EXPECT_EQ(r.items[2], "Barley flakes");
  }
}

TEST(ScrollTag, LeavesTheScreenAsItFoundIt) {
  for (const bool mouse : {true, false}) {
    Machine m{{.mouse = mouse}};
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        FastPrint(std::string(1, static_cast<char>('A' + (row + column) % 26)),
                  static_cast<int16_t>(row), static_cast<int16_t>(column),
                  static_cast<int16_t>((row * 7 + column) % 128));
      }
    }
    std::vector<int> before;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        before.push_back(m.character(row, column) | m.attr(row, column) << 8);
      }
    }
    TagRun r;
    m.wait(0.1).keys("End", "Space", "Enter");
    RunList(m, r);
    ASSERT_TRUE(r.returned);
    size_t cell = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column, ++cell) {
        ASSERT_EQ(m.character(row, column) | m.attr(row, column) << 8, before[cell])
            << "row " << row << " column " << column << " mouse " << mouse;
      }
    }
  }
}

TEST(ScrollTag, TheMouseMovesTogglesAndTagsEverything) {
  Machine m;
  TagRun r = WithTags({9});
  m.wait(0.1);
  Click(m, 10, kItemColumn);                                            // item 3
  m.press(9, kItemColumn).wait(0.05).move(13, kItemColumn).wait(0.05);  // dragged to item 6
  m.release(13, kItemColumn).wait(0.05);
  RunList(m, r);
  EXPECT_EQ(r.tagged(), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(r.current, 6);
  EXPECT_EQ(m.text(10, kLeft + 1, 2), "►B");
  EXPECT_EQ(m.text(13, kLeft + 1, 2), "►C");
  EXPECT_EQ(m.attr(13, kLeft + 1), AttrLightRedOnBlack);

  // Left and right together, the left let go first: every item tagged, then none.
  Machine chord;
  TagRun all = WithTags({9});
  chord.wait(0.1).press(12, kItemColumn).wait(0.05).press(12, kItemColumn, Button::Right);
  chord.wait(0.05).release(12, kItemColumn).wait(0.05);
  chord.keys("Enter");
  RunList(chord, all);
  ASSERT_TRUE(all.returned);
  EXPECT_EQ(all.tagCount, 25);

  Machine twice;
  TagRun none = WithTags({9});
  twice.wait(0.1).press(12, kItemColumn).wait(0.05).press(12, kItemColumn, Button::Right);
  twice.wait(0.05).release(12, kItemColumn).wait(0.05);
  twice.press(12, kItemColumn).wait(0.05).release(12, kItemColumn).wait(0.05).keys("Enter");
  RunList(twice, none);
  ASSERT_TRUE(none.returned);
  EXPECT_EQ(none.tagCount, 0);
}

TEST(ScrollTag, UnusableKeysAndClicksBeepOnlyWithSound) {
  const std::vector<std::pair<std::string, std::function<void(Machine&)>>> cases = {
      {"Left", [](Machine& m) { m.keys("Left"); }},
      {"F1", [](Machine& m) { m.keys("F1"); }},
      {"click outside", [](Machine& m) { Click(m, 3, 10); }},
      {"click on the heading", [](Machine& m) { Click(m, 6, 40); }},
      {"click on the bar column beside the button", [](Machine& m) { Click(m, 19, kBarColumn); }},
  };
  for (const auto& [name, script] : cases) {
    for (const int16_t sound : {1, 0}) {
      SCOPED_TRACE(name + " sound " + std::to_string(sound));
      Machine m;
      TagRun r;
      r.sound = sound;
      m.wait(0.1);
      script(m);
      RunList(m, r);
      EXPECT_FALSE(r.returned);
      EXPECT_EQ(m.sounds().size(), sound != 0 ? 2u : 0u);
      EXPECT_TRUE(r.tagged().empty());
    }
  }
}

TEST(ScrollTag, ScrollBarOnlyWithAMouseAndALongList) {
  struct Case {
    bool mouse;
    int count;
    int16_t visible;
    std::string upper, lower, barTop;  // separator middles and the right border's first row
  };
  const Case cases[] = {
      {true, 25, 10, "═══", "───", "↑"}, {false, 25, 10, "═══", " ▼ ", "│"},
      {true, 10, 10, "═══", "───", "│"}, {false, 10, 10, "═══", "───", "│"},
      {false, 3, 10, "═══", "───", "│"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.mouse ? " mouse" : " keyboard"));
    Machine m{{.mouse = c.mouse}};
    TagRun r;
    r.items = Numbered(c.count);
    r.visible = c.visible;
    RunList(m, r);
    EXPECT_EQ(m.text(7, 49, 3), c.upper);
    EXPECT_EQ(m.text(18, 49, 3), c.lower);
    EXPECT_EQ(m.text(8, kBarColumn, 1), c.barTop);
    EXPECT_EQ(m.text(17, kBarColumn, 1), c.barTop == "↑" ? "↓" : "│");
    if (c.count < c.visible) {
      EXPECT_EQ(Shown(m, kFirstRow + c.count - 1), "Item " + std::to_string(c.count));
      EXPECT_EQ(Shown(m, kFirstRow + c.count), "");
    }
  }
}

TEST(ScrollTag, ScrollMarksFollowTheWindowWithoutAMouse) {
  const std::pair<std::vector<std::string>, std::pair<std::string, std::string>> cases[] = {
      {{"Down"}, {"═══", " ▼ "}},
      {{"PgDn"}, {" ▲ ", " ▼ "}},
      {{"End"}, {" ▲ ", "───"}},
      {{"End", "Home"}, {"═══", " ▼ "}},
  };
  for (const auto& [keys, marks] : cases) {
    SCOPED_TRACE(testing::PrintToString(keys));
    Machine m{{.mouse = false}};
    TagRun r;
    TypeKeys(m, keys);
    RunList(m, r);
    EXPECT_EQ(m.text(7, 49, 3), marks.first);
    EXPECT_EQ(m.text(18, 49, 3), marks.second);
    EXPECT_EQ(m.attr(18, 50), AttrBrightOnGreen);
  }
}

TEST(ScrollTag, PressesOnTheScrollBar) {
  struct Case {
    std::string name;
    int16_t start;
    std::function<void(Machine&)> script;
    int16_t current;
  };
  const std::vector<Case> cases = {
      {"up arrow", 50, [](Machine& m) { Click(m, 8, kBarColumn); }, 49},
      {"up arrow on the first item", 1, [](Machine& m) { Click(m, 8, kBarColumn); }, 1},
      {"up arrow held to the top", 50, [](Machine& m) { Hold(m, 8, kBarColumn, 4); }, 1},
      {"first track row", 50, [](Machine& m) { Click(m, 9, kBarColumn); }, 1},
      {"middle track row", 1, [](Machine& m) { Click(m, 12, kBarColumn); }, 44},
      {"last track row", 1, [](Machine& m) { Click(m, 16, kBarColumn); }, 100},
      {"down arrow pressed with no motion report before it", 1,
       [](Machine& m) { m.press(17, kBarColumn).wait(0.05).release(17, kBarColumn).wait(0.05); },
       2},
      {"press started on an item and dragged to the bar", 1,
       [](Machine& m) {
         m.move(12, kItemColumn).wait(0.05).press(12, kItemColumn).wait(0.05);
         m.move(17, kBarColumn).wait(1).release(17, kBarColumn);
       },
       5},
      {"press started beside the bar and moved onto it", 1,
       [](Machine& m) {
         m.move(17, kBarColumn + 1).wait(0.05).press(17, kBarColumn + 1).wait(0.05);
         m.move(17, kBarColumn).wait(1).release(17, kBarColumn);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    TagRun r;
    r.items = Numbered(100);
    r.current = c.start;
    m.wait(0.1);
    c.script(m);
    RunList(m, r);
    EXPECT_EQ(r.current, c.current);
    EXPECT_TRUE(r.tagged().empty());
    EXPECT_TRUE(m.sounds().empty());
  }
}

// The BIOS ticks that begin after `from` and by `to` (virtual seconds of a machine that
// started at noon).
int TicksBetween(double from, double to) {
  const auto tick = [](double at) {
    return static_cast<int64_t>((12 * 3600.0 + at) * platform::kCountsPerSecond) /
           platform::kCountsPerTick;
  };
  return static_cast<int>(tick(to) - tick(from));
}

TEST(ScrollTag, AHeldArrowStepsOnceThenOnceATickAfterHalfASecond) {
  // The press at 0.15 s steps at once; held for more than half a second (ten ticks of the
  // clock) it steps again at every tick until the release.
  constexpr double kPressAt = 0.15;
  for (const double held : {0.05, 0.45, 0.8, 2.0, 5.0}) {
    SCOPED_TRACE(held);
    Machine m;
    TagRun r;
    r.items = Numbered(100);
    m.wait(0.1);
    Hold(m, 17, kBarColumn, held);
    RunList(m, r);
    const int repeats = std::max(0, TicksBetween(kPressAt, kPressAt + held) - 9);
    EXPECT_EQ(r.current, std::min(2 + repeats, 100));
    const int row = kFirstRow + std::min<int>(r.current, 10) - 1;  // scrolled one at a time
    EXPECT_EQ(Shown(m, row), "Item " + std::to_string(r.current));
    EXPECT_EQ(m.attr(row, kItemColumn), AttrLightRedOnBlack);
  }
}

TEST(ScrollTag, RowsBelowAShortListAreNotItems) {
  Machine m;
  TagRun r;
  r.items = Numbered(3);
  m.wait(0.1);
  Click(m, 14, kItemColumn);  // a blank row below item 3
  Click(m, 9, kItemColumn);   // item 2
  m.keys("Enter");
  RunList(m, r);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.tagged(), (std::vector<int>{2}));
  EXPECT_EQ(r.current, 2);
}

TEST(ScrollTag, AJumpToTheCurrentItemRedrawsTheMovedWindow) {
  Machine m;
  TagRun r;
  r.current = 19;         // shown as the last of items 10 ... 19
  m.wait(0.1).keys("P");  // Pale ale malt, item 19 itself: the window moves to 16 ... 25
  Click(m, kFirstRow, kItemColumn);
  m.keys("Enter");
  RunList(m, r);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.tagged(), (std::vector<int>{16}));
}

TEST(ScrollTag, AnEmptyListTagsNothing) {
  Machine m;
  TagRun r;
  r.items = {""};
  r.visible = 0;
  r.current = 0;
  m.wait(0.1).keys("Space", "Down", "End", "A");
  Click(m, 8, kItemColumn);
  m.keys("Enter");
  RunList(m, r);
  ASSERT_TRUE(r.returned);
  EXPECT_EQ(r.tagCount, 0);
  EXPECT_EQ(r.current, 0);
  EXPECT_EQ(r.tags, (std::vector<int16_t>{0}));
}

}  // namespace
