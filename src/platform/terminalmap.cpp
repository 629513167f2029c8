#include "platform/terminalmap.h"

#include <algorithm>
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
// A cell whose look on the terminal is not known (a word is at most 0xFFFF).
constexpr uint32_t kUnknownCell = 0x10000;
// Unchanged cells between two changes are printed over rather than moved past when they are
// this few at most and take fewer bytes than the move.
constexpr int kLongestBridge = 8;
// Rows that moved are looked for this far up and down.
constexpr int kFarthestScroll = 12;

bool SamePen(const CellLook& a, const CellLook& b) {
  return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse && a.lineDrawing == b.lineDrawing;
}

bool IsBlank(const CellLook& look) { return look.text == " " && !look.lineDrawing; }

// A code worked out once and kept: tparm is slow and a frame asks for the same few codes.
template <typename Make>
const std::string& Remembered(std::vector<std::string>& codes, size_t at, Make make) {
  if (at >= codes.size()) codes.resize(at + 1);
  if (codes[at].empty()) codes[at] = make();
  return codes[at];
}

}  // namespace

std::function<std::string(int count)> RepeatLastFrom(
    const std::function<std::string(char character, int count)>& rep) {
  if (!rep) return {};
  const std::string sample = rep('x', 3);
  if (sample.size() < 2 || sample[0] != 'x' || sample.find('x', 1) != std::string::npos) return {};
  return [rep](int count) { return rep('x', count + 1).substr(1); };
}

// A run of like cells in one row: from column first to column last (the last that changed),
// the like cells going on to column end; the row changes again after it.
struct FrameEncoder::Run {
  int row, first, last, end;
  bool moreInRow;
};

FrameEncoder::FrameEncoder(TerminalCodes codes, std::function<CellLook(uint16_t)> look)
    : codes_(std::move(codes)), look_(std::move(look)) {}

// Kept once worked out: a frame has few different cells, each looked at again and again.
const CellLook& FrameEncoder::Look(uint16_t word) const {
  auto found = looks_.find(word);
  if (found == looks_.end()) found = looks_.emplace(word, look_(word)).first;
  return found->second;
}

void FrameEncoder::Forget() {
  shown_.clear();
  cursor_ = -1;
  waitingRow_ = -1;
  penKnown_ = false;
  lineDrawing_ = -1;
}

const std::string& FrameEncoder::Move(int row, int column) {
  return Remembered(moves_, static_cast<size_t>(row * kColumns + column),
                    [&] { return codes_.move(row, column); });
}

void FrameEncoder::SetTerminalSize(int rows, int columns) {
  terminalRows_ = rows;
  terminalColumns_ = columns;
}

// True when an erase with this pen leaves cells looking as the pen would print a blank.
bool FrameEncoder::ErasesTo(const CellLook& look) const {
  return IsBlank(look) && !look.reverse && !look.blink &&
         (codes_.erasesInPen || look.background < 0);
}

uint32_t FrameEncoder::ErasedCell() const {
  return penKnown_ && ErasesTo(pen_) ? penWord_ : kUnknownCell;
}

// The cells between the cursor and the next change (on one row) are printed over where they
// take fewer bytes than the move.
void FrameEncoder::MoveTo(int at, const std::vector<uint16_t>& cells, std::string& out) {
  if (cursor_ == at) return;
  const std::string move = ShortestMove(at);
  if (cursor_ >= 0 && penKnown_ && cursor_ < at && at - cursor_ <= kLongestBridge &&
      cursor_ / kColumns == at / kColumns) {
    std::string bridge;
    bool fits = true;
    for (int i = cursor_; i < at && fits; ++i) {
      const CellLook& look = Look(cells[static_cast<size_t>(i)]);
      fits = shown_[static_cast<size_t>(i)] == cells[static_cast<size_t>(i)] &&
             SamePen(look, pen_) && lineDrawing_ == (look.lineDrawing ? 1 : 0);
      bridge += look.text;
    }
    if (fits && bridge.size() < move.size()) {
      out += bridge;
      cursor_ = at;
      return;
    }
  }
  out += move;
  cursor_ = at;
  waitingRow_ = -1;
}

