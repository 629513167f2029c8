// The OK box: a modal double-framed box with two lines of text and one button, for error
// and information messages.
#pragma once

#include <cstdint>
#include <string>

// Shows the box at (top, left), saving and restoring what it covers, and returns when the
// user dismisses it: Enter, Esc, the button's hot letter, or a click on the button. Keys
// typed before the box appeared are discarded. A non-zero sound also turns on the error
// beep.
void OkBox(int16_t top, int16_t left, int16_t boxAttr, int16_t textAttr, int16_t hotAttr,
           int16_t hot, const std::string& line1, const std::string& line2,
           const std::string& button, int16_t shadow, int16_t mousePresent, int16_t sound);
