#include "textwin/mwindow.h"

#include <gtest/gtest.h>

#include <functional>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

constexpr int kSide = 0xBA, kTopEdge = 0xCD, kCloseBox = 0xFE;
constexpr int kResizeCorner = 0xF1, kTrack = 0xB0, kThumb = 0xB2, kShadow = 0x08;
constexpr int kTitleAttr = 0x72;  // bright white on green, reversed and dimmed

struct Box {
  int16_t style = 4, top = 5, left = 21, bottom = 23, right = 77;
  int lines = 30;
  int width = 53;  // of each line
  std::string title = " HELP ";
};

// "L07:abcdef..." cut or filled to width, so a horizontal offset shows in the text.
std::string Line(int n, int width) {
  std::string text = (n < 10 ? "L0" : "L") + std::to_string(n) + ":";
  for (int i = 0; static_cast<int>(text.size()) < width; ++i)
    text += static_cast<char>('a' + i % 26);
  return text.substr(0, width);
}

void Init(int16_t windows = 1) {
  int16_t kilobytes = 9;
  WinInit(kilobytes, windows);
}

// Opens the box as the text pages do: open, add the lines, then decorate again so the bars
// reflect them. Returns the window's id, 0 when it was not opened.
int16_t Open(const Box& b, int16_t attribute = AttrBrightOnGreen, bool decorateAgain = true) {
  int16_t style = b.style;
  const int16_t open = WinCount;
  WinOpen(style, b.top, b.left, b.bottom, b.right, attribute, 1, b.title);
  if (WinCount == open) return 0;
  for (int n = 1; n <= b.lines; ++n) WinAddLine(Line(n, b.width), attribute);
  if (decorateAgain) WinDecorate(WinCount, style, b.top, b.left, b.bottom, b.right, attribute);
  return WinId[WinCount];
}

// The client's loop: poll until no window is left, Esc closing the top one.
void PollUntilClosed() {
  int16_t open = 0, id = 0;
  for (;;) {
    WinPoll(open, id);
    if (open == 0) return;
    if (InKey() == "\x1b") {
      WinCloseTop();
      return;
    }
  }
}

// Every cell its own character and an attribute that is never the shadow's.
void PaintBackground() {
  for (int16_t r = 1; r <= ScreenRows; ++r) {
    for (int16_t c = 1; c <= 80; ++c) {
      FastPrint(std::string(1, static_cast<char>('A' + (3 * r + c) % 26)), r, c,
                static_cast<int16_t>(0x10 + (r + c) % 0x60));
    }
  }
}

std::vector<uint8_t> Video() {
  const uint8_t* cells = platform::VideoMemory();
  return {cells, cells + static_cast<size_t>(ScreenRows) * 160};
}

// CP437 bytes of a run of cells.
std::string Cells(const Machine& m, int row, int column, int length) {
  std::string bytes;
  for (int i = 0; i < length; ++i) bytes += static_cast<char>(m.character(row, column + i));
  return bytes;
}

struct Frame {
  int top, left, bottom, right;
};
Frame FrameAt(int16_t position) {
  const auto word = [position](int i) {
    return static_cast<int16_t>(WindowPool[WinStart[position] + i]);
  };
  return {word(0), word(1), word(2) - 1, word(3) - 2};
}

}  // namespace

TEST(WinInit, HalvesThePoolSizeRoundingHalvesToEven) {
  struct Case {
    int16_t kilobytes, halved;
  };
  for (const Case c :
       {Case{9, 4}, Case{3, 2}, Case{5, 2}, Case{7, 4}, Case{64, 32}, Case{100, 32}, Case{1, 0}}) {
    Machine m;
    int16_t kilobytes = c.kilobytes;
    WinInit(kilobytes, 3);
    EXPECT_EQ(kilobytes, c.halved) << c.kilobytes;
    EXPECT_EQ(WindowPool.size(), static_cast<size_t>(c.halved) * 1023 + 1) << c.kilobytes;
    EXPECT_EQ(WinStart.size(), 5u);
    EXPECT_EQ(WinText.size(), 4u);
    EXPECT_EQ(WinCount, 0);
  }
}

