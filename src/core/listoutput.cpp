#include "core/listoutput.h"

#include "core/basic.h"

std::string ListString(const std::string& text) {
  const bool quoted = text.empty() || text.find(',') != std::string::npos || text.front() == ' ' ||
                      text.back() == ' ';
  return quoted ? "\"" + text + "\"" : text;
}

std::string ListNumber(float value) { return TrimLeft(NumberText(value)); }

std::string ListRecord(const std::vector<std::string>& items) {
  std::string record;
  for (const auto& item : items) record += (record.empty() ? "" : ",") + item;
  return record + "\r\n";
}
