// What the terminal backend translates between the PC and a terminal, kept free of curses so
// it can be tested: keys to the PC's key model, cell attributes to terminal colours, the
// pointer overlay, the cursor shape, line-drawing fallbacks, the too-small message and the
// command line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Keys.

// The PC key of a terminal key given by its curses name ("KEY_UP", "KEY_F(1)", "KEY_BTAB");
// false when the program has no use for the key.
bool PcKeyForKeyName(const std::string& name, std::string& key);
// The PC key of a typed character (its CP437 byte); false when CP437 has no such character.
bool PcKeyForCharacter(char32_t character, std::string& key);
// The PC key of Alt + a typed character: a zero character + the Alt scan code for a letter, the
// character's own key otherwise.
bool PcKeyForAltCharacter(char32_t character, std::string& key);

// Colours.

// The ANSI colour number of a PC colour 0..15 (PC 1 blue is ANSI 4, PC 4 red is ANSI 1).
int AnsiColour(int pcColour);

enum class ColourDepth { None, Eight, Sixteen };

// How one cell attribute is drawn: a colour pair (0 without colours) and video attributes.
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// The number of the colour pair for ANSI foreground and background colours: one pair for
// each combination, 0 to colours² - 1 (pair 0, black on black, the terminal is told of).
int ColourPairNumber(int ansiForeground, int ansiBackground, ColourDepth depth);
// The ANSI colours a depth has: 16, 8 or none.
int ColoursOf(ColourDepth depth);
// The blink bit shows as a bright background; with 8 colours bright foregrounds are bold and
// bright backgrounds dark, except that the Linux console shows them bright through blink.
CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool linuxConsole);

// Cells and cursor.

// A cell word (character | attribute << 8) as the mouse pointer shows it.
uint16_t PointerCell(uint16_t cell, uint16_t screenMask, uint16_t cursorMask);
// The cursor-style parameter for a first scan line: 2 block (0..4), 4 underline (5..7).
int CursorStyle(int16_t firstScanLine);
// The VT100 line-drawing letter standing in for a CP437 box or block glyph (the letter the
// terminal's alternate character set draws it with); 0 when the glyph is neither.
char LineDrawingLetter(uint8_t byte);

// Frames.

// How the terminal draws one cell: the text it prints and the pen it prints it with.
struct CellLook {
  std::string text;
  bool lineDrawing = false;  // printed in the alternate character set
  int foreground = -1;       // ANSI colours; -1 on a terminal without colours
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// The terminal's own strings (from terminfo) a frame is written with.
struct TerminalCodes {
  std::function<std::string(int row, int column)> move;  // 0-based
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::string clear;   // blanks the whole screen
  std::string normal;  // every video attribute off, colours to the terminal's default
  std::string bold, blink, reverse;
  std::string lineDrawingOn, lineDrawingOff;
  std::string cursorShown, cursorHidden;
};

// Turns frames of cell words into what the terminal needs to show them, knowing what it
// shows already: only the cells that changed, a cursor move where the next changed cell is
// not where the cursor stands, and only the parts of the pen that differ.
class FrameEncoder {
 public:
  FrameEncoder(TerminalCodes codes, std::function<CellLook(uint16_t)> look);
  // The terminal was cleared or written by someone else: the next frame is drawn whole.
  void Forget();
  // The terminal's size: a whole frame also blanks the cells past it (written, not only
  // cleared, so that every terminal shows them blank alike).
  void SetTerminalSize(int rows, int columns);
  // The bytes that bring the terminal to these cells (row by row, 80 a row) with the cursor
  // on cell cursorAt (-1 hidden).
  std::string Encode(const std::vector<uint16_t>& cells, int cursorAt);
  // The bytes that leave the pen normal and the cursor where the terminal's other writer
  // expects nothing of it.
  std::string Release();

 private:
  void MoveTo(int at, std::string& out);
  void SetPen(const CellLook& look, std::string& out);

  TerminalCodes codes_;
  std::function<CellLook(uint16_t)> look_;
  std::vector<uint16_t> shown_;  // empty: nothing known
  int terminalRows_ = 0, terminalColumns_ = 0;
  int cursor_ = -1;  // the cell the terminal's cursor stands on; -1 unknown
  bool cursorVisible_ = false;
  bool penKnown_ = false;
  CellLook pen_;
  int lineDrawing_ = -1;  // the alternate character set: -1 unknown, 0 off, 1 on
};

// Terminal size.

// True when a terminal of columns x rows shows an 80-column screen of neededRows rows.
bool TerminalFits(int columns, int rows, int neededRows);
// The lines shown on a terminal too small for the screen.
std::vector<std::string> TooSmallMessage(int neededRows, int columns, int rows);

// Terminfo strings.

// A terminfo string without its padding marks ("$<5>", "$<2.5*/>"): the delays they ask for
// are for hardware terminals on slow lines, and a terminal that is sent them shows them as
// text.
std::string WithoutPadding(const std::string& code);

// Command line.

struct CommandLine {
  std::string tail;      // the arguments joined by blanks, "--help" and "-h" given as "/?"
  bool help = false;     // the option page is asked for: "?" anywhere, "--help" or "-h"
  bool version = false;  // "--version"
};
// Reads the arguments (the program's name not among them) as a Unix user gives them and as
// start-up reads its command tail.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

}  // namespace platform
