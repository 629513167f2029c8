// What a backend (the terminal, or the headless test machine) supplies to the platform
// layer: a display to present frames on, a source of input events, the clocks, the speaker
// and the data search path. The platform layer keeps all PC semantics on top of these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// One mouse report as a terminal sends it in SGR mode: ESC [ < code ; column ; row M|m.
struct MouseReport {
  int code = 0;  // low two bits: 0 left, 1 middle, 2 right, 3 none; +32 motion; +64 wheel
  int16_t column = 1;
  int16_t row = 1;
  bool release = false;  // 'm'
};

// Decodes the part of an SGR mouse report after "ESC [ <" ("0;10;5M"); false when malformed.
bool ParseSgrMouseReport(const std::string& rest, MouseReport& report);

struct InputEvent {
  enum Kind { None, Key, Mouse, End } kind = None;
  std::string key;  // in the key model
  bool alt = false;
  MouseReport mouse;
  int endStatus = 0;  // End: the program is to end with this status (a signal, a quit)
};

// Why the platform waits: polling for input (a control's loop found nothing) or sleeping
// through a timed wait. The headless machine ends a run whose script is used up only on
// the first kind.
enum class WaitPurpose { Poll, Sleep };

// A deadline that never comes: the wait lasts until input arrives.
constexpr int64_t kNoDeadline = INT64_MAX;

struct Frame {
  const uint8_t* cells = nullptr;  // rows x 80 x {character, attribute}
  int16_t rows = 25;
  // One flag a row: the row may show otherwise than at the last present (written since, or
  // the pointer came or went); the others are as presented.
  const std::vector<bool>* changedRows = nullptr;
  TextCursor cursor;
  MousePointer pointer;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int16_t DisplayRows() = 0;
  virtual int16_t DisplayClass() = 0;
  virtual bool ShowsColours() = 0;
  // True when a mouse driver answers (a terminal always: one without a mouse just sends no
  // reports).
  virtual bool MouseAvailable() = 0;
  virtual void Present(const Frame& frame) = 0;
  // Waits until the next input event or the deadline (in Now() counts); false when none.
  // A deadline already passed only collects what is pending; kNoDeadline waits for input
  // (or a signal, or a resize) without waking.
  virtual bool WaitInput(int64_t deadline, WaitPurpose purpose, InputEvent& event) = 0;
  // A steady clock in timer counts.
  virtual int64_t Now() = 0;
  // Timer counts since local midnight.
  virtual int64_t TimeOfDayCounts() = 0;
  // Produces the sound; the platform layer waits out its duration.
  virtual void Speaker(const SoundRequest& sound) = 0;
  virtual std::vector<std::string> DataSearchPath() = 0;
  // Where the user's own copies of data files go ("" when there is none).
  virtual std::string UserDataDirectory() = 0;
  virtual std::string CommandTail() = 0;
};

// Installs the backend every platform service uses, and resets the machine's state (video
// memory, cursor, key queue, mouse driver) to power-on values.
void InstallBackend(Backend* backend);

// The search path for data files of an installed program: the current directory, the
// user's data directory, then the program's own data directory.
std::vector<std::string> StandardDataSearchPath();
// $XDG_DATA_HOME/zymaro, else ~/.local/share/zymaro; "" without either.
std::string StandardUserDataDirectory();

// Ending with EndProgramShowingScreen leaves this screen's text (CP437 lines, trailing
// blanks cut) to be printed after the
// terminal is restored; empty otherwise.
const std::vector<std::string>& ScreenTextToLeave();

}  // namespace platform
