// Reading data and text files: list input for the tables (items separated by commas or line
// ends, leading blanks skipped, strings optionally in double quotes) and whole lines for
// the text files. Lines end at CR LF, a lone LF or a lone CR; Ctrl-Z ends a file. A file
// that is missing, cannot be read or ends too soon raises a DataFileError naming it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// "File not found: HOPSAAU.DAT", "Input past end of file: DEGEXT.DAT, line 7", "Cannot read
// ZYMARO.HLP: permission denied", "DEGEXT.DAT is not a file", "DEGEXT.DAT is larger than 1 MB".
// A message too long for one line of an error box holds a line end where it is split.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An open data file, read item by item.
struct ListFile {
  std::string name;
  std::string bytes;  // the content up to any Ctrl-Z
  size_t position = 0;
  int line = 1;  // the line the position is on, 1-based
};

// Opens a data file by its 8.3 name (the platform's search path); throws when not found.
ListFile OpenListFile(const std::string& name);
// A data file of these bytes (read up to any Ctrl-Z), named for its errors.
ListFile ListFileFromBytes(const std::string& name, const std::string& bytes);
// Every line of the file from its position, whole, its bytes unchanged.
std::vector<std::string> LinesOf(ListFile file);
// True when nothing but blanks and line ends is left.
bool AtEnd(const ListFile& file);
// The next item as a string: in double quotes it runs to the closing quote and may hold
// commas, and what follows up to the separator is dropped; unquoted it runs to the next
// comma or line end, blanks before them included ("S ,Malt" is read as "S "). Throws when
// no item is left.
std::string ReadString(ListFile& file);
// The next item as a number: VAL of the text up to the next comma, blank or line end.
// Throws when no item is left.
float ReadNumber(ListFile& file);
// CINT of the next number.
int16_t ReadInteger(ListFile& file);
// The next item as a number from lowest to highest. Throws, naming what it is, the range,
// the file and the item's line ("Efficiency not within 1 to 100: EFFIENCY.DAT, line 2"),
// when the item has no digit ("NaN"), is not finite ("1e309"), is outside the range, or has
// a minus sign where the range starts at 0 ("-0").
float ReadNumberWithin(ListFile& file, const std::string& what, float lowest, float highest);
// The same for an item that only has to be a finite number.
float ReadFiniteNumber(ListFile& file, const std::string& what);
// The number of lines of a file (a last line without a line end counts; an empty file has
// none). Throws when the file is not found, or has more lines than 16 bits count.
int16_t CountLines(const std::string& name);
int16_t CountLines(const ListFile& file);
// Reads a table of one record a line in two passes over one reading of the file: counts its
// lines (count), makes the table with entries 0 to count + spare (all empty), then reads
// entries 1 to count with readRecord(file, entry). Returns the file where the records end.
template <typename Row, typename ReadRecord>
ListFile ReadTableFile(const std::string& name, int16_t spare, int16_t& count,
                       std::vector<Row>& table, ReadRecord readRecord) {
  ListFile file = OpenListFile(name);
  count = CountLines(file);
  table.assign(static_cast<size_t>(count) + 1 + static_cast<size_t>(spare), Row{});
  for (int i = 1; i <= count; ++i) readRecord(file, table[static_cast<size_t>(i)]);
  return file;
}
// Every line of a text file, whole, its bytes unchanged. Throws when the file is not found.
std::vector<std::string> ReadLines(const std::string& name);
// The whole content of a file given by its path (not searched for), read as a data file is.
// Throws, naming the file by its last part, when it cannot be read.
std::string ReadFileAt(const std::string& path);