// The shortest move along the cursor's row from column `from` to `column`: "" when the cursor
// is there, nothing when the terminal has no move along a row that gets there.
std::optional<std::string> FrameEncoder::AlongRow(int from, int column) {
  if (from == column) return std::string();
  std::optional<std::string> best;
  auto consider = [&](const std::string& move) {
    if (!move.empty() && (!best || move.size() < best->size())) best = move;
  };
  auto right = [&](int count) {
    return codes_.right ? Remembered(rights_, static_cast<size_t>(count),
                                     [&] { return codes_.right(count); })
                        : std::string();
  };
  if (column > from) consider(right(column - from));
  if (codes_.toColumn) {
    consider(
        Remembered(columns_, static_cast<size_t>(column), [&] { return codes_.toColumn(column); }));
  }
  if (!codes_.carriageReturn.empty()) {
    if (column == 0) {
      consider(codes_.carriageReturn);
    } else if (const std::string along = right(column); !along.empty()) {
      consider(codes_.carriageReturn + along);
    }
  }
  return best;
}

// The shortest way there from where the cursor stands: an absolute move, or along the row,
// or down a row and along it (never from the screen's last row, so it scrolls nothing),
// also from the end of a row where the cursor waits to wrap: there a carriage return first.
std::string FrameEncoder::ShortestMove(int at) {
  const int row = at / kColumns, column = at % kColumns;
  std::string best = Move(row, column);
  auto consider = [&](const std::string& prefix, const std::optional<std::string>& along) {
    if (along && prefix.size() + along->size() < best.size()) best = prefix + *along;
  };
  if (cursor_ >= 0 && cursor_ / kColumns == row) {
    consider("", AlongRow(cursor_ % kColumns, column));
  } else if (!codes_.down.empty() && cursor_ >= 0 && cursor_ / kColumns + 1 == row) {
    consider(codes_.down, AlongRow(cursor_ % kColumns, column));
  } else if (!codes_.down.empty() && !codes_.carriageReturn.empty() && cursor_ < 0 &&
             waitingRow_ >= 0 && waitingRow_ + 1 == row) {
    consider(codes_.carriageReturn + codes_.down, AlongRow(0, column));
  }
  return best;
}

// Video attributes are turned off only all together, and that resets the colours too.
void FrameEncoder::SetPen(const CellLook& look, std::string& out) {
  if (!penKnown_ || (pen_.bold && !look.bold) || (pen_.blink && !look.blink) ||
      (pen_.reverse && !look.reverse)) {
    out += codes_.normal;
    pen_ = CellLook{};
    pen_.foreground = pen_.background = -2;  // the terminal's default: none of ours
    penKnown_ = true;
    // Where all attributes off includes the way out of line drawing (xterm's), it is out.
    const bool endsLineDrawing = !codes_.lineDrawingOff.empty() &&
                                 codes_.normal.find(codes_.lineDrawingOff) != std::string::npos;
    lineDrawing_ = endsLineDrawing ? 0 : -1;
  }
  if (look.bold && !pen_.bold) out += codes_.bold;
  if (look.blink && !pen_.blink) out += codes_.blink;
  if (look.reverse && !pen_.reverse) out += codes_.reverse;
  if (look.foreground >= 0 && look.foreground != pen_.foreground) {
    out += Remembered(foregrounds_, static_cast<size_t>(look.foreground),
                      [&] { return codes_.foreground(look.foreground); });
  }
  if (look.background >= 0 && look.background != pen_.background) {
    out += Remembered(backgrounds_, static_cast<size_t>(look.background),
                      [&] { return codes_.background(look.background); });
  }
  const int lineDrawing = look.lineDrawing ? 1 : 0;
  if (lineDrawing != lineDrawing_) {
    out += look.lineDrawing ? codes_.lineDrawingOn : codes_.lineDrawingOff;
    lineDrawing_ = lineDrawing;
  }
  pen_ = look;
}

