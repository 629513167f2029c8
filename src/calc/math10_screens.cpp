// The calculations menu and its screens: alcohol by weight and by volume, Celsius and
// Fahrenheit, potential alcohol, the hydrometer's temperature correction, the flavour peak
// and keg carbonation.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "calc/math10.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "screen/window.h"
#include "shell/choices.h"
#include "shell/help.h"
#include "shell/helpers.h"

namespace {

const std::string kDegree(1, glyph::kDegree);

constexpr int16_t kItemCount = 9;
constexpr int16_t kSeparatorItem = 8, kExitItem = 9;
const std::string kItems[kItemCount] = {
    "   %Wt <-> %Vol  ", "    " + kDegree + "C <-> " + kDegree + "F    ",
    "Potential Alcohol", "S.G. Corrections ",
    "   Flavor Peak   ", " Keg Carbonation ",
    "      Help!      ", std::string(17, glyph::kDoubleLine),
    "   Exit to Main  "};

// The field every conversion asks its figure in, and the rows of the two-field screens.
constexpr int16_t kFieldRow = 8, kFieldColumn = 65, kFieldWidth = 5;
constexpr int16_t kSecondFieldRow = 10;

void RunItem(int16_t item) {
  switch (item) {
    case 1:
      ConvertAlcohol();
      break;
    case 2:
      ConvertTemperature();
      break;
    case 3:
      PotentialAlcohol();
      break;
    case 4:
      CorrectGravity();
      break;
    case 5:
      FlavorPeak();
      break;
    case 6:
      KegCarbonation();
      break;
    case 7:
      ShowHelp("Math Option");
      break;
    default:
      break;
  }
}

// A screen's title, and the range of its figures in a message under it at the column.
void ShowTitleAndRange(const std::string& titleText, const std::string& rangeText, int16_t column) {
  std::string title = titleText, range = rangeText;
  TitleBar(title);
  ShowMessage(range, 5, column, AttrBrightOnCyan);
}

// A double frame of the given inside width and rows, its top left corner at (top, left).
void DrawFrame(int16_t top, int16_t left, int16_t width, int16_t insideRows, int16_t attribute) {
  const std::string rule(static_cast<size_t>(width), glyph::kDoubleLine);
  const std::string bar(1, glyph::kDoubleBar);
  FastPrint(glyph::kDoubleTopLeft + rule + glyph::kDoubleTopRight, top, left, attribute);
  for (int16_t row = 1; row <= insideRows; ++row) {
    FastPrint(bar + std::string(static_cast<size_t>(width), ' ') + bar,
              static_cast<int16_t>(top + row), left, attribute);
  }
  FastPrint(glyph::kDoubleBottomLeft + rule + glyph::kDoubleBottomRight,
            static_cast<int16_t>(top + insideRows + 1), left, attribute);
}

// The shadow of a frame drawn by DrawFrame: a column of full blocks on its right and a row of
// upper halves under it, each one cell out.
void DrawFrameShadow(int16_t top, int16_t left, int16_t width, int16_t insideRows) {
  const auto right = static_cast<int16_t>(left + width + 2);
  const auto below = static_cast<int16_t>(top + insideRows + 2);
  for (int16_t row = static_cast<int16_t>(top + 1); row < below; ++row) {
    FastPrint(std::string(1, glyph::kFullBlock), row, right, AttrBlackOnBlue);
  }
  FastPrint(std::string(static_cast<size_t>(width + 2), glyph::kUpperHalf), below,
            static_cast<int16_t>(left + 1), AttrBlackOnBlue);
}

// A brown box of credits with a shadow: three inside rows, the lines from the second column
// inside it.
void DrawCreditBox(int16_t top, int16_t left, int16_t width,
                   const std::vector<std::string>& lines) {
  DrawFrame(top, left, width, 3, AttrBlackOnBrown);
  for (size_t i = 0; i < lines.size(); ++i) {
    FastPrint(lines[i], static_cast<int16_t>(top + 1 + i), static_cast<int16_t>(left + 2),
              AttrBrightOnBrown);
  }
  DrawFrameShadow(top, left, width, 3);
}

// The note under the alcohol conversion: a brown box over a black one that shows below and to
// the right of it as its shadow.
void ShowAlcoholNote() {
  const auto top = static_cast<int16_t>(ScreenRows - 5);
  ExplodeWindow("", 1, static_cast<int16_t>(top + 1), 26, static_cast<int16_t>(ScreenRows - 1), 76,
                AttrBrightOnBlack, 0, 1, 0);
  DrawFrame(top, 25, 48, 2, AttrBlackOnBrown);
  FastPrint("Values are assumed to be at 25" + kDegree + " C (77" + kDegree + " F), and",
            static_cast<int16_t>(top + 1), 27, AttrBrightOnBrown);
  FastPrint(" are based on a mix of ethanol and water only.", static_cast<int16_t>(top + 2), 27,
            AttrBrightOnBrown);
}

// The keg screen's box of suggested volumes by beer style.
void ShowSuggestedVolumes() {
  DrawFrame(6, 31, 36, 5, AttrBlackOnCyan);
  FastPrint(glyph::kDoubleTeeRight + std::string(36, glyph::kDoubleLine) + glyph::kDoubleTeeLeft, 8,
            31, AttrBlackOnCyan);
  FastPrint("Suggested CO2 Volumes:", 7, 39, AttrYellowOnCyan);
  FastPrint("British Style Beers - 1.00 to 2.40", 9, 33, AttrBrightOnCyan);
  FastPrint("Most Other Beers    - 2.40 to 2.85", 10, 33, AttrBrightOnCyan);
  FastPrint("Highly Carbonated   - 2.85 to 2.95", 11, 33, AttrBrightOnCyan);
  DrawFrameShadow(6, 31, 36, 5);
}

// T(1) to T(30) for the volumes from VOL_CO2.DAT. A missing or short file, or one whose
// temperatures do not rise with the pressure, is named in an error box and false returned.
bool ReadCarbonationTemperatures(float volumes, std::vector<float>& temperatures) {
  CarbonationTable coefficients;
  if (!ReadOrShowError([&] { ReadCarbonationTable(coefficients); })) return false;
  temperatures = CarbonationTemperatures(coefficients, volumes);
  if (TemperaturesRise(temperatures)) return true;
  ShowErrorBox("The temperatures in VOL_CO2.DAT", "do not rise with the pressure.");
  return false;
}

// The batch temperatures the keg screen takes.
std::string KegRangeText(int16_t lowest, int16_t highest) {
  return " (Integer values between " + std::to_string(lowest) + " and " + std::to_string(highest) +
         kDegree + " F) ";
}

// A field's prompt, ending a blank before the field's row starts at column 64.
void ShowPrompt(const std::string& text, int16_t row) {
  FastPrint(text, row, static_cast<int16_t>(64 - text.size()), AttrBrightOnBlue);
}

// Blanks the conversions' field of a width and the column before it, so that no typed
// character stands beside the figure printed there.
void ClearField(int16_t width) {
  ClearArea(kFieldRow, kFieldRow, kFieldColumn - 1, static_cast<int16_t>(kFieldColumn + width - 1));
}

// The F.G., from the lowest reading up to the O.G.; left empty, the one 75 % attenuation
// gives. False after Esc.
bool AskFinalGravity(float original, float& final) {
  for (;;) {
    std::string exitKey;
    const std::string text = AskField(kSecondFieldRow, kFieldColumn, kFieldWidth, "F", exitKey);
    if (exitKey == std::string(1, kKeyEsc)) return false;
    if (text.empty()) {
      final = AssumedFinalGravity(original);
      return true;
    }
    final = Val(text);
    if (final >= kLowestFinalGravity && final <= original) return true;
  }
}

// A gravity with three decimals where its field was.
void ShowGravity(float gravity, int16_t row) {
  FastPrint(FormatUsing("#.###", gravity), row, kFieldColumn, AttrBrightOnBlue);
}

// An answer box of one or two lines, centred on column 49 as the flavour peak's.
void ShowCentredAnswer(int16_t top, const std::string& line1, const std::string& line2) {
  const auto longest = static_cast<float>(std::max(line1.size(), line2.size()));
  InfoBox(top, static_cast<int16_t>(49 - Cint(longest / 2 + 0.5f)), line1, line2);
}

// Reads TEMPCORR.DAT; a missing or bad file, or one without rows, is named in an error box
// and false returned.
bool ReadCorrections(int16_t& count, std::vector<TempCorrRow>& table) {
  if (!ReadOrShowError([&] { ReadTempCorrTable(count, table); })) return false;
  if (count > 0) return true;
  ShowErrorBox("No corrections in TEMPCORR.DAT", "");
  return false;
}

}  // namespace

