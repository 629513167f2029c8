// The real program's display: the terminal, through ncursesw.
#pragma once

namespace platform {

// Sets the terminal up, runs the program on it and restores the terminal on every way
// out (the program's end, a signal, an uncaught error). Returns the exit status.
int RunOnTerminal(int argc, char** argv, void (*program)());

}  // namespace platform
