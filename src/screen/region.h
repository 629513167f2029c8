// Saved screen regions: the window stack that pop-up windows save what they cover on, and
// plain rectangle copies to and from a buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A window stack buffer: 16-bit words, zero-filled when created. Word 0 holds U, the bytes
// in use after it; then the records, oldest first, each the saved cells row by row (a
// cell is one word: character in the low byte, attribute in the high byte) followed by
// three trailer words: left | top << 8, right | bottom << 8 (0-based), and the implode flag.
using WindowStack = std::vector<uint16_t>;
// The buffer a control creates for its own window (words 0 to 2000).
WindowStack NewWindowStack(size_t lastWord = 2000);

// Saves the rectangle the window and its shadow will cover, then draws the window with
// ExplodeWindow and the same arguments.
void OpenWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                int16_t bottom, int16_t right, int16_t attribute, int16_t frame, int16_t shadow,
                int16_t sound, WindowStack& stack);
void OpenWindow(const std::string& title, int16_t titlePosition, int16_t top, int16_t left,
                int16_t bottom, int16_t right, int16_t attribute, const std::string& frame,
                int16_t shadow, int16_t sound, WindowStack& stack);
// Restores the most recent window still on the stack; an empty stack does nothing.
void CloseWindow(WindowStack& stack);

// Plain rectangle copies, clipped at the last screen row and column 80. The buffer holds
// the cells row by row, one word a cell as above, with no header.
void SaveRegion(int16_t top, int16_t left, int16_t bottom, int16_t right,
                std::vector<uint16_t>& buffer);
void RestoreRegion(int16_t top, int16_t left, int16_t bottom, int16_t right,
                   const std::vector<uint16_t>& buffer);
