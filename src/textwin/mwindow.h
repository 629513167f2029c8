// The scrolling text windows: a stack of framed, shadowed windows that each save the cells
// they cover and hold up to 50 lines of text, worked with the mouse alone: closed by their
// close box, raised, scrolled by their bars, moved by the title bar, resized by the corner.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int16_t kWinMaxLines = 50;

// Module state.
// Stack positions run from 1 (bottom) to WinCount (top).
extern int16_t WinCount;
// By stack position (0 to most windows + 1): the id of the window there, and the start of
// its slot in WindowPool; WinStart(WinCount + 1) is the first free index.
extern std::vector<int16_t> WinId;
extern std::vector<int32_t> WinStart;
// Per slot: the 8-word record (top, left, bottom + 1, right + 2 of the saved rectangle,
// attribute, frame type, shadow flag, style), the saved cells in SaveRegion's layout, and
// 8 spare words.
extern std::vector<uint16_t> WindowPool;

// Per window id (0 to most windows): line 0 is the title, 1 to WinLineCount the text.
using WinLines = std::array<std::string, kWinMaxLines + 1>;
extern std::vector<WinLines> WinText;
extern std::vector<int16_t> WinLineCount;
extern std::vector<int16_t> WinTextAttr;  // the attribute the lines are redrawn in
extern std::vector<int16_t> WinTopLine;   // first line shown
extern std::vector<int16_t> WinLeftCol;   // first character shown
extern std::vector<int16_t> WinMaxLen;    // length of the longest line
// 1 when the bar is shown, 0 when not, 2 after being redrawn as a lower window (the next
// decoration then draws no bars).
extern std::vector<int16_t> WinVBar;
extern std::vector<int16_t> WinHBar;
// The column of the horizontal and the row of the vertical thumb last drawn, 0 for none.
extern int16_t WinLastThumbCol, WinLastThumbRow;

// Puts the module back to its state before any use (for a new run or test).
void ResetTextWindows();

// Set-up and drawing.
// Sizes every table, empty. kilobytes above 64 counts as 64 and is written back halved
// (rounded half to even); the pool then holds kilobytes x 1023 words.
void WinInit(int16_t& kilobytes, int16_t mostWindows);
// Opens a window on top (styles 1-4, anything else becomes 3 and is written back). The
// window below is redrawn without its shadow first. Does nothing when the tables are full.
void WinOpen(int16_t& style, int16_t top, int16_t left, int16_t bottom, int16_t right,
             int16_t attribute, int16_t frameType, const std::string& title);
// Appends a line to the top window, printing it when it falls inside the interior; lines
// past the 50th are dropped.
void WinAddLine(const std::string& text, int16_t attribute);
// Draws the close box, title bar, resize corner, title and (style 4) scroll bars.
void WinDecorate(int16_t position, int16_t style, int16_t top, int16_t left, int16_t bottom,
                 int16_t right, int16_t attribute);
// Moves the thumbs to the window's TopLine and LeftCol; savedBottom and savedRight are
// bottom + 1 and right + 2.
void WinDrawThumbs(int16_t position, int16_t top, int16_t left, int16_t savedBottom,
                   int16_t savedRight, int16_t attribute);
// Draws the lines of the window that fit its interior from TopLine and LeftCol on.
void WinDrawText(int16_t position);
// Restores the cells under the window (shadow included) and pops it; with compact 1 its
// slot is cut out of the pool as well.
void WinRemove(int16_t compact, int16_t position);
void WinCloseTop();
// Releases every table; the next use starts with WinInit.
void WinFree();
// Brings the window at position to the top and redraws the stack, the lower windows
// without shadow or bars, the raised one with shadow when shadowFlag is 1.
void WinRaise(int16_t position, int16_t shadowFlag);

// The mouse.
// One look at the mouse and at most one action; reports the windows open and the top id.
void WinPoll(int16_t& openCount, int16_t& topId);
// Scrolls the top window by its arrows or tracks; a held press repeats after 0.4 s.
void WinScrollClick();
// Drags the top window's outline until the left button is released: mode 1 moves the
// window, mode 2 moves its bottom-right corner.
void WinDrag(int16_t mode);
// Draws a frame's outline in the characters of frameType (negative: that character code
// all round), leaving the interior untouched.
void WinOutline(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t attribute,
                int16_t frameType);
