// The terminal's input decoding on any run of what curses hands over: characters (control
// characters, Esc, the bytes of mouse reports, Unicode far outside code page 437), key codes
// by name, the start of mouse reports, resizes and pauses, in any order. Every event is one
// the program's key model or mouse driver can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminalinput.h"

namespace {

const char* const kKeyNames[] = {
    "KEY_UP",    "KEY_DOWN",      "KEY_LEFT", "KEY_RIGHT", "KEY_HOME",  "KEY_END",  "KEY_NPAGE",
    "KEY_PPAGE", "KEY_BTAB",      "KEY_F(1)", "KEY_F(10)", "KEY_F(12)", "KEY_DC",   "KEY_IC",
    "KEY_ENTER", "KEY_BACKSPACE", "KEY_A1",   "KEY_MOUSE", "",          "KEY_F(99)"};

// The next input from the fuzzer's bytes; false when they are used up.
bool NextInput(const uint8_t* data, size_t size, size_t& at, platform::TerminalInput& input) {
  using platform::TerminalInput;
  if (at >= size) return false;
  const uint8_t byte = data[at++];
  input = TerminalInput{};
  if (byte < 0xF0) {
    input.kind = TerminalInput::Character;
    input.character = byte;
  } else if (byte == 0xF0) {
    input.kind = TerminalInput::MouseReportStart;
  } else if (byte == 0xF1) {
    input.kind = TerminalInput::Resize;
  } else if (byte == 0xF2) {
    input.kind = TerminalInput::Pause;
  } else if (byte == 0xF3 && at < size) {
    input.kind = TerminalInput::Key;
    input.keyName = kKeyNames[data[at++] % (sizeof kKeyNames / sizeof kKeyNames[0])];
  } else if (at + 2 < size) {
    input.kind = TerminalInput::Character;
    input.character =
        static_cast<char32_t>(data[at] | data[at + 1] << 8 | (data[at + 2] & 0x1F) << 16);
    at += 3;
  } else {
    input.kind = TerminalInput::Character;
    input.character = byte;
  }
  return true;
}

void Check(const platform::DecodedInput& decoded) {
  using platform::InputEvent;
  if (decoded.resized) return;
  const InputEvent& event = decoded.event;
  if (event.kind == InputEvent::Key) {
    if (event.key.size() == 2 ? event.key[0] != '\0' : event.key.size() != 1) std::abort();
  } else if (event.kind == InputEvent::Mouse) {
    const auto& mouse = event.mouse;
    if (mouse.column < 1 || mouse.column > 999 || mouse.row < 1 || mouse.row > 999) std::abort();
    if (mouse.code < 0) std::abort();
  } else {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::InputDecoder decoder;
  std::vector<platform::DecodedInput> decoded;
  size_t at = 0;
  platform::TerminalInput input;
  size_t inputs = 0;
  while (NextInput(data, size, at, input)) {
    platform::Decode(decoder, input, decoded);
    ++inputs;
  }
  platform::Decode(decoder, platform::TerminalInput{}, decoded);  // the input goes quiet
  if (decoder.state != platform::InputDecoder::Idle || decoded.size() > 2 * inputs + 1)
    std::abort();
  for (const auto& d : decoded) Check(d);
  return 0;
}
