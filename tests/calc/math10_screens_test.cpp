#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/math10.h"
#include "harness/machine.h"
#include "harness/testtext.h"
#include "screen/screen.h"
#include "shell/choices.h"

namespace {

// Each answer is typed after a pause, so that a box that drops the keys typed before it
// opened gets its own; a text is typed and ended with Enter, a key name pressed alone.
struct Answer {
  std::string text;
  bool enter = true;
};
using Answers = std::vector<Answer>;

Answer Key(const std::string& name) { return {name, false}; }

[[nodiscard]] RunEnd RunScreen(Machine& m, const Answers& answers,
                               const std::function<void()>& screen) {
  for (const Answer& answer : answers) {
    m.wait(0.5);
    if (!answer.text.empty()) m.key(answer.text);
    if (answer.enter) m.key("Enter");
  }
  return m.run(screen);
}

int Cells(const std::string& utf8) {
  int cells = 0;
  for (const char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return cells;
}

// The row and column where a text stands on the screen, or {0, 0}.
struct Place {
  int row = 0, column = 0;
  bool operator==(const Place&) const = default;
};
Place Find(const Machine& m, const std::string& text) {
  const int length = Cells(text);
  for (int row = 1; row <= m.rows(); ++row) {
    for (int column = 1; column + length - 1 <= 80; ++column) {
      if (m.text(row, column, length) == text) return {row, column};
    }
  }
  return {};
}

std::string Shown(const Machine& m) { return "\n" + m.screen(); }

}  // namespace

TEST(ConvertAlcohol, ConvertsEitherWayAndEscMeansByWeight) {
  const struct {
    const char* value;
    Answer answer;
    const char* message;
    int left;  // the answer box's
  } cases[] = {{"5", Key("v"), " 5.00% by Volume = 3.98% by Weight ", 31},
               {"4", Key("w"), " 4.00% by Weight = 5.02% by Volume ", 31},
               {"4", Key("Esc"), " 4.00% by Weight = 5.02% by Volume ", 31},
               {"100", Key("v"), " 100.00% by Volume = 100.00% by Weight ", 29}};
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunScreen(m, {{c.value}, c.answer}, ConvertAlcohol), RunEnd::Waiting);
    EXPECT_EQ(m.text(11, c.left + 1, Cells(c.message)), c.message) << c.value << Shown(m);
    EXPECT_EQ(m.attr(11, c.left + 1), AttrBrightOnCyan);
    EXPECT_EQ(m.text(10, c.left, 1), "╔");
  }
}

TEST(ConvertAlcohol, AsksAgainOutsideAbove0To100AndLeavesOnAnEmptyField) {
  Machine m;
  EXPECT_EQ(RunScreen(m, {{"0"}, {"."}, {"-5"}, {"100.1"}, {"5"}}, ConvertAlcohol),
            RunEnd::Waiting);
  EXPECT_EQ(m.text(8, 64, 6), " 5.00%");
  EXPECT_NE(Find(m, "Is the above value % by:"), Place{});
  EXPECT_EQ(m.text(5, 28, 45), "  Values Must be Greater than 0, up to 100.  ");
  // The note stands over the last rows of the work area, in every row mode.
  for (const int16_t rows : {25, 50}) {
    Machine note{{.rows = rows}};
    EXPECT_EQ(RunScreen(note, {}, ConvertAlcohol), RunEnd::Waiting);
    EXPECT_EQ(note.text(rows - 4, 27, 46), "Values are assumed to be at 25° C (77° F), and")
        << rows;
    EXPECT_EQ(note.text(rows - 5, 25, 50), "╔" + Repeat("═", 48) + "╗");
    EXPECT_EQ(note.text(rows - 2, 25, 50), "╚" + Repeat("═", 48) + "╝");
    EXPECT_EQ(note.attr(rows - 5, 25), AttrBlackOnBrown);
    EXPECT_EQ(note.attr(rows - 1, 76), AttrBrightOnBlack);  // the black box under it
  }

  Machine empty;
  EXPECT_EQ(RunScreen(empty, {{""}}, ConvertAlcohol), RunEnd::Returned);
}

