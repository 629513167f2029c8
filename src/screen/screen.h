// The text screen: the display-mode variables, display detection, the colour scheme with
// its palette and attribute variables, FastPrint, and positioned printing in the current
// colours (LOCATE, COLOR, PRINT and PRINT USING).
#pragma once

#include <cstdint>
#include <string>

// Display-mode variables (set by start-up).
extern int16_t AdapterType;   // 0 monochrome, 1 Hercules, 2 CGA, 3 EGA, 4 VGA
extern int16_t ColorMode;     // 1 colour scheme, 0 monochrome
extern int16_t LcdMode;       // non-zero: the LCD variant of the colour scheme
extern int16_t MousePresent;  // 1 when the mouse is used
extern int16_t ScreenRows;    // 25, 43 or 50
extern int16_t ListRows;      // ScreenRows - 13
extern int16_t TableRows;     // ScreenRows - 12
extern int16_t CenterRow;     // ScreenRows \ 2

// Palette variables.
extern int16_t Black, Blue, Green, Cyan, Red, Magenta, Brown, White, Gray, LightBlue, LightGreen,
    LightCyan, LightRed, LightMagenta, Yellow, BrightWhite;

// Attribute variables.
extern int16_t AttrBrightOnBlue, AttrCyanOnBlue, AttrYellowOnBlue, AttrBlackOnBlue,
    AttrBrightOnCyan, AttrYellowOnCyan, AttrBlackOnCyan, AttrBrightOnBrown, AttrBlackOnBrown,
    AttrBrightOnBlack, AttrBrightOnLightGreen, AttrBrightOnLightRed, AttrBrightOnGreen,
    AttrYellowOnGreen, AttrBlackOnGreen, AttrBrightOnRed, AttrYellowOnRed, AttrLightRedOnBlack,
    AttrYellowOnBlack;

// The work area right of the main menu: rows kWorkTop to ScreenRows - 1, columns kWorkLeft
// to kWorkRight. A screen's title sits in its first two rows, centred on kWorkCentre, and so
// are its boxes.
constexpr int16_t kWorkTop = 3, kWorkLeft = 21, kWorkRight = 79, kWorkCentre = 50;
int16_t WorkBottom();

// Switches to the text mode of rows (25, 43 or 50) and sets the display-mode variables that
// follow from it: ScreenRows, CenterRow, ListRows and TableRows.
void SetDisplayMode(int16_t rows);
// Puts every variable above back to its value before start-up (for a new run or test).
void ResetDisplayState();

// Sets code to the display class 0-4.
void DetectAdapter(int16_t& code);
// lastRow = rows - 1 but never below 24; lastColumn = 79. Both count from 0.
void GetScreenSize(int16_t& lastRow, int16_t& lastColumn);
// Recomputes the palette and attribute variables from ColorMode and LcdMode.
void SetColorScheme();
// Writes text into consecutive cells from (row, column) in one attribute; a text longer
// than the row runs on into the next. The cursor and current colours are untouched.
void FastPrint(const std::string& text, int16_t row, int16_t column, int16_t attribute);

// Positioned printing.
// The current colours, as COLOR sets them (foreground 16-31 blinks).
void Color(int16_t foreground, int16_t background);
int16_t CurrentAttribute();
// Moves the print position (the text cursor).
void Locate(int16_t row, int16_t column);
// Shows or hides the text cursor; its shape by first and last scan line.
void ShowCursor(bool visible);
void CursorShape(int16_t firstScanLine, int16_t lastScanLine);
// Prints at the print position in the current colours and moves the position on along the
// row. A text that would run past column 80 is cut short of it (column 80 and the next row
// stay as they are), and the position stays past the row's end, where a further print shows
// nothing, until it is moved.
void Print(const std::string& text);
// Prints a number through a picture format ("###.##").
void PrintUsing(const std::string& picture, float value);
// Blanks the screen in the current colours and puts the print position at the top left.
void Cls();
