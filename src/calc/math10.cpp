#include "calc/math10.h"

#include "core/listinput.h"

void ReadTempCorrTable(int16_t& count, std::vector<TempCorrRow>& table) {
  count = CountLines("TEMPCORR.DAT");
  table.assign(static_cast<size_t>(count) + 11, TempCorrRow{});
  ListFile file = OpenListFile("TEMPCORR.DAT");
  for (int16_t i = 1; i <= count; ++i) {
    table[i].temperature = ReadNumber(file);
    table[i].factor = ReadNumber(file);
  }
}

void TempCorrRange(const std::vector<TempCorrRow>& table, int16_t count, float& lowest,
                   float& highest) {
  lowest = highest = table[1].temperature;
  for (int16_t i = 2; i <= count; ++i) {
    if (table[i].temperature < lowest) lowest = table[i].temperature;
    if (table[i].temperature > highest) highest = table[i].temperature;
  }
}

float TempCorrFactor(const std::vector<TempCorrRow>& table, int16_t count, float temperature) {
  int16_t below = 0, above = 0;
  for (int16_t i = 1; i <= count; ++i) {
    const float t = table[i].temperature;
    if (t <= temperature && (below == 0 || t > table[below].temperature)) below = i;
    if (t >= temperature && (above == 0 || t < table[above].temperature)) above = i;
  }
  const TempCorrRow& low = table[below];
  const TempCorrRow& high = table[above];
  if (high.temperature == low.temperature) return low.factor;
  return low.factor + (temperature - low.temperature) * (high.factor - low.factor) /
                          (high.temperature - low.temperature);
}

float CorrectedGravity(float reading, float factor) { return reading + factor / 1000; }
