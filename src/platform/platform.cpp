// The PC's services on top of a backend: video memory, the key queue, the mouse driver,
// the clock and timer, the speaker and the data files.
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <stdexcept>

#include "platform/backend.h"

namespace platform {
namespace {

// A control's polling loop that finds nothing waits this long for input, so an idle
// program sleeps instead of spinning.
constexpr int64_t kPollWait = kCountsPerSecond / 50;

constexpr int kButtons = 3;  // left, right, middle: mask bits 0, 1, 2

// A press and its release are at least this far apart, as a hand's click is, even when the
// terminal sent both at once (a slow link, a script): the program then sees the button down
// before it counts the click.
constexpr int64_t kShortestClick = kCountsPerTick;

struct QueuedKey {
  std::string key;
  bool alt = false;
};

struct ButtonCounters {
  int16_t presses = 0;
  int16_t releases = 0;
  int16_t pressX = 0, pressY = 0;
  int16_t releaseX = 0, releaseY = 0;
};

// A mouse report waiting for the calls that read the mouse, with the time it came in.
struct QueuedReport {
  MouseReport report;
  int64_t arrived = 0;
  int64_t moved = -1;  // a press elsewhere: when the pointer went to its cell ahead of it
};

struct MouseDriverState {
  int16_t shown = -1;  // the show/hide counter: visible at 0
  int16_t x = 0, y = 0;
  int16_t buttons = 0;
  int64_t pressArrived[kButtons] = {};  // when each button's last press came in
  int16_t minY = 0, maxY = 24 * 8;
  uint16_t screenMask = 0x77FF, cursorMask = 0x7700;
  ButtonCounters counters[kButtons];
};

struct MachineState {
  Backend* backend = nullptr;
  std::vector<uint8_t> video = std::vector<uint8_t>(25 * kColumns * 2);
  int16_t rows = 25;
  TextCursor cursor;
  std::deque<QueuedKey> keys;
  std::deque<QueuedReport> mouseReports;
  MouseDriverState mouse;
  int64_t pauseDeadline = 0;
  std::vector<std::string> screenToLeave;
};

MachineState& State() {
  static MachineState state;
  return state;
}

Backend& TheBackend() {
  if (State().backend == nullptr) throw std::logic_error("no platform backend installed");
  return *State().backend;
}

void BlankVideo() {
  auto& video = State().video;
  video.assign(static_cast<size_t>(State().rows) * kColumns * 2, 0);
  for (size_t i = 0; i < video.size(); i += 2) {
    video[i] = ' ';
    video[i + 1] = 0x07;
  }
}

void Accept(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Key:
      State().keys.push_back({event.key, event.alt});
      break;
    case InputEvent::Mouse:
      State().mouseReports.push_back({event.mouse, TheBackend().Now()});
      break;
    case InputEvent::End:
      EndProgram(event.endStatus);
    case InputEvent::None:
      break;
  }
}

// Collects input until the deadline; returns at the first event when stopAtFirst is set.
void Collect(int64_t deadline, WaitPurpose purpose, bool stopAtFirst) {
  InputEvent event;
  while (TheBackend().WaitInput(deadline, purpose, event)) {
    Accept(event);
    event = InputEvent{};
    if (stopAtFirst) deadline = TheBackend().Now();
  }
}

void CollectPending() { Collect(TheBackend().Now(), WaitPurpose::Poll, false); }

// Nothing to read: show the screen and wait briefly for input, at most this long.
void IdlePoll(int64_t wait = kPollWait) {
  Present();
  Collect(TheBackend().Now() + wait, WaitPurpose::Poll, true);
}

void SleepUntil(int64_t deadline) {
  Present();
  while (TheBackend().Now() < deadline) Collect(deadline, WaitPurpose::Sleep, true);
}

int16_t ButtonBit(int code) {
  switch (code & 3) {
    case 0:
      return 1;  // left
    case 1:
      return 4;  // middle
    case 2:
      return 2;  // right
    default:
      return 0;
  }
}

int ButtonIndex(int16_t bit) { return bit == 1 ? 0 : bit == 2 ? 1 : 2; }

// The driver position of a report's cell, kept on the screen and in the vertical range.
void ReportPosition(const MouseReport& report, int16_t& x, int16_t& y) {
  const auto& mouse = State().mouse;
  const int column = std::clamp<int>(report.column, 1, kColumns);
  const int row = std::clamp<int>(report.row, 1, State().rows);
  x = static_cast<int16_t>((column - 1) * 8);
  y = static_cast<int16_t>(std::clamp<int>((row - 1) * 8, mouse.minY, mouse.maxY));
}

void MovePointer(const MouseReport& report) {
  ReportPosition(report, State().mouse.x, State().mouse.y);
}

// Applies one report; true when it changed a button.
bool ApplyReport(const QueuedReport& queued) {
  auto& mouse = State().mouse;
  const MouseReport& report = queued.report;
  MovePointer(report);
  if ((report.code & 64) != 0 || (report.code & 32) != 0) return false;  // wheel, motion
  const int16_t bit = ButtonBit(report.code);
  if (bit == 0) return false;
  auto& counters = mouse.counters[ButtonIndex(bit)];
  if (!report.release && (mouse.buttons & bit) == 0) {
    mouse.buttons = static_cast<int16_t>(mouse.buttons | bit);
    mouse.pressArrived[ButtonIndex(bit)] =
        queued.moved >= 0 ? queued.moved + kShortestClick : queued.arrived;
    ++counters.presses;
    counters.pressX = mouse.x;
    counters.pressY = mouse.y;
    return true;
  }
  if (report.release && (mouse.buttons & bit) != 0) {
    mouse.buttons = static_cast<int16_t>(mouse.buttons & ~bit);
    ++counters.releases;
    counters.releaseX = mouse.x;
    counters.releaseY = mouse.y;
    return true;
  }
  return false;
}

bool IsButtonReport(const MouseReport& report) {
  return (report.code & (32 | 64)) == 0 && ButtonBit(report.code) != 0;
}

// A press of a button that is up, at a cell other than the pointer's.
bool IsPressElsewhere(const MouseReport& report) {
  const auto& mouse = State().mouse;
  if (report.release || !IsButtonReport(report) || (mouse.buttons & ButtonBit(report.code)) != 0) {
    return false;
  }
  int16_t x = 0, y = 0;
  ReportPosition(report, x, y);
  return x != mouse.x || y != mouse.y;
}

// When the report may be applied: a release no sooner than the shortest click after its
// press, so a press and release that came in one burst still read as a click that lasted;
// a press at a new cell no sooner than the shortest click after the pointer went there, so
// every loop sees the pointer where the press is before it sees the button down.
int64_t DueAt(const QueuedReport& queued) {
  const auto& mouse = State().mouse;
  const MouseReport& report = queued.report;
  if (queued.moved >= 0) return queued.moved + kShortestClick;
  const int16_t bit = ButtonBit(report.code);
  if (!report.release || !IsButtonReport(report) || (mouse.buttons & bit) == 0) return 0;
  return mouse.pressArrived[ButtonIndex(bit)] + kShortestClick;
}

// Applies the queued reports that are due, in order; true when it applied any. A press at a
// new cell, as terminals that report only button events send it, first moves the pointer
// there by itself, as the motion report such a terminal leaves out would have.
bool ApplyReports() {
  auto& reports = State().mouseReports;
  bool applied = false;
  while (!reports.empty()) {
    QueuedReport& front = reports.front();
    if (front.moved < 0 && IsPressElsewhere(front.report)) {
      MovePointer(front.report);
      front.moved = TheBackend().Now();
      applied = true;
    }
    if (DueAt(front) > TheBackend().Now()) break;
    ApplyReport(front);
    reports.pop_front();
    applied = true;
  }
  return applied;
}

// How long until the next queued report is due; 0 when one is due now, and the poll wait
// when none is queued.
int64_t TimeToNextReport() {
  const auto& reports = State().mouseReports;
  if (reports.empty()) return kPollWait;
  return std::max<int64_t>(0, DueAt(reports.front()) - TheBackend().Now());
}

// Hands a button's press or release count and last position to the caller, and clears it.
void TakeCount(int16_t& count, int16_t x, int16_t y, int16_t& bx, int16_t& cx, int16_t& dx) {
  bx = count;
  cx = x;
  dx = y;
  count = 0;
}

void ResetMouseDriver() {
  auto& mouse = State().mouse;
  mouse = MouseDriverState{};
  mouse.maxY = static_cast<int16_t>((State().rows - 1) * 8);
  mouse.x = 40 * 8;
  mouse.y = static_cast<int16_t>((State().rows / 2) * 8);
}

}  // namespace

