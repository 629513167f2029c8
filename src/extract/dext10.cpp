#include "extract/dext10.h"

#include <algorithm>

#include "core/alcohol.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "core/listoutput.h"
#include "extract/dext10_design.h"
#include "extract/dext10_keep.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "utilities/util10_format.h"

namespace {

const std::string kRule(57, glyph::kDoubleLine);  // under the headings and the chosen ingredients
constexpr int16_t kMostIngredients = 4;
// The largest amount of an ingredient, in its picture "##.##".
constexpr float kMostAmount = 99.99f;

// The state of one run of the design. Rows of the lower half count from the number of
// ingredients chosen: chosenCount + 10 holds the totals, + 11 the gallons, + 12 the S.G.,
// + 13 the share from grains, + 14 to + 17 the questions.
struct BrewRun {
  int16_t mash = 0, sparge = 0;  // efficiencies, percent
  int16_t count = 0;
  std::vector<Ingredient> table;
  int16_t listRows = 0;
  int16_t current = 0;          // the tag list's current line, kept between its calls
  std::vector<int16_t> chosen;  // the chosen entries, in table order
  int16_t chosenCount = 0;
  bool hasSugar = false, hasGrain = false;
  float grainExtract = 0, length = 0;
  float currentExtract = 0, currentGallons = 0;
  float percentFromGrains = 100, sugarTarget = 0, sugarTotal = 0;
  float boilGallons = 0;
  float gravity = 0;  // the S.G. last shown in the boil column
  std::vector<KeptAdjustment> adjustments;
  // The fields' starting texts: an opened design's kept values, else empty.
  std::vector<std::string> startAmounts;  // by table entry
  std::string startLength, startShare, startBoil;
  std::vector<KeptAdjustment> keptAdjustments;
};

bool IsSugar(const Ingredient& entry) { return entry.kind == "S"; }

float ExtractOf(const BrewRun& run, const Ingredient& entry) {
  return IngredientExtract(entry.kind, entry.amount, entry.degrees, run.mash, run.sparge);
}

// True when sugars of this total keep the design within the screen, the bracketed figure
// too: it is what they still have to give, below 0 once they pass their target.
bool SugarsFit(const BrewRun& run, float sugarTotal) {
  return DesignFits(sugarTotal + run.grainExtract, run.currentGallons) &&
         FitsPicture("###.##", run.sugarTarget - sugarTotal);
}

// Asks for gallons until the extract gives a design that fits in them; false when the field
// is left empty or at 0.
bool AskGallons(int16_t row, int16_t column, float extract, float& gallons,
                const std::string& start) {
  float value = 0;
  do {
    if (!AskValue(row, column, 4, 0, kNoLimit, value, start) || value == 0) return false;
  } while (!DesignFits(extract, value));
  gallons = value;
  return true;
}

void PrintPercentAt(int16_t row, int16_t column, float value, int16_t foreground) {
  PrintNumberAt(row, column, "###", value, foreground);
  Print("%");
}

// "Mashing =  85%": the number text right-aligned in four columns.
std::string EfficiencyLine(const std::string& label, int16_t percent) {
  const std::string number = NumberText(percent);
  const size_t blanks = number.size() < 4 ? 4 - number.size() : 0;
  return label + std::string(blanks, ' ') + number + "%";
}

// Asks for an S.G. from 1.001 to 1.200 until the gallons in which the extract gives it fit
// their place; false when left empty or at 0.
bool AskGravity(int16_t row, int16_t column, float extract, float& gravity, float& gallons,
                const std::string& start) {
  for (;;) {
    if (!AskValue(row, column, 5, 0, kNoLimit, gravity, start) || gravity == 0) return false;
    const int16_t points = Cint(gravity * 1000 - 1000);
    if (points < 1 || points > kHighestPoints) continue;
    const float fitting = GravityGallons(extract, points);
    if (fitting > 0 && FitsPicture("##.##", fitting)) {
      gallons = fitting;
      return true;
    }
  }
}

// Reads both files and shows the efficiencies under the side menu. A file that is missing
// or ends too soon is named in an error box; false then.
bool ReadTables(BrewRun& run) {
  const bool read = ReadOrShowError([&] {
    ReadEfficiencies(run.mash, run.sparge);
    FastPrint(EfficiencyLine("Mashing =", run.mash), ScreenRows - 2, 3, AttrYellowOnBlack);
    FastPrint(EfficiencyLine("Sparging =", run.sparge), ScreenRows - 1, 2, AttrYellowOnBlack);
    ReadExtractTable(run.count, run.table);
  });
  if (!read) return false;
  run.listRows = std::min<int16_t>(run.count, ScreenRows - 15);
  return true;
}

// Mends the desktop frame where the summary box stood and removes the efficiencies.
void LeaveDesign() {
  FastPrint(std::string(1, glyph::kDoubleBar), ScreenRows - 3, 20, AttrBrightOnBlue);
  FastPrint(std::string(1, glyph::kDoubleLine), ScreenRows, 32, AttrBrightOnBlue);
  FastPrint(std::string(15, ' '), ScreenRows - 2, 3, AttrBrightOnBlack);
  FastPrint(std::string(16, ' '), ScreenRows - 1, 2, AttrBrightOnBlack);
}

// Shows the tag list with the entries' flags as tags and returns the number tagged.
int16_t TagIngredients(BrewRun& run) {
  ClearArea(kWorkTop + 2, WorkBottom(), kWorkLeft, kWorkRight);
  std::string message = " Choose up to 4 ingredients to use in your brew. ";
  ShowMessage(message, ScreenRows - 2, 25, AttrBrightOnCyan);
  std::vector<std::string> lines(run.count + 1);
  std::vector<int16_t> tags(run.count + 1);
  for (int i = 1; i <= run.count; ++i) {
    lines[i] = run.table[i].listLine;
    tags[i] = run.table[i].chosen;
  }
  const int16_t tagCount =
      AskTags(std::string(" Use...                      ") + glyph::kDegree + "Ext", 5, 32,
              run.listRows, 36, run.count, lines, tags, run.current);
  for (int i = 1; i <= run.count; ++i) run.table[i].chosen = tags[i];
  ClearArea(ScreenRows - 2, ScreenRows - 1, kWorkLeft, kWorkRight);
  return tagCount;
}

// The tagged entries become the chosen ones.
void MarkChosen(BrewRun& run) {
  run.chosen.clear();
  run.hasSugar = run.hasGrain = false;
  for (int i = 1; i <= run.count; ++i) {
    Ingredient& entry = run.table[i];
    if (entry.chosen == 0) continue;
    entry.chosen = -1;
    run.chosen.push_back(i);
    if (IsSugar(entry)) {
      run.hasSugar = true;
    } else {
      run.hasGrain = true;
    }
  }
  run.chosenCount = static_cast<int16_t>(run.chosen.size());
}

void ClearChosen(BrewRun& run) {
  for (Ingredient& entry : run.table) entry.chosen = 0;
}

void ShowChosen(const BrewRun& run) {
  FastPrint("You have chosen these ingredients for your brew:", 5, 26, AttrYellowOnBlue);
  FastPrint(std::string("Ingredient       ") + glyph::kDegree + "Extract", 7, 30, AttrBrightOnBlue);
  FastPrint(kRule, 8, 22, AttrCyanOnBlue);
  int16_t row = 8;
  for (const int16_t i : run.chosen) {
    ++row;
    PrintAt(row, 22, run.table[i].name, BrightWhite);
    PrintNumberAt(row, 48, "###.##", run.table[i].degrees, Yellow);
  }
}

// Up to four ingredients, at least one of them a grain or an extract, confirmed by the
// brewer; false when he leaves instead.
bool ChooseIngredients(BrewRun& run) {
  for (;;) {
    if (TagIngredients(run) > kMostIngredients) continue;
    MarkChosen(run);
    if (run.chosenCount == 0) return false;
    if (!run.hasGrain) {
      InfoBox(CenterRow - 2, 25, " Your brew must contain at least 1 grain/extract. ",
              "        Please reselect your ingredients.");
      ClearChosen(run);
      continue;
    }
    ShowChosen(run);
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer != 2) return answer == 1;
    ClearChosen(run);
  }
}