TEST(ConvertTemperature, ConvertsAndShortensTheFigures) {
  const struct {
    const char* value;
    const char* answer;
    const char* message;
    int left;  // the answer box's
  } cases[] = {{"212", "f", " 212° F = 100° C ", 40},
               {"98.6", "f", " 98.6° F = 37° C ", 40},
               {"-40", "c", " -40° C = -40° F ", 40},
               {"999.9", "c", " 999.9° C = 1831.82° F ", 37},
               {"-999.9", "f", " -999.9° F = -573.28° C ", 37},
               {"0", "c", " 0° C = 32° F ", 41}};
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunScreen(m, {{c.value}, Key(c.answer)}, ConvertTemperature), RunEnd::Waiting);
    EXPECT_EQ(m.text(12, c.left + 1, Cells(c.message)), c.message) << c.value << Shown(m);
    EXPECT_EQ(m.text(11, c.left, 1), "╔");
  }
}

TEST(ConvertTemperature, AsksAgainAbove999Point9AndEscAtTheQuestionLeaves) {
  Machine m;
  EXPECT_EQ(RunScreen(m, {{"99999"}, {"1000"}, {"-1000"}, {"98.6"}}, ConvertTemperature),
            RunEnd::Waiting);
  EXPECT_EQ(m.text(8, 64, 5), " 98.6");
  EXPECT_EQ(m.text(5, 33, 34), " Values between -999.9 and 999.9 ▄");
  EXPECT_EQ(Find(m, "     Is the above value      ").row, 12);

  Machine esc;
  EXPECT_EQ(RunScreen(esc, {{"20"}, Key("Esc")}, ConvertTemperature), RunEnd::Returned);
  EXPECT_EQ(Find(esc, "° C ="), Place{});
}

// While the question waits, the converted figure stands alone where the typed text was.
TEST(Conversions, TheFigureShownReplacesTheTypedTextWhole) {
  const struct {
    const char* typed;
    void (*screen)();
    const char* shown;  // columns 64 to 70
  } cases[] = {{"0.500", ConvertAlcohol, " .50%  "},
               {"0.004", ConvertAlcohol, " .00%  "},
               {"0.5", ConvertTemperature, " .5    "},
               {"-0.01", ConvertTemperature, " -.01  "},
               {"-999.9", ConvertTemperature, " -999.9"}};
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunScreen(m, {{c.typed}}, c.screen), RunEnd::Waiting) << c.typed;
    EXPECT_EQ(m.text(8, 64, 7), c.shown) << c.typed << Shown(m);
  }
}

TEST(FlavorPeak, GivesDaysAndWeeksForAnSGOrBrix) {
  const struct {
    Answers answers;
    const char* shown;
    const char* days;
    const char* weeks;
  } cases[] = {
      {{{"1.050"}, Key("s")}, "1.050", " 90", " 12.9"},
      {{{"12.5"}}, "13   ", " 90", " 12.9"},
      {{{"1.100"}, Key("s")}, "1.100", " 240", " 34.3"},
      {{{"25"}}, "25   ", " 240", " 34.3"},
      {{{"1.021"}, Key("s")}, "1.021", " 3", " .4"},
      {{{"1.050"}, Key("b")}, " 1   ", "-47", "-6.7"},
      {{{"1.020"}, {"5"}, {"1.15"}, {"30"}, {"1.050"}, Key("s")}, "1.050", " 90", " 12.9"},
  };
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunScreen(m, c.answers, FlavorPeak), RunEnd::Waiting);
    const std::string line1 = std::string(" Flavor Peak in") + c.days + " days. ";
    const std::string line2 = std::string("             or") + c.weeks + " weeks. ";
    EXPECT_EQ(m.text(11, 36, Cells(line1)), line1) << c.shown << Shown(m);  // the box at 35
    EXPECT_EQ(m.text(12, 36, Cells(line2)), line2) << c.shown;
    EXPECT_EQ(m.text(7, 62, 5), c.shown);
    EXPECT_EQ(m.text(7, 24, 37), "          Initial Hydrometer Reading:");
  }
}

TEST(FlavorPeak, TheBoxOf1050StartsAtColumn35AndBrixIsNotQuestioned) {
  Machine m;
  EXPECT_EQ(RunScreen(m, {{"12.5"}}, FlavorPeak), RunEnd::Waiting);
  EXPECT_EQ(m.text(11, 36, 25), " Flavor Peak in 90 days. ");
  EXPECT_EQ(m.text(10, 35, 1), "╔");
  EXPECT_EQ(Find(m, "Is the above value"), Place{});
  EXPECT_EQ(m.text(19, 25, 25), "How the estimate is made:");
  EXPECT_EQ(m.text(23, 24, 54), Repeat("▀", 54));

  Machine empty;
  EXPECT_EQ(RunScreen(empty, {{""}}, FlavorPeak), RunEnd::Returned);
}

