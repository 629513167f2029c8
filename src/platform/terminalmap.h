// What the terminal backend translates between the PC and a terminal, kept free of curses so
// it can be tested: keys to the PC's key model, cell attributes to terminal colours, the
// pointer overlay, the cursor shape, line-drawing fallbacks, the too-small message and the
// command line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"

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
  // What a terminal may lack (empty where it does): frames are then written without it.
  bool erasesInPen = false;  // erased cells take the pen's background colour (bce)
  std::string eraseToEnd;    // blanks the rest of the cursor's row (el)
  std::function<std::string(int count)> eraseCells;  // blanks cells from the cursor (ech)
  // The one-byte glyph just printed, count more times (rep).
  std::function<std::string(int count)> repeatLast;
  // A scroll region of whole rows (csr, 0-based, inclusive; it homes the cursor), moved up
  // a row by scrollUp at its last row (ind) and down a row by scrollDown at its first (ri).
  std::function<std::string(int top, int bottom)> scrollRegion;
  std::string scrollUp, scrollDown;
  // Rows deleted and inserted at the cursor's row, the rows below moving up or down (dl, il).
  std::function<std::string(int count)> deleteRows, insertRows;
  // Left and right margins (smglr, 0-based, inclusive; it homes the cursor) that a scroll
  // region then keeps to, and the way back to none (mgc). Used only once the terminal has
  // said it keeps them (FrameEncoder::UseColumnMargins).
  std::function<std::string(int left, int right)> columnMargins;
  std::string noColumnMargins;
  // Shorter moves: to the row's start (cr), down a row (cud1), right (cuf), to a column (hpa).
  std::string carriageReturn, down;
  std::function<std::string(int count)> right;
  std::function<std::string(int column)> toColumn;
  // After the last column the cursor waits there to wrap (xenl, or no automatic margins).
  bool wrapWaits = false;
};

// True when the codes set left and right margins and a scroll region scrolled by a line
// feed and a reverse one: what scrolling within margins takes.
bool HasColumnMargins(const TerminalCodes& codes);

// The code that prints the glyph just printed count more times, made from terminfo's rep
// (a character and a count, as tparm expands it) where rep prints the character and then
// the repeat; empty where it does not, or there is no rep.
std::function<std::string(int count)> RepeatLastFrom(
    const std::function<std::string(char character, int count)>& rep);

// Turns frames of cell words into what the terminal needs to show them, knowing what it
// shows already: only the cells that changed, a cursor move where the next changed cell is
// not where the cursor stands, and only the parts of the pen that differ. Rows that moved
// up or down are moved by the terminal's own scrolling where that costs fewer bytes; blanks
// are erased and runs repeated where the terminal can and that is shorter.
class FrameEncoder {
 public:
  // look gives a cell word's look, the same each time it is asked.
  FrameEncoder(TerminalCodes codes, std::function<CellLook(uint16_t)> look);
  // The terminal was cleared or written by someone else: the next frame is drawn whole.
  void Forget();
  // The terminal's size: a whole frame also blanks the cells past it (written, not only
  // cleared, where an erase may not leave them blank alike).
  void SetTerminalSize(int rows, int columns);
  // The bytes that bring the terminal to these cells (row by row, 80 a row) with the cursor
  // on cell cursorAt (-1 hidden). Only the rows flagged in rowsToLook are looked at (every
  // row without it, and in a whole frame); the others are taken to be as last encoded.
  std::string Encode(const std::vector<uint16_t>& cells, int cursorAt,
                     const std::vector<bool>* rowsToLook = nullptr);
  // The terminal said it keeps left and right margins: rows that moved beside others that
  // stayed are scrolled within them where that is shorter.
  void UseColumnMargins();
  // The bytes that leave the pen normal and the cursor where the terminal's other writer
  // expects nothing of it.
  std::string Release();

 private:
  struct Run;
  // Rows top..bottom moved up by `by` rows (down when negative) in columns left..right.
  struct Scroll {
    int top = 0, bottom = -1, by = 0, left = 0, right = kColumns - 1;
  };
  void EncodeWhole(const std::vector<uint16_t>& cells, std::string& out);
  void EncodeRow(const std::vector<uint16_t>& cells, int row, std::string& out);
  void WriteRun(const Run& run, const std::vector<uint16_t>& cells, std::string& out);
  void ScrollWhereRowsMoved(const std::vector<uint16_t>& cells, std::vector<bool>& rows,
                            std::string& out);
  bool CanScroll() const;
  std::string ScrollCode(const Scroll& scroll);
  void ShiftShown(const Scroll& scroll);
  long ScrollSaves(const std::vector<uint16_t>& cells, const Scroll& scroll);
  Scroll WithinMargins(const std::vector<uint16_t>& cells, Scroll scroll) const;
  size_t RowsCost(const std::vector<uint16_t>& cells, int top, int bottom);
  // The move to a cell of the frame (80 columns).
  const std::string& Move(int row, int column);
  void MoveTo(int at, const std::vector<uint16_t>& cells, std::string& out);
  std::string ShortestMove(int at);
  std::optional<std::string> AlongRow(int from, int column);
  void SetPen(const CellLook& look, std::string& out);
  const CellLook& Look(uint16_t word) const;
  bool ErasesTo(const CellLook& look) const;
  uint32_t ErasedCell() const;
  uint32_t CommonestErasedBlank(std::vector<uint16_t>::const_iterator begin,
                                std::vector<uint16_t>::const_iterator end,
                                uint32_t otherwise) const;

  TerminalCodes codes_;
  std::function<CellLook(uint16_t)> look_;
  mutable std::unordered_map<uint16_t, CellLook> looks_;
  // The cell words the terminal shows; kUnknownCell where that is not known.
  std::vector<uint32_t> shown_;  // empty: nothing known
  int terminalRows_ = 0, terminalColumns_ = 0;
  int cursor_ = -1;      // the cell the terminal's cursor stands on; -1 unknown
  int waitingRow_ = -1;  // with cursor_ unknown: the row at whose end the cursor waits to wrap
  bool cursorVisible_ = false;
  bool columnMargins_ = false;  // the terminal keeps left and right margins
  bool penKnown_ = false;
  CellLook pen_;
  uint16_t penWord_ = 0;  // a cell word the pen draws
  int lineDrawing_ = -1;  // the alternate character set: -1 unknown, 0 off, 1 on
  // The codes worked out so far: moves by cell, colours by number, erases and repeats by
  // count.
  std::vector<std::string> moves_, foregrounds_, backgrounds_, erases_, repeats_, rights_, columns_;
};

// The rows of a frame to draw: true where the frame says a row changed, or for every row.
bool AnyRowChanged(const Frame& frame);
// Copies a frame's changed rows (every row when `all`) into the kept cells, and flags them in
// rowsToLook for the next drawing.
void KeepChangedRows(const Frame& frame, bool all, std::vector<uint8_t>& cells,
                     std::vector<bool>& rowsToLook);
// Brings the cell words (character | attribute << 8) up to date with the cells in the rows
// flagged, the mouse pointer drawn over its cell.
void UpdateCellWords(const std::vector<uint8_t>& cells, const std::vector<bool>& rows,
                     const MousePointer& pointer, std::vector<uint16_t>& words);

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
