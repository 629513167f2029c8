// The hops of zymaro-calc's bitterness commands: "--hop Cascade:0.5:15", a variety named as
// in HOPSAAU.DAT (any case) or an alpha acid, then the command's own fields.
#pragma once

#include <string>
#include <vector>

#include "cli/report.h"
#include "hops/acid10.h"

namespace calc {

struct HopOption {
  std::string name;  // the variety's name, or the alpha acid as given
  float aau = 0;
  bool fromTable = false;
  std::vector<std::string> rest;  // the fields after the first
};

// The hops of the --hop options, each with from fewest to most fields after the first (a
// usage error otherwise), at most the screens' ten. A variety is looked up in HOPSAAU.DAT;
// with needAlpha, a hop of 0 AAU is refused, as the screens refuse it.
std::vector<HopOption> ParseHops(const std::vector<std::string>& options, size_t fewest,
                                 size_t most, bool needAlpha, Report& report);
// "Hop 2 (Cascade)", for a figure's label.
std::string HopLabel(size_t k, const HopOption& hop);
// The hop's input as the JSON shows it, with the fields after the first under their names.
void AddHopInput(Report& report, const HopOption& hop, const nlohmann::ordered_json& fields);

}  // namespace calc
