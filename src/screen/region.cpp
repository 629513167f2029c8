#include "screen/region.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "screen/window.h"

namespace {

constexpr size_t kTrailerWords = 3;

uint16_t CellWord(int row, int column) {
  const uint8_t* cell = ScreenCell(row, column);
  return cell == nullptr ? 0 : static_cast<uint16_t>(cell[0] | cell[1] << 8);
}

void PutCellWord(int row, int column, uint16_t word) {
  if (uint8_t* cell = ScreenCellToWrite(row, column)) {
    cell[0] = static_cast<uint8_t>(word & 0xFF);
    cell[1] = static_cast<uint8_t>(word >> 8);
  }
}

// A trailer word: a column in the low byte, a row in the high byte, both 0-based.
uint16_t Corner(int row, int column) {
  return static_cast<uint16_t>(((column - 1) & 0xFF) | ((row - 1) & 0xFF) << 8);
}

// A rectangle, 1-based and inclusive.
struct Rect {
  int top, left, bottom, right;
};

size_t Cells(const Rect& rect) {
  return static_cast<size_t>(std::max(rect.bottom - rect.top + 1, 0) *
                             std::max(rect.right - rect.left + 1, 0));
}

// The rectangle a record covers, read back from its two corner words; push and pop both
// take it from here so they always agree on the record's size.
Rect FromCorners(uint16_t leftTop, uint16_t rightBottom) {
  return {(leftTop >> 8) + 1, (leftTop & 0xFF) + 1, (rightBottom >> 8) + 1,
          (rightBottom & 0xFF) + 1};
}

void PushRecord(int top, int left, int bottom, int right, uint16_t implode, WindowStack& stack) {
  if (stack.empty()) stack.resize(1, 0);
  const uint16_t leftTop = Corner(top, left);
  const uint16_t rightBottom = Corner(bottom, right);
  const Rect rect = FromCorners(leftTop, rightBottom);
  const size_t start = 1 + stack[0] / 2;
  const size_t end = start + Cells(rect) + kTrailerWords;
  // The controls' buffers always have room; a bigger push grows the buffer, never overruns.
  if (stack.size() < end) stack.resize(end, 0);
  size_t at = start;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    for (int column = rect.left; column <= rect.right; ++column) {
      stack[at++] = CellWord(row, column);
    }
  }
  stack[at++] = leftTop;
  stack[at++] = rightBottom;
  stack[at] = implode;
  stack[0] = static_cast<uint16_t>((end - 1) * 2);
}

void ImplodeSweep() {
  int k = 1;
  for (int divisor = -200 + 300; divisor < 3000; divisor += 300, ++k) {
    SpeakerTone(static_cast<int16_t>(divisor), (10 + k) * 850);
  }
}

// The rectangle the window and its shadow cover, cut at the top and left screen edges.
Rect CoveredRect(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t shadow) {
  Rect rect{top, left, bottom, right};
  switch (std::abs(shadow)) {
    case 2:
      rect.top -= 1;
      rect.left -= 2;
      break;
    case 3:
      rect.top -= 1;
      rect.right += 2;
      break;
    case 4:
      rect.bottom += 1;
      rect.right += 2;
      break;
    case 5:
      rect.bottom += 1;
      rect.left -= 2;
      break;
    default:
      break;
  }
  rect.top = std::max(rect.top, 1);
  rect.left = std::max(rect.left, 1);
  return rect;
}

void SaveWindow(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t shadow,
                int16_t sound, WindowStack& stack) {
  const Rect rect = CoveredRect(top, left, bottom, right, shadow);
  const uint16_t implode = shadow < 0 && sound == 1 ? 1 : 0;
  PushRecord(rect.top, rect.left, rect.bottom, rect.right, implode, stack);
}

// The rectangle of a plain copy, cut at the last screen row and column 80.
Rect ClippedRect(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  return {top, left, std::min<int>(bottom, platform::VideoRows()),
          std::min<int>(right, platform::kColumns)};
}

}  // namespace

WindowStack NewWindowStack(size_t lastWord) { return WindowStack(lastWord + 1, 0); }

void OpenWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                int16_t bottom, int16_t right, int16_t attribute, int16_t frame, int16_t shadow,
                int16_t sound, WindowStack& stack) {
  SaveWindow(top, left, bottom, right, shadow, sound, stack);
  ExplodeWindow(title, titlePosition, top, left, bottom, right, attribute, frame, shadow, sound);
}

void OpenWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                int16_t bottom, int16_t right, int16_t attribute, const std::string& frame,
                int16_t shadow, int16_t sound, WindowStack& stack) {
  SaveWindow(top, left, bottom, right, shadow, sound, stack);
  ExplodeWindow(title, titlePosition, top, left, bottom, right, attribute, frame, shadow, sound);
}

void CloseWindow(WindowStack& stack) {
  if (stack.empty() || stack[0] == 0) return;
  const size_t end = 1 + stack[0] / 2;
  if (end > stack.size() || end < 1 + kTrailerWords) return;  // not a stack we pushed onto
  const uint16_t implode = stack[end - 1];
  const Rect rect = FromCorners(stack[end - 3], stack[end - 2]);
  if (Cells(rect) + 1 + kTrailerWords > end) return;
  const size_t start = end - kTrailerWords - Cells(rect);
  size_t at = start;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    for (int column = rect.left; column <= rect.right; ++column) {
      PutCellWord(row, column, stack[at++]);
    }
  }
  stack[0] = static_cast<uint16_t>((start - 1) * 2);
  if (implode == 1) ImplodeSweep();
}

void SaveRegion(int16_t top, int16_t left, int16_t bottom, int16_t right,
                std::vector<uint16_t>& buffer) {
  const Rect rect = ClippedRect(top, left, bottom, right);
  if (buffer.size() < Cells(rect)) buffer.resize(Cells(rect), 0);
  size_t at = 0;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    for (int column = rect.left; column <= rect.right; ++column) {
      buffer[at++] = CellWord(row, column);
    }
  }
}

void RestoreRegion(int16_t top, int16_t left, int16_t bottom, int16_t right,
                   const std::vector<uint16_t>& buffer) {
  const Rect rect = ClippedRect(top, left, bottom, right);
  size_t at = 0;
  for (int row = rect.top; row <= rect.bottom && at < buffer.size(); ++row) {
    for (int column = rect.left; column <= rect.right && at < buffer.size(); ++column) {
      PutCellWord(row, column, buffer[at++]);
    }
  }
}
