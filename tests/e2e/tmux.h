// A real terminal for end-to-end tests: the program in a detached tmux session of a given
// size on a private server, driven with keys and SGR mouse reports and read back with
// capture-pane. The program runs from a shell that stays, so the terminal's state after the
// program ended (cursor, mouse reporting) can still be read.
//
//   Tmux tmux({.rows = 25, .arguments = {"/bw"}});
//   ASSERT_TRUE(tmux.waitForText("ZYMARO Release 1.0"));
//   ASSERT_TRUE(tmux.waitFor([&] { return tmux.text(10, 60, 1) == "☺"; }));
//   tmux.keys("Down", "Enter");      // tmux key names: Enter, Escape, Up, F1, BTab, M-x
//   tmux.type("5.5");                // literal text
//   tmux.click(5, 10);               // mouse, in cells (row, column)
//   EXPECT_EQ(tmux.colours(1, 20), (Colours{15, 4}));
//   ASSERT_TRUE(tmux.waitForEnd());
//   EXPECT_EQ(tmux.exitStatus(), 0);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#ifndef ZYMARO_BINARY
#define ZYMARO_BINARY "zymaro"
#endif

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  std::vector<std::string> arguments;    // the program's command line
  std::vector<std::string> environment;  // NAME=value, on top of LANG=C.UTF-8
  std::string program = ZYMARO_BINARY;
};

// ANSI colour numbers of a cell as the terminal shows it; -1 is the terminal's default.
struct Colours {
  int foreground = -1;
  int background = -1;
  bool operator==(const Colours&) const = default;
};

// "15 on 4", for failure messages.
inline std::string Show(const Colours& colours) {
  return std::to_string(colours.foreground) + " on " + std::to_string(colours.background);
}

// The program's colours as the terminal shows them, foreground on background.
inline const Colours kBrightWhiteOnBlue{15, 4}, kLightCyanOnBlue{14, 4}, kYellowOnBlue{11, 4},
    kBlackOnBlue{0, 4}, kBlackOnCyan{0, 6}, kYellowOnCyan{11, 6}, kLightRedOnCyan{9, 6},
    kBrightWhiteOnCyan{15, 6}, kBrightWhiteOnGreen{15, 2}, kBlackOnGreen{0, 2},
    kBrightWhiteOnBlack{15, 0}, kYellowOnBlack{11, 0}, kLightRedOnBlack{9, 0},
    kBrightWhiteOnRed{15, 1};

// The glyphs of a UTF-8 text, one per cell (every glyph the program shows is one cell wide).
std::vector<std::string> Glyphs(const std::string& text);
// The cells a UTF-8 text takes.
int CellCount(const std::string& text);

struct TerminalModes {
  bool mouseReporting = false;  // any mouse mode on
  bool sgrMouse = false;
  bool cursorVisible = false;
  bool alternateScreen = false;
};

enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

// The whole pane at one moment, from one capture: the glyph and colours of every cell.
// Reading many cells from one pane costs one tmux process instead of one each.
struct Pane {
  std::vector<std::vector<std::string>> glyphs;  // [row - 1][column - 1]
  std::vector<std::vector<Colours>> colours;

  std::string glyph(int row, int column) const;  // a blank outside the pane
  std::string text(int row, int column, int length) const;
  Colours at(int row, int column) const;  // the terminal's default outside the pane
  // The row and column where the text starts; {0, 0} when the pane does not show it.
  std::pair<int, int> find(const std::string& text) const;
  // The rows of [top, bottom], columns [left, left + width), one entry per row.
  std::vector<std::string> block(int top, int bottom, int left, int width) const;
  std::string screen() const;  // every row in full, each ended by '\n'
};

class Tmux {
 public:
  explicit Tmux(TmuxOptions options = {});
  ~Tmux();  // kills the session's server
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Input.
  // Keys by tmux name, one send-keys each, in order.
  template <typename... Names>
  Tmux& keys(const Names&... names) {
    (key(std::string(names)), ...);
    return *this;
  }
  Tmux& key(const std::string& name);
  Tmux& type(const std::string& text);  // literal text, UTF-8
  // SGR mouse reports; a move while a button is held is a drag.
  Tmux& press(int row, int column, MouseButton button = MouseButton::Left);
  Tmux& release(int row, int column, MouseButton button = MouseButton::Left);
  Tmux& click(int row, int column, MouseButton button = MouseButton::Left);
  Tmux& move(int row, int column);
  Tmux& resize(int columns, int rows);
  // Sends a signal to the program.
  void signal(int number);

  // The terminal.
  // Every row of the pane as UTF-8 text, trailing blanks and empty last rows cut, joined by
  // '\n'.
  std::string screen() const;
  std::string row(int row) const;  // all columns, 1-based
  std::string text(int row, int column, int length) const;
  // The pane with its escape codes (capture-pane -e).
  std::string screenWithEscapes() const;
  Colours colours(int row, int column) const;
  // The colours of every cell, row by row, from one capture.
  std::vector<std::vector<Colours>> allColours() const;
  Pane pane() const;  // text and colours of every cell, from one capture
  TerminalModes modes() const;
  // Waits, for at most this long, until the pane shows the text; false when it does not.
  bool waitForText(const std::string& text, double seconds = 10) const;
  // Waits, for at most this long, until the condition holds; false when it does not.
  bool waitFor(const std::function<bool()>& condition, double seconds = 10) const;

  // The program.
  // Waits, for at most this long, until the program has ended.
  bool waitForEnd(double seconds = 10) const;
  bool ended() const;
  int exitStatus() const;  // -1 while the program runs
  int programPid() const;  // 0 when it is not (or no longer) running

 private:
  std::string tmux(const std::vector<std::string>& arguments) const;
  Tmux& sendLiteral(const std::string& text);
  Tmux& mouse(int code, int row, int column, bool release);

  std::string directory_;  // the session's private files: tmux config and exit status
  std::string socket_;
  int heldButton_ = -1;
};

// Waits until the text stands at the row and column; the failure shows the screen.
inline ::testing::AssertionResult ShowsAt(const Tmux& tmux, int row, int column,
                                          const std::string& text) {
  if (tmux.waitFor([&] { return tmux.text(row, column, CellCount(text)) == text; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no \"" << text << "\" at row " << row << ", column " << column << ":\n"
         << tmux.screen();
}

// Waits until the field stands at the row and column, then types the answer and Enter.
inline ::testing::AssertionResult AnswerAt(Tmux& tmux, int row, int column,
                                           const std::string& field, const std::string& answer) {
  auto shown = ShowsAt(tmux, row, column, field);
  if (shown) tmux.type(answer).key("Enter");
  return shown;
}
