#include "shell/main10.h"

#include <string>
#include <vector>

#include "calc/math10.h"
#include "controls/choosebx.h"
#include "controls/mouse.h"
#include "controls/sidemenu.h"
#include "extract/dext10.h"
#include "hops/acid10.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "screen/window.h"
#include "shell/choices.h"
#include "shell/help.h"
#include "shell/helpers.h"
#include "shell/references.h"
#include "shell/tables.h"
#include "textwin/mwindow.h"
#include "utilities/util10.h"

namespace {

// MousePresent while the options are read: "-M" was given.
constexpr int16_t kMouseSwitchedOff = 999;

// The desktop's custom frame: corners and sides in the window routine's order.
const std::string kDesktopFrame = {
    glyph::kDoubleTopLeft,     glyph::kDoubleLine, glyph::kDoubleTopRight,   glyph::kDoubleBar,
    glyph::kDoubleBottomRight, glyph::kDoubleLine, glyph::kDoubleBottomLeft, glyph::kDoubleBar};

bool Has(const std::string& tail, const char* option) {
  return tail.find(option) != std::string::npos;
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

void DrawTitleBox(int16_t m) {
  const std::string rule(47, glyph::kDoubleLine);
  const std::string blank(47, ' ');
  for (int16_t row = static_cast<int16_t>(m - 6); row <= m + 7; ++row) {
    FastPrint(glyph::kDoubleBar + blank + glyph::kDoubleBar, row, 26, AttrBlackOnCyan);
  }
  FastPrint(glyph::kDoubleTopLeft + rule + glyph::kDoubleTopRight, static_cast<int16_t>(m - 7), 26,
            AttrBlackOnCyan);
  for (const int16_t row : {m - 3, m + 3}) {
    FastPrint(glyph::kDoubleTeeRight + rule + glyph::kDoubleTeeLeft, row, 26, AttrBlackOnCyan);
  }
  FastPrint(glyph::kDoubleBottomLeft + rule + glyph::kDoubleBottomRight,
            static_cast<int16_t>(m + 8), 26, AttrBlackOnCyan);
  for (int16_t row = static_cast<int16_t>(m - 7); row <= m + 8; ++row) {
    FastPrint(std::string(1, glyph::kFullBlock), row, 75, AttrBlackOnBlue);
  }
  FastPrint(std::string(49, glyph::kUpperHalf), static_cast<int16_t>(m + 9), 27, AttrBlackOnBlue);
}

// Prints text centred in the title box (its interior is columns 27 to 73).
void CentreInBox(const std::string& text, int16_t row, int16_t attribute) {
  FastPrint(text, row, static_cast<int16_t>(27 + (47 - static_cast<int>(text.size())) / 2),
            attribute);
}

void DrawTitleScreen() {
  const int16_t m = CenterRow;
  ExplodeWindow(glyph::kPointerRight + std::string(20, ' ') + glyph::kPointerLeft, 2, 1, 20,
                ScreenRows, 80, AttrBrightOnBlue, kDesktopFrame, 1, 0);
  FastPrint("ZYMARO Release 1.0", 1, 41, AttrCyanOnBlue);
  FastPrint(glyph::kPointerRight + std::string(33, ' ') + glyph::kPointerLeft, ScreenRows, 33,
            AttrBrightOnBlue);
  FastPrint("(C) 2026 ZYMARO developers", ScreenRows, 35, AttrYellowOnBlue);
  DrawTitleBox(m);
  FastPrint("ZYMARO", static_cast<int16_t>(m - 6), 47, static_cast<int16_t>(Cyan * 16 + LightRed));
  FastPrint(std::string(6, glyph::kUpperHalf), static_cast<int16_t>(m - 5), 47, AttrBlackOnCyan);
  FastPrint("Home Brewing Applications Software System.", static_cast<int16_t>(m - 4), 29,
            AttrYellowOnCyan);
  CentreInBox("Written by", static_cast<int16_t>(m - 1), AttrYellowOnCyan);
  CentreInBox("the ZYMARO developers", m, AttrBrightOnCyan);
  CentreInBox("for home brewers", static_cast<int16_t>(m + 1), AttrBlackOnCyan);
  CentreInBox("Dedicated to home brewers everywhere.", static_cast<int16_t>(m + 5),
              AttrYellowOnCyan);
}

// The main menu's items (1-9) with the place of each hot letter.
void ReadMainMenuItems(std::vector<std::string>& items, std::vector<int16_t>& hotPositions) {
  static const struct {
    std::string text;
    int16_t hot;
  } kItems[] = {{std::string(" ") + glyph::kDegree + "EXTRACT ", 3},
                {std::string(" ") + glyph::kAlpha + "- ACIDS ", 5},
                {"REFERENCES", 1},
                {" GLOSSARY ", 2},
                {"   MATH   ", 4},
                {"  TABLES  ", 3},
                {" UTILITIES", 2},
                {"   HELP!  ", 4},
                {"   EXIT   ", 5}};
  for (size_t i = 0; i < std::size(kItems); ++i) {
    items[i + 1] = kItems[i].text;
    hotPositions[i + 1] = kItems[i].hot;
  }
}

// Runs the screen behind main menu item 1-8; an item with no screen returns at once.
void RunMainMenuItem(int16_t item) {
  switch (item) {
    case 1:
      BrewDesign();
      break;
    case 2:
      AcidMenu();
      break;
    case 3:
      References();
      break;
    case 4:
      Glossary();
      break;
    case 5:
      CalculationsMenu();
      break;
    case 6:
      TableDisplay();
      break;
    case 7:
      UtilitiesMenu();
      break;
    case 8:
      HelpMenu();
      break;
    default:
      break;
  }
}

// "< Yes >" is 2.
int16_t AskToExit() {
  int16_t answer = 0;
  MouseCursor(kMouseShow, MousePresent);
  ChooseBox(static_cast<int16_t>(CenterRow - 2), 36, "Exit ZYMARO and", "return to DOS? ", "< No >",
            "< Yes >", 3, 3, AttrBrightOnRed, AttrBrightOnRed, AttrBrightOnBlack, AttrYellowOnRed,
            4, MousePresent, 0, answer);
  MouseCursor(kMouseHide, MousePresent);
  return answer;
}

}  // namespace

void MainMenu() {
  std::vector<std::string> items(10);
  std::vector<int16_t> hotPositions(10);
  ReadMainMenuItems(items, hotPositions);
  int16_t firstDraw = 1;
  for (;;) {
    std::string title = "Main Menu";
    TitleBar(title);
    MouseCursor(kMouseShow, MousePresent);
    SideMenu(1, 1, 21, 17, "Options", items, 9, hotPositions, AttrBlackOnCyan, AttrBlackOnGreen,
             AttrBrightOnGreen, AttrYellowOnGreen, firstDraw, 1, MousePresent, 0, MainMenuChoice);
    MouseCursor(kMouseHide, MousePresent);
    firstDraw = 0;
    if (MainMenuChoice >= 1 && MainMenuChoice <= 8) {
      RunMainMenuItem(MainMenuChoice);
      ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
    } else if (AskToExit() == 2) {
      break;
    }
  }
  Color(BrightWhite, Black);
  Cls();
  platform::EndProgram(0);
}

// The driver is always reset, with an enabling flag of its own, so that a driver is found
// even when the user switched the mouse off.
void SetUpMouse() {
  int16_t ax = kMouseReset, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, 1);
  MousePresent = (ax != 0 && MousePresent != kMouseSwitchedOff) ? 1 : 0;
  // The pointer: a bright ☺ on the cell's own background.
  int16_t function = kMouseTextPointer, software = 0, screenMask = 0x7000, cursorMask = 0x0F01;
  MouseCall(function, software, screenMask, cursorMask, MousePresent);
  int16_t range = kMouseVerticalRange, unused = 0, topPixel = 0;
  auto bottomPixel = static_cast<int16_t>((ScreenRows - 1) * kPixelsPerCell);
  MouseCall(range, unused, topPixel, bottomPixel, MousePresent);
}

void StartUp() {
  DetectAdapter(AdapterType);
  // A display without colours takes the colour scheme away, not the row modes.
  ColorMode = AdapterType > 1 && platform::ShowsColours() ? 1 : 0;
  MousePresent = 0;
  const std::string tail = platform::CommandTail();
  ReadOptions(tail);
  SetDisplayMode(ScreenRows);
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
  ResetRememberedChoices();
}

void ResetProgramState() {
  ResetDisplayState();
  ResetRememberedChoices();
  ResetTextWindows();
}

void RunProgram() {
  StartUp();
  MainMenu();
}
