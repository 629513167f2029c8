// Framed windows: ExplodeWindow draws every box of the program (blank interior, frame,
// drop shadow, title in a border, the explode animation and its sounds).
#pragma once

#include <cstdint>
#include <string>

// Draws a box. titlePosition 1-3 top border left/centre/right, 4-6 bottom border, other
// non-negative values as 1, negative for the same place in reverse video. frame is a style
// 0-5 or, in the second form, eight custom characters (corners and edges clockwise from
// the top left). shadow 0/1 none, 2-5 upper left, upper right, lower right, lower left;
// negative also explodes the box. sound 1 rising sweep (exploding only), 2 click, 3 bell.
void ExplodeWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                   int16_t bottom, int16_t right, int16_t attribute, int16_t frame, int16_t shadow,
                   int16_t sound);
void ExplodeWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                   int16_t bottom, int16_t right, int16_t attribute, const std::string& frame,
                   int16_t shadow, int16_t sound);

// The eight characters of frame style 0-5 (any other style as 0), corners and edges clockwise
// from the top left, as a custom frame gives them.
std::string FrameStyleCharacters(int16_t style);
// The cell at (row, column), 1-based: its character byte, then its attribute byte; nullptr
// for a position off the screen, which the box and region routines skip.
const uint8_t* ScreenCell(int row, int column);
// The same cell for writing.
uint8_t* ScreenCellToWrite(int row, int column);
// Sounds the speaker at the timer divisor's pitch (1,193,182 / divisor Hz) for this many
// interval-timer counts, then switches it off.
void SpeakerTone(int16_t divisor, int32_t counts);
