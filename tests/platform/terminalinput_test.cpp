#include "platform/terminalinput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TerminalInput;

TerminalInput Pause() { return {}; }
TerminalInput Char(char32_t c) { return {.kind = TerminalInput::Character, .character = c}; }
TerminalInput Key(const char* name) { return {.kind = TerminalInput::Key, .keyName = name}; }
TerminalInput MouseStart() { return {.kind = TerminalInput::MouseReportStart}; }
TerminalInput ModeStart() { return {.kind = TerminalInput::ModeReportStart}; }
TerminalInput Resize() { return {.kind = TerminalInput::Resize}; }

// The inputs of a text, one character each.
std::vector<TerminalInput> Chars(const std::string& text) {
  std::vector<TerminalInput> inputs;
  for (const char c : text) inputs.push_back(Char(static_cast<unsigned char>(c)));
  return inputs;
}

std::vector<TerminalInput> Join(std::vector<std::vector<TerminalInput>> parts) {
  std::vector<TerminalInput> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What the inputs decode to, one word each: "resize", "mouse 0 10,5", "mouse-up 0 10,5",
// or the key ("Esc", "a", "ext 72"), with "Alt+" in front when it came with Alt.
std::string Decoded(const std::vector<TerminalInput>& inputs) {
  platform::InputDecoder decoder;
  std::vector<platform::DecodedInput> decoded;
  for (const auto& input : inputs) platform::Decode(decoder, input, decoded);
  std::string words;
  for (const auto& d : decoded) {
    std::string word;
    const auto& event = d.event;
    if (d.resized) {
      word = "resize";
    } else if (event.kind == platform::InputEvent::Mouse) {
      word = std::string(event.mouse.release ? "mouse-up " : "mouse ") +
             std::to_string(event.mouse.code) + " " + std::to_string(event.mouse.column) + "," +
             std::to_string(event.mouse.row);
    } else if (event.key == "\x1b") {
      word = "Esc";
    } else if (event.key.size() == 2 && event.key[0] == '\0') {
      word = "ext " + std::to_string(static_cast<unsigned char>(event.key[1]));
    } else {
      word = event.key;
    }
    words += (words.empty() ? "" : " ") + std::string(event.alt ? "Alt+" : "") + word;
  }
  return words;
}

}  // namespace

TEST(TerminalInput, EscapeAloneTwiceOrBeforeAKey) {
  const struct {
    std::vector<TerminalInput> inputs;
    const char* decoded;
  } cases[] = {
      {{Char(27), Pause()}, "Esc"},
      {{Char(27)}, ""},  // still open: a key may follow at once
      {{Char(27), Char('q')}, "Alt+ext 16"},
      {{Char(27), Char('5')}, "Alt+5"},
      {{Char(27), Key("KEY_UP")}, "Alt+ext 72"},
      {{Char(27), Char(27), Pause()}, "Esc Esc"},
      {{Char(27), Char(27), Char('x')}, "Esc Alt+ext 45"},
      {{Char(27), Char(0x4E00), Char('a')}, "Esc a"},  // no such key: dropped
      {{Char(27), Key("KEY_F(20)"), Char('a')}, "Esc a"},
      {{Char(27), Resize()}, "Esc resize"},
      {Join({{Char(27), MouseStart()}, Chars("0;10;5M")}), "Esc mouse 0 10,5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.inputs), c.decoded) << c.decoded;
}

TEST(TerminalInput, MouseReportsAreReadToTheirEndOrDropped) {
  const struct {
    std::vector<TerminalInput> inputs;
    const char* decoded;
  } cases[] = {
      {Join({{MouseStart()}, Chars("0;10;5M")}), "mouse 0 10,5"},
      {Join({{MouseStart()}, Chars("32;80;25m")}), "mouse-up 32 80,25"},
      {Join({{MouseStart()}, Chars("0;500;0M")}), "mouse 0 500,1"},
      {Join({{MouseStart()}, Chars("0;10;5"), {Pause()}, Chars("a")}), "a"},
      {Join({{MouseStart()}, Chars("0;1"), {Key("KEY_UP")}}), "ext 72"},
      {Join({{MouseStart()}, Chars("0;1"), {Char(27), Pause()}}), "Esc"},
      {Join({{MouseStart()}, Chars("0;1;1"), {Char(0x14D)}}), ""},  // 'M' + 256 ends nothing
      {Join({{MouseStart()}, Chars("0;;5M")}), ""},
      {Join({{MouseStart()}, Chars(std::string(24, '1') + "ab")}), "a b"},
      {Join({{MouseStart()}, Chars("0;10;5M"), {Resize()}, {MouseStart()}, Chars("3;1;1M")}),
       "mouse 0 10,5 resize mouse 3 1,1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.inputs), c.decoded) << c.decoded;
}

// The answer to whether the terminal keeps left and right margins is taken, never a key; the
// margins count as kept only where it says mode 69 is there.
TEST(TerminalInput, ModeReportsSayWhetherTheTerminalKeepsMargins) {
  const struct {
    std::vector<TerminalInput> inputs;
    const char* decoded;
    bool margins;
  } cases[] = {
      {Join({{ModeStart()}, Chars("69;2$y")}), "", true},
      {Join({{ModeStart()}, Chars("69;1$y"), Chars("a")}), "a", true},
      {Join({{ModeStart()}, Chars("69;3$y")}), "", true},
      {Join({{ModeStart()}, Chars("69;0$y")}), "", false},  // not known there
      {Join({{ModeStart()}, Chars("69;4$y")}), "", false},  // off for good
      {Join({{ModeStart()}, Chars("7;1$y")}), "", false},   // another mode
      {Join({{ModeStart()}, Chars("69;2"), {Pause()}, Chars("q")}), "q", false},
      {Join({{ModeStart()}, Chars("69;2"), {Key("KEY_UP")}}), "ext 72", false},
      {Join({{ModeStart()}, Chars("69;2$yM")}), "M", true},
  };
  for (const auto& c : cases) {
    platform::InputDecoder decoder;
    std::vector<platform::DecodedInput> decoded;
    for (const auto& input : c.inputs) platform::Decode(decoder, input, decoded);
    EXPECT_EQ(decoder.columnMargins, c.margins) << c.decoded;
    EXPECT_EQ(Decoded(c.inputs), c.decoded) << c.margins;
  }
}

TEST(TerminalInput, KeysAndCharacters) {
  EXPECT_EQ(Decoded({Key("KEY_DOWN"), Key("KEY_F(1)"), Key("KEY_MOUSE"), Char('x'), Char(0xE9),
                     Char(0x4E00), Char(0x263A)}),
            "ext 80 ext 59 x \x82 \x01");
}

TEST(TerminalInput, TheWaitForTheNextInput) {
  platform::InputDecoder decoder;
  std::vector<platform::DecodedInput> decoded;
  EXPECT_EQ(platform::NextWait(decoder), platform::InputWait::AsLongAsAsked);
  platform::Decode(decoder, Char(27), decoded);
  EXPECT_EQ(platform::NextWait(decoder), platform::InputWait::None);
  platform::Decode(decoder, MouseStart(), decoded);
  EXPECT_EQ(platform::NextWait(decoder), platform::InputWait::Short);
  platform::Decode(decoder, Pause(), decoded);
  EXPECT_EQ(platform::NextWait(decoder), platform::InputWait::AsLongAsAsked);
}
