// The Help menu on a real terminal: a long page in its movable window, scrolled by a click on
// its down arrow, dragged by its title bar and closed with its close box; a short page in its
// fixed window closed with Esc; and Esc back to the main menu.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/testtext.h"
#include "tmux.h"

namespace {

const Colours kDesktop{15, 4};        // bright white on blue
const Colours kWindow{15, 2};         // bright white on green: the menu and the text window
const Colours kMenuHighlight{9, 0};   // light red on black
const Colours kTitle{2, 7};           // the window's title and arrows: green on light grey
const Colours kMainHighlight{15, 2};  // the main menu's chosen button
const Colours kMainButton{0, 2};      // and the others

// The Help menu's items are rows 9 to 18, their texts from column 41.
constexpr int kMenuColumn = 41;
int MenuRow(int item) { return 8 + item; }

// The long page "HELP!" (27 lines) opens at rows 5 to 23, columns 21 to 77, 17 lines shown.
constexpr int kTop = 5, kLeft = 21, kBottom = 23, kRight = 77;
constexpr const char* kPageLine18 = "A help page opens in a window. Esc, or a click on";

// A page line as the window shows it: a blank, the line padded to 53 characters.
std::string Shown(const std::string& line) {
  return " " + line + std::string(53 - line.size(), ' ');
}

bool MenuHighlights(const Tmux& tmux, int item, const std::string& text) {
  return tmux.text(MenuRow(item), kMenuColumn, 18).find(text) != std::string::npos &&
         tmux.colours(MenuRow(item), kMenuColumn) == kMenuHighlight;
}

bool PointerAt(const Tmux& tmux, int row, int column) { return tmux.text(row, column, 1) == "☺"; }

// Every cell of the block is a blank on the blue desktop.
void ExpectDesktop(const Tmux& tmux, int top, int bottom, int left, int right) {
  const Pane pane = tmux.pane();
  for (int row = top; row <= bottom; ++row) {
    EXPECT_EQ(pane.text(row, left, right - left + 1), std::string(right - left + 1, ' ')) << row;
    for (int column = left; column <= right; ++column) {
      EXPECT_EQ(pane.at(row, column), kDesktop) << row << ", " << column;
    }
  }
}

}  // namespace

