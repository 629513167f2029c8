#include "platform/terminalmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/testtext.h"
#include "platform/pc.h"

namespace {

using platform::CellStyle;
using platform::ColourDepth;

std::string PcKey(const std::string& name) {
  std::string key;
  EXPECT_TRUE(platform::PcKeyForKeyName(name, key)) << name;
  return ShowKey(key);
}

TEST(TerminalKeys, EditingKeysArriveAsTheirCharacters) {
  EXPECT_EQ(PcKey("KEY_ENTER"), ShowKey("\r"));
  EXPECT_EQ(PcKey("KEY_BACKSPACE"), ShowKey("\b"));
}

// Terminals send the keypad's corner keys and the VT220 Find and Select keys where others
// send Home, PgUp, End and PgDn.
TEST(TerminalKeys, AlternativeNamesGiveTheSameKeys) {
  const struct {
    const char* name;
    const char* sameAs;
  } cases[] = {{"KEY_A1", "KEY_HOME"}, {"KEY_FIND", "KEY_HOME"},  {"KEY_A3", "KEY_PPAGE"},
               {"KEY_C1", "KEY_END"},  {"KEY_SELECT", "KEY_END"}, {"KEY_C3", "KEY_NPAGE"}};
  for (const auto& c : cases) EXPECT_EQ(PcKey(c.name), PcKey(c.sameAs)) << c.name;
}

TEST(TerminalKeys, FunctionKeysRunOnFromF1) {
  for (int f = 1; f <= 10; ++f) {
    const std::string name = std::string("KEY_F(").append(std::to_string(f)).append(")");
    EXPECT_EQ(PcKey(name), ShowKey(ExtendedKey(kScanF1 + f - 1))) << name;
  }
}

TEST(TerminalKeys, KeysThePcLacksAreDropped) {
  for (const char* name : {"KEY_F(11)", "KEY_MOUSE", "kUP3", "KEY_B2", ""}) {
    std::string key = "unchanged";
    EXPECT_FALSE(platform::PcKeyForKeyName(name, key)) << name;
    EXPECT_EQ(key, "unchanged") << name;
  }
}

TEST(TerminalKeys, TypedCharactersBecomeCp437Bytes) {
  const struct {
    char32_t typed;
    int byte;
  } cases[] = {
      {U'a', 'a'},  {U'\r', 13},  {U'\t', 9},   {27, 27},     {3, 3},  // Ctrl-C arrives as a key
      {127, 8},     {8, 8},                                            // Backspace, however sent
      {U'é', 0x82}, {U'°', 0xF8}, {U'α', 0xE0}, {U'☺', 0x01}, {U'▒', 0xB1},
  };
  for (const auto& c : cases) {
    std::string key;
    ASSERT_TRUE(platform::PcKeyForCharacter(c.typed, key)) << static_cast<int>(c.typed);
    EXPECT_EQ(ShowKey(key), std::to_string(c.byte)) << static_cast<int>(c.typed);
  }
  for (const char32_t dropped : {char32_t{0}, U'€', U'中', char32_t{0x1F600}}) {
    std::string key;
    EXPECT_FALSE(platform::PcKeyForCharacter(dropped, key)) << static_cast<int>(dropped);
  }
}

TEST(TerminalKeys, AltLettersGiveThePcAltScanCodes) {
  const struct {
    char32_t typed;
    std::string key;
  } cases[] = {
      {U'q', ExtendedKey(16)},
      {U'P', ExtendedKey(25)},
      {U'a', ExtendedKey(30)},
      {U'l', ExtendedKey(38)},
      {U'z', ExtendedKey(44)},
      {U'M', ExtendedKey(50)},
      {U'x', ExtendedKey(45)},
      {U'5', "5"},  // not a letter: the character itself (the Alt state says
                    // the rest)
  };
  for (const auto& c : cases) {
    std::string key;
    ASSERT_TRUE(platform::PcKeyForAltCharacter(c.typed, key)) << static_cast<int>(c.typed);
    EXPECT_EQ(ShowKey(key), ShowKey(c.key)) << static_cast<int>(c.typed);
  }
}

TEST(TerminalColours, PcColoursMapToAnsiNumbers) {
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::AnsiColour(pc), ansi[pc]) << pc;
}