// The amount of every grain and extract, asked again from the first until confirmed.
bool EnterGrainAmounts(BrewRun& run) {
  const int16_t c = run.chosenCount;
  FastPrint(kRule, c + 9, 22, AttrCyanOnBlue);
  InfoBox(ScreenRows - 7, 23, " Enter the amount of GRAIN/EXTRACT you wish to use. ",
          "         (values are in pounds, cans, etc.)         ");
  FastPrint("Grain", 7, 58, AttrBrightOnBlue);
  for (;;) {
    float total = 0;
    int16_t row = 8;
    for (const int16_t i : run.chosen) {
      Ingredient& entry = run.table[i];
      ++row;
      if (!IsSugar(entry)) {
        do {
          if (!AskValue(row, 58, 5, 0, kMostAmount, entry.amount, run.startAmounts[i])) {
            return false;
          }
        } while (!FitsPicture("###.##", total + ExtractOf(run, entry)));
        PrintNumberAt(row, 58, "##.##", entry.amount, Yellow);
        total = total + ExtractOf(run, entry);
      }
      PrintAt(c + 10, 39, "Total Extract =   ", Yellow);
      PrintUsing("###.##", total);
    }
    run.grainExtract = total;
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer == 1) return true;
  }
}

// The batch length and the first S.G.; false when the length is 0 or left empty.
bool EnterLength(BrewRun& run) {
  const int16_t c = run.chosenCount;
  FastPrint("Length (Gallons) =", c + 11, 36, AttrBrightOnBlue);
  if (!AskGallons(c + 11, 59, run.grainExtract, run.length, run.startLength)) return false;
  PrintNumberAt(c + 11, 58, "##.##", run.length, Yellow);
  PrintAt(c + 12, 35, "Est. S.G. of Wort =", Yellow);
  PrintNumberAt(c + 12, 58, "#.###", SpecificGravity(run.grainExtract, run.length), Yellow);
  run.currentExtract = run.grainExtract;
  run.currentGallons = run.length;
  ShowAlcoholBox(run.currentExtract, run.currentGallons);
  return true;
}

