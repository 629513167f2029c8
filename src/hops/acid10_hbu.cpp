#include <algorithm>

#include "core/basic.h"
#include "hops/acid10.h"
#include "hops/acid10_shared.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/helpers.h"

namespace {

constexpr int16_t kSizeColumn = 41, kHbuColumn = 68;

// The state of one run of the screen. Rows count from the number of varieties: variety k
// stands on row k + 11 while entered and on row k + 10 in the summary.
struct HbuRun {
  float size = 0, batchHbu = 0;
  HbuMode mode = HbuMode::Hbu;
  std::vector<HopVariety> table;
  int16_t count = 0;
  std::vector<HbuHop> hops;  // 1..count
};

const std::string kRule(30, glyph::kDoubleLine), kShortRule(2, glyph::kDoubleLine);

// The box of suggested levels in rows 8 to 19 from column 50, with its shadow.
void DrawSuggestions() {
  static const char* const kLevels[] = {" Lagers       1.5 - 2.0 ", " Ales Mild    2.0 - 2.5 ",
                                        "      Light   2.0 - 3.0 ", "      Brown   2.0 - 3.0 ",
                                        "      Pale    3.0 - 5.0 ", " Bitters      2.5 - 3.5 ",
                                        " Stouts Sweet 2.5 - 3.5 ", "        Dry   3.5 - 5.0 "};
  int16_t row = 8;
  const auto print = [&row](char left, const std::string& middle, char right) {
    std::string line(1, left);
    line += middle;
    line += right;
    FastPrint(line, row++, 50, AttrBlackOnCyan);
  };
  const std::string rule(24, glyph::kDoubleLine);
  print(glyph::kDoubleTopLeft, rule, glyph::kDoubleTopRight);
  print(glyph::kDoubleBar, " Suggested HBU Levels:  ", glyph::kDoubleBar);
  print(glyph::kDoubleTeeRight, rule, glyph::kDoubleTeeLeft);
  for (const char* level : kLevels) print(glyph::kDoubleBar, level, glyph::kDoubleBar);
  print(glyph::kDoubleBottomLeft, rule, glyph::kDoubleBottomRight);
  for (row = 9; row <= 19; ++row) {
    FastPrint(std::string(1, glyph::kFullBlock), row, 76, AttrBlackOnBlue);
  }
  FastPrint(std::string(26, glyph::kUpperHalf), 20, 51, AttrBlackOnBlue);
}

// A value as the top fields show it: its number text without the leading blank.
std::string ValueText(float value) { return TrimLeft(NumberText(value)); }

// The size and the batch HBU: Enter, Tab and Shift-Tab move between the two fields, Esc or a
// click ends the entry and drops what was typed in the field. A value the field cannot take
// is asked again.
void AskTopValues(HbuRun& run) {
  float* values[] = {&run.size, &run.batchHbu};
  const int16_t columns[] = {kSizeColumn, kHbuColumn};
  const float most[] = {kMostHbuGallons, kMostHbuPerGallon};
  int current = 0;
  for (;;) {
    float& value = *values[current];
    const int16_t column = columns[current];
    std::string exitKey;
    std::string typed = EditField(6, column, 4, "F", ValueText(value), 0, exitKey);
    FastPrint("    ", 6, column, AttrBrightOnBlue);
    if (exitKey.size() >= 3 || exitKey == std::string(1, kKeyEsc)) break;
    typed = TrimLeft(typed);
    const float typedValue = Val(typed);
    if (typedValue < 0 || typedValue > most[current]) continue;
    value = typedValue;
    FastPrint(typed, 6, column, AttrBrightOnBlue);
    current = 1 - current;
  }
  FastPrint(ValueText(run.size), 6, kSizeColumn, AttrBrightOnBlue);
  FastPrint(ValueText(run.batchHbu), 6, kHbuColumn, AttrBrightOnBlue);
}

// The varieties to use, tagged, listed with their AAU and confirmed.
bool ChooseVarieties(HbuRun& run) {
  const int16_t c = run.count;
  const TagListPlace place{" Varieties ",
                           8,
                           std::min<int16_t>(static_cast<int16_t>(ScreenRows - 16),
                                             static_cast<int16_t>(run.table.size() - 1)),
                           55,
                           8,
                           static_cast<int16_t>(ScreenRows - 2)};
  for (;;) {
    if (!TagVarieties(place, c, run.mode == HbuMode::Hops, run.table)) return false;
    ClearArea(8, ScreenRows - 2, kWorkLeft, kWorkRight);
    FastPrint("Variety               AAU", 10, 39, AttrBrightOnBlue);
    FastPrint(kRule, 11, 35, AttrCyanOnBlue);
    run.hops = ChosenHops<HbuHop>(run.table);
    for (int16_t k = 1; k <= c; ++k) {
      PrintAt(k + 11, 36, std::string(1, glyph::kCheckMark) + "  " + run.hops[k].name, BrightWhite);
      PrintNumberAt(k + 11, 60, "##.#", run.hops[k].aau, BrightWhite);
    }
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer == 0) return false;
    if (answer == 1) break;
    ClearArea(8, ScreenRows - 1, kWorkLeft, kWorkRight);
  }
  FastPrint(kRule, c + 12, 35, AttrCyanOnBlue);
  return true;
}

