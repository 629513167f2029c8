#include "controls/mouse.h"

#include <gtest/gtest.h>

#include "harness/machine.h"

TEST(MouseCall, WithoutPresenceOneCallsNothingAndZeroesTheRegisters) {
  for (int16_t present : {0, 999}) {
    Machine m;
    m.press(5, 10);
    int16_t m1 = 3, m2 = 7, m3 = 7, m4 = 7;
    EXPECT_EQ(m.run([&] { MouseCall(m1, m2, m3, m4, present); }), RunEnd::Returned);
    EXPECT_EQ(m1, 0);
    EXPECT_EQ(m2, 0);
    EXPECT_EQ(m3, 0);
    EXPECT_EQ(m4, 0);
  }
}

TEST(MouseCall, WithPresenceOneReachesTheDriver) {
  Machine m;
  m.move(5, 10).press(5, 10);
  int16_t m1 = 3, m2 = 0, m3 = 0, m4 = 0;
  EXPECT_EQ(m.run([&] { MouseCall(m1, m2, m3, m4, 1); }), RunEnd::Returned);
  EXPECT_EQ(m2, 1);
  EXPECT_EQ(m3, (10 - 1) * 8);
  EXPECT_EQ(m4, (5 - 1) * 8);
}

TEST(WaitEvent, ReturnsKeysExtendedKeysAndClicks) {
  struct Case {
    std::function<void(Machine&)> script;
    int16_t expected;
  };
  const Case cases[] = {
      {[](Machine& m) { m.wait(0.1).keys("a"); }, 'a'},
      {[](Machine& m) { m.wait(0.1).keys("Up"); }, 256 + 72},
      {[](Machine& m) { m.wait(0.1).click(3, 3); }, 512 + 1},
      {[](Machine& m) { m.wait(0.1).click(3, 3, Button::Right); }, 512 + 2},
  };
  for (const auto& c : cases) {
    Machine m;
    c.script(m);
    int16_t code = 0;
    EXPECT_EQ(m.run([&] { WaitEvent(code); }), RunEnd::Returned);
    EXPECT_EQ(code, c.expected);
  }
}

TEST(WaitEvent, TimesOutAfterOneTick) {
  Machine m;
  m.wait(5);
  int16_t code = 1;
  EXPECT_EQ(m.run([&] { WaitEvent(code); }), RunEnd::Returned);
  EXPECT_EQ(code, 0);
  EXPECT_LE(m.now(), 2 * 65536.0 / 1193182.0);
}

// A press returns once the buttons are up, or at a key should the release be lost; the key
// that ended the wait is dropped.
TEST(WaitEvent, AClickReturnsOnReleaseOrAtAKeyWhichIsDropped) {
  const struct {
    const char* name;
    bool released;
    double lastsAtLeast, lastsAtMost;
  } cases[] = {{"released", true, 0.95, 1.1}, {"release lost", false, 0.55, 0.7}};
  for (const auto& c : cases) {
    Machine m;
    m.wait(0.1).press(3, 3).wait(0.5);
    if (c.released) {
      m.wait(0.4).release(3, 3);
    } else {
      m.keys("x");
    }
    m.wait(0.5).keys("y");
    int16_t code = 0;
    double returnedAt = 0;
    std::string next = "unread";
    EXPECT_EQ(m.run([&] {
      WaitEvent(code);
      returnedAt = m.now();
      do {
        next = InKey();
      } while (next.empty());
    }),
              RunEnd::Returned)
        << c.name;
    EXPECT_EQ(code, 513) << c.name;
    EXPECT_GE(returnedAt, c.lastsAtLeast) << c.name;
    EXPECT_LE(returnedAt, c.lastsAtMost) << c.name;
    EXPECT_EQ(next, "y") << c.name;  // a key typed while the button was down is gone
  }
}

TEST(ErrorBeep, PlaysTwoTonesOfTheirLength) {
  Machine m;
  EXPECT_EQ(m.run([] { ErrorBeep(); }), RunEnd::Returned);
  ASSERT_EQ(m.sounds().size(), 2u);
  EXPECT_EQ(m.sounds()[0].request.hertz, 700);
  EXPECT_NEAR(m.sounds()[0].request.seconds, 0.011, 0.0005);
  EXPECT_EQ(m.sounds()[1].request.hertz, 880);
  EXPECT_NEAR(m.sounds()[1].request.seconds, 0.0165, 0.0005);
}
