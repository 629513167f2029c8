// The real program on a real terminal (tmux): the title screen's glyphs and colours, the mouse
// pointer, the help page left behind, a terminal too small or resized, and every way out
// restoring the terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "tmux.h"

namespace {

constexpr const char* kTitle = "ZYMARO Release 1.0";

TEST(Terminal, TitleScreenShowsItsTextsFramesAndColours) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText(kTitle)) << tmux.screen();
  const struct {
    int row, column;
    const char* text;
    Colours colours;
  } cells[] = {
      // The desktop frame, its title slot and the slot over the bottom border.
      {1, 20, "╔══", kBrightWhiteOnBlue},
      {1, 80, "╗", kBrightWhiteOnBlue},
      {13, 20, "║", kBrightWhiteOnBlue},
      {25, 20, "╚═", kBrightWhiteOnBlue},
      {25, 80, "╝", kBrightWhiteOnBlue},
      {1, 39, "► ", kBrightWhiteOnBlue},
      {1, 41, kTitle, kLightCyanOnBlue},
      {1, 60, "◄═", kBrightWhiteOnBlue},
      {25, 33, "► ", kBrightWhiteOnBlue},
      {25, 66, " ◄═", kBrightWhiteOnBlue},
      // The title box with its panels and shadow.
      {5, 26, "╔═══", kBlackOnCyan},
      {5, 74, "╗", kBlackOnCyan},
      {9, 26, "╠═", kBlackOnCyan},
      {15, 74, "╣", kBlackOnCyan},
      {20, 26, "╚═", kBlackOnCyan},
      {6, 47, "ZYMARO", kLightRedOnCyan},
      {7, 47, "▀▀▀▀▀▀", kBlackOnCyan},
      {8, 29, "Home Brewing Applications Software System.", kYellowOnCyan},
      {5, 75, "█", kBlackOnBlue},
      {20, 75, "█", kBlackOnBlue},
      {21, 27, "▀▀▀▀", kBlackOnBlue},
  };
  for (const auto& cell : cells) {
    const std::string text = cell.text;
    const std::string where =
        "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column);
    EXPECT_EQ(tmux.text(cell.row, cell.column, CellCount(text)), text) << where;
    EXPECT_EQ(Show(tmux.colours(cell.row, cell.column)), Show(cell.colours)) << where;
  }
  EXPECT_EQ(Show(tmux.colours(25, 35)), Show(kYellowOnBlue));  // the ownership notice

  // The colours reach the terminal as plain ANSI codes.
  const std::string escapes = tmux.screenWithEscapes();
  EXPECT_NE(escapes.find("\x1b[97m\x1b[44m╔"), std::string::npos);
  EXPECT_NE(escapes.find("\x1b[30m\x1b[46m╔"), std::string::npos);

  const TerminalModes modes = tmux.modes();
  EXPECT_TRUE(modes.mouseReporting);
  EXPECT_TRUE(modes.sgrMouse);
  EXPECT_FALSE(modes.cursorVisible);
  EXPECT_TRUE(modes.alternateScreen);
}

TEST(Terminal, MousePointerFollowsTheMouseAsABrightFaceOnTheCellsBackground) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
  auto pointerAt = [&](int row, int column) { return tmux.text(row, column, 1) == "☺"; };
  tmux.move(10, 60);
  ASSERT_TRUE(tmux.waitFor([&] { return pointerAt(10, 60); })) << tmux.screen();
  EXPECT_EQ(Show(tmux.colours(10, 60)), Show(Colours{15, 6}));  // over the cyan title box
  tmux.move(23, 30);
  ASSERT_TRUE(tmux.waitFor([&] { return pointerAt(23, 30); })) << tmux.screen();
  EXPECT_EQ(Show(tmux.colours(23, 30)), Show(Colours{15, 4}));  // over the blue desktop
  EXPECT_EQ(tmux.text(10, 60, 1), " ");                         // the cell it left shows again
  EXPECT_EQ(Show(tmux.colours(10, 60)), Show(kBlackOnCyan));
}

