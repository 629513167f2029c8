// Every command gives the figures its screen shows for the same inputs: each case runs the
// screen on the headless machine, then the command on the same data files.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/math10.h"
#include "cli/calc.h"
#include "core/basic.h"
#include "extract/dext10.h"
#include "harness/machine.h"
#include "hops/acid10.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"

namespace {

// Each answer is typed after a pause, so that a box that drops the keys typed before it
// opened gets its own.
using Answers = std::vector<std::vector<std::string>>;

// Where the screen shows a figure: at a place (without the blanks around it), or with
// row 0 anywhere on the screen between two texts.
struct Spot {
  std::string key;
  int row = 0, column = 0, width = 0;
  std::string before, after;
};

struct Case {
  std::string name;
  std::string dataDir;
  std::function<void()> screen;
  Answers answers;
  std::vector<std::string> command;
  std::vector<Spot> spots;
};

// The command's figures, from its JSON output.
nlohmann::json Figures(const std::vector<std::string>& command, const std::string& context) {
  std::vector<std::string> arguments = {"--json"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  std::string out, err;
  EXPECT_EQ(calc::RunCalc(arguments, out, err), 0) << context << ": " << err;
  const nlohmann::json parsed = nlohmann::json::parse(out, nullptr, false);
  return parsed.is_object() ? parsed["figures"] : nlohmann::json::object();
}

void ExpectSameFigures(const Case& c) {
  Machine m{{.dataDir = c.dataDir, .prepareScreen = false}};
  for (const auto& answer : c.answers) {
    m.wait(0.5);
    for (const auto& key : answer) m.key(key);
  }
  EXPECT_NE(m.run([&] {
    StartUp();
    ClearArea(3, ScreenRows - 1, 21, 79);
    c.screen();
  }),
            RunEnd::Ended)
      << c.name;
  const nlohmann::json figures = Figures(c.command, c.name);
  for (const Spot& spot : c.spots) {
    ASSERT_TRUE(figures.contains(spot.key)) << c.name << ": " << spot.key;
    const std::string shown = figures[spot.key]["shown"];
    if (spot.row > 0) {
      EXPECT_EQ(Trim(m.text(spot.row, spot.column, spot.width)), shown)
          << c.name << ": " << spot.key << "\n"
          << m.screen();
    } else {
      EXPECT_NE(m.screen().find(spot.before + shown + spot.after), std::string::npos)
          << c.name << ": " << spot.key << " " << shown << "\n"
          << m.screen();
    }
  }
}

std::string Fixture(const std::string& name) { return fixture(name); }

// The brew design's light extract (50 degrees) at an amount, in a length.
Case Design(const std::string& amount, const std::string& extract, const std::string& length) {
  return {"sg " + extract + " in " + length,
          Fixture("extract/design"),
          BrewDesign,
          {{"L", "Space", "Enter"},
           {"Enter"},
           {"Enter"},
           {amount, "Enter"},
           {"Enter"},
           {length, "Enter"}},
          {"sg", "--extract", extract, "--gallons", length},
          {{"sg", 13, 58, 5},
           {"final_gravity_points", 22, 25, 5},
           {"alcohol_by_volume", 23, 21, 5},
           {"alcohol_by_weight", 24, 21, 5}}};
}

// The hop fixture: Fuggle 4.0, Willamette 5.0, Northern Brewer 8.0 and "No alpha" 0;
// utilization .000 up to 0 minutes, .153 up to 30 and .300 up to 60.
const std::string kHops = Fixture("hops/screens");

Case IbuOfWillamette(const std::string& gravity) {
  return {"ibu of Willamette at " + gravity,
          kHops,
          IbuApproach,
          {{"Enter"},
           {"Enter"},
           {"Down", "Space", "Enter"},
           {"Enter"},
           {"Enter"},
           {"1", "Enter"},
           {"Enter"},
           {"Enter"},
           {"60", "Enter"},
           {"Enter"},
           {gravity, "Enter"},
           {"5", "Enter"}},
          {"ibu", "--sg", gravity, "--gallons", "5", "--hop", "Willamette:1:60"},
          {{"hop1_utilization", 7, 61, 4}, {"hop1_ibu", 7, 70, 6}, {"ibu", 14, 61, 6}}};
}

}  // namespace

TEST(CalcCommands, SgGivesTheBrewDesignsEstimateAndAlcoholBox) {
  for (const Case& c : {Design("5", "250", "5"), Design("4.32", "216", "5"),
                        Design("5", "250", "5.5"), Design("5", "250", "4")}) {
    ExpectSameFigures(c);
  }
}

TEST(CalcCommands, IbuAndHopsForIbuGiveTheIbuScreensFigures) {
  const Case cases[] = {
      IbuOfWillamette("1.040"),
      IbuOfWillamette("1.050"),
      IbuOfWillamette("1.07"),
      {"ibu of two, one dry hopped",
       kHops,
       IbuApproach,
       {{"Enter"},
        {"Down", "Enter"},
        {"Space", "Down", "Space", "Enter"},
        {"Enter"},
        {"Enter"},
        {"1", "Enter"},
        {".5", "Enter"},
        {"Enter"},
        {"Enter"},
        {"60", "Enter"},
        {"Enter"},
        {"Enter"},
        {"1.060", "Enter"},
        {"5.5", "Enter"}},
       {"ibu", "--sg", "1.060", "--gallons", "5.5", "--hop", "fuggle:1:60", "--hop",
        "NORTHERN BREWER:.5:DH"},
       {{"hop1_utilization", 7, 61, 4},
        {"hop1_ibu", 7, 70, 6},
        {"hop2_utilization", 8, 61, 4},
        {"hop2_ibu", 8, 70, 6},
        {"ibu", 15, 61, 6}}},
      {"hops-for-ibu of one",
       kHops,
       IbuApproach,
       {{"Tab", "Enter"},
        {"Enter"},
        {"Down", "Space", "Enter"},
        {"Enter"},
        {"Enter"},
        {"60", "Enter"},
        {"Enter"},
        {"1.040", "Enter"},
        {"5", "Enter"},
        {"25", "Enter"}},
       {"hops-for-ibu", "--sg", "1.040", "--gallons", "5", "--ibu", "25", "--hop", "Willamette:60"},
       {{"hop1_utilization", 7, 55, 4}, {"hop1_ounces", 7, 68, 6}}},
      {"hops-for-ibu of two shares",
       kHops,
       IbuApproach,
       {{"Tab", "Enter"},
        {"Down", "Enter"},
        {"Space", "Down", "Space", "Enter"},
        {"Enter"},
        {"Enter"},
        {"60", "Enter"},
        {"30", "Enter"},
        {"Enter"},
        {"1.060", "Enter"},
        {"5", "Enter"},
        {"20", "Enter"},
        {"Enter"},
        {"12", "Enter"},
        {"8", "Enter"}},
       {"hops-for-ibu", "--sg", "1.060", "--gallons", "5", "--ibu", "20", "--hop", "Fuggle:60:12",
        "--hop", "Northern Brewer:30:8"},
       {{"hop1_utilization", 7, 55, 4},
        {"hop1_ounces", 7, 68, 6},
        {"hop2_utilization", 8, 55, 4},
        {"hop2_ounces", 8, 68, 6}}},
  };
  for (const Case& c : cases) ExpectSameFigures(c);
}

TEST(CalcCommands, HbuGivesTheSummaryOfEachMode) {
  const Answers willamette = {
      {"Enter"}, {"Down", "Space", "Enter"}, {"Enter"}, {"Enter"}, {"2", "Enter"}, {"Enter"}};
  const auto top = [](const char* size, const char* hbu, const Answers& then) {
    Answers answers = {{size, "Enter"}, {hbu, "Enter"}, {"Esc"}};
    answers.insert(answers.end(), then.begin(), then.end());
    return answers;
  };
  const std::vector<Spot> one = {{"hop1_ounces", 11, 31, 4},
                                 {"hop1_hbu", 11, 64, 5},
                                 {"hbu", 13, 64, 5},
                                 {"gallons", 14, 65, 4}};
  const Case cases[] = {
      {"HBU mode",
       kHops,
       HbuApproach,
       top("5", "0", willamette),
       {"hbu", "--gallons", "5", "--hop", "Willamette:2"},
       one},
      {"Size mode",
       kHops,
       HbuApproach,
       top("0", "2", willamette),
       {"hbu", "--hbu", "2", "--hop", "Willamette:2"},
       one},
      {"Hops mode",
       kHops,
       HbuApproach,
       top("5", "2",
           {{"Down", "Enter"},
            {"Space", "Down", "Space", "Enter"},
            {"Enter"},
            {"Enter"},
            {"50", "Enter"},
            {"50", "Enter"},
            {"Enter"}}),
       {"hbu", "--gallons", "5", "--hbu", "2", "--hop", "Fuggle:50", "--hop", "Northern Brewer:50"},
       {{"hop1_ounces", 11, 31, 4},
        {"hop1_hbu", 11, 64, 5},
        {"hop2_ounces", 12, 31, 4},
        {"hop2_hbu", 12, 64, 5},
        {"hbu", 14, 64, 5},
        {"gallons", 15, 65, 4}}},
  };
  for (const Case& c : cases) ExpectSameFigures(c);
}

TEST(CalcCommands, AlcoholAndConvertGiveTheCalculationsFigures) {
  const std::string data = ZYMARO_DATA_DIR;
  const Case cases[] = {
      {"alcohol with an empty F.G.",
       data,
       PotentialAlcohol,
       {{"1.050", "Enter"}, {"Enter"}},
       {"alcohol", "--og", "1.050"},
       {{"final_gravity", 10, 65, 5},
        {"alcohol_by_volume", 0, 0, 0, " Alcohol by Volume = ", "% "},
        {"alcohol_by_weight", 0, 0, 0, " Alcohol by Weight = ", "% "}}},
      {"alcohol with an F.G.",
       data,
       PotentialAlcohol,
       {{"1.060", "Enter"}, {"1.010", "Enter"}},
       {"alcohol", "--og", "1.060", "--fg", "1.010"},
       {{"final_gravity", 10, 65, 5},
        {"alcohol_by_volume", 0, 0, 0, " Alcohol by Volume = ", "% "},
        {"alcohol_by_weight", 0, 0, 0, " Alcohol by Weight = ", "% "}}},
      {"convert by volume",
       data,
       ConvertAlcohol,
       {{"5", "Enter"}, {"v"}},
       {"convert", "--abv", "5"},
       {{"alcohol_by_weight", 0, 0, 0, "% by Volume = ", "% by Weight "}}},
      {"convert by weight",
       data,
       ConvertAlcohol,
       {{"4", "Enter"}, {"w"}},
       {"convert", "--abw", "4"},
       {{"alcohol_by_volume", 0, 0, 0, "% by Weight = ", "% by Volume "}}},
      {"convert Celsius",
       data,
       ConvertTemperature,
       {{"20", "Enter"}, {"c"}},
       {"convert", "--celsius", "20"},
       {{"fahrenheit", 0, 0, 0, "° C = ", "° F "}}},
      {"convert Fahrenheit",
       data,
       ConvertTemperature,
       {{"98.6", "Enter"}, {"f"}},
       {"convert", "--fahrenheit", "98.6"},
       {{"celsius", 0, 0, 0, "° F = ", "° C "}}},
  };
  for (const Case& c : cases) ExpectSameFigures(c);
}

TEST(CalcCommands, CorrectFlavourPeakAndKegGiveTheirScreensFigures) {
  const std::string data = ZYMARO_DATA_DIR;
  const Case cases[] = {
      {"correct at 80 F",
       data,
       CorrectGravity,
       {{"1.050", "Enter"}, {"80", "Enter"}},
       {"correct", "--reading", "1.050", "--temp", "80"},
       {{"corrected", 0, 0, 0, " Corrected reading = ", " "}}},
      {"correct at 120 F",
       data,
       CorrectGravity,
       {{"1.050", "Enter"}, {"120", "Enter"}},
       {"correct", "--reading", "1.050", "--temp", "120"},
       {{"corrected", 0, 0, 0, " Corrected reading = ", " "}}},
      {"flavour peak of an S.G.",
       data,
       FlavorPeak,
       {{"1.050", "Enter"}, {"s"}},
       {"flavour-peak", "--reading", "1.050"},
       {{"days", 0, 0, 0, "", " days. "}, {"weeks", 0, 0, 0, "", " weeks. "}}},
      {"flavour peak in Brix",
       data,
       FlavorPeak,
       {{"12.5", "Enter"}},
       {"flavour-peak", "--reading", "12.5"},
       {{"days", 0, 0, 0, "", " days. "}, {"weeks", 0, 0, 0, "", " weeks. "}}},
      {"flavour peak of 1.050 as Brix",
       data,
       FlavorPeak,
       {{"1.050", "Enter"}, {"b"}},
       {"flavour-peak", "--reading", "1.050", "--brix"},
       {{"days", 0, 0, 0, "", " days. "}, {"weeks", 0, 0, 0, "", " weeks. "}}},
      {"keg at 38 F",
       data,
       KegCarbonation,
       {{"2.5", "Enter"}, {"38", "Enter"}},
       {"keg", "--volumes", "2.5", "--temp", "38"},
       {{"pressure", 0, 0, 0, "       ", " P.S.I. "}}},
      {"keg at 50 F",
       data,
       KegCarbonation,
       {{"2.2", "Enter"}, {"50", "Enter"}},
       {"keg", "--volumes", "2.2", "--temp", "50"},
       {{"pressure", 0, 0, 0, "       ", " P.S.I. "}}},
  };
  for (const Case& c : cases) ExpectSameFigures(c);
}

TEST(CalcCommands, TheScreensWorkedExamplesFromTheCommandLine) {
  Machine m;
  const struct {
    std::vector<std::string> command;
    std::string output;
  } cases[] = {
      {{"sg", "--extract", "250", "--gallons", "5"},
       "Est. S.G. of Wort: 1.050\nF.G. at 75% attenuation: 1.012\n"
       "Alcohol by volume (%): 4.92\nAlcohol by weight (%): 3.92\n"},
      {{"ibu", "--sg", "1.050", "--gallons", "5", "--hop", "5.0:1:60"},
       "Hop 1 (5.0) utilization: .300\nHop 1 (5.0) IBU: 22.39\nEstimated IBU for batch: 22.39\n"},
      {{"alcohol", "--og", "1.050"},
       "F.G.: 1.013\nAlcohol by Volume (%): 4.92\nAlcohol by Weight (%): 3.92\n"},
      {{"correct", "--reading", "1.050", "--temp", "80"},
       "Correction (gravity points): 2.4\nCorrected reading: 1.052\n"},
      {{"convert", "--abv", "5"}, "% by Weight: 3.98\n"},
      {{"convert", "--celsius", "-40"}, "Fahrenheit: -40\n"},
  };
  for (const auto& c : cases) {
    std::string out, err;
    EXPECT_EQ(calc::RunCalc(c.command, out, err), 0) << c.command[0] << err;
    EXPECT_EQ(out, c.output) << c.command[0];
    EXPECT_EQ(err, "");
  }
}
