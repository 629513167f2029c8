// Writing records in the form list input reads back: items separated by commas, lines ended
// by CR LF, a string in double quotes when it holds a comma or begins or ends with a blank.
// A string holding a double quote cannot be read back, so entries are checked for it first.
#pragma once

#include <string>
#include <vector>

// A string item, in double quotes where list input needs them.
std::string ListString(const std::string& text);
// A number item: its number text without the leading blank ("5.5", "-.5", "60").
std::string ListNumber(float value);
// One record: the items joined by commas, then CR LF.
std::string ListRecord(const std::vector<std::string>& items);
