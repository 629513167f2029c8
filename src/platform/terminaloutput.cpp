// The terminal backend's output: curses and the frame encoder set up on the strings terminfo
// has for the terminal, and the frames of video memory written through the encoder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "platform/terminalmap.h"
#include "platform/terminalparts.h"

// curses last: its macros (erase, move, refresh, timeout...) would clash with the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

// The three terminfo calls of <term.h> used here, declared alone: that header's lower-case
// macros (lines, columns, bell...) would take over ordinary names.
extern "C" {
struct term;
int setupterm(const char* name, int descriptor, int* error);
struct term* set_curterm(struct term* terminal);
int del_curterm(struct term* terminal);
}

namespace platform::terminal {
namespace {

void SetUpColours() {
  const char* noColour = std::getenv("NO_COLOR");
  // Only a value takes the colours away: NO_COLOR set to nothing is as if it were not set.
  gDisplay.colour = has_colors() && (noColour == nullptr || noColour[0] == '\0');
  if (!gDisplay.colour) return;
  start_color();
  if (COLORS >= 16 && COLOR_PAIRS >= 256) {
    gDisplay.depth = ColourDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    gDisplay.depth = ColourDepth::Eight;
  } else {
    gDisplay.colour = false;
    return;
  }
  // Pair 0 cannot be defined, only declared: black on black, as the numbering has it.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  const int colours = ColoursOf(gDisplay.depth);
  for (int background = 0; background < colours; ++background) {
    for (int foreground = 0; foreground < colours; ++foreground) {
      const int pair = ColourPairNumber(foreground, background, gDisplay.depth);
      if (pair != 0)
        init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                  static_cast<short>(background));
    }
  }
}

// True when terminfo knows the terminal and it can show the screen: cursor addressing at
// least (a terminal such as "dumb" would pile every frame onto its last line). Asked before
// curses starts, which would otherwise hold on to what it set up for an unknown terminal.
bool TerminalUsable() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const bool usable = !TerminfoString("cup").empty() && tigetflag("hc") <= 0;
  del_curterm(set_curterm(nullptr));
  return usable;
}

// What the terminal prints for a cell word, and with which pen.
CellLook CellLookOf(uint16_t word) {
  const auto byte = static_cast<uint8_t>(word & 0xFF);
  const CellStyle style =
      StyleForAttribute(static_cast<uint8_t>(word >> 8), gDisplay.depth, gDisplay.linuxConsole);
  CellLook look;
  const int colours = ColoursOf(gDisplay.depth);
  if (colours > 0) {
    look.foreground = style.pair % colours;
    look.background = style.pair / colours;
  }
  look.bold = style.bold;
  look.blink = style.blink;
  look.reverse = style.reverse;
  if (gDisplay.utf8) {
    look.text = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
    return look;
  }
  const char letter = LineDrawingLetter(byte);
  const char drawn = letter != 0 ? gDisplay.lineDrawing[static_cast<unsigned char>(letter)] : 0;
  look.lineDrawing = drawn != 0;
  look.text = std::string(1, drawn != 0 ? drawn : Cp437ToAscii(byte));
  return look;
}

std::string Parameterised(const std::string& code, int first, int second = 0) {
  if (code.empty()) return "";
  const char* text = tparm(code.c_str(), first, second);
  return text == nullptr ? "" : WithoutPadding(text);
}

// The encoder of frames, on the strings terminfo has for this terminal.
void SetUpEncoder() {
  const std::string pairs = TerminfoString("acsc");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]);
    if (letter < 128) gDisplay.lineDrawing[letter] = pairs[i + 1];
  }
  TerminalCodes codes;
  const std::string cup = TerminfoString("cup");
  const std::string setaf = TerminfoString("setaf");
  const std::string setab = TerminfoString("setab");
  codes.move = [cup](int row, int column) { return Parameterised(cup, row, column); };
  codes.foreground = [setaf](int colour) { return Parameterised(setaf, colour); };
  codes.background = [setab](int colour) { return Parameterised(setab, colour); };
  codes.clear = TerminfoString("clear");
  codes.normal = TerminfoString("sgr0");
  codes.bold = TerminfoString("bold");
  codes.blink = TerminfoString("blink");
  codes.reverse = TerminfoString("rev");
  codes.lineDrawingOn = TerminfoString("smacs");
  codes.lineDrawingOff = TerminfoString("rmacs");
  codes.cursorShown = TerminfoString("cnorm");
  codes.cursorHidden = TerminfoString("civis");
  // Optional codes, each set only where terminfo has it.
  codes.erasesInPen = tigetflag("bce") > 0;
  codes.eraseToEnd = TerminfoString("el");
  auto counted = [](const char* name) -> std::function<std::string(int)> {
    const std::string code = TerminfoString(name);
    if (code.empty()) return {};
    return [code](int count) { return Parameterised(code, count); };
  };
  // A code of a range of rows or columns, its first and last.
  auto ranged = [](const char* name) -> std::function<std::string(int, int)> {
    const std::string code = TerminfoString(name);
    if (code.empty()) return {};
    return [code](int first, int last) { return Parameterised(code, first, last); };
  };
  codes.eraseCells = counted("ech");
  codes.deleteRows = counted("dl");
  codes.insertRows = counted("il");
  const std::string rep = TerminfoString("rep");
  if (!rep.empty()) {
    codes.repeatLast = RepeatLastFrom([rep](char character, int count) {
      return Parameterised(rep, static_cast<unsigned char>(character), count);
    });
  }
  codes.scrollRegion = ranged("csr");
  codes.columnMargins = ranged("smglr");
  codes.noColumnMargins = TerminfoString("mgc");
  codes.scrollUp = TerminfoString("ind");
  codes.scrollDown = TerminfoString("ri");
  codes.carriageReturn = TerminfoString("cr");
  codes.down = TerminfoString("cud1");
  codes.right = counted("cuf");
  codes.toColumn = counted("hpa");
  codes.wrapWaits = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
  // Whether the terminal keeps left and right margins is asked (DECRQM for DECLRMM) only of
  // one whose terminfo has them: many a terminal that calls itself xterm does not keep them,
  // and the answer comes back with the input (InputDecoder::columnMargins).
  if (HasColumnMargins(codes)) WriteRaw(kAskColumnMargins);
  gDisplay.encoder = std::make_unique<FrameEncoder>(std::move(codes), CellLookOf);
}

