// The shell helpers: the small chores every screen shares — blanking part of the screen,
// the mouse pointer, titles and boxed messages, waiting, the press-a-key arrow and the
// entries-OK question, and the message, question and input boxes the screens ask with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/pc.h"

// Blanks the rectangle (border included) in AttrBrightOnBlue.
void ClearArea(int16_t top, int16_t bottom, int16_t left, int16_t right);
// Function 1 shows the mouse pointer, 2 hides it; nothing happens unless enable is 1.
void MouseCursor(int16_t function, int16_t enable);
// Clears rows 3-4 of the work area and shows the title there, centred on column 50.
// The title comes back padded with a blank on each side.
void TitleBar(std::string& text);
// Shows the text with a blank on each side and a half-cell shadow to the right and below;
// the padded text is written back.
void ShowMessage(std::string& text, int16_t row, int16_t column, int16_t attribute);
// Waits until the time of day has moved on by the seconds, across midnight too.
void Delay(float seconds);
// Bounces an arrow at the right of row ScreenRows - 1 until a key (consumed) or a mouse
// button is pressed, then waits for the buttons to be released and erases the arrow.
void WaitPrompt();
// The same, giving back the key that ended it ("" for a mouse button).
std::string WaitPromptKey();
// Returns once no mouse button is down (at once without a mouse), or at a key, which it
// takes.
void WaitMouseRelease();
// Prints a text, or a number through a picture, at a position in the foreground colour on
// blue (the print position moves on, as with PRINT).
void PrintAt(int16_t row, int16_t column, const std::string& text, int16_t foreground);
void PrintNumberAt(int16_t row, int16_t column, const std::string& picture, float value,
                   int16_t foreground);

// Runs the reading of data files; when a file is missing, bad or ends too soon, names it in
// the error box (a message of two lines in its two lines) and returns false.
bool ReadOrShowError(const std::function<void()>& read);
// A message box in the error colours, centred in the work area, with one or two lines and
// "< OK >" (an empty second line is left out).
void ShowErrorBox(const std::string& line1, const std::string& line2);
// The error box of a message: on two lines where it holds a line end, or where it is too long
// for one (after its last colon).
void ShowErrorMessage(const std::string& message);
// A text longer than longest (a path) cut to its end, after "...", longest characters in all.
std::string EndThatFits(const std::string& text, size_t longest);
// Asks "Are the entries OK?": answer 1 yes, 2 no, 0 cancelled.
void ConfirmEntries(int16_t& answer);

// An OK box at (top, left) in the given colours; the pointer shows while it waits. The
// button's hot letter is at position hot.
void MessageBox(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
                int16_t boxAttr, int16_t textAttr, int16_t hotAttr,
                const std::string& button = "< OK >", int16_t hot = 3);
// The same in the information colours (on cyan).
void InfoBox(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
             const std::string& button = "< OK >", int16_t hot = 3);
// A question with two buttons at (top, left) in the question colours (on green): 1 or 2 for
// the button chosen, 0 when cancelled. The buttons' hot letters are at hot1 and hot2; button
// start (1 or 2) is selected when the box opens.
int16_t AskChoice(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
                  const std::string& button1, const std::string& button2, int16_t hot1 = 3,
                  int16_t hot2 = 3, int16_t start = 1);

// The fill character of an empty input field.
constexpr int16_t kFieldFill = static_cast<uint8_t>(glyph::kLightShade);
// Edits initial in an input field of a kind in the program's field colours, from insert mode
// when startMode is 1 or more (as GetField); returns the text, with the key or click that
// ended the edit in exitKey.
std::string EditField(int16_t row, int16_t column, int16_t width, const std::string& kind,
                      std::string initial, int16_t startMode, std::string& exitKey);
// The text typed into an empty input field of a kind ("F" a number, "I" a whole number...),
// whatever key ended it.
std::string AskField(int16_t row, int16_t column, int16_t width, const std::string& kind);
// The same, with the key or click that ended the edit in exitKey (as GetField gives it).
std::string AskField(int16_t row, int16_t column, int16_t width, const std::string& kind,
                     std::string& exitKey);
// No upper limit for AskValue.
constexpr float kNoLimit = std::numeric_limits<float>::max();
// What Esc does in a number field: it takes the text typed, as Enter does, or it leaves as
// an empty field does.
enum class EscInField { TakesText, Leaves };
// Asks for a number until it is from low to high; false when the field is left empty, or
// with Esc where Esc leaves.
bool AskValue(int16_t row, int16_t column, int16_t width, float low, float high, float& value,
              EscInField esc = EscInField::TakesText);
// The same, the field starting with a text (empty: as above).
bool AskValue(int16_t row, int16_t column, int16_t width, float low, float high, float& value,
              const std::string& initial, EscInField esc = EscInField::TakesText);

// A popup menu of items 1..count in the program's menu colours, the pointer shown while it
// waits. heading and items come back as the menu leaves them (centred, trimmed); choice in:
// the item to start on, out: the one chosen, 0 when cancelled.
void AskMenu(std::string& heading, int16_t top, int16_t left, int16_t count, int16_t width,
             std::vector<std::string>& items, int16_t& choice);
// A tag list of lines 1..count with an "< OK >" button in the program's menu colours, the
// pointer shown while it waits; tags in: the lines tagged first, out: as the user left them
// (cleared after Esc). current is the line it opens on and then the last one highlighted.
// Returns the number tagged.
int16_t AskTags(const std::string& heading, int16_t top, int16_t left, int16_t visible,
                int16_t width, int16_t count, std::vector<std::string>& lines,
                std::vector<int16_t>& tags, int16_t& current);
