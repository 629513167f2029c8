// The terminal backend's lifecycle: setting the terminal up around the program, and the one
// restore path for every way the program ends (its own end, a signal, an uncaught error, a
// crash), with the signal handlers that lead there.
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "platform/terminalmap.h"
#include "platform/terminalparts.h"

// curses last: its macros (erase, move, refresh, timeout...) would clash with the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace platform::terminal {

// Set by the handler of every signal that ends the program from outside; the input wait
// acts on it.
volatile std::sig_atomic_t gSignal = 0;
// Set by the handler of SIGWINCH (the terminal has a new size) and on going on after a stop:
// the frame is drawn whole again. The program follows a resize itself, since curses notices
// one only in a read that waits.
volatile std::sig_atomic_t gResized = 0;
// Whether the terminal is set up; the crash handler restores it only then.
volatile std::sig_atomic_t gActive = 0;
termios gSavedModes;

namespace {

// Written by the crash handler, which may not build strings: prepared at set-up.
char gResetString[512];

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

// The status of a program that printed to standard output and is done: 0 when everything
// reached it, else 1 after saying why on standard error (a full disk, a closed pipe).
int OutputStatus() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "zymaro: cannot write to standard output: %s\n", std::strerror(error));
  return 1;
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
  return status != 0 ? status : OutputStatus();
}

}  // namespace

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

void PrepareResetString() {
  const std::string reset = std::string(kMouseOff) + kCursorStyleReset + TerminfoString("sgr0") +
                            TerminfoString("cnorm") + TerminfoString("mgc") +
                            TerminfoString("rmkx") + TerminfoString("rmcup");
  std::snprintf(gResetString, sizeof gResetString, "%s", reset.c_str());
}

}  // namespace platform::terminal

namespace platform {

using namespace terminal;

int RunOnTerminal(int argc, char** argv, void (*program)()) {
  std::setlocale(LC_ALL, "");
  const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.version) {
    std::printf("zymaro %s\n", ZYMARO_VERSION);
    return OutputStatus();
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
  const std::unique_ptr<Backend> backend = MakeTerminalBackend(line.tail);
  InstallBackend(backend.get());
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
