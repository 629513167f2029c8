// What the hop screen tests share: paced answers, runs of a screen on the desktop start-up
// leaves, and checks of texts at their places.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/machine.h"
#include "harness/testtext.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"

namespace hoptest {

// Each answer is typed after a pause long enough for the keys before it to be handled, so
// that a box that drops the keys typed before it opened gets its own.
using Answers = std::vector<std::vector<std::string>>;

inline MachineConfig Screens(const std::string& fixtureName = "screens", int16_t rows = 25) {
  return {.rows = rows,
          .dataDir = fixtureName.empty() ? ZYMARO_DATA_DIR : fixture("hops/" + fixtureName),
          .commandTail = rows == 25 ? "" : "/" + std::to_string(rows),
          .prepareScreen = false};
}

inline Answers Join(Answers first, const Answers& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Runs the screen after start-up with the work area cleared, until it returns or the
// answers are used up; true when it returned.
[[nodiscard]] inline bool RunScreen(Machine& m, const Answers& answers,
                                    const std::function<void()>& screen) {
  for (const auto& answer : answers) {
    m.wait(0.5);
    for (const auto& key : answer) m.key(key);
  }
  return m.run([&] {
    StartUp();
    ClearArea(3, ScreenRows - 1, 21, 79);
    screen();
  }) == RunEnd::Returned;
}

struct Text {
  int row, column;
  std::string text;  // UTF-8
};

inline int Cells(const std::string& utf8) {
  int cells = 0;
  for (const char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return cells;
}

inline void ExpectTexts(const Machine& m, const std::vector<Text>& texts,
                        const std::string& context) {
  for (const Text& t : texts) {
    EXPECT_EQ(m.text(t.row, t.column, Cells(t.text)), t.text)
        << context << ", row " << t.row << " column " << t.column;
  }
}

inline bool OnScreen(const Machine& m, const std::string& text) {
  return m.screen().find(text) != std::string::npos;
}

// The empty input field of a width, as it waits for a value.
inline std::string EmptyField(int width) { return Repeat("░", width); }

}  // namespace hoptest
