// The real program on a real terminal (tmux): the title screen's glyphs and colours, the mouse
// pointer, the help page left behind, a terminal too small or resized, and every way out
// restoring the terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tmux.h"

namespace {

constexpr const char* kTitle = "ZYMARO Release 1.0";

// What the program prints to standard output (a pipe) given these arguments and redirections,
// with its exit status.
std::string Output(const std::string& arguments, int& status) {
  const std::string command = std::string(ZYMARO_BINARY) + " " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int result = pclose(pipe);
  status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

// The fields of /proc/PID/stat after the command's name: the state first; empty when gone.
std::vector<std::string> ProcessStatus(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto end = text.rfind(')');
  std::vector<std::string> fields;
  if (end == std::string::npos) return fields;
  std::istringstream rest(text.substr(end + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// The process's state letter (R running, S sleeping, T stopped); '?' when gone.
char ProcessState(int pid) {
  const auto fields = ProcessStatus(pid);
  return fields.empty() ? '?' : fields[0][0];
}

// True while the process is in a system call writing (x86-64 and arm64 numbers), as it is
// when the terminal takes its output slowly.
bool Writing(int pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  syscall >> number;
  return number == 1 || number == 64;
}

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
  const Pane pane = tmux.pane();
  for (const auto& cell : cells) {
    const std::string text = cell.text;
    const std::string where =
        "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column);
    EXPECT_EQ(pane.text(cell.row, cell.column, CellCount(text)), text) << where;
    EXPECT_EQ(Show(pane.at(cell.row, cell.column)), Show(cell.colours)) << where;
  }
  EXPECT_EQ(Show(pane.at(25, 35)), Show(kYellowOnBlue));  // the ownership notice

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

// NO_COLOR takes the colours away only when it holds something.
TEST(Terminal, OnlyANonEmptyNoColorTakesTheColoursAway) {
  const struct {
    const char* environment;
    bool colours;
  } cases[] = {{"NO_COLOR=", true}, {"NO_COLOR=1", false}};
  for (const auto& c : cases) {
    Tmux tmux({.environment = {c.environment}});
    ASSERT_TRUE(tmux.waitForText(kTitle)) << c.environment << ":\n" << tmux.screen();
    EXPECT_EQ(tmux.colours(1, 20) == kBrightWhiteOnBlue, c.colours)
        << c.environment << ": " << Show(tmux.colours(1, 20));
  }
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

// A key typed before the terminal shrank for a moment is the program's, not a quit: held
// still (stopped) while the key comes and the terminal shrinks, the program finds both when it
// goes on, says the terminal is too small and, given room again, takes the key (Up moves the
// main menu's highlight from EXIT to the item above it).
TEST(Terminal, AKeyQueuedBeforeTheTerminalShrankIsKept) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("►   EXIT   ◄")) << tmux.screen();
  const int pid = tmux.programPid();
  kill(pid, SIGSTOP);
  ASSERT_TRUE(tmux.waitFor([&] { return ProcessState(pid) == 'T'; })) << ProcessState(pid);
  tmux.keys("Up");
  tmux.resize(80, 20);
  usleep(200000);
  kill(pid, SIGCONT);
  ASSERT_TRUE(tmux.waitForText("has 80 x 20")) << tmux.screen();
  EXPECT_FALSE(tmux.ended());
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForText(kTitle)) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor([&] { return tmux.text(19, 3, 12) == "    EXIT    "; }))
      << tmux.screen();
  EXPECT_FALSE(tmux.ended());
  // A key pressed while the message is shown still ends the program.
  tmux.resize(80, 20);
  ASSERT_TRUE(tmux.waitForText("has 80 x 20")) << tmux.screen();
  tmux.key("a");
  ASSERT_TRUE(tmux.waitForEnd()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 1);
}

// Every signal whose default ends the process: those sent from outside end it through its
// restore path, those of a fault (SIGBUS) restore the terminal and let the signal end it.
TEST(Terminal, SignalsEndTheProgramWithTheTerminalRestored) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, SIGBUS}) {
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

// Stopped, the program turns mouse reporting off, so the mouse types nothing at the shell;
// continued, it turns it on again and the screen comes back.
TEST(Terminal, MouseReportingIsOffWhileStopped) {
  Tmux tmux({.arguments = {ZYMARO_BINARY}, .program = ZYMARO_FOREGROUND});
  ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
  ASSERT_TRUE(tmux.modes().mouseReporting);
  const int pid = tmux.programPid();
  tmux.signal(SIGTSTP);
  EXPECT_TRUE(tmux.waitFor([&] { return ProcessState(pid) == 'T'; })) << ProcessState(pid);
  EXPECT_TRUE(tmux.waitFor([&] { return !tmux.modes().mouseReporting; }));
  kill(pid, SIGCONT);
  EXPECT_TRUE(tmux.waitFor([&] { return tmux.modes().mouseReporting; }));
  EXPECT_TRUE(tmux.waitForText(kTitle)) << tmux.screen();
  tmux.keys("Escape");  // the keyboard works again
  EXPECT_TRUE(tmux.waitForText("return to DOS?")) << tmux.screen();
}

// Keys arriving while a frame is being sent must not cut the frame short: after a burst of
// them the terminal shows what a full repaint (after a resize) shows. The burst is of single
// bytes (letters move the brew design's list, blanks tag), which no read can split; it ends
// by tagging Roasted Barley, which nothing before it tags.
TEST(Terminal, KeysTypedAheadLeaveNoCellUnsent) {
  Tmux tmux;
  ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
  tmux.type("E");
  ASSERT_TRUE(tmux.waitForText("Choose up to 4 ingredients")) << tmux.screen();
  std::string burst;
  for (int i = 0; i < 30; ++i) burst += "CDM PB LW";
  tmux.type(burst + "R ");
  ASSERT_TRUE(tmux.waitForText("►Roasted Barley", 60)) << tmux.screen();
  // The screen once the program has sent all it had: it waits for input (not in the middle
  // of a write to the terminal) and the screen has not changed for half a second.
  const int pid = tmux.programPid();
  const auto settled = [&] {
    std::string before = tmux.screenWithEscapes();
    for (;;) {
      usleep(500000);
      const std::string now = tmux.screenWithEscapes();
      if (now == before && !Writing(pid)) return now;
      before = now;
    }
  };
  const std::string shown = settled();
  tmux.resize(81, 25);
  tmux.resize(80, 25);
  EXPECT_EQ(settled(), shown);
}

TEST(Terminal, ATerminalThatCannotPlaceTheCursorIsRefused) {
  for (const char* term : {"TERM=dumb", "TERM=no-such-terminal"}) {
    Tmux tmux({.environment = {term}});
    ASSERT_TRUE(tmux.waitForEnd()) << term;
    EXPECT_EQ(tmux.exitStatus(), 2) << term;
    EXPECT_NE(tmux.screen().find("zymaro: cannot use the terminal"), std::string::npos)
        << tmux.screen();
  }
}

// A terminal whose terminfo strings carry padding (vt100, vt102) is sent none of it: the
// marks would stand on the screen as text.
TEST(Terminal, PaddingOfTheTerminfoStringsIsNeverShown) {
  for (const char* term : {"TERM=vt100", "TERM=vt102"}) {
    Tmux tmux({.environment = {term}});
    ASSERT_TRUE(tmux.waitForText("EXIT")) << term << ":\n" << tmux.screen();
    tmux.keys("Down", "Up");
    ASSERT_TRUE(tmux.waitForText(kTitle)) << term << ":\n" << tmux.screen();
    EXPECT_EQ(tmux.screen().find("$<"), std::string::npos) << term << ":\n" << tmux.screen();
    tmux.keys("Escape");
    ASSERT_TRUE(tmux.waitForText("return to DOS?")) << term << ":\n" << tmux.screen();
    EXPECT_EQ(tmux.screen().find("$<"), std::string::npos) << term << ":\n" << tmux.screen();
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

// The option page and the version need no terminal: printed to standard output, exit 0.
TEST(CommandLine, HelpAndVersionArePrintedWithoutATerminal) {
  const struct {
    const char* arguments;
    const char* printed;
  } cases[] = {
      {"--help", " ZYMARO {/bw /lcd /-m /43 /50 /?}\n"},
      {"-h", " ZYMARO {/bw /lcd /-m /43 /50 /?}\n"},
      {"/?", " ZYMARO {/bw /lcd /-m /43 /50 /?}\n"},
      {"/50 /bw /?", "   /?  -  for this help screen.\n"},
      {"--version", "zymaro 1.0\n"},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string output = Output(std::string(c.arguments) + " </dev/null", status);
    EXPECT_EQ(status, 0) << c.arguments;
    EXPECT_NE(output.find(c.printed), std::string::npos) << c.arguments << ":\n" << output;
  }
  int status = -1;
  EXPECT_EQ(Output("--version", status), "zymaro 1.0\n");
}

// Standard output that takes nothing (a full disk): said on standard error, and not 0.
TEST(CommandLine, HelpAndVersionIntoAFullDiskFail) {
  for (const char* arguments : {"--help", "--version", "/?"}) {
    int status = -1;
    const std::string errors =
        Output(std::string(arguments) + " </dev/null 2>&1 >/dev/full", status);
    EXPECT_NE(status, 0) << arguments;
    EXPECT_EQ(errors, "zymaro: cannot write to standard output: No space left on device\n")
        << arguments;
  }
}

}  // namespace
