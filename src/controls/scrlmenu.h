// The scroll menu: a single-choice menu for lists longer than the screen. It shows a window
// of visible rows of the list, scrolls with the cursor keys, jumps by first letter and, with
// a mouse, has a scroll bar on its right border whose arrows repeat while held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lets the user pick one of items 1..count (element 0 unused) in a window at top, left of
// this width and visible + 4 rows, and restores the screen under it. The heading is padded
// in place to centre it, visible is cut to count when the list is shorter, and the items
// are padded during the call and come back trimmed. A negative sound means its absolute
// value (left in the caller's variable) and a blink of the chosen item; non-zero also
// enables the error beep. choice in: the item highlighted first, shown on the window's first
// row (or in the last window near the end); out: the item chosen, or 0 when cancelled by
// Esc or the right button. With a mouse, a list longer than the window and at least four
// visible rows the right border is a scroll bar; otherwise marks on the borders show
// whether items lie above or below the window.
void ScrollMenu(std::string& heading, int16_t top, int16_t left, int16_t& visible, int16_t width,
                int16_t count, std::vector<std::string>& items, int16_t itemAttr,
                int16_t selectAttr, int16_t headingAttr, int16_t shadow, int16_t mousePresent,
                int16_t& sound, int16_t& choice);
