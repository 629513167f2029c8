#include <gtest/gtest.h>

#include <cmath>

#include "harness/machine.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace {

struct Registers {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

Registers Call(int16_t function, int16_t bx = 0, int16_t cx = 0, int16_t dx = 0) {
  Registers r{function, bx, cx, dx};
  platform::MouseDriver(r.ax, r.bx, r.cx, r.dx);
  return r;
}

}  // namespace

TEST(MouseDriver, ResetReportsADriverOnlyWhenAMouseIsThere) {
  for (bool mouse : {true, false}) {
    Machine m{{.mouse = mouse}};
    EXPECT_EQ(Call(0).ax != 0, mouse);
  }
}

TEST(MouseDriver, ThePointerShowsOnlyWhileTheCounterIsZero) {
  Machine m;
  Call(0);
  EXPECT_FALSE(m.pointer().visible);
  Call(1);
  EXPECT_TRUE(m.pointer().visible);
  Call(1);  // a second show does not push the counter past 0
  Call(2);
  EXPECT_FALSE(m.pointer().visible);
  Call(2);
  Call(1);
  EXPECT_FALSE(m.pointer().visible);
  Call(1);
  EXPECT_TRUE(m.pointer().visible);
}

TEST(MouseDriver, PositionsAreVirtualPixelsAndPressesAreCountedUntilRead) {
  Machine m;
  m.move(5, 10).press(5, 10).wait(0.1).release(6, 12);
  m.wait(0.1).move(7, 14).press(7, 14).wait(0.1).release(7, 14);
  Registers down, presses, releases;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    down = Call(3);
    platform::Sleep(0.5);
    presses = Call(5, 0);
    releases = Call(6, 0);
  }));
  EXPECT_EQ(down.bx, 1);
  EXPECT_EQ(down.cx, 9 * 8);
  EXPECT_EQ(down.dx, 4 * 8);
  EXPECT_EQ(presses.bx, 2);
  EXPECT_EQ(presses.cx, 13 * 8);
  EXPECT_EQ(presses.dx, 6 * 8);
  EXPECT_EQ(releases.bx, 2);
  EXPECT_EQ(Call(6, 0).bx, 0);  // cleared by the read
}

// A press and its release that came in one burst read as a click of the shortest length: the
// button is down for every read until a tick after the press came in, then it is released.
TEST(MouseDriver, ABurstClickIsSeenDownForATickBeforeItsReleaseCounts) {
  constexpr double kClickAt = 0.1, kTick = 65536.0 / 1193182.0;
  Machine m;
  m.move(3, 3).wait(kClickAt).click(3, 3, Button::Right);
  struct Read {
    double at;
    int16_t buttons, releases;
  };
  std::vector<Read> reads;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    while (m.now() < kClickAt + 2 * kTick) {
      const double at = m.now();
      const int16_t buttons = Call(3).bx;
      reads.push_back({at, buttons, Call(6, 1).bx});
      platform::Sleep(0.005);  // reads at any time, not only when the loop would wait
    }
  }));
  constexpr double kMargin = 0.001;  // reads right at either edge may go either way
  int down = 0, releases = 0;
  for (const auto& read : reads) {
    releases += read.releases;
    if (std::abs(read.at - kClickAt) < kMargin || std::abs(read.at - kClickAt - kTick) < kMargin) {
      continue;
    }
    const bool held = read.at > kClickAt && read.at < kClickAt + kTick;
    EXPECT_EQ(read.buttons, held ? 2 : 0) << "read at " << read.at;
    down += held;
  }
  EXPECT_GT(down, 1);
  EXPECT_EQ(releases, 1);
}

// Terminals that report only button events send a press at a new cell without a motion
// report before it: the pointer goes there at once, and the button is down a tick later, so
// a loop that remembers where the pointer was before a press sees the press's own cell.
TEST(MouseDriver, APressAtANewCellMovesThePointerATickBeforeTheButtonGoesDown) {
  constexpr double kPressAt = 0.1, kTick = 65536.0 / 1193182.0;
  Machine m;
  m.move(3, 3).wait(kPressAt).press(9, 20).wait(1).release(9, 20);
  Registers moved, down;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    platform::Sleep(kPressAt + kTick / 2);
    moved = Call(3);
    platform::Sleep(kTick);
    down = Call(3);
  }));
  EXPECT_EQ(moved.bx, 0);
  EXPECT_EQ(moved.cx, 19 * 8);
  EXPECT_EQ(moved.dx, 8 * 8);
  EXPECT_EQ(down.bx, 1);
  EXPECT_EQ(down.cx, 19 * 8);
}

TEST(MouseDriver, TheVerticalRangeClampsThePointer) {
  Machine m;
  m.move(25, 80);
  Registers position;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Call(8, 0, 0, 10 * 8);
    position = Call(3);
  }));
  EXPECT_EQ(position.cx, 79 * 8);
  EXPECT_EQ(position.dx, 10 * 8);
}

TEST(SgrMouseReport, DecodesWellFormedReportsOnly) {
  platform::MouseReport report;
  ASSERT_TRUE(platform::ParseSgrMouseReport("0;10;5M", report));
  EXPECT_EQ(report.code, 0);
  EXPECT_EQ(report.column, 10);
  EXPECT_EQ(report.row, 5);
  EXPECT_FALSE(report.release);
  ASSERT_TRUE(platform::ParseSgrMouseReport("35;80;25m", report));
  EXPECT_EQ(report.code, 35);
  EXPECT_TRUE(report.release);
  for (const char* bad :
       {"", "0;10M", "0;10;5", ";1;1M", "0;1;1Mx", "a;1;1M", "0;;1M", "99999999;1;1M"}) {
    EXPECT_FALSE(platform::ParseSgrMouseReport(bad, report)) << bad;
  }
}
