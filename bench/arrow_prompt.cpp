// The bouncing arrow prompt alone on the terminal, after the program's own start-up, for
// bench/arrow_steps.sh to time its steps from outside. A key ends it.
#include "platform/terminal.h"
#include "shell/helpers.h"
#include "shell/main10.h"

int main(int argc, char** argv) {
  return platform::RunOnTerminal(argc, argv, [] {
    StartUp();
    WaitPrompt();
  });
}
