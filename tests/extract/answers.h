// Scripted answers for the brew design's tests: each answer is typed after a pause long
// enough for the keys before it to be handled, so that the OK box, which drops the keys
// typed before it opened, gets its own.
#pragma once

#include <string>
#include <vector>

#include "harness/machine.h"

using Answers = std::vector<std::vector<std::string>>;
constexpr double kPause = 0.5;

inline void Script(Machine& m, const Answers& answers) {
  for (const auto& answer : answers) {
    m.wait(kPause);
    for (const auto& key : answer) m.key(key);
  }
}

inline Answers Join(Answers first, const Answers& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}
