// The side menu: a column of buttons in a framed window that the main menu keeps at the
// left of the screen. It does not save what it covers; on return the chosen button stays
// marked while the chosen screen runs beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lets the user pick one of items 1..count, drawn as shadowed buttons two rows apart in the
// window top..bottom, left..right, whose frame and title are drawn first only when
// drawWindow is 1. hotPositions[i] is the 1-based place of item i's hot letter in its text.
// The highlight takes its foreground from selectAttr on the buttons' background. choice in:
// the item highlighted first (0 as 1); out: the item chosen, or 0 after Esc. A non-zero
// sound also enables the error beep.
void SideMenu(int16_t top, int16_t left, int16_t bottom, int16_t right, const std::string& title,
              const std::vector<std::string>& items, int16_t count,
              const std::vector<int16_t>& hotPositions, int16_t windowAttr, int16_t itemAttr,
              int16_t selectAttr, int16_t hotAttr, int16_t drawWindow, int16_t shadow,
              int16_t mousePresent, int16_t sound, int16_t& choice);
