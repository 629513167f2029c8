// Every screen that asks a field again in a loop, fed a digit and an Alt key in one burst (a
// paste, a fast typist): the field takes both, the loop waits for the next key instead of
// going round without one, and Esc still leaves. The headless machine stops a run that polls
// on without time moving or input being taken, so a loop that spins fails here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/math10.h"
#include "extract/dext10.h"
#include "harness/machine.h"
#include "hops/acid10.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"
#include "utilities/util10.h"

namespace {

// Each step's keys come after a pause long enough for the ones before to be handled.
using Steps = std::vector<std::vector<std::string>>;

Steps Join(Steps first, const Steps& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

struct Loop {
  const char* name;
  std::function<void()> screen;
  std::string dataDir;
  Steps toField;      // the keys that bring the screen to the field
  const char* digit;  // typed with Alt+X at once
  Steps toLeave;      // the Escs from there until the screen returns
};

const std::string kHops = fixture("hops/screens"), kDesign = fixture("extract/design"),
                  kTables = fixture("utilities/tables"), kData = ZYMARO_DATA_DIR;

// The bitterness screens (hops fixture: Fuggle 4.0, Willamette 5.0, Northern Brewer 8.0).
const Steps kSizeFiveHbu = {{"5", "Enter"}, {"0", "Enter"}, {"Esc"}};
const Steps kSizeFiveHops = {{"5", "Enter"}, {"2", "Enter"}, {"Esc"}};
const Steps kWillamette = {{"Enter"}, {"Down", "Space", "Enter"}, {"Enter"}};
const Steps kFuggleAndNorthernBrewer = {
    {"Down", "Enter"}, {"Space", "Down", "Space", "Enter"}, {"Enter"}};
const Steps kIbuWillamette = Join({{"Enter"}}, Join(kWillamette, {{"Enter"}}));
// The brew design (design fixture): the light extract at 5 units up to the length; the
// amber extract and the cane sugar up to the share from the grains.
const Steps kLightExtract = {
    {"L", "Space", "Enter"}, {"Enter"}, {"Enter"}, {"5", "Enter"}, {"Enter"}};
const Steps kAmberAndCane = {{"C", "Space", "A", "Space", "Enter"},
                             {"Enter"},
                             {"Enter"},
                             {"5", "Enter"},
                             {"Enter"},
                             {"5", "Enter"},
                             {"Enter"}};
const Steps kSugar = Join(kAmberAndCane, {{"Enter"}, {"Enter"}});

const Loop kLoops[] = {
    {"HBU size and batch HBU", HbuApproach, kHops, {}, "7", {{"Esc"}, {"Esc"}}},
    {"HBU percentages",
     HbuApproach,
     kHops,
     Join(Join(kSizeFiveHops, kFuggleAndNorthernBrewer), {{"Enter"}}),
     "7",
     {{"Esc"}}},
    {"HBU ounces",
     HbuApproach,
     kHops,
     Join(Join(kSizeFiveHbu, kWillamette), {{"Enter"}}),
     "7",
     {{"Esc"}, {"Esc"}}},
    {"IBU ounces", IbuApproach, kHops, kIbuWillamette, "7", {{"Esc"}}},
    {"IBU boil time",
     IbuApproach,
     kHops,
     Join(kIbuWillamette, {{"1", "Enter"}, {"Enter"}, {"Enter"}}),
     "7",
     {{"Esc"}}},
    {"IBU boil gravity",
     IbuApproach,
     kHops,
     Join(kIbuWillamette, {{"1", "Enter"}, {"Enter"}, {"Enter"}, {"60", "Enter"}, {"Enter"}}),
     "7",
     {{"Esc"}}},
    {"%Wt <-> %Vol", ConvertAlcohol, kData, {}, "0", {{"Esc"}}},
    {"°C <-> °F", ConvertTemperature, kData, {}, "7", {{"Esc"}}},
    {"potential alcohol O.G.", PotentialAlcohol, kData, {}, "7", {{"Esc"}}},
    {"potential alcohol F.G.", PotentialAlcohol, kData, {{"1.050", "Enter"}}, "7", {{"Esc"}}},
    {"S.G. correction reading", CorrectGravity, kData, {}, "7", {{"Esc"}}},
    {"S.G. correction temperature", CorrectGravity, kData, {{"1.050", "Enter"}}, "7", {{"Esc"}}},
    {"flavour peak", FlavorPeak, kData, {}, "1", {{"Esc"}}},
    {"keg volumes", KegCarbonation, kData, {}, "7", {{"Esc"}}},
    {"keg temperature", KegCarbonation, kData, {{"2.5", "Enter"}}, "7", {{"Esc"}}},
    {"brew design grain amount",
     BrewDesign,
     kDesign,
     {{"L", "Space", "Enter"}, {"Enter"}, {"Enter"}},
     "7",
     {{"Esc"}, {"Esc"}}},
    {"brew design length", BrewDesign, kDesign, kLightExtract, "7", {{"Esc"}}},
    {"brew design gallons after the boil",
     BrewDesign,
     kDesign,
     Join(kLightExtract, {{"5", "Enter"}}),
     "7",
     {{"Esc"}, {"Esc"}}},
    // Esc here is an empty share, 80 %; the sugar's box and field then leave.
    {"brew design share from grains",
     BrewDesign,
     kDesign,
     kAmberAndCane,
     "7",
     {{"Esc"}, {"Esc"}, {"Esc"}}},
    {"brew design sugar amount", BrewDesign, kDesign, kSugar, "7", {{"Esc"}}},
    {"brew design new S.G.",
     BrewDesign,
     kDesign,
     Join(kLightExtract, {{"5", "Enter"}, {"5", "Enter"}, {"Y"}, {"S"}}),
     "7",
     {{"Esc"}, {"Esc"}}},
    {"hops table entry", HopsTableUtility, kTables, {{"Down", "Enter"}}, "7", {{"Esc"}, {"Esc"}}},
    {"extract table entry",
     ExtractTableUtility,
     kTables,
     {{"Down", "Enter"}},
     "7",
     {{"Esc"}, {"Esc"}}},
    {"efficiencies",
     UtilitiesMenu,
     kTables,
     {{"Down", "Down", "Down", "Enter"}},
     "7",
     {{"Esc"}, {"Esc"}}},
};

void Script(Machine& m, const Steps& steps) {
  for (const auto& step : steps) {
    m.wait(0.5);
    for (const auto& key : step) m.key(key);
  }
}

}  // namespace

TEST(FieldLoops, ADigitAndAnAltKeyInOneBurstNeverSpinAndEscStillLeaves) {
  for (const Loop& loop : kLoops) {
    Machine m{{.dataDir = loop.dataDir, .prepareScreen = false}};
    Script(m, loop.toField);
    m.wait(0.5).keys(loop.digit, "Alt+X");
    Script(m, loop.toLeave);
    RunEnd end = RunEnd::Waiting;
    EXPECT_NO_THROW(end = m.run([&] {
      StartUp();
      ClearArea(3, ScreenRows - 1, 21, 79);
      loop.screen();
    })) << loop.name;
    EXPECT_EQ(end, RunEnd::Returned) << loop.name << "\n" << m.screen();
    // Every Esc was needed: none was taken by a field the Alt key ended at once.
    EXPECT_TRUE(m.scriptUsedUp()) << loop.name;
  }
}