TEST(TerminalColours, AttributesBecomePairsAndVideoAttributes) {
  auto pair = [](int fg, int bg, ColourDepth depth) {
    return platform::ColourPairNumber(fg, bg, depth);
  };
  const auto sixteen = ColourDepth::Sixteen;
  const auto eight = ColourDepth::Eight;
  const auto none = ColourDepth::None;
  const struct {
    int attribute;
    ColourDepth depth;
    bool linuxConsole;
    CellStyle style;
  } cases[] = {
      // Bright white on blue, black on cyan; the blink bit is a bright background.
      {0x1F, sixteen, false, {pair(15, 4, sixteen), false, false, false}},
      {0x30, sixteen, false, {pair(0, 6, sixteen), false, false, false}},
      {0xCF, sixteen, false, {pair(15, 9, sixteen), false, false, false}},
      // Eight colours: bright foreground bold, bright background dark (bright on Linux).
      {0x1F, eight, false, {pair(7, 4, eight), true, false, false}},
      {0xAF, eight, false, {pair(7, 2, eight), true, false, false}},
      {0xAF, eight, true, {pair(7, 2, eight), true, true, false}},
      {0x4E, eight, false, {pair(3, 1, eight), true, false, false}},
      // No colours: brightness and an inverse background only.
      {0x07, none, false, {0, false, false, false}},
      {0x0F, none, false, {0, true, false, false}},
      {0x70, none, false, {0, false, false, true}},
  };
  for (const auto& c : cases) {
    const CellStyle style =
        platform::StyleForAttribute(static_cast<uint8_t>(c.attribute), c.depth, c.linuxConsole);
    const std::string what = "attribute " + std::to_string(c.attribute) + " at " +
                             std::to_string(platform::ColoursOf(c.depth)) + " colours";
    EXPECT_EQ(style.pair, c.style.pair) << what;
    EXPECT_EQ(style.bold, c.style.bold) << what;
    EXPECT_EQ(style.blink, c.style.blink) << what;
    EXPECT_EQ(style.reverse, c.style.reverse) << what;
  }
}

TEST(TerminalColours, EveryColourCombinationHasItsOwnPair) {
  for (const ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen}) {
    const int colours = platform::ColoursOf(depth);
    std::vector<bool> used(static_cast<size_t>(colours * colours), false);
    for (int bg = 0; bg < colours; ++bg) {
      for (int fg = 0; fg < colours; ++fg) {
        const int number = platform::ColourPairNumber(fg, bg, depth);
        ASSERT_GE(number, 0);
        ASSERT_LT(number, colours * colours);
        EXPECT_FALSE(used[static_cast<size_t>(number)]) << fg << " on " << bg;
        used[static_cast<size_t>(number)] = true;
      }
    }
  }
}

TEST(TerminalCells, PointerShowsTheCellThroughItsMasks) {
  // The program's pointer keeps the cell's background and shows a bright 01h.
  EXPECT_EQ(platform::PointerCell(0x1F41, 0x7000, 0x0F01), 0x1F01);
  EXPECT_EQ(platform::PointerCell(0x3020, 0x7000, 0x0F01), 0x3F01);
  EXPECT_EQ(platform::PointerCell(0xCF41, 0x7000, 0x0F01), 0x4F01);  // blink bit masked off
  // A driver's default masks invert the colours and keep the character.
  EXPECT_EQ(platform::PointerCell(0x1F41, 0x77FF, 0x7700), 0x6041);
}

TEST(TerminalCells, CursorStyleFollowsTheFirstScanLine) {
  for (int16_t line = 0; line <= 7; ++line) {
    EXPECT_EQ(platform::CursorStyle(line), line <= 4 ? 2 : 4) << line;
  }
}

TEST(TerminalCells, BoxAndBlockGlyphsHaveLineDrawingStandIns) {
  const struct {
    int byte;
    char letter;
  } cases[] = {
      {0xDA, 'l'}, {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xC4, 'q'},
      {0xBA, 'x'}, {0xCC, 't'}, {0xB9, 'u'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCE, 'n'}, {0xB0, 'h'},
      {0xB1, 'a'}, {0xDB, '0'}, {'A', 0},    {0xF8, 0},   {0x10, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::LineDrawingLetter(static_cast<uint8_t>(c.byte)), c.letter) << c.byte;
  }
}

TEST(TerminalSize, TooSmallNamesTheSizeNeededAndTheSizeThere) {
  EXPECT_TRUE(platform::TerminalFits(80, 25, 25));
  EXPECT_TRUE(platform::TerminalFits(120, 50, 43));
  EXPECT_FALSE(platform::TerminalFits(80, 24, 25));
  EXPECT_FALSE(platform::TerminalFits(79, 50, 25));
  EXPECT_FALSE(platform::TerminalFits(80, 42, 43));

  const auto lines = platform::TooSmallMessage(43, 100, 30);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("80 x 43"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("100 x 30"), std::string::npos) << lines[1];
  for (const auto& line : lines) EXPECT_LE(line.size(), 40u) << line;  // fits a small window
}

}  // namespace

TEST(CommandLine, UnixHelpSpellingsBecomeTheHelpOptionAndTheRestKeepsItsMeaning) {
  const struct {
    std::vector<std::string> arguments;
    const char* tail;
    bool help, version;
  } cases[] = {
      {{}, "", false, false},
      {{"/bw", "/50"}, "/bw /50", false, false},
      {{"--help"}, "/?", true, false},
      {{"/lcd", "-h"}, "/lcd /?", true, false},
      {{"x?y"}, "x?y", true, false},
      {{"--version", "/bw"}, "--version /bw", false, true},
      {{"-help", "--HELP", "-H"}, "-help --HELP -H", false, false},
  };
  for (const auto& c : cases) {
    const platform::CommandLine line = platform::ReadCommandLine(c.arguments);
    EXPECT_EQ(line.tail, c.tail);
    EXPECT_EQ(line.help, c.help) << c.tail;
    EXPECT_EQ(line.version, c.version) << c.tail;
  }
}

