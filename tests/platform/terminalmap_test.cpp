#include "platform/terminalmap.h"

#include <gtest/gtest.h>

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
