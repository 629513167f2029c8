// Decoding what the terminal sends, once curses has turned its bytes into characters and
// key codes: Esc followed at once by a key is Alt + that key, Esc alone or twice is Esc, and
// the rest of an SGR mouse report is read to its end, as is the terminal's answer to whether
// it keeps left and right margins. A pure function of the input, free of curses, so it can
// be tested and fuzzed; the terminal backend feeds it what curses reads.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// One thing curses read, or that nothing came within the wait asked for.
struct TerminalInput {
  // MouseReportStart: "ESC [ <"; ModeReportStart: "ESC [ ?", an answer to a mode query.
  enum Kind { Pause, Character, Key, MouseReportStart, ModeReportStart, Resize } kind = Pause;
  char32_t character = 0;  // Character: as typed, Unicode
  std::string keyName;     // Key: its curses name ("KEY_UP", "KEY_F(1)")
};

// What the decoder has read and not yet decided on.
struct InputDecoder {
  enum State { Idle, AfterEscape, InMouseReport, InModeReport } state = Idle;
  std::string report;  // in a report: its rest so far
  // The terminal answered that it keeps left and right margins (mode 69 set or reset).
  bool columnMargins = false;
};

// What a piece of input became: an event of the program, or a resize of the terminal.
struct DecodedInput {
  bool resized = false;
  InputEvent event;
};

// How long the terminal may wait for the next input: as long as the caller likes (nothing is
// pending), not at all (after Esc only what has come already counts), or a short while (the
// rest of a mouse report comes at once or never).
enum class InputWait { AsLongAsAsked, None, Short };
InputWait NextWait(const InputDecoder& decoder);

// Feeds one input; what it completes is appended to `decoded`, in order. Every input is
// either used or, when the program has no use for it, dropped.
void Decode(InputDecoder& decoder, const TerminalInput& input, std::vector<DecodedInput>& decoded);

}  // namespace platform
