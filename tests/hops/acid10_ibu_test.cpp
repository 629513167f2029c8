#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hops/acid10.h"
#include "hops/screens.h"

using namespace hoptest;

namespace {

// The screens fixture: Fuggle 4.0, Willamette 5.0, Northern Brewer 8.0 and "No alpha" 0;
// utilization .000 up to 0 minutes, .153 up to 30 and .300 up to 60.
[[nodiscard]] bool RunIbu(Machine& m, const Answers& answers) {
  return RunScreen(m, answers, IbuApproach);
}

// "IBU" mode with one variety, Willamette, up to its amount.
const Answers kOneWillamette = {
    {"Enter"}, {"Enter"}, {"Down", "Space", "Enter"}, {"Enter"}, {"Enter"}};
// Then 1 oz boiled 60 minutes, confirmed, up to the gravity.
const Answers kOneOunceSixtyMinutes = {
    {"1", "Enter"}, {"Enter"}, {"Enter"}, {"60", "Enter"}, {"Enter"}};
// "Hops" mode with Willamette boiled 60 minutes, up to the gravity.
const Answers kHopsWillamette = {{"Tab", "Enter"}, {"Enter"}, {"Down", "Space", "Enter"},
                                 {"Enter"},        {"Enter"}, {"60", "Enter"},
                                 {"Enter"}};

}  // namespace

TEST(IbuApproach, AsksWhatToCalculateUnderTheExplanation) {
  Machine m{Screens()};
  EXPECT_FALSE(RunIbu(m, {}));
  ExpectTexts(m,
              {{3, 33, " α-Acid Calculation, IBU Approach "},
               {17, 23, " Use 'IBU' if you know the amounts of each Hop variety "},
               {20, 23, " use to achieve a desired bitterness level (in IBU's). "},
               {20, 78, "█"},
               {21, 24, Repeat("▀", 55)}},
              "explanation");
  EXPECT_EQ(m.attr(17, 23), AttrBrightOnCyan);
  EXPECT_TRUE(OnScreen(m, "Calculate what?"));
  EXPECT_TRUE(OnScreen(m, "< IBU >") && OnScreen(m, "< Hops >"));
}

TEST(IbuApproach, TheNumberOfVarietiesFromAListOfOneToTen) {
  Machine m{Screens()};
  EXPECT_FALSE(RunIbu(m, {{"Enter"}}));
  ExpectTexts(m,
              {{8, 40, "┌───────────┐"},
               {9, 41, " How many? "},
               {11, 41, "         1 "},
               {20, 41, "        10 "},
               {11, 56, "How many varieties"},
               {12, 56, "of hops to use?"}},
              "count list");
  EXPECT_EQ(m.attr(11, 42), AttrLightRedOnBlack);
  EXPECT_EQ(m.attr(12, 42), AttrBrightOnGreen);

  Machine esc{Screens()};
  EXPECT_TRUE(RunIbu(esc, {{"Enter"}, {"Esc"}}));
}

TEST(IbuApproach, TheWorkedExamplesOfIbuMode) {
  const struct {
    const char *gravity, *shown, *ibu;
  } cases[] = {
      {"1.040", "1.040", " 22.39"}, {"1.05", "1.050", " 22.39"}, {"1.07", "1.070", " 20.35"}};
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_FALSE(RunIbu(m, Join(Join(kOneWillamette, kOneOunceSixtyMinutes),
                                {{c.gravity, "Enter"}, {"5", "Enter"}})));
    ExpectTexts(m,
                {{5, 24, "Variety             AAU   oz.  Boil  Util       IBU"},
                 {6, 24, Repeat("═", 53)},
                 {7, 24, "Willamette          5.0   1.0   60   .300     " + std::string(c.ibu)},
                 {8, 24, Repeat("═", 53)},
                 {10, 35, "Specific Gravity at Boil:  " + std::string(c.shown)},
                 {12, 37, "Final length (gallons):   5.00"},
                 {14, 36, "Estimated IBU for batch: " + std::string(c.ibu)}},
                c.gravity);
    EXPECT_EQ(m.attr(7, 75), 16 * Blue + BrightWhite) << c.gravity;
  }
}

TEST(IbuApproach, TheWorkedExampleOfHopsMode) {
  Machine m{Screens()};
  EXPECT_FALSE(
      RunIbu(m, Join(kHopsWillamette, {{"1.040", "Enter"}, {"5", "Enter"}, {"25", "Enter"}})));
  ExpectTexts(m,
              {{5, 24, "Variety             AAU  Boil  Util    IBU     oz."},
               // one variety: no shares are asked, it gives the desired IBU
               {7, 24, "Willamette          5.0   60   .300   25.0    1.12"},
               {14, 42, "Desired IBU level:  25.00"}},
              "hops mode");
}

TEST(IbuApproach, SharesMustAddUpToTheDesiredIbuInTenths) {
  const struct {
    const char *desired, *first, *second;
    bool addUp;
  } cases[] = {{"19.9", "10.0", "9.94", true}, {"20", "10", "9.9", false}};
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_FALSE(RunIbu(m, {{"Tab", "Enter"},
                            {"Down", "Enter"},
                            {"Space", "Space", "Enter"},
                            {"Enter"},
                            {"Enter"},
                            {"60", "Enter"},
                            {"30", "Enter"},
                            {"Enter"},
                            {"1.040", "Enter"},
                            {"5", "Enter"},
                            {c.desired, "Enter"},
                            {"Enter"},
                            {c.first, "Enter"},
                            {c.second, "Enter"}}));
    EXPECT_EQ(OnScreen(m, "IBU levels entered do not add up to"), !c.addUp) << c.desired;
    EXPECT_EQ(OnScreen(m, "oz."), c.addUp) << c.desired;
  }
}

