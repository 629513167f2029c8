// The terminal backend: video memory shown through ncursesw, keys and SGR mouse reports read
// from it, and one restore path for every way the program ends (its own end, a signal, an
// uncaught error, a crash). This is the only file that knows curses.
#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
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
#include <memory>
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
// How long a read waits for the rest of a mouse report, and the too-small wait's slices.
constexpr int kWaitSliceMs = 100;

// Set by the handler of every signal that ends the program from outside; the input wait
// acts on it.
volatile std::sig_atomic_t gSignal = 0;
// Set by the handler of SIGWINCH (the terminal has a new size) and on going on after a stop:
// the frame is drawn whole again. The program follows a resize itself, since curses notices
// one only in a read that waits.
volatile std::sig_atomic_t gResized = 0;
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

Display gDisplay;

void WriteRaw(const char* text, size_t left) {
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

void WriteRaw(const char* text) { WriteRaw(text, std::strlen(text)); }
void WriteRaw(const std::string& text) { WriteRaw(text.data(), text.size()); }

// The one way back to the terminal as it was; safe to call again.
void Restore() {
  if (gActive == 0) return;
  gActive = 0;
  // The pen left normal first: curses does not know what the frames set.
  if (gDisplay.encoder) WriteRaw(gDisplay.encoder->Release());
  curs_set(1);  // endwin leaves the cursor as the program last set it
  endwin();
  if (gDisplay.mouseReporting) WriteRaw(kMouseOff);
  if (gDisplay.cursorStyleSent && gDisplay.cursorStyles) WriteRaw(kCursorStyleReset);
  gDisplay.mouseReporting = false;
  gDisplay.cursorStyleSent = false;
}

void OnEndSignal(int signal) { gSignal = signal; }
void OnResizeSignal(int) { gResized = 1; }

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
  gResized = 1;  // curses repainted what it knows of the screen: the frame is drawn again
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
  action.sa_handler = OnResizeSignal;
  sigaction(SIGWINCH, &action, nullptr);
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

// What the terminal prints for a cell word, and with which pen.
CellLook CellLookOf(uint16_t word) {
  const auto byte = static_cast<uint8_t>(word & 0xFF);
  const CellStyle style =
      StyleForAttribute(static_cast<uint8_t>(word >> 8), gDisplay.depth, gDisplay.linuxConsole);
  CellLook look;
  const int colours = ColoursOf(gDisplay.depth);
  if (colours > 0) {
    look.foreground = style.pair % colours;
    look.background = style.pair / colours;
  }
  look.bold = style.bold;
  look.blink = style.blink;
  look.reverse = style.reverse;
  if (gDisplay.utf8) {
    look.text = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
    return look;
  }
  const char letter = LineDrawingLetter(byte);
  const char drawn = letter != 0 ? gDisplay.lineDrawing[static_cast<unsigned char>(letter)] : 0;
  look.lineDrawing = drawn != 0;
  look.text = std::string(1, drawn != 0 ? drawn : Cp437ToAscii(byte));
  return look;
}

std::string Parameterised(const std::string& code, int first, int second = 0) {
  if (code.empty()) return "";
  const char* text = tparm(code.c_str(), first, second);
  return text == nullptr ? "" : text;
}

// The encoder of frames, on the strings terminfo has for this terminal.
void SetUpEncoder() {
  const std::string pairs = TerminfoString("acsc");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]);
    if (letter < 128) gDisplay.lineDrawing[letter] = pairs[i + 1];
  }
  TerminalCodes codes;
  const std::string cup = TerminfoString("cup");
  const std::string setaf = TerminfoString("setaf");
  const std::string setab = TerminfoString("setab");
  codes.move = [cup](int row, int column) { return Parameterised(cup, row, column); };
  codes.foreground = [setaf](int colour) { return Parameterised(setaf, colour); };
  codes.background = [setab](int colour) { return Parameterised(setab, colour); };
  codes.clear = TerminfoString("clear");
  codes.normal = TerminfoString("sgr0");
  codes.bold = TerminfoString("bold");
  codes.blink = TerminfoString("blink");
  codes.reverse = TerminfoString("rev");
  codes.lineDrawingOn = TerminfoString("smacs");
  codes.lineDrawingOff = TerminfoString("rmacs");
  codes.cursorShown = TerminfoString("cnorm");
  codes.cursorHidden = TerminfoString("civis");
  // Optional codes, each set only where terminfo has it.
  codes.erasesInPen = tigetflag("bce") > 0;
  codes.eraseToEnd = StripPadding(TerminfoString("el"));
  auto counted = [](const char* name) -> std::function<std::string(int)> {
    const std::string code = TerminfoString(name);
    if (code.empty()) return {};
    return [code](int count) { return StripPadding(Parameterised(code, count)); };
  };
  codes.eraseCells = counted("ech");
  codes.deleteRows = counted("dl");
  codes.insertRows = counted("il");
  const std::string rep = TerminfoString("rep");
  if (!rep.empty()) {
    codes.repeatLast = RepeatLastFrom([rep](char character, int count) {
      return StripPadding(Parameterised(rep, static_cast<unsigned char>(character), count));
    });
  }
  const std::string csr = TerminfoString("csr");
  if (!csr.empty()) {
    codes.scrollRegion = [csr](int top, int bottom) {
      return StripPadding(Parameterised(csr, top, bottom));
    };
  }
  codes.scrollUp = StripPadding(TerminfoString("ind"));
  codes.scrollDown = StripPadding(TerminfoString("ri"));
  codes.carriageReturn = StripPadding(TerminfoString("cr"));
  codes.down = StripPadding(TerminfoString("cud1"));
  codes.right = counted("cuf");
  codes.toColumn = counted("hpa");
  codes.wrapWaits = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
  gDisplay.encoder = std::make_unique<FrameEncoder>(std::move(codes), CellLookOf);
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
  // What curses draws itself (the too-small message) is sent whole, not broken off for
  // typed-ahead input; the frames are written by the encoder, one write each.
  typeahead(-1);
  curs_set(0);
  const char* term = std::getenv("TERM");
  gDisplay.linuxConsole = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  gDisplay.cursorStyles = !TerminfoString("Ss").empty();
  SetUpColours();
  SetUpEncoder();
  DefineExtraKeys();
  PrepareResetString();
  InstallStopHandler();
  return true;
}

