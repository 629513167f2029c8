#include "calc/math10.h"

#include "core/basic.h"
#include "core/listinput.h"
#include "utilities/util10_format.h"

void ReadTempCorrTable(int16_t& count, std::vector<TempCorrRow>& table) {
  count = CountLines("TEMPCORR.DAT");
  table.assign(static_cast<size_t>(count) + 1 + kSpareTempCorrRows, TempCorrRow{});
  ListFile file = OpenListFile("TEMPCORR.DAT");
  for (int i = 1; i <= count; ++i) {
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

float WeightFromVolume(float percentByVolume) {
  const float f = percentByVolume / 100;
  return 78.76f * f / (f * 0.7876f + (1 - f));
}

float VolumeFromWeight(float percentByWeight) {
  const float f = percentByWeight / 100;
  return 100 / (0.7876f + 0.2124f * f) * f;
}

float CelsiusFromFahrenheit(float fahrenheit) { return (fahrenheit * 5 - 160) / 9; }

float FahrenheitFromCelsius(float celsius) { return celsius * 1.8f + 32; }

float AssumedFinalGravity(float originalGravity) { return 1 + (originalGravity - 1) * 0.25f; }

float AlcoholFromGravities(float originalGravity, float finalGravity) {
  return (originalGravity - finalGravity) * 131.25f;
}

float GravityFromBrix(float brix) { return brix * 4 / 1000 + 1; }

float FlavorPeakDays(float gravity) { return Cint((gravity * 30 - 30.6f) / 0.01f); }

float FlavorPeakWeeks(float days) { return static_cast<float>(Cint(days * 10 / 7)) / 10; }

void ReadCarbonationTable(CarbonationTable& coefficients) {
  coefficients.assign(kPressures + 1, {0, 0, 0});
  ListFile file = OpenListFile("VOL_CO2.DAT");
  for (int16_t i = 1; i <= kPressures; ++i) {
    ReadNumber(file);  // the record's position gives the pressure
    coefficients[i][2] = ReadNumber(file);
    coefficients[i][1] = ReadNumber(file);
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
