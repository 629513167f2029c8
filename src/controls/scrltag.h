// The scroll tag list: a modal window in which the user marks any number of items of a
// scrolling list with the space bar or the mouse and ends the choice with one button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Shows items 1..count (element 0 unused) in a window of visible list rows below a heading,
// each tagged item marked ►, and lets the user change tags (1 tagged, 0 not) until he
// accepts (Enter, the button's hot letter, a click on the button) or cancels (Esc, a right
// click), which clears every tag. tagCount is the number tagged on return. current, the
// item to start on, is limited to 1..count and holds the last current item on return.
// Items are padded to width - 2 during the call and come back trimmed. sound is passed to
// the window and, when non-zero, enables the error beep. With a mouse and count > visible
// the right border is a scroll bar, which needs at least four visible rows.
void ScrollTag(const std::string& heading, int16_t top, int16_t left, int16_t visible,
               int16_t width, int16_t count, std::vector<std::string>& items,
               const std::string& button, int16_t hot, int16_t windowAttr, int16_t currentAttr,
               int16_t headingAttr, int16_t hotAttr, int16_t shadow, int16_t mousePresent,
               int16_t sound, std::vector<int16_t>& tags, int16_t& tagCount, int16_t& current);