TEST(WinRemove, ClosingRestoresEveryCellUnderTheWindowAndItsShadow) {
  const std::pair<const char*, std::function<void(Machine&)>> ways[] = {
      {"Esc", [](Machine& m) { m.wait(0.1).keys("Esc"); }},
      {"close box", [](Machine& m) { m.wait(0.1).click(5, 21); }},
      {"moved, then Esc",
       [](Machine& m) {
         m.wait(0.1).press(5, 40).wait(0.1).move(9, 30).wait(0.1).release(9, 30);
         m.wait(0.1).keys("Esc");
       }},
      {"resized, then the close box",
       [](Machine& m) {
         m.wait(0.1).press(23, 77).wait(0.1).move(12, 50).wait(0.1).release(12, 50);
         m.wait(0.1).click(5, 21);
       }},
  };
  for (const auto& [name, script] : ways) {
    Machine m;
    PaintBackground();
    const std::vector<uint8_t> before = Video();
    script(m);
    EXPECT_EQ(RunEnd::Returned, m.run([] {
      Init();
      Open({});
      PollUntilClosed();
    }));
    EXPECT_EQ(WinCount, 0) << name;
    EXPECT_TRUE(Video() == before) << name;
  }
}

TEST(WinDecorate, ShowsTheVerticalBarOnlyWhenTheLinesDoNotFitAndThereIsRoom) {
  struct Case {
    int16_t bottom;
    int lines;
    bool bar;
  };
  // top 5: interior rows are bottom - 6; a frame with bottom - top = 4 never gets a bar.
  for (const Case c : {Case{23, 30, true}, Case{23, 18, true}, Case{23, 17, false},
                       Case{9, 30, false}, Case{10, 30, true}}) {
    Machine m;
    Box box;
    box.bottom = c.bottom;
    box.lines = c.lines;
    int16_t id = 0;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Init();
      id = Open(box, AttrBrightOnGreen, false);
    }));
    EXPECT_EQ(m.character(6, 77), kSide) << c.bottom << " " << c.lines;  // not before
    EXPECT_EQ(m.run([&] { WinDecorate(1, 4, 5, 21, c.bottom, 77, AttrBrightOnGreen); }),
              RunEnd::Returned);
    EXPECT_EQ(WinVBar[id], c.bar ? 1 : 0) << c.bottom << " " << c.lines;
    if (c.bar) {
      EXPECT_EQ(m.character(6, 77), 24);
      EXPECT_EQ(m.attr(6, 77), kTitleAttr);
      EXPECT_EQ(m.character(c.bottom - 1, 77), 25);
      EXPECT_EQ(m.attr(c.bottom - 1, 77), kTitleAttr);
      EXPECT_EQ(m.character(7, 77), kThumb) << c.bottom;
      for (int row = 8; row <= c.bottom - 2; ++row) EXPECT_EQ(m.character(row, 77), kTrack);
    } else {
      for (int row = 6; row <= c.bottom - 1; ++row) EXPECT_EQ(m.character(row, 77), kSide);
      EXPECT_EQ(WinTopLine[id], 1);
    }
    EXPECT_EQ(m.character(c.bottom, 77), kResizeCorner);
  }
}

TEST(WinAddLine, KeepsLinesPastTheInteriorWithoutPrintingThem) {
  Machine m;
  PaintBackground();
  const std::vector<uint8_t> before = Video();
  int16_t id = 0;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Init();
    id = Open({.lines = 30}, AttrBrightOnGreen, false);
  }));
  EXPECT_EQ(WinLineCount[id], 30);
  EXPECT_EQ(WinText[id][30], Line(30, 53));
  EXPECT_EQ(m.text(22, 22, 4), "L17:");  // the last interior row
  EXPECT_EQ(m.character(23, 40), kTopEdge);
  EXPECT_EQ(m.character(24, 40), before[(23 * 80 + 39) * 2]);  // the shadow row keeps its text
}

