#include "platform/terminalinput.h"

#include "platform/pc.h"
#include "platform/terminalmap.h"

namespace platform {
namespace {

// A report's rest (a mouse report's "0;10;5M", a mode report's "69;2$y") is never longer
// than this.
constexpr size_t kReportLength = 24;

void Add(std::vector<DecodedInput>& decoded, const std::string& key, bool alt) {
  DecodedInput input;
  input.event.kind = InputEvent::Key;
  input.event.key = key;
  input.event.alt = alt;
  decoded.push_back(input);
}

void AddEscape(std::vector<DecodedInput>& decoded) { Add(decoded, std::string(1, kKeyEsc), false); }

// An input with nothing pending before it.
void DecodeIdle(InputDecoder& decoder, const TerminalInput& input,
                std::vector<DecodedInput>& decoded) {
  std::string key;
  switch (input.kind) {
    case TerminalInput::Pause:
      return;
    case TerminalInput::Character:
      if (input.character == static_cast<char32_t>(kKeyEsc)) {
        decoder.state = InputDecoder::AfterEscape;
      } else if (PcKeyForCharacter(input.character, key)) {
        Add(decoded, key, false);
      }
      return;
    case TerminalInput::Key:
      if (PcKeyForKeyName(input.keyName, key)) Add(decoded, key, false);
      return;
    case TerminalInput::MouseReportStart:
    case TerminalInput::ModeReportStart:
      decoder.state = input.kind == TerminalInput::MouseReportStart ? InputDecoder::InMouseReport
                                                                    : InputDecoder::InModeReport;
      decoder.report.clear();
      return;
    case TerminalInput::Resize:
      decoded.push_back({.resized = true});
      return;
  }
}

// An input right after Esc: a character or key makes it Alt + that key; anything else, or
// nothing, leaves Esc a key of its own.
void DecodeAfterEscape(InputDecoder& decoder, const TerminalInput& input,
                       std::vector<DecodedInput>& decoded) {
  decoder.state = InputDecoder::Idle;
  std::string key;
  if (input.kind == TerminalInput::Character && input.character == static_cast<char32_t>(kKeyEsc)) {
    AddEscape(decoded);  // Esc pressed twice: two Esc keys, the second still open to Alt
    decoder.state = InputDecoder::AfterEscape;
  } else if (input.kind == TerminalInput::Character && PcKeyForAltCharacter(input.character, key)) {
    Add(decoded, key, true);
  } else if (input.kind == TerminalInput::Key && PcKeyForKeyName(input.keyName, key)) {
    Add(decoded, key, true);
  } else {
    AddEscape(decoded);
    if (input.kind != TerminalInput::Character) DecodeIdle(decoder, input, decoded);
  }
}

// What a report ends with: the press or release of a mouse report, the "$y" of a mode report.
bool EndsReport(const InputDecoder& decoder, char c) {
  return decoder.state == InputDecoder::InMouseReport ? c == 'M' || c == 'm' : c == 'y';
}

// A mode report's rest: the mode, its state and "$y". Mode 69 (left and right margins) set
// or reset, or set for good, says the terminal keeps margins.
void TakeModeReport(InputDecoder& decoder) {
  for (const char* kept : {"69;1$y", "69;2$y", "69;3$y"}) {
    if (decoder.report == kept) decoder.columnMargins = true;
  }
}

// An input inside a report: its digits and semicolons (and a mode report's "$") up to its
// final character. A report cut off, too long or broken by anything else is dropped, and
// what broke it is decoded as itself.
void DecodeInReport(InputDecoder& decoder, const TerminalInput& input,
                    std::vector<DecodedInput>& decoded) {
  const char32_t c32 = input.character;
  const bool mode = decoder.state == InputDecoder::InModeReport;
  const bool reportCharacter = input.kind == TerminalInput::Character &&
                               ((c32 >= '0' && c32 <= '9') || c32 == ';' || (mode && c32 == '$') ||
                                (c32 < 128 && EndsReport(decoder, static_cast<char>(c32))));
  if (!reportCharacter) {
    decoder.state = InputDecoder::Idle;
    decoder.report.clear();
    DecodeIdle(decoder, input, decoded);
    return;
  }
  const char c = static_cast<char>(input.character);
  decoder.report += c;
  if (mode && c == 'y') {
    TakeModeReport(decoder);
  } else if (!mode && EndsReport(decoder, c)) {
    DecodedInput mouse;
    mouse.event.kind = InputEvent::Mouse;
    if (ParseSgrMouseReport(decoder.report, mouse.event.mouse)) decoded.push_back(mouse);
  } else if (decoder.report.size() < kReportLength) {
    return;
  }
  decoder.state = InputDecoder::Idle;
  decoder.report.clear();
}

}  // namespace

InputWait NextWait(const InputDecoder& decoder) {
  switch (decoder.state) {
    case InputDecoder::AfterEscape:
      return InputWait::None;
    case InputDecoder::InMouseReport:
    case InputDecoder::InModeReport:
      return InputWait::Short;
    default:
      return InputWait::AsLongAsAsked;
  }
}

void Decode(InputDecoder& decoder, const TerminalInput& input, std::vector<DecodedInput>& decoded) {
  switch (decoder.state) {
    case InputDecoder::Idle:
      DecodeIdle(decoder, input, decoded);
      return;
    case InputDecoder::AfterEscape:
      DecodeAfterEscape(decoder, input, decoded);
      return;
    case InputDecoder::InMouseReport:
    case InputDecoder::InModeReport:
      DecodeInReport(decoder, input, decoded);
      return;
  }
}

}  // namespace platform
