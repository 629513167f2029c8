#include "utilities/util10_files.h"

#include "core/basic.h"
#include "core/listoutput.h"
#include "platform/pc.h"

std::string NameProblem(const std::string& name, size_t longest) {
  if (Trim(name).empty()) return "A name is needed.";
  if (name.size() > longest) return "At most " + std::to_string(longest) + " characters.";
  if (name.find('"') != std::string::npos) return "A name cannot hold a double quote.";
  return "";
}

std::string RangeProblem(float value, float lowest, float highest) {
  if (value >= lowest && value <= highest) return "";
  return "Enter a number from " + ListNumber(lowest) + " to " + ListNumber(highest) + ".";
}

std::string KindProblem(const std::string& kind) {
  if (kind == "G" || kind == "X" || kind == "S") return "";
  return "G for a grain, X for an extract, S for a sugar.";
}

std::string TemperatureProblem(const std::vector<TempCorrRow>& table, int16_t count,
                               float temperature, int16_t except) {
  if (temperature < kLowestCorrected || temperature > kHighestCorrected)
    return "Enter a temperature from 32 to 212 " + std::string(1, glyph::kDegree) + "F.";
  for (int i = 1; i <= count; ++i) {
    if (i != except && table[i].temperature == temperature) {
      return TrimLeft(NumberText(temperature)) + " " + std::string(1, glyph::kDegree) +
             "F has its row already.";
    }
  }
  return "";
}

std::string HopsFileText(const std::vector<HopVariety>& table, int16_t count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += ListRecord({ListString(table[i].name), ListNumber(table[i].aau)});
  }
  return text;
}

std::string ExtractFileText(const std::vector<Ingredient>& table, int16_t count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    const Ingredient& entry = table[i];
    text += ListRecord({ListString(entry.kind), ListString(entry.name), ListNumber(entry.degrees)});
  }
  return text;
}

std::string TempCorrFileText(const std::vector<TempCorrRow>& table, int16_t count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += ListRecord({ListNumber(table[i].temperature), ListNumber(table[i].factor)});
  }
  return text;
}

std::string EfficiencyFileText(int16_t mash, int16_t sparge) {
  return ListRecord({ListNumber(mash)}) + ListRecord({ListNumber(sparge)});
}
