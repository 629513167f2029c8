// The terminal backend: video memory shown through ncursesw, keys and SGR mouse reports read
// from it, and one restore path for every way the program ends (its own end, a signal, an
// uncaught error, a crash). This is the only file that knows curses.
#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "platform/terminalinput.h"
#include "platform/terminalmap.h"

// curses last: its macros (erase, move, refresh, timeout...) would clash with the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

// The three terminfo calls of <term.h> used here, declared alone: that header's lower-case
// macros (lines, columns, bell...) would take over ordinary names.
extern "C" {
struct term;
int setupterm(const char* name, int descriptor, int* error);
struct term* set_curterm(struct term* terminal);
int del_curterm(struct term* terminal);
}

namespace platform {
namespace {

constexpr const char* kMouseOn = "\033[?1000h\033[?1002h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
constexpr const char* kCursorStyleReset = "\033[0 q";

// The key code curses hands over for "ESC [ <", the start of an SGR mouse report: far above
// the codes curses numbers the terminal's own extended keys with, from KEY_MAX + 1 on.
constexpr int kMouseReportKey = KEY_MAX + 1000;
// Waits are cut into slices this long, so a signal that curses' read swallows is seen soon.
constexpr int kWaitSliceMs = 100;

// Set by the handler of every signal that ends the program from outside; the input wait
// acts on it.
volatile std::sig_atomic_t gSignal = 0;
// Whether the terminal is set up; the crash handler restores it only then.
volatile std::sig_atomic_t gActive = 0;
// Written by the crash handler, which may not build strings: prepared at set-up.
char gResetString[512];
termios gSavedModes;

struct Display {
  bool utf8 = false;
  bool colour = false;
  ColourDepth depth = ColourDepth::None;
  bool linuxConsole = false;
  bool mouseReporting = false;
  bool cursorStyles = false;  // the terminal can set the cursor's shape (terminfo Ss)
  bool cursorStyleSent = false;
  int cursorStyle = 0;
  // The frame last presented, kept to present it again after a resize.
  std::vector<uint8_t> cells;
  int16_t rows = 25;
  TextCursor cursor;
  MousePointer pointer;
  // The cell words on the terminal (pointer overlay included); empty: repaint everything.
  std::vector<uint16_t> shown;
  int shownCursor = -2;  // -1 hidden, else row * 80 + column
};

Display gDisplay;

void WriteRaw(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

// The one way back to the terminal as it was; safe to call again.
void Restore() {
  if (gActive == 0) return;
  gActive = 0;
  curs_set(1);  // endwin leaves the cursor as the program last set it
  endwin();
  if (gDisplay.mouseReporting) WriteRaw(kMouseOff);
  if (gDisplay.cursorStyleSent && gDisplay.cursorStyles) WriteRaw(kCursorStyleReset);
  gDisplay.mouseReporting = false;
  gDisplay.cursorStyleSent = false;
}

void OnEndSignal(int signal) { gSignal = signal; }

// The handler curses set for SIGTSTP: it leaves curses mode, stops, and repaints on SIGCONT.
struct sigaction gCursesStop;

// Mouse reporting is off while the program is stopped, so that moving the mouse types
// nothing at the shell's prompt.
void OnStopSignal(int signal) {
  const int savedErrno = errno;
  const bool reporting = gDisplay.mouseReporting;
  if (reporting) WriteRaw(kMouseOff);
  gCursesStop.sa_handler(signal);
  if (reporting) WriteRaw(kMouseOn);
  errno = savedErrno;
}

void OnCrashSignal(int signal) {
  if (gActive != 0) {
    WriteRaw(gResetString);
    tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnTerminate() {
  Restore();
  std::fputs("zymaro: stopped by an unexpected error\n", stderr);
  std::abort();
}

// Signals of a fault in the program itself (or sent as one): the terminal is restored at once
// and the program dies of the signal, since going on after the fault is not safe.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

// Every other signal whose default action ends the process: the program ends through its one
// restore path with status 128 + the signal.
std::vector<int> EndSignals() {
  std::vector<int> signals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGPIPE,
                              SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                              SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

void InstallSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait for input has to notice
  for (int signal : EndSignals()) sigaction(signal, &action, nullptr);
  action.sa_handler = OnCrashSignal;
  for (int signal : kCrashSignals) sigaction(signal, &action, nullptr);
}

// Put in front of the handler curses installs for SIGTSTP (unless the signal was ignored when
// the program started), once curses is set up.
void InstallStopHandler() {
  sigaction(SIGTSTP, nullptr, &gCursesStop);
  if (gCursesStop.sa_handler == SIG_IGN || gCursesStop.sa_handler == SIG_DFL ||
      (gCursesStop.sa_flags & SA_SIGINFO) != 0) {
    return;
  }
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, nullptr);
}

std::string TerminfoString(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

void PrepareResetString() {
  const std::string reset = std::string(kMouseOff) + kCursorStyleReset + TerminfoString("sgr0") +
                            TerminfoString("cnorm") + TerminfoString("rmkx") +
                            TerminfoString("rmcup");
  std::snprintf(gResetString, sizeof gResetString, "%s", reset.c_str());
}

void SetUpColours() {
  const char* noColour = std::getenv("NO_COLOR");
  gDisplay.colour = has_colors() && noColour == nullptr;
  if (!gDisplay.colour) return;
  start_color();
  if (COLORS >= 16 && COLOR_PAIRS >= 256) {
    gDisplay.depth = ColourDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    gDisplay.depth = ColourDepth::Eight;
  } else {
    gDisplay.colour = false;
    return;
  }
  // Pair 0 cannot be defined, only declared: black on black, as the numbering has it.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  const int colours = ColoursOf(gDisplay.depth);
  for (int background = 0; background < colours; ++background) {
    for (int foreground = 0; foreground < colours; ++foreground) {
      const int pair = ColourPairNumber(foreground, background, gDisplay.depth);
      if (pair != 0)
        init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                  static_cast<short>(background));
    }
  }
}

// Binds the Home and End sequences terminals send where terminfo may name others.
void DefineExtraKeys() {
  for (const char* home : {"\033[1~", "\033[H", "\033OH", "\033[7~"}) define_key(home, KEY_HOME);
  for (const char* end : {"\033[4~", "\033[F", "\033OF", "\033[8~"}) define_key(end, KEY_END);
  define_key("\033[<", kMouseReportKey);
}

// True when terminfo knows the terminal and it can show the screen: cursor addressing at
// least (a terminal such as "dumb" would pile every frame onto its last line). Asked before
// curses starts, which would otherwise hold on to what it set up for an unknown terminal.
bool TerminalUsable() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const bool usable = !TerminfoString("cup").empty() && tigetflag("hc") <= 0;
  del_curterm(set_curterm(nullptr));
  return usable;
}

bool SetUp() {
  if (!TerminalUsable()) return false;
  tcgetattr(STDIN_FILENO, &gSavedModes);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return false;
  set_term(screen);
  gActive = 1;
  set_escdelay(25);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Every present is sent whole: an update broken off for typed-ahead input would leave
  // cells unsent that the record of what is shown counts as sent.
  typeahead(-1);
  curs_set(0);
  const char* term = std::getenv("TERM");
  gDisplay.linuxConsole = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  gDisplay.cursorStyles = !TerminfoString("Ss").empty();
  SetUpColours();
  DefineExtraKeys();
  PrepareResetString();
  InstallStopHandler();
  return true;
}

// ---- Presenting -------------------------------------------------------------------------

cchar_t CellGlyph(uint16_t word) {
  const auto byte = static_cast<uint8_t>(word & 0xFF);
  const CellStyle style =
      StyleForAttribute(static_cast<uint8_t>(word >> 8), gDisplay.depth, gDisplay.linuxConsole);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(byte)), 0};
  if (!gDisplay.utf8) {
    const char letter = LineDrawingLetter(byte);
    if (letter != 0) {
      text[0] = static_cast<wchar_t>(letter);
      attributes |= A_ALTCHARSET;
    } else {
      text[0] = static_cast<wchar_t>(Cp437ToAscii(byte));
    }
  }
  int pair = style.pair;
  cchar_t glyph;
  setcchar(&glyph, text, attributes, 0, &pair);
  return glyph;
}

// Sets the cursor's shape where terminfo says how (Ss), after the refresh that placed it.
void ShowCursorStyle(int style) {
  gDisplay.cursorStyleSent = true;
  gDisplay.cursorStyle = style;
  if (gDisplay.cursorStyles) WriteRaw(tparm(TerminfoString("Ss").c_str(), style));
}

void ShowTooSmall() {
  werase(stdscr);
  int row = 0;
  for (const auto& line : TooSmallMessage(gDisplay.rows, COLS, LINES)) {
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  wrefresh(stdscr);
  gDisplay.shown.clear();
  gDisplay.shownCursor = -2;
}

[[noreturn]] void EndOnSignal() { EndProgram(128 + gSignal); }

int64_t SteadyCounts() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return static_cast<int64_t>(static_cast<long double>(nanoseconds) * kCountsPerSecond / 1e9L);
}

// True when the terminal's input has gone away (hung up, closed) although no hangup signal
// came: reads then end at once with nothing, and waiting on them would spin a core.
bool InputClosed() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// True when a wait of this many milliseconds started at `started` came back empty at once
// because the input is gone.
bool InputGone(int result, int64_t started, int waitMs) {
  return result == ERR && gSignal == 0 && waitMs > 0 &&
         SteadyCounts() - started < kCountsPerSecond / 1000 && InputClosed();
}

// What the terminal sent and the decoder has made of it but the program has not taken yet.
InputDecoder gDecoder;
std::deque<DecodedInput> gDecoded;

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
  } else {
    input.kind = TerminalInput::Key;
    const char* name = keyname(static_cast<int>(character));
    if (name != nullptr) input.keyName = name;
  }
  return input;
}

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