void CalculationsMenu() {
  std::vector<std::string> items(kItemCount + 1);
  for (;;) {
    int16_t choice = CalcMenuChoice;
    ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
    std::string title = "Calculations & Conversions";
    TitleBar(title);
    // Filled afresh each time: the menu hands its items back trimmed.
    std::copy(std::begin(kItems), std::end(kItems), items.begin() + 1);
    std::string heading = "Option?";
    AskMenu(heading, 6, 39, kItemCount, 21, items, choice);
    ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
    if (choice == 0 || choice == kExitItem) {
      MouseCursor(kMouseShow, MousePresent);
      return;
    }
    RunItem(choice);
    if (choice != kSeparatorItem) CalcMenuChoice = choice;
  }
}

void ConvertAlcohol() {
  // Above 100 % the figures mean nothing, and the conversion from volume divides by zero.
  ShowTitleAndRange("% Alcohol by Weight to/from % Alcohol by Volume.",
                    " Values Must be Greater than 0, up to 100. ", 28);
  ShowAlcoholNote();
  ShowPrompt("Enter the value to be converted:", kFieldRow);
  float value = 0;
  if (!AskValue(kFieldRow, kFieldColumn, kFieldWidth, kSmallestPercent, kLargestPercent, value))
    return;
  const std::string input = " " + ValueText(value);
  ClearField(kFieldWidth);
  FastPrint(input + "%", kFieldRow, 64, AttrBrightOnBlue);
  const int16_t answer =
      AskChoice(11, 36, "Is the above value % by: ", "", "< Volume >", "< Weight >", 3, 3);
  ClearArea(5, WorkBottom(), kWorkLeft, kWorkRight);
  const bool byVolume = answer == 1;
  const float result = byVolume ? WeightFromVolume(value) : VolumeFromWeight(value);
  const std::string output = " " + ValueText(result);
  const std::string message = byVolume ? input + "% by Volume =" + output + "% by Weight "
                                       : input + "% by Weight =" + output + "% by Volume ";
  const auto length = static_cast<float>(message.size());
  InfoBox(10, static_cast<int16_t>(49 - Cint(length / 2)), message, "");
}

