#include "calc/math10.h"

#include <algorithm>
#include <cmath>

#include "core/alcohol.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "utilities/util10_format.h"

void ReadTempCorrTable(int16_t& count, std::vector<TempCorrRow>& table) {
  ReadTableFile("TEMPCORR.DAT", kSpareTempCorrRows, count, table,
                [](ListFile& file, TempCorrRow& row) {
                  row.temperature =
                      ReadNumberWithin(file, "Temperature", kLowestCorrected, kHighestCorrected);
                  row.factor = ReadNumberWithin(file, "Factor", -kLargestFactor, kLargestFactor);
                });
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

std::string ValueText(float value) {
  std::string text;
  int16_t width = 8;
  FormatNumber(value, text, 2, width);
  return TrimLeft(text);
}

std::string ShortValueText(float value) {
  std::string text = ValueText(value);
  if (text.ends_with(".00")) {
    text.resize(text.size() - 3);
  } else if (text.ends_with('0')) {
    text.pop_back();
  }
  return text.empty() ? "0" : text;
}

float CelsiusFromFahrenheit(float fahrenheit) { return (fahrenheit * 5 - 160) / 9; }

float FahrenheitFromCelsius(float celsius) { return celsius * 1.8f + 32; }

float AssumedFinalGravity(float originalGravity) { return 1 + (originalGravity - 1) * 0.25f; }

float AlcoholFromGravities(float originalGravity, float finalGravity) {
  return AlcoholByVolume(originalGravity - finalGravity);
}

bool FlavorPeakTakes(float reading) {
  return (reading > 1.020f && reading <= 1.100f) || (reading > 5 && reading <= 25);
}

bool IsBrixReading(float reading) { return reading > 5; }

bool KegTakesVolumes(float volumes) { return volumes >= kLeastVolumes && volumes <= kMostVolumes; }

bool KegTakesTemperature(const std::vector<float>& temperatures, int16_t t) {
  int16_t lowest = 0, highest = 0;
  KegTemperatureRange(temperatures, lowest, highest);
  return lowest <= t && t <= highest;
}

float GravityFromBrix(float brix) { return brix * 4 / 1000 + 1; }

float FlavorPeakDays(float gravity) { return Cint((gravity * 30 - 30.6f) / 0.01f); }

float FlavorPeakWeeks(float days) { return static_cast<float>(Cint(days * 10 / 7)) / 10; }

void ReadCarbonationTable(CarbonationTable& coefficients) {
  coefficients.assign(kPressures + 1, {0, 0, 0});
  ListFile file = OpenListFile("VOL_CO2.DAT");
  for (int16_t i = 1; i <= kPressures; ++i) {
    ReadNumber(file);  // the record's position gives the pressure
    coefficients[i][2] = ReadFiniteNumber(file, "Intercept");
    coefficients[i][1] = ReadFiniteNumber(file, "Slope");
  }
}

std::vector<float> CarbonationTemperatures(const CarbonationTable& coefficients, float volumes) {
  std::vector<float> temperatures(kPressures + 1);
  for (int16_t i = 1; i <= kPressures; ++i) {
    temperatures[i] = coefficients[i][1] * volumes + coefficients[i][2];
  }
  return temperatures;
}

bool TemperaturesRise(const std::vector<float>& temperatures) {
  for (int16_t i = 1; i < kPressures; ++i) {
    if (!(temperatures[i] < temperatures[i + 1])) return false;
  }
  return true;
}

int16_t KegPressure(const std::vector<float>& temperatures, int16_t t) {
  int16_t pressure = 0;
  for (int16_t i = 1; i < kPressures; ++i) {
    const float low = temperatures[i], high = temperatures[i + 1];
    if (low <= t && t < high) pressure = Cint(i + (t - low) / (high - low));
  }
  if (t == temperatures[kPressures]) pressure = kPressures;
  return pressure;
}

void KegTemperatureRange(const std::vector<float>& temperatures, int16_t& lowest,
                         int16_t& highest) {
  lowest = static_cast<int16_t>(std::clamp(std::ceil(temperatures[1]), 0.0f, 100.0f));
  highest = static_cast<int16_t>(std::clamp(std::floor(temperatures[kPressures]), -1.0f, 99.0f));
}