TEST(WinDecorate, CentresTheTitleAndCutsItToTheTitleBar) {
  struct Case {
    int16_t right;
    std::string title;
    int column;  // where the title starts, 0 when none is drawn
    size_t shown;
  };
  const std::string longTitle(60, 'T');
  const Case cases[] = {
      {77, " HELP ", 47, 6},  // (21 + 77) / 2 - 3 + 1
      {77, longTitle, 25, 50},
      {77, "", 0, 0},
      {27, " HELP ", 0, 0},  // right - left - 6 = 0
  };
  for (const Case& c : cases) {
    Machine m;
    Box box;
    box.right = c.right;
    box.title = c.title;
    box.lines = 1;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Init();
      Open(box);
    }));
    std::string expected(c.right - 21 - 1, '\xB1');
    if (c.column != 0) expected.replace(c.column - 22, c.shown, c.title.substr(0, c.shown));
    EXPECT_EQ(Cells(m, 5, 22, c.right - 22), expected) << c.title;
    EXPECT_EQ(m.character(5, 21), kCloseBox);
    if (c.column != 0) {
      EXPECT_EQ(m.attr(5, c.column), kTitleAttr);
      EXPECT_EQ(m.attr(5, c.column - 1), AttrBrightOnGreen);
    }
  }
}

TEST(WinDecorate, ALineWiderThanTheWindowGivesTheBarOrIsCutAtTheEdge) {
  for (const int16_t style : {4, 3}) {
    Machine m;
    int16_t id = 0;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Init();
      id = Open({.style = style, .bottom = 15, .lines = 3, .width = 80});
    }));
    EXPECT_EQ(Cells(m, 6, 22, 55), Line(1, 55)) << style;
    EXPECT_EQ(m.character(6, 77), kSide) << style;
    if (style == 4) {
      EXPECT_EQ(WinHBar[id], 1);
      EXPECT_EQ(m.character(15, 22), 27);
      EXPECT_EQ(m.character(15, 76), 26);
      EXPECT_EQ(m.attr(15, 76), kTitleAttr);
      EXPECT_EQ(m.character(15, 23), kThumb);
      EXPECT_EQ(Cells(m, 15, 24, 52), std::string(52, '\xB0'));
    } else {
      EXPECT_EQ(WinHBar[id], 0);
      EXPECT_EQ(Cells(m, 15, 22, 55), std::string(55, '\xCD'));
      EXPECT_EQ(Cells(m, 5, 22, 3), "\xCD\xCD\xCD");  // no title bar either
      EXPECT_EQ(m.character(15, 77), 0xBC);           // nor a resize corner
    }
  }
}

TEST(WinScrollClick, AHeldDownArrowScrollsOnceThenRepeatsAfterFourTenthsUntilTheEnd) {
  struct Step {
    int poll;
    double at;
    int topLine;
  };
  Machine m;
  m.wait(0.2).move(22, 77).press(22, 77).wait(3).release(22, 77);
  std::vector<Step> steps;
  EXPECT_EQ(RunEnd::Waiting, m.run([&] {
    Init();
    const int16_t id = Open({});
    int16_t open = 0, top = 0;
    for (int poll = 1, shown = WinTopLine[id];; ++poll) {
      WinPoll(open, top);
      if (WinTopLine[id] != shown) steps.push_back({poll, m.now(), shown = WinTopLine[id]});
      InKey();
    }
  }));
  ASSERT_EQ(steps.size(), 13u);  // TopLine 2 to 14: 30 lines in 17 rows
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].topLine, static_cast<int>(i) + 2);
  for (size_t i = 2; i < steps.size(); ++i) EXPECT_EQ(steps[i].poll, steps[i - 1].poll + 1) << i;
  // The time of day moves in clock ticks, and the repeat starts at the first poll after.
  const double tick = 65536.0 / 1193182.0, pass = steps[2].at - steps[1].at;
  EXPECT_LT(steps[0].at - 0.2, pass);
  EXPECT_GE(steps[1].at - steps[0].at, 0.4 - tick);
  EXPECT_LE(steps[1].at - steps[0].at, 0.4 + tick + pass);
  EXPECT_EQ(m.text(22, 22, 4), "L30:");  // the last line on the bottom interior row
  EXPECT_EQ(m.character(21, 77), kThumb);
  EXPECT_EQ(m.character(7, 77), kTrack);
}

TEST(WinScrollClick, TheRepeatGoesOnAcrossMidnight) {
  Machine m{{.timeOfDay = 86400 - 0.3}};
  m.wait(0.1).press(22, 77).wait(2).release(22, 77);
  int16_t id = 0;
  EXPECT_EQ(RunEnd::Waiting, m.run([&] {
    Init();
    id = Open({});
    PollUntilClosed();
  }));
  EXPECT_EQ(WinTopLine[id], 14);
}

