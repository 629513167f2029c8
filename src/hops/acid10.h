// Hop bitterness: the hop variety table (HOPSAAU.DAT) and the utilization table by boil
// time (HOPSUTIL.DAT), their readers and lookup, and the alpha-acid menu with its two
// screens, the IBU approach and the HBU approach.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of the hop variety table. AAU, alpha-acid units, is the alpha acid in percent
// of the hop's weight.
struct HopVariety {
  std::string name;
  float aau = 0;
  std::string listLine;  // the text the lists show (see HopListLayout)
  int16_t tag = 0;       // 1 while tagged in the screens' variety list
};

// One row of the utilization table: it applies to boil times up to and including its
// minutes. The utilization is the fraction of the alpha acid that ends up in the beer.
struct UtilizationStep {
  int16_t minutes = 0;
  float utilization = 0;
};

// The list lines ReadHopVarieties builds: for the bitterness screens' chooser, the name
// padded to 17 and the AAU in 5 columns (22 characters); for the table maintenance, the
// name padded to 26 and the AAU in 4 columns (30 characters), under the heading
// "Variety                    AAU".
enum class HopListLayout { Chooser, Maintenance };

constexpr size_t kChooserNameLength = 17, kMaintenanceNameLength = 26;
// Maintenance tables get this many spare entries beyond the file's records.
constexpr int16_t kSpareVarieties = 50;

// True for an AAU the tables take: from 0 to 99.9, as "##.#" shows it.
bool IsAau(float value);

// The variety's list line in the layout, its name cut to the layout's length.
std::string HopListLine(const HopVariety& variety, HopListLayout layout);
// Reads HOPSAAU.DAT's records as ReadHopVarieties does, into entries 0..count + spare, but
// keeps every name whole and builds no list lines: the table as the file holds it, for
// writing it back.
void ReadHopRecords(int16_t spare, int16_t& count, std::vector<HopVariety>& table);
// Reads HOPSAAU.DAT: count = its number of lines, table = entries 0..count (0..count + 50
// in the maintenance layout) with 1..count the file's records in file order, names cut to
// the layout's length, tags 0. Throws DataFileError when the file is missing or short, or
// an AAU is outside 0 to 99.9.
void ReadHopVarieties(HopListLayout layout, int16_t& count, std::vector<HopVariety>& table);
// Reads HOPSUTIL.DAT: count = its number of lines, table = rows 0..count with 1..count the
// file's rows (ascending minutes, the first one for dry hops). Throws DataFileError when
// the file is missing or short, or a utilization is outside 0 to .999.
void ReadUtilizationTable(int16_t& count, std::vector<UtilizationStep>& table);
// Sets utilization from the first row whose minutes are at or above the boil time; a time
// beyond the last row takes the last row. An empty table leaves utilization as it was.
void LookupUtilization(const std::vector<UtilizationStep>& table, int16_t minutes,
                       float& utilization);

// The alpha-acid menu behind the main menu's alpha-acid item; remembers its item in
// AcidMenuChoice.
void AcidMenu();

// One chosen variety of the IBU approach.
struct IbuHop {
  std::string name;
  float aau = 0;
  float ounces = 0;
  int16_t minutes = 0;  // boil time, 0 for a dry hop
  float utilization = 0;
  float ibu = 0;
};

// The figures the IBU screen's fields take; any other front end takes the same.
constexpr float kMostIbuOunces = 99.9f;  // "##.#"
constexpr float kMostIbuShare = 99.9f;   // "##.#", the desired IBU and one variety's share
constexpr int16_t kMostBoilMinutes = 99;
constexpr float kLeastBoilGravity = 1.0f, kMostBoilGravity = 1.2f;
constexpr float kLeastIbuGallons = 0.01f, kMostIbuGallons = 999;

// The gravity adjustment of a boil: 0 up to S.G. 1.050, then (S.G. - 1.05) / 0.2.
float GravityAdjustment(float gravity);
// The IBU a variety gives a batch of this many gallons.
float VarietyIbu(float ounces, float utilization, float aau, float adjustment, float gallons);
// The ounces of a variety that give the batch this IBU; AAU and utilization must not be 0.
float OuncesForIbu(float ibu, float aau, float utilization, float adjustment, float gallons);
// True when the shares' sum and the desired IBU come to the same whole tenths (halves to
// even); false too when either is more tenths than 16 bits hold.
bool SharesAddUp(float sum, float desired);
// Sets the IBU of the hops (entries 1..) from their ounces; the batch's IBU, their sum.
float IbuOfHops(std::vector<IbuHop>& hops, float adjustment, float gallons);
// Sets the ounces of the hops (entries 1..) from their shares of the IBU.
void OuncesOfHops(std::vector<IbuHop>& hops, float adjustment, float gallons);
// True when a hop (entries 1..) has a utilization of 0, a dry hop, which adds no bitterness.
bool AnyDryHop(const std::vector<IbuHop>& hops);
// The screen that works out IBU from hop amounts, or the amounts from a wanted IBU.
void IbuApproach();

// One chosen variety of the HBU approach.
struct HbuHop {
  std::string name;
  float aau = 0;
  int16_t percentage = 0;  // of the batch's HBU
  float ounces = 0;
};

// The figures the HBU screen's fields take: the size and the HBU per gallon in 4 columns,
// the size again in "##.#"; the ounces in "#.#".
constexpr float kMostHbuGallons = 99.9f, kMostHbuPerGallon = 99.9f, kMostHbuOunces = 9.9f;

// What the HBU screen works out from the size and the batch HBU per gallon: HBU from the
// ounces (a size, no HBU), ounces from shares of the HBU (both), the size from the ounces (an
// HBU, no size); None without either.
enum class HbuMode { None, Hbu, Hops, Size };
HbuMode HbuModeFor(float size, float batchHbu);

// The ounces of a variety that give its percentage of the batch's total HBU (HBU per
// gallon times gallons); the AAU must not be 0.
float OuncesForShare(int16_t percentage, float aau, float totalHbu);
// The gallons in which the ounces of entries 1.. of hops give this HBU per gallon.
float SizeForHbu(const std::vector<HbuHop>& hops, float batchHbu);
// A variety's HBU per gallon.
float HbuPerGallon(float ounces, float aau, float size);
// Sets the ounces of the hops (entries 1..) from their percentages of the batch's HBU.
void OuncesForPercentages(std::vector<HbuHop>& hops, float size, float batchHbu);
// The summary: hbu = each hop's HBU per gallon (entries 1..); the total, their sum.
float HbuSummary(const std::vector<HbuHop>& hops, float size, std::vector<float>& hbu);
// True when the summary's figures fit its columns.
bool SummaryFits(const std::vector<HbuHop>& hops, float size, const std::vector<float>& hbu,
                 float total);
// The screen that works out HBU per gallon, the amounts for a wanted HBU, or the batch size.
void HbuApproach();