TEST(IbuApproach, AnEmptyBoilTimeIsADryHop) {
  Machine m{Screens()};
  EXPECT_FALSE(RunIbu(m, Join(kOneWillamette, {{"1", "Enter"}, {"Enter"}, {"Enter"}, {"Enter"}})));
  ExpectTexts(m, {{7, 55, " DH   .000"}}, "dry hop");
  EXPECT_TRUE(OnScreen(m, "Are the entries OK?"));
}

TEST(IbuApproach, AllAmountsZeroEndsTheScreen) {
  Machine m{Screens()};
  EXPECT_TRUE(RunIbu(m, Join(kOneWillamette, {{"Enter"}})));
  EXPECT_FALSE(OnScreen(m, "Boil"));
}

TEST(IbuApproach, TheWrongNumberOfTagsShowsTheListAgainStillTagged) {
  Machine m{Screens()};
  EXPECT_FALSE(RunIbu(m, {{"Enter"}, {"Down", "Down", "Enter"}, {"Space", "Space", "Enter"}}));
  EXPECT_TRUE(OnScreen(m, " The number of varieties you tagged is not the same "));
  EXPECT_EQ(m.attr(18, 24), AttrBrightOnRed);

  Machine again{Screens()};
  EXPECT_FALSE(RunIbu(
      again, {{"Enter"}, {"Down", "Down", "Enter"}, {"Space", "Space", "Enter"}, {"Enter"}}));
  ExpectTexts(again,
              {{11, 56, "Select 3 variety"},
               {8, 24, "│►Fuggle"},
               {9, 24, "│►Willamette"},
               {10, 24, "│ Northern Brewer"}},
              "tags kept");
}

// Values the screen cannot use are asked again in the same field, which shows empty again.
TEST(IbuApproach, ValuesThatCannotBeUsedAreAskedAgain) {
  const struct {
    const char* name;
    Answers answers;
    int row, column, width;
  } cases[] = {
      {"an amount above 99.9", Join(kOneWillamette, {{"100", "Enter"}}), 7, 49, 4},
      {"a negative amount", Join(kOneWillamette, {{"-1", "Enter"}}), 7, 49, 4},
      {"a gravity below 1", Join(Join(kOneWillamette, kOneOunceSixtyMinutes), {{".9", "Enter"}}),
       10, 62, 5},
      {"a gravity above 1.2", Join(Join(kOneWillamette, kOneOunceSixtyMinutes), {{"1.3", "Enter"}}),
       10, 62, 5},
      {"a length of 0",
       Join(Join(kOneWillamette, kOneOunceSixtyMinutes), {{"1.04", "Enter"}, {"0", "Enter"}}), 12,
       61, 3},
      {"a desired IBU above 99.9",
       Join(kHopsWillamette, {{"1.04", "Enter"}, {"5", "Enter"}, {"100", "Enter"}}), 14, 61, 5},
  };
  for (const auto& c : cases) {
    Machine m{Screens()};
    EXPECT_FALSE(RunIbu(m, c.answers)) << c.name;
    EXPECT_EQ(m.text(c.row, c.column, c.width), EmptyField(c.width)) << c.name;
  }
}

TEST(IbuApproach, ADryHopOrAVarietyOfNoAlphaGivesNoShareInHopsMode) {
  Machine dry{Screens()};
  EXPECT_FALSE(RunIbu(
      dry,
      {{"Tab", "Enter"}, {"Enter"}, {"Down", "Space", "Enter"}, {"Enter"}, {"Enter"}, {"Enter"}}));
  EXPECT_TRUE(OnScreen(dry, " A dry hop, or one of utilization 0, adds no "));

  Machine noAlpha{Screens()};
  EXPECT_FALSE(RunIbu(noAlpha, {{"Tab", "Enter"}, {"Enter"}, {"End", "Space", "Enter"}}));
  EXPECT_TRUE(OnScreen(noAlpha, " A variety with no alpha acid adds no bitterness, "));
}

TEST(IbuApproach, ABitternessTooHighToShowIsSaidSo) {
  Machine m{Screens()};
  EXPECT_FALSE(RunIbu(m, Join(kOneWillamette, {{"99", "Enter"},
                                               {"Enter"},
                                               {"Enter"},
                                               {"60", "Enter"},
                                               {"Enter"},
                                               {"1.04", "Enter"},
                                               {".1", "Enter"}})));
  EXPECT_TRUE(OnScreen(m, "The bitterness comes to more than 999.99 IBU,"));
  EXPECT_FALSE(OnScreen(m, "%"));
}

TEST(IbuApproach, AFileThatCannotBeReadIsNamedInAnErrorBox) {
  const struct {
    const char *fixtureName, *message;
    Answers answers;
  } cases[] = {{"missing", "File not found: HOPSUTIL.DAT", {}},
               {"empty", "No utilization rows: HOPSUTIL.DAT", {}},
               {"nohops", "File not found: HOPSAAU.DAT", {{"Enter"}, {"Enter"}}}};
  for (const auto& c : cases) {
    Machine m{Screens(c.fixtureName)};
    EXPECT_FALSE(RunIbu(m, c.answers));
    EXPECT_TRUE(OnScreen(m, c.message)) << c.fixtureName;
    Machine leaves{Screens(c.fixtureName)};
    EXPECT_TRUE(RunIbu(leaves, Join(c.answers, {{"Enter"}}))) << c.fixtureName;
  }
}
