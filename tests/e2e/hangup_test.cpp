// A terminal that goes away without sending the hangup signal (the program is not the
// terminal's session leader, so closing it signals nobody): the program must notice that its
// input is gone and end, rather than spin on reads that return at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tmux.h"

namespace {

// Waits up to the limit for the child; its wait status, or -1 while it still runs.
int WaitFor(pid_t child, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

// Runs the program on a terminal of this width, closes the terminal once it waits and sets
// status to the program's wait status (-1 when it did not end within ten seconds).
void CloseAndWait(unsigned short columns, const std::string& waiting, int& status) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = columns;
  ioctl(terminal, TIOCSWINSZ, &size);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(terminal, 0);
    dup2(terminal, 1);
    dup2(terminal, 2);
    close(terminal);
    close(master);  // else the terminal stays open through the child itself
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(ZYMARO_BINARY, ZYMARO_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(terminal);
  // Let it draw until it waits, reading what it writes so it never blocks on output: until
  // the text it waits with came and the rest of that screen with it, then go.
  std::string output;
  char buffer[4096];
  const auto started = std::chrono::steady_clock::now();
  auto lastByte = started;
  fcntl(master, F_SETFL, O_NONBLOCK);
  const auto now = [] { return std::chrono::steady_clock::now(); };
  while (now() - started < std::chrono::seconds(10) &&
         (output.find(waiting) == std::string::npos ||
          now() - lastByte < std::chrono::milliseconds(100))) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) {
      output.append(buffer, static_cast<size_t>(got));
      lastByte = now();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  close(master);

  status = WaitFor(child, std::chrono::seconds(10));
  if (status == -1) kill(child, SIGKILL), waitpid(child, nullptr, 0);
}

}  // namespace

// At 80 columns the program waits at the main menu; at 70 it waits for the terminal to grow.
TEST(Hangup, ClosedTerminalWithoutSignalEndsTheProgram) {
  const struct {
    unsigned short columns;
    const char* waiting;  // the text it waits with
  } cases[] = {{80, "IT   ◄"}, {70, "press a key to quit."}};
  for (const auto& [columns, waiting] : cases) {
    int status = -2;
    CloseAndWait(columns, waiting, status);
    ASSERT_NE(status, -1) << "the program went on after its terminal closed, " << columns;
    ASSERT_TRUE(WIFEXITED(status)) << columns;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP) << columns;
  }
}