// Cleared in the pen of the commonest blank where the terminal erases in it and shows
// nothing past the frame; otherwise with the pen of a blank cell (light grey on black), as
// a mode set leaves it, so that what lies past the frame is blank the same way.
void FrameEncoder::EncodeWhole(const std::vector<uint16_t>& cells, std::string& out) {
  const int frameRows = static_cast<int>(cells.size()) / kColumns;
  const bool fills = terminalRows_ <= frameRows && terminalColumns_ <= kColumns;
  const uint16_t clearWord =
      fills ? CommonestErasedBlank(cells.begin(), cells.end(), kBlankCell) : kBlankCell;
  penKnown_ = false;
  SetPen(Look(clearWord), out);
  penWord_ = clearWord;
  out += codes_.clear;
  cursor_ = -1;
  waitingRow_ = -1;
  shown_.assign(cells.size(), ErasedCell());
  if (ErasedCell() != kUnknownCell) return;
  for (int row = 0; row < terminalRows_; ++row) {
    const int from = row < frameRows ? kColumns : 0;
    if (from >= terminalColumns_) continue;
    out += codes_.move(row, from) + std::string(static_cast<size_t>(terminalColumns_ - from), ' ');
  }
}

// The blank the cells have most of among those an erase can leave; `otherwise` when none.
uint32_t FrameEncoder::CommonestErasedBlank(std::vector<uint16_t>::const_iterator begin,
                                            std::vector<uint16_t>::const_iterator end,
                                            uint32_t otherwise) const {
  std::map<uint16_t, int> blanks;
  for (auto cell = begin; cell != end; ++cell) {
    if ((*cell & 0xFF) == ' ') ++blanks[*cell];
  }
  uint32_t commonest = otherwise;
  int most = 0;
  for (const auto& [word, count] : blanks) {
    if (count > most && ErasesTo(Look(word))) {
      most = count;
      commonest = word;
    }
  }
  return commonest;
}

// Prints a run, repeats it or erases it, whichever is shortest.
void FrameEncoder::WriteRun(const Run& run, const std::vector<uint16_t>& cells, std::string& out) {
  const int base = run.row * kColumns;
  const uint16_t word = cells[static_cast<size_t>(base + run.first)];
  MoveTo(base + run.first, cells, out);
  const CellLook& look = Look(word);
  SetPen(look, out);
  penWord_ = word;
  const int count = run.last - run.first + 1;
  std::string best;
  for (int i = 0; i < count; ++i) best += look.text;
  bool cursorStays = false;
  int through = run.last;
  // Only a one-byte glyph: terminals repeat no character they had to decode (UTF-8).
  if (count > 1 && codes_.repeatLast && look.text.size() == 1) {
    const std::string repeated = look.text + Remembered(repeats_, static_cast<size_t>(count), [&] {
                                   return codes_.repeatLast(count - 1);
                                 });
    if (repeated.size() < best.size()) best = repeated;
  }
  if (ErasesTo(look)) {
    // An erase leaves the cursor where it was: the next change in the row needs a move.
    const size_t moveOn =
        run.moreInRow ? Move(run.row, std::min(run.last + 1, kColumns - 1)).size() : 0;
    if (codes_.eraseCells) {
      const std::string& erase =
          Remembered(erases_, static_cast<size_t>(count), [&] { return codes_.eraseCells(count); });
      if (erase.size() + moveOn < best.size()) {
        best = erase;
        cursorStays = true;
      }
    }
    if (!codes_.eraseToEnd.empty() && run.end == kColumns && terminalColumns_ <= kColumns &&
        codes_.eraseToEnd.size() + moveOn < best.size()) {
      best = codes_.eraseToEnd;
      cursorStays = true;
      through = kColumns - 1;
    }
  }
  out += best;
  for (int column = run.first; column <= through; ++column) {
    shown_[static_cast<size_t>(base + column)] = word;
  }
  // After the last column the cursor waits to wrap; where it then stands is not known.
  if (cursorStays) return;
  cursor_ = through + 1 == kColumns ? -1 : base + through + 1;
  waitingRow_ = through + 1 == kColumns && codes_.wrapWaits ? run.row : -1;
}

