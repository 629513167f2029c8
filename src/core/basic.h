// The language-level conventions every module shares: CINT and INT, number text, picture
// formats, VAL-style parsing and CP437 text helpers.
#pragma once

#include <cstdint>
#include <string>

// Rounds to the nearest integer, halves to the even neighbour, into 16 bits. Values beyond
// the 16-bit range are clamped to it.
int16_t Cint(double value);
// Rounds down to a whole number (floor).
float Int(float value);

// A number as text: at most 7 significant digits, no trailing zeros, a blank in front when
// 0 or more and "-" when negative, no zero before the point (" .4" for 0.4).
std::string NumberText(float value);
std::string NumberText(int16_t value);

// A number through a picture format such as "###.##", "#.###", ".###" or "##": rounded to
// the picture's decimals, right-aligned in its width; "%" and the whole number when it
// does not fit.
std::string FormatUsing(const std::string& picture, float value);
// True when the value is shown within the picture (FormatUsing puts no "%" in front).
bool FitsPicture(const std::string& picture, float value);

// The number at the start of a text (blanks skipped); 0 when there is none.
float Val(const std::string& text);

// The length of a screen text as a 16-bit count.
int16_t TextLength(const std::string& text);

// Upper case of the ASCII letters; other CP437 bytes unchanged.
std::string UpperCase(const std::string& text);
char UpperCase(char c);
// Blanks cut from the left, the right, or both.
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string Trim(const std::string& text);
