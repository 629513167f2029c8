#include "screen/region.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/machine.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/screen.h"

namespace {

constexpr int16_t kBox = 0x1F;

// Writes a distinct character and attribute into every cell, so any cell restored wrongly
// or left changed shows up.
void Pattern(int rows) {
  for (int16_t row = 1; row <= rows; ++row) {
    for (int16_t column = 1; column <= 80; ++column) {
      const char character = static_cast<char>('!' + (row * 80 + column) % 90);
      FastPrint(std::string(1, character), row, column, static_cast<int16_t>(row % 8 + 1));
    }
  }
}

uint16_t Cell(const Machine& m, int row, int column) {
  return static_cast<uint16_t>(m.character(row, column) | m.attr(row, column) << 8);
}

TEST(WindowStack, PushesARecordOfCellsPositionsAndImplodeFlag) {
  Machine m;
  WindowStack stack = NewWindowStack();
  ASSERT_EQ(stack.size(), 2001u);
  std::vector<uint16_t> before;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Pattern(25);
    for (int row = 5; row <= 6; ++row) {
      for (int column = 10; column <= 12; ++column) before.push_back(Cell(m, row, column));
    }
    OpenWindow("", 1, 5, 10, 6, 12, kBox, 1, 0, 0, stack);
  }));
  EXPECT_EQ(stack[0], 2 * 3 * 2 + 6);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(stack[1 + i], before[i]) << "cell " << i;
  EXPECT_EQ(stack[7], (10 - 1) | (5 - 1) << 8);
  EXPECT_EQ(stack[8], (12 - 1) | (6 - 1) << 8);
  EXPECT_EQ(stack[9], 0);
  EXPECT_EQ(m.character(5, 10), 0xC9) << "the window is drawn";
}

TEST(WindowStack, ExtendsTheSavedRectangleByTheShadowCutAtRowAndColumnOne) {
  struct Case {
    int16_t top, left, bottom, right, shadow, sound;
    int savedTop, savedLeft, savedBottom, savedRight, implode;
  };
  const Case cases[] = {
      {5, 10, 8, 20, 0, 0, 5, 10, 8, 20, 0},  {5, 10, 8, 20, 1, 1, 5, 10, 8, 20, 0},
      {5, 10, 8, 20, 2, 0, 4, 8, 8, 20, 0},   {5, 10, 8, 20, 3, 0, 4, 10, 8, 22, 0},
      {5, 10, 8, 20, 4, 0, 5, 10, 9, 22, 0},  {5, 10, 8, 20, 5, 0, 5, 8, 9, 20, 0},
      {5, 10, 8, 20, -4, 1, 5, 10, 9, 22, 1}, {5, 10, 8, 20, -4, 2, 5, 10, 9, 22, 0},
      {5, 10, 8, 20, -4, 3, 5, 10, 9, 22, 0}, {5, 10, 8, 20, 4, 1, 5, 10, 9, 22, 0},
      {1, 1, 4, 6, 2, 0, 1, 1, 4, 6, 0},      {1, 2, 4, 6, -2, 1, 1, 1, 4, 6, 1},
      {1, 1, 4, 6, 3, 0, 1, 1, 4, 8, 0},      {2, 1, 4, 6, 5, 0, 2, 1, 5, 6, 0},
  };
  for (const auto& c : cases) {
    Machine m;
    WindowStack stack = NewWindowStack();
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      OpenWindow("", 1, c.top, c.left, c.bottom, c.right, kBox, 1, c.shadow, c.sound, stack);
    }));
    const int cells = (c.savedBottom - c.savedTop + 1) * (c.savedRight - c.savedLeft + 1);
    ASSERT_EQ(stack[0], cells * 2 + 6) << "shadow " << c.shadow << " at " << c.top << "," << c.left;
    EXPECT_EQ(stack[1 + cells], (c.savedLeft - 1) | (c.savedTop - 1) << 8) << c.shadow;
    EXPECT_EQ(stack[2 + cells], (c.savedRight - 1) | (c.savedBottom - 1) << 8) << c.shadow;
    EXPECT_EQ(stack[3 + cells], c.implode) << "shadow " << c.shadow << ", sound " << c.sound;
  }
}