// The short rules beside the list and the heading of the column entered.
void DrawColumnHeading(const HbuRun& run, const std::string& heading, int16_t column) {
  FastPrint(kShortRule, 11, 33, AttrCyanOnBlue);
  FastPrint(kShortRule, run.count + 12, 33, AttrCyanOnBlue);
  FastPrint(heading, 10, column, AttrBrightOnBlue);
}

// Each variety's percentage of the batch's HBU, asked again until they add up to 100.
bool AskPercentages(HbuRun& run) {
  int16_t sum = 0;
  for (;;) {
    sum = 0;
    for (int16_t k = 1; k <= run.count; ++k) {
      HbuHop& hop = run.hops[k];
      const std::string text = AskField(k + 11, 34, 3, "I");
      if (text.empty()) return false;
      hop.percentage = Cint(Val(text));
      PrintNumberAt(k + 11, 34, "###", hop.percentage, BrightWhite);
      sum = static_cast<int16_t>(sum + hop.percentage);
    }
    if (sum == 100) return true;
    // Unlike the screens' other error boxes, the hot letter too is bright on red.
    MessageBox(ScreenRows - 7, 28, " Total percentage of the hops you selected ",
               "  does not add up to 100. Please re-enter.  ", AttrBrightOnRed, AttrBrightOnRed,
               AttrBrightOnRed);
  }
}

// "Hops" mode: the shares of the HBU, confirmed, and the ounces they take. One variety takes
// it all unless the brewer says otherwise.
bool EnterShares(HbuRun& run) {
  DrawColumnHeading(run, "%", 36);
  bool ask = run.count > 1;
  if (ask) {
    InfoBox(ScreenRows - 7, 28, " Enter the % of the brew's total HBU level ",
            " you wish to obtain from each hop variety. ");
  } else {
    run.hops[1].percentage = 100;
    FastPrint("100", 12, 34, AttrBrightOnBlue);
  }
  for (;;) {
    if (ask && !AskPercentages(run)) return false;
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer != 2) break;
    ask = true;
  }
  OuncesForPercentages(run.hops, run.size, run.batchHbu);
  return true;
}

// "HBU" and "Size" modes: the ounces of every variety, asked again until confirmed; in
// "Size" mode also the size they give, which hops without alpha acid cannot.
bool EnterOunces(HbuRun& run) {
  DrawColumnHeading(run, "oz.", 34);
  InfoBox(18, 30, " Enter the amount (in ounces) of each ",
          "  variety of Hops you have selected.  ");
  for (;;) {
    for (int16_t k = 1; k <= run.count; ++k) {
      HbuHop& hop = run.hops[k];
      if (!AskValue(k + 11, 34, 3, 0, kMostHbuOunces, hop.ounces)) return false;
      PrintNumberAt(k + 11, 34, "#.#", hop.ounces, BrightWhite);
    }
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer != 1) continue;
    if (run.mode != HbuMode::Size) return true;
    run.size = SizeForHbu(run.hops, run.batchHbu);
    if (run.size > 0) return true;
    ShowScreenError(ScreenRows - 7, 28, " Hops without alpha acid give no HBU, so no ",
                    " batch size has the level.  Please re-enter. ");
  }
}