bool ParseSgrMouseReport(const std::string& rest, MouseReport& report) {
  int values[3] = {0, 0, 0};
  int field = 0;
  bool digits = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      if (values[field] > 100000) return false;
      values[field] = values[field] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else if ((c == 'M' || c == 'm') && digits && field == 2 && i + 1 == rest.size()) {
      report.code = values[0];
      report.column = static_cast<int16_t>(std::clamp(values[1], 1, 999));
      report.row = static_cast<int16_t>(std::clamp(values[2], 1, 999));
      report.release = c == 'm';
      return true;
    } else {
      return false;
    }
  }
  return false;
}

void InstallBackend(Backend* backend) {
  auto& state = State();
  state = MachineState{};
  state.backend = backend;
  BlankVideo();
  ResetMouseDriver();
}

// ---- Video -------------------------------------------------------------------------------

uint8_t* VideoMemory() { return State().video.data(); }
int16_t VideoRows() { return State().rows; }

void SetTextMode(int16_t rows) {
  State().rows = rows;
  BlankVideo();
  State().mouse.maxY = static_cast<int16_t>((rows - 1) * 8);
}

int16_t DisplayRows() { return TheBackend().DisplayRows(); }
int16_t DisplayClass() { return TheBackend().DisplayClass(); }

bool ShowsColours() { return TheBackend().ShowsColours(); }

