// One whole degrees-of-extract design on a real terminal, on the installed tables (mash 80 %,
// sparge 90 %): from the main menu through the tag list (keys and a click), the amounts, the
// share from the grains, a sugar, the boil and an S.G. adjustment, back to the main menu.
// Every figure is worked out below from the tables; each step waits for the screen to ask
// for its answer before typing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/testtext.h"
#include "tmux.h"

namespace {

const Colours kAnyColours{-2, -2};

// Where the mouse pointer is parked, so it hides nothing the test reads: the blank desktop
// row above the work area.
constexpr int kParkRow = 2, kParkColumn = 50;

const std::string kRule = Repeat("═", 57);  // under the headings and the chosen ingredients

// A text expected at a row and column, and the colours of its first glyph that is not blank.
struct Shown {
  int row, column;
  std::string text;
  Colours colours = kAnyColours;
};

// A blank's foreground cannot be seen, so only a glyph's colours are compared.
void ExpectShown(const Pane& snapshot, const std::vector<Shown>& expected,
                 const std::string& stage) {
  std::string mismatches;
  for (const auto& cell : expected) {
    const std::string where =
        "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column) + ": ";
    const std::string shown = snapshot.text(cell.row, cell.column, CellCount(cell.text));
    if (shown != cell.text) mismatches += where + "\"" + shown + "\", not \"" + cell.text + "\"\n";
    if (cell.colours == kAnyColours) continue;
    int column = cell.column;
    for (const auto& glyph : Glyphs(cell.text)) {
      if (glyph != " ") break;
      ++column;
    }
    const Colours colours = snapshot.at(cell.row, column);
    if (colours != cell.colours) {
      mismatches += where + Show(colours) + ", not " + Show(cell.colours) + "\n";
    }
  }
  EXPECT_TRUE(mismatches.empty()) << stage << ":\n"
                                  << mismatches << "the screen:\n"
                                  << snapshot.screen();
}

// The summary box over the last four rows, columns 20 to 32.
std::vector<Shown> SummaryBox(const std::string& gravity, const std::string& byVolume,
                              const std::string& byWeight) {
  return {{22, 20, "╠═╡" + gravity + "╞═╗", kBrightWhiteOnBlue},
          {22, 23, gravity, kYellowOnBlue},
          {23, 20, "║" + byVolume + "% (V) ║", kBrightWhiteOnBlue},
          {24, 20, "║" + byWeight + "% (W) ║", kBrightWhiteOnBlue},
          {25, 20, "╚═══════════╩", kBrightWhiteOnBlue}};
}

// The tag list's scroll bar track, rows 9 to 16 of its right border, with the thumb.
std::vector<Shown> Track(int thumbRow) {
  std::vector<Shown> track;
  for (int row = 9; row <= 16; ++row) track.push_back({row, 67, row == thumbRow ? "▓" : "░"});
  return track;
}

// The column of the press-a-key arrow in the bottom-but-one row; 0 when it is not there.
int ArrowColumn(const Pane& snapshot) {
  for (int column = 71; column <= 79; ++column) {
    const std::string glyph = snapshot.glyph(24, column);
    if (glyph == "►" || glyph == "◄") return column;
  }
  return 0;
}

std::vector<Shown> Join(std::vector<Shown> first, const std::vector<Shown>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Back at the main menu: the work area blank blue, and beside it below the title and under
// the side menu every cell as the menu first showed it (the pointer parked the same both
// times).
void ExpectMenuAsBefore(const Pane& menuBefore, const Pane& menuAfter) {
  std::string differences;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::string where = std::to_string(row) + ", " + std::to_string(column) + "\n";
      const std::string glyph = menuAfter.glyph(row, column);
      const Colours before = menuBefore.at(row, column), after = menuAfter.at(row, column);
      if (row >= 5 && row <= 24 && column >= 21 && column <= 79) {
        if (glyph != " " || after.background != 4) differences += "work area " + where;
        continue;
      }
      if (row <= 21 && column <= 17) continue;
      if (glyph != menuBefore.glyph(row, column) || after.background != before.background ||
          (glyph != " " && after.foreground != before.foreground)) {
        differences += where;
      }
    }
  }
  EXPECT_TRUE(differences.empty()) << "cells not as they should be:\n"
                                   << differences << "before:\n"
                                   << menuBefore.screen() << "after:\n"
                                   << menuAfter.screen();
}

