#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/basic.h"
#include "core/listinput.h"
#include "hops/acid10.h"
#include "hops/acid10_shared.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/helpers.h"

namespace {

bool RoundsIntoSixteenBits(float value) {
  const float rounded = std::nearbyint(value);
  return rounded >= INT16_MIN && rounded <= INT16_MAX;
}

enum class IbuMode { Ibu = 1, Hops = 2 };

// The state of one run of the screen. Rows count from the number of varieties: count + 9
// holds the gravity, + 11 the length, + 13 the result line.
struct IbuRun {
  IbuMode mode = IbuMode::Ibu;
  std::vector<UtilizationStep> steps;
  std::vector<HopVariety> table;
  int16_t count = 0;         // varieties to use
  std::vector<IbuHop> hops;  // 1..count
  float gravity = 0, adjustment = 0, gallons = 0, desired = 0;
};

const std::string kRule(53, glyph::kDoubleLine);

bool ReadUtilization(IbuRun& run) {
  int16_t rows = 0;
  if (!ReadOrShowError([&] { ReadUtilizationTable(rows, run.steps); })) return false;
  if (rows == 0) ShowErrorBox("No utilization rows: HOPSUTIL.DAT", "");
  return rows > 0;
}

void DrawExplanation() {
  static const char* const kLines[] = {" Use 'IBU' if you know the amounts of each Hop variety ",
                                       " you will be using, and want to calculate bitterness.  ",
                                       " Use 'Hops' to calculate the amount of each variety to ",
                                       " use to achieve a desired bitterness level (in IBU's). "};
  int16_t row = 17;
  for (const char* line : kLines) FastPrint(line, row++, 23, AttrBrightOnCyan);
  for (row = 18; row <= 20; ++row)
    FastPrint(std::string(1, glyph::kFullBlock), row, 78, AttrBlackOnBlue);
  FastPrint(std::string(55, glyph::kUpperHalf), 21, 24, AttrBlackOnBlue);
}

// The varieties to use, tagged, shown with their AAU and confirmed.
bool ChooseVarieties(IbuRun& run) {
  const int16_t c = run.count;
  const TagListPlace place{
      "Varieties", 5, std::min<int16_t>(ListRows, static_cast<int16_t>(run.table.size() - 1)),
      56,          5, static_cast<int16_t>(ScreenRows - 1)};
  for (;;) {
    if (!TagVarieties(place, c, run.mode == IbuMode::Hops, run.table)) return false;
    ClearArea(CenterRow - 1, CenterRow, 55, 79);
    FastPrint("Variety             AAU", 5, 24, AttrYellowOnBlue);
    FastPrint(kRule, 6, 24, AttrCyanOnBlue);
    run.hops = ChosenHops<IbuHop>(run.table);
    for (int16_t k = 1; k <= c; ++k) {
      PrintAt(k + 6, 24, run.hops[k].name, BrightWhite);
      PrintNumberAt(k + 6, 43, "##.#", run.hops[k].aau, BrightWhite);
    }
    const int16_t answer =
        AskChoice(ScreenRows - 7, 36, "Are the choices OK?", "", "< Yes >", "< No >");
    if (answer == 0) return false;
    if (answer == 1) break;
  }
  FastPrint(kRule, c + 7, 24, AttrCyanOnBlue);
  return true;
}

// The boil time of every variety, with its utilization; in "Hops" mode none may be 0.
bool AskBoilTimes(IbuRun& run, int16_t base) {
  for (;;) {
    for (int16_t k = 1; k <= run.count; ++k) {
      IbuHop& hop = run.hops[k];
      float minutes = 0;
      if (!AskAmount(k + 6, base + 1, 2, "I", kMostBoilMinutes, minutes)) return false;
      hop.minutes = Cint(minutes);
      PrintAt(k + 6, base + 1, hop.minutes > 0 ? FormatUsing("##", hop.minutes) : "DH",
              BrightWhite);
      LookupUtilization(run.steps, hop.minutes, hop.utilization);
      PrintNumberAt(k + 6, base + 6, ".###", hop.utilization, BrightWhite);
    }
    if (run.mode == IbuMode::Hops && AnyDryHop(run.hops)) {
      ShowScreenError(18, 25, " A dry hop, or one of utilization 0, adds no ",
                      " bitterness.  Please give each a boil time.  ");
      continue;
    }
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer == 0) return false;
    if (answer == 1) return true;
  }
}

