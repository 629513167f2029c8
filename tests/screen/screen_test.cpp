#include "screen/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/basic.h"
#include "harness/machine.h"
#include "harness/testtext.h"
#include "platform/platform.h"
#include "screen/cells.h"
#include "screen/window.h"

namespace {

std::vector<int> Palette() {
  return {Black, Blue,      Green,      Cyan,      Red,      Magenta,      Brown,  White,
          Gray,  LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, BrightWhite};
}

std::vector<int> Attributes() {
  return {AttrBrightOnBlue,  AttrCyanOnBlue,      AttrYellowOnBlue,       AttrBlackOnBlue,
          AttrBrightOnCyan,  AttrYellowOnCyan,    AttrBlackOnCyan,        AttrBrightOnBrown,
          AttrBlackOnBrown,  AttrBrightOnBlack,   AttrBrightOnLightGreen, AttrBrightOnLightRed,
          AttrBrightOnGreen, AttrYellowOnGreen,   AttrBlackOnGreen,       AttrBrightOnRed,
          AttrYellowOnRed,   AttrLightRedOnBlack, AttrYellowOnBlack};
}

TEST(SetColorScheme, GivesTheColourLcdAndMonochromeTables) {
  const std::vector<int> colourPalette = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::vector<int> lcdPalette = {0, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::vector<int> monoPalette = {0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 15, 15, 15, 15, 15, 15};
  const std::vector<int> colour = {31,  27,  30, 16, 63, 62, 48, 111, 96, 15,
                                   175, 207, 47, 46, 32, 79, 78, 12,  14};
  const std::vector<int> lcd = {95,  91,  94, 80, 63, 62,  48,  111, 96, 15,
                                175, 207, 95, 94, 80, 127, 126, 7,   14};
  const std::vector<int> mono = {15, 15, 15, 7,  15, 15, 15, 15, 15, 15,
                                 15, 15, 15, 15, 15, 15, 7,  7,  15};
  struct Case {
    int16_t colorMode, lcdMode;
    const std::vector<int>& palette;
    const std::vector<int>& attributes;
  };
  const Case cases[] = {
      {1, 0, colourPalette, colour}, {1, 1, lcdPalette, lcd},   {1, -3, lcdPalette, lcd},
      {0, 0, monoPalette, mono},     {0, 1, monoPalette, mono},
  };
  for (const auto& c : cases) {
    Machine m;
    ColorMode = c.colorMode;
    LcdMode = c.lcdMode;
    for (int call = 1; call <= 2; ++call) {
      SetColorScheme();
      EXPECT_EQ(Palette(), c.palette)
          << "ColorMode " << c.colorMode << ", LcdMode " << c.lcdMode << ", call " << call;
      EXPECT_EQ(Attributes(), c.attributes)
          << "ColorMode " << c.colorMode << ", LcdMode " << c.lcdMode << ", call " << call;
    }
  }
}

TEST(SetColorScheme, RestoresAnAttributeChangedInBetween) {
  Machine m;
  AttrBrightOnRed = 0;
  Blue = 9;
  SetColorScheme();
  EXPECT_EQ(AttrBrightOnRed, 79);
  EXPECT_EQ(Blue, 1);
}

TEST(GetScreenSize, CountsFromZeroAndNeverReportsFewerThanTwentyFiveRows) {
  for (const auto& [rows, lastRow] : {std::pair{25, 24}, {43, 42}, {50, 49}}) {
    Machine m{{.rows = static_cast<int16_t>(rows)}};
    int16_t row = 0, column = 0;
    GetScreenSize(row, column);
    EXPECT_EQ(row, lastRow);
    EXPECT_EQ(column, 79);
  }
}

TEST(FastPrint, WritesOneAttributeAndRunsOnIntoTheNextRow) {
  Machine m;
  FastPrint("abcdef", 3, 78, 0x1E);
  EXPECT_EQ(m.text(3, 77, 4), " abc");
  EXPECT_EQ(m.text(4, 1, 4), "def ");
  for (const auto& [row, column] : {std::pair{3, 78}, {3, 80}, {4, 1}, {4, 3}}) {
    EXPECT_EQ(m.attr(row, column), 0x1E);
  }
  EXPECT_EQ(m.attr(4, 4), 0x07);
  EXPECT_EQ(m.cursor().row, 1) << "the cursor does not move";
  EXPECT_EQ(m.cursor().column, 1);
}

TEST(FastPrint, EmptyTextChangesNothingAndTheScreensEndIsItsLimit) {
  Machine m;
  const std::string before = AllCells();
  FastPrint("", 5, 5, 0x4E);
  EXPECT_EQ(AllCells(), before);
  FastPrint("xyz", 25, 79, 0x4E);
  EXPECT_EQ(m.text(25, 79, 2), "xy");
  EXPECT_EQ(m.attr(25, 80), 0x4E);
}

TEST(PositionedPrinting, PrintsInTheCurrentColoursAndMovesThePrintPosition) {
  Machine m;
  Color(14, 1);
  Locate(5, 70);
  Print("Wort");
  EXPECT_EQ(m.text(5, 70, 4), "Wort");
  EXPECT_EQ(m.attr(5, 70), 0x1E);
  EXPECT_EQ(m.cursor().row, 5);
  EXPECT_EQ(m.cursor().column, 74);
  Color(30, 4);
  EXPECT_EQ(CurrentAttribute(), 0xCE) << "a foreground of 16-31 blinks";
  PrintUsing("##.##", 1.5f);
  EXPECT_EQ(m.text(5, 74, 5), " 1.50");
  EXPECT_EQ(m.attr(5, 74), 0xCE);
}

// A figure too wide for its picture at column 74, then the text that follows it, as the
// screens print "%" after a number: what would pass column 80 is cut there, and nothing
// reaches the next row, where the side menu's frame starts at column 1.
// A too-wide figure at column 74 leaves the border in column 80 and the next row alone; a
// text that ends in column 80 is printed whole.
TEST(PositionedPrinting, NothingIsPrintedPastColumn80) {
  Machine m;
  FastPrint(std::string(1, '\xBA'), 5, 80, 0x1F);
  FastPrint(std::string(80, '\xBA'), 6, 1, 0x1F);
  Color(15, 1);
  Locate(5, 74);
  PrintUsing("#.###", 99999);
  Print("%");
  EXPECT_EQ(m.text(5, 74, 7), "%99999║");
  EXPECT_EQ(m.row(6), Repeat("║", 80));
  EXPECT_EQ(m.cursor().row, 5);
  Locate(5, 79);
  Print("ab");
  EXPECT_EQ(m.text(5, 79, 2), "ab");
  Locate(6, 80);
  Print("cd");
  EXPECT_EQ(m.row(6), Repeat("║", 80));
  EXPECT_EQ(m.row(7), std::string(80, ' '));
}

TEST(PositionedPrinting, ClsBlanksInTheCurrentColoursAndHomesThePrintPosition) {
  Machine m;
  FastPrint("hops", 10, 10, 0x1F);
  Color(7, 1);
  Locate(10, 10);
  Cls();
  EXPECT_EQ(m.text(10, 10, 4), "    ");
  EXPECT_EQ(m.attr(10, 10), 0x17);
  EXPECT_EQ(m.attr(25, 80), 0x17);
  EXPECT_EQ(m.cursor().row, 1);
  EXPECT_EQ(m.cursor().column, 1);
}

}  // namespace

// A present looks only at the rows written since the last one that show otherwise than it
// showed: what a print touches, all rows after Cls, nothing when nothing changed.
TEST(Presenting, LooksOnlyAtTheRowsWrittenSinceTheLastPresent) {
  Machine m;
  struct Case {
    const char* what;
    std::function<void()> write;
    int64_t cells;
  };
  const Case cases[] = {
      {"nothing written", [] {}, 0},
      {"one short print", [] { FastPrint("abc", 5, 10, 0x1F); }, 80},
      {"a print running on into the next row", [] { FastPrint(std::string(30, 'x'), 5, 60, 7); },
       160},
      {"the same text again", [] { FastPrint("abc", 5, 10, 0x1F); }, 0},
      {"two rows apart", [] { FastPrint("a", 1, 1, 7), FastPrint("b", 25, 80, 7); }, 160},
      // Its paced fill presents each of its five rows at a pause; then the frame is drawn.
      {"a window", [] { ExplodeWindow("", 1, 3, 10, 7, 30, 0x1F, 1, 0, 0); }, 2 * 5 * 80},
      {"a recoloured cell", [] { ScreenCellToWrite(9, 9)[1] = 0x4E; }, 80},
      {"the screen cleared in white on blue",
       [] {
         Color(15, 1);
         Cls();
       },
       25 * 80},
      {"and again", [] { Cls(); }, 0},
  };
  EXPECT_EQ(m.run([] { platform::Present(); }), RunEnd::Returned);
  for (const Case& c : cases) {
    const int64_t before = m.cellsExamined();
    EXPECT_EQ(m.run([&] {
      c.write();
      platform::Present();
      platform::Present();  // nothing new: nothing looked at
    }),
              RunEnd::Returned);
    EXPECT_EQ(m.cellsExamined() - before, c.cells) << c.what;
  }
}
