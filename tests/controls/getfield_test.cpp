#include "controls/getfield.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/mouse.h"
#include "harness/machine.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

constexpr int16_t kRow = 10, kColumn = 30;
constexpr int16_t kFill = 176;  // ░

struct Field {
  int16_t width = 5;
  std::string kind = "x";
  int16_t startMode = 0;
  std::string initial;
  int16_t mousePresent = 1;
  int16_t sound = 1;
  std::string result = "unset";
  std::string exitKey = "unset";
};

// Runs the field as the program's screens call it: yellow on blue while editing, bright on
// blue when done, an underline cursor for insert and a block for overwrite.
[[nodiscard]] RunEnd RunField(Machine& m, Field& f) {
  return m.run([&] {
    GetField(kRow, kColumn, f.width, f.kind, kFill, AttrYellowOnBlue, AttrBrightOnBlue, f.startMode,
             7, 1, f.mousePresent, f.sound, f.initial, f.result, f.exitKey);
  });
}

void Script(Machine& m, const std::vector<std::string>& keys) {
  for (const auto& key : keys) m.key(key);
}

size_t Beeps(const Machine& m) { return m.sounds().size() / 2; }

// Keys typed into a field, then Enter: the text it gives and the refusals on the way.
struct Edit {
  int16_t startMode;
  std::string initial;
  std::vector<std::string> keys;
  std::string expected;
  size_t beeps;
};

void ExpectEdit(const std::string& kind, int16_t width, const Edit& edit) {
  Machine m;
  Script(m, edit.keys);
  m.keys("Enter");
  Field f{.width = width, .kind = kind, .startMode = edit.startMode, .initial = edit.initial};
  EXPECT_EQ(RunField(m, f), RunEnd::Returned);
  std::string keys;
  for (const auto& key : edit.keys) keys += key + " ";
  const std::string what = "kind \"" + kind + "\" on \"" + edit.initial + "\" with " + keys;
  EXPECT_EQ(f.result, edit.expected) << what;
  EXPECT_EQ(Beeps(m), edit.beeps) << what;
}

}  // namespace

TEST(GetField, OverwritesFromTheFirstCharacter) {
  Machine m;
  m.keys("12");
  Field f{.width = 3, .initial = "345"};
  EXPECT_EQ(RunField(m, f), RunEnd::Waiting);  // still editing
  EXPECT_EQ(m.text(kRow, kColumn, 3), "125");
  EXPECT_EQ(m.cursor().column, kColumn + 2);
  EXPECT_TRUE(m.cursor().visible);
}

TEST(GetField, FiltersKeysByKind) {
  const std::pair<std::string, Edit> cases[] = {
      {"F", {0, "", {"-1.5"}, "-1.5", 0}},
      {"F", {0, "", {"-1-5"}, "-15", 1}},
      {"F", {0, "", {"1.2.3"}, "1.2.3", 0}},
      {"F", {0, "-5", {"3"}, "-5", 1}},          // nothing may replace the leading minus
      {"F", {1, "-5", {"Home", "3"}, "-5", 1}},  // nor go in front of it
      {"F", {0, "-5", {"-"}, "-5", 1}},
      {"f", {0, "35", {"-"}, "-5", 0}},
      {"W", {0, "", {"1-2."}, "12", 2}},
      {"w", {1, "12", {"Home", "-"}, "-12", 0}},
      {"I", {0, "", {"1a-2."}, "12", 3}},
      {"A", {0, "", {"abc"}, "ABC", 0}},
      {"A", {0, "", {"a!b c-1"}, "AB C-1", 1}},
      {"a", {0, "", {"abc"}, "abc", 0}},
      {"B", {0, "", {"a1B-"}, "aB", 2}},
      {"YN", {0, "", {"xYn"}, "Yn", 1}},
      {"X", {0, "", {"ab!"}, "AB!", 0}},
      {"x", {0, "", {"aB!"}, "aB!", 0}},
      {"", {0, "", {"aB!"}, "aB!", 0}},
  };
  for (const auto& [kind, edit] : cases) ExpectEdit(kind, 8, edit);
}