// During the design: the desktop's right border whole down column 80, and the side menu
// (columns 1 to 17, rows 1 to 21) as the design's start showed it.
void ExpectFramesWhole(const Pane& now, const Pane& start, const std::string& stage) {
  std::string differences;
  for (int row = 2; row <= 24; ++row) {
    if (now.glyph(row, 80) != "║") differences += std::to_string(row) + ", 80\n";
  }
  for (int row = 1; row <= 21; ++row) {
    if (now.text(row, 1, 17) != start.text(row, 1, 17))
      differences += "side menu row " + std::to_string(row) + "\n";
  }
  EXPECT_TRUE(differences.empty()) << stage << ":\n" << differences << now.screen();
}

class BrewOnTerminal : public ::testing::Test {
 protected:
  // The installed tables: no user data directory can stand in front of them.
  Tmux tmux{{.environment = {"XDG_DATA_HOME=" ZYMARO_SOURCE_DIR "/data"}}};

  // Waits until the text stands at the row and column.
  ::testing::AssertionResult Showing(int row, int column, const std::string& text) const {
    return ShowsAt(tmux, row, column, text);
  }
  // Waits until the cell shows in these colours.
  ::testing::AssertionResult Coloured(int row, int column, const Colours& colours) const {
    if (tmux.waitFor([&] { return tmux.colours(row, column) == colours; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "not " << Show(colours) << " at row " << row << ", column " << column << ":\n"
           << tmux.screen();
  }
  // Waits until the field stands at the row and column, then types the answer and Enter.
  ::testing::AssertionResult Answer(int row, int column, const std::string& field,
                                    const std::string& answer) {
    return AnswerAt(tmux, row, column, field, answer);
  }
  ::testing::AssertionResult PointerParked() {
    tmux.move(kParkRow, kParkColumn);
    return Showing(kParkRow, kParkColumn, "☺");
  }
};

TEST_F(BrewOnTerminal, OneWholeDesignFromTheMainMenuBackToIt) {
  ASSERT_TRUE(Showing(19, 3, "►   EXIT   ◄"));
  ASSERT_TRUE(PointerParked());
  const Pane menuBefore = tmux.pane();

  // The main menu's hot letter starts the design: its title, the efficiencies under the side
  // menu and the list of the 54 ingredients, ten at a time.
  tmux.type("e");
  ASSERT_TRUE(Showing(6, 33, " Use...                      °Ext"));
  ASSERT_TRUE(Showing(8, 33, " 2-Row Pale Malt             37.0 "));
  ExpectShown(
      tmux.pane(),
      Join({{3, 4, " °EXTRACT ", kBrightWhiteOnGreen},
            {3, 28, " Using Degrees of Extract to Develop a Brew ", kBrightWhiteOnRed},
            {23, 1, "  Mashing =  80%   ", kYellowOnBlack},
            {24, 1, " Sparging =  90%   ", kYellowOnBlack},
            {23, 25, "  Choose up to 4 ingredients to use in your brew.  ", kBrightWhiteOnCyan},
            {5, 32, "┌──────────────────────────────────┐"},
            {7, 32, "╞══════════════════════════════════╡"},
            {8, 33, " 2-Row Pale Malt             37.0 ", kLightRedOnBlack},
            {9, 33, " 6-Row Pale Malt             35.0 ", kBrightWhiteOnGreen},
            {17, 33, " Melanoidin Malt             37.0 "},
            {8, 67, "↑"},
            {17, 67, "↓"},
            {18, 32, "├──────────────────────────────────┤"},
            {19, 47, "< OK >"},
            {20, 32, "└──────────────────────────────────┘"}},
           Track(9)),
      "the tag list");

  // A grain by its first letter and Space, which moves on to the next line.
  tmux.type("p");
  ASSERT_TRUE(Showing(8, 33, " Pale Ale Malt               38.0 "));
  tmux.key("Space");
  ASSERT_TRUE(Showing(8, 33, "►Pale Ale Malt               38.0 "));
  ASSERT_TRUE(Coloured(9, 33, kLightRedOnBlack));  // Pilsner Malt, the next line, is current
  // An extract by a click: "L" brings the extracts to the top, the 3.3 lb can is the 7th.
  tmux.type("l");
  ASSERT_TRUE(Showing(8, 33, " Light Dry Malt Extract      44.0 "));
  tmux.click(14, 45);
  ASSERT_TRUE(Showing(14, 33, "►"));
  ASSERT_TRUE(PointerParked());  // off the line it clicked
  ASSERT_TRUE(Showing(14, 33, "►LME, per 3.3 lb can        119.0 "));
  // A sugar two lines further down.
  tmux.keys("Down", "Down", "Space");
  ASSERT_TRUE(Showing(16, 33, "►Corn Sugar (Dextrose)       42.0 "));
  ASSERT_TRUE(Coloured(17, 33, kLightRedOnBlack));
  ExpectShown(tmux.pane(),
              Join({{13, 33, " Dark Liquid Malt Extract    36.0 ", kBrightWhiteOnGreen},
                    {14, 33, "►LME, per 3.3 lb can        119.0 ", kBrightWhiteOnGreen},
                    {15, 33, " LME, per 4 lb can          144.0 "},
                    {16, 33, "►Corn Sugar (Dextrose)       42.0 ", kBrightWhiteOnGreen},
                    {17, 33, " Cane Sugar (Sucrose)        46.0 ", kLightRedOnBlack}},
                   Track(15)),  // the thumb stands for line 45 of 54
              "three tagged");
  tmux.key("Enter");

  // The three chosen, in table order, and the question whether they are right.
  ASSERT_TRUE(Showing(19, 40, "Are the entries OK? "));
  ExpectShown(tmux.pane(),
              {{5, 26, "You have chosen these ingredients for your brew:", kYellowOnBlue},
               {7, 30, "Ingredient       °Extract", kBrightWhiteOnBlue},
               {8, 22, kRule, kLightCyanOnBlue},
               {9, 22, "Pale Ale Malt              38.00", kBrightWhiteOnBlue},
               {9, 48, " 38.00", kYellowOnBlue},
               {10, 22, "LME, per 3.3 lb can       119.00"},
               {10, 48, "119.00", kYellowOnBlue},
               {11, 22, "Corn Sugar (Dextrose)      42.00"},
               {12, 22, std::string(57, ' ')},
               {22, 41, "< Yes >", kBrightWhiteOnBlack},
               {22, 52, "< No >", kBrightWhiteOnGreen},
               {23, 1, "  Mashing =  80%   "},
               {23, 21, std::string(15, ' ')},  // the list's message has gone
               {24, 21, std::string(59, ' ')}},
              "the chosen ingredients");
  tmux.key("Enter");

  // The amounts of the grain and the extract; the sugar gets no field.
  ASSERT_TRUE(Showing(19, 24, " Enter the amount of GRAIN/EXTRACT you wish to use. "));
  tmux.key("Enter");
  ASSERT_TRUE(Answer(9, 58, "░░░░░", "5"));
  ASSERT_TRUE(Answer(10, 58, "░░░░░", "1"));
  ASSERT_TRUE(Showing(19, 40, "Are the entries OK? "));
  // 5 lb x 38 x 80 % x 90 % = 136.80 from the malt, 1 can x 119 = 119.00 from the extract.
  ExpectShown(tmux.pane(),
              {{7, 58, "Grain", kBrightWhiteOnBlue},
               {9, 58, " 5.00", kYellowOnBlue},
               {10, 58, " 1.00", kYellowOnBlue},
               {11, 58, "     "},
               {12, 22, kRule},
               {13, 39, "Total Extract =   255.80", kYellowOnBlue},
               {13, 57, "255.80", kYellowOnBlue}},
              "the amounts");
  tmux.key("Enter");

  // The length, the first estimate and the first summary box, for 255.80 in 5 gallons:
  // 51.16 points give 1.051; 51 points x 0.75 / 1000 x 131.25 = 5.02 % by volume, 4.00 % by
  // weight; a quarter of 51.16 rounds to 13, so the beer ends at 1.013.
  ASSERT_TRUE(Answer(14, 59, "░░░░", "5"));
  ASSERT_TRUE(Showing(19, 27, " Of the total °Extract in the final wort, enter "));
  tmux.key("Enter");
  ASSERT_TRUE(Showing(16, 60, "░░░"));
  ExpectShown(tmux.pane(),
              Join({{14, 36, "Length (Gallons) =    ", kBrightWhiteOnBlue},
                    {14, 58, " 5.00", kYellowOnBlue},
                    {15, 35, "Est. S.G. of Wort =    ", kYellowOnBlue},
                    {15, 58, "1.051", kYellowOnBlue},
                    {16, 35, "Total from grains =", kBrightWhiteOnBlue}},
                   SummaryBox("@ 1.013", " 5.02", " 4.00")),
              "the first estimate");

  // Three quarters from the grains: the sugar must bring 255.80 x 100 / 75 - 255.80 = 85.27,
  // and the box shows the 341.07 of the whole design: 68 points, 6.69 % and 5.35 %, 1.017.
  tmux.type("75").key("Enter");
  ASSERT_TRUE(Showing(19, 27, " Enter the amount of each SUGAR you wish to use. "));
  tmux.key("Enter");
  ASSERT_TRUE(Showing(11, 66, "░░░░░"));
  ExpectShown(tmux.pane(),
              Join({{16, 59, " 75%", kBrightWhiteOnBlue},
                    {7, 66, "Sugar", kBrightWhiteOnBlue},
                    {13, 65, " 85.27", kBrightWhiteOnBlue}},
                   SummaryBox("@ 1.017", " 6.69", " 5.35")),
              "the share from the grains");

  // 1.5 lb of corn sugar x 42 = 63.00, 22.27 short of the target; 318.80 in 5 gallons is
  // 63.76 points: S.G. 1.064, 80 % from the grains, 6.30 % and 5.03 %, 1.016.
  tmux.type("1.5").key("Enter");
  ASSERT_TRUE(Showing(19, 40, "Are the entries OK? "));
  ExpectShown(tmux.pane(),
              Join({{11, 65, "  1.50", kYellowOnBlue},
                    {13, 64, "[ 22.27]", kYellowOnBlue},
                    {15, 66, "1.064", kYellowOnBlue},
                    {16, 67, " 80%", kYellowOnBlue}},
                   SummaryBox("@ 1.016", " 6.30", " 5.03")),
              "the sugar");
  tmux.key("Enter");

  // Confirmed: the sugar's total replaces the figure still missing, the share reached moves
  // to the grain column. Then the gallons after the boil.
  ASSERT_TRUE(Showing(17, 59, "░░░░"));
  ExpectShown(tmux.pane(),
              {{17, 33, "Gallons AFTER Boil =", kBrightWhiteOnBlue},
               {13, 64, "  63.00 ", kYellowOnBlue},
               {17, 59, "░░░░", kYellowOnBlue},
               {16, 59, " 80%        ", kBrightWhiteOnBlue}},
              "the sugar confirmed");
  // 318.80 in 4.5 gallons: 70.84 points, S.G. 1.071; 71 points give 6.99 % and 5.59 %, and a
  // quarter of 70.84 rounds to 18.
  tmux.type("4.5").key("Enter");
  ASSERT_TRUE(Showing(19, 40, "Make an ADJUSTMENT in  "));
  ExpectShown(tmux.pane(),
              Join({{7, 74, "Boil", kBrightWhiteOnBlue},
                    {13, 73, "318.80", kBrightWhiteOnBlue},
                    {14, 74, " 4.50", kBrightWhiteOnBlue},
                    {15, 74, "1.071", kBrightWhiteOnBlue},
                    {17, 21, std::string(59, ' ')},
                    {22, 42, "< No >", kBrightWhiteOnBlack},
                    {22, 52, "< Yes >", kBrightWhiteOnGreen}},
                   SummaryBox("@ 1.018", " 6.99", " 5.59")),
              "the boil");

  // Yes, an adjustment: of the S.G., to 1.060. 318.80 / (60 x 100) x 100 = 5.31 gallons, and
  // 60 points give 5.91 % and 4.71 %, ending at 1.015.
  tmux.type("y");
  ASSERT_TRUE(Showing(19, 45, "Adjust what?"));
  ASSERT_TRUE(Showing(22, 40, "< Length >  < S.G. >"));
  tmux.type("s");
  ASSERT_TRUE(Showing(18, 70, "░░░░░"));
  EXPECT_EQ(tmux.text(18, 58, 11), "New S.G. = ");
  tmux.type("1.06").key("Enter");
  ASSERT_TRUE(Showing(15, 74, "1.060"));
  ASSERT_TRUE(Showing(19, 40, "Make an ADJUSTMENT in  "));
  ExpectShown(tmux.pane(),
              Join({{13, 73, "318.80", kBrightWhiteOnBlue},
                    {14, 74, " 5.31", kBrightWhiteOnBlue},
                    {15, 74, "1.060", kBrightWhiteOnBlue},
                    {18, 21, std::string(16, ' ')},  // the question has gone
                    {18, 65, std::string(15, ' ')}},
                   SummaryBox("@ 1.015", " 5.91", " 4.71")),
              "the adjustment");

  // No more: the arrow bounces in the bottom-but-one row until a key.
  tmux.type("n");
  ASSERT_TRUE(tmux.waitFor([&] {
    const std::string arrows = tmux.text(24, 71, 9);
    return arrows.find("►") != std::string::npos || arrows.find("◄") != std::string::npos;
  })) << tmux.screen();
  const Pane waiting = tmux.pane();
  const int arrowColumn = ArrowColumn(waiting);
  ASSERT_GT(arrowColumn, 0) << waiting.screen();
  EXPECT_EQ(Show(waiting.at(24, arrowColumn)), Show(kLightCyanOnBlue));
  ASSERT_TRUE(tmux.waitFor([&] {
    const int now = ArrowColumn(tmux.pane());
    return now > 0 && now != arrowColumn;
  })) << "the arrow stands still:\n"
      << tmux.screen();
  ExpectShown(waiting,
              Join({{14, 74, " 5.31"}, {18, 21, std::string(59, ' ')}},
                   SummaryBox("@ 1.015", " 5.91", " 4.71")),
              "the arrow");
  tmux.key("Enter");

  // Back at the main menu, on the item just used: the work area is blank blue, the desktop
  // frame is whole again and the efficiencies have gone; everything beside the work area is
  // as the menu first showed it.
  ASSERT_TRUE(Showing(3, 44, " Main Menu "));
  ASSERT_TRUE(Coloured(3, 4, kBrightWhiteOnGreen));
  tmux.keys("Down");  // the menu takes keys again, and the Enter above did not reach it
  ASSERT_TRUE(Coloured(5, 4, kBrightWhiteOnGreen));
  const Pane menuAfter = tmux.pane();
  ExpectShown(menuAfter,
              {{3, 4, " °EXTRACT ", kBlackOnGreen},
               {5, 4, " α- ACIDS "},
               {19, 4, "   EXIT   ", kBlackOnGreen},
               {22, 20, "║", kBrightWhiteOnBlue},
               {25, 20, "╚════════════►", kBrightWhiteOnBlue},
               {23, 1, std::string(19, ' ')},
               {24, 1, std::string(19, ' ')}},
              "the main menu again");
  ExpectMenuAsBefore(menuBefore, menuAfter);
}

// A design with values too large for their places, typed as a brewer might: 9999 gallons
// after the boil and a new S.G. of 99999. Each is asked for again, and nothing reaches the
// desktop's border or the side menu, neither on the design's screen nor back at the menu.
TEST_F(BrewOnTerminal, ValuesTooLargeForTheScreenAreAskedAgainAndLeaveTheFramesWhole) {
  ASSERT_TRUE(Showing(19, 3, "►   EXIT   ◄"));
  ASSERT_TRUE(PointerParked());
  const Pane menuBefore = tmux.pane();
  tmux.type("e");
  ASSERT_TRUE(Showing(8, 33, " 2-Row Pale Malt             37.0 "));
  const Pane designStart = tmux.pane();
  tmux.type("p").key("Space").key("Enter");
  ASSERT_TRUE(Showing(19, 40, "Are the entries OK? "));
  tmux.key("Enter");
  ASSERT_TRUE(Showing(19, 24, " Enter the amount of GRAIN/EXTRACT you wish to use. "));
  tmux.key("Enter");
  ASSERT_TRUE(Answer(9, 58, "░░░░░", "5"));
  ASSERT_TRUE(Showing(19, 40, "Are the entries OK? "));
  tmux.key("Enter");
  ASSERT_TRUE(Answer(12, 59, "░░░░", "5"));

  // 5 lb x 38 x 80 % x 90 % = 136.80 in 5 gallons, S.G. 1.027; then 9999 after the boil.
  ASSERT_TRUE(Answer(15, 59, "░░░░", "9999"));
  ASSERT_TRUE(Showing(15, 33, "Gallons AFTER Boil =      ░░░░"));
  ExpectFramesWhole(tmux.pane(), designStart, "9999 gallons after the boil");
  tmux.type("5").key("Enter");
  ASSERT_TRUE(Showing(19, 40, "Make an ADJUSTMENT in  "));
  tmux.type("y");
  ASSERT_TRUE(Showing(19, 45, "Adjust what?"));
  tmux.type("s");
  ASSERT_TRUE(Answer(16, 70, "░░░░░", "99999"));
  ASSERT_TRUE(Showing(16, 58, "New S.G. =  ░░░░░"));
  ExpectFramesWhole(tmux.pane(), designStart, "a new S.G. of 99999");
  EXPECT_EQ(tmux.text(12, 74, 5), " 5.00");
  EXPECT_EQ(tmux.text(13, 74, 5), "1.027");

  // Leaving by an empty S.G.: the arrow, then a key, and the main menu as it was.
  tmux.key("Enter");
  ASSERT_TRUE(tmux.waitFor([&] { return ArrowColumn(tmux.pane()) > 0; })) << tmux.screen();
  tmux.key("Enter");
  ASSERT_TRUE(Showing(3, 44, " Main Menu "));
  tmux.keys("Down");
  ASSERT_TRUE(Coloured(5, 4, kBrightWhiteOnGreen));
  ExpectMenuAsBefore(menuBefore, tmux.pane());
}

}  // namespace