// With the terminal too small: says so and waits for a resize that makes room (then goes on)
// or a key (then ends the program).
void WaitForRoom() {
  while (!TerminalFits(COLS, LINES, gDisplay.rows)) {
    ShowTooSmall();
    const int64_t started = SteadyCounts();
    const bool idle = NextWait(gDecoder) == InputWait::AsLongAsAsked;
    wint_t character = 0;
    const int result = ReadInput(kWaitSliceMs, character);
    if (gSignal != 0) EndOnSignal();
    if (InputGone(result, started, kWaitSliceMs)) EndProgram(128 + SIGHUP);
    // Any key quits, also one the program has no use for; Esc once it is known not to start
    // Alt + a key, never a mouse report or a resize.
    const bool anyKey = result == OK ? character != static_cast<wint_t>(kKeyEsc)
                                     : character != KEY_RESIZE && character != kMouseReportKey;
    if (idle && result != ERR && anyKey) EndProgram(1);
    while (!gDecoded.empty()) {
      const DecodedInput input = gDecoded.front();
      gDecoded.pop_front();
      if (!input.resized && input.event.kind == InputEvent::Key) EndProgram(1);
    }
  }
}

void DrawFrame() {
  WaitForRoom();
  const size_t count = static_cast<size_t>(gDisplay.rows) * kColumns;
  if (gDisplay.cells.size() < count * 2) return;
  const bool repaint = gDisplay.shown.size() != count;
  if (repaint) {
    werase(stdscr);
    gDisplay.shown.assign(count, 0);
  }
  const MousePointer& pointer = gDisplay.pointer;
  const size_t pointerAt = static_cast<size_t>((pointer.row - 1) * kColumns + pointer.column - 1);
  bool changed = repaint;
  for (size_t i = 0; i < count; ++i) {
    uint16_t word = static_cast<uint16_t>(gDisplay.cells[i * 2] | gDisplay.cells[i * 2 + 1] << 8);
    if (pointer.visible && i == pointerAt) {
      word = PointerCell(word, pointer.screenMask, pointer.cursorMask);
    }
    if (!repaint && gDisplay.shown[i] == word) continue;
    gDisplay.shown[i] = word;
    const cchar_t glyph = CellGlyph(word);
    mvwadd_wch(stdscr, static_cast<int>(i / kColumns), static_cast<int>(i % kColumns), &glyph);
    changed = true;
  }
  const TextCursor& cursor = gDisplay.cursor;
  const bool cursorOnScreen = cursor.visible && cursor.row >= 1 && cursor.row <= gDisplay.rows &&
                              cursor.column >= 1 && cursor.column <= kColumns;
  const int cursorAt = cursorOnScreen ? (cursor.row - 1) * kColumns + cursor.column - 1 : -1;
  const int style = CursorStyle(cursor.firstScanLine);
  const bool newStyle =
      cursorAt >= 0 && (!gDisplay.cursorStyleSent || gDisplay.cursorStyle != style);
  if (!changed && cursorAt == gDisplay.shownCursor && !newStyle) return;
  if (cursorAt != gDisplay.shownCursor) curs_set(cursorAt < 0 ? 0 : 1);
  if (cursorAt >= 0) wmove(stdscr, cursor.row - 1, cursor.column - 1);
  gDisplay.shownCursor = cursorAt;
  wrefresh(stdscr);
  if (newStyle) ShowCursorStyle(style);
  if (!gDisplay.mouseReporting) {
    WriteRaw(kMouseOn);
    gDisplay.mouseReporting = true;
  }
}