TEST(GetField, EditsWithTheCursorKeys) {
  const Edit cases[] = {
      {0, "12345", {"End", "9", "8"}, "12349", 1},  // End stays on the last character
      {0, "12345", {"Right", "Right", "x"}, "12x45", 0},
      {0, "abc", {"Left", "x"}, "xbc", 0},
      {0, "abc", {"End", "Right", "x"}, "abcx", 0},
      {1, "abc", {"Home", "x"}, "xabc", 0},
      {0, "abc", {"Ins", "x"}, "xabc", 0},
      {1, "abc", {"Ins", "x"}, "abcx", 0},
      {1, "12345", {"6"}, "12345", 1},  // insert into a full field
      {1, "12345", {"Home", "6"}, "12345", 1},
      {0, "abc", {"Backspace"}, "abc", 1},
      {0, "", {"Backspace"}, "", 1},
      {0, "abc", {"End", "Backspace"}, "ab", 0},
      {1, "abc", {"Left", "Backspace", "x"}, "axc", 0},
      {0, "abc", {"Del"}, "bc", 0},
      {0, "", {"Del"}, "", 1},
      {0, "abc", {"End", "Del"}, "abc", 0},  // after the end: nothing to remove
  };
  for (const auto& edit : cases) ExpectEdit("x", 5, edit);
}

TEST(GetField, CursorShowsTheModeAndThePosition) {
  struct Case {
    int16_t startMode;
    std::string initial;
    std::vector<std::string> keys;
    int column;
    int firstScanLine;
  };
  const Case cases[] = {
      {0, "ab", {}, kColumn, 1},
      {0, "ab", {"Ins"}, kColumn, 7},
      {1, "ab", {}, kColumn + 2, 7},
      {1, "ab", {"Ins", "Left"}, kColumn + 1, 1},
      {0, "12345", {"End"}, kColumn + 4, 1},
      {0, "abc", {"End", "Backspace"}, kColumn + 2, 1},
  };
  for (const auto& c : cases) {
    Machine m;
    Script(m, c.keys);
    Field f{.startMode = c.startMode, .initial = c.initial};
    EXPECT_EQ(RunField(m, f), RunEnd::Waiting);  // still editing
    EXPECT_TRUE(m.cursor().visible);
    EXPECT_EQ(m.cursor().row, kRow);
    EXPECT_EQ(m.cursor().column, c.column) << c.initial << " start mode " << c.startMode;
    EXPECT_EQ(m.cursor().firstScanLine, c.firstScanLine) << c.initial;
    EXPECT_EQ(m.cursor().lastScanLine, 7);
  }
}

TEST(GetField, FillsTheEmptyPartWhileEditingAndBlanksItWhenDone) {
  Machine m;
  m.keys("Del");
  Field f{.initial = "ab"};
  EXPECT_EQ(RunField(m, f), RunEnd::Waiting);
  EXPECT_EQ(m.text(kRow, kColumn - 1, 7), " b░░░░ ");
  EXPECT_EQ(m.attr(kRow, kColumn + 4), AttrYellowOnBlue);

  Machine fresh;
  Field empty;
  EXPECT_EQ(RunField(fresh, empty), RunEnd::Waiting);
  EXPECT_EQ(fresh.text(kRow, kColumn, 5), "░░░░░");

  Machine done;
  done.keys("Enter");
  Field edited{.initial = "ab"};
  EXPECT_EQ(RunField(done, edited), RunEnd::Returned);
  EXPECT_EQ(done.text(kRow, kColumn, 5), "ab   ");
  EXPECT_EQ(done.attr(kRow, kColumn + 1), AttrBrightOnBlue);
  EXPECT_EQ(done.attr(kRow, kColumn + 2), AttrYellowOnBlue);
  EXPECT_FALSE(done.cursor().visible);
}

