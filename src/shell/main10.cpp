#include "shell/main10.h"

#include <string>

#include "controls/mouse.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "screen/window.h"
#include "shell/choices.h"

namespace {

// MousePresent while the options are read: "-M" was given.
constexpr int16_t kMouseSwitchedOff = 999;

// CP437 characters of the title screen.
const std::string kRight(1, '\x10');  // ►
const std::string kLeft(1, '\x11');   // ◄
const std::string kFullBlock(1, '\xDB');
const std::string kUpperHalf(1, '\xDF');
const std::string kDesktopFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";  // ╔═╗║╝═╚║

bool Has(const std::string& tail, const char* option) {
  return tail.find(option) != std::string::npos;
}

std::string Repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The largest row mode not above the one asked for that the display can show.
int16_t RowsThatFit(int16_t wanted) {
  const int16_t available = platform::DisplayRows();
  for (const int16_t rows : {int16_t{50}, int16_t{43}}) {
    if (wanted >= rows && available >= rows) return rows;
  }
  return 25;
}

void ReadOptions(const std::string& tail) {
  if (Has(tail, "BW")) ColorMode = 0;
  LcdMode = Has(tail, "LCD") ? 1 : 0;
  if (Has(tail, "-M")) MousePresent = kMouseSwitchedOff;
  ScreenRows = 25;
  if (Has(tail, "43") && AdapterType > 2) ScreenRows = 43;
  if (Has(tail, "50") && AdapterType == 4) ScreenRows = 50;
  ScreenRows = RowsThatFit(ScreenRows);
}

void PrintHelpPage() {
  static const char* const kLines[] = {
      " To run ZYMARO, type the following:    ",
      "",
      " ZYMARO {/bw /lcd /-m /43 /50 /?}",
      "",
      " where:",
      "",
      "  /bw  -  monochrome display mode.     ",
      " /lcd  -  for use with lcd displays.   ",
      "  /-m  -  ignore mouse if present.     ",
      "  /43  -  43 line mode (if supported). ",
      "  /50  -  50 line mode (if supported). ",
      "   /?  -  for this help screen.        ",
      "",
      " Commands in the brackets are optional",
      " and may be input in any order.",
  };
  Cls();
  int16_t row = 3;
  for (const char* line : kLines) {
    Locate(row++, 21);
    Print(line);
  }
}

// The driver is always reset, with an enabling flag of its own, so that a driver is found
// even when the user switched the mouse off.
void SetUpMouse() {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, 1);
  MousePresent = (ax != 0 && MousePresent != kMouseSwitchedOff) ? 1 : 0;
  ax = 10, bx = 0, cx = 0x7000, dx = 0x0F01;  // bright ☺ on the cell's own background
  MouseCall(ax, bx, cx, dx, MousePresent);
  ax = 8, bx = 0, cx = 0, dx = static_cast<int16_t>((ScreenRows - 1) * 8);
  MouseCall(ax, bx, cx, dx, MousePresent);
}

void DrawTitleBox(int16_t m) {
  const std::string rule = Repeat("\xCD", 47);
  const std::string blank(47, ' ');
  for (int16_t row = static_cast<int16_t>(m - 6); row <= m + 7; ++row) {
    FastPrint("\xBA" + blank + "\xBA", row, 26, AttrBlackOnCyan);
  }
  FastPrint("\xC9" + rule + "\xBB", static_cast<int16_t>(m - 7), 26, AttrBlackOnCyan);
  FastPrint("\xCC" + rule + "\xB9", static_cast<int16_t>(m - 3), 26, AttrBlackOnCyan);
  FastPrint("\xCC" + rule + "\xB9", static_cast<int16_t>(m + 3), 26, AttrBlackOnCyan);
  FastPrint("\xC8" + rule + "\xBC", static_cast<int16_t>(m + 8), 26, AttrBlackOnCyan);
  for (int16_t row = static_cast<int16_t>(m - 7); row <= m + 8; ++row) {
    FastPrint(kFullBlock, row, 75, AttrBlackOnBlue);
  }
  FastPrint(Repeat(kUpperHalf, 49), static_cast<int16_t>(m + 9), 27, AttrBlackOnBlue);
}

// Prints text centred in the title box (its interior is columns 27 to 73).
void CentreInBox(const std::string& text, int16_t row, int16_t attribute) {
  FastPrint(text, row, static_cast<int16_t>(27 + (47 - static_cast<int>(text.size())) / 2),
            attribute);
}

void DrawTitleScreen() {
  const int16_t m = CenterRow;
  ExplodeWindow(kRight + std::string(20, ' ') + kLeft, 2, 1, 20, ScreenRows, 80, AttrBrightOnBlue,
                kDesktopFrame, 1, 0);
  FastPrint("ZYMARO Release 1.0", 1, 41, AttrCyanOnBlue);
  FastPrint(kRight + std::string(33, ' ') + kLeft, ScreenRows, 33, AttrBrightOnBlue);
  FastPrint("(C) 2026 ZYMARO developers", ScreenRows, 35, AttrYellowOnBlue);
  DrawTitleBox(m);
  FastPrint("ZYMARO", static_cast<int16_t>(m - 6), 47, static_cast<int16_t>(Cyan * 16 + LightRed));
  FastPrint(Repeat(kUpperHalf, 6), static_cast<int16_t>(m - 5), 47, AttrBlackOnCyan);
  FastPrint("Home Brewing Applications Software System.", static_cast<int16_t>(m - 4), 29,
            AttrYellowOnCyan);
  CentreInBox("Written by", static_cast<int16_t>(m - 1), AttrYellowOnCyan);
  CentreInBox("the ZYMARO developers", m, AttrBrightOnCyan);
  CentreInBox("for home brewers", static_cast<int16_t>(m + 1), AttrBlackOnCyan);
  CentreInBox("Dedicated to home brewers everywhere.", static_cast<int16_t>(m + 5),
              AttrYellowOnCyan);
}

}  // namespace

void StartUp() {
  DetectAdapter(AdapterType);
  ColorMode = AdapterType > 1 ? 1 : 0;
  MousePresent = 0;
  const std::string tail = platform::CommandTail();
  ReadOptions(tail);
  CenterRow = static_cast<int16_t>(ScreenRows / 2);
  platform::SetTextMode(ScreenRows);
  Cls();
  if (Has(tail, "?")) {
    PrintHelpPage();
    platform::EndProgramShowingScreen(0);
  }
  SetColorScheme();
  Color(BrightWhite, Blue);
  ShowCursor(false);
  SetUpMouse();
  DrawTitleScreen();
  TableRows = static_cast<int16_t>(ScreenRows - 12);
  ListRows = static_cast<int16_t>(ScreenRows - 13);
  ResetRememberedChoices();
}

void RunProgram() {
  StartUp();
  while (InKey().empty()) {
  }
  Color(BrightWhite, Black);
  Cls();
  platform::EndProgram(0);
}