TEST(HelpOnTerminal, PagesScrollMoveAndCloseByMouseAndByEsc) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
  tmux.type("h");
  ASSERT_TRUE(tmux.waitFor([&] { return MenuHighlights(tmux, 1, "°EXTRACT"); })) << tmux.screen();
  EXPECT_NE(tmux.row(7).find("Help with ..."), std::string::npos);
  EXPECT_EQ(tmux.text(22, 22, 55), " For information about a particular option, select one.");

  // Everything left of the work area, to see it come back after the window went over it.
  const Pane before = tmux.pane();

  tmux.keys("Up", "Up", "Up");  // item 1 round to item 8
  ASSERT_TRUE(tmux.waitFor([&] { return MenuHighlights(tmux, 8, "HELP!"); })) << tmux.screen();
  EXPECT_EQ(tmux.colours(MenuRow(1), kMenuColumn), kWindow);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(kBottom, kRight, 1) == "±"; })) << tmux.screen();

  // The window: close box, title in the title bar, scroll bar with its thumb at the top,
  // resize corner.
  const Pane window = tmux.pane();
  EXPECT_EQ(window.text(kTop, kLeft, 57),
            "■" + Repeat("▒", 25) + " HELP! " + Repeat("▒", 23) + "╗");
  EXPECT_EQ(window.at(kTop, 48), kTitle);
  EXPECT_EQ(window.at(kTop, kLeft), kWindow);
  EXPECT_EQ(window.text(kTop + 1, kRight, 1), "↑");
  EXPECT_EQ(window.text(kTop + 2, kRight, 1), "▓");
  for (int row = kTop + 3; row <= kBottom - 2; ++row) EXPECT_EQ(window.text(row, kRight, 1), "░");
  EXPECT_EQ(window.text(kBottom - 1, kRight, 1), "↓");
  EXPECT_EQ(window.at(kBottom - 1, kRight), kTitle);
  EXPECT_EQ(window.text(kBottom, kLeft, 57), "╚" + Repeat("═", 55) + "±");
  EXPECT_EQ(window.at(kBottom + 1, 40), (Colours{8, 0}));  // the shadow

  // The pointer goes onto the down arrow first, so it hides none of the text compared.
  tmux.move(kBottom - 1, kRight);
  ASSERT_TRUE(tmux.waitFor([&] { return PointerAt(tmux, kBottom - 1, kRight); })) << tmux.screen();
  const auto page = tmux.pane().block(kTop + 1, kBottom - 1, kLeft + 1, 54);
  EXPECT_EQ(page.front(), Shown("The Help menu, \"Help with ...\", has a page on each"));
  // What a keyboard-only user needs is within the 16 lines a window without a mouse shows.
  EXPECT_EQ(page[15], Shown("Without a mouse, /50 shows the rest of long pages."));
  EXPECT_EQ(page.back(), Shown(""));
  EXPECT_EQ(tmux.colours(kTop + 1, kLeft + 2), kWindow);

  tmux.click(kBottom - 1, kRight);
  const auto linesUp = [&] {
    auto rows = tmux.pane().block(kTop + 1, kBottom - 1, kLeft + 1, 54);
    return std::vector<std::string>(rows.begin(), rows.end() - 1) ==
               std::vector<std::string>(page.begin() + 1, page.end()) &&
           rows.back() == Shown(kPageLine18);
  };
  ASSERT_TRUE(tmux.waitFor(linesUp)) << tmux.screen();
  // Line 2 of 27 on top: the thumb goes two cells down its track.
  EXPECT_EQ(tmux.text(kTop + 2, kRight, 1), "░");
  EXPECT_EQ(tmux.text(kTop + 4, kRight, 1), "▓");

  // Dragging the title bar: the window makes way for its outline, which follows the mouse.
  constexpr int kUp = 3, kLeftBy = 8;
  tmux.press(kTop, 30);
  ASSERT_TRUE(tmux.waitFor([&] {
    return tmux.text(kTop, kLeft, 3) == "╔══" && tmux.text(kTop + 1, kLeft + 1, 5) == "     ";
  })) << tmux.screen();
  tmux.move(kTop - kUp, 30 - kLeftBy);
  const int top = kTop - kUp, left = kLeft - kLeftBy, bottom = kBottom - kUp,
            right = kRight - kLeftBy;
  ASSERT_TRUE(tmux.waitFor([&] {
    return tmux.text(top, left, 2) == "╔═" && tmux.text(bottom, right, 1) == "╝";
  })) << tmux.screen();
  tmux.release(kTop - kUp, 30 - kLeftBy);
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(bottom, right, 1) == "±"; })) << tmux.screen();

  // The window in its new place, the same size, still scrolled by one line.
  const Pane moved = tmux.pane();
  EXPECT_EQ(moved.text(top, left, 1), "■");
  EXPECT_EQ(moved.text(top, 39, 7), " HELP! ");
  EXPECT_EQ(moved.text(top + 1, right, 1), "↑");
  EXPECT_EQ(moved.text(top + 4, right, 1), "▓");
  EXPECT_EQ(moved.text(bottom - 1, right, 1), "↓");
  EXPECT_EQ(moved.block(top + 1, bottom - 2, left + 1, 54),
            std::vector<std::string>(page.begin() + 1, page.end()));
  EXPECT_EQ(moved.text(bottom - 1, left + 1, 54), Shown(kPageLine18));
  EXPECT_EQ(moved.text(bottom, left, 1), "╚");
  // Where it was and is no more, the desktop is back: below it and right of its shadow.
  ExpectDesktop(tmux, bottom + 2, 24, kLeft, 79);
  ExpectDesktop(tmux, kTop, bottom + 1, right + 3, 79);

  // The close box: the Help menu comes back on the page's item.
  tmux.click(top, left);
  ASSERT_TRUE(tmux.waitFor([&] { return MenuHighlights(tmux, 8, "HELP!"); })) << tmux.screen();
  EXPECT_EQ(tmux.colours(MenuRow(1), kMenuColumn), kWindow);
  EXPECT_EQ(tmux.text(22, 22, 55), " For information about a particular option, select one.");
  // The main menu the window covered is whole again once the pointer is off it.
  tmux.move(25, 5);
  ASSERT_TRUE(tmux.waitFor([&] { return PointerAt(tmux, 25, 5); })) << tmux.screen();
  const Pane after = tmux.pane();
  EXPECT_EQ(after.block(1, 24, 1, 20), before.block(1, 24, 1, 20));
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 20; ++column) {
      EXPECT_EQ(after.at(row, column), before.at(row, column)) << row << ", " << column;
    }
  }

  // A short page opens in a fixed window: no title bar, no scroll bar, no resize corner.
  tmux.keys("Up", "Up", "Up", "Up", "Up");
  ASSERT_TRUE(tmux.waitFor([&] { return MenuHighlights(tmux, 3, "REFERENCES"); })) << tmux.screen();
  tmux.keys("Enter");
  constexpr int kShortBottom = 19;  // 12 lines and a blank row below them
  // The close box is drawn once the window has opened, so the whole window shows with it.
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(kTop, kLeft, 1) == "■"; })) << tmux.screen();
  EXPECT_EQ(tmux.text(kTop, kLeft, 57),
            "■" + Repeat("═", 22) + " REFERENCES " + Repeat("═", 21) + "╗");
  EXPECT_EQ(tmux.text(kTop + 1, kLeft + 1, 54),
            Shown("Books and articles on brewing, listed by author,"));
  EXPECT_EQ(tmux.text(kTop + 12, kLeft + 1, 54), Shown("back to the main menu."));
  EXPECT_EQ(tmux.text(kTop + 13, kLeft + 1, 55), std::string(55, ' '));
  EXPECT_EQ(tmux.text(kTop + 1, kRight, 1), "║");
  EXPECT_EQ(tmux.text(kShortBottom, kLeft, 57), "╚" + Repeat("═", 55) + "╝");

  // Esc closes it (the helper pauses after Esc, so the next key is not read as Alt).
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return MenuHighlights(tmux, 3, "REFERENCES"); })) << tmux.screen();
  EXPECT_EQ(tmux.colours(MenuRow(8), kMenuColumn), kWindow);
  EXPECT_EQ(tmux.text(kShortBottom, kRight, 1), " ");

  // Esc leaves the Help menu: the main menu is back on "HELP!" with the work area blank.
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(3, 44, 11) == " Main Menu "; })) << tmux.screen();
  EXPECT_EQ(tmux.text(17, 3, 12), "►   HELP!  ◄");
  EXPECT_EQ(tmux.colours(17, 4), kMainHighlight);
  ExpectDesktop(tmux, 5, 24, 21, 79);
  // And it takes keys again.
  tmux.keys("Up");
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.colours(15, 4) == kMainHighlight; })) << tmux.screen();
  EXPECT_EQ(tmux.text(15, 3, 12), "► UTILITIES◄");
  EXPECT_EQ(tmux.colours(17, 4), kMainButton);
}

