// The calculations and conversions behind the main menu's MATH entry: alcohol by weight and
// by volume, Celsius and Fahrenheit, potential alcohol, the hydrometer's temperature
// correction, the flavour peak and keg carbonation. The arithmetic is in plain functions that
// draw nothing; the screens call them and print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the hydrometer correction table (TEMPCORR.DAT).
struct TempCorrRow {
  float temperature = 0;  // degrees Fahrenheit
  float factor = 0;       // gravity points to add to a reading taken at that temperature
  std::string listLine;   // the row as a list shows it
};

// Reads TEMPCORR.DAT: count = its number of lines, table = rows 0..count + 10 with rows
// 1..count the file's records in file order; row 0 and the ten spare rows stay 0. Throws
// DataFileError.
void ReadTempCorrTable(int16_t& count, std::vector<TempCorrRow>& table);
// The lowest and the highest temperature of rows 1..count (count at least 1).
void TempCorrRange(const std::vector<TempCorrRow>& table, int16_t count, float& lowest,
                   float& highest);
// The factor at a temperature inside the range, linear between the nearest row at or below
// it and the nearest at or above it; the rows may stand in any order.
float TempCorrFactor(const std::vector<TempCorrRow>& table, int16_t count, float temperature);
// A hydrometer reading with a factor of gravity points added.
float CorrectedGravity(float reading, float factor);