TEST(WindowStack, CloseRestoresEveryCellIncludingTheShadowsAndASecondCloseDoesNothing) {
  for (const int16_t shadow : {2, 3, 4, 5, -4}) {
    Machine m;
    WindowStack stack = NewWindowStack();
    std::string before, opened, closed, changed, closedTwice;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Pattern(25);
      before = AllCells();
      OpenWindow("Box", 2, 6, 20, 12, 50, kBox, 1, shadow, 0, stack);
      opened = AllCells();
      CloseWindow(stack);
      closed = AllCells();
      FastPrint("changed", 8, 30, 0x4E);
      changed = AllCells();
      CloseWindow(stack);
      closedTwice = AllCells();
    }));
    EXPECT_NE(opened, before);
    EXPECT_EQ(closed, before) << "shadow " << shadow;
    EXPECT_EQ(stack[0], 0);
    EXPECT_EQ(closedTwice, changed) << "the second close changes nothing";
  }
}

TEST(WindowStack, PopsInReverseOrderAndTheBufferCanBeReused) {
  Machine m;
  WindowStack stack = NewWindowStack();
  std::string before, afterFirst, afterBoth;
  uint16_t usedByFirst = 0;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Pattern(25);
    before = AllCells();
    OpenWindow("", 1, 3, 3, 10, 40, kBox, 2, 4, 0, stack);
    afterFirst = AllCells();
    usedByFirst = stack[0];
    OpenWindow("", 1, 8, 30, 15, 70, 0x4E, 1, 4, 0, stack);
    CloseWindow(stack);
    EXPECT_EQ(stack[0], usedByFirst);
    EXPECT_EQ(AllCells(), afterFirst);
    CloseWindow(stack);
    EXPECT_EQ(AllCells(), before);
    OpenWindow("", 1, 3, 3, 10, 40, kBox, 2, 4, 0, stack);
    EXPECT_EQ(stack[0], usedByFirst);
    EXPECT_EQ(AllCells(), afterFirst);
  }));
}

TEST(WindowStack, ClosePlaysTheImplodeSweepOnlyAfterAnExplodeWithTheRisingSweep) {
  struct Case {
    int16_t shadow, sound;
    bool implode;
  };
  const Case cases[] = {{-4, 1, true},  {-1, 1, true},  {4, 1, false}, {1, 1, false},
                        {-4, 0, false}, {-4, 2, false}, {-4, 3, false}};
  for (const auto& c : cases) {
    Machine m;
    WindowStack stack = NewWindowStack();
    EXPECT_EQ(m.run([&] { OpenWindow("", 1, 5, 10, 10, 30, kBox, 1, c.shadow, c.sound, stack); }),
              RunEnd::Returned);
    m.clearSounds();
    EXPECT_EQ(m.run([&] { CloseWindow(stack); }), RunEnd::Returned);
    const auto& sounds = m.sounds();
    if (!c.implode) {
      EXPECT_TRUE(sounds.empty()) << "shadow " << c.shadow << ", sound " << c.sound;
      continue;
    }
    ASSERT_EQ(sounds.size(), 10u) << "shadow " << c.shadow;
    for (int k = 1; k <= 10; ++k) {
      const auto& tone = sounds[k - 1].request;
      EXPECT_EQ(tone.kind, platform::SoundRequest::Tone);
      EXPECT_DOUBLE_EQ(tone.hertz, 1193182.0 / (100 + 300 * (k - 1))) << "tone " << k;
      EXPECT_DOUBLE_EQ(tone.seconds, (10 + k) * 850.0 / platform::kCountsPerSecond) << k;
    }
  }
}

TEST(WindowStack, CloseOnAnEmptyStackDoesNothing) {
  Machine m;
  WindowStack stack = NewWindowStack();
  std::string before, after;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Pattern(25);
    before = AllCells();
    CloseWindow(stack);
    after = AllCells();
  }));
  EXPECT_EQ(after, before);
  EXPECT_EQ(stack, NewWindowStack());
  EXPECT_TRUE(m.sounds().empty());
}