// With a sugar chosen, the share of the final extract the grains are to supply (80 when
// left empty) and so the extract the sugars must make up.
void EnterGrainShare(BrewRun& run) {
  const int16_t c = run.chosenCount;
  run.percentFromGrains = 100;
  run.sugarTarget = 0;
  if (run.hasSugar) {
    InfoBox(ScreenRows - 7, 26,
            std::string(" Of the total ") + glyph::kDegree + "Extract in the final wort, enter ",
            "     the % you want derived from the GRAINS.    ");
    FastPrint("Total from grains =", c + 13, 35, AttrBrightOnBlue);
    for (;;) {
      std::string exitKey;
      const std::string text = EditField(c + 13, 60, 3, "I", run.startShare, 0, exitKey);
      run.percentFromGrains = text.empty() ? 80 : Val(text);
      if (run.percentFromGrains < 1 || run.percentFromGrains > 100) continue;
      run.sugarTarget = SugarTarget(run.grainExtract, run.percentFromGrains);
      if (DesignFits(run.grainExtract + run.sugarTarget, run.currentGallons)) break;
    }
    PrintPercentAt(c + 13, 59, run.percentFromGrains, BrightWhite);
  }
  run.currentExtract = run.grainExtract + run.sugarTarget;
  ShowAlcoholBox(run.currentExtract, run.currentGallons);
}

// The amount of every sugar, showing after each what is still missing, until confirmed;
// false when a field is left empty. Nothing to ask when the grains supply it all.
bool EnterSugarAmounts(BrewRun& run) {
  if (!run.hasSugar || run.percentFromGrains == 100) return true;
  const int16_t c = run.chosenCount;
  InfoBox(ScreenRows - 7, 26, " Enter the amount of each SUGAR you wish to use. ",
          "             (values are in pounds.)           ");
  FastPrint("Sugar", 7, 66, AttrBrightOnBlue);
  PrintNumberAt(c + 10, 65, "###.##", run.sugarTarget, BrightWhite);
  int16_t answer = 0;
  do {
    run.sugarTotal = 0;
    int16_t row = 8;
    for (const int16_t i : run.chosen) {
      Ingredient& entry = run.table[i];
      ++row;
      if (!IsSugar(entry)) continue;
      do {
        if (!AskValue(row, 66, 5, 0, kMostAmount, entry.amount, run.startAmounts[i])) {
          return false;
        }
      } while (!SugarsFit(run, run.sugarTotal + ExtractOf(run, entry)));
      run.sugarTotal = run.sugarTotal + ExtractOf(run, entry);
      run.currentExtract = run.sugarTotal + run.grainExtract;
      PrintNumberAt(row, 65, "###.##", entry.amount, Yellow);
      PrintAt(c + 10, 64, "[", Yellow);
      PrintUsing("###.##", run.sugarTarget - run.sugarTotal);
      Print("]");
      PrintNumberAt(c + 12, 66, "#.###", SpecificGravity(run.currentExtract, run.currentGallons),
                    Yellow);
      PrintPercentAt(c + 13, 67, GrainShare(run.grainExtract, run.currentExtract), Yellow);
      ShowAlcoholBox(run.currentExtract, run.currentGallons);
    }
    ConfirmEntries(answer);
  } while (answer == 2);
  PrintAt(c + 10, 64, " ", Yellow);
  PrintUsing("###.##", run.sugarTotal);
  Print(" ");
  PrintPercentAt(c + 13, 59, GrainShare(run.grainExtract, run.currentExtract), BrightWhite);
  FastPrint("    ", c + 13, 67, AttrBrightOnBlue);
  return true;
}

