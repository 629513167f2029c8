#include "platform/terminalmap.h"

#include <map>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Terminal keys by their curses names. The keypad's corner keys (A1, A3, C1, C3) and the
// VT220 Find and Select keys are where some terminals send Home, PgUp, End and PgDn.
const std::map<std::string, std::string>& KeysByName() {
  static const std::map<std::string, std::string> keys = [] {
    std::map<std::string, std::string> table = {{"KEY_BACKSPACE", std::string(1, kKeyBackspace)},
                                                {"KEY_ENTER", std::string(1, kKeyEnter)},
                                                {"KEY_BTAB", ExtendedKey(kScanShiftTab)},
                                                {"KEY_HOME", ExtendedKey(kScanHome)},
                                                {"KEY_A1", ExtendedKey(kScanHome)},
                                                {"KEY_FIND", ExtendedKey(kScanHome)},
                                                {"KEY_UP", ExtendedKey(kScanUp)},
                                                {"KEY_PPAGE", ExtendedKey(kScanPgUp)},
                                                {"KEY_A3", ExtendedKey(kScanPgUp)},
                                                {"KEY_LEFT", ExtendedKey(kScanLeft)},
                                                {"KEY_RIGHT", ExtendedKey(kScanRight)},
                                                {"KEY_END", ExtendedKey(kScanEnd)},
                                                {"KEY_C1", ExtendedKey(kScanEnd)},
                                                {"KEY_SELECT", ExtendedKey(kScanEnd)},
                                                {"KEY_DOWN", ExtendedKey(kScanDown)},
                                                {"KEY_NPAGE", ExtendedKey(kScanPgDn)},
                                                {"KEY_C3", ExtendedKey(kScanPgDn)},
                                                {"KEY_IC", ExtendedKey(kScanIns)},
                                                {"KEY_DC", ExtendedKey(kScanDel)}};
    for (int f = 1; f <= 10; ++f)
      table["KEY_F(" + std::to_string(f) + ")"] = ExtendedKey(kScanF1 + f - 1);
    return table;
  }();
  return keys;
}

// The PC's scan code of a letter key; 0 for anything else.
int LetterScanCode(char32_t character) {
  static const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int starts[] = {kScanQ, kScanA, kScanZ};
  if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
  if (character < 'A' || character > 'Z') return 0;
  for (int i = 0; i < 3; ++i) {
    const auto at = rows[i].find(static_cast<char>(character));
    if (at != std::string::npos) return starts[i] + static_cast<int>(at);
  }
  return 0;
}

}  // namespace

bool PcKeyForKeyName(const std::string& name, std::string& key) {
  const auto found = KeysByName().find(name);
  if (found == KeysByName().end()) return false;
  key = found->second;
  return true;
}

bool PcKeyForCharacter(char32_t character, std::string& key) {
  // Terminals send DEL (127) or BS for Backspace; a NUL would read as an extended key.
  if (character == 127) character = 8;
  if (character == 0) return false;
  uint8_t byte = 0;
  if (character < 0x80) {
    byte = static_cast<uint8_t>(character);
  } else if (!UnicodeToCp437(character, byte)) {
    return false;
  }
  key = std::string(1, static_cast<char>(byte));
  return true;
}

bool PcKeyForAltCharacter(char32_t character, std::string& key) {
  const int scanCode = LetterScanCode(character);
  if (scanCode == 0) return PcKeyForCharacter(character, key);
  key = ExtendedKey(scanCode);
  return true;
}

int AnsiColour(int pcColour) {
  static const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  return ansi[pcColour & 15];
}

int ColoursOf(ColourDepth depth) {
  return depth == ColourDepth::Sixteen ? 16 : depth == ColourDepth::Eight ? 8 : 0;
}

int ColourPairNumber(int ansiForeground, int ansiBackground, ColourDepth depth) {
  return ansiBackground * ColoursOf(depth) + ansiForeground;
}

CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool linuxConsole) {
  const int foreground = attribute & 15;
  const int background = (attribute >> 4) & 15;
  CellStyle style;
  switch (depth) {
    case ColourDepth::Sixteen:
      style.pair = ColourPairNumber(AnsiColour(foreground), AnsiColour(background), depth);
      break;
    case ColourDepth::Eight:
      style.pair = ColourPairNumber(AnsiColour(foreground & 7), AnsiColour(background & 7), depth);
      style.bold = foreground > 7;
      style.blink = linuxConsole && background > 7;
      break;
    case ColourDepth::None:
      style.bold = foreground > 7;
      style.reverse = (background & 7) != 0;
      break;
  }
  return style;
}

uint16_t PointerCell(uint16_t cell, uint16_t screenMask, uint16_t cursorMask) {
  return static_cast<uint16_t>((cell & screenMask) ^ cursorMask);
}

int CursorStyle(int16_t firstScanLine) { return firstScanLine <= 4 ? 2 : 4; }

char LineDrawingLetter(uint8_t byte) {
  // Double and mixed lines draw as the single lines the alternate character set has.
  static const std::pair<char, std::u32string> kLetters[] = {
      {'l', U"┌╔╒╓"}, {'k', U"┐╗╕╖"}, {'m', U"└╚╘╙"}, {'j', U"┘╝╛╜"}, {'q', U"─═"},
      {'x', U"│║"},   {'t', U"├╠╞╟"}, {'u', U"┤╣╡╢"}, {'v', U"┴╩╧╨"}, {'w', U"┬╦╤╥"},
      {'n', U"┼╬╪╫"}, {'h', U"░"},    {'a', U"▒▓"},   {'0', U"█"}};
  const char32_t glyph = Cp437ToUnicode(byte);
  for (const auto& [letter, glyphs] : kLetters) {
    if (glyphs.find(glyph) != std::u32string::npos) return letter;
  }
  return 0;
}