TEST(WinScrollClick, ArrowsAndTracksMoveTheView) {
  struct Click {
    int row, column;
    int topLine, leftCol;
    bool inOneBurst = false;  // press and release reach the program together
  };
  // 30 lines of 80 in 17 rows of 55: TopLine 1-14, LeftCol 1-26.
  const Click clicks[] = {
      {21, 77, 14, 1},       // the vertical track's last cell
      {6, 77, 13, 1},        // up arrow
      {14, 77, 7, 1},        // its middle: about half of 13
      {7, 77, 1, 1},         // its first cell
      {23, 76, 1, 2},        // right arrow
      {23, 22, 1, 1},        // left arrow
      {23, 22, 1, 1},        // and not before the first column
      {23, 75, 1, 26},       // the horizontal track's last cell
      {23, 49, 1, 13},       // its middle
      {23, 23, 1, 1},        // its first cell
      {22, 77, 2, 1, true},  // down arrow, by the quickest click
      {23, 76, 2, 2, true},  // right arrow, likewise
  };
  Machine m;
  int16_t id = 0;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Init();
    id = Open({.width = 80});
  }));
  for (const Click& c : clicks) {
    if (c.inOneBurst) {
      m.wait(0.1).click(c.row, c.column);
    } else {
      m.wait(0.1).press(c.row, c.column).wait(0.05).release(c.row, c.column);
    }
    EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Waiting);
    EXPECT_EQ(WinTopLine[id], c.topLine) << c.row << "," << c.column;
    EXPECT_EQ(WinLeftCol[id], c.leftCol) << c.row << "," << c.column;
    EXPECT_EQ(Cells(m, 6, 22, 55), Line(c.topLine, 80).substr(c.leftCol - 1, 55));
  }
}

TEST(WinPoll, TheCloseBoxClosesAndTheHeldButtonDoesNothingBelow) {
  Machine m;
  // The top window's close box lies on the lower one's.
  m.wait(0.1).press(5, 21).wait(0.5).move(5, 30).wait(0.5).move(5, 21).wait(0.5).release(5, 21);
  EXPECT_EQ(RunEnd::Waiting, m.run([] {
    Init(2);
    Open({});
    Open({.bottom = 12, .right = 60, .lines = 3}, AttrBrightOnCyan);
    PollUntilClosed();
  }));
  ASSERT_EQ(WinCount, 1);
  EXPECT_EQ(FrameAt(1).right, 77);
  EXPECT_EQ(m.attr(24, 79), kShadow);  // raised again with its shadow
  EXPECT_EQ(m.attr(10, 40), AttrBrightOnGreen);

  m.wait(0.1).click(5, 21);
  EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Returned);
  EXPECT_EQ(WinCount, 0);
}

TEST(WinPoll, ReachesTheMouseEvenWhenTheProgramWasToldNotToUseIt) {
  Machine m;
  MousePresent = 0;
  m.wait(0.1).click(5, 21);
  EXPECT_EQ(RunEnd::Returned, m.run([] {
    Init();
    Open({});
    PollUntilClosed();
  }));
  EXPECT_EQ(WinCount, 0);
}

TEST(WinDrag, OnlyTheStylesWithATitleBarMoveAndOnlyThoseWithACornerResize) {
  struct Case {
    int16_t style;
    bool moves, resizes;
  };
  for (const Case c :
       {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}, Case{4, true, true}}) {
    Machine m;
    m.wait(0.1).press(5, 40).wait(0.1).move(8, 45).wait(0.1).release(8, 45);
    EXPECT_EQ(RunEnd::Waiting, m.run([&] {
      Init();
      Open({.style = c.style, .bottom = 15, .right = 60, .lines = 3});
      PollUntilClosed();
    }));
    ASSERT_EQ(WinCount, 1) << c.style;
    const Frame moved = FrameAt(1);
    EXPECT_EQ(moved.top, c.moves ? 8 : 5) << c.style;
    EXPECT_EQ(moved.left, c.moves ? 26 : 21) << c.style;
    EXPECT_EQ(m.character(moved.top, moved.left), kCloseBox) << c.style;

    m.wait(0.1).press(moved.bottom, moved.right).wait(0.1).move(20, 70).wait(0.1).release(20, 70);
    EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Waiting);
    const Frame resized = FrameAt(1);
    EXPECT_EQ(resized.bottom, c.resizes ? 20 : moved.bottom) << c.style;
    EXPECT_EQ(resized.right, c.resizes ? 70 : moved.right) << c.style;
    EXPECT_EQ(resized.top, moved.top) << c.style;
  }
}

