// Small text helpers the tests share: repeated glyphs for expected screens, keys shown
// readably in failure messages, the bundled data files read as bytes and CR LF lines, and
// data folders of a test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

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

// A file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes split at CR LF; a lone CR or LF, or any other control byte, fails the test.
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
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

// A bundled data file's lines.
inline std::vector<std::string> BundledLines(const std::string& name) {
  const auto bytes = FileBytes(std::string(ZYMARO_DATA_DIR) + "/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return CrLfLines(bytes);
}

// A data folder of one test's own, holding files of these lines (CR LF ended); removed
// with the object.
class DataFolder {
 public:
  explicit DataFolder(const std::map<std::string, std::vector<std::string>>& files) {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("zymaro-test-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(path_);
    for (const auto& [name, lines] : files) {
      std::ofstream out(path_ / name, std::ios::binary);
      for (const auto& line : lines) out << line << "\r\n";
    }
  }
  ~DataFolder() { std::filesystem::remove_all(path_); }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};
