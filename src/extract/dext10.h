// The degrees-of-extract brew design: the ingredient table (DEGEXT.DAT) and the mash and
// sparge efficiencies (EFFIENCY.DAT) it reads, and the screen on which the brewer chooses
// ingredients, amounts and gallons and reads off the S.G. and the alcohol of the design.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of the ingredient table. Degrees of extract are gravity points per unit (pound,
// can...) per gallon.
struct Ingredient {
  std::string kind;  // "S" a sugar, "X" an extract, any other code a grain (case-sensitive)
  std::string name;  // at most 26 characters
  float degrees = 0;
  int16_t chosen = 0;  // 1 tagged in the list, -1 chosen for the brew, 0 neither
  float amount = 0;
  std::string listLine;  // the name padded to 26 and the degrees in 6 columns
};

// The longest name an ingredient keeps; longer ones are cut so the list line keeps its layout.
constexpr size_t kIngredientNameLength = 26;
// A list line: the name (at most kIngredientNameLength characters) padded to that length,
// and the degrees with one decimal in 6 columns.
std::string IngredientLine(const std::string& name, float degrees);

// Reads DEGEXT.DAT: count = its number of lines, table = entries 0..count with 1..count the
// file's records in order (entry 0 empty). Throws DataFileError.
void ReadExtractTable(int16_t& count, std::vector<Ingredient>& table);
// Reads DEGEXT.DAT's records as ReadExtractTable does, but keeps every name whole and
// builds no list lines: the table as the file holds it, for writing it back.
void ReadExtractRecords(int16_t& count, std::vector<Ingredient>& table);
// Reads the mash and sparge efficiencies, in percent, from EFFIENCY.DAT. Throws
// DataFileError.
void ReadEfficiencies(int16_t& mash, int16_t& sparge);

// The S.G. of an extract in a number of gallons, rounded to whole gravity points.
float SpecificGravity(float extract, float gallons);
// The alcohol by volume and by weight, in percent, of the extract in the gallons.
void AlcoholFigures(float currentExtract, float currentGallons, float& byVolume, float& byWeight);
// The summary box in the bottom left corner of the work area: the final gravity and the
// alcohol by volume and by weight of the extract in the gallons.
void ShowAlcoholBox(float currentExtract, float currentGallons);

// The screen behind the main menu's degrees-of-extract entry.
void BrewDesign();