namespace {

// Terminal codes written as readable tokens: <row,column> a move, <f7> a foreground, <b1>
// a background, <0> all attributes off, <B> bold, <K> blink, <R> reverse, <A>/<a> line
// drawing on and off, <C+>/<C-> the cursor shown and hidden, <clear>.
platform::TerminalCodes TokenCodes() {
  platform::TerminalCodes codes;
  codes.move = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  codes.foreground = [](int colour) { return "<f" + std::to_string(colour) + ">"; };
  codes.background = [](int colour) { return "<b" + std::to_string(colour) + ">"; };
  codes.clear = "<clear>";
  codes.normal = "<0>";
  codes.bold = "<B>";
  codes.blink = "<K>";
  codes.reverse = "<R>";
  codes.lineDrawingOn = "<A>";
  codes.lineDrawingOff = "<a>";
  codes.cursorShown = "<C+>";
  codes.cursorHidden = "<C->";
  return codes;
}

// A cell's look for the tests: the character itself, colours straight from the attribute,
// bold above colour 7 (as with 8 colours), line drawing for '#'.
platform::CellLook TestLook(uint16_t word) {
  platform::CellLook look;
  const auto character = static_cast<char>(word & 0xFF);
  look.text = std::string(1, character);
  look.lineDrawing = character == '#';
  look.foreground = (word >> 8) & 7;
  look.background = (word >> 12) & 7;
  look.bold = ((word >> 8) & 8) != 0;
  return look;
}

uint16_t Word(char character, int attribute) {
  return static_cast<uint16_t>(static_cast<uint8_t>(character) | attribute << 8);
}

struct Screen {
  std::vector<uint16_t> cells = std::vector<uint16_t>(2 * 80, Word(' ', 0x07));
  uint16_t& at(int row, int column) { return cells[static_cast<size_t>(row * 80 + column)]; }
};

// An encoder that has drawn the blank two-row screen once.
platform::FrameEncoder DrawnEncoder(Screen& screen) {
  platform::FrameEncoder encoder(TokenCodes(), TestLook);
  encoder.SetTerminalSize(2, 80);
  encoder.Encode(screen.cells, -1);
  return encoder;
}

}  // namespace

TEST(FrameEncoder, AWholeFrameIsClearedThenDrawnAndWhatLiesPastItBlanked) {
  platform::FrameEncoder encoder(TokenCodes(), TestLook);
  encoder.SetTerminalSize(3, 82);
  Screen screen;
  const std::string out = encoder.Encode(screen.cells, -1);
  const std::string blanks = "<0><f7><b0><a><clear><0,80>  <1,80>  <2,0>" + std::string(82, ' ');
  EXPECT_EQ(out.substr(0, blanks.size()), blanks);
  // After the last column the cursor waits to wrap: the next row is reached by a move.
  const std::string row(80, ' ');
  EXPECT_EQ(out.substr(blanks.size()), "<0,0>" + row + "<1,0>" + row + "<C->");
  EXPECT_EQ(encoder.Encode(screen.cells, -1), "") << "nothing changed";
}

TEST(FrameEncoder, OnlyTheChangedCellsAndTheChangedPartsOfThePenAreSent) {
  struct Change {
    int row, column;
    char character;
    int attribute;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    const char* sent;
  };
  const Case cases[] = {
      {"one character", {{0, 5, 'x', 0x07}}, "<0,5>x"},
      {"a run with a new foreground only",
       {{0, 5, 'x', 0x07}, {0, 6, 'y', 0x02}, {0, 7, 'z', 0x02}},
       "<0,5>x<f2>yz"},
      {"two runs on two rows", {{0, 1, 'a', 0x47}, {1, 3, 'b', 0x47}}, "<0,1><b4>a<1,3>b"},
      // All attributes off may have left line drawing either way.
      {"bold on, then off again",
       {{0, 1, 'a', 0x0F}, {0, 2, 'b', 0x07}},
       "<0,1><B>a<0><f7><b0><a>b"},
      {"line drawing in and out",
       {{0, 1, '#', 0x07}, {0, 2, '#', 0x07}, {0, 3, 'c', 0x07}},
       "<0,1><A>##<a>c"},
      {"the last column and the first of the next row",
       {{0, 79, 'a', 0x07}, {1, 0, 'b', 0x07}},
       "<0,79>a<1,0>b"},
  };
  for (const Case& c : cases) {
    Screen screen;
    platform::FrameEncoder encoder = DrawnEncoder(screen);
    for (const Change& change : c.changes) {
      screen.at(change.row, change.column) = Word(change.character, change.attribute);
    }
    EXPECT_EQ(encoder.Encode(screen.cells, -1), c.sent) << c.name;
  }
}

