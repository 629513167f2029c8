#include "controls/mouse.h"

#include "platform/platform.h"

namespace {

int16_t ButtonsDown() {
  int16_t ax = kMouseButtons, bx = 0, cx = 0, dx = 0;
  platform::MouseDriver(ax, bx, cx, dx);
  return bx;
}

int16_t KeyCode(const std::string& key) {
  const auto first = static_cast<uint8_t>(key[0]);
  if (first != 0) return first;
  return static_cast<int16_t>(256 + (key.size() > 1 ? static_cast<uint8_t>(key[1]) : 0));
}

}  // namespace

std::string InKey() { return platform::ReadKey(); }

std::string HotLetter(const std::string& text, int16_t hot) {
  if (hot < 1 || static_cast<size_t>(hot) > text.size()) return "";
  return text.substr(static_cast<size_t>(hot - 1), 1);
}

bool IsExtendedKey(const std::string& key, int scanCode) {
  return key.size() == 2 && key[0] == '\0' && static_cast<uint8_t>(key[1]) == scanCode;
}

bool AltKeyHeld() { return platform::AltHeld(); }

void FlushKeyboard() { platform::FlushKeys(); }

int16_t PixelsToCell(int16_t pixels) { return static_cast<int16_t>(pixels / kPixelsPerCell + 1); }

void MouseCall(int16_t& m1, int16_t& m2, int16_t& m3, int16_t& m4, int16_t present) {
  if (present == 1) {
    platform::MouseDriver(m1, m2, m3, m4);
  } else {
    m1 = m2 = m3 = m4 = 0;
  }
}

void ShowPointer(int16_t present) {
  int16_t ax = kMouseShow, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, present);
}

void HidePointer(int16_t present) {
  int16_t ax = kMouseHide, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, present);
}

int16_t ButtonReleases(int16_t button, int16_t present) {
  int16_t row = 0, column = 0;
  return ButtonReleasesAt(button, present, row, column);
}

PointerState ReadPointer(int16_t present) {
  int16_t ax = kMouseButtons, buttons = 0, x = 0, y = 0;
  MouseCall(ax, buttons, x, y, present);
  return {buttons, PixelsToCell(y), PixelsToCell(x)};
}

int16_t ButtonReleasesAt(int16_t button, int16_t present, int16_t& row, int16_t& column) {
  int16_t ax = kMouseRelease, bx = button, x = 0, y = 0;
  MouseCall(ax, bx, x, y, present);
  row = PixelsToCell(y);
  column = PixelsToCell(x);
  return bx;
}

void DropOldClicks(int16_t present) { ButtonReleases(kLeftButton, present); }

// The driver is asked directly here, whatever MousePresent says: without a mouse it
// simply reports no buttons.
void WaitEvent(int16_t& code) {
  const uint16_t timeout = static_cast<uint16_t>(code);
  platform::FlushKeys();
  int16_t ax = kMouseRelease, bx = kLeftButton, cx = 0, dx = 0;
  platform::MouseDriver(ax, bx, cx, dx);
  // Only a wait with a time-out reads the clock, so one without it lets the machine idle.
  const uint16_t start = timeout != 0 ? platform::TickCount() : 0;
  for (;;) {
    if (platform::KeyWaiting()) {
      code = KeyCode(platform::ReadKey());
      break;
    }
    if (const int16_t buttons = ButtonsDown(); buttons != 0) {
      code = static_cast<int16_t>(512 + buttons);
      // A key ends the wait too, should the release report be lost; it is dropped below.
      while (ButtonsDown() != 0 && !platform::KeyWaiting()) {
      }
      break;
    }
    if (timeout != 0 && static_cast<uint16_t>(platform::TickCount() - start) >= timeout) {
      code = 0;
      break;
    }
  }
  platform::FlushKeys();  // keys typed during the wait are lost
}

void ErrorBeep() {
  platform::Speaker({platform::SoundRequest::Beep, 700, 0.2 * platform::kSecondsPerTick});
  platform::Speaker({platform::SoundRequest::Beep, 880, 0.3 * platform::kSecondsPerTick});
}
