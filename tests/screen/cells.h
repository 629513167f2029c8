// Test helper for the screen tests: every cell of video memory at once, to compare a whole
// screen before and after.
#pragma once

#include <string>

#include "platform/platform.h"

// Every cell's character and attribute bytes, row by row.
inline std::string AllCells() {
  const uint8_t* video = platform::VideoMemory();
  return std::string(video, video + platform::VideoRows() * platform::kColumns * 2);
}
