// The choice box: a modal double-framed box with two lines of text and two buttons, worked
// by keys (Enter, Tab, Shift-Tab, the hot letters, Esc) and the mouse.
#pragma once

#include <cstdint>
#include <string>

// Shows the box at (top, left), saving and restoring what it covers, and sets choice to the
// button chosen (1 or 2) or to 0 when cancelled by Esc or the right button. The box opens
// with button start (1 or 2) selected. A non-zero sound also turns on the error beep.
void ChooseBox(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
               const std::string& button1, const std::string& button2, int16_t hot1, int16_t hot2,
               int16_t boxAttr, int16_t textAttr, int16_t selectAttr, int16_t hotAttr,
               int16_t shadow, int16_t mousePresent, int16_t sound, int16_t& choice,
               int16_t start = 1);