// The gallons left after the boil, shown in the boil column; false when 0 or left empty.
bool EnterBoilGallons(BrewRun& run) {
  const int16_t c = run.chosenCount;
  FastPrint("Gallons AFTER Boil =", c + 14, 33, AttrBrightOnBlue);
  if (!AskGallons(c + 14, 59, run.currentExtract, run.currentGallons, run.startBoil)) {
    return false;
  }
  run.boilGallons = run.currentGallons;
  run.gravity = SpecificGravity(run.currentExtract, run.currentGallons);
  ClearArea(c + 14, c + 14, 33, 79);
  FastPrint("Boil", 7, 74, AttrBrightOnBlue);
  PrintNumberAt(c + 10, 73, "###.##", run.currentExtract, BrightWhite);
  PrintNumberAt(c + 11, 74, "##.##", run.currentGallons, BrightWhite);
  PrintNumberAt(c + 12, 74, "#.###", run.gravity, BrightWhite);
  ShowAlcoholBox(run.currentExtract, run.currentGallons);
  return true;
}

// The opened design's kept adjustment that the next one made stands for, or none.
const KeptAdjustment* NextKeptAdjustment(const BrewRun& run) {
  const size_t next = run.adjustments.size();
  return next < run.keptAdjustments.size() ? &run.keptAdjustments[next] : nullptr;
}

// The starting text of the next adjustment's field: the kept one's value when it was of the
// same kind.
std::string AdjustmentStart(const BrewRun& run, bool length) {
  const KeptAdjustment* kept = NextKeptAdjustment(run);
  return kept != nullptr && kept->length == length ? ListNumber(kept->value) : "";
}

// A new total length; the S.G. it gives is shown as it falls, not rounded to whole points.
bool AdjustLength(BrewRun& run) {
  const int16_t c = run.chosenCount;
  ClearArea(c + 14, c + 17, kWorkLeft, kWorkRight);
  FastPrint("New Total Length =", c + 15, 56, AttrBrightOnBlue);
  const bool given =
      AskGallons(c + 15, 75, run.currentExtract, run.currentGallons, AdjustmentStart(run, true));
  ClearArea(c + 14, c + 17, kWorkLeft, kWorkRight);
  if (!given) return false;
  run.gravity = LengthGravity(run.currentExtract, run.currentGallons);
  PrintNumberAt(c + 11, 74, "##.##", run.currentGallons, BrightWhite);
  PrintNumberAt(c + 12, 74, "#.###", run.gravity, BrightWhite);
  run.adjustments.push_back({true, run.currentGallons, run.currentGallons, run.gravity});
  return true;
}

// A new S.G.: the gallons in which the current extract gives it.
bool AdjustGravity(BrewRun& run) {
  const int16_t c = run.chosenCount;
  ClearArea(c + 15, c + 17, kWorkLeft, kWorkRight);
  FastPrint("New S.G. = ", c + 15, 58, AttrBrightOnBlue);
  float gravity = 0;
  const bool given = AskGravity(c + 15, 70, run.currentExtract, gravity, run.currentGallons,
                                AdjustmentStart(run, false));
  ClearArea(c + 14, c + 17, kWorkLeft, kWorkRight);
  if (!given) return false;
  run.gravity = gravity;
  PrintNumberAt(c + 12, 74, "#.###", gravity, BrightWhite);
  PrintNumberAt(c + 11, 74, "##.##", run.currentGallons, BrightWhite);
  run.adjustments.push_back({false, gravity, run.currentGallons, gravity});
  return true;
}

