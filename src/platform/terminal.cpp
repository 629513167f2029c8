#include "platform/terminal.h"

namespace platform {

int RunOnTerminal(int, char**, void (*)()) { return 1; }

}  // namespace platform