TEST(GetField, ReportsTheKeyThatEndedTheEditWithTheEditedText) {
  const std::pair<std::string, std::string> cases[] = {
      {"Enter", "\r"},  {"Tab", "\t"},    {"Esc", "\x1b"},  {"ShiftTab", "\x0f"}, {"Up", "\x48"},
      {"Down", "\x50"}, {"PgUp", "\x49"}, {"PgDn", "\x51"}, {"F1", "\x3b"},
  };
  for (const auto& [key, exitKey] : cases) {
    Machine m;
    m.keys("7", key, "8");
    Field f{.initial = "345"};
    EXPECT_EQ(RunField(m, f), RunEnd::Returned);
    EXPECT_EQ(f.exitKey, exitKey) << key;
    EXPECT_EQ(f.result, "745") << key;
  }
}

TEST(GetField, ALeftClickEndsTheEditWithItsRowAndColumn) {
  Machine m;
  m.keys("9").wait(0.1).click(12, 40);
  Field f{.initial = "345"};
  EXPECT_EQ(RunField(m, f), RunEnd::Returned);
  EXPECT_EQ(f.exitKey, "12:40");
  EXPECT_EQ(f.result, "945");
}

TEST(GetField, IgnoresClicksFromBeforeAndClicksWithoutTheMouse) {
  Machine before;
  before.click(3, 3).wait(0.3).keys("Enter");
  Field f;
  EXPECT_EQ(RunEnd::Returned, before.run([&] {
    platform::Sleep(0.2);  // the click is over before the field opens
    GetField(kRow, kColumn, f.width, f.kind, kFill, AttrYellowOnBlue, AttrBrightOnBlue, f.startMode,
             7, 1, f.mousePresent, f.sound, f.initial, f.result, f.exitKey);
  }));
  EXPECT_EQ(f.exitKey, "\r");

  Machine off;
  off.wait(0.1).click(3, 3).keys("Enter");
  Field g{.mousePresent = 0};
  EXPECT_EQ(RunField(off, g), RunEnd::Returned);
  EXPECT_EQ(g.exitKey, "\r");
}

TEST(GetField, AltHeldLeavesAtOnceWithTheExitKeyUnchanged) {
  Machine m;
  m.keys("5", "Alt+X", "6");
  Field f{.initial = "345", .exitKey = "previous"};
  std::string next;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    GetField(kRow, kColumn, f.width, f.kind, kFill, AttrYellowOnBlue, AttrBrightOnBlue, f.startMode,
             7, 1, f.mousePresent, f.sound, f.initial, f.result, f.exitKey);
    next = InKey();
  }));
  EXPECT_EQ(f.exitKey, "previous");
  EXPECT_EQ(f.result, "545");
  EXPECT_EQ(m.attr(kRow, kColumn), AttrBrightOnBlue);
  EXPECT_EQ(next, "6");  // the Alt key is taken, so the next field does not end at once
}

TEST(GetField, CutsTheInitialTextInTheCallersVariable) {
  Machine m;
  m.keys("Enter");
  Field f{.width = 4, .initial = "123456"};
  EXPECT_EQ(RunField(m, f), RunEnd::Returned);
  EXPECT_EQ(f.initial, "1234");
  EXPECT_EQ(f.result, "1234");
  EXPECT_EQ(m.text(kRow, kColumn, 6), "1234  ");
}

TEST(GetField, AFieldOfWidthZeroRefusesEveryCharacter) {
  Machine m;
  m.keys("End", "1", "Backspace", "Del", "Ins", "2", "Tab");
  Field f{.width = 0, .initial = "abc"};
  EXPECT_EQ(RunField(m, f), RunEnd::Returned);
  EXPECT_EQ(f.initial, "");
  EXPECT_EQ(f.result, "");
  EXPECT_EQ(f.exitKey, "\t");
  EXPECT_EQ(Beeps(m), 4u);
  EXPECT_EQ(m.text(kRow, kColumn, 2), "  ");
}

TEST(GetField, RefusedKeysAreSilentWithSoundZero) {
  Machine m;
  m.keys("a", "Backspace", "Enter");
  Field f{.kind = "I", .sound = 0};
  EXPECT_EQ(RunField(m, f), RunEnd::Returned);
  EXPECT_TRUE(m.sounds().empty());
}
