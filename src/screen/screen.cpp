#include "screen/screen.h"

#include <algorithm>
#include <initializer_list>

#include "core/basic.h"
#include "platform/platform.h"

int16_t AdapterType, ColorMode, LcdMode, MousePresent, ScreenRows, ListRows, TableRows, CenterRow;

int16_t Black, Blue, Green, Cyan, Red, Magenta, Brown, White, Gray, LightBlue, LightGreen,
    LightCyan, LightRed, LightMagenta, Yellow, BrightWhite;

int16_t AttrBrightOnBlue, AttrCyanOnBlue, AttrYellowOnBlue, AttrBlackOnBlue, AttrBrightOnCyan,
    AttrYellowOnCyan, AttrBlackOnCyan, AttrBrightOnBrown, AttrBlackOnBrown, AttrBrightOnBlack,
    AttrBrightOnLightGreen, AttrBrightOnLightRed, AttrBrightOnGreen, AttrYellowOnGreen,
    AttrBlackOnGreen, AttrBrightOnRed, AttrYellowOnRed, AttrLightRedOnBlack, AttrYellowOnBlack;

namespace {

int16_t currentAttribute = 0x07;

int16_t Compose(int16_t background, int16_t foreground) {
  return static_cast<int16_t>(background * 16 + foreground);
}

void SetPalette(int16_t c) {
  int16_t* const palette[] = {
      &Black, &Blue,      &Green,      &Cyan,      &Red,      &Magenta,      &Brown,  &White,
      &Gray,  &LightBlue, &LightGreen, &LightCyan, &LightRed, &LightMagenta, &Yellow, &BrightWhite};
  Black = 0;
  for (int16_t k = 1; k <= 8; ++k) *palette[k] = static_cast<int16_t>(k * c);
  for (int16_t k = 9; k <= 14; ++k) *palette[k] = static_cast<int16_t>(k * c + (c == 0 ? 15 : 0));
  BrightWhite = 15;
}

void SetMonochromeAttributes() {
  for (int16_t* bright :
       {&AttrBrightOnBlue, &AttrCyanOnBlue, &AttrYellowOnBlue, &AttrBrightOnCyan, &AttrYellowOnCyan,
        &AttrBlackOnCyan, &AttrBrightOnBrown, &AttrBlackOnBrown, &AttrBrightOnBlack,
        &AttrBrightOnLightGreen, &AttrBrightOnLightRed, &AttrBrightOnGreen, &AttrYellowOnGreen,
        &AttrBlackOnGreen, &AttrBrightOnRed, &AttrYellowOnBlack}) {
    *bright = 15;
  }
  AttrBlackOnBlue = 7;
  AttrYellowOnRed = 7;
  AttrLightRedOnBlack = 7;
}

}  // namespace

void SetDisplayMode(int16_t rows) {
  ScreenRows = rows;
  CenterRow = static_cast<int16_t>(ScreenRows / 2);
  ListRows = static_cast<int16_t>(ScreenRows - 13);
  TableRows = static_cast<int16_t>(ScreenRows - 12);
  platform::SetTextMode(ScreenRows);
}

int16_t WorkBottom() { return static_cast<int16_t>(ScreenRows - 1); }

void ResetDisplayState() {
  AdapterType = ColorMode = LcdMode = MousePresent = 0;
  ScreenRows = 25;
  ListRows = 12;
  TableRows = 13;
  CenterRow = 12;
  for (int16_t* variable : {&Black,
                            &Blue,
                            &Green,
                            &Cyan,
                            &Red,
                            &Magenta,
                            &Brown,
                            &White,
                            &Gray,
                            &LightBlue,
                            &LightGreen,
                            &LightCyan,
                            &LightRed,
                            &LightMagenta,
                            &Yellow,
                            &BrightWhite,
                            &AttrBrightOnBlue,
                            &AttrCyanOnBlue,
                            &AttrYellowOnBlue,
                            &AttrBlackOnBlue,
                            &AttrBrightOnCyan,
                            &AttrYellowOnCyan,
                            &AttrBlackOnCyan,
                            &AttrBrightOnBrown,
                            &AttrBlackOnBrown,
                            &AttrBrightOnBlack,
                            &AttrBrightOnLightGreen,
                            &AttrBrightOnLightRed,
                            &AttrBrightOnGreen,
                            &AttrYellowOnGreen,
                            &AttrBlackOnGreen,
                            &AttrBrightOnRed,
                            &AttrYellowOnRed,
                            &AttrLightRedOnBlack,
                            &AttrYellowOnBlack}) {
    *variable = 0;
  }
  currentAttribute = 0x07;
}

void DetectAdapter(int16_t& code) { code = platform::DisplayClass(); }

