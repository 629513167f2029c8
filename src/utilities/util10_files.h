// The data tables as their files hold them, for writing them back, and the checks an entry
// passes before it goes into a table. A check gives "" for a sound entry, else the reason
// the screen shows beside the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/math10.h"
#include "extract/dext10.h"
#include "hops/acid10.h"

// The extract table's list shows names to this length (the brew design's to 26).
constexpr size_t kExtractListNameLength = 25;
// The largest alpha acid an entry may have (degrees and factors: kMostDegrees, kLargestFactor).
constexpr float kMostAlphaAcid = 30;

// A name: not empty, at most longest characters, no double quote (list input could not
// read it back).
std::string NameProblem(const std::string& name, size_t longest);
// A number from lowest to highest.
std::string RangeProblem(float value, float lowest, float highest);
// An ingredient's kind: G a grain, X an extract, S a sugar.
std::string KindProblem(const std::string& kind);
// A correction's temperature: 32 to 212 degrees and not that of another row than except.
std::string TemperatureProblem(const std::vector<TempCorrRow>& table, int16_t count,
                               float temperature, int16_t except);

// The files' texts: one record a line, CR LF, in the order of the table's rows 1..count.
std::string HopsFileText(const std::vector<HopVariety>& table, int16_t count);
std::string ExtractFileText(const std::vector<Ingredient>& table, int16_t count);
std::string TempCorrFileText(const std::vector<TempCorrRow>& table, int16_t count);
std::string EfficiencyFileText(int16_t mash, int16_t sparge);