TEST(FrameEncoder, TheCursorIsMovedShownAndHiddenOnlyWhenItChanges) {
  Screen screen;
  platform::FrameEncoder encoder = DrawnEncoder(screen);
  EXPECT_EQ(encoder.Encode(screen.cells, 85), "<1,5><C+>");
  EXPECT_EQ(encoder.Encode(screen.cells, 85), "");
  screen.at(1, 5) = Word('x', 0x07);  // typed at the cursor: it moves on by itself
  EXPECT_EQ(encoder.Encode(screen.cells, 86), "x");
  EXPECT_EQ(encoder.Encode(screen.cells, -1), "<C->");
}

TEST(FrameEncoder, ReleasingLeavesThePenNormalAndTheNextFrameWhole) {
  Screen screen;
  platform::FrameEncoder encoder = DrawnEncoder(screen);
  screen.at(0, 0) = Word('#', 0x0F);
  encoder.Encode(screen.cells, -1);
  EXPECT_EQ(encoder.Release(), "<a><0>");
  EXPECT_EQ(encoder.Encode(screen.cells, -1).substr(0, 20), "<0><f7><b0><a><clear");
}

// Terminfo's padding marks never reach the terminal; what only looks like one stays.
TEST(TerminfoStrings, PaddingMarksAreTakenOut) {
  const struct {
    const char* code;
    const char* sent;
  } cases[] = {
      {"\033[H\033[J$<50>", "\033[H\033[J"},
      {"\033[%i%p1%d;%p2%dH$<5>", "\033[%i%p1%d;%p2%dH"},
      {"$<2>\033[m$<2.5*/>x", "\033[mx"},
      {"\033[0m", "\033[0m"},
      {"$<>", "$<>"},
      {"$<x>", "$<x>"},
      {"cost $<5", "cost $<5"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::WithoutPadding(c.code), c.sent) << c.code;
}

namespace {

// What a terminal may have beside the codes every one has.
struct Abilities {
  bool erasesInPen = true;  // bce
  bool erase = true;        // el, ech
  bool repeat = true;       // rep
  bool region = true;       // csr with ind and ri
  bool rowEdits = true;     // il, dl
  bool moves = true;        // cr, cud1, cuf, hpa
  bool wrapWaits = true;    // xenl: after the last column the cursor waits there
  bool margins = false;     // smglr and mgc, and the terminal said it keeps them
};

// The token codes and, where a terminal has them, <el>, <ech n>, <rep n>, <csr t,b>, <ind>,
// <ri>, <il n>, <dl n>, a carriage return, a line feed, <^n> right n and <|n> to column n,
// <lr l,r> and <mgc>.
platform::TerminalCodes CodesWith(const Abilities& can) {
  platform::TerminalCodes codes = TokenCodes();
  auto counted = [](const std::string& name) {
    return [name](int count) { return "<" + name + " " + std::to_string(count) + ">"; };
  };
  codes.erasesInPen = can.erasesInPen;
  if (can.erase) {
    codes.eraseToEnd = "<el>";
    codes.eraseCells = counted("ech");
  }
  if (can.repeat) codes.repeatLast = counted("rep");
  if (can.region) {
    codes.scrollRegion = [](int top, int bottom) {
      return "<csr " + std::to_string(top) + "," + std::to_string(bottom) + ">";
    };
    codes.scrollUp = "<ind>";
    codes.scrollDown = "<ri>";
  }
  if (can.rowEdits) {
    codes.insertRows = counted("il");
    codes.deleteRows = counted("dl");
  }
  if (can.moves) {
    // As short as a terminal's: a carriage return and a line feed, "\e[5C", "\e[12G".
    codes.carriageReturn = "\r";
    codes.down = "\n";
    codes.right = [](int count) { return "<^" + std::to_string(count) + ">"; };
    codes.toColumn = [](int column) { return "<|" + std::to_string(column) + ">"; };
  }
  codes.wrapWaits = can.wrapWaits;
  if (can.margins) {
    codes.columnMargins = [](int left, int right) {
      return "<lr " + std::to_string(left) + "," + std::to_string(right) + ">";
    };
    codes.noColumnMargins = "<mgc>";
  }
  return codes;
}

// A terminal that understands the token codes, as a real one would: a pen, a cursor that
// waits to wrap after the last column (or wraps at once, without xenl), erases in the pen's
// background where it has bce (in the terminal's default, -1, where not), a scroll region
// that homes the cursor, and left and right margins that a scroll keeps to when the cursor
// stands inside them (as xterm's).
class TerminalModel {
 public:
  struct Cell {
    char character = ' ';
    int foreground = -1, background = -1;
    bool bold = false, lineDrawing = false;
  };

  TerminalModel(int rows, const Abilities& can)
      : rows_(rows),
        bottom_(rows - 1),
        erasesInPen_(can.erasesInPen),
        wrapWaits_(can.wrapWaits),
        cells_(static_cast<size_t>(rows * 80)) {}

  void Apply(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') {
        Code(bytes[i] == '\r' ? "cr" : "down");
        continue;
      }
      if (bytes[i] != '<') {
        Print(bytes[i]);
        continue;
      }
      const size_t end = bytes.find('>', i);
      ASSERT_NE(end, std::string::npos) << bytes.substr(i);
      Code(bytes.substr(i + 1, end - i - 1));
      i = end;
    }
  }

  // Where the terminal does not show what the frame has: "" when it shows all of it. A blank
  // shows only its background.
  std::string Differences(const std::vector<uint16_t>& frame) const {
    std::string found;
    for (size_t i = 0; i < frame.size(); ++i) {
      const platform::CellLook look = TestLook(frame[i]);
      const Cell& cell = cells_[i];
      const bool blank = look.text == " " && !look.lineDrawing;
      const bool same = cell.character == look.text[0] && cell.background == look.background &&
                        (blank || (cell.foreground == look.foreground && cell.bold == look.bold &&
                                   cell.lineDrawing == look.lineDrawing));
      if (!same && found.size() < 200) {
        found += "(" + std::to_string(i / 80) + "," + std::to_string(i % 80) + ") ";
      }
    }
    return found;
  }

 private:
  Cell Erased() const {
    Cell cell;
    if (erasesInPen_) cell.background = pen_.background;
    return cell;
  }
  Cell& At(int row, int column) { return cells_[static_cast<size_t>(row * 80 + column)]; }

  void Print(char character) {
    ASSERT_FALSE(marginsSet_) << "printed inside margins";
    if (wrapPending_) {
      wrapPending_ = false;
      column_ = 0;
      ++row_;
      ASSERT_LT(row_, rows_) << "printed past the screen's last cell";
    }
    Cell cell = pen_;
    cell.character = character;
    At(row_, column_) = cell;
    last_ = character;
    if (column_ < 79) {
      ++column_;
    } else if (wrapWaits_) {
      wrapPending_ = true;
    } else if (row_ + 1 < rows_) {
      column_ = 0;
      ++row_;
    }
  }

  void EraseRow(int row, int from, int to) {
    for (int column = from; column < to && column < 80; ++column) At(row, column) = Erased();
  }

  // Rows top..bottom move up (by > 0) or down in columns left..right, the cells left behind
  // erased.
  void Shift(int top, int bottom, int by, int left = 0, int right = 79) {
    std::vector<Cell> moved(cells_);
    for (int row = top; row <= bottom; ++row) {
      const int from = row + by;
      for (int column = left; column <= right; ++column) {
        At(row, column) = from >= top && from <= bottom
                              ? moved[static_cast<size_t>(from * 80 + column)]
                              : Erased();
      }
    }
  }

  void Code(const std::string& code) {
    int a = 0, b = 0;
    wrapPending_ = false;
    if (std::sscanf(code.c_str(), "%d,%d", &a, &b) == 2) {
      row_ = a;
      column_ = b;
    } else if (code == "clear") {
      for (int row = 0; row < rows_; ++row) EraseRow(row, 0, 80);
      row_ = column_ = 0;
    } else if (code == "0") {
      pen_ = Cell{};
      lineDrawing_ = false;
    } else if (code == "B") {
      pen_.bold = true;
    } else if (code == "A" || code == "a") {
      lineDrawing_ = code == "A";
    } else if (std::sscanf(code.c_str(), "f%d", &a) == 1) {
      pen_.foreground = a;
    } else if (std::sscanf(code.c_str(), "b%d", &a) == 1) {
      pen_.background = a;
    } else if (code == "el") {
      EraseRow(row_, column_, 80);
    } else if (std::sscanf(code.c_str(), "ech %d", &a) == 1) {
      EraseRow(row_, column_, column_ + a);
    } else if (std::sscanf(code.c_str(), "rep %d", &a) == 1) {
      for (int i = 0; i < a; ++i) Print(last_);
    } else if (std::sscanf(code.c_str(), "csr %d,%d", &a, &b) == 2) {
      top_ = a;
      bottom_ = b;
      row_ = column_ = 0;
    } else if (code == "ind" || code == "ri") {
      const bool up = code == "ind";
      if (row_ != (up ? bottom_ : top_)) {
        row_ += up ? 1 : -1;
      } else if (column_ >= left_ && column_ <= right_) {
        Shift(top_, bottom_, up ? 1 : -1, left_, right_);
      }
    } else if (std::sscanf(code.c_str(), "lr %d,%d", &a, &b) == 2) {
      left_ = a;
      right_ = b;
      marginsSet_ = true;
      row_ = column_ = 0;
    } else if (code == "mgc") {
      left_ = 0;
      right_ = 79;
      marginsSet_ = false;
    } else if (code == "cr") {
      column_ = 0;
    } else if (code == "down") {
      ++row_;
      ASSERT_LT(row_, rows_) << "down from the last row";
    } else if (std::sscanf(code.c_str(), "^%d", &a) == 1) {
      column_ = std::min(column_ + a, 79);
    } else if (std::sscanf(code.c_str(), "|%d", &a) == 1) {
      column_ = a;
    } else if (std::sscanf(code.c_str(), "dl %d", &a) == 1) {
      Shift(row_, bottom_, a);
      column_ = 0;
    } else if (std::sscanf(code.c_str(), "il %d", &a) == 1) {
      Shift(row_, bottom_, -a);
      column_ = 0;
    } else {
      ASSERT_TRUE(code == "C+" || code == "C-" || code == "K" || code == "R") << code;
    }
    pen_.lineDrawing = lineDrawing_;
  }

  int rows_, row_ = 0, column_ = 0, top_ = 0, bottom_, left_ = 0, right_ = 79;
  bool erasesInPen_, wrapWaits_, wrapPending_ = false, lineDrawing_ = false, marginsSet_ = false;
  Cell pen_;
  char last_ = ' ';
  std::vector<Cell> cells_;
};