namespace {
constexpr uint16_t kBlankCell = 0x0720;
}  // namespace

FrameEncoder::FrameEncoder(TerminalCodes codes, std::function<CellLook(uint16_t)> look)
    : codes_(std::move(codes)), look_(std::move(look)) {}

void FrameEncoder::Forget() {
  shown_.clear();
  cursor_ = -1;
  penKnown_ = false;
  lineDrawing_ = -1;
}

void FrameEncoder::SetTerminalSize(int rows, int columns) {
  terminalRows_ = rows;
  terminalColumns_ = columns;
}

void FrameEncoder::MoveTo(int at, std::string& out) {
  if (cursor_ == at) return;
  out += codes_.move(at / kColumns, at % kColumns);
  cursor_ = at;
}

// Video attributes are turned off only all together, and that resets the colours too.
void FrameEncoder::SetPen(const CellLook& look, std::string& out) {
  if (!penKnown_ || (pen_.bold && !look.bold) || (pen_.blink && !look.blink) ||
      (pen_.reverse && !look.reverse)) {
    out += codes_.normal;
    pen_ = CellLook{};
    pen_.foreground = pen_.background = -2;  // the terminal's default: none of ours
    penKnown_ = true;
    lineDrawing_ = -1;
  }
  if (look.bold && !pen_.bold) out += codes_.bold;
  if (look.blink && !pen_.blink) out += codes_.blink;
  if (look.reverse && !pen_.reverse) out += codes_.reverse;
  if (look.foreground >= 0 && look.foreground != pen_.foreground) {
    out += codes_.foreground(look.foreground);
  }
  if (look.background >= 0 && look.background != pen_.background) {
    out += codes_.background(look.background);
  }
  const int lineDrawing = look.lineDrawing ? 1 : 0;
  if (lineDrawing != lineDrawing_) {
    out += look.lineDrawing ? codes_.lineDrawingOn : codes_.lineDrawingOff;
    lineDrawing_ = lineDrawing;
  }
  pen_ = look;
}

std::string FrameEncoder::Encode(const std::vector<uint16_t>& cells, int cursorAt) {
  std::string out;
  const bool whole = shown_.size() != cells.size();
  if (whole) {
    // Cleared with the pen of a blank cell (light grey on black), as a mode set leaves it:
    // what lies past the frame on a larger terminal is blank the same way.
    penKnown_ = false;
    SetPen(look_(kBlankCell), out);
    out += codes_.clear;
    const int frameRows = static_cast<int>(cells.size()) / kColumns;
    for (int row = 0; row < terminalRows_; ++row) {
      const int from = row < frameRows ? kColumns : 0;
      if (from >= terminalColumns_) continue;
      out +=
          codes_.move(row, from) + std::string(static_cast<size_t>(terminalColumns_ - from), ' ');
    }
    cursor_ = -1;
    shown_.assign(cells.size(), 0);
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!whole && shown_[i] == cells[i]) continue;
    shown_[i] = cells[i];
    const CellLook look = look_(cells[i]);
    MoveTo(static_cast<int>(i), out);
    SetPen(look, out);
    out += look.text;
    // After the last column the cursor waits to wrap; where it then stands is not known.
    cursor_ = (i + 1) % kColumns == 0 ? -1 : static_cast<int>(i + 1);
  }
  if (cursorAt >= 0) {
    MoveTo(cursorAt, out);
    if (!cursorVisible_) out += codes_.cursorShown;
  } else if (cursorVisible_ || whole) {
    out += codes_.cursorHidden;
  }
  cursorVisible_ = cursorAt >= 0;
  return out;
}

std::string FrameEncoder::Release() {
  std::string out;
  if (lineDrawing_ != 0) out += codes_.lineDrawingOff;
  out += codes_.normal;
  Forget();
  return out;
}

bool TerminalFits(int columns, int rows, int neededRows) {
  return columns >= kColumns && rows >= neededRows;
}

std::vector<std::string> TooSmallMessage(int neededRows, int columns, int rows) {
  return {"ZYMARO needs 80 x " + std::to_string(neededRows) + " characters;",
          "this terminal has " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
          "Enlarge it to go on,", "or press a key to quit."};
}

std::string WithoutPadding(const std::string& code) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  size_t i = 0;
  while (i < code.size()) {
    if (code.compare(i, 2, "$<") == 0) {
      size_t end = i + 2;
      bool delay = false;
      for (; end < code.size() && (isDigit(code[end]) || code[end] == '.'); ++end) {
        delay = delay || isDigit(code[end]);
      }
      while (end < code.size() && (code[end] == '*' || code[end] == '/')) ++end;
      if (delay && end < code.size() && code[end] == '>') {
        i = end + 1;
        continue;
      }
    }
    out += code[i++];
  }
  return out;
}

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (const auto& argument : arguments) {
    if (argument == "--version") line.version = true;
    const bool help = argument == "--help" || argument == "-h";
    if (!line.tail.empty()) line.tail += ' ';
    line.tail += help ? "/?" : argument;
  }
  line.help = line.tail.find('?') != std::string::npos;
  return line;
}

}  // namespace platform
