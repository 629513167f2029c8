#include <gtest/gtest.h>

#include <set>

#include "harness/machine.h"
#include "platform/platform.h"

TEST(Keyboard, KeysComeInTheKeyModelInOrder) {
  Machine m;
  m.keys("a", "Enter", "Up", "F10", "°");
  std::vector<std::string> keys;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    for (int i = 0; i < 5; ++i) keys.push_back(platform::ReadKey());
  }));
  const std::vector<std::string> expected = {"a", "\r", std::string("\0\x48", 2),
                                             std::string("\0\x44", 2), "\xF8"};
  EXPECT_EQ(keys, expected);
}

TEST(Keyboard, AltIsHeldWhileItsKeyIsAtTheHeadOfTheQueue) {
  Machine m;
  m.keys("Alt+X", "x");
  bool before = false, after = true;
  std::string key;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    before = platform::AltHeld();
    key = platform::ReadKey();
    after = platform::AltHeld();
  }));
  EXPECT_TRUE(before);
  EXPECT_EQ(key, std::string("\0\x2D", 2));  // Alt+X, scan code 45
  EXPECT_FALSE(after);
}

// A loop that only peeks at a queued key goes round for ever without time moving on: the
// machine stops it rather than hang the test. A loop that reads its keys is not stopped.
TEST(Keyboard, ALoopThatNeverTakesItsKeyIsStopped) {
  Machine spinning;
  spinning.keys("Alt+X");
  EXPECT_THROW((void)spinning.run([] {
    while (platform::AltHeld()) {
    }
  }),
               std::runtime_error);

  Machine reading;
  reading.keys("Alt+X");
  EXPECT_EQ(reading.run([] {
    for (;;) platform::ReadKey();
  }),
            RunEnd::Waiting);
}

TEST(Keyboard, FlushDropsQueuedKeysOnly) {
  Machine m;
  m.keys("a", "b").wait(1).keys("c");
  std::string key;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    platform::FlushKeys();
    while ((key = platform::ReadKey()).empty()) {
    }
  }));
  EXPECT_EQ(key, "c");
}

TEST(Keyboard, AnEmptyReadAnswersAtOnceAndAnIdleLoopSleepsUntilInput) {
  Machine m;
  m.wait(5).keys("a");
  int emptyReads = 0;
  std::string key;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    EXPECT_EQ(platform::ReadKey(), "");
    EXPECT_EQ(m.now(), 0);
    while ((key = platform::ReadKey()).empty()) ++emptyReads;
  }));
  EXPECT_EQ(key, "a");
  EXPECT_DOUBLE_EQ(m.now(), 5.0);
  // Three reads before the loop counts as idle, and at most two wakes at the clock's ticks
  // should anything have read the clock just before.
  EXPECT_LE(emptyReads, 5) << "it polled through the wait";
  EXPECT_GT(m.presents(), 0);
}

// While the program times something it wakes at the clock's ticks, and only then.
TEST(Keyboard, AnIdleLoopWakesAtEachTickOnlyWhileItReadsTheClock) {
  struct Case {
    bool readsEveryPass;
    size_t mostPasses;
  };
  // A second holds 18 or 19 ticks; a loop polls three times over before it first waits,
  // and the clock read before the loop keeps it waking for two ticks.
  for (const Case c : {Case{true, 19 + 3}, Case{false, 2 + 3}}) {
    Machine m;
    m.wait(1).keys("a");
    std::set<uint16_t> ticks;
    size_t passes = 0;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      ticks.insert(platform::TickCount());
      while (platform::ReadKey().empty()) {
        ++passes;
        if (c.readsEveryPass) ticks.insert(platform::TickCount());
      }
    }));
    EXPECT_DOUBLE_EQ(m.now(), 1.0);
    EXPECT_LE(passes, c.mostPasses) << c.readsEveryPass;
    if (c.readsEveryPass) {
      EXPECT_GE(ticks.size(), 18u) << "a tick went by unseen";
    }
  }
}
