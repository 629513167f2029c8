// The platform backend of zymaro-calc: no display, no keyboard and no mouse, only the data
// files by the installed program's search path and a clock.
#pragma once

#include "platform/backend.h"

namespace calc {

class FilesBackend : public platform::Backend {
 public:
  int16_t DisplayRows() override { return 25; }
  int16_t DisplayClass() override { return 0; }
  bool ShowsColours() override { return false; }
  bool MouseAvailable() override { return false; }
  void Present(const platform::Frame&) override {}
  // Nothing is read from the terminal: there is never input.
  bool WaitInput(int64_t, platform::WaitPurpose, platform::InputEvent&) override { return false; }
  // No calculation waits or tells the time.
  int64_t Now() override { return 0; }
  int64_t TimeOfDayCounts() override { return 0; }
  void Speaker(const platform::SoundRequest&) override {}
  std::vector<std::string> DataSearchPath() override { return platform::StandardDataSearchPath(); }
  std::string UserDataDirectory() override { return platform::StandardUserDataDirectory(); }
  std::string CommandTail() override { return ""; }
};

}  // namespace calc