// The ounces, HBU per gallon and total of every variety, and the batch size; figures too
// large for the summary's columns are refused with a message instead.
void ShowSummary(const HbuRun& run) {
  const int16_t c = run.count;
  std::vector<float> hbu;
  const float total = HbuSummary(run.hops, run.size, hbu);
  if (!SummaryFits(run.hops, run.size, hbu, total)) {
    ShowErrorBox("These figures are too large to show:",
                 "check the size, the HBU and the amounts.");
    return;
  }
  ClearArea(5, ScreenRows - 1, kWorkLeft, kWorkRight);
  FastPrint("SUMMARY", 6, 46, AttrYellowOnBlue);
  FastPrint(std::string(9, glyph::kDoubleLine), 7, 45, AttrCyanOnBlue);
  FastPrint("oz.  Variety            AAU       HBU", 9, 32, AttrYellowOnBlue);
  const std::string rule(39, glyph::kDoubleLine);
  FastPrint(rule, 10, 31, AttrCyanOnBlue);
  for (int16_t k = 1; k <= c; ++k) {
    const HbuHop& hop = run.hops[k];
    PrintNumberAt(k + 10, 31, "##.#", hop.ounces, BrightWhite);
    PrintAt(k + 10, 37, hop.name, BrightWhite);
    PrintNumberAt(k + 10, 55, "##.#", hop.aau, BrightWhite);
    PrintNumberAt(k + 10, 64, "###.#", hbu[k], BrightWhite);
  }
  FastPrint(rule, c + 11, 31, AttrCyanOnBlue);
  FastPrint("Total HBU: ", c + 12, 54, AttrYellowOnBlue);
  Color(Yellow, Blue);
  Locate(c + 12, 64);
  PrintUsing("###.#", total);
  FastPrint("Length (Gallons):", c + 13, 47, AttrBrightOnBlue);
  PrintNumberAt(c + 13, 65, "##.#", run.size, BrightWhite);
  WaitPrompt();
}

}  // namespace

float OuncesForShare(int16_t percentage, float aau, float totalHbu) {
  return percentage / (aau * 100) * totalHbu;
}

float SizeForHbu(const std::vector<HbuHop>& hops, float batchHbu) {
  float alpha = 0;
  for (size_t k = 1; k < hops.size(); ++k) alpha = alpha + hops[k].ounces * hops[k].aau;
  return alpha / batchHbu;
}

float HbuPerGallon(float ounces, float aau, float size) { return ounces * aau / size; }

HbuMode HbuModeFor(float size, float batchHbu) {
  if (size > 0) return batchHbu == 0 ? HbuMode::Hbu : HbuMode::Hops;
  return batchHbu != 0 ? HbuMode::Size : HbuMode::None;
}

void OuncesForPercentages(std::vector<HbuHop>& hops, float size, float batchHbu) {
  const float total = size * batchHbu;
  for (size_t k = 1; k < hops.size(); ++k) {
    HbuHop& hop = hops[k];
    hop.ounces = OuncesForShare(hop.percentage, hop.aau, total);
  }
}

float HbuSummary(const std::vector<HbuHop>& hops, float size, std::vector<float>& hbu) {
  hbu.assign(hops.size(), 0);
  float total = 0;
  for (size_t k = 1; k < hops.size(); ++k) {
    hbu[k] = HbuPerGallon(hops[k].ounces, hops[k].aau, size);
    total = total + hbu[k];
  }
  return total;
}

bool SummaryFits(const std::vector<HbuHop>& hops, float size, const std::vector<float>& hbu,
                 float total) {
  bool fit = FitsPicture("##.#", size) && FitsPicture("###.#", total);
  for (size_t k = 1; k < hops.size(); ++k) {
    fit = fit && FitsPicture("##.#", hops[k].ounces) && FitsPicture("###.#", hbu[k]);
  }
  return fit;
}

void HbuApproach() {
  std::string title = std::string(1, glyph::kAlpha) + "-Acid Calculation, HBU Approach";
  TitleBar(title);
  FastPrint("Size (Gallons):", 6, 25, AttrBrightOnBlue);
  FastPrint("Batch HBU's:", 6, 55, AttrBrightOnBlue);
  DrawSuggestions();
  HbuRun run;
  AskTopValues(run);
  run.mode = HbuModeFor(run.size, run.batchHbu);
  if (run.mode == HbuMode::None) return;
  ClearArea(8, ScreenRows - 2, 23, 78);
  int16_t varieties = 0;
  if (!AskVarietyCount(run.count) || !ReadVarieties(varieties, run.table) ||
      !ChooseVarieties(run)) {
    return;
  }
  const bool entered = run.mode == HbuMode::Hops ? EnterShares(run) : EnterOunces(run);
  if (entered) ShowSummary(run);
}
