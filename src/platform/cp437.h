// Code page 437, the PC's character set, and its translation to and from Unicode. The
// program's strings stay CP437 bytes; only the display edge translates.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The glyph of each CP437 byte, the control range included (01h is U+263A, 10h U+25BA).
char32_t Cp437ToUnicode(uint8_t byte);
// The CP437 byte of a Unicode character; false when CP437 has no such character.
bool UnicodeToCp437(char32_t character, uint8_t& byte);
// A CP437 string as UTF-8 text.
std::string Cp437ToUtf8(const std::string& text);
// UTF-8 text as CP437 (characters CP437 lacks are dropped); for tests and fixtures.
std::string Utf8ToCp437(const std::string& text);
// A printable ASCII stand-in for a CP437 byte, for terminals without UTF-8.
char Cp437ToAscii(uint8_t byte);

}  // namespace platform
