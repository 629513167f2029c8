#include "shell/main10.h"

#include "platform/platform.h"

void StartUp() {}

void RunProgram() {
  StartUp();
  platform::EndProgram(0);
}
