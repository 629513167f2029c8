// FormatNumber: the fixed-point number text that the ingredient lists and the calculation
// screens print their figures with.
#pragma once

#include <cstdint>
#include <string>

// text = value rounded (halves to even) to D decimals, right-aligned in W + D characters;
// W is written back as W + D. No zero before the point (.5); a value too small for its
// decimals gets zeros after the point (.05), and a text too wide is returned whole.
void FormatNumber(float value, std::string& text, int16_t D, int16_t& W);
