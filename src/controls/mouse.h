// Keyboard and mouse input shared by every control: the key model, MouseCall (the one gate
// to the mouse driver), WaitEvent and the error beep.
#pragma once

#include <cstdint>
#include <string>

// Key codes of the key model: one character, or CHR$(0) followed by a scan code.
constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27, kKeySpace = 32;
constexpr int kScanShiftTab = 15, kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75,
              kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanIns = 82,
              kScanDel = 83;

// The next key without waiting: "" when none, one character, or CHR$(0) + scan code.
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
// Waits for a key or a mouse press; code in: a time-out in ticks (0 none); out: 0 time-out,
// 1-255 a key, 256 + scan code an extended key, 512 + button mask a press (after release).
void WaitEvent(int16_t& code);
// The error beep of a control whose sound argument is non-zero: 700 Hz then 880 Hz.
void ErrorBeep();
