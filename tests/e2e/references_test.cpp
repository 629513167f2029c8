// The references, the glossary and the tables on a real terminal, from the main menu and
// back: a reference and a glossary term opened and closed with Esc, and each table opened
// and closed, one of them by its close box.
#include <gtest/gtest.h>

#include <string>

#include "harness/testtext.h"
#include "tmux.h"

namespace {

bool MainMenuShown(const Tmux& tmux) { return tmux.text(3, 44, 11) == " Main Menu "; }
bool Shows(const Tmux& tmux, const std::string& text) {
  return tmux.screen().find(text) != std::string::npos;
}
// A text window's close box at its top left corner.
bool WindowAt(const Tmux& tmux, int row, int column) { return tmux.text(row, column, 1) == "■"; }

}  // namespace

TEST(ReferencesOnTerminal, AReferenceAndAGlossaryTermOpenAndClose) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();

  tmux.type("r");
  ASSERT_TRUE(tmux.waitForText("More Information on:")) << tmux.screen();
  EXPECT_TRUE(Shows(tmux, " For information about a particular author, select one. "));
  EXPECT_EQ(tmux.text(8, 36, 14), " Daniels, Ray ");
  EXPECT_EQ(tmux.colours(8, 37), kLightRedOnBlack);
  tmux.type("p");  // the first author whose name starts with P, the ninth
  ASSERT_TRUE(tmux.waitFor([&] { return tmux.colours(16, 37) == kLightRedOnBlack; }))
      << tmux.screen();
  EXPECT_EQ(tmux.text(16, 36, 14), " Palmer, John ");
  EXPECT_EQ(tmux.colours(8, 37), kBrightWhiteOnGreen);
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor([&] { return WindowAt(tmux, 5, 21); })) << tmux.screen();
  EXPECT_NE(tmux.row(5).find(" Palmer, John "), std::string::npos);
  EXPECT_EQ(tmux.text(6, 22, 13), " How to Brew ");
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return !WindowAt(tmux, 5, 21); })) << tmux.screen();
  ASSERT_TRUE(tmux.waitForText("More Information on:")) << tmux.screen();
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return MainMenuShown(tmux); })) << tmux.screen();

  tmux.type("g");
  // The prompt comes first, then the list.
  ASSERT_TRUE(tmux.waitForText("Define")) << tmux.screen();
  EXPECT_TRUE(Shows(tmux, " Select a term for ZYMARO to define. "));
  tmux.type("w");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor([&] { return WindowAt(tmux, 5, 21); })) << tmux.screen();
  EXPECT_NE(tmux.row(5).find(" Water hardness "), std::string::npos);
  EXPECT_EQ(tmux.text(6, 22, 20), " The calcium and mag");
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitForText(" Select a term for ZYMARO to define. ")) << tmux.screen();
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return MainMenuShown(tmux); })) << tmux.screen();
}

TEST(ReferencesOnTerminal, EachTableOpensAndClosesFromTheTableMenu) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
  tmux.type("t");
  ASSERT_TRUE(tmux.waitForText("Table to View")) << tmux.screen();

  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitForText("Type               IBU Range")) << tmux.screen();
  EXPECT_TRUE(Shows(tmux, " IBU Range by Beer Type "));
  EXPECT_EQ(tmux.text(8, 33, 25), " Altbier            25-50");
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitForText("Table to View")) << tmux.screen();

  tmux.keys("Down", "Enter");
  ASSERT_TRUE(tmux.waitFor([&] { return WindowAt(tmux, 5, 2); })) << tmux.screen();
  EXPECT_TRUE(Shows(tmux, " Volumes of CO2 by Temperature and Keg Pressure "));
  EXPECT_TRUE(Shows(tmux, "  40 1.92 2.11 2.29 2.47"));
  tmux.click(5, 2);  // the close box
  ASSERT_TRUE(tmux.waitForText("Table to View")) << tmux.screen();
  EXPECT_FALSE(WindowAt(tmux, 5, 2));

  tmux.keys("Down", "Enter");
  ASSERT_TRUE(tmux.waitFor([&] { return WindowAt(tmux, 5, 21); })) << tmux.screen();
  EXPECT_TRUE(Shows(tmux, " Conversions at 60° F "));
  EXPECT_TRUE(Shows(tmux, "1.050  12.4"));
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitForText("Table to View")) << tmux.screen();

  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor([&] { return MainMenuShown(tmux); })) << tmux.screen();
}
