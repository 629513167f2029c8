// The input field: edits one line of text in a fixed-width field, filtering the keys by the
// field's kind, and reports the text with the key or click that ended the edit. Turning the
// text into a number and checking it is the caller's business.
#pragma once

#include <cstdint>
#include <string>

// Kinds: "I" digits; "W" digits and a leading "-"; "F" the same and points; "A" letters,
// digits, "-" and blank, upper-cased ("a" as typed); "B" letters; "YN" y or n; "X" anything,
// upper-cased ("x" or "" as typed). Lower-case "i", "w", "f", "b", "yn" are the same kinds.
//
// startMode 1 or more starts in insert mode with the cursor after the text, else overwrite
// mode with the cursor on the first character; the cursor cells run from insertCursor or
// overwriteCursor down to scan line 7. A refused key beeps when sound > 0. initial is cut to
// width characters in place. exitKey: "\t" Tab, "\r" Enter, "\x1b" Esc, the scan
// code of any other extended key, "row:column" of a left-button release, or unchanged when
// an Alt key is held (the key that came with Alt is taken). result holds the edited text
// whatever ended the edit.
void GetField(int16_t row, int16_t column, int16_t width, const std::string& kind, int16_t fillCode,
              int16_t editAttr, int16_t doneAttr, int16_t startMode, int16_t insertCursor,
              int16_t overwriteCursor, int16_t mousePresent, int16_t sound, std::string& initial,
              std::string& result, std::string& exitKey);
