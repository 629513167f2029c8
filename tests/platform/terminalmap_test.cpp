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
