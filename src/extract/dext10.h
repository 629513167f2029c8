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
// The most degrees of extract an entry may have: an extract may be counted by the can (a
// 4 lb can gives 144).
constexpr float kMostDegrees = 200;
// A list line: the name (at most kIngredientNameLength characters) padded to that length,
// and the degrees with one decimal in 6 columns.
std::string IngredientLine(const std::string& name, float degrees);

// Reads DEGEXT.DAT: count = its number of lines, table = entries 0..count with 1..count the
// file's records in order (entry 0 empty). Throws DataFileError, also for degrees that are
// not a number from 0 to kMostDegrees.
void ReadExtractTable(int16_t& count, std::vector<Ingredient>& table);
// Reads DEGEXT.DAT's records as ReadExtractTable does, but keeps every name whole and
// builds no list lines: the table as the file holds it, for writing it back.
void ReadExtractRecords(int16_t& count, std::vector<Ingredient>& table);
// Reads the mash and sparge efficiencies, in percent, from EFFIENCY.DAT. Throws
// DataFileError, also for one that is not a number from 1 to 100.
void ReadEfficiencies(int16_t& mash, int16_t& sparge);

// The designs the screen shows: an extract in "###.##", gallons above 0 in "##.##", and an
// S.G. of at most 1.200, which also keeps the alcohol box's figures in theirs.
constexpr int16_t kHighestPoints = 200;
bool ExtractFits(float extract);
bool GallonsFit(float gallons);
bool DesignFits(float extract, float gallons);

// The S.G. of an extract in a number of gallons, rounded to whole gravity points.
float SpecificGravity(float extract, float gallons);
// The figures of the summary box for an extract in a number of gallons: the final gravity's
// points (a quarter of the wort's) and the alcohol, in percent by volume and by weight, the
// wort's points fermented to 75 % attenuation would give.
struct AlcoholBoxFigures {
  int16_t finalPoints = 0;
  float byVolume = 0, byWeight = 0;
};
AlcoholBoxFigures AlcoholBox(float currentExtract, float currentGallons);

// The design's own arithmetic, step by step as the screen takes it.
// The extract an amount of an ingredient gives: a grain only part of its degrees, scaled by
// the mash and sparge efficiencies (percent); a sugar or an extract all of them.
float IngredientExtract(const std::string& kind, float amount, float degrees, int16_t mash,
                        int16_t sparge);
// The extract the sugars must supply for the grains to give the percentage of the whole.
float SugarTarget(float grainExtract, float percentFromGrains);
// The percentage of the current extract the grains and extracts supply.
int16_t GrainShare(float grainExtract, float currentExtract);
// The S.G. after a new total length, as it falls, not rounded to whole gravity points.
float LengthGravity(float extract, float gallons);
// The gallons in which an extract gives an S.G. of 1000 + points.
float GravityGallons(float extract, int16_t points);
// The final gravity as the box shows it: "@ 1." and the points in three digits ("@ 1.012").
std::string FinalGravityText(int16_t finalPoints);
// The summary box in the bottom left corner of the work area: the final gravity and the
// alcohol by volume and by weight of the extract in the gallons.
void ShowAlcoholBox(float currentExtract, float currentGallons);

// The screen behind the main menu's degrees-of-extract entry.
void BrewDesign();