TEST(KegCarbonation, TakesVolumesFrom1To4AndShowsTheTableRange) {
  const struct {
    Answers answers;
    const char* range;
  } cases[] = {{{{"0.99"}, {"4.01"}, {"1"}}, " (Integer values between 30 and 88° F) "},
               {{{"4"}}, " (Integer values between 33 and 91° F) "},
               {{{"1.4"}}, " (Integer values between 31 and 88° F) "}};
  for (const auto& c : cases) {
    Machine m{{.dataDir = fixture("calc/keg")}};  // T(i) = 2 i + 27 + volumes
    EXPECT_EQ(RunScreen(m, c.answers, KegCarbonation), RunEnd::Waiting);
    EXPECT_EQ(m.text(7, 28, Cells(c.range)), c.range) << Shown(m);
    EXPECT_EQ(m.text(5, 28, 40), "Input the temperature of the batch (°F):");
  }
  // The shipped table runs from 40.1 to 114.7 degrees at 1 volume and from -4.8 to 31.1 at
  // 4: the range says only what the field of two digits takes.
  const struct {
    const char* volumes;
    const char* range;
  } shippedCases[] = {{"1", " (Integer values between 41 and 99° F) "},
                      {"4", " (Integer values between 0 and 31° F) "}};
  for (const auto& c : shippedCases) {
    Machine shipped;
    EXPECT_EQ(RunScreen(shipped, {{c.volumes}}, KegCarbonation), RunEnd::Waiting);
    EXPECT_EQ(shipped.text(7, 28, Cells(c.range)), c.range) << Shown(shipped);
  }
  // Each end of the range is taken; a degree past it is asked again.
  const struct {
    std::string dataDir;
    Answers answers;
    bool taken;
  } ends[] = {{fixture("calc/keg"), {{"1.4"}, {"31"}}, true},
              {fixture("calc/keg"), {{"1.4"}, {"30"}}, false},
              {fixture("calc/keg"), {{"1.4"}, {"88"}}, true},
              {fixture("calc/keg"), {{"1.4"}, {"89"}}, false},
              {ZYMARO_DATA_DIR, {{"4"}, {"0"}}, true}};
  for (const auto& c : ends) {
    Machine m{{.dataDir = c.dataDir}};
    EXPECT_EQ(RunScreen(m, c.answers, KegCarbonation), RunEnd::Waiting);
    EXPECT_EQ(Find(m, " Carbonate the keg to ") != Place{}, c.taken)
        << c.answers[0].text << " at " << c.answers[1].text;
  }
  Machine highest;
  EXPECT_EQ(RunScreen(highest, {{"1"}, {"99"}}, KegCarbonation), RunEnd::Waiting);
  EXPECT_NE(Find(highest, " Carbonate the keg to "), Place{});
}

TEST(KegCarbonation, GivesThePressureInterpolatedBetweenRecords) {
  const struct {
    const char* volumes;
    Answers temperatures;
    const char* pressure;
  } cases[] = {{"1", {{"30"}}, "1"},
               {"1", {{"88"}}, "30"},
               {"1", {{"45"}}, "8"},  // 8.5, to the even one
               {"1", {{"29"}, {"89"}, {"46"}}, "9"},
               {"1.4", {{"30"}, {"31"}}, "1"}};
  for (const auto& c : cases) {
    Machine m{{.dataDir = fixture("calc/keg")}};
    Answers answers{{c.volumes}};
    answers.insert(answers.end(), c.temperatures.begin(), c.temperatures.end());
    EXPECT_EQ(RunScreen(m, answers, KegCarbonation), RunEnd::Waiting);
    const std::string line2 = std::string("       ") + c.pressure + " P.S.I. ";
    EXPECT_EQ(m.text(12, 39, 22), " Carbonate the keg to ") << c.volumes << Shown(m);
    EXPECT_EQ(m.text(13, 39, Cells(line2)), line2);
    EXPECT_EQ(m.text(11, 38, 1), "╔");
  }
  Machine m;
  // Whatever colours were set last, the figures are bright white on blue.
  EXPECT_EQ(RunEnd::Waiting, RunScreen(m, {{"2.5"}, {"40"}}, [] {
              Color(Yellow, Black);
              KegCarbonation();
            }));
  EXPECT_EQ(m.text(13, 39, 16), "       12 P.S.I.") << Shown(m);
  EXPECT_EQ(m.text(6, 34, 31), "Temperature of the batch: 40° F");
  EXPECT_EQ(m.attr(6, 60), AttrBrightOnBlue);
  EXPECT_EQ(m.attr(8, 59), AttrBrightOnBlue);
  EXPECT_EQ(m.text(8, 36, 27), "Volume of CO2 desired: 2.50");
}