// Adjustments of length or S.G., each from the one before, until the brewer declines. While
// an opened design has kept adjustments left, the questions start on the kept answers, so
// that Enter makes them again.
void AdjustFermenter(BrewRun& run) {
  for (;;) {
    const KeptAdjustment* kept = NextKeptAdjustment(run);
    if (AskChoice(ScreenRows - 7, 37, " Make an ADJUSTMENT in  ", " the primary fermenter? ",
                  "< No >", "< Yes >", 3, 3, kept != nullptr ? 2 : 1) != 2) {
      break;
    }
    const int16_t what = AskChoice(ScreenRows - 7, 37, " Adjust what? ", "", "< Length >",
                                   "< S.G. >", 3, 3, kept != nullptr && !kept->length ? 2 : 1);
    if (what == 0) break;
    // Without extract no number of gallons gives an S.G.: there is nothing to adjust.
    if (what == 2 && run.currentExtract <= 0) {
      InfoBox(ScreenRows - 7, 26, " With no extract there is no S.G. to adjust. ",
              "         The design stays as it was.         ");
      continue;
    }
    if (!(what == 1 ? AdjustLength(run) : AdjustGravity(run))) break;
    ShowAlcoholBox(run.currentExtract, run.currentGallons);
  }
}

// The design as it is kept: what was chosen and typed, and the figures shown, worked out
// from them as the command line works out a kept one.
KeptDesign DesignOf(const BrewRun& run) {
  KeptDesign design;
  design.mash = run.mash;
  design.sparge = run.sparge;
  for (const int16_t i : run.chosen) {
    const Ingredient& entry = run.table[i];
    design.ingredients.push_back({entry.kind, entry.name, entry.degrees, entry.amount, 0});
  }
  design.length = run.length;
  design.shareAsked = run.hasSugar;
  design.percentFromGrains = run.percentFromGrains;
  design.boilGallons = run.boilGallons;
  design.adjustments = run.adjustments;
  ComputeFigures(design);
  return design;
}

// Tags the opened design's ingredients with their amounts; one the table no longer has is
// named and left out.
void TagKept(BrewRun& run, const KeptDesign& kept) {
  run.startLength = ListNumber(kept.length);
  if (kept.shareAsked) run.startShare = ListNumber(kept.percentFromGrains);
  run.startBoil = ListNumber(kept.boilGallons);
  run.keptAdjustments = kept.adjustments;
  for (const KeptIngredient& wanted : kept.ingredients) {
    const auto found =
        std::find_if(run.table.begin() + 1, run.table.end(), [&](const Ingredient& entry) {
          return entry.kind == wanted.kind && entry.name == wanted.name;
        });
    if (found == run.table.end()) {
      InfoBox(ScreenRows - 7, 23,
              " No longer in the extract table, so left out: ", " " + wanted.name + " ");
      continue;
    }
    found->chosen = 1;
    found->amount = wanted.amount;
    run.startAmounts[found - run.table.begin()] = ListNumber(wanted.amount);
  }
}

// A new design, or a kept one opened; false when the brewer leaves instead.
bool StartDesign(BrewRun& run) {
  run.startAmounts.assign(run.table.size(), "");
  KeptDesign kept;
  const DesignStart start = ChooseDesignStart(kept);
  if (start == DesignStart::Opened) TagKept(run, kept);
  return start != DesignStart::Leave;
}

}  // namespace

void ReadExtractRecords(int16_t& count, std::vector<Ingredient>& table) {
  ReadTableFile("DEGEXT.DAT", 0, count, table, [](ListFile& file, Ingredient& entry) {
    entry.kind = ReadString(file);
    entry.name = ReadString(file);
    entry.degrees = ReadNumberWithin(file, "Degrees", 0, kMostDegrees);
  });
}

void ReadExtractTable(int16_t& count, std::vector<Ingredient>& table) {
  ReadExtractRecords(count, table);
  for (int i = 1; i <= count; ++i) {
    Ingredient& entry = table[i];
    entry.name.resize(std::min(entry.name.size(), kIngredientNameLength));
    entry.listLine = IngredientLine(entry.name, entry.degrees);
  }
}

