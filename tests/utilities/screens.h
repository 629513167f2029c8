// What the utilities' screen tests share: the tables fixture, a scratch copy of it to write
// into, and scripts of keys and menu clicks.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/machine.h"
#include "harness/scratch.h"

// The tables fixture: 15 hop varieties (Cascade 5.5, Centennial 10, Chinook 13, Citra 12,
// Cluster 7.5, Columbus 15.5, Crystal 4.5 ... Tettnang 4.5); five ingredients (G 2-Row Pale
// Malt 37, G Crystal Malt 120L Belgian Type (30 characters) 35, X A name of twenty-five chr
// 44, S Corn Sugar 42, X "Liquid Extract, 3.3 lb Can" 119); five corrections (40 -1.1,
// 54 -.5, 60 0, 68 1.0, 80 2.4); efficiencies 80 and 90.
inline const std::string kTables = fixture("utilities/tables");

// Each step's keys come after a pause long enough for the ones before to be handled (an
// OK box drops the keys typed before it opened). "#n" clicks item n of the menus at row 6.
using Steps = std::vector<std::vector<std::string>>;
inline void Script(Machine& m, const Steps& steps) {
  for (const auto& step : steps) {
    m.wait(0.5);
    for (const auto& key : step) {
      if (key.starts_with("#")) {
        m.click(8 + std::stoi(key.substr(1)), 45);
      } else {
        m.key(key);
      }
    }
  }
}

inline Steps Join(Steps first, const Steps& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The keys that pick line n of a list opened on line 1.
inline std::vector<std::string> Line(int n) {
  std::vector<std::string> keys(static_cast<size_t>(n - 1), "Down");
  keys.push_back("Enter");
  return keys;
}

// Runs the screen until it returns; false when it did not.
[[nodiscard]] inline bool RunToEnd(Machine& m, const Steps& steps, void (*screen)()) {
  Script(m, steps);
  return m.run(screen) == RunEnd::Returned;
}

// A copy of the tables fixture to write into.
struct Tables {
  Tables() {
    for (const char* name : {"HOPSAAU.DAT", "DEGEXT.DAT", "TEMPCORR.DAT", "EFFIENCY.DAT"}) {
      directory.copy(kTables, name);
    }
  }
  ScratchDir directory;
};

// A file of the tables fixture as it stands.
inline std::string Original(const std::string& name) {
  std::ifstream file(kTables + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
