// The calculations and conversions behind the main menu's MATH entry: alcohol by weight and
// by volume, Celsius and Fahrenheit, potential alcohol, the hydrometer's temperature
// correction, the flavour peak and keg carbonation. The arithmetic is in plain functions that
// draw nothing; the screens call them and print.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/alcohol.h"

// A figure of the conversions: rounded to 2 decimals as FormatNumber writes it, at any size,
// without leading blanks ("5.00", ".40"). The short form drops ".00" or a last "0" ("5",
// "98.6"), and is "0" for a figure that rounds to nothing.
std::string ValueText(float value);
std::string ShortValueText(float value);

// The figures the screens' fields take; any other front end takes the same.
// Alcohol in percent: above 0, from the smallest value five characters hold, up to 100.
constexpr float kSmallestPercent = 0.0001f, kLargestPercent = 100;
// Temperatures to convert, either way.
constexpr float kLargestDegrees = 999.9f;
// The gravities the screens take: an O.G. from 1.000 to 1.200; a hydrometer reading, and an
// F.G. (up to the O.G.), from 0.990, since dry beers, meads and ciders finish a little below
// water.
constexpr float kLowestGravity = 1.0f, kHighestGravity = 1.2f, kLowestReading = 0.99f;
constexpr float kLowestFinalGravity = kLowestReading;
// The volumes of CO2 the keg screen takes.
constexpr float kLeastVolumes = 1, kMostVolumes = 4;
// True for a starting reading the flavour peak takes: an S.G. above 1.020 up to 1.100, or
// degrees Brix above 5 up to 25.
bool FlavorPeakTakes(float reading);
// True when a reading the flavour peak takes can only be degrees Brix.
bool IsBrixReading(float reading);
// True when the keg screen takes the volumes of CO2.
bool KegTakesVolumes(float volumes);
// True when the keg screen takes a batch temperature: one KegTemperatureRange gives.
bool KegTakesTemperature(const std::vector<float>& temperatures, int16_t t);

float CelsiusFromFahrenheit(float fahrenheit);
float FahrenheitFromCelsius(float celsius);

// The final gravity of a brew fermented to the apparent attenuation the brew design assumes
// (75 %).
float AssumedFinalGravity(float originalGravity);

// Percent alcohol by volume from the original and the final gravity.
float AlcoholFromGravities(float originalGravity, float finalGravity);

// The S.G. of a reading in degrees Brix.
float GravityFromBrix(float brix);
// The days until a beer of this starting S.G. tastes best (a whole number), and those days
// in weeks rounded to one decimal.
float FlavorPeakDays(float gravity);
float FlavorPeakWeeks(float days);

// The carbonation coefficients of VOL_CO2.DAT: rows 1..30, one per pressure in P.S.I.,
// column 1 the slope (degrees F per volume of CO2), column 2 the intercept (degrees F).
using CarbonationTable = std::vector<std::array<float, 3>>;
constexpr int16_t kPressures = 30;
// Reads the first 30 records of VOL_CO2.DAT. Throws DataFileError.
void ReadCarbonationTable(CarbonationTable& coefficients);
// T(1)..T(30) (entry 0 unused): the temperature at which a keg held at each pressure
// carries the volumes of CO2.
std::vector<float> CarbonationTemperatures(const CarbonationTable& coefficients, float volumes);
// True when the temperatures rise with the pressure, as the interpolation needs.
bool TemperaturesRise(const std::vector<float>& temperatures);
// The pressure in whole P.S.I. for a batch at t degrees F, between T(1) and T(30):
// interpolated between the two records around it.
int16_t KegPressure(const std::vector<float>& temperatures, int16_t t);
// The whole batch temperatures from 0 to 99 degrees F (what a field of two digits holds) that
// lie from T(1) to T(30): lowest to highest, lowest above highest when there are none.
void KegTemperatureRange(const std::vector<float>& temperatures, int16_t& lowest, int16_t& highest);

// One row of the hydrometer correction table (TEMPCORR.DAT).
struct TempCorrRow {
  float temperature = 0;  // degrees Fahrenheit
  float factor = 0;       // gravity points to add to a reading taken at that temperature
  std::string listLine;   // the row as a list shows it
};

// The rows the temperature-correction table has beyond the file's, for the table screen to
// add to.
constexpr int16_t kSpareTempCorrRows = 10;
// The temperatures (degrees Fahrenheit) a correction may be for, and the largest factor.
constexpr float kLowestCorrected = 32, kHighestCorrected = 212, kLargestFactor = 99.9f;
// Reads TEMPCORR.DAT: count = its number of lines, table = rows 0..count + kSpareTempCorrRows
// with rows 1..count the file's records in file order; row 0 and the spare rows stay 0.
// Throws DataFileError, also for a figure outside the ranges above.
void ReadTempCorrTable(int16_t& count, std::vector<TempCorrRow>& table);
// The lowest and the highest temperature of rows 1..count (count at least 1).
void TempCorrRange(const std::vector<TempCorrRow>& table, int16_t count, float& lowest,
                   float& highest);
// The factor at a temperature inside the range, linear between the nearest row at or below
// it and the nearest at or above it; the rows may stand in any order.
float TempCorrFactor(const std::vector<TempCorrRow>& table, int16_t count, float temperature);
// A hydrometer reading with a factor of gravity points added.
float CorrectedGravity(float reading, float factor);

// The screen behind the main menu's MATH entry: the Option? menu, run until it is left.
void CalculationsMenu();
// The screens of the menu's lines; each returns to the menu.
void ConvertAlcohol();
void ConvertTemperature();
void PotentialAlcohol();
void CorrectGravity();
void FlavorPeak();
void KegCarbonation();
