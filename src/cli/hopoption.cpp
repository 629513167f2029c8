#include "cli/hopoption.h"

#include "core/basic.h"
#include "core/listinput.h"
#include "hops/acid10_shared.h"
#include "platform/cp437.h"

namespace calc {

namespace {

// The AAU of a variety of HOPSAAU.DAT, by its name in any case.
bool FindVariety(const std::vector<HopVariety>& table, const std::string& name, HopOption& hop) {
  const std::string wanted = UpperCase(Trim(platform::Utf8ToCp437(name)));
  for (size_t i = 1; i < table.size(); ++i) {
    if (UpperCase(Trim(table[i].name)) == wanted) {
      hop.name = platform::Cp437ToUtf8(Trim(table[i].name));
      hop.aau = table[i].aau;
      hop.fromTable = true;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<HopOption> ParseHops(const std::vector<std::string>& options, size_t fewest,
                                 size_t most, bool needAlpha, Report& report) {
  if (options.size() > static_cast<size_t>(kMostVarieties)) {
    throw CommandError{kUsage, "at most " + std::to_string(kMostVarieties) + " --hop options"};
  }
  std::vector<HopVariety> table;
  bool tableRead = false;
  std::vector<HopOption> hops(1);
  for (const std::string& option : options) {
    std::vector<std::string> fields = Fields(option);
    if (fields.size() < fewest + 1 || fields.size() > most + 1 || fields[0].empty()) {
      throw CommandError{kUsage, "--hop " + option + ": not enough or too many fields"};
    }
    HopOption& hop = hops.emplace_back();
    hop.rest.assign(fields.begin() + 1, fields.end());
    if (IsNumber(fields[0])) {
      hop.name = fields[0];
      const Quantity alpha{fields[0], Number("--hop", fields[0])};
      if (!IsAau(alpha.value)) throw OutOfRange("--hop alpha acid", alpha, "0 to 99.9");
      hop.aau = alpha.value;
    } else {
      if (!tableRead) {
        int16_t count = 0;
        ReadHopRecords(0, count, table);
        report.File("HOPSAAU.DAT");
        tableRead = true;
      }
      if (!FindVariety(table, fields[0], hop)) {
        throw CommandError{kOutOfRange,
                           "--hop " + option + ": no variety \"" + fields[0] + "\" in HOPSAAU.DAT"};
      }
    }
    if (needAlpha && hop.aau == 0) {
      throw CommandError{kOutOfRange, "--hop " + option + ": a hop of 0 AAU gives no bitterness"};
    }
  }
  return hops;
}

std::string HopLabel(size_t k, const HopOption& hop) {
  return "Hop " + std::to_string(k) + " (" + hop.name + ")";
}

void AddHopInput(Report& report, const HopOption& hop, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json input = {{"given", hop.name}, {"aau", hop.aau}};
  if (hop.fromTable) input["aau_from"] = "HOPSAAU.DAT";
  input.update(fields);
  report.inputs["hops"].push_back(input);
}

}  // namespace calc
