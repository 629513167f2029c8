// The calculations and conversions behind the main menu's MATH entry: alcohol by weight and
// by volume, Celsius and Fahrenheit, potential alcohol, the hydrometer's temperature
// correction, the flavour peak and keg carbonation. The arithmetic is in plain functions that
// draw nothing; the screens call them and print.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A figure of the conversions: rounded to 2 decimals as FormatNumber writes it, at any size,
// without leading blanks ("5.00", ".40"). The short form drops ".00" or a last "0" ("5",
// "98.6"), and is "0" for a figure that rounds to nothing.
std::string ValueText(float value);
std::string ShortValueText(float value);

// Percent alcohol by volume as percent by weight, and back, for a mix of ethanol and water.
float WeightFromVolume(float percentByVolume);
float VolumeFromWeight(float percentByWeight);
float CelsiusFromFahrenheit(float fahrenheit);
float FahrenheitFromCelsius(float celsius);

// The final gravity of a brew fermented to the apparent attenuation the brew design assumes
// (75 %).
float AssumedFinalGravity(float originalGravity);
// A figure of the conversions: rounded to 2 decimals as FormatNumber writes it, at any size,
// without leading blanks ("5.00", ".40"). The short form drops ".00" or a last "0" ("5",
// "98.6"), and is "0" for a figure that rounds to nothing.
std::string ValueText(float value);
std::string ShortValueText(float value);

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

// One row of the hydrometer correction table (TEMPCORR.DAT).
struct TempCorrRow {
  float temperature = 0;  // degrees Fahrenheit
  float factor = 0;       // gravity points to add to a reading taken at that temperature
  std::string listLine;   // the row as a list shows it
};

// The rows the temperature-correction table has beyond the file's, for the table screen to
// add to.
constexpr int16_t kSpareTempCorrRows = 10;
// Reads TEMPCORR.DAT: count = its number of lines, table = rows 0..count + kSpareTempCorrRows
// with rows 1..count the file's records in file order; row 0 and the spare rows stay 0.
// Throws DataFileError.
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