// The boil times, then the boil gravity and the final length of the batch.
bool AskBoilData(IbuRun& run, int16_t base) {
  const int16_t c = run.count;
  InfoBox(18, 28, " Give the time (in minutes) you will boil ",
          "    each variety (Enter = Dry Hopped.)    ");
  FastPrint("Boil  Util", 5, base, AttrYellowOnBlue);
  if (!AskBoilTimes(run, base)) return false;
  FastPrint("Specific Gravity at Boil:", c + 9, 35, AttrBrightOnBlue);
  if (!AskValue(c + 9, 62, 5, kLeastBoilGravity, kMostBoilGravity, run.gravity, EscInField::Leaves))
    return false;
  PrintNumberAt(c + 9, 62, "#.###", run.gravity, BrightWhite);
  run.adjustment = GravityAdjustment(run.gravity);
  FastPrint("Final length (gallons):", c + 11, 37, AttrBrightOnBlue);
  if (!AskValue(c + 11, 61, 3, kLeastIbuGallons, kMostIbuGallons, run.gallons, EscInField::Leaves))
    return false;
  PrintNumberAt(c + 11, 61, "###.##", run.gallons, BrightWhite);
  return true;
}

// The amount of every variety, asked again from the first until confirmed; false after
// Esc, or when all are 0.
bool AskAmounts(IbuRun& run) {
  FastPrint("oz.", 5, 50, AttrYellowOnBlue);
  for (;;) {
    InfoBox(18, 30, " Enter the amount (in ounces) of each ",
            "  variety of Hops you have selected.  ");
    float total = 0;
    for (int16_t k = 1; k <= run.count; ++k) {
      IbuHop& hop = run.hops[k];
      if (!AskAmount(k + 6, 49, 4, "F", kMostIbuOunces, hop.ounces)) return false;
      PrintNumberAt(k + 6, 49, "##.#", hop.ounces, BrightWhite);
      total = total + hop.ounces;
    }
    if (total == 0) return false;
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer == 0) return false;
    if (answer == 1) return true;
  }
}

// "IBU" mode: the bitterness of the amounts.
void CalculateIbu(IbuRun& run) {
  const int16_t c = run.count;
  if (!AskAmounts(run) || !AskBoilData(run, 55)) return;
  const float total = IbuOfHops(run.hops, run.adjustment, run.gallons);
  if (!FitsPicture("###.##", total)) {
    ShowErrorBox("The bitterness comes to more than 999.99 IBU,",
                 "too much to show: check the amounts and the length.");
    return;
  }
  FastPrint("IBU", 5, 72, AttrYellowOnBlue);
  for (int16_t k = 1; k <= c; ++k) PrintNumberAt(k + 6, 70, "###.##", run.hops[k].ibu, BrightWhite);
  PrintAt(c + 13, 36, "Estimated IBU for batch: " + FormatUsing("###.##", total), BrightWhite);
  WaitPrompt();
}

// Each variety's share of the desired IBU, asked again until they add up to it.
bool AskShares(IbuRun& run) {
  const int16_t c = run.count;
  if (c == 1) {
    run.hops[1].ibu = run.desired;
    PrintNumberAt(7, 62, "##.#", run.desired, BrightWhite);
    return true;
  }
  InfoBox(18, 29, " Of the total IBU level, enter the amount  ",
          " to be obtained from each variety of hops. ");
  for (;;) {
    float sum = 0;
    for (int16_t k = 1; k <= c; ++k) {
      IbuHop& hop = run.hops[k];
      if (!AskValue(k + 6, 62, 4, 0, kMostIbuShare, hop.ibu, EscInField::Leaves)) return false;
      PrintNumberAt(k + 6, 62, "##.#", hop.ibu, BrightWhite);
      sum = sum + hop.ibu;
    }
    if (SharesAddUp(sum, run.desired)) return true;
    ShowScreenError(18, 30, "   IBU levels entered do not add up to   ",
                    " desired IBU for batch. Please re-enter. ");
  }
}

