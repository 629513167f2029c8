#include "screen/window.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/platform.h"

namespace {

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kShadowAttribute = 0x08;
constexpr int kPauseCounts = 416;
constexpr int kPausesPerFill = 51;
constexpr double kTimerHertz = 1193182;

// The frame styles, eight characters each: top-left corner, top edge, top-right corner,
// right edge, bottom-right corner, bottom edge, bottom-left corner, left edge.
constexpr uint8_t kFrameStyles[6][8] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA},  // double
    {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3},  // single
    {0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3},  // double horizontal, single vertical
    {0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA},  // single horizontal, double vertical
    {0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB, 0xDB},  // solid block
};
// The characters either side of a title in styles 0-4.
constexpr uint8_t kTitleBrackets[5][2] = {
    {0x20, 0x20}, {0xB5, 0xC6}, {0xB4, 0xC3}, {0xB5, 0xC6}, {0xB4, 0xC3}};

enum Edge { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

struct FrameChars {
  std::array<uint8_t, 8> edges;
  std::array<uint8_t, 2> topBrackets;     // around a title on the top border
  std::array<uint8_t, 2> bottomBrackets;  // and on the bottom border
};

// A rectangle, 0-based and inclusive.
struct Box {
  int top, left, bottom, right;
};

void PutCell(int row0, int column0, uint8_t character, uint8_t attribute) {
  if (uint8_t* cell = ScreenCellToWrite(row0 + 1, column0 + 1)) {
    cell[0] = character;
    cell[1] = attribute;
  }
}

// The paced fill: about 51 pauses whatever the height, the short rectangles waiting longer
// before they appear, so every box takes the same time to draw on any machine.
void PacedFill(const Box& box, uint8_t attribute) {
  const int height = box.bottom - box.top + 1;
  for (int i = 0; i < kPausesPerFill - height; ++i) platform::TimerPause(kPauseCounts);
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int column = box.left; column <= box.right; ++column) {
      PutCell(row, column, kBlank, attribute);
    }
    platform::TimerPause(kPauseCounts);
  }
}

void RisingSweep() {
  int k = 1;
  for (int divisor = 2010 - 200; divisor >= 0; divisor -= 200, ++k) {
    SpeakerTone(static_cast<int16_t>(divisor), (20 - k) * 700);
  }
}

// Grows the box out of its centre cell by a tenth of its height and width a step.
void Explode(const Box& box, uint8_t attribute, int16_t sound) {
  const int rowStep = std::max((box.bottom - box.top + 1) / 10, 1);
  const int columnStep = std::max((box.right - box.left + 1) / 10, 1);
  const int centreRow = (box.top + box.bottom) / 2;
  const int centreColumn = (box.left + box.right) / 2;
  Box grown{centreRow, centreColumn, centreRow, centreColumn};
  if (sound == 1) {
    RisingSweep();
    PacedFill(grown, attribute);
  }
  for (;;) {
    grown.top -= rowStep;
    if (grown.top <= box.top) return;
    grown.left -= columnStep;
    if (grown.left <= box.left) return;
    grown.bottom += rowStep;
    if (grown.bottom >= box.bottom) return;
    grown.right += columnStep;
    if (grown.right >= box.right) return;
    PacedFill(grown, attribute);
  }
}

void DrawBoxFrame(const Box& box, uint8_t attribute, const FrameChars& frame) {
  const auto& edge = frame.edges;
  for (int column = box.left; column <= box.right; ++column) {
    PutCell(box.top, column, edge[Top], attribute);
    PutCell(box.bottom, column, edge[Bottom], attribute);
  }
  for (int row = box.top; row < box.bottom; ++row) {
    PutCell(row, box.left, edge[Left], attribute);
    PutCell(row, box.right, edge[Right], attribute);
  }
  PutCell(box.top, box.left, edge[TopLeft], attribute);
  PutCell(box.top, box.right, edge[TopRight], attribute);
  PutCell(box.bottom, box.right, edge[BottomRight], attribute);
  PutCell(box.bottom, box.left, edge[BottomLeft], attribute);
}

void Recolour(int row0, int firstColumn0, int lastColumn0) {
  for (int column = firstColumn0; column <= lastColumn0; ++column) {
    if (uint8_t* cell = ScreenCellToWrite(row0 + 1, column + 1)) cell[1] = kShadowAttribute;
  }
}

// A shadow is a row under or over the box, shifted two columns sideways, and two columns
// beside it, shifted one row up or down.
void DrawShadow(const Box& box, int shadow) {
  if (shadow < 2 || shadow > 5) return;
  const bool upper = shadow == 2 || shadow == 3;
  const bool leftSide = shadow == 2 || shadow == 5;
  const int rowShift = upper ? -1 : 1;
  const int columnShift = leftSide ? -2 : 2;
  const int sideColumn = leftSide ? box.left - 2 : box.right + 1;
  Recolour(upper ? box.top - 1 : box.bottom + 1, box.left + columnShift, box.right + columnShift);
  for (int row = box.top + rowShift; row <= box.bottom + rowShift; ++row) {
    Recolour(row, sideColumn, sideColumn + 1);
  }
}