// A screen of `rows` rows as the program draws one: a side menu of alternate item and
// shadow rows down the left, a framed text window beside it from column 20 to 77 (rows
// top..bottom, the text from the row after the top), and a scroll bar in column 76.
std::vector<uint16_t> WindowScreen(int rows, int top, int bottom, int firstLine) {
  std::vector<uint16_t> cells(static_cast<size_t>(rows * 80), Word(' ', 0x17));
  auto put = [&](int row, int column, const std::string& text, int attribute) {
    for (size_t i = 0; i < text.size(); ++i) {
      cells[static_cast<size_t>(row * 80 + column) + i] = Word(text[i], attribute);
    }
  };
  for (int row = 0; row < rows; ++row) {
    put(row, 0, row % 2 == 0 ? "|  ITEM " + std::to_string(row) + "  " : "|  ########  ",
        row % 2 == 0 ? 0x70 : 0x10);
  }
  put(top, 20, "#" + std::string(56, '=') + "#", 0x1F);
  put(bottom, 20, "#" + std::string(56, '=') + "#", 0x1F);
  for (int row = top + 1; row < bottom; ++row) {
    const int line = firstLine + row - top - 1;
    // Lines of their own lengths and letters; some empty.
    std::string text;
    for (int i = 0; line % 7 != 3 && i < 8 + line * 17 % 40; ++i) {
      text += static_cast<char>('a' + (line * 7 + i * 3) % 26);
    }
    text.resize(54, ' ');
    put(row, 20, "#", 0x1F);
    put(row, 21, text, line % 5 == 0 ? 0x1E : 0x17);
    put(row, 76, row == top + 1 + firstLine % (bottom - top - 1) ? "O" : ":", 0x13);
    put(row, 77, "#", 0x1F);
  }
  return cells;
}