void Resized() {
  gDisplay.shown.clear();
  gDisplay.shownCursor = -2;
  DrawFrame();
}

// ---- Input ------------------------------------------------------------------------------

// Milliseconds from now to the deadline, rounded up and cut to one wait slice.
int WaitMilliseconds(int64_t deadline) {
  const int64_t left = deadline - SteadyCounts();
  if (left <= 0) return 0;
  const int64_t ms = (left * 1000 + kCountsPerSecond - 1) / kCountsPerSecond;
  return static_cast<int>(ms < kWaitSliceMs ? ms : kWaitSliceMs);
}

// True when the frame's cursor and pointer are those last presented.
bool SameLook(const Frame& frame) {
  const TextCursor& a = frame.cursor;
  const TextCursor& b = gDisplay.cursor;
  const MousePointer& p = frame.pointer;
  const MousePointer& q = gDisplay.pointer;
  return a.visible == b.visible && a.row == b.row && a.column == b.column &&
         a.firstScanLine == b.firstScanLine && a.lastScanLine == b.lastScanLine &&
         p.visible == q.visible && p.row == q.row && p.column == q.column &&
         p.screenMask == q.screenMask && p.cursorMask == q.cursorMask;
}

class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(std::string tail) : tail_(std::move(tail)) {}

  int16_t DisplayRows() override { return static_cast<int16_t>(std::min(LINES, 999)); }
  int16_t DisplayClass() override { return 4; }
  bool ShowsColours() override { return gDisplay.colour; }
  bool MouseAvailable() override { return true; }

  void Present(const Frame& frame) override {
    const size_t bytes = static_cast<size_t>(frame.rows) * kColumns * 2;
    // An idle program presents a few hundred times a second, nearly always the same frame.
    if (!gDisplay.shown.empty() && frame.rows == gDisplay.rows && SameLook(frame) &&
        std::memcmp(frame.cells, gDisplay.cells.data(), bytes) == 0) {
      return;
    }
    gDisplay.cells.assign(frame.cells, frame.cells + bytes);
    gDisplay.rows = frame.rows;
    gDisplay.cursor = frame.cursor;
    gDisplay.pointer = frame.pointer;
    DrawFrame();
  }

  bool WaitInput(int64_t deadline, WaitPurpose, InputEvent& event) override {
    for (;;) {
      if (gSignal != 0) {
        event = InputEvent{};
        event.kind = InputEvent::End;
        event.endStatus = 128 + gSignal;
        return true;
      }
      if (!gDecoded.empty()) {
        const DecodedInput input = gDecoded.front();
        gDecoded.pop_front();
        if (input.resized) {
          Resized();
          continue;
        }
        event = input.event;
        return true;
      }
      const int wait = WaitMilliseconds(deadline);
      const int64_t started = SteadyCounts();
      wint_t character = 0;
      const int result = ReadInput(wait, character);
      if (result != ERR || !gDecoded.empty() || NextWait(gDecoder) != InputWait::AsLongAsAsked) {
        continue;
      }
      if (gSignal == 0 && SteadyCounts() >= deadline) return false;
      if (InputGone(result, started, wait)) {
        event = InputEvent{};
        event.kind = InputEvent::End;
        event.endStatus = 128 + SIGHUP;
        return true;
      }
    }
  }

  int64_t Now() override { return SteadyCounts(); }

  int64_t TimeOfDayCounts() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local = {};
    localtime_r(&seconds, &local);
    const auto fraction = now - std::chrono::system_clock::from_time_t(seconds);
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(fraction).count();
    const int64_t whole = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) % 86400;
    return whole * kCountsPerSecond + micro * kCountsPerSecond / 1000000;
  }

  void Speaker(const SoundRequest& sound) override {
    if (sound.kind == SoundRequest::Bell || sound.kind == SoundRequest::Beep) beep();
  }

  std::vector<std::string> DataSearchPath() override { return StandardDataSearchPath(); }
  std::string UserDataDirectory() override { return StandardUserDataDirectory(); }
  std::string CommandTail() override { return tail_; }

 private:
  std::string tail_;
};