void FrameEncoder::EncodeRow(const std::vector<uint16_t>& cells, int row, std::string& out) {
  const int base = row * kColumns;
  auto changed = [&](int column) {
    const auto at = static_cast<size_t>(base + column);
    return shown_[at] != cells[at];
  };
  int lastChange = kColumns - 1;
  while (lastChange >= 0 && !changed(lastChange)) --lastChange;
  for (int column = 0; column <= lastChange;) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    Run run{row, column, column, column + 1, false};
    const uint16_t word = cells[static_cast<size_t>(base + column)];
    while (run.end < kColumns && cells[static_cast<size_t>(base + run.end)] == word) {
      if (changed(run.end)) run.last = run.end;
      ++run.end;
    }
    run.moreInRow = run.last < lastChange;
    WriteRun(run, cells, out);
    column = run.last + 1;
  }
}

// The bytes rows top..bottom take to bring up to date from what the terminal shows now;
// nothing is sent and nothing kept.
size_t FrameEncoder::RowsCost(const std::vector<uint16_t>& cells, int top, int bottom) {
  const auto first = shown_.begin() + top * kColumns,
             end = shown_.begin() + (bottom + 1) * kColumns;
  const std::vector<uint32_t> shown(first, end);
  const int cursor = cursor_;
  const int waitingRow = waitingRow_;
  const bool penKnown = penKnown_;
  const CellLook pen = pen_;
  const uint16_t penWord = penWord_;
  const int lineDrawing = lineDrawing_;
  std::string out;
  for (int row = top; row <= bottom; ++row) EncodeRow(cells, row, out);
  std::copy(shown.begin(), shown.end(), shown_.begin() + top * kColumns);
  cursor_ = cursor;
  waitingRow_ = waitingRow;
  penKnown_ = penKnown;
  pen_ = pen;
  penWord_ = penWord;
  lineDrawing_ = lineDrawing;
  return out.size();
}

bool HasColumnMargins(const TerminalCodes& codes) {
  return codes.columnMargins && !codes.noColumnMargins.empty() && codes.scrollRegion &&
         !codes.scrollUp.empty() && !codes.scrollDown.empty();
}

void FrameEncoder::UseColumnMargins() { columnMargins_ = HasColumnMargins(codes_); }

bool FrameEncoder::CanScroll() const {
  return (codes_.scrollRegion && !codes_.scrollUp.empty() && !codes_.scrollDown.empty()) ||
         (codes_.deleteRows && codes_.insertRows);
}

// The terminal's rows moved as the scroll says, the cells left behind blank; by a scroll
// region where the terminal has one (within margins where the scroll keeps to columns), else
// by deleting and inserting rows.
std::string FrameEncoder::ScrollCode(const Scroll& scroll) {
  const int count = scroll.by > 0 ? scroll.by : -scroll.by;
  const bool margins = scroll.left > 0 || scroll.right < kColumns - 1;
  if (codes_.scrollRegion && !codes_.scrollUp.empty() && !codes_.scrollDown.empty()) {
    const int screenRows = std::max(terminalRows_, static_cast<int>(shown_.size()) / kColumns);
    std::string code = margins ? codes_.columnMargins(scroll.left, scroll.right) : "";
    // The cursor stands inside the margins, where a line feed at the region's foot scrolls.
    code += codes_.scrollRegion(scroll.top, scroll.bottom) +
            Move(scroll.by > 0 ? scroll.bottom : scroll.top, scroll.left);
    for (int i = 0; i < count; ++i) code += scroll.by > 0 ? codes_.scrollUp : codes_.scrollDown;
    code += codes_.scrollRegion(0, screenRows - 1);
    return margins ? code + codes_.noColumnMargins : code;
  }
  // The rows below move away and back; the blanks that came in at the screen's foot go.
  const int deleteAt = scroll.by > 0 ? scroll.top : scroll.bottom - count + 1;
  const int insertAt = scroll.by > 0 ? scroll.bottom - count + 1 : scroll.top;
  return Move(deleteAt, 0) + codes_.deleteRows(count) + Move(insertAt, 0) +
         codes_.insertRows(count);
}