TEST(WinDrag, AMovedWindowStaysOnTheScreenShadowIncluded) {
  struct Case {
    int toRow, toColumn;
    int top, left;
  };
  // A frame of rows 5-15 and columns 21-50 picked up at (5, 35).
  for (const Case c : {Case{5, 80, 5, 49}, Case{25, 35, 14, 21}, Case{1, 1, 1, 1}}) {
    Machine m;
    m.wait(0.1).press(5, 35).wait(0.1).move(c.toRow, c.toColumn).wait(0.1);
    m.release(c.toRow, c.toColumn);
    EXPECT_EQ(RunEnd::Waiting, m.run([] {
      Init();
      Open({.bottom = 15, .right = 50, .lines = 3});
      PollUntilClosed();
    }));
    const Frame f = FrameAt(1);
    EXPECT_EQ(f.top, c.top) << c.toRow << "," << c.toColumn;
    EXPECT_EQ(f.left, c.left) << c.toRow << "," << c.toColumn;
    EXPECT_EQ(f.bottom - f.top, 10);
    EXPECT_EQ(f.right - f.left, 29);
    EXPECT_EQ(m.attr(f.bottom + 1, f.right + 2), kShadow);
    EXPECT_EQ(m.text(f.top + 1, f.left + 1, 4), "L01:");
  }
}

TEST(WinDrag, DrawsOnlyAnOutlineWhileTheButtonIsHeld) {
  Machine m;
  PaintBackground();
  const std::vector<uint8_t> before = Video();
  m.wait(0.1).press(5, 35).wait(0.1).move(10, 45);  // and never released
  EXPECT_EQ(RunEnd::Waiting, m.run([] {
    Init();
    Open({.bottom = 15, .right = 50, .lines = 3});
    PollUntilClosed();
  }));
  EXPECT_EQ(m.character(5, 21), before[(4 * 80 + 20) * 2]);  // the window is gone
  EXPECT_EQ(Cells(m, 10, 31, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(m.character(11, 60), kSide);
  EXPECT_EQ(m.character(11, 40), before[(10 * 80 + 39) * 2]);  // the interior shows through
  EXPECT_EQ(m.attr(21, 62), before[(20 * 80 + 61) * 2 + 1]);   // no shadow
}

// Should the release be lost, a key ends the drag where the window was dragged to, and the
// client gets the key: Esc then closes the window.
TEST(WinDrag, AKeyEndsADragWhoseReleaseIsLost) {
  Machine m;
  m.wait(0.1).press(5, 35).wait(0.1).move(10, 45).wait(0.1).keys("x");
  std::string key;
  EXPECT_EQ(m.run([&] {
    Init();
    Open({.bottom = 15, .right = 50, .lines = 3});
    int16_t open = 0, id = 0;
    while (key.empty()) {
      WinPoll(open, id);
      key = InKey();
    }
  }),
            RunEnd::Returned);
  EXPECT_EQ(key, "x");
  ASSERT_EQ(WinCount, 1);
  EXPECT_EQ(FrameAt(1).top, 10);
  EXPECT_EQ(FrameAt(1).left, 31);
  EXPECT_EQ(m.text(11, 32, 4), "L01:");

  Machine esc;
  esc.wait(0.1).press(5, 35).wait(0.1).move(10, 45).wait(0.5).keys("Esc");
  EXPECT_EQ(esc.run([] {
    Init();
    Open({.bottom = 15, .right = 50, .lines = 3});
    PollUntilClosed();
  }),
            RunEnd::Returned);
  EXPECT_EQ(WinCount, 0);
}

TEST(WinDrag, ResizingStopsAtOneInteriorCellAndResetsTheViewMovingKeepsIt) {
  Machine m;
  int16_t id = 0;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Init();
    id = Open({.width = 80});
  }));
  m.wait(0.1).press(14, 77).wait(0.05).release(14, 77);  // vertical track: TopLine 7
  m.wait(0.1).press(23, 49).wait(0.05).release(23, 49);  // horizontal track: LeftCol 13
  m.wait(0.1).press(5, 40).wait(0.1).move(6, 41).wait(0.1).release(6, 41);
  EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Waiting);
  EXPECT_EQ(FrameAt(1).top, 6);
  EXPECT_EQ(WinTopLine[id], 7);
  EXPECT_EQ(WinLeftCol[id], 13);
  EXPECT_EQ(Cells(m, 7, 23, 55), Line(7, 80).substr(12, 55));

  m.wait(0.1).press(24, 78).wait(0.1).move(1, 1).wait(0.1).release(1, 1);
  EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Waiting);
  const Frame f = FrameAt(1);
  EXPECT_EQ(f.bottom - f.top - 1, 1);
  EXPECT_EQ(f.right - f.left - 1, 1);
  EXPECT_EQ(WinTopLine[id], 1);
  EXPECT_EQ(WinLeftCol[id], 1);
  EXPECT_EQ(m.text(7, 23, 1), "L");
  EXPECT_EQ(m.character(8, 24), kResizeCorner);
}