struct RestoreGuard {
  ~RestoreGuard() { Restore(); }
};

void PrintScreenToLeave(bool utf8) {
  for (const auto& line : ScreenTextToLeave()) {
    std::string text = line;
    if (utf8) {
      text = Cp437ToUtf8(line);
    } else {
      for (char& c : text) c = Cp437ToAscii(static_cast<uint8_t>(c));
    }
    std::printf("%s\n", text.c_str());
  }
  std::fflush(stdout);
}

// Runs the program on the machine in memory, with no terminal, and prints what it leaves on
// the screen: enough for start-up to print the option page wherever the output goes.
int PrintWithoutTerminal(const std::string& tail, void (*program)()) {
  HeadlessBackend backend({.rows = 50, .mouse = false, .commandTail = tail});
  InstallBackend(&backend);
  int status = 1;
  try {
    program();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (...) {
    std::fputs("zymaro: the option page cannot be shown\n", stderr);
  }
  PrintScreenToLeave(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
  InstallBackend(nullptr);
  return status;
}

}  // namespace

int RunOnTerminal(int argc, char** argv, void (*program)()) {
  std::setlocale(LC_ALL, "");
  const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.version) {
    std::printf("zymaro %s\n", ZYMARO_VERSION);
    return 0;
  }
  if (line.help) return PrintWithoutTerminal(line.tail, program);
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("zymaro: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  gDisplay.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  InstallSignalHandlers();
  std::set_terminate(OnTerminate);
  std::atexit(Restore);
  if (!SetUp()) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "zymaro: cannot use the terminal \"%s\"\n", term ? term : "");
    return 2;
  }
  TerminalBackend backend(line.tail);
  InstallBackend(&backend);
  int status = 0;
  std::string error;
  try {
    RestoreGuard guard;
    WaitForRoom();
    program();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const std::exception& e) {
    status = 1;
    error = e.what();
  } catch (...) {
    status = 1;
    error = "unknown error";
  }
  Restore();
  if (!error.empty()) std::fprintf(stderr, "zymaro: stopped by an error: %s\n", error.c_str());
  PrintScreenToLeave(gDisplay.utf8);
  InstallBackend(nullptr);
  return status;
}

}  // namespace platform