void ConvertTemperature() {
  ShowTitleAndRange("Conversions between Centigrade & Fahrenheit Units.",
                    "Values between -999.9 and 999.9", 33);
  ShowPrompt("Enter the value to be converted:", kFieldRow);
  float value = 0;
  // One character wider than the other fields, so that -999.9 can be typed.
  if (!AskValue(kFieldRow, kFieldColumn, kFieldWidth + 1, -kLargestDegrees, kLargestDegrees, value))
    return;
  const std::string input = " " + ShortValueText(value);
  ClearField(kFieldWidth + 1);
  FastPrint(input, kFieldRow, 64, AttrBrightOnBlue);
  const int16_t answer = AskChoice(11, 34, "     Is the above value      ", "",
                                   "< " + kDegree + "F >", "< " + kDegree + "C >", 4, 4);
  if (answer == 0) return;
  ClearArea(5, WorkBottom(), kWorkLeft, kWorkRight);
  const bool fahrenheit = answer == 1;
  const float result = fahrenheit ? CelsiusFromFahrenheit(value) : FahrenheitFromCelsius(value);
  const std::string output = " " + ShortValueText(result);
  const std::string message = fahrenheit ? input + kDegree + " F =" + output + kDegree + " C "
                                         : input + kDegree + " C =" + output + kDegree + " F ";
  const auto length = static_cast<float>(message.size());
  InfoBox(11, static_cast<int16_t>(49 - Cint(length / 2 + 0.5f)), message, "", " < OK >", 4);
}

