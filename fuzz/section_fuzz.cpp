// The keyed-section reader on any text: each line of the file, and one key that is no line,
// looked for from the start and then from where the last search left off. A section found
// lies inside the file, and every search moves on towards the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/listinput.h"
#include "shell/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      LinesOf(ListFileFromBytes("FUZZ.HLP", std::string(data, data + size)));
  std::vector<std::string> keys(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 64));
  keys.push_back("\x01 no such key");
  size_t next = 0;
  for (const auto& key : keys) {
    for (const size_t from : {size_t{0}, next}) {
      const TextSection section = FindSection(lines, from, key);
      if (section.next > lines.size()) std::abort();
      if (!section.found) {
        if (section.next != lines.size()) std::abort();
        continue;
      }
      if (section.first < 1 || section.first < from + 1) std::abort();
      if (lines[section.first - 1] != key) std::abort();
      if (section.first + section.count > lines.size()) std::abort();
      if (section.next < section.first + section.count) std::abort();
      for (size_t i = 0; i < section.count; ++i) {
        if (lines[section.first + i] == "~") std::abort();
      }
    }
    next = FindSection(lines, next, key).next;
  }
  return 0;
}
