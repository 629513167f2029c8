#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "harness/machine.h"

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes split at CR LF; a lone CR or LF, or any other control byte, fails the test.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else {
      EXPECT_GE(byte, 0x20) << "control byte " << int(byte) << " in line " << lines.size();
      lines.back() += bytes[i];
    }
  }
  EXPECT_TRUE(lines.back().empty()) << "the last line has no CR LF";
  lines.pop_back();
  return lines;
}

struct BundledFile {
  std::string name;
  std::vector<std::string> keys;
  size_t mostLines;
};

}  // namespace

TEST(HelpFiles, BundledFilesHoldEveryKeyAsAWellFormedSection) {
  const BundledFile files[] = {
      {"ZYMARO.HLP",
       {"DEGREES OF EXTRACT", "\xE0-ACIDS", "REFERENCES", "GLOSSARY", "MATH", "TABLES", "UTILITIES",
        "HELP!", "EXIT", "\xE0-Acids Option", "Math Option", "Utilities Option"},
       50},
      {"ZYMARO.INF", {"ZYMARO"}, 25},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const auto bytes = FileBytes(std::string(ZYMARO_DATA_DIR) + "/" + file.name);
    ASSERT_FALSE(bytes.empty());
    const auto lines = CrLfLines(bytes);
    // Section after section: a key, at most mostLines lines of at most 53 characters, "~".
    std::set<std::string> seen;
    size_t at = 0;
    while (at < lines.size()) {
      const std::string key = lines[at];
      SCOPED_TRACE("section " + key);
      ASSERT_NE(std::find(file.keys.begin(), file.keys.end(), key), file.keys.end());
      EXPECT_TRUE(seen.insert(key).second) << "key given twice";
      // The search takes the first line equal to the key, so no text line may come first.
      EXPECT_EQ(std::find(lines.begin(), lines.end(), key) - lines.begin(), long(at));
      const auto end = std::find(lines.begin() + long(at) + 1, lines.end(), "~");
      ASSERT_NE(end, lines.end()) << "no \"~\" after the section";
      const auto first = lines.begin() + long(at) + 1;
      EXPECT_LE(size_t(end - first), file.mostLines);
      for (auto line = first; line != end; ++line) EXPECT_LE(line->size(), 53u) << *line;
      at = size_t(end - lines.begin()) + 1;
    }
    EXPECT_EQ(seen.size(), file.keys.size());
  }
}