TEST(Terminal, HelpPageStaysOnTheTerminalAfterTheEnd) {
  Tmux tmux({.arguments = {"/?"}});
  ASSERT_TRUE(tmux.waitForEnd()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 0);
  const std::string indent(20, ' ');
  EXPECT_EQ(tmux.screen(), "\n\n" + indent + " To run ZYMARO, type the following:\n\n" + indent +
                               " ZYMARO {/bw /lcd /-m /43 /50 /?}\n\n" + indent + " where:\n\n" +
                               indent + "  /bw  -  monochrome display mode.\n" + indent +
                               " /lcd  -  for use with lcd displays.\n" + indent +
                               "  /-m  -  ignore mouse if present.\n" + indent +
                               "  /43  -  43 line mode (if supported).\n" + indent +
                               "  /50  -  50 line mode (if supported).\n" + indent +
                               "   /?  -  for this help screen.\n\n" + indent +
                               " Commands in the brackets are optional\n" + indent +
                               " and may be input in any order.");
  const TerminalModes modes = tmux.modes();
  EXPECT_FALSE(modes.alternateScreen);
  EXPECT_TRUE(modes.cursorVisible);
}

TEST(Terminal, TooSmallSaysWhatItNeedsAndAKeyEndsIt) {
  Tmux tmux({.columns = 80, .rows = 20});
  ASSERT_TRUE(tmux.waitForText("needs 80 x 25")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("has 80 x 20"), std::string::npos) << tmux.screen();
  EXPECT_FALSE(tmux.ended());
  tmux.key("a");
  ASSERT_TRUE(tmux.waitForEnd()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 1);
  EXPECT_FALSE(tmux.modes().alternateScreen);
}

TEST(Terminal, ResizesAreFollowed) {
  Tmux tmux({.columns = 70, .rows = 25});
  ASSERT_TRUE(tmux.waitForText("has 70 x 25")) << tmux.screen();
  tmux.resize(100, 30);  // room enough: the title screen comes up at the top left
  ASSERT_TRUE(tmux.waitForText(kTitle)) << tmux.screen();
  EXPECT_EQ(tmux.text(1, 20, 3), "╔══");
  EXPECT_EQ(tmux.text(25, 80, 1), "╝");
  EXPECT_EQ(tmux.text(1, 81, 20), std::string(20, ' '));
  EXPECT_EQ(tmux.row(26), std::string(100, ' '));
  EXPECT_EQ(tmux.screen().find("ZYMARO needs"), std::string::npos);
  tmux.resize(80, 24);  // too small again
  ASSERT_TRUE(tmux.waitForText("has 80 x 24")) << tmux.screen();
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForText(kTitle)) << tmux.screen();
  EXPECT_EQ(Show(tmux.colours(5, 26)), Show(kBlackOnCyan));
  EXPECT_FALSE(tmux.ended());
}

TEST(Terminal, SignalsEndTheProgramWithTheTerminalRestored) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    Tmux tmux;
    ASSERT_TRUE(tmux.waitForText(kTitle)) << tmux.screen();
    tmux.signal(signal);
    ASSERT_TRUE(tmux.waitForEnd()) << "signal " << signal;
    EXPECT_EQ(tmux.exitStatus(), 128 + signal);
    const TerminalModes modes = tmux.modes();
    EXPECT_FALSE(modes.mouseReporting) << "signal " << signal;
    EXPECT_FALSE(modes.sgrMouse) << "signal " << signal;
    EXPECT_TRUE(modes.cursorVisible) << "signal " << signal;
    EXPECT_FALSE(modes.alternateScreen) << "signal " << signal;
  }
}

TEST(Terminal, RefusesToRunWithoutATerminal) {
  const std::string command = std::string(ZYMARO_BINARY) + " </dev/null 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(output.find("must be a terminal"), std::string::npos) << output;
}

}  // namespace