TEST(KegCarbonation, ABadTableIsNamedAndTheScreenLeaves) {
  const struct {
    const char* folder;
    const char* message;
  } cases[] = {{"missing", "File not found: VOL_CO2.DAT"},
               {"short", "Input past end of file: VOL_CO2.DAT, line 30"},
               {"falling", "The temperatures in VOL_CO2.DAT"},
               // T(i) = i - 110 + volumes: no batch temperature the field takes.
               {"cold", "At these volumes VOL_CO2.DAT has no"}};
  for (const auto& c : cases) {
    Machine m{{.dataDir = fixture(std::string("calc/") + c.folder)}};
    EXPECT_EQ(RunScreen(m, {{"2.5"}}, KegCarbonation), RunEnd::Waiting);
    EXPECT_NE(Find(m, c.message), Place{}) << c.folder << Shown(m);
    Machine dismissed{{.dataDir = fixture(std::string("calc/") + c.folder)}};
    EXPECT_EQ(RunScreen(dismissed, {{"2.5"}, Key("Enter")}, KegCarbonation), RunEnd::Returned);
  }
}

TEST(KegCarbonation, CreditsAndSuggestedVolumesStandInTheirBoxes) {
  Machine m;
  EXPECT_EQ(RunScreen(m, {}, KegCarbonation), RunEnd::Waiting);
  EXPECT_EQ(m.text(19, 22, 56), "╔" + Repeat("═", 54) + "╗");
  EXPECT_EQ(m.text(20, 24, 49), "Pressures fitted from the CO2 solubility relation");
  EXPECT_EQ(m.text(24, 23, 56), Repeat("▀", 56));
  EXPECT_EQ(m.text(8, 31, 38), "╠" + Repeat("═", 36) + "╣");
  EXPECT_EQ(m.text(10, 33, 34), "Most Other Beers    - 2.40 to 2.85");
  EXPECT_EQ(m.text(12, 69, 1), "█");
  EXPECT_EQ(m.attr(7, 39), AttrYellowOnCyan);
  EXPECT_EQ(m.text(16, 31, 32), " (Values between 1.00 and 4.00) ");
}

TEST(PotentialAlcohol, GivesAlcoholByVolumeAndWeightFromTheGravities) {
  const struct {
    Answers answers;
    const char *originalGravity, *finalGravity;
    const char *byVolume, *byWeight;
  } cases[] = {{{{"1.050"}, {""}}, "1.050", "1.013", "4.92", "3.92"},
               {{{"1.060"}, {"1.010"}}, "1.060", "1.010", "6.56", "5.24"},
               {{{"0.999"}, {"1.201"}, {"1.060"}, {"1.061"}, {"0.989"}, {"1.010"}},
                "1.060",
                "1.010",
                "6.56",
                "5.24"},
               {{{"1.040"}, {"1.040"}}, "1.040", "1.040", ".00", ".00"},
               // A dry mead or cider finishes below water.
               {{{"1.040"}, {"0.990"}}, "1.040", "0.990", "6.56", "5.24"}};
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunScreen(m, c.answers, PotentialAlcohol), RunEnd::Waiting);
    const std::string line1 = std::string(" Alcohol by Volume = ") + c.byVolume + "% ";
    const std::string line2 = std::string(" Alcohol by Weight = ") + c.byWeight + "% ";
    EXPECT_NE(Find(m, line1), Place{}) << c.byVolume << Shown(m);
    EXPECT_NE(Find(m, line2), Place{});
    EXPECT_EQ(m.text(8, 30, 40),
              std::string("Enter the original gravity (O.G.): ") + c.originalGravity);
    EXPECT_EQ(m.text(10, 33, 37), std::string("Enter the final gravity (F.G.): ") + c.finalGravity);
  }
  Machine m;
  EXPECT_EQ(RunScreen(m, {{"1.050"}}, PotentialAlcohol), RunEnd::Waiting);
  EXPECT_EQ(m.text(5, 32, 35), " Gravities between 1.000 and 1.200 ");
  EXPECT_EQ(m.text(11, 25, 51), "(0.990 up to the O.G.; left empty, 75% attenuation)");
  Machine empty;
  EXPECT_EQ(RunScreen(empty, {{""}}, PotentialAlcohol), RunEnd::Returned);
  // Esc in the F.G. field leaves, empty or not; only Enter takes an empty one at 75 %.
  for (const char* typed : {"", "1.0"}) {
    Machine esc;
    EXPECT_EQ(RunScreen(esc, {{"1.050"}, {typed, false}, Key("Esc")}, PotentialAlcohol),
              RunEnd::Returned)
        << typed;
    EXPECT_EQ(Find(esc, " Alcohol by Volume ="), Place{}) << typed;
  }
}