TEST(WinRaise, OpeningASecondWindowDropsTheFirstsShadowAndAClickRaisesTheLowerOne) {
  Machine m;
  PaintBackground();
  const std::vector<uint8_t> before = Video();
  const auto background = [&](int row, int column) {
    return static_cast<int>(before[((row - 1) * 80 + column - 1) * 2 + 1]);
  };
  const Box lower{.bottom = 15, .right = 60, .lines = 5};
  const Box upper{.top = 10, .left = 40, .bottom = 20, .right = 75, .lines = 5};
  int16_t first = 0;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Init(2);
    first = Open(lower);
  }));
  EXPECT_EQ(m.attr(16, 23), kShadow);
  EXPECT_EQ(m.run([&] { Open(upper, AttrBrightOnCyan); }), RunEnd::Returned);
  EXPECT_EQ(m.attr(16, 23), background(16, 23));
  EXPECT_EQ(m.attr(8, 62), background(8, 62));
  EXPECT_EQ(m.attr(12, 50), AttrBrightOnCyan);
  EXPECT_EQ(m.attr(21, 42), kShadow);

  m.wait(0.1).click(7, 30);
  EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Waiting);
  EXPECT_EQ(WinId[WinCount], first);
  EXPECT_EQ(m.attr(16, 23), kShadow);
  EXPECT_EQ(m.attr(12, 50), AttrBrightOnGreen);
  EXPECT_EQ(m.attr(21, 42), background(21, 42));  // the lower one has no shadow now

  m.wait(0.1).click(5, 21).wait(0.2).click(10, 40);
  EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Returned);
  EXPECT_EQ(WinCount, 0);
  EXPECT_TRUE(Video() == before);
}

TEST(WinRaise, SavedScreensSurviveRaisingResizingAndCompacting) {
  Machine m;
  PaintBackground();
  const std::vector<uint8_t> before = Video();
  m.wait(0.1).click(7, 30);                                                    // raise the first
  m.wait(0.1).press(15, 60).wait(0.1).move(22, 79).wait(0.1).release(22, 79);  // grow it
  m.wait(0.1).click(5, 21);                                                    // close it
  EXPECT_EQ(RunEnd::Waiting, m.run([] {
    Init(2);
    Open({.bottom = 15, .right = 60, .lines = 5});
    Open({.top = 10, .left = 40, .bottom = 20, .right = 75, .lines = 5}, AttrBrightOnCyan);
    PollUntilClosed();
  }));
  ASSERT_EQ(WinCount, 1);
  EXPECT_EQ(WinStart[1], 0);  // the second window's slot moved down into the gap
  EXPECT_EQ(m.text(11, 41, 4), "L01:");
  EXPECT_EQ(m.attr(21, 77), kShadow);
  m.wait(0.1).click(10, 40);
  EXPECT_EQ(m.run(PollUntilClosed), RunEnd::Returned);
  EXPECT_TRUE(Video() == before);
}

