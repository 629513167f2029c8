#include "shell/helpers.h"

#include <algorithm>

#include "controls/choosebx.h"
#include "controls/mouse.h"
#include "controls/okbox.h"
#include "core/basic.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "screen/window.h"

namespace {

constexpr float kSecondsPerDay = 86400.0f;

int16_t MouseButtons() {
  int16_t ax = 3, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, MousePresent);
  return bx;
}

// One step of the bouncing arrow (0-6 moving right, 7-13 moving left).
void DrawArrow(int16_t step) {
  const int16_t row = ScreenRows - 1;
  if (step < 7) {
    FastPrint(" \x10", row, static_cast<int16_t>(71 + step), AttrCyanOnBlue);
  } else {
    FastPrint("\x11 ", row, static_cast<int16_t>(79 - (step - 6)), AttrCyanOnBlue);
  }
}

}  // namespace

void ClearArea(int16_t top, int16_t bottom, int16_t left, int16_t right) {
  SetColorScheme();
  ExplodeWindow("", 0, top, left, bottom, right, AttrBrightOnBlue, 0, 1, 0);
}

void MouseCursor(int16_t function, int16_t enable) {
  int16_t ax = function, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, enable);
}

void TitleBar(std::string& text) {
  ClearArea(3, 4, 21, 79);
  const int16_t halfWidth = Cint((static_cast<float>(text.size()) + 2) / 2);
  ShowMessage(text, 3, static_cast<int16_t>(50 - halfWidth), AttrBrightOnRed);
}

void ShowMessage(std::string& text, int16_t row, int16_t column, int16_t attribute) {
  text = " " + text + " ";
  const auto length = static_cast<int16_t>(text.size());
  ClearArea(row, static_cast<int16_t>(row + 1), column, static_cast<int16_t>(column + length + 1));
  FastPrint(text, row, column, attribute);
  FastPrint("\xDC", row, static_cast<int16_t>(column + length), AttrBlackOnBlue);
  FastPrint(std::string(static_cast<size_t>(length), '\xDF'), static_cast<int16_t>(row + 1),
            static_cast<int16_t>(column + 1), AttrBlackOnBlue);
}

// The time of day restarts at 0 at midnight; each restart seen adds a day to the readings,
// so a wait across midnight still ends on time. The clock moves only in ticks: between
// readings the program sleeps the whole ticks still to go (at least one), so the wait ends
// at the first tick at or after its end.
void Delay(float seconds) {
  float last = platform::TimeOfDay();
  const float end = last + seconds;
  float days = 0;
  for (;;) {
    const float reading = platform::TimeOfDay();
    if (reading < last) days += kSecondsPerDay;
    last = reading;
    const float now = reading + days;
    if (now >= end) return;
    platform::SleepTicks(static_cast<int>((end - now) / platform::kSecondsPerTick));
  }
}

void WaitPrompt() {
  for (int16_t step = 0;; step = static_cast<int16_t>((step + 1) % 14)) {
    DrawArrow(step);
    Delay(0.03f);
    const int16_t buttons = MouseButtons();
    if (!InKey().empty() || buttons != 0) break;
  }
  WaitMouseRelease();
  ClearArea(static_cast<int16_t>(ScreenRows - 1), static_cast<int16_t>(ScreenRows - 1), 70, 79);
}

void WaitMouseRelease() {
  while (MouseButtons() != 0) {
  }
}

void ConfirmEntries(int16_t& answer) {
  SetColorScheme();
  MouseCursor(1, MousePresent);
  ChooseBox(static_cast<int16_t>(ScreenRows - 7), 36, "Are the entries OK? ", "", "< Yes >",
            "< No >", 3, 3, AttrBrightOnGreen, AttrBrightOnGreen, AttrBrightOnBlack,
            AttrYellowOnGreen, 4, MousePresent, 0, answer);
  MouseCursor(2, MousePresent);
}

void ShowErrorBox(const std::string& line1, const std::string& line2) {
  const std::string text1 = " " + line1 + " ";
  const std::string text2 = line2.empty() ? "" : " " + line2 + " ";
  const auto width = std::max({size_t{6}, text1.size(), text2.size()});
  MouseCursor(1, MousePresent);
  OkBox(static_cast<int16_t>(CenterRow - 2), static_cast<int16_t>(50 - (width + 1) / 2),
        AttrBrightOnRed, AttrBrightOnRed, AttrYellowOnRed, 3, text1, text2, "< OK >", 4,
        MousePresent, 0);
  MouseCursor(2, MousePresent);
}