// The rows where two frames differ.
std::vector<bool> RowsThatDiffer(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  std::vector<bool> rows(a.size() / 80, false);
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) rows[i / 80] = true;
  }
  return rows;
}

std::string AbilitiesName(const Abilities& can) {
  return std::string(can.erasesInPen ? "bce" : "no bce") + (can.erase ? " el/ech" : "") +
         (can.repeat ? " rep" : "") + (can.region ? " csr" : "") + (can.rowEdits ? " il/dl" : "") +
         (can.moves ? " cr/cud1/cuf/hpa" : "") + (can.wrapWaits ? " xenl" : "") +
         (can.margins ? " margins" : "");
}

const Abilities kTerminals[] = {
    {},                                           // xterm
    {false, false, false, true, true},            // screen, tmux
    {true, true, false, true, true},              // the Linux console
    {true, true, true, false, true},              // rows edited, no scroll region
    {false, false, false, false, false, false},   // nothing but the basic codes
    {true, true, true, true, true, true, false},  // wrapping at once after the last column
    {.margins = true},                            // xterm that said it keeps margins
    {.region = false, .margins = true},           // margins, but rows only edited
};

// An encoder for the terminal, told of its margins where it said it keeps them.
platform::FrameEncoder EncoderFor(const Abilities& can) {
  platform::FrameEncoder encoder(CodesWith(can), TestLook);
  if (can.margins) encoder.UseColumnMargins();
  return encoder;
}

}  // namespace