TEST(WindowStack, APushBeyondTheBufferGrowsIt) {
  Machine m{{.rows = 50}};
  WindowStack stack = NewWindowStack(10);
  std::string before;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Pattern(50);
    before = AllCells();
    OpenWindow("", 1, 1, 1, 50, 80, kBox, 1, 0, 0, stack);
  }));
  EXPECT_EQ(stack[0], 50 * 80 * 2 + 6);
  EXPECT_GE(stack.size(), 1u + 50 * 80 + 3);
  EXPECT_EQ(m.run([&] { CloseWindow(stack); }), RunEnd::Returned);
  EXPECT_EQ(AllCells(), before);
}

TEST(SaveRegion, CopiesARectangleRowByRowAndRestoresIt) {
  Machine m;
  std::vector<uint16_t> buffer;
  std::vector<uint16_t> expected;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Pattern(25);
    for (int row = 4; row <= 6; ++row) {
      for (int column = 10; column <= 13; ++column) expected.push_back(Cell(m, row, column));
    }
    SaveRegion(4, 10, 6, 13, buffer);
  }));
  ASSERT_GE(buffer.size(), expected.size());
  EXPECT_EQ(std::vector<uint16_t>(buffer.begin(), buffer.begin() + 12), expected);

  std::string before;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    before = AllCells();
    FastPrint("XXXX", 4, 10, 0x4E);
    FastPrint("XXXX", 6, 10, 0x4E);
    RestoreRegion(4, 10, 6, 13, buffer);
  }));
  EXPECT_EQ(AllCells(), before);
}

TEST(SaveRegion, StopsAtTheLastRowAndColumnEighty) {
  struct Case {
    int16_t rows, top, left, bottom, right;
    int cells;
  };
  const Case cases[] = {
      {25, 24, 79, 30, 79, 2 * 1},
      {25, 24, 79, 25, 90, 2 * 2},
      {50, 48, 1, 60, 80, 3 * 80},
      {25, 1, 1, 25, 80, 25 * 80},
  };
  for (const auto& c : cases) {
    Machine m{{.rows = c.rows}};
    std::vector<uint16_t> buffer(4000, 0xAAAA);
    std::vector<uint16_t> expected;
    std::string before;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Pattern(c.rows);
      for (int row = c.top; row <= std::min<int>(c.bottom, c.rows); ++row) {
        for (int column = c.left; column <= std::min<int>(c.right, 80); ++column) {
          expected.push_back(Cell(m, row, column));
        }
      }
      before = AllCells();
      SaveRegion(c.top, c.left, c.bottom, c.right, buffer);
    }));
    ASSERT_EQ(static_cast<int>(expected.size()), c.cells);
    EXPECT_EQ(std::vector<uint16_t>(buffer.begin(), buffer.begin() + c.cells), expected);
    EXPECT_EQ(buffer[c.cells], 0xAAAA) << "nothing copied past the clipped rectangle";
    EXPECT_EQ(m.run([&] { RestoreRegion(c.top, c.left, c.bottom, c.right, buffer); }),
              RunEnd::Returned);
    EXPECT_EQ(AllCells(), before);
  }
}

TEST(WindowStack, AWindowPastTheScreensEdgeDrawsAndRestoresOnlyTheCellsOnIt) {
  Machine m;
  WindowStack stack = NewWindowStack();
  std::string before, opened;
  EXPECT_EQ(RunEnd::Returned, m.run([&] {
    Pattern(25);
    before = AllCells();
    OpenWindow("Overhang", 1, 23, 75, 28, 86, kBox, 1, 4, 0, stack);
    opened = AllCells();
    CloseWindow(stack);
  }));
  const auto cell = [](int row, int column) { return ((row - 1) * 80 + column - 1) * 2; };
  EXPECT_EQ(static_cast<uint8_t>(opened[cell(23, 75)]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(opened[cell(25, 80) + 1]), kBox);
  for (const int row : {24, 25}) {
    EXPECT_EQ(opened.substr(cell(row, 1), 2 * 70), before.substr(cell(row, 1), 2 * 70))
        << "nothing runs on into the start of row " << row;
  }
  EXPECT_EQ(AllCells(), before);
}

}  // namespace