void GetScreenSize(int16_t& lastRow, int16_t& lastColumn) {
  lastRow = std::max<int16_t>(static_cast<int16_t>(platform::VideoRows() - 1), 24);
  lastColumn = platform::kColumns - 1;
}

void SetColorScheme() {
  const int16_t c = ColorMode;
  SetPalette(c);
  if (c == 0) {
    SetMonochromeAttributes();
    return;
  }
  AttrBrightOnBlue = Compose(Blue, BrightWhite);
  AttrCyanOnBlue = Compose(Blue, LightCyan);
  AttrYellowOnBlue = Compose(Blue, Yellow);
  AttrBlackOnBlue = Compose(Blue, Black);
  AttrBrightOnCyan = Compose(Cyan, BrightWhite);
  AttrYellowOnCyan = Compose(Cyan, Yellow);
  AttrBlackOnCyan = Compose(Cyan, Black);
  AttrBrightOnBrown = Compose(Brown, BrightWhite);
  AttrBlackOnBrown = Compose(Brown, Black);
  AttrBrightOnBlack = Compose(Black, BrightWhite);
  AttrBrightOnLightGreen = Compose(LightGreen, BrightWhite);
  AttrBrightOnLightRed = Compose(LightRed, BrightWhite);
  AttrYellowOnBlack = Compose(Black, Yellow);
  if (LcdMode == 0) {
    AttrBrightOnGreen = Compose(Green, BrightWhite);
    AttrYellowOnGreen = Compose(Green, Yellow);
    AttrBlackOnGreen = Compose(Green, Black);
    AttrBrightOnRed = Compose(Red, BrightWhite);
    AttrYellowOnRed = Compose(Red, Yellow);
    AttrLightRedOnBlack = Compose(Black, LightRed);
    return;
  }
  // LCD panels show blue and green poorly: both become magenta.
  AttrBrightOnBlue = AttrBrightOnGreen = Compose(Magenta, BrightWhite);
  AttrCyanOnBlue = Compose(Magenta, LightCyan);
  AttrYellowOnBlue = AttrYellowOnGreen = Compose(Magenta, Yellow);
  AttrBlackOnBlue = AttrBlackOnGreen = Compose(Magenta, Black);
  Blue = Magenta;
  AttrBrightOnRed = Compose(White, BrightWhite);
  AttrYellowOnRed = Compose(White, Yellow);
  AttrLightRedOnBlack = Compose(Black, White);
}

void FastPrint(const std::string& text, int16_t row, int16_t column, int16_t attribute) {
  if (text.empty()) return;
  const size_t cells = static_cast<size_t>(platform::VideoRows()) * platform::kColumns;
  const auto first = static_cast<size_t>((row - 1) * platform::kColumns + column - 1);
  if (first >= cells) return;
  const size_t count = std::min(text.size(), cells - first);  // video memory ends there
  uint8_t* const video = platform::VideoToWrite(first, count);
  for (size_t i = 0; i < count; ++i) {
    video[i * 2] = static_cast<uint8_t>(text[i]);
    video[i * 2 + 1] = static_cast<uint8_t>(attribute);
  }
}

void Color(int16_t foreground, int16_t background) {
  const int blink = (foreground & 16) != 0 ? 128 : 0;
  currentAttribute = static_cast<int16_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

int16_t CurrentAttribute() { return currentAttribute; }

void Locate(int16_t row, int16_t column) { platform::SetCursorPosition(row, column); }

void ShowCursor(bool visible) { platform::SetCursorVisible(visible); }

void CursorShape(int16_t firstScanLine, int16_t lastScanLine) {
  platform::SetCursorShape(firstScanLine, lastScanLine);
}

void Print(const std::string& text) {
  const auto& cursor = platform::Cursor();
  const int16_t row = cursor.row;
  const int16_t column = cursor.column;
  // A text that fits is printed whole, up to column 80; one that would run past it stops
  // short of column 80, so the frame standing there stays whole.
  const int room = std::max(platform::kColumns + 1 - column, 0);
  const bool fits = static_cast<int>(text.size()) <= room;
  const int shown = fits ? room : std::max(room - 1, 0);
  FastPrint(text.substr(0, static_cast<size_t>(shown)), row, column, currentAttribute);
  const int end = std::min<int>(column + static_cast<int>(text.size()), platform::kColumns + 1);
  platform::SetCursorPosition(row, static_cast<int16_t>(end));
}

void PrintUsing(const std::string& picture, float value) { Print(FormatUsing(picture, value)); }

void Cls() {
  const size_t cells = static_cast<size_t>(platform::VideoRows()) * platform::kColumns;
  uint8_t* const video = platform::VideoToWrite(0, cells);
  for (size_t i = 0; i < cells * 2; i += 2) {
    video[i] = ' ';
    video[i + 1] = static_cast<uint8_t>(currentAttribute);
  }
  platform::SetCursorPosition(1, 1);
}
