// Keyboard and mouse input shared by every control: the key model, MouseCall (the one gate
// to the mouse driver), WaitEvent and the error beep.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc.h"

// The next key without waiting: "" when none, one character, or a zero character and a
// scan code.
std::string InKey();
// The hot letter of a button or item: the character at the 1-based position hot, or "" when
// the position is outside the text.
std::string HotLetter(const std::string& text, int16_t hot);
// True when the key is the extended key with this scan code.
bool IsExtendedKey(const std::string& key, int scanCode);
// True while an Alt key is held (the key that came with it is still queued).
bool AltKeyHeld();
// Empties the keyboard buffer.
void FlushKeyboard();

// The 1-based row or column of a driver position (eight virtual pixels to a cell).
int16_t PixelsToCell(int16_t pixels);
// Calls the mouse driver with AX..DX = m1..m4 and writes its registers back, but only when
// present is exactly 1; otherwise sets all four to 0 and calls nothing.
void MouseCall(int16_t& m1, int16_t& m2, int16_t& m3, int16_t& m4, int16_t present);
// The calls every control makes through MouseCall: showing and hiding the pointer, and
// the releases of a button (0 left, 1 right) since the last call, which also clears them.
void ShowPointer(int16_t present);
void HidePointer(int16_t present);
int16_t ButtonReleases(int16_t button, int16_t present);

// What the driver's buttons call reports: the buttons down and the pointer's cell.
struct PointerState {
  int16_t buttons = 0;
  int16_t row = 1, column = 1;  // 1-based; the top left corner without a mouse
};
PointerState ReadPointer(int16_t present);
// The releases of a button since the last call and the cell of the last one.
int16_t ButtonReleasesAt(int16_t button, int16_t present, int16_t& row, int16_t& column);
// Drops the clicks of the left button made before a control appeared.
void DropOldClicks(int16_t present);
// Draws with the pointer hidden, then shows it again.
template <typename Draw>
void WithPointerHidden(int16_t present, Draw draw) {
  HidePointer(present);
  draw();
  ShowPointer(present);
}
// Waits for a key or a mouse press; code in: a time-out in ticks (0 none); out: 0 time-out,
// 1-255 a key, 256 + scan code an extended key, 512 + button mask a press (after release,
// or a key, which is dropped).
void WaitEvent(int16_t& code);
// The error beep of a control whose sound argument is non-zero: 700 Hz then 880 Hz.
void ErrorBeep();