void Present() {
  const auto& state = State();
  TheBackend().Present({state.video.data(), state.rows, state.cursor, Pointer()});
}

// ---- Cursor ------------------------------------------------------------------------------

const TextCursor& Cursor() { return State().cursor; }
void SetCursorVisible(bool visible) { State().cursor.visible = visible; }

void SetCursorPosition(int16_t row, int16_t column) {
  State().cursor.row = row;
  State().cursor.column = column;
}

void SetCursorShape(int16_t firstScanLine, int16_t lastScanLine) {
  State().cursor.firstScanLine = firstScanLine;
  State().cursor.lastScanLine = lastScanLine;
}

// ---- Keyboard ----------------------------------------------------------------------------

bool KeyWaiting() {
  CollectPending();
  if (State().keys.empty()) IdlePoll();
  return !State().keys.empty();
}

std::string ReadKey() {
  if (!KeyWaiting()) return "";
  std::string key = State().keys.front().key;
  State().keys.pop_front();
  return key;
}

bool AltHeld() {
  CollectPending();
  return !State().keys.empty() && State().keys.front().alt;
}

void FlushKeys() {
  CollectPending();
  State().keys.clear();
}

// ---- Mouse driver ------------------------------------------------------------------------

void MouseDriver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  auto& mouse = State().mouse;
  CollectPending();
  // Reports reach the program's view of the mouse through the calls that read it, in the
  // order they came.
  const bool reads = ax == 3 || ax == 5 || ax == 6;
  const bool applied = reads && ApplyReports();
  switch (ax) {
    case 0:
      ResetMouseDriver();
      if (TheBackend().MouseAvailable()) {
        ax = -1;
        bx = 2;
      } else {
        ax = 0;
        bx = 0;
      }
      break;
    case 1:
      if (mouse.shown < 0) ++mouse.shown;
      break;
    case 2:
      --mouse.shown;
      break;
    case 3:
      bx = mouse.buttons;
      cx = mouse.x;
      dx = mouse.y;
      break;
    case 5: {
      auto& counters = mouse.counters[std::clamp<int>(bx, 0, kButtons - 1)];
      ax = mouse.buttons;
      TakeCount(counters.presses, counters.pressX, counters.pressY, bx, cx, dx);
      break;
    }
    case 6: {
      auto& counters = mouse.counters[std::clamp<int>(bx, 0, kButtons - 1)];
      ax = mouse.buttons;
      TakeCount(counters.releases, counters.releaseX, counters.releaseY, bx, cx, dx);
      break;
    }
    case 8:
      mouse.minY = std::min(cx, dx);
      mouse.maxY = std::max(cx, dx);
      mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
      break;
    case 10:
      if (bx == 0) {
        mouse.screenMask = static_cast<uint16_t>(cx);
        mouse.cursorMask = static_cast<uint16_t>(dx);
      }
      break;
    default:
      break;
  }
  // Asking for the buttons when nothing had happened is a polling loop idling: it waits a
  // little for input, which the next call reports. Reporting the state from before the wait
  // lets the screen show first, so a move made on seeing it is not taken as the start.
  if (ax == 3 && !applied) IdlePoll(std::min(TimeToNextReport(), kPollWait));
}

