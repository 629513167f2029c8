// Runs a program as the terminal's foreground process group of its own, as a shell with job
// control runs a command. Only then does the system stop it on SIGTSTP: a process group
// whose every parent is outside its session (the program under a plain `sh -c` in tmux) is
// never stopped by it.
//
//   foreground PROGRAM [ARGUMENTS...]
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::signal(SIGTTOU, SIG_IGN);  // taking the terminal from the background stops us otherwise
  if (setpgid(0, 0) != 0 || tcsetpgrp(STDIN_FILENO, getpgrp()) != 0) {
    std::perror("foreground");
    return 2;
  }
  std::signal(SIGTTOU, SIG_DFL);
  execv(argv[1], argv + 1);
  std::perror("foreground");
  return 127;
}
