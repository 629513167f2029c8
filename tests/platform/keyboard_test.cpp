#include <gtest/gtest.h>

#include "harness/machine.h"
#include "platform/platform.h"

TEST(Keyboard, KeysComeInTheKeyModelInOrder) {
  Machine m;
  m.keys("a", "Enter", "Up", "F10", "°");
  std::vector<std::string> keys;
  m.run([&] {
    for (int i = 0; i < 5; ++i) keys.push_back(platform::ReadKey());
  });
  const std::vector<std::string> expected = {"a", "\r", std::string("\0\x48", 2),
                                             std::string("\0\x44", 2), "\xF8"};
  EXPECT_EQ(keys, expected);
}

TEST(Keyboard, AltIsHeldWhileItsKeyIsAtTheHeadOfTheQueue) {
  Machine m;
  m.keys("Alt+X", "x");
  bool before = false, after = true;
  std::string key;
  m.run([&] {
    before = platform::AltHeld();
    key = platform::ReadKey();
    after = platform::AltHeld();
  });
  EXPECT_TRUE(before);
  EXPECT_EQ(key, std::string("\0\x2D", 2));  // Alt+X, scan code 45
  EXPECT_FALSE(after);
}

TEST(Keyboard, FlushDropsQueuedKeysOnly) {
  Machine m;
  m.keys("a", "b").wait(1).keys("c");
  std::string key;
  m.run([&] {
    platform::FlushKeys();
    while ((key = platform::ReadKey()).empty()) {
    }
  });
  EXPECT_EQ(key, "c");
}

TEST(Keyboard, AnEmptyReadPresentsAndWaitsAShortWhile) {
  Machine m;
  m.run([&] { EXPECT_EQ(platform::ReadKey(), ""); });
  EXPECT_GT(m.presents(), 0);
  EXPECT_GT(m.now(), 0);
  EXPECT_LT(m.now(), 0.05);
}