// Each step is drawn on a terminal model, whatever it has of the optional codes, and the
// model then shows every cell of the frame: the frame a full repaint would show.
TEST(FrameEncoder, ScrolledBlocksEndAsAFullRepaintWouldShowThem) {
  struct Step {
    const char* name;
    int top, bottom, firstLine;  // the window after the step (firstLine: its first text line)
  };
  for (const int rows : {25, 50}) {
    const int last = rows - 1;
    const Step steps[] = {
        {"one line down the text", 4, 20, 1},
        {"one line further", 4, 20, 2},
        {"three lines further", 4, 20, 5},
        {"back one", 4, 20, 4},
        {"back four", 4, 20, 0},
        {"the window at the top edge", 0, 15, 0},
        {"scrolled there", 0, 15, 2},
        {"and back", 0, 15, 1},
        {"the window at the bottom edge", last - 12, last, 9},
        {"scrolled there", last - 12, last, 10},
        {"and back three", last - 12, last, 7},
        {"a tall window", 1, last - 1, 3},
        {"scrolled by five", 1, last - 1, 8},
    };
    for (const Abilities& can : kTerminals) {
      for (const bool rowsGiven : {true, false}) {
        platform::FrameEncoder encoder = EncoderFor(can);
        encoder.SetTerminalSize(rows, 80);
        TerminalModel terminal(rows, can);
        std::vector<uint16_t> shown = WindowScreen(rows, 4, 20, 0);
        terminal.Apply(encoder.Encode(shown, -1));
        for (const Step& step : steps) {
          const std::string what = std::to_string(rows) + " rows, " + AbilitiesName(can) +
                                   (rowsGiven ? ", changed rows given: " : ": ") + step.name;
          const auto frame = WindowScreen(rows, step.top, step.bottom, step.firstLine);
          const std::vector<bool> changed = RowsThatDiffer(shown, frame);
          const std::string sent = encoder.Encode(frame, -1, rowsGiven ? &changed : nullptr);
          terminal.Apply(sent);
          EXPECT_EQ(terminal.Differences(frame), "") << what << "\n" << sent;
          shown = frame;
        }
      }
    }
  }
}

// Scrolling a text by a line costs fewer bytes than rewriting it on the same terminal, and
// terminals that cannot scroll get the cells written as before.
TEST(FrameEncoder, ATextScrolledByALineCostsLessThanItsRewrite) {
  const struct {
    Abilities can;
    const char* uses;
  } cases[] = {
      {{}, "<csr 5,19><19,0><ind><csr 0,24>"},
      {{false, false, false, true, false}, "<csr 5,19><19,0><ind><csr 0,24>"},
      {{true, true, true, false, true}, "<5,0><dl 1><19,0><il 1>"},
      {{false, false, false, false, false}, ""},
  };
  const auto before = WindowScreen(25, 4, 20, 0);
  const auto after = WindowScreen(25, 4, 20, 1);
  auto send = [&](const Abilities& can) {
    platform::FrameEncoder encoder = EncoderFor(can);
    encoder.SetTerminalSize(25, 80);
    encoder.Encode(before, -1);
    return encoder.Encode(after, -1);
  };
  for (const auto& c : cases) {
    Abilities cannotScroll = c.can;
    cannotScroll.region = cannotScroll.rowEdits = false;
    const std::string sent = send(c.can);
    const std::string rewrite = send(cannotScroll);
    if (*c.uses == 0) {
      EXPECT_EQ(sent, rewrite) << AbilitiesName(c.can);
      continue;
    }
    EXPECT_NE(sent.find(c.uses), std::string::npos) << AbilitiesName(c.can) << "\n" << sent;
    EXPECT_LT(sent.size(), rewrite.size()) << AbilitiesName(c.can) << "\n" << sent;
  }
}

// Where the terminal keeps left and right margins, only the window's columns move: the side
// menu beside it is not written again, and the step costs far less than a scroll of the
// whole width. Margins the terminal has not said it keeps are never set.
TEST(FrameEncoder, ATextBesideAMenuScrollsWithinMarginsWhereTheTerminalKeepsThem) {
  for (const int by : {1, -1, 3}) {
    const auto before = WindowScreen(25, 4, 20, 3);
    const auto after = WindowScreen(25, 4, 20, 3 + by);
    auto send = [&](bool confirmed) {
      platform::FrameEncoder encoder(CodesWith({.margins = true}), TestLook);
      if (confirmed) encoder.UseColumnMargins();
      encoder.SetTerminalSize(25, 80);
      TerminalModel terminal(25, {.margins = true});
      terminal.Apply(encoder.Encode(before, -1));
      const std::string sent = encoder.Encode(after, -1);
      terminal.Apply(sent);
      EXPECT_EQ(terminal.Differences(after), "") << by << "\n" << sent;
      return sent;
    };
    const std::string within = send(true);
    const std::string wide = send(false);
    EXPECT_NE(within.find("<lr 21,"), std::string::npos) << by << "\n" << within;
    EXPECT_NE(within.find("<mgc>"), std::string::npos) << by << "\n" << within;
    EXPECT_EQ(within.find("ITEM"), std::string::npos) << by << ": the menu written again";
    EXPECT_LT(within.size() * 2, wide.size()) << by << "\n" << within << "\n" << wide;
    EXPECT_EQ(wide.find("<lr"), std::string::npos) << by << "\n" << wide;
  }
}

