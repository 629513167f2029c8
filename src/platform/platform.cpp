// The PC's services on top of a backend: video memory, the key queue, the mouse driver,
// the clock and timer, the speaker and the data files.
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/pc.h"

namespace platform {
namespace {

// The program counts as timing something for this long after it last read the clock.
constexpr int64_t kClockInterest = 2 * kCountsPerTick;

// What a poll asked for: the keyboard, the buttons (function 3), or the presses or
// releases (functions 5 and 6) of one button.
constexpr int kKeyPoll = 0, kButtonPoll = 1;
int CountPoll(int16_t function, int button) { return (function == 5 ? 2 : 5) + button; }

// A loop that has polled the same way three times over without finding anything is idle.
constexpr size_t kIdleCycles = 3;
// The polls a round remembers.
constexpr size_t kRoundLength = 64;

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
  int16_t minY = 0, maxY = 24 * kPixelsPerCell;
  uint16_t screenMask = 0x77FF, cursorMask = 0x7700;
  ButtonCounters counters[kButtons];
  struct {
    int16_t buttons = 0, x = 0, y = 0;
  } told;  // what function 3 last reported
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
  // A round of polls: since input was last handed out or the program last waited, the
  // kinds of poll that found nothing, the screen and cursor at its start, and whether the
  // clock was read.
  std::vector<int> emptyPolls;
  std::vector<uint8_t> roundVideo;
  TextCursor roundCursor;
  bool roundReadClock = false;
  // The rows written since the last present, and what else that present showed.
  std::vector<bool> changedRows = std::vector<bool>(25, true);
  bool anyRowChanged = true;
  std::vector<uint8_t> presentedVideo;  // kept row by row as the rows are presented
  TextCursor presentedCursor;
  MousePointer presentedPointer;
  int64_t clockReadAt = -kClockInterest;  // Now() at the last reading of the clock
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

void MarkRowsChanged(size_t firstRow, size_t endRow) {
  auto& state = State();
  endRow = std::min(endRow, state.changedRows.size());
  for (size_t row = firstRow; row < endRow; ++row) state.changedRows[row] = true;
  if (firstRow < endRow) state.anyRowChanged = true;
}

void BlankVideo() {
  auto& state = State();
  state.video.assign(static_cast<size_t>(state.rows) * kColumns * 2, 0);
  for (size_t i = 0; i < state.video.size(); i += 2) {
    state.video[i] = ' ';
    state.video[i + 1] = 0x07;
  }
  state.changedRows.assign(static_cast<size_t>(state.rows), true);
  state.anyRowChanged = true;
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
  x = static_cast<int16_t>((column - 1) * kPixelsPerCell);
  y = static_cast<int16_t>(std::clamp<int>((row - 1) * kPixelsPerCell, mouse.minY, mouse.maxY));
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

// Applies the queued reports that are due, in order. A press at a new cell, as terminals
// that report only button events send it, first moves the pointer there by itself, as the
// motion report such a terminal leaves out would have.
void ApplyReports() {
  auto& reports = State().mouseReports;
  while (!reports.empty()) {
    QueuedReport& front = reports.front();
    if (front.moved < 0 && IsPressElsewhere(front.report)) {
      MovePointer(front.report);
      front.moved = TheBackend().Now();
    }
    if (DueAt(front) > TheBackend().Now()) break;
    ApplyReport(front);
    reports.pop_front();
  }
}

// The next BIOS tick boundary after now, in Now() counts.
int64_t NextTick() {
  const int64_t sinceTick = TheBackend().TimeOfDayCounts() % kCountsPerTick;
  return TheBackend().Now() + kCountsPerTick - sinceTick;
}

// Until when an idle loop may wait: the next tick while the program times something (it
// read the clock lately), the moment the next queued report comes due, and otherwise until
// input arrives.
int64_t IdleDeadline() {
  const auto& state = State();
  int64_t deadline = kNoDeadline;
  if (TheBackend().Now() - state.clockReadAt < kClockInterest) deadline = NextTick();
  // A report already due waits only for the program to read the mouse.
  if (!state.mouseReports.empty() && DueAt(state.mouseReports.front()) > TheBackend().Now()) {
    deadline = std::min(deadline, DueAt(state.mouseReports.front()));
  }
  return deadline;
}

// Starts a new round of polls (see PollFoundNothing).
void StartRound() {
  auto& state = State();
  state.emptyPolls.clear();
  state.roundVideo = state.video;
  state.roundCursor = state.cursor;
  state.roundReadClock = false;
}

void SleepUntil(int64_t deadline) {
  Present();
  while (TheBackend().Now() < deadline) Collect(deadline, WaitPurpose::Sleep, true);
  StartRound();
}

void NoteClockRead() {
  State().clockReadAt = TheBackend().Now();
  State().roundReadClock = true;
}

// Shows the screen and waits for input, or until the idle deadline.
void IdleWait() {
  Present();
  Collect(IdleDeadline(), WaitPurpose::Poll, true);
}

bool SameCursor(const TextCursor& a, const TextCursor& b) {
  return a.visible == b.visible && a.row == b.row && a.column == b.column &&
         a.firstScanLine == b.firstScanLine && a.lastScanLine == b.lastScanLine;
}

// True when the polls end in the same cycle of polls kIdleCycles times over.
bool CameRound(const std::vector<int>& polls) {
  const auto last = polls.rbegin();
  const auto previous = std::find(last + 1, polls.rend(), *last);
  if (previous == polls.rend()) return false;
  const auto cycle = previous - last;
  if (static_cast<size_t>(cycle) * kIdleCycles > polls.size()) return false;
  // A loop that reads the keys waits there: a mouse read that waits answers with the state
  // from before the wait, and what woke it would count once more.
  if (*last != kKeyPoll && std::find(last, previous, kKeyPoll) != previous) return false;
  for (size_t i = 1; i < kIdleCycles; ++i) {
    if (!std::equal(last, last + cycle, last + static_cast<long>(i) * cycle)) return false;
  }
  return true;
}

bool SamePointer(const MousePointer& a, const MousePointer& b) {
  return a.visible == b.visible && a.row == b.row && a.column == b.column &&
         a.screenMask == b.screenMask && a.cursorMask == b.cursorMask;
}

// Rows written with just what the last present showed there have not changed after all.
void DropUnchangedRows() {
  auto& state = State();
  if (!state.anyRowChanged || state.presentedVideo.size() != state.video.size()) return;
  const size_t rowBytes = static_cast<size_t>(kColumns) * 2;
  state.anyRowChanged = false;
  for (size_t row = 0; row < state.changedRows.size(); ++row) {
    if (!state.changedRows[row]) continue;
    const size_t at = row * rowBytes;
    const bool same = std::equal(state.video.begin() + static_cast<long>(at),
                                 state.video.begin() + static_cast<long>(at + rowBytes),
                                 state.presentedVideo.begin() + static_cast<long>(at));
    state.changedRows[row] = !same;
    state.anyRowChanged = state.anyRowChanged || !same;
  }
}

// True when the screen, the cursor and the pointer are as last presented.
bool Presented() {
  DropUnchangedRows();
  const auto& state = State();
  return !state.anyRowChanged && SameCursor(state.cursor, state.presentedCursor) &&
         SamePointer(Pointer(), state.presentedPointer);
}

// A poll found nothing. Whatever changed is presented at once. When the program's loop has polled
// the same way three times over without finding anything, it has nothing to do and the platform
// waits; unless it drew something meanwhile without reading the clock: it is still busy. So
// whatever a key or a click changes is drawn and presented before any wait, and a loop that paces
// itself by the clock (an animation, a held button's repeat) passes once a tick.
void PollFoundNothing(int kind) {
  auto& state = State();
  if (!Presented()) Present();
  auto& polls = state.emptyPolls;
  if (polls.size() == kRoundLength) polls.erase(polls.begin());
  polls.push_back(kind);
  if (!CameRound(polls)) return;
  const bool drew = state.video != state.roundVideo || !SameCursor(state.cursor, state.roundCursor);
  if (drew && !state.roundReadClock) {
    StartRound();
    return;
  }
  IdleWait();
  // The loop goes on as before: its next cycle of empty polls comes round again.
  const size_t cycle =
      static_cast<size_t>(std::find(polls.rbegin() + 1, polls.rend(), kind) - polls.rbegin());
  const std::vector<int> kept(polls.end() - static_cast<long>(cycle * (kIdleCycles - 1)),
                              polls.end());
  StartRound();
  polls = kept;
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
  mouse.maxY = static_cast<int16_t>((State().rows - 1) * kPixelsPerCell);
  mouse.x = 40 * kPixelsPerCell;
  mouse.y = static_cast<int16_t>((State().rows / 2) * kPixelsPerCell);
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
  ForgetReads();
  BlankVideo();
  ResetMouseDriver();
}

// Video.

const uint8_t* VideoMemory() { return State().video.data(); }

uint8_t* VideoToWrite(size_t first, size_t count) {
  const size_t row = static_cast<size_t>(kColumns);
  MarkRowsChanged(first / row, (first + count + row - 1) / row);
  return State().video.data() + first * 2;
}
int16_t VideoRows() { return State().rows; }

void SetTextMode(int16_t rows) {
  State().rows = rows;
  BlankVideo();
  State().mouse.maxY = static_cast<int16_t>((rows - 1) * kPixelsPerCell);
}

int16_t DisplayRows() { return TheBackend().DisplayRows(); }
int16_t DisplayClass() { return TheBackend().DisplayClass(); }

bool ShowsColours() { return TheBackend().ShowsColours(); }

void Present() {
  auto& state = State();
  DropUnchangedRows();
  const MousePointer pointer = Pointer();
  // The pointer is drawn over the cells: where it was and where it is now show otherwise.
  if (!SamePointer(pointer, state.presentedPointer)) {
    for (const MousePointer& shown : {pointer, state.presentedPointer}) {
      if (shown.visible) MarkRowsChanged(shown.row - 1U, shown.row);
    }
  }
  state.presentedCursor = state.cursor;
  state.presentedPointer = pointer;
  TheBackend().Present({state.video.data(), state.rows, &state.changedRows, state.cursor, pointer});
  if (state.presentedVideo.size() != state.video.size()) {
    state.presentedVideo = state.video;
  } else {
    const size_t rowBytes = static_cast<size_t>(kColumns) * 2;
    for (size_t row = 0; row < state.changedRows.size(); ++row) {
      if (!state.changedRows[row]) continue;
      const auto from = state.video.begin() + static_cast<long>(row * rowBytes);
      std::copy(from, from + static_cast<long>(rowBytes),
                state.presentedVideo.begin() + static_cast<long>(row * rowBytes));
    }
  }
  state.changedRows.assign(state.changedRows.size(), false);
  state.anyRowChanged = false;
}

// Cursor.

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

// Keyboard.

bool KeyWaiting() {
  CollectPending();
  if (State().keys.empty()) PollFoundNothing(kKeyPoll);
  if (State().keys.empty()) return false;
  StartRound();
  return true;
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

// Mouse driver.

void MouseDriver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  auto& mouse = State().mouse;
  CollectPending();
  // Reports reach the program's view of the mouse through the calls that read it, in the
  // order they came.
  const int16_t function = ax;
  const int button = std::clamp<int>(bx, 0, kButtons - 1);
  const bool reads =
      function == kMouseButtons || function == kMousePress || function == kMouseRelease;
  if (reads) ApplyReports();
  bool news = false;  // the call tells the program of something that happened
  switch (ax) {
    case kMouseReset:
      ResetMouseDriver();
      if (TheBackend().MouseAvailable()) {
        ax = -1;
        bx = 2;
      } else {
        ax = 0;
        bx = 0;
      }
      break;
    case kMouseShow:
      if (mouse.shown < 0) ++mouse.shown;
      break;
    case kMouseHide:
      --mouse.shown;
      break;
    case kMouseButtons:
      bx = mouse.buttons;
      cx = mouse.x;
      dx = mouse.y;
      news = bx != mouse.told.buttons || cx != mouse.told.x || dx != mouse.told.y;
      mouse.told = {bx, cx, dx};
      break;
    case kMousePress: {
      auto& counters = mouse.counters[std::clamp<int>(bx, 0, kButtons - 1)];
      ax = mouse.buttons;
      TakeCount(counters.presses, counters.pressX, counters.pressY, bx, cx, dx);
      news = bx != 0;
      break;
    }
    case kMouseRelease: {
      auto& counters = mouse.counters[std::clamp<int>(bx, 0, kButtons - 1)];
      ax = mouse.buttons;
      TakeCount(counters.releases, counters.releaseX, counters.releaseY, bx, cx, dx);
      news = bx != 0;
      break;
    }
    case kMouseVerticalRange:
      mouse.minY = std::min(cx, dx);
      mouse.maxY = std::max(cx, dx);
      mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
      break;
    case kMouseTextPointer:
      if (bx == 0) {
        mouse.screenMask = static_cast<uint16_t>(cx);
        mouse.cursorMask = static_cast<uint16_t>(dx);
      }
      break;
    default:
      break;
  }
  // A read that reports nothing new is a poll that found nothing; what a wait it leads to
  // brings in is reported by the next call, so the screen shows before a move made on
  // seeing it is taken.
  if (news) {
    StartRound();
  } else if (reads) {
    PollFoundNothing(function == kMouseButtons ? kButtonPoll : CountPoll(function, button));
  }
}

MousePointer Pointer() {
  const auto& mouse = State().mouse;
  return {mouse.shown == 0, static_cast<int16_t>(mouse.y / kPixelsPerCell + 1),
          static_cast<int16_t>(mouse.x / kPixelsPerCell + 1), mouse.screenMask, mouse.cursorMask};
}

// Clock.

float TimeOfDay() {
  NoteClockRead();
  const int64_t ticks = TheBackend().TimeOfDayCounts() / kCountsPerTick;
  return static_cast<float>(static_cast<double>(ticks) * 65536.0 / 1193182.0);
}

float SecondsSince(float mark) {
  const float elapsed = TimeOfDay() - mark;
  return elapsed < 0 ? elapsed + 86400.0f : elapsed;
}

uint16_t TickCount() {
  NoteClockRead();
  return static_cast<uint16_t>(TheBackend().TimeOfDayCounts() / kCountsPerTick);
}

void Sleep(double seconds) {
  SleepUntil(TheBackend().Now() + static_cast<int64_t>(seconds * kCountsPerSecond));
}

void SleepTicks(int ticks) {
  SleepUntil(NextTick() + static_cast<int64_t>(std::max(ticks, 1) - 1) * kCountsPerTick);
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

// Files and program control.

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
