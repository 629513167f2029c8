#include <gtest/gtest.h>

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
  m.press(5, 10).release(6, 12).press(7, 14).release(7, 14);
  Registers down, presses, releases;
  m.run([&] {
    down = Call(3);
    for (int i = 0; i < 5; ++i) Call(3);  // each press shown down before its release
    presses = Call(5, 0);
    releases = Call(6, 0);
  });
  EXPECT_EQ(down.bx, 1);  // the press was seen down before its release was applied
  EXPECT_EQ(down.cx, 9 * 8);
  EXPECT_EQ(down.dx, 4 * 8);
  EXPECT_EQ(presses.bx, 2);
  EXPECT_EQ(presses.cx, 13 * 8);
  EXPECT_EQ(presses.dx, 6 * 8);
  EXPECT_EQ(releases.bx, 2);
  EXPECT_EQ(Call(6, 0).bx, 0);  // cleared by the read
}

// A poll that sees a press reads the buttons again to act on it, so a click that came in
// one burst must still be down at that second read.
TEST(MouseDriver, ShowsEachButtonChangeToTwoButtonReadsInARow) {
  Machine m;
  m.click(3, 3, Button::Right).click(3, 3);
  std::vector<int16_t> masks;
  m.run([&] {
    for (int i = 0; i < 9; ++i) masks.push_back(Call(3).bx);
  });
  EXPECT_EQ(masks, (std::vector<int16_t>{2, 2, 0, 0, 1, 1, 0, 0, 0}));
}

// A loop that reads the release count before the buttons (the tag list) must still see a
// click that came in one burst as a press and then its release; a loop that reads only the
// release count (the OK box) gets the release a tick after the press came in.
TEST(MouseDriver, AClickInOneBurstShowsDownBeforeItsReleaseCounts) {
  Machine m;
  m.click(5, 10);
  Registers before, down, after;
  m.run([&] {
    before = Call(6, 0);
    down = Call(3);
    after = Call(6, 0);
  });
  EXPECT_EQ(before.bx, 0);
  EXPECT_EQ(down.bx, 1);
  EXPECT_EQ(after.bx, 1);
  EXPECT_EQ(after.ax, 0);  // the button is up again

  Machine counting;
  counting.click(5, 10);
  std::vector<int16_t> releases;
  double releasedAt = -1;
  counting.run([&] {
    for (int i = 0; i < 20 && releasedAt < 0; ++i) {
      releases.push_back(Call(6, 0).bx);
      if (releases.back() > 0) releasedAt = counting.now();
      platform::ReadKey();  // finding no key, it waits a little
    }
  });
  ASSERT_GE(releases.size(), 2u);
  EXPECT_EQ(releases.front(), 0);
  EXPECT_EQ(releases.back(), 1);
  EXPECT_GE(releasedAt, 65536.0 / 1193182);
  EXPECT_LT(releasedAt, 0.2);
}

TEST(MouseDriver, TheVerticalRangeClampsThePointer) {
  Machine m;
  m.move(25, 80);
  Registers position;
  m.run([&] {
    Call(8, 0, 0, 10 * 8);
    position = Call(3);
  });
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
