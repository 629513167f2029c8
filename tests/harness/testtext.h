// Small text helpers the tests share: repeated glyphs for expected screens, and keys shown
// readably in failure messages.
#pragma once

#include <string>

// The text count times over ("═" x 57 for a rule).
inline std::string Repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// A key of the key model as its byte values: "0+72" for Up, "13" for Enter.
inline std::string ShowKey(const std::string& key) {
  std::string text;
  for (const char c : key) {
    if (!text.empty()) text += '+';
    text += std::to_string(static_cast<unsigned char>(c));
  }
  return text;
}