TEST(WinOpen, ANewWindowStartsEmptyUnderAnIdOfItsOwn) {
  Machine m;
  m.wait(0.1).click(7, 30);  // raise the first window over the second
  EXPECT_EQ(RunEnd::Waiting, m.run([] {
    Init(3);
    Open({.bottom = 15, .right = 60, .lines = 3});
    Open({.top = 10, .left = 40, .bottom = 20, .right = 75, .lines = 2});
    PollUntilClosed();
  }));
  m.wait(0.1);  // the script was used up: give the next run time of its own
  EXPECT_EQ(RunEnd::Returned, m.run([] {
    WinCloseTop();
    Open({.top = 3, .left = 5, .bottom = 12, .right = 50, .lines = 4});
  }));
  ASSERT_EQ(WinCount, 2);
  EXPECT_NE(WinId[1], WinId[2]);
  EXPECT_EQ(WinLineCount[WinId[1]], 2);
  EXPECT_EQ(WinLineCount[WinId[2]], 4);

  EXPECT_EQ(RunEnd::Returned, m.run([] {
    WinCloseTop();
    WinCloseTop();
    Open({.lines = 1});
  }));
  EXPECT_EQ(WinLineCount[WinId[1]], 1);
  EXPECT_EQ(WinText[WinId[1]][2], "");
}

TEST(WinOpen, RefusesWhatTheTablesCannotHold) {
  Machine m;
  EXPECT_EQ(RunEnd::Returned, m.run([] {
    Init(1);
    Open({.lines = 55});
  }));
  EXPECT_EQ(WinLineCount[WinId[1]], kWinMaxLines);
  const std::vector<uint8_t> shown = Video();
  EXPECT_EQ(m.run([] { Open({.top = 2, .left = 2, .bottom = 8, .right = 30}); }), RunEnd::Returned);
  EXPECT_EQ(WinCount, 1);
  EXPECT_TRUE(Video() == shown);

  EXPECT_EQ(RunEnd::Returned, m.run([] {
    int16_t kilobytes = 1;  // halved to 0: a pool of one word
    WinInit(kilobytes, 1);
    Open({});
  }));
  EXPECT_EQ(WinCount, 0);
}

TEST(WinOutline, DrawsTheFrameCharactersAroundAnUntouchedInterior) {
  struct Case {
    int16_t frameType;
    std::string set;  // top-left, top-right, bottom-right, bottom-left, top, bottom, side
  };
  const Case cases[] = {{1, "\xC9\xBB\xBC\xC8\xCD\xCD\xBA"},
                        {2, "\xDA\xBF\xD9\xC0\xC4\xC4\xB3"},
                        {3, "\xD5\xB8\xBE\xD4\xCD\xCD\xB3"},
                        {4, "\xD6\xB7\xBD\xD3\xC4\xC4\xBA"},
                        {5, "\xDB\xDB\xDB\xDB\xDF\xDC\xDB"},
                        {-42, "*******"},
                        {0, "       "},
                        {9, "       "}};
  for (const Case& c : cases) {
    Machine m;
    PaintBackground();
    const std::vector<uint8_t> before = Video();
    EXPECT_EQ(m.run([&] { WinOutline(3, 10, 6, 20, AttrYellowOnRed, c.frameType); }),
              RunEnd::Returned);
    const std::string drawn = {
        static_cast<char>(m.character(3, 10)), static_cast<char>(m.character(3, 20)),
        static_cast<char>(m.character(6, 20)), static_cast<char>(m.character(6, 10)),
        static_cast<char>(m.character(3, 15)), static_cast<char>(m.character(6, 15)),
        static_cast<char>(m.character(4, 20))};
    EXPECT_EQ(drawn, c.set) << c.frameType;
    EXPECT_EQ(m.character(5, 10), static_cast<uint8_t>(c.set[6]));
    EXPECT_EQ(m.attr(6, 15), AttrYellowOnRed);
    EXPECT_EQ(m.character(4, 15), before[(3 * 80 + 14) * 2]) << c.frameType;
    EXPECT_EQ(m.character(3, 21), before[(2 * 80 + 20) * 2]) << c.frameType;
  }
}