void FrameEncoder::ShiftShown(const Scroll& scroll) {
  const uint32_t erased = ErasedCell();
  const int count = scroll.by > 0 ? scroll.by : -scroll.by;
  auto cell = [&](int row, int column) { return shown_.begin() + row * kColumns + column; };
  for (int i = 0; i <= scroll.bottom - scroll.top; ++i) {
    // Upwards from the top, downwards from the foot, so that no row is read once written.
    const int row = scroll.by > 0 ? scroll.top + i : scroll.bottom - i;
    const bool leftBehind = i > scroll.bottom - scroll.top - count;
    if (leftBehind) {
      std::fill(cell(row, scroll.left), cell(row, scroll.right + 1), erased);
    } else {
      std::copy(cell(row + scroll.by, scroll.left), cell(row + scroll.by, scroll.right + 1),
                cell(row, scroll.left));
    }
  }
}

// The bytes the scroll saves over writing its rows as they are: the scrolling's own and those
// of the cells still to write after it, against the rows' rewrite.
long FrameEncoder::ScrollSaves(const std::vector<uint16_t>& cells, const Scroll& scroll) {
  const size_t plain = RowsCost(cells, scroll.top, scroll.bottom);
  const std::vector<uint32_t> shown = shown_;
  ShiftShown(scroll);
  const size_t scrolled = ScrollCode(scroll).size() + RowsCost(cells, scroll.top, scroll.bottom);
  shown_ = shown;
  return static_cast<long>(plain) - static_cast<long>(scrolled);
}

// The columns of a whole-width scroll that gain by it: the span where more cells come out
// right moved than left in place (a text beside a menu that stays), the whole width where
// that is all of it or the terminal keeps no margins.
FrameEncoder::Scroll FrameEncoder::WithinMargins(const std::vector<uint16_t>& cells,
                                                 Scroll scroll) const {
  const int count = scroll.by > 0 ? scroll.by : -scroll.by;
  const int firstMoved = scroll.by > 0 ? scroll.top : scroll.top + count;
  const int lastMoved = scroll.by > 0 ? scroll.bottom - count : scroll.bottom;
  // The widest-gaining span: the best sum of the columns' gains over any run of columns.
  int best = 0, sum = 0, start = 0;
  for (int column = 0; column < kColumns; ++column) {
    int gain = 0;
    for (int row = firstMoved; row <= lastMoved; ++row) {
      const uint16_t now = cells[static_cast<size_t>(row * kColumns + column)];
      gain += (now == shown_[static_cast<size_t>((row + scroll.by) * kColumns + column)]) -
              (now == shown_[static_cast<size_t>(row * kColumns + column)]);
    }
    if (sum <= 0) {
      sum = 0;
      start = column;
    }
    sum += gain;
    if (sum > best) {
      best = sum;
      scroll.left = start;
      scroll.right = column;
    }
  }
  return scroll;
}