// Sets the cursor's shape where terminfo says how (Ss).
std::string CursorStyleCode(int style) {
  gDisplay.cursorStyleSent = true;
  gDisplay.cursorStyle = style;
  return gDisplay.cursorStyles ? Parameterised(TerminfoString("Ss"), style) : "";
}

}  // namespace

Display gDisplay;

void WriteRaw(const char* text, size_t left) {
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

void WriteRaw(const char* text) { WriteRaw(text, std::strlen(text)); }
void WriteRaw(const std::string& text) { WriteRaw(text.data(), text.size()); }

std::string TerminfoString(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return WithoutPadding(value);
}

bool SetUp() {
  if (!TerminalUsable()) return false;
  tcgetattr(STDIN_FILENO, &gSavedModes);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return false;
  set_term(screen);
  gActive = 1;
  set_escdelay(25);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // What curses draws itself (the too-small message) is sent whole, not broken off for
  // typed-ahead input; the frames are written by the encoder, one write each.
  typeahead(-1);
  curs_set(0);
  // The encoder clears the screen in the frame's own colours; the clear curses would send
  // in its own before the first read (2000 blanks where the terminal cannot erase in a
  // colour) is left out by telling curses its window has nothing to show.
  untouchwin(stdscr);
  const char* term = std::getenv("TERM");
  gDisplay.linuxConsole = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  gDisplay.cursorStyles = !TerminfoString("Ss").empty();
  SetUpColours();
  SetUpEncoder();
  DefineExtraKeys();
  PrepareResetString();
  InstallStopHandler();
  return true;
}

// curses draws this message itself, on a screen it clears first.
void ShowTooSmall() {
  WriteRaw(gDisplay.encoder->Release());
  clearok(curscr, TRUE);
  werase(stdscr);
  int row = 0;
  for (const auto& line : TooSmallMessage(gDisplay.rows, COLS, LINES)) {
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  wrefresh(stdscr);
  gDisplay.upToDate = false;
}

void DrawFrame() {
  WaitForRoom();
  const size_t count = static_cast<size_t>(gDisplay.rows) * kColumns;
  if (gDisplay.cells.size() < count * 2) return;
  UpdateCellWords(gDisplay.cells, gDisplay.rowsToLook, gDisplay.pointer, gDisplay.words);
  const TextCursor& cursor = gDisplay.cursor;
  const bool cursorOnScreen = cursor.visible && cursor.row >= 1 && cursor.row <= gDisplay.rows &&
                              cursor.column >= 1 && cursor.column <= kColumns;
  const int cursorAt = cursorOnScreen ? (cursor.row - 1) * kColumns + cursor.column - 1 : -1;
  gDisplay.encoder->SetTerminalSize(LINES, COLS);
  if (gDecoder.columnMargins) gDisplay.encoder->UseColumnMargins();
  std::string out = gDisplay.encoder->Encode(gDisplay.words, cursorAt, &gDisplay.rowsToLook);
  gDisplay.rowsToLook.assign(gDisplay.rowsToLook.size(), false);
  const int style = CursorStyle(cursor.firstScanLine);
  if (cursorAt >= 0 && (!gDisplay.cursorStyleSent || gDisplay.cursorStyle != style)) {
    out += CursorStyleCode(style);
  }
  if (!gDisplay.mouseReporting) {
    out += kMouseOn;
    gDisplay.mouseReporting = true;
  }
  WriteRaw(out);
  gDisplay.upToDate = true;
}

void Resized() {
  gDisplay.encoder->Forget();
  gDisplay.rowsToLook.assign(static_cast<size_t>(gDisplay.rows), true);
  DrawFrame();
}

}  // namespace platform::terminal