TEST(CorrectGravity, AddsTheFactorInterpolatedFromTheTable) {
  const struct {
    Answers answers;
    const char* corrected;
  } cases[] = {{{{"1.050"}, {"80"}}, "1.052"},
               {{{"1.050"}, {"61"}}, "1.050"},
               {{{"1.050"}, {"120"}}, "1.061"},
               {{{"1.000"}, {"32"}}, "0.999"},
               {{{"0.98"}, {"1.21"}, {"1.050"}, {"31"}, {"121"}, {"71"}}, "1.051"}};
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunScreen(m, c.answers, CorrectGravity), RunEnd::Waiting);
    EXPECT_NE(Find(m, std::string(" Corrected reading = ") + c.corrected + " "), Place{})
        << c.corrected << Shown(m);
  }
  Machine m;
  EXPECT_EQ(RunScreen(m, {{"1.050"}}, CorrectGravity), RunEnd::Waiting);
  EXPECT_EQ(m.text(11, 32, 30), "(Values between 32 and 120° F)");
  EXPECT_EQ(m.text(8, 35, 35), "Enter the hydrometer reading: 1.050");
  EXPECT_EQ(m.text(10, 28, 42), "Enter the sample's temperature (°F): ░░░░░");
}

TEST(CorrectGravity, AMissingOrShortTableIsNamed) {
  for (const auto& [folder, message] :
       {std::pair{"missing", "File not found: TEMPCORR.DAT"},
        std::pair{"short", "Input past end of file: TEMPCORR.DAT, line 3"}}) {
    Machine m{{.dataDir = fixture(std::string("calc/") + folder)}};
    EXPECT_EQ(RunScreen(m, {}, CorrectGravity), RunEnd::Waiting);
    EXPECT_NE(Find(m, message), Place{}) << folder << Shown(m);
    Machine dismissed{{.dataDir = fixture(std::string("calc/") + folder)}};
    EXPECT_EQ(RunScreen(dismissed, {Key("Enter")}, CorrectGravity), RunEnd::Returned);
  }
}

TEST(CalculationsMenu, RunsTheChosenLineAndTheSeparatorKeepsTheRememberedOne) {
  Machine m;
  EXPECT_EQ(RunEnd::Waiting, RunScreen(m,
                                       {Key("Down"),
                                        Key("Enter"),
                                        {""},
                                        Key("Down"),
                                        Key("Down"),
                                        Key("Down"),
                                        Key("Down"),
                                        Key("Down"),
                                        Key("Down"),
                                        Key("Enter")},
                                       CalculationsMenu));
  EXPECT_EQ(CalcMenuChoice, 2);
  const Place line2 = Find(m, "°C <-> °F");
  ASSERT_NE(line2, Place{}) << Shown(m);
  EXPECT_EQ(m.attr(line2.row, line2.column), AttrLightRedOnBlack) << Shown(m);
  EXPECT_EQ(m.text(3, 36, 28), " Calculations & Conversions ");
  EXPECT_NE(Find(m, "Option?"), Place{});

  for (const auto& leave : {Answers{Key("Esc")}, Answers{Key("Up"), Key("Enter")}}) {
    Machine left;
    EXPECT_EQ(RunScreen(left, leave, CalculationsMenu), RunEnd::Returned);
  }
}

TEST(CalculationsMenu, HelpShowsTheMathSection) {
  Machine m;
  EXPECT_EQ(RunScreen(m, {Key("Up"), Key("Up"), Key("Up"), Key("Enter")}, CalculationsMenu),
            RunEnd::Waiting);
  EXPECT_NE(Find(m, "%Wt <-> %Vol: a value above 0"), Place{}) << Shown(m);
}