MousePointer Pointer() {
  const auto& mouse = State().mouse;
  return {mouse.shown == 0, static_cast<int16_t>(mouse.y / 8 + 1),
          static_cast<int16_t>(mouse.x / 8 + 1), mouse.screenMask, mouse.cursorMask};
}

// ---- Clock -------------------------------------------------------------------------------

float TimeOfDay() {
  const int64_t ticks = TheBackend().TimeOfDayCounts() / kCountsPerTick;
  return static_cast<float>(static_cast<double>(ticks) * 65536.0 / 1193182.0);
}

float SecondsSince(float mark) {
  const float elapsed = TimeOfDay() - mark;
  return elapsed < 0 ? elapsed + 86400.0f : elapsed;
}

uint16_t TickCount() {
  return static_cast<uint16_t>(TheBackend().TimeOfDayCounts() / kCountsPerTick);
}

void Sleep(double seconds) {
  SleepUntil(TheBackend().Now() + static_cast<int64_t>(seconds * kCountsPerSecond));
}

// A run of pauses keeps to its deadlines: a wait that ended late (a terminal sleeps in whole
// milliseconds) is made up by the pauses after it. Only a gap longer than that starts a new
// run from now.
void TimerPause(int32_t counts) {
  constexpr int64_t kLateness = kCountsPerSecond / 500;
  auto& state = State();
  const int64_t now = TheBackend().Now();
  if (state.pauseDeadline < now - kLateness) state.pauseDeadline = now;
  state.pauseDeadline += counts;
  SleepUntil(state.pauseDeadline);
}

void Speaker(const SoundRequest& sound) {
  TheBackend().Speaker(sound);
  if (sound.kind == SoundRequest::Tone || sound.kind == SoundRequest::Beep) Sleep(sound.seconds);
}

// ---- Files and program control -----------------------------------------------------------

std::vector<std::string> DataSearchPath() { return TheBackend().DataSearchPath(); }

std::string UserDataDirectory() { return TheBackend().UserDataDirectory(); }

std::string CommandTail() {
  std::string tail = TheBackend().CommandTail();
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

void EndProgram(int status) { throw ProgramEnd{status}; }

void EndProgramShowingScreen(int status) {
  auto& state = State();
  state.screenToLeave.clear();
  for (int row = 0; row < state.rows; ++row) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
      line += static_cast<char>(state.video[static_cast<size_t>((row * kColumns + column) * 2)]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    state.screenToLeave.push_back(line);
  }
  while (!state.screenToLeave.empty() && state.screenToLeave.back().empty()) {
    state.screenToLeave.pop_back();
  }
  throw ProgramEnd{status};
}

const std::vector<std::string>& ScreenTextToLeave() { return State().screenToLeave; }

}  // namespace platform