// Looks for a block of rows that shows, in some of its columns, what rows a few above or
// below showed, and moves it there by the terminal's scrolling (within left and right
// margins where the terminal keeps them and that is shorter) when that and the cells still
// to write take fewer bytes than writing the rows as they are.
void FrameEncoder::ScrollWhereRowsMoved(const std::vector<uint16_t>& cells, std::vector<bool>& rows,
                                        std::string& out) {
  const int frameRows = static_cast<int>(cells.size()) / kColumns;
  if (frameRows < 2 || !CanScroll()) return;
  std::vector<bool> changed(static_cast<size_t>(frameRows), false);
  for (int row = 0; row < frameRows; ++row) {
    changed[static_cast<size_t>(row)] =
        rows[static_cast<size_t>(row)] &&
        !std::equal(cells.begin() + row * kColumns, cells.begin() + (row + 1) * kColumns,
                    shown_.begin() + row * kColumns);
  }
  auto rowChanged = [&](int row) { return changed[static_cast<size_t>(row)]; };
  auto alike = [&](int row, int from) {
    int same = 0;
    for (int column = 0; column < kColumns; ++column) {
      same += cells[static_cast<size_t>(row * kColumns + column)] ==
              shown_[static_cast<size_t>(from * kColumns + column)];
    }
    return same;
  };
  std::vector<int> stays(static_cast<size_t>(frameRows), kColumns);
  int changedRows = 0;
  for (int row = 0; row < frameRows; ++row) {
    if (!rowChanged(row)) continue;
    stays[static_cast<size_t>(row)] = alike(row, row);
    ++changedRows;
  }
  if (changedRows < 3) return;  // a block moved and the row it left at least
  struct Block {
    Scroll scroll;
    int cellsGained = 0;
  };
  std::vector<Block> blocks;
  for (int distance = 1; distance <= std::min(kFarthestScroll, frameRows - 1); ++distance) {
    for (const int by : {distance, -distance}) {
      // New rows first..last show more of what rows first+by..last+by showed than of what
      // they showed themselves.
      Block block;
      int first = -1;
      for (int row = 0; row <= frameRows; ++row) {
        const int from = row + by;
        const int gain = row < frameRows && from >= 0 && from < frameRows && rowChanged(row)
                             ? alike(row, from) - stays[static_cast<size_t>(row)]
                             : 0;
        if (gain > 0) {
          if (first < 0) first = row;
          block.cellsGained += gain;
          continue;
        }
        if (first < 0) continue;
        block.scroll.top = by > 0 ? first : first + by;
        block.scroll.bottom = by > 0 ? row - 1 + by : row - 1;
        block.scroll.by = by;
        // Worth the scrolling's own bytes: more than a row's worth of cells gained.
        if (block.scroll.bottom - block.scroll.top >= distance && block.cellsGained > kColumns) {
          blocks.push_back(block);
        }
        block = Block{};
        first = -1;
      }
    }
  }
  // The likeliest blocks are weighed by their bytes, across the whole width and within
  // margins.
  constexpr size_t kBlocksWeighed = 2;
  std::sort(blocks.begin(), blocks.end(),
            [](const Block& a, const Block& b) { return a.cellsGained > b.cellsGained; });
  Scroll best;
  long bestSaves = 0;
  auto weigh = [&](const Scroll& scroll) {
    const long saves = ScrollSaves(cells, scroll);
    if (saves > bestSaves) {
      best = scroll;
      bestSaves = saves;
    }
  };
  for (size_t i = 0; i < std::min(blocks.size(), kBlocksWeighed); ++i) {
    const Scroll& scroll = blocks[i].scroll;
    weigh(scroll);
    const Scroll within = columnMargins_ ? WithinMargins(cells, scroll) : scroll;
    if (within.left > 0 || within.right < kColumns - 1) weigh(within);
  }
  if (bestSaves <= 0) return;
  // The cells the scrolling leaves behind are erased in their commonest blank where they can be.
  if (codes_.erasesInPen) {
    const int count = best.by > 0 ? best.by : -best.by;
    const int first = best.by > 0 ? best.bottom - count + 1 : best.top;
    std::vector<uint16_t> leftBehind;
    for (int row = first; row < first + count; ++row) {
      const auto from = cells.begin() + row * kColumns;
      leftBehind.insert(leftBehind.end(), from + best.left, from + best.right + 1);
    }
    const uint32_t blank = CommonestErasedBlank(leftBehind.begin(), leftBehind.end(), kUnknownCell);
    if (blank != kUnknownCell) {
      SetPen(Look(static_cast<uint16_t>(blank)), out);
      penWord_ = static_cast<uint16_t>(blank);
    }
  }
  out += ScrollCode(best);
  ShiftShown(best);
  cursor_ = -1;
  waitingRow_ = -1;
  // The rows it moved are looked at again whole.
  for (int row = best.top; row <= best.bottom; ++row) rows[static_cast<size_t>(row)] = true;
}