void PotentialAlcohol() {
  ShowTitleAndRange("Potential Alcohol from the Original and Final Gravity",
                    "Gravities between 1.000 and 1.200", 32);
  ShowPrompt("Enter the original gravity (O.G.):", kFieldRow);
  ShowPrompt("Enter the final gravity (F.G.):", kSecondFieldRow);
  FastPrint("(" + FormatUsing("#.###", kLowestFinalGravity) +
                " up to the O.G.; left empty, 75% attenuation)",
            kSecondFieldRow + 1, 25, AttrYellowOnBlue);
  float original = 0, final = 0;
  if (!AskValue(kFieldRow, kFieldColumn, kFieldWidth, kLowestGravity, kHighestGravity, original)) {
    return;
  }
  ShowGravity(original, kFieldRow);
  if (!AskFinalGravity(original, final)) return;
  ShowGravity(final, kSecondFieldRow);
  ClearArea(kSecondFieldRow + 1, kSecondFieldRow + 1, kWorkLeft, kWorkRight);
  const float byVolume = AlcoholFromGravities(original, final);
  ShowCentredAnswer(13, " Alcohol by Volume = " + ValueText(byVolume) + "% ",
                    " Alcohol by Weight = " + ValueText(WeightFromVolume(byVolume)) + "% ");
}

void CorrectGravity() {
  ShowTitleAndRange("Hydrometer Reading Corrected for Temperature",
                    "Readings between 0.990 and 1.200", 32);
  int16_t count = 0;
  std::vector<TempCorrRow> table;
  if (!ReadCorrections(count, table)) return;
  float lowest = 0, highest = 0;
  TempCorrRange(table, count, lowest, highest);
  ShowPrompt("Enter the hydrometer reading:", kFieldRow);
  ShowPrompt("Enter the sample's temperature (" + kDegree + "F):", kSecondFieldRow);
  FastPrint("(Values between" + NumberText(lowest) + " and" + NumberText(highest) + kDegree + " F)",
            kSecondFieldRow + 1, 32, AttrYellowOnBlue);
  float reading = 0, temperature = 0;
  if (!AskValue(kFieldRow, kFieldColumn, kFieldWidth, kLowestReading, kHighestGravity, reading) ||
      !AskValue(kSecondFieldRow, kFieldColumn, kFieldWidth, lowest, highest, temperature)) {
    return;
  }
  ShowGravity(reading, kFieldRow);
  const float corrected = CorrectedGravity(reading, TempCorrFactor(table, count, temperature));
  ShowCentredAnswer(13, " Corrected reading = " + FormatUsing("#.###", corrected) + " ", "");
}