namespace {

// The pane as the eye sees it: every glyph with its colours, a blank's background only
// (an erased blank takes no foreground colour).
std::string Look(const Tmux& tmux, int rows) {
  const Pane pane = tmux.pane();
  std::string look;
  for (int row = 1; row <= rows && row <= static_cast<int>(pane.glyphs.size()); ++row) {
    const auto& glyphs = pane.glyphs[static_cast<size_t>(row - 1)];
    for (size_t column = 0; column < glyphs.size(); ++column) {
      const Colours& cell = pane.colours[static_cast<size_t>(row - 1)][column];
      look += glyphs[column] + "/" +
              (glyphs[column] == " " ? std::to_string(cell.background) : Show(cell)) + " ";
    }
    look += "\n";
  }
  return look;
}

// The pane once the program has sent all it had: unchanged for a while.
std::string Settled(const Tmux& tmux, int rows) {
  std::string before = Look(tmux, rows);
  for (int tries = 0; tries < 100; ++tries) {
    usleep(100000);
    const std::string now = Look(tmux, rows);
    if (now == before) return now;
    before = now;
  }
  return before;
}

// Where a glyph stands on the pane (1-based row and column); {0, 0} when it is not there.
std::pair<int, int> Find(const Tmux& tmux, int rows, const std::string& glyph) {
  const std::pair<int, int> at = tmux.pane().find(glyph);
  return at.first <= rows ? at : std::pair<int, int>{0, 0};
}

}  // namespace

