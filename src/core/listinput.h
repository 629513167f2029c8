// Reading data and text files: list input for the tables (items separated by commas or line
// ends, leading blanks skipped, strings optionally in double quotes) and whole lines for
// the text files. Lines end at CR LF, a lone LF or a lone CR; Ctrl-Z ends a file. A missing
// file or one that ends too soon raises a DataFileError that names the file and the line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// "File not found: HOPSAAU.DAT" or "Input past end of file: DEGEXT.DAT, line 7".
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An open data file, read item by item.
struct ListFile {
  std::string name;
  std::string bytes;  // the content up to any Ctrl-Z
  size_t position = 0;
  int line = 1;  // the line the next item starts on
};

// Opens a data file by its 8.3 name (the platform's search path); throws when not found.
ListFile OpenListFile(const std::string& name);
// True when nothing but blanks and line ends is left.
bool AtEnd(ListFile& file);
// The next item as a string (quotes removed) or as a number (VAL of the item).
std::string ReadString(ListFile& file);
float ReadNumber(ListFile& file);
int16_t ReadInteger(ListFile& file);
// The number of lines of a file (a last line without a line end counts).
int16_t CountLines(const std::string& name);
// Every line of a text file, whole.
std::vector<std::string> ReadLines(const std::string& name);