// The brackets keep the border's attribute; the title's characters take titleAttribute.
void DrawTitle(const std::string& title, int position, const Box& box, uint8_t titleAttribute,
               const FrameChars& frame) {
  if (position < 1 || position > 6) position = 1;
  const int length = static_cast<int>(title.size());
  const int width = box.right - box.left + 1;
  int column = box.left + 2;
  if (position == 2 || position == 5) column = box.left + width / 2 - (length + 2) / 2;
  if (position == 3 || position == 6) column = box.left + width - length - 4;
  const bool onTop = position <= 3;
  const int row = onTop ? box.top : box.bottom;
  const auto& brackets = onTop ? frame.topBrackets : frame.bottomBrackets;
  auto putBracket = [row](int at, uint8_t character) {
    if (uint8_t* cell = ScreenCellToWrite(row + 1, at + 1)) cell[0] = character;
  };
  putBracket(column, brackets[0]);
  for (int i = 0; i < length; ++i) {
    PutCell(row, column + 1 + i, static_cast<uint8_t>(title[i]), titleAttribute);
  }
  putBracket(column + 1 + length, brackets[1]);
}

void PlaySound(platform::SoundRequest::Kind kind, double hertz) {
  platform::SoundRequest request;
  request.kind = kind;
  request.hertz = hertz;
  platform::Speaker(request);
}

void DrawBox(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
             int16_t bottom, int16_t right, int16_t attribute, const FrameChars& frame,
             int16_t shadow, int16_t sound) {
  const Box box{top - 1, left - 1, bottom - 1, right - 1};
  const auto boxAttribute = static_cast<uint8_t>(attribute);
  int position = titlePosition;
  uint8_t titleAttribute = boxAttribute;
  if (position < 0) {
    position = -position;
    titleAttribute = static_cast<uint8_t>(boxAttribute % 16 % 8 * 16 + boxAttribute / 16);
  }
  int shadowKind = shadow;
  if (shadowKind < 0) {
    shadowKind = -shadowKind;
    Explode(box, boxAttribute, sound);
  }
  PacedFill(box, boxAttribute);
  if (box.bottom - box.top + 1 > 1) DrawBoxFrame(box, boxAttribute, frame);
  DrawShadow(box, shadowKind);
  if (!title.empty()) DrawTitle(title, position, box, titleAttribute, frame);
  if (sound == 2) PlaySound(platform::SoundRequest::Click, kTimerHertz / 880);
  if (sound == 3) PlaySound(platform::SoundRequest::Bell, 0);
}

}  // namespace

void SpeakerTone(int16_t divisor, int32_t counts) {
  platform::SoundRequest tone;
  tone.kind = platform::SoundRequest::Tone;
  tone.hertz = kTimerHertz / divisor;
  tone.seconds = static_cast<double>(counts) / platform::kCountsPerSecond;
  platform::Speaker(tone);
}

namespace {

bool OnScreen(int row, int column) {
  return row >= 1 && row <= platform::VideoRows() && column >= 1 && column <= platform::kColumns;
}

size_t CellIndex(int row, int column) {
  return static_cast<size_t>((row - 1) * platform::kColumns + (column - 1));
}

}  // namespace

const uint8_t* ScreenCell(int row, int column) {
  return OnScreen(row, column) ? platform::VideoMemory() + CellIndex(row, column) * 2 : nullptr;
}

uint8_t* ScreenCellToWrite(int row, int column) {
  return OnScreen(row, column) ? platform::VideoToWrite(CellIndex(row, column), 1) : nullptr;
}

std::string FrameStyleCharacters(int16_t style) {
  const int row = style >= 0 && style <= 5 ? style : 0;
  return std::string(std::begin(kFrameStyles[row]), std::end(kFrameStyles[row]));
}

void ExplodeWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                   int16_t bottom, int16_t right, int16_t attribute, int16_t frame, int16_t shadow,
                   int16_t sound) {
  // A style outside the table draws as style 0 rather than reading past it.
  const int style = frame >= 0 && frame <= 5 ? frame : 0;
  FrameChars chosen{};
  for (int i = 0; i < 8; ++i) chosen.edges[i] = kFrameStyles[style][i];
  if (style == 5) {
    chosen.topBrackets = {chosen.edges[Top], chosen.edges[Top]};
    chosen.bottomBrackets = {chosen.edges[Bottom], chosen.edges[Bottom]};
  } else {
    chosen.topBrackets =
        chosen.bottomBrackets = {kTitleBrackets[style][0], kTitleBrackets[style][1]};
  }
  DrawBox(title, titlePosition, top, left, bottom, right, attribute, chosen, shadow, sound);
}

void ExplodeWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                   int16_t bottom, int16_t right, int16_t attribute, const std::string& frame,
                   int16_t shadow, int16_t sound) {
  FrameChars custom{};
  for (size_t i = 0; i < 8; ++i) {
    custom.edges[i] = i < frame.size() ? static_cast<uint8_t>(frame[i]) : kBlank;
  }
  custom.topBrackets = custom.bottomBrackets = {custom.edges[Top], custom.edges[Top]};
  DrawBox(title, titlePosition, top, left, bottom, right, attribute, custom, shadow, sound);
}