// The text window's lines move by the terminal's own scrolling where it has it: after clicks
// on the scroll arrows the pane shows just what a full repaint (after a resize) shows, on
// terminals with and without erasing in the pen's colour.
TEST(HelpOnTerminal, AScrolledPageShowsWhatAFullRepaintShows) {
  const struct {
    int rows;
    std::vector<std::string> arguments, environment;
  } cases[] = {
      {25, {}, {}},
      {25, {}, {"TERM=xterm-256color"}},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.rows) + " rows" +
                             (c.environment.empty() ? "" : ", " + c.environment.front());
    Tmux tmux({.rows = c.rows, .arguments = c.arguments, .environment = c.environment});
    ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << what << tmux.screen();
    tmux.type("h");
    ASSERT_TRUE(tmux.waitFor([&] { return MenuHighlights(tmux, 1, "°EXTRACT"); })) << what;
    tmux.keys("Up", "Up", "Up", "Enter");
    ASSERT_TRUE(tmux.waitForText("±")) << what << tmux.screen();
    const auto down = Find(tmux, c.rows, "↓");
    const auto up = Find(tmux, c.rows, "↑");
    ASSERT_NE(down.first, 0) << what << tmux.screen();
    ASSERT_NE(up.first, 0) << what << tmux.screen();
    const std::string opened = Settled(tmux, c.rows);
    for (const auto& arrow : {down, down, down, up}) {
      tmux.click(arrow.first, arrow.second);
      Settled(tmux, c.rows);
    }
    const std::string scrolled = Settled(tmux, c.rows);
    EXPECT_NE(scrolled, opened) << what << ": the clicks scrolled nothing";
    tmux.resize(81, c.rows);
    tmux.resize(80, c.rows);
    EXPECT_TRUE(tmux.waitFor([&] { return Settled(tmux, c.rows) == scrolled; }, 3))
        << what << "\n"
        << tmux.screen();
  }
}

// A long list scrolled by Down and paged by PgDn, its rows moved by the terminal's scrolling
// where that is shorter: the pane shows what a full repaint shows, at 25 and 50 rows.
TEST(HelpOnTerminal, AScrolledListShowsWhatAFullRepaintShows) {
  char directory[] = "/tmp/zymaro-list-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string data = std::string(directory) + "/zymaro";
  ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
  {
    std::ofstream glossary(data + "/ZYMARO.GLS", std::ios::binary);
    for (int term = 1; term <= 400; ++term) {
      glossary << "Term " << 10000 + term << "\r\nIts meaning.\r\n~\r\n";
    }
  }
  for (const int rows : {25, 50}) {
    const std::vector<std::string> arguments =
        rows == 50 ? std::vector<std::string>{"/50"} : std::vector<std::string>{};
    Tmux tmux({.rows = rows,
               .arguments = arguments,
               .environment = {"XDG_DATA_HOME=" + std::string(directory)}});
    ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
    tmux.type("g");
    ASSERT_TRUE(tmux.waitForText("Select a term")) << tmux.screen();
    const std::string opened = Settled(tmux, rows);
    for (int i = 0; i < rows + 5; ++i) tmux.keys("Down");
    tmux.keys("PgDn", "Up", "Up");
    Settled(tmux, rows);
    const std::string scrolled = Settled(tmux, rows);
    EXPECT_NE(scrolled, opened) << rows << " rows: the keys moved nothing";
    tmux.resize(81, rows);
    tmux.resize(80, rows);
    EXPECT_TRUE(tmux.waitFor([&] { return Settled(tmux, rows) == scrolled; }, 3))
        << rows << " rows\n"
        << tmux.screen();
  }
  std::remove((data + "/ZYMARO.GLS").c_str());
  rmdir(data.c_str());
  rmdir(directory);
}
