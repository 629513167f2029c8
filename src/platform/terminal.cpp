// The terminal backend as the platform layer sees it: the Backend that presents frames on the
// terminal, hands over its input, keeps its clocks and rings its bell.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/terminalparts.h"

// curses last: its macros (erase, move, refresh, timeout...) would clash with the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace platform::terminal {
namespace {

// True when the frame's cursor and pointer are those last presented.
bool SameLook(const Frame& frame) {
  const TextCursor& a = frame.cursor;
  const TextCursor& b = gDisplay.cursor;
  const MousePointer& p = frame.pointer;
  const MousePointer& q = gDisplay.pointer;
  return a.visible == b.visible && a.row == b.row && a.column == b.column &&
         a.firstScanLine == b.firstScanLine && a.lastScanLine == b.lastScanLine &&
         p.visible == q.visible && p.row == q.row && p.column == q.column &&
         p.screenMask == q.screenMask && p.cursorMask == q.cursorMask;
}

bool EndEvent(int status, InputEvent& event) {
  event = InputEvent{};
  event.kind = InputEvent::End;
  event.endStatus = status;
  return true;
}

class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(std::string tail) : tail_(std::move(tail)) {}

  int16_t DisplayRows() override { return static_cast<int16_t>(std::min(LINES, 999)); }
  int16_t DisplayClass() override { return 4; }
  bool ShowsColours() override { return gDisplay.colour; }
  bool MouseAvailable() override { return true; }

  void Present(const Frame& frame) override {
    // The platform presents before every wait and every sleep, mostly the frame it presented
    // last (a loop that watches the clock wakes once a tick, about 18 times a second): with no
    // row written since, that costs a look at the rows' marks and no byte.
    const bool sameRows = gDisplay.upToDate && frame.rows == gDisplay.rows;
    if (sameRows && SameLook(frame) && !AnyRowChanged(frame)) return;
    KeepChangedRows(frame, !sameRows, gDisplay.cells, gDisplay.rowsToLook);
    gDisplay.rows = frame.rows;
    gDisplay.cursor = frame.cursor;
    gDisplay.pointer = frame.pointer;
    DrawFrame();
  }

  // curses is asked for what it has without waiting; only when neither it nor the decoder
  // holds anything does the program sleep, on the input itself (curses then holds no bytes
  // back). A loop that polls (a menu's key and mouse reads, about 26 of them before it
  // counts as idle) finds the input as the kernel last told it for a moment: the kernel is
  // asked again once kLookAgain has passed since it last had nothing, and always before a
  // sleep, so a key that comes meanwhile is taken at most that much later and never missed.
  bool WaitInput(int64_t deadline, WaitPurpose, InputEvent& event) override {
    bool hungUp = false;
    for (;;) {
      if (gSignal != 0) return EndEvent(128 + gSignal, event);
      if (TakeResize()) Resized();
      if (!gDecoded.empty()) {
        const DecodedInput input = gDecoded.front();
        gDecoded.pop_front();
        if (input.resized) {
          Resized();
          continue;
        }
        event = input.event;
        return true;
      }
      const int64_t now = SteadyCounts();
      if (now >= deadline && now - foundNothingAt_ < kLookAgain) return false;
      wint_t character = 0;
      const int result = ReadInput(0, character);
      if (result != ERR || !gDecoded.empty() || NextWait(gDecoder) != InputWait::AsLongAsAsked) {
        continue;
      }
      // Input that hung up and has nothing left to read is gone for good.
      if (hungUp) return EndEvent(128 + SIGHUP, event);
      foundNothingAt_ = SteadyCounts();
      if (foundNothingAt_ >= deadline) return false;
      hungUp = WaitForInput(deadline);
      foundNothingAt_ = kLongAgo;
    }
  }

  int64_t Now() override { return SteadyCounts(); }

  int64_t TimeOfDayCounts() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local = {};
    localtime_r(&seconds, &local);
    const auto fraction = now - std::chrono::system_clock::from_time_t(seconds);
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(fraction).count();
    const int64_t whole = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) % 86400;
    return whole * kCountsPerSecond + micro * kCountsPerSecond / 1000000;
  }

  void Speaker(const SoundRequest& sound) override {
    if (sound.kind == SoundRequest::Bell || sound.kind == SoundRequest::Beep) beep();
  }

  std::vector<std::string> DataSearchPath() override { return StandardDataSearchPath(); }
  std::string UserDataDirectory() override { return StandardUserDataDirectory(); }
  std::string CommandTail() override { return tail_; }

 private:
  // How long a poll's look at the input holds: a tenth of a millisecond.
  static constexpr int64_t kLookAgain = kCountsPerSecond / 10000;
  static constexpr int64_t kLongAgo = INT64_MIN / 2;
  std::string tail_;
  int64_t foundNothingAt_ = kLongAgo;  // when the input last had nothing to read
};

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend(std::string tail) {
  return std::make_unique<TerminalBackend>(std::move(tail));
}

}  // namespace platform::terminal
