// The popup menu: a framed window with a heading, a separator and a list of items, popped
// up over any screen and taken down again. Also the padding and trimming of a menu item
// list (items 1..count, element 0 unused); the tag list trims its items the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Turns items 1..count into display lines: a blank, the text, blanks up to lineWidth.
void PadMenuItems(std::vector<std::string>& items, int16_t count, int16_t lineWidth);
// Cuts the leading and trailing blanks off items 1..count.
void TrimMenuItems(std::vector<std::string>& items, int16_t count);
// The heading on the first row inside a menu window at top, left, and the separator under
// it. The heading is padded in place with the same number of blanks on each side to centre
// it; one with no room for a blank is left as it is.
void DrawMenuHeading(std::string& heading, int16_t top, int16_t left, int16_t width,
                     int16_t itemAttr, int16_t headingAttr);
// Three flashes of a chosen item at (row, column), selectAttr then itemAttr, a tick each; a
// key or press only cuts a pause short.
void BlinkItem(const std::string& item, int16_t row, int16_t column, int16_t itemAttr,
               int16_t selectAttr);

// Lets the user pick one of items 1..count in a window of this width at top, left, and
// restores the screen under it. The heading is padded in place to centre it; the items come
// back trimmed. A negative sound means its absolute value (left in the caller's variable)
// and a blink of the chosen item; non-zero also enables the error beep. choice in: the item
// highlighted first (1..count); out: the item chosen, or 0 when cancelled by Esc or the right
// button.
void PopupMenu(std::string& heading, int16_t top, int16_t left, int16_t count, int16_t width,
               std::vector<std::string>& items, int16_t itemAttr, int16_t selectAttr,
               int16_t headingAttr, int16_t shadow, int16_t mousePresent, int16_t& sound,
               int16_t& choice);
