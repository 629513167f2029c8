// The PC the program was written for, as services: video memory, the text cursor, the
// keyboard, the mouse driver, the clock and interval timer, the speaker, data files and
// program control. Whichever backend is installed (terminal or headless) provides them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int16_t kColumns = 80;

// One second of the interval timer: the 1,193,182 Hz counter steps by two.
constexpr int64_t kCountsPerSecond = 2 * 1193182;
// One BIOS clock tick (65536 / 1193182 s) in timer counts.
constexpr int64_t kCountsPerTick = 2 * 65536;
constexpr int64_t kCountsPerDay = 86400 * kCountsPerSecond;
constexpr float kSecondsPerTick = 65536.0f / 1193182.0f;

// Video memory.

// ScreenRows x 80 cells, row by row, each the CP437 character byte then the attribute byte.
const uint8_t* VideoMemory();
// Video memory for writing `count` cells from cell `first` (counted row by row from 0). A
// present looks only at the rows written since the last one.
uint8_t* VideoToWrite(size_t first, size_t count);
int16_t VideoRows();
// Switches to 80 x rows and blanks every cell (attribute 07h), as a BIOS mode set does.
void SetTextMode(int16_t rows);
// Rows the display can show (the terminal's height); decides which row modes fit.
int16_t DisplayRows();
// The display adapter's class: a terminal is a VGA (4), whatever colours it shows.
int16_t DisplayClass();
// False when the display shows no colours: a terminal without them, or NO_COLOR set (not empty).
bool ShowsColours();
// Shows video memory now (only the cells that changed reach the display).
void Present();

// Text cursor.

struct TextCursor {
  bool visible = false;
  int16_t row = 1;  // 1-based
  int16_t column = 1;
  int16_t firstScanLine = 6;  // 0..4 block, 5..7 underline
  int16_t lastScanLine = 7;
};
const TextCursor& Cursor();
void SetCursorVisible(bool visible);
void SetCursorPosition(int16_t row, int16_t column);
void SetCursorShape(int16_t firstScanLine, int16_t lastScanLine);

// Keyboard.

// Polling: a read of the keys or of the mouse (driver functions 3, 5 and 6) that finds
// nothing new never waits the first time. When a program's loop comes round to the same
// empty read again, it has nothing to do: the platform presents the screen and waits for
// input. While the program times something (it read the clock in the last two ticks, or a
// mouse release is coming due) the wait ends at the next tick or when the release is due;
// otherwise it lasts until input arrives, so an idle program does not wake.

// The next key in the key model: "" none, one character, or a zero character + scan code.
std::string ReadKey();
// True when a key is queued.
bool KeyWaiting();
// True while the key at the head of the queue came with Alt; the key stays queued.
bool AltHeld();
// Drops every queued key.
void FlushKeys();

// Mouse driver.

// The mouse driver's software interrupt: functions 0, 1, 2, 3, 5, 6, 8 and 10 with their
// registers in and out, as a real driver has them.
void MouseDriver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);

struct MousePointer {
  bool visible = false;
  int16_t row = 1;
  int16_t column = 1;
  uint16_t screenMask = 0x77FF;
  uint16_t cursorMask = 0x7700;
};
// The pointer as the display overlays it on video memory.
MousePointer Pointer();

// Clock, timer and speaker.

// Seconds since midnight in whole clock ticks, as the BIOS keeps the time of day.
float TimeOfDay();
// Seconds of the time of day since the mark (an earlier TimeOfDay reading), across midnight.
float SecondsSince(float mark);
// The low word of the BIOS tick count.
uint16_t TickCount();
// Presents, then waits this long (keys and mouse reports arriving meanwhile are queued).
void Sleep(double seconds);
// Presents, then waits until the time of day has moved on this many ticks (at least one).
void SleepTicks(int ticks);
// An interval-timer pause of n counts (2,386,364 per second). A run of pauses keeps to its
// deadlines, so small overheads do not add up.
void TimerPause(int32_t counts);

struct SoundRequest {
  enum Kind { Tone, Beep, Click, Bell };
  Kind kind = Tone;
  double hertz = 0;
  double seconds = 0;
};
// Plays a sound; tones and beeps take their time before returning. On a terminal the bell
// and beeps ring the terminal bell and tones are silent.
void Speaker(const SoundRequest& sound);

// Files and program control.

// The most a data file may hold: far beyond any table or text the program reads.
constexpr size_t kDataFileLimit = size_t{1} << 20;

// How reading a data file went.
struct DataFileRead {
  // NotFound: in no directory of the search path. The others end the search in the
  // directory where the name was found: an older copy further down the path is not read.
  enum Status { Read, NotFound, NotAFile, TooLarge, CannotRead } status = NotFound;
  std::string directory;  // where the name was found; empty when not found
  std::string reason;     // CannotRead: what the system said ("permission denied")
};
// Reads a data file by its bare 8.3 name from the data search path. Only a regular file of
// at most kDataFileLimit bytes is read; opening never blocks (a FIFO, a device).
DataFileRead ReadDataFile(const std::string& name, std::string& bytes);
// The directories searched for data files, in order.
std::vector<std::string> DataSearchPath();
// The directory for the user's own copies of data files ("" when there is none).
std::string UserDataDirectory();
// Reads a file by its path (not searched for) under the same rules as a data file.
DataFileRead ReadFileAtPath(const std::string& path, std::string& bytes);
// The names of the regular files in a folder of the user's data directory whose names end
// in the extension (".json"), in no particular order; none when there is no such folder.
std::vector<std::string> UserFolderFiles(const std::string& folder, const std::string& extension);

// The user's name as the system knows it (the full name where one is given); "" when none.
std::string UserName();

// The arguments joined by blanks and upper-cased.
std::string CommandTail();

// Thrown to end the program; the entry point (or the test harness) catches it.
struct ProgramEnd {
  int status = 0;
};
// Ends the program with this exit status.
[[noreturn]] void EndProgram(int status);
// Ends the program and leaves the current screen's text on the terminal afterwards.
[[noreturn]] void EndProgramShowingScreen(int status);

}  // namespace platform
