// The headless test machine: a whole PC in memory for one test. Script keys, mouse and
// time, run a piece of the program, then read the screen, the cursor, the pointer and the
// speaker. Program-wide state is reset when a machine is made.
//
//   Machine m{{.rows = 25}};
//   m.keys("Down", "Enter");        // key names, or literal text ("5.5")
//   m.click(19, 8);                 // mouse, in cells; m.wait(0.5) moves time on
//   EXPECT_EQ(m.run([] { SomeScreen(); }), RunEnd::Returned);  // or Waiting: the script is
//                                   // used up while it waits; Ended: the program ended
//   EXPECT_EQ(m.text(13, 58, 5), "1.028");
//
// Scripted events happen at the script's time, which starts at 0 and moves on by wait():
// keys scripted before any wait are typed before the code starts, so a control that
// flushes the keyboard on entry never sees them. A run ends once the script is used up
// and the code has waited for input for one virtual second.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"

#ifndef ZYMARO_DATA_DIR
#define ZYMARO_DATA_DIR "data"
#endif
#ifndef ZYMARO_FIXTURE_DIR
#define ZYMARO_FIXTURE_DIR "tests/fixtures"
#endif

// The folder of a test fixture (tests/fixtures/name).
std::string fixture(const std::string& name);

struct MachineConfig {
  int16_t rows = 25;    // rows the display has
  int16_t adapter = 4;  // display class: 0 monochrome ... 4 VGA
  bool colours = true;  // the display shows colours (false: NO_COLOR, or a terminal without)
  bool mouse = true;    // a mouse driver answers
  std::string dataDir = ZYMARO_DATA_DIR;  // the current directory
  std::string userDataDir;                // the user's data directory ("" none)
  std::string programDataDir;             // the program's own data directory ("" none)
  std::string commandTail;
  double timeOfDay = 12 * 3600.0;
  // Leave the program-wide state alone (the caller runs start-up itself).
  bool prepareScreen = true;
};

enum class Button { Left = 0, Middle = 1, Right = 2 };

// How a run ended: the code returned, the program ended, or the code was still waiting for
// input when the script was used up.
enum class RunEnd { Returned, Ended, Waiting };

class Machine {
 public:
  explicit Machine(MachineConfig config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Keys by name (Enter, Esc, Tab, ShiftTab, Backspace, Space, Home, End, Up, Down, Left,
  // Right, PgUp, PgDn, Ins, Del, F1..F10, Alt+X); anything else is typed as literal text.
  template <typename... Names>
  Machine& keys(const Names&... names) {
    (key(std::string(names)), ...);
    return *this;
  }
  Machine& key(const std::string& name);
  Machine& type(const std::string& text);  // always literal, UTF-8 turned into CP437
  Machine& press(int row, int column, Button button = Button::Left);
  Machine& release(int row, int column, Button button = Button::Left);
  Machine& click(int row, int column, Button button = Button::Left);
  Machine& move(int row, int column);  // with whatever buttons are held
  Machine& wait(double seconds);

  // Runs the code until it returns, ends the program or waits with the script used up; a test
  // says which it expects.
  [[nodiscard]] RunEnd run(const std::function<void()>& code);
  bool ended() const { return ended_; }           // the program ended
  int exitStatus() const { return exitStatus_; }  // its status when it did
  bool scriptUsedUp() const;

  // The screen: text as UTF-8, attributes and characters as bytes.
  std::string text(int row, int column, int length) const;
  std::string row(int row) const;  // all 80 columns
  std::string screen() const;      // every row, trailing blanks cut, joined by '\n'
  int attr(int row, int column) const;
  int character(int row, int column) const;  // the CP437 byte
  int rows() const;

  const platform::TextCursor& cursor() const;
  platform::MousePointer pointer() const;
  const std::vector<platform::SoundRecord>& sounds() const;
  void clearSounds();
  double now() const;  // virtual seconds since the machine started
  int presents() const;
  int64_t cellsExamined() const;  // by the presents, in the rows each found changed

 private:
  std::unique_ptr<platform::HeadlessBackend> backend_;
  int heldButtons_ = 0;
  bool ended_ = false;
  int exitStatus_ = -1;
};