std::string IngredientLine(const std::string& name, float degrees) {
  std::string text;
  int16_t width = 5;
  FormatNumber(degrees, text, 1, width);
  return name + std::string(kIngredientNameLength - name.size(), ' ') + text;
}

void ReadEfficiencies(int16_t& mash, int16_t& sparge) {
  ListFile file = OpenListFile("EFFIENCY.DAT");
  mash = Cint(ReadNumberWithin(file, "Efficiency", 1, 100));
  sparge = Cint(ReadNumberWithin(file, "Efficiency", 1, 100));
}

bool ExtractFits(float extract) { return FitsPicture("###.##", extract); }

bool GallonsFit(float gallons) { return gallons > 0 && FitsPicture("##.##", gallons); }

bool DesignFits(float extract, float gallons) {
  return ExtractFits(extract) && GallonsFit(gallons) &&
         Cint(extract / gallons + 1000) <= 1000 + kHighestPoints;
}

float SpecificGravity(float extract, float gallons) {
  return static_cast<float>(Cint(extract / gallons + 1000)) / 1000;
}

AlcoholBoxFigures AlcoholBox(float currentExtract, float currentGallons) {
  AlcoholBoxFigures figures;
  // The drop in gravity of a wort fermented to 75 % attenuation, from its whole points.
  const int16_t points = Cint(currentExtract / currentGallons);
  figures.byVolume = AlcoholByVolume(points * 0.75f / 1000);
  figures.byWeight = BoxWeightFromVolume(figures.byVolume);
  figures.finalPoints = Cint(currentExtract * 0.25f / currentGallons);
  return figures;
}

float IngredientExtract(const std::string& kind, float amount, float degrees, int16_t mash,
                        int16_t sparge) {
  if (kind == "S" || kind == "X") return amount * degrees;
  return amount * degrees * mash * sparge / 10000;
}

float SugarTarget(float grainExtract, float percentFromGrains) {
  return grainExtract * 100 / percentFromGrains - grainExtract;
}

int16_t GrainShare(float grainExtract, float currentExtract) {
  return Cint(grainExtract * 100 / currentExtract);
}

float LengthGravity(float extract, float gallons) { return (extract / gallons + 1000) / 1000; }

float GravityGallons(float extract, int16_t points) {
  return extract / static_cast<float>(points * 100) * 100;
}

std::string FinalGravityText(int16_t finalPoints) {
  const std::string digits = std::to_string(finalPoints);
  const char* const lead = digits.size() == 1 ? "@ 1.00" : digits.size() == 2 ? "@ 1.0" : "@ 1.";
  return lead + digits;
}

void ShowAlcoholBox(float currentExtract, float currentGallons) {
  const AlcoholBoxFigures figures = AlcoholBox(currentExtract, currentGallons);
  const std::string top = {glyph::kDoubleTeeRight, glyph::kDoubleLine, glyph::kDoubleLineTeeLeft};
  const std::string topRight = {glyph::kDoubleLineTeeRight, glyph::kDoubleLine,
                                glyph::kDoubleTopRight};
  FastPrint(top + "       " + topRight, ScreenRows - 3, 20, AttrBrightOnBlue);
  FastPrint(FinalGravityText(figures.finalPoints), ScreenRows - 3, 23, AttrYellowOnBlue);
  const std::string side(1, glyph::kDoubleBar);
  PrintAt(ScreenRows - 2, 20, side, BrightWhite);
  PrintUsing("##.##", figures.byVolume);
  Print("% (V) " + side);
  PrintAt(ScreenRows - 1, 20, side, BrightWhite);
  PrintUsing("##.##", figures.byWeight);
  Print("% (W) " + side);
  FastPrint(glyph::kDoubleBottomLeft + std::string(11, glyph::kDoubleLine) + glyph::kDoubleTeeUp,
            ScreenRows, 20, AttrBrightOnBlue);
}

void BrewDesign() {
  std::string title = kDesignTitle;
  TitleBar(title);
  BrewRun run;
  if (ReadTables(run) && StartDesign(run) && ChooseIngredients(run) && EnterGrainAmounts(run) &&
      EnterLength(run)) {
    EnterGrainShare(run);
    if (EnterSugarAmounts(run) && EnterBoilGallons(run)) {
      AdjustFermenter(run);
      KeptDesign design = DesignOf(run);
      WaitOrKeep(design, static_cast<int16_t>(run.chosenCount + 15));
    }
  }
  LeaveDesign();
}