void FlavorPeak() {
  std::string title = "Flavor Peak Estimation";
  TitleBar(title);
  DrawCreditBox(18, 23, 52,
                {"How the estimate is made:", "a homebrewing rule of thumb gives 3 days for each",
                 "gravity point above 1.020 (a Brix degree is 4)."});
  float reading = 0;
  for (;;) {
    FastPrint("Enter the Initial Hydrometer Reading:", 7, 24, AttrBrightOnBlue);
    FastPrint("(Must be between 1.020 & 1.100, [5" + kDegree + " & 25" + kDegree + " Brix])", 9, 25,
              AttrYellowOnBlue);
    const std::string text = AskField(7, 62, 5, "F");
    if (text.empty()) return;
    reading = Val(text);
    if (FlavorPeakTakes(reading)) break;
  }
  ClearArea(7, 7, 24, 33);
  ClearArea(9, 9, 22, 78);
  bool brix = IsBrixReading(reading);
  if (!brix) {
    ClearArea(14, 14, kWorkLeft, kWorkRight);
    brix = AskChoice(10, 36, "Is the above value", "", "< S.G. >", "< " + kDegree + "Brix >", 3,
                     4) != 1;
  }
  // The reading replaces what was typed: cleared first, since "##" is narrower.
  ClearArea(7, 7, 62, 66);
  Color(BrightWhite, Blue);
  Locate(7, 62);
  PrintUsing(brix ? "##" : "#.###", reading);
  const float gravity = brix ? GravityFromBrix(reading) : reading;
  ClearArea(14, 14, kWorkLeft, kWorkRight);
  const float days = FlavorPeakDays(gravity);
  ShowCentredAnswer(10, " Flavor Peak in" + NumberText(days) + " days. ",
                    "             or" + NumberText(FlavorPeakWeeks(days)) + " weeks. ");
}

void KegCarbonation() {
  std::string title = "Carbonating Keg Beer with Bottled CO2";
  TitleBar(title);
  DrawCreditBox(19, 22, 54,
                {"Pressures fitted from the CO2 solubility relation",
                 "behind the common homebrew carbonation charts, in",
                 "VOL_CO2.DAT; closest from 2.0 to 3.0 volumes."});
  ShowSuggestedVolumes();
  float volumes = 0;
  for (;;) {
    FastPrint("Input the volume of CO2 desired:", 15, 31, AttrBrightOnBlue);
    FastPrint(" (Values between 1.00 and 4.00) ", 16, 31, AttrBrightOnCyan);
    const std::string text = AskField(15, 64, 4, "F");
    if (text.empty()) return;
    volumes = Val(text);
    if (KegTakesVolumes(volumes)) break;
  }
  ClearArea(6, 16, kWorkLeft, kWorkRight);
  std::vector<float> temperatures;
  if (!ReadCarbonationTemperatures(volumes, temperatures)) return;
  int16_t lowest = 0, highest = 0;
  KegTemperatureRange(temperatures, lowest, highest);
  if (lowest > highest) {
    ShowErrorBox("At these volumes VOL_CO2.DAT has no",
                 "batch temperature from 0 to 99" + kDegree + " F.");
    return;
  }
  int16_t t = 0;
  for (;;) {
    FastPrint("Input the temperature of the batch (" + kDegree + "F):", 5, 28, AttrBrightOnBlue);
    FastPrint(KegRangeText(lowest, highest), 7, 28, AttrBrightOnCyan);
    const std::string text = AskField(5, 69, 2, "I");
    if (text.empty()) return;
    t = Cint(Val(text));
    if (KegTakesTemperature(temperatures, t)) break;
  }
  ClearArea(5, 7, kWorkLeft, kWorkRight);
  FastPrint("Temperature of the batch:", 6, 34, AttrBrightOnBlue);
  Color(BrightWhite, Blue);
  Locate(6, 60);
  PrintUsing("##", t);
  Print(kDegree + " F");
  FastPrint("Volume of CO2 desired:", 8, 36, AttrBrightOnBlue);
  Locate(8, 59);
  PrintUsing("#.##", volumes);
  const std::string line1 = " Carbonate the keg to ";
  const std::string line2 = "       " + std::to_string(KegPressure(temperatures, t)) + " P.S.I. ";
  InfoBox(11, static_cast<int16_t>(49 - Int(static_cast<float>(line1.size()) / 2 + 0.5f)), line1,
          line2);
}
