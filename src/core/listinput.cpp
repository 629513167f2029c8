#include "core/listinput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/basic.h"
#include "core/listoutput.h"
#include "platform/platform.h"

namespace {

constexpr char kEndOfFile = '\x1a';  // Ctrl-Z

// The error a failed read raises, naming the file and what went wrong.
std::string ReadError(const std::string& name, const platform::DataFileRead& read) {
  switch (read.status) {
    case platform::DataFileRead::NotAFile:
      return name + " is not a file";
    case platform::DataFileRead::TooLarge:
      return name + " is larger than 1 MB";
    case platform::DataFileRead::CannotRead:
      return "Cannot read " + name + ": " + read.reason;
    default:
      return "File not found: " + name;
  }
}

// The file's bytes.
std::string FileContent(const std::string& name) {
  std::string bytes;
  const platform::DataFileRead read = platform::ReadDataFile(name, bytes);
  if (read.status != platform::DataFileRead::Read) throw DataFileError(ReadError(name, read));
  return bytes;
}

bool AtLineEnd(const ListFile& file) {
  if (file.position >= file.bytes.size()) return false;
  const char c = file.bytes[file.position];
  return c == '\r' || c == '\n';
}

// Steps over the line end at the position: CR LF, a lone LF or a lone CR.
void SkipLineEnd(ListFile& file) {
  if (file.bytes[file.position++] == '\r' && file.position < file.bytes.size() &&
      file.bytes[file.position] == '\n') {
    ++file.position;
  }
  ++file.line;
}

void SkipBlanks(ListFile& file) {
  while (file.position < file.bytes.size() && file.bytes[file.position] == ' ') ++file.position;
}

// Moves to the start of the next item, past blanks and line ends. When none is left it
// throws, naming the line the read began on, and leaves the file as it was.
void StartItem(ListFile& file) {
  const size_t position = file.position;
  const int line = file.line;
  SkipBlanks(file);
  while (AtLineEnd(file)) {
    SkipLineEnd(file);
    SkipBlanks(file);
  }
  if (file.position < file.bytes.size()) return;
  file.position = position;
  file.line = line;
  throw DataFileError("Input past end of file: " + file.name + ", line " + std::to_string(line));
}

// The text from the position up to the first of the stop characters or the end.
std::string TakeUntil(ListFile& file, const char* stops) {
  const size_t end = std::min(file.bytes.find_first_of(stops, file.position), file.bytes.size());
  std::string text = file.bytes.substr(file.position, end - file.position);
  file.position = end;
  return text;
}

// Steps over an item's separator: blanks, then one comma or one line end.
void EndItem(ListFile& file) {
  SkipBlanks(file);
  if (file.position < file.bytes.size() && file.bytes[file.position] == ',') {
    ++file.position;
  } else if (AtLineEnd(file)) {
    SkipLineEnd(file);
  }
}

}  // namespace

ListFile OpenListFile(const std::string& name) {
  return ListFileFromBytes(name, FileContent(name));
}

ListFile ListFileFromBytes(const std::string& name, const std::string& bytes) {
  ListFile file;
  file.name = name;
  file.bytes = bytes.substr(0, bytes.find(kEndOfFile));
  return file;
}

bool AtEnd(const ListFile& file) {
  return file.bytes.find_first_not_of(" \r\n", file.position) == std::string::npos;
}

std::string ReadString(ListFile& file) {
  StartItem(file);
  std::string text;
  if (file.bytes[file.position] == '"') {
    // A quote left open ends with its line, so it cannot swallow the records after it.
    ++file.position;
    text = TakeUntil(file, "\"\r\n");
    TakeUntil(file, ",\r\n");
  } else {
    text = TakeUntil(file, ",\r\n");
  }
  EndItem(file);
  return text;
}

namespace {

// The text of the next number item; line is the line it stands on.
std::string NumberItem(ListFile& file, int& line) {
  StartItem(file);
  line = file.line;
  std::string text = TakeUntil(file, ", \r\n");
  EndItem(file);
  return text;
}

}  // namespace

float ReadNumber(ListFile& file) {
  int line = 0;
  return Val(NumberItem(file, line));
}

float ReadNumberWithin(ListFile& file, const std::string& what, float lowest, float highest) {
  int line = 0;
  const std::string text = NumberItem(file, line);
  const float value = Val(text);
  const bool isNumber = text.find_first_of("0123456789") != std::string::npos &&
                        std::isfinite(value) && (lowest < 0 || !std::signbit(value));
  if (isNumber && value >= lowest && value <= highest) return value;
  const bool anyFinite = lowest == std::numeric_limits<float>::lowest() &&
                         highest == std::numeric_limits<float>::max();
  const std::string problem =
      anyFinite ? " not a finite number"
                : " not within " + ListNumber(lowest) + " to " + ListNumber(highest);
  throw DataFileError(what + problem + ": " + file.name + ", line " + std::to_string(line));
}

float ReadFiniteNumber(ListFile& file, const std::string& what) {
  return ReadNumberWithin(file, what, std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::max());
}

int16_t ReadInteger(ListFile& file) { return Cint(ReadNumber(file)); }

std::vector<std::string> ReadLines(const std::string& name) { return LinesOf(OpenListFile(name)); }

std::vector<std::string> LinesOf(ListFile file) {
  std::vector<std::string> lines;
  while (file.position < file.bytes.size()) {
    lines.push_back(TakeUntil(file, "\r\n"));
    if (AtLineEnd(file)) SkipLineEnd(file);
  }
  return lines;
}

int16_t CountLines(const std::string& name) { return CountLines(OpenListFile(name)); }

int16_t CountLines(const ListFile& file) {
  const size_t count = LinesOf(file).size();
  if (count > static_cast<size_t>(INT16_MAX)) {
    throw DataFileError("Too many lines: " + file.name + ", more than " +
                        std::to_string(INT16_MAX));
  }
  return static_cast<int16_t>(count);
}

std::string ReadFileAt(const std::string& path) {
  std::string bytes;
  const platform::DataFileRead read = platform::ReadFileAtPath(path, bytes);
  if (read.status != platform::DataFileRead::Read) {
    throw DataFileError(ReadError(path.substr(path.rfind('/') + 1), read));
  }
  return bytes;
}