// Presenting.

// Sets the cursor's shape where terminfo says how (Ss).
std::string CursorStyleCode(int style) {
  gDisplay.cursorStyleSent = true;
  gDisplay.cursorStyle = style;
  return gDisplay.cursorStyles ? Parameterised(TerminfoString("Ss"), style) : "";
}

// curses draws this message itself, on a screen it clears first.
void ShowTooSmall() {
  WriteRaw(gDisplay.encoder->Release());
  clearok(curscr, TRUE);
  werase(stdscr);
  int row = 0;
  for (const auto& line : TooSmallMessage(gDisplay.rows, COLS, LINES)) {
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  wrefresh(stdscr);
  gDisplay.upToDate = false;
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
// or a key (then ends the program).
void WaitForRoom() {
  bool shown = false;
  while (!TerminalFits(COLS, LINES, gDisplay.rows)) {
    if (!shown) ShowTooSmall();
    shown = true;
    const bool idle = NextWait(gDecoder) == InputWait::AsLongAsAsked;
    wint_t character = 0;
    const int result = ReadInput(kWaitSliceMs, character);
    if (gSignal != 0) EndOnSignal();
    // A read that found nothing on input that hung up: it is gone for good.
    if (result == ERR && InputClosed()) EndProgram(128 + SIGHUP);
    if (TakeResize()) {
      shown = false;
      continue;
    }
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
  UpdateCellWords(gDisplay.cells, gDisplay.rowsToLook, gDisplay.pointer, gDisplay.words);
  const TextCursor& cursor = gDisplay.cursor;
  const bool cursorOnScreen = cursor.visible && cursor.row >= 1 && cursor.row <= gDisplay.rows &&
                              cursor.column >= 1 && cursor.column <= kColumns;
  const int cursorAt = cursorOnScreen ? (cursor.row - 1) * kColumns + cursor.column - 1 : -1;
  gDisplay.encoder->SetTerminalSize(LINES, COLS);
  std::string out = gDisplay.encoder->Encode(gDisplay.words, cursorAt, &gDisplay.rowsToLook);
  gDisplay.rowsToLook.assign(gDisplay.rowsToLook.size(), false);
  const int style = CursorStyle(cursor.firstScanLine);
  if (cursorAt >= 0 && (!gDisplay.cursorStyleSent || gDisplay.cursorStyle != style)) {
    out += CursorStyleCode(style);
  }
  if (!gDisplay.mouseReporting) {
    out += kMouseOn;
    gDisplay.mouseReporting = true;
  }
  WriteRaw(out);
  gDisplay.upToDate = true;
}

void Resized() {
  gDisplay.encoder->Forget();
  gDisplay.rowsToLook.assign(static_cast<size_t>(gDisplay.rows), true);
  DrawFrame();
}

// Input.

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

bool EndEvent(int status, InputEvent& event) {
  event = InputEvent{};
  event.kind = InputEvent::End;
  event.endStatus = status;
  return true;
}

class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(std::string tail) : tail_(std::move(tail)) {}

  int16_t DisplayRows() override { return static_cast<int16_t>(std::min(LINES, 999)); }
  int16_t DisplayClass() override { return 4; }
  bool ShowsColours() override { return gDisplay.colour; }
  bool MouseAvailable() override { return true; }

  void Present(const Frame& frame) override {
    // An idle program presents a few hundred times a second, nearly always the same frame.
    const bool sameRows = gDisplay.upToDate && frame.rows == gDisplay.rows;
    if (sameRows && SameLook(frame) && !AnyRowChanged(frame)) return;
    KeepChangedRows(frame, !sameRows, gDisplay.cells, gDisplay.rowsToLook);
    gDisplay.rows = frame.rows;
    gDisplay.cursor = frame.cursor;
    gDisplay.pointer = frame.pointer;
    DrawFrame();
  }

  // curses is asked for what it has without waiting; only when neither it nor the decoder
  // holds anything does the program sleep, on the input itself (curses then holds no bytes
  // back).
  bool WaitInput(int64_t deadline, WaitPurpose, InputEvent& event) override {
    bool hungUp = false;
    for (;;) {
      if (gSignal != 0) return EndEvent(128 + gSignal, event);
      if (TakeResize()) Resized();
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
      wint_t character = 0;
      const int result = ReadInput(0, character);
      if (result != ERR || !gDecoded.empty() || NextWait(gDecoder) != InputWait::AsLongAsAsked) {
        continue;
      }
      // Input that hung up and has nothing left to read is gone for good.
      if (hungUp) return EndEvent(128 + SIGHUP, event);
      if (SteadyCounts() >= deadline) return false;
      hungUp = WaitForInput(deadline);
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
