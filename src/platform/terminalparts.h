// What the files of the terminal backend share: the display's state, the signal flags and
// the procedures they call in one another. The backend is in four rooms: its lifecycle and
// signals (terminalsignals.cpp), the terminfo set-up and the frames (terminaloutput.cpp),
// input reading and waiting (terminalwait.cpp) and the Backend the platform layer uses
// (terminal.cpp). Free of curses itself, so it can come before <curses.h>.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/terminalinput.h"
#include "platform/terminalmap.h"

namespace platform::terminal {

constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
constexpr const char* kCursorStyleReset = "\033[0 q";
// Asks whether the terminal keeps left and right margins (its answer: ESC [ ? 69 ; n $ y).
constexpr const char* kAskColumnMargins = "\033[?69$p";

// Lifecycle and signals (terminalsignals.cpp).

// Set by the handler of every signal that ends the program from outside; the input wait
// acts on it.
extern volatile std::sig_atomic_t gSignal;
// Set by the handler of SIGWINCH (the terminal has a new size) and on going on after a stop:
// the frame is drawn whole again. The program follows a resize itself, since curses notices
// one only in a read that waits.
extern volatile std::sig_atomic_t gResized;
// Whether the terminal is set up; the crash handler restores it only then.
extern volatile std::sig_atomic_t gActive;
// The terminal's modes before the program set it up, for the crash handler to put back.
extern termios gSavedModes;

// The one way back to the terminal as it was; safe to call again.
void Restore();
// Put in front of the handler curses installs for SIGTSTP, once curses is set up.
void InstallStopHandler();
// The reset string the crash handler writes, prepared once terminfo is known.
void PrepareResetString();

// The terminfo set-up and the frames (terminaloutput.cpp).

struct Display {
  bool utf8 = false;
  bool colour = false;
  ColourDepth depth = ColourDepth::None;
  bool linuxConsole = false;
  bool mouseReporting = false;
  bool cursorStyles = false;  // the terminal can set the cursor's shape (terminfo Ss)
  bool cursorStyleSent = false;
  int cursorStyle = 0;
  // The frame last presented, kept to present it again after a resize, its cell words as the
  // encoder takes them, and the rows the next drawing is to look at.
  std::vector<uint8_t> cells;
  std::vector<uint16_t> words;
  std::vector<bool> rowsToLook;
  int16_t rows = 25;
  TextCursor cursor;
  MousePointer pointer;
  // What the terminal's alternate character set prints for each line-drawing letter (terminfo
  // acsc); 0 where it has none and an ASCII stand-in is printed instead.
  char lineDrawing[128] = {};
  // Writes the frames; knows the cell words on the terminal (pointer overlay included).
  std::unique_ptr<FrameEncoder> encoder;
  bool upToDate = false;  // the terminal shows the frame kept here
};

extern Display gDisplay;

void WriteRaw(const char* text, size_t left);
void WriteRaw(const char* text);
void WriteRaw(const std::string& text);
// A terminfo string of this terminal; "" when it has none.
std::string TerminfoString(const char* name);
// Sets curses and the encoder up on the terminal; false when the terminal cannot be used.
bool SetUp();
// Tells the user the terminal is too small for the screen.
void ShowTooSmall();
// Presents the frame kept in gDisplay, once the terminal has room for it.
void DrawFrame();
// Presents the whole frame again after the terminal changed size.
void Resized();

// Input reading and waiting (terminalwait.cpp).

// Binds the key sequences curses is to decode beside terminfo's own.
void DefineExtraKeys();
// The steady clock, in timer counts.
int64_t SteadyCounts();
// What the terminal sent and the decoder has made of it but the program has not taken yet.
extern InputDecoder gDecoder;
extern std::deque<DecodedInput> gDecoded;
// Reads and decodes what the terminal sends within waitMs (at once after Esc, a short while
// inside a mouse report); the curses result of the read and what it read.
int ReadInput(int waitMs, wint_t& character);
// Reads and decodes all the terminal has sent so far, without waiting for more.
void ReadPending();
// Takes the terminal's new size after a resize; false when there was none.
bool TakeResize();
// With the terminal too small: says so and waits for a resize that makes room (then goes on)
// or a key (then ends the program).
void WaitForRoom();
// Sleeps until the terminal's input has something to read, a signal comes or the deadline
// passes; the kernel wakes the program only then. The signals the wait acts on (the ending
// ones and a resize) are held back from the last look at their flags until the sleep
// begins, so one that comes just before it still ends it at once. True when the input
// reported a hangup or an error.
bool WaitForInput(int64_t deadline);

// The Backend (terminal.cpp).

// The backend the platform layer runs the program on, with the program's command tail.
std::unique_ptr<Backend> MakeTerminalBackend(std::string tail);

}  // namespace platform::terminal