// "Hops" mode: the amounts that give the desired bitterness.
void CalculateHops(IbuRun& run) {
  const int16_t c = run.count;
  if (!AskBoilData(run, 49)) return;
  PrintAt(c + 13, 42, "Desired IBU level:", BrightWhite);
  if (!AskValue(c + 13, 61, 5, 0, kMostIbuShare, run.desired, EscInField::Leaves)) return;
  PrintNumberAt(c + 13, 61, "###.##", run.desired, BrightWhite);
  FastPrint("IBU", 5, 63, AttrYellowOnBlue);
  if (!AskShares(run)) return;
  OuncesOfHops(run.hops, run.adjustment, run.gallons);
  bool fit = true;
  for (int16_t k = 1; k <= c; ++k) fit = fit && FitsPicture("###.##", run.hops[k].ounces);
  if (!fit) {
    ShowErrorBox("The amounts come to more than 999.99 oz.,",
                 "too much to show: check the shares and the length.");
    return;
  }
  FastPrint("oz.", 5, 71, AttrYellowOnBlue);
  for (int16_t k = 1; k <= c; ++k)
    PrintNumberAt(k + 6, 68, "###.##", run.hops[k].ounces, BrightWhite);
  WaitPrompt();
}

}  // namespace

float GravityAdjustment(float gravity) {
  if (gravity > 1.05f) return (gravity - 1.05f) / 0.2f;
  return 0;
}

float VarietyIbu(float ounces, float utilization, float aau, float adjustment, float gallons) {
  return ounces * utilization * aau / ((adjustment + 1) * gallons) * 74.62f;
}

float OuncesForIbu(float ibu, float aau, float utilization, float adjustment, float gallons) {
  return (adjustment + 1) * ibu / (aau * utilization * 74.62f) * gallons;
}

float IbuOfHops(std::vector<IbuHop>& hops, float adjustment, float gallons) {
  float total = 0;
  for (size_t k = 1; k < hops.size(); ++k) {
    IbuHop& hop = hops[k];
    hop.ibu = VarietyIbu(hop.ounces, hop.utilization, hop.aau, adjustment, gallons);
    total = total + hop.ibu;
  }
  return total;
}

void OuncesOfHops(std::vector<IbuHop>& hops, float adjustment, float gallons) {
  for (size_t k = 1; k < hops.size(); ++k) {
    IbuHop& hop = hops[k];
    hop.ounces = OuncesForIbu(hop.ibu, hop.aau, hop.utilization, adjustment, gallons);
  }
}

bool AnyDryHop(const std::vector<IbuHop>& hops) {
  for (size_t k = 1; k < hops.size(); ++k) {
    if (hops[k].utilization == 0) return true;
  }
  return false;
}

bool SharesAddUp(float sum, float desired) {
  const float sumTenths = sum * 10, desiredTenths = desired * 10;
  if (!RoundsIntoSixteenBits(sumTenths) || !RoundsIntoSixteenBits(desiredTenths)) return false;
  return Cint(sumTenths) == Cint(desiredTenths);
}

void IbuApproach() {
  std::string title = std::string(1, glyph::kAlpha) + "-Acid Calculation, IBU Approach";
  TitleBar(title);
  IbuRun run;
  if (!ReadUtilization(run)) return;
  DrawExplanation();
  const int16_t mode = AskChoice(CenterRow - 5, 36, "Calculate what? ", "", "< IBU >", "< Hops >");
  ClearArea(5, ScreenRows - 1, kWorkLeft, kWorkRight);
  if (mode == 0) return;
  run.mode = static_cast<IbuMode>(mode);
  int16_t varieties = 0;
  if (!AskVarietyCount(run.count) || !ReadVarieties(varieties, run.table) ||
      !ChooseVarieties(run)) {
    return;
  }
  if (run.mode == IbuMode::Ibu) {
    CalculateIbu(run);
  } else {
    CalculateHops(run);
  }
}