// The first frame is only a clear where the terminal erases in the pen's colour; blanks
// are erased or repeated rather than written one by one, and a paced fill of a box sends
// each pause's row alone.
TEST(FrameEncoder, BlanksAreErasedOrRepeatedWhereTheTerminalCan) {
  for (const Abilities& can : kTerminals) {
    const std::string what = AbilitiesName(can);
    platform::FrameEncoder encoder = EncoderFor(can);
    encoder.SetTerminalSize(25, 80);
    TerminalModel terminal(25, can);
    std::vector<uint16_t> frame(25 * 80, Word(' ', 0x07));
    const std::string first = encoder.Encode(frame, -1);
    terminal.Apply(first);
    EXPECT_EQ(terminal.Differences(frame), "") << what;
    if (can.erasesInPen) {
      EXPECT_EQ(first, "<0><f7><b0><a><clear><C->") << what;
    }
    for (int row = 3; row <= 12; ++row) {
      for (int column = 10; column < 70; ++column) frame[row * 80 + column] = Word(' ', 0x17);
      const std::string sent = encoder.Encode(frame, -1);
      terminal.Apply(sent);
      EXPECT_EQ(terminal.Differences(frame), "") << what << ", row " << row;
      const std::string pen = row == 3 ? "<b1>" : "";
      // An erase leaves the cursor where it began: the next row's run starts a line down.
      const std::string move = row > 3 && can.moves ? "\n" : "<" + std::to_string(row) + ",10>";
      if (can.erasesInPen && can.erase) {
        EXPECT_EQ(sent, move + pen + "<ech 60>") << what;
      } else if (can.repeat) {
        EXPECT_EQ(sent, "<" + std::to_string(row) + ",10>" + pen + " <rep 59>") << what;
      } else {
        EXPECT_LE(sent.size(), 60u + 12u) << what << ": the row's cells and a move";
      }
    }
    // A row blanked to its end; a run of one glyph.
    for (int column = 30; column < 80; ++column) frame[5 * 80 + column] = Word(' ', 0x07);
    for (int column = 0; column < 40; ++column) frame[20 * 80 + column] = Word('=', 0x1F);
    const std::string sent = encoder.Encode(frame, -1);
    terminal.Apply(sent);
    EXPECT_EQ(terminal.Differences(frame), "") << what << "\n" << sent;
    if (can.erasesInPen && can.erase) {
      EXPECT_NE(sent.find("<el>"), std::string::npos) << what;
    }
    if (can.repeat) {
      EXPECT_NE(sent.find("=<rep 39>"), std::string::npos) << what;
    }
  }
}

// A whole frame on a terminal that erases in the pen's colour is cleared in its commonest
// blank, and only the rest is written.
TEST(FrameEncoder, AWholeFrameIsClearedInItsCommonestBlank) {
  std::vector<uint16_t> frame = WindowScreen(25, 4, 20, 0);
  for (const Abilities& can : kTerminals) {
    platform::FrameEncoder encoder = EncoderFor(can);
    encoder.SetTerminalSize(25, 80);
    TerminalModel terminal(25, can);
    const std::string sent = encoder.Encode(frame, -1);
    terminal.Apply(sent);
    EXPECT_EQ(terminal.Differences(frame), "") << AbilitiesName(can);
    if (can.erasesInPen) {
      EXPECT_EQ(sent.substr(0, 17), "<0><f7><b1><a><cl") << sent;
    }
  }
}

TEST(FrameEncoder, RepeatIsTakenFromTerminfoOnlyWhereItPrintsTheCharacterFirst) {
  const auto xterm = platform::RepeatLastFrom([](char character, int count) {
    return std::string(1, character) + "\033[" + std::to_string(count - 1) + "b";
  });
  ASSERT_TRUE(xterm);
  EXPECT_EQ(xterm(4), "\033[4b");
  EXPECT_FALSE(platform::RepeatLastFrom([](char character, int count) {
    return "\033[" + std::to_string(count) + ";" + std::to_string(character) + "b";
  }));
  EXPECT_FALSE(platform::RepeatLastFrom({}));
}

// A row written to its last column and the next row from its first: the cursor reaches the
// next row however the terminal wraps.
TEST(FrameEncoder, RowsWrittenToTheirLastColumnGoOnOnTheNextRow) {
  for (const Abilities& can : kTerminals) {
    platform::FrameEncoder encoder = EncoderFor(can);
    encoder.SetTerminalSize(25, 80);
    TerminalModel terminal(25, can);
    std::vector<uint16_t> frame(25 * 80, Word(' ', 0x07));
    terminal.Apply(encoder.Encode(frame, -1));
    for (int row = 2; row <= 6; ++row) {
      frame[row * 80 + 78] = Word('x', 0x07);
      frame[row * 80 + 79] = Word('y', 0x07);
      frame[(row + 1) * 80] = Word('z', 0x07);
      frame[(row + 1) * 80 + 3] = Word('w', 0x07);
    }
    const std::string sent = encoder.Encode(frame, 6 * 80 + 10);
    terminal.Apply(sent);
    EXPECT_EQ(terminal.Differences(frame), "") << AbilitiesName(can) << "\n" << sent;
  }
}
