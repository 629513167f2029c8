// The list-input reader on any bytes: items read as strings, numbers and integers in an
// order the input itself chooses, until the file ends. Every read moves on or raises the
// error that names the file; the line count agrees with the lines read whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/listinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pattern = data[0];
  ListFile file = ListFileFromBytes("FUZZ.DAT", std::string(data + 1, data + size));
  const size_t lineCount = LinesOf(file).size();
  for (int item = 0;; ++item) {
    const size_t before = file.position;
    try {
      switch ((pattern >> (item % 4 * 2)) & 3) {
        case 0:
          ReadString(file);
          break;
        case 1:
          ReadNumber(file);
          break;
        default:
          ReadInteger(file);
          break;
      }
    } catch (const DataFileError&) {
      if (!AtEnd(file) || file.position != before) std::abort();
      break;
    }
    if (file.position <= before || file.position > file.bytes.size()) std::abort();
    if (file.line < 1 || static_cast<size_t>(file.line) > lineCount + 1) std::abort();
  }
  return 0;
}
