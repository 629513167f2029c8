// The terminal backend's input: what curses reads, decoded into the program's events, and
// the waits for input that sleep in the kernel until something comes.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/platform.h"
#include "platform/terminalinput.h"
#include "platform/terminalmap.h"
#include "platform/terminalparts.h"

// curses last: its macros (erase, move, refresh, timeout...) would clash with the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace platform::terminal {
namespace {

// The key code curses hands over for "ESC [ <", the start of an SGR mouse report: far above
// the codes curses numbers the terminal's own extended keys with, from KEY_MAX + 1 on.
constexpr int kMouseReportKey = KEY_MAX + 1000;
// The key code for "ESC [ ?", the start of the terminal's answer to a mode query.
constexpr int kModeReportKey = KEY_MAX + 1001;
// How long a read waits for the rest of a mouse report, and the too-small wait's slices.
constexpr int kWaitSliceMs = 100;

[[noreturn]] void EndOnSignal() { EndProgram(128 + gSignal); }

// True when the terminal's input has gone away (hung up, closed) although no hangup signal
// came: reads then end at once with nothing, and waiting on them would spin a core.
bool InputClosed() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The input curses read, as the decoder takes it.
TerminalInput InputOf(int result, wint_t character) {
  TerminalInput input;
  if (result == OK) {
    input.kind = TerminalInput::Character;
    input.character = static_cast<char32_t>(character);
  } else if (character == KEY_RESIZE) {
    input.kind = TerminalInput::Resize;
  } else if (character == kMouseReportKey) {
    input.kind = TerminalInput::MouseReportStart;
  } else if (character == kModeReportKey) {
    input.kind = TerminalInput::ModeReportStart;
  } else {
    input.kind = TerminalInput::Key;
    const char* name = keyname(static_cast<int>(character));
    if (name != nullptr) input.keyName = name;
  }
  return input;
}

}  // namespace

// Binds the Home and End sequences terminals send where terminfo may name others.
void DefineExtraKeys() {
  for (const char* home : {"\033[1~", "\033[H", "\033OH", "\033[7~"}) define_key(home, KEY_HOME);
  for (const char* end : {"\033[4~", "\033[F", "\033OF", "\033[8~"}) define_key(end, KEY_END);
  define_key("\033[<", kMouseReportKey);
  define_key("\033[?", kModeReportKey);
}

int64_t SteadyCounts() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return static_cast<int64_t>(static_cast<long double>(nanoseconds) * kCountsPerSecond / 1e9L);
}

// What the terminal sent and the decoder has made of it but the program has not taken yet.
InputDecoder gDecoder;
std::deque<DecodedInput> gDecoded;

// Reads and decodes what the terminal sends within waitMs (at once after Esc, a short while
// inside a mouse report); the curses result of the read and what it read.
int ReadInput(int waitMs, wint_t& character) {
  const InputWait how = NextWait(gDecoder);
  const int wait = how == InputWait::None ? 0 : how == InputWait::Short ? kWaitSliceMs : waitMs;
  wtimeout(stdscr, wait);
  character = 0;
  const int result = wget_wch(stdscr, &character);
  if (result == ERR && how == InputWait::AsLongAsAsked) return result;
  std::vector<DecodedInput> decoded;
  Decode(gDecoder, result == ERR ? TerminalInput{} : InputOf(result, character), decoded);
  gDecoded.insert(gDecoded.end(), decoded.begin(), decoded.end());
  return result;
}

void ReadPending() {
  wint_t character = 0;
  while (ReadInput(0, character) != ERR || NextWait(gDecoder) != InputWait::AsLongAsAsked) {
  }
}

// Takes the terminal's new size after a resize; false when there was none.
bool TakeResize() {
  if (gResized == 0) return false;
  gResized = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The frames are ours to draw: curses is not to repaint its own window on the next read.
  untouchwin(stdscr);
  return true;
}

// With the terminal too small: says so and waits for a resize that makes room (then goes on)
// or a key pressed while the message is shown (then ends the program). What was typed before
// the message came up (a window being dragged smaller for a moment) stays queued for the
// program.
void WaitForRoom() {
  bool shown = false;
  size_t queuedBefore = 0;
  while (!TerminalFits(COLS, LINES, gDisplay.rows)) {
    if (!shown) {
      ShowTooSmall();
      ReadPending();
      queuedBefore = gDecoded.size();
      shown = true;
    }
    const bool idle = NextWait(gDecoder) == InputWait::AsLongAsAsked;
    wint_t character = 0;
    const int result = ReadInput(kWaitSliceMs, character);
    if (gSignal != 0) EndOnSignal();
    // A read that found nothing on input that hung up: it is gone for good.
    if (result == ERR && InputClosed()) EndProgram(128 + SIGHUP);
    // Any key quits, also one the program has no use for; Esc once it is known not to start
    // Alt + a key, never a report or a resize.
    const bool anyKey = result == OK ? character != static_cast<wint_t>(kKeyEsc)
                                     : character != KEY_RESIZE && character != kMouseReportKey &&
                                           character != kModeReportKey;
    if (idle && result != ERR && anyKey) EndProgram(1);
    // What came since is not for the program: a key ends it, the rest is dropped.
    while (gDecoded.size() > queuedBefore) {
      const DecodedInput input = gDecoded.back();
      gDecoded.pop_back();
      if (!input.resized && input.event.kind == InputEvent::Key) EndProgram(1);
    }
    if (TakeResize()) shown = false;
  }
}

// Sleeps until the terminal's input has something to read, a signal comes or the deadline
// passes; the kernel wakes the program only then. The signals the wait acts on (the ending
// ones and a resize) are held back from the last look at their flags until the sleep
// begins, so one that comes just before it still ends it at once. True when the input
// reported a hangup or an error.
bool WaitForInput(int64_t deadline) {
  sigset_t held, before;
  sigemptyset(&held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &before);
  int result = 0;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (gSignal == 0 && gResized == 0) {
    timespec limit{};
    const timespec* timeout = nullptr;
    if (deadline != kNoDeadline) {
      const int64_t left = std::max<int64_t>(0, deadline - SteadyCounts());
      const auto nanoseconds = static_cast<int64_t>(
          (static_cast<long double>(left) * 1e9L + kCountsPerSecond - 1) / kCountsPerSecond);
      limit.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
      limit.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
      timeout = &limit;
    }
    result = ::ppoll(&input, 1, timeout, &before);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return result > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace platform::terminal
