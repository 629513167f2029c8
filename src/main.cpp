// ZYMARO, the home-brewing calculator: the terminal runs the program.
#include "platform/terminal.h"
#include "shell/main10.h"

int main(int argc, char** argv) { return platform::RunOnTerminal(argc, argv, RunProgram); }
