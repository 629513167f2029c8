// A brew design as it is kept: what the brewer chose and typed, the figures the screen
// showed from them, and the two files made of it, a BeerJSON 1.0 document and a brew sheet
// to print. Nothing here draws or reads the keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeptIngredient {
  std::string kind;   // the extract table's kind code
  std::string name;   // CP437, as the table names it
  float degrees = 0;  // as the table gave them, per unit
  float amount = 0;   // as typed, in the table's unit (pounds, cans...)
  float colour = 0;   // degrees Lovibond
};

struct KeptAdjustment {
  bool length = true;  // a new total length, else a new S.G.
  float value = 0;     // the gallons or the S.G. typed
  // Figures:
  float gallons = 0;  // the gallons then shown
  float gravity = 0;  // the S.G. then shown
};

struct KeptDesign {
  std::string name;    // CP437
  std::string kept;    // when it was kept: "2026-12-21T12:00:00"
  std::string author;  // CP437
  int16_t mash = 0, sparge = 0;
  std::vector<KeptIngredient> ingredients;  // in table order
  float length = 0;
  bool shareAsked = false;  // a sugar was chosen, so the share from grains was asked
  float percentFromGrains = 100;
  float boilGallons = 0;
  std::vector<KeptAdjustment> adjustments;
  // The figures the screen showed at the end.
  float grainExtract = 0, sugarTarget = 0, sugarTotal = 0;
  float currentExtract = 0, currentGallons = 0;
  float gravity = 0;         // the S.G. last shown in the boil column
  int16_t grainShare = 100;  // the share of the extract the grains really gave, percent
};

// Works out every figure of the design (those of its adjustments too) from what was chosen
// and typed, in the screen's own arithmetic and order, so a kept design gives again exactly
// the figures its screen showed.
void ComputeFigures(KeptDesign& design);

// The weight in pounds of one unit of an ingredient: the can's weight an entry names ("LME,
// per 3.3 lb can"), else 1 (the table counts it by the pound).
float PoundsPerUnit(const std::string& name);
// The beer's colour by Morey's relation from the ingredients' colours in the final gallons.
float ColourSrm(const KeptDesign& design);
float ColourEbc(const KeptDesign& design);

// The design as a BeerJSON 1.0 document (UTF-8). What BeerJSON has no field for goes into
// the recipe's notes, in a block ReadKeptDesign reads back.
std::string BeerJson(const KeptDesign& design);
// Reads a design back from a BeerJSON document ZYMARO kept; name is the file's name for the
// errors. Throws DataFileError when it is not one.
KeptDesign ParseKeptDesign(const std::string& name, const std::string& bytes);
// Reads a kept design from its file. Throws DataFileError ("Cannot read X: ...", "X is not a
// design kept by ZYMARO").
KeptDesign ReadKeptDesign(const std::string& path);
// The brew sheet: a plain UTF-8 text with every figure as the screen showed it.
std::string BrewSheet(const KeptDesign& design);