std::string FrameEncoder::Encode(const std::vector<uint16_t>& cells, int cursorAt,
                                 const std::vector<bool>* rowsToLook) {
  std::string out;
  const int frameRows = static_cast<int>(cells.size()) / kColumns;
  const bool whole = shown_.size() != cells.size();
  std::vector<bool> rows(static_cast<size_t>(frameRows), true);
  if (whole) {
    EncodeWhole(cells, out);
  } else {
    if (rowsToLook != nullptr) {
      for (int row = 0; row < frameRows; ++row) {
        const auto at = static_cast<size_t>(row);
        rows[at] = at < rowsToLook->size() && (*rowsToLook)[at];
      }
    }
    ScrollWhereRowsMoved(cells, rows, out);
  }
  for (int row = 0; row < frameRows; ++row) {
    if (rows[static_cast<size_t>(row)]) EncodeRow(cells, row, out);
  }
  if (cursorAt >= 0) {
    MoveTo(cursorAt, cells, out);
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

bool AnyRowChanged(const Frame& frame) {
  return frame.changedRows == nullptr ||
         std::find(frame.changedRows->begin(), frame.changedRows->end(), true) !=
             frame.changedRows->end();
}

void KeepChangedRows(const Frame& frame, bool all, std::vector<uint8_t>& cells,
                     std::vector<bool>& rowsToLook) {
  const auto rows = static_cast<size_t>(frame.rows);
  const size_t rowBytes = static_cast<size_t>(kColumns) * 2;
  all = all || frame.changedRows == nullptr || cells.size() != rows * rowBytes ||
        rowsToLook.size() != rows;
  if (all) {
    cells.assign(frame.cells, frame.cells + rows * rowBytes);
    rowsToLook.assign(rows, true);
    return;
  }
  for (size_t row = 0; row < rows; ++row) {
    if (row >= frame.changedRows->size() || !(*frame.changedRows)[row]) continue;
    std::copy(frame.cells + row * rowBytes, frame.cells + (row + 1) * rowBytes,
              cells.begin() + static_cast<long>(row * rowBytes));
    rowsToLook[row] = true;
  }
}

void UpdateCellWords(const std::vector<uint8_t>& cells, const std::vector<bool>& rows,
                     const MousePointer& pointer, std::vector<uint16_t>& words) {
  const size_t count = cells.size() / 2;
  const bool all = words.size() != count;
  words.resize(count);
  const size_t pointerAt = static_cast<size_t>((pointer.row - 1) * kColumns + pointer.column - 1);
  for (size_t row = 0; row * kColumns < count; ++row) {
    if (!all && (row >= rows.size() || !rows[row])) continue;
    for (size_t i = row * kColumns; i < (row + 1) * kColumns; ++i) {
      words[i] = static_cast<uint16_t>(cells[i * 2] | cells[i * 2 + 1] << 8);
      if (pointer.visible && i == pointerAt) {
        words[i] = PointerCell(words[i], pointer.screenMask, pointer.cursorMask);
      }
    }
  }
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
