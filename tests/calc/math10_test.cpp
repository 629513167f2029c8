#include "calc/math10.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/listinput.h"
#include "harness/machine.h"

namespace {

// The carbonation relation the common brewing charts are drawn from: P.S.I. gauge for a
// temperature in degrees F and volumes of CO2.
double ChartPressure(double t, double v) {
  return -16.6999 - 0.0101059 * t + 0.00116512 * t * t + 0.173354 * t * v + 4.24267 * v -
         0.0684226 * v * v;
}

struct Table {
  int16_t count = 0;
  std::vector<TempCorrRow> rows;
  float lowest = 0, highest = 0;
};

// TEMPCORR.DAT as read from the machine's data folder, with its range.
Table ReadTable() {
  Table table;
  ReadTempCorrTable(table.count, table.rows);
  if (table.count > 0) TempCorrRange(table.rows, table.count, table.lowest, table.highest);
  return table;
}

std::string TempCorrError(const std::string& fixtureName) {
  Machine m{{.dataDir = fixture("calc/" + fixtureName)}};
  try {
    ReadTable();
  } catch (const DataFileError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(Conversions, AlcoholAndTemperatureFigures) {
  EXPECT_EQ(ValueText(WeightFromVolume(5)), "3.98");
  EXPECT_EQ(ValueText(VolumeFromWeight(4)), "5.02");
  EXPECT_EQ(ValueText(WeightFromVolume(100)), "100.00");
  EXPECT_EQ(ValueText(VolumeFromWeight(100)), "100.00");
  const struct {
    float fahrenheit, celsius;
  } temperatures[] = {{212, 100}, {98.6f, 37}, {-40, -40}, {32, 0}};
  for (const auto& t : temperatures) {
    EXPECT_NEAR(CelsiusFromFahrenheit(t.fahrenheit), t.celsius, 1e-5) << t.fahrenheit;
    EXPECT_NEAR(FahrenheitFromCelsius(t.celsius), t.fahrenheit, 1e-5) << t.celsius;
  }
}

TEST(Conversions, PotentialAlcoholAssumesTheBrewDesignsAttenuation) {
  // As the brew design's alcohol box: 50 points give 4.92 % by volume and 3.92 % by weight.
  const float byVolume = AlcoholFromGravities(1.050f, AssumedFinalGravity(1.050f));
  EXPECT_EQ(ValueText(byVolume), "4.92");
  EXPECT_EQ(ValueText(WeightFromVolume(byVolume)), "3.92");
  EXPECT_EQ(ValueText(AlcoholFromGravities(1.060f, 1.010f)), "6.56");
  EXPECT_EQ(ValueText(AlcoholFromGravities(1.200f, 1.000f)), "26.25");
}

TEST(Conversions, ValueTextsHaveTwoDecimalsAtAnySizeAndTemperaturesAreShortened) {
  const struct {
    float value;
    const char* text;
    const char* shortened;
  } cases[] = {{5, "5.00", "5"},
               {98.6f, "98.60", "98.6"},
               {37.004f, "37.00", "37"},
               {0.4f, ".40", ".4"},
               {0, ".00", "0"},
               {-40, "-40.00", "-40"},
               {327.68f, "327.68", "327.68"},
               {500, "500.00", "500"},
               {999.9f, "999.90", "999.9"},
               {1831.82f, "1831.82", "1831.82"},
               {-1767.82f, "-1767.82", "-1767.82"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ValueText(c.value), c.text) << c.value;
    EXPECT_EQ(ShortValueText(c.value), c.shortened) << c.value;
  }
}

TEST(FlavorPeak, DaysAndWeeksFromTheStartingGravity) {
  const struct {
    float gravity, days, weeks;
  } cases[] = {{1.050f, 90, 12.9f},
               {1.100f, 240, 34.3f},
               {1.021f, 3, 0.4f},
               {GravityFromBrix(12.5f), 90, 12.9f},
               {GravityFromBrix(25), 240, 34.3f},
               {GravityFromBrix(1.050f), -47, -6.7f}};
  for (const auto& c : cases) {
    const float days = FlavorPeakDays(c.gravity);
    EXPECT_EQ(days, c.days) << c.gravity;
    EXPECT_FLOAT_EQ(FlavorPeakWeeks(days), c.weeks) << c.gravity;
  }
}

TEST(KegPressure, InterpolatesBetweenTheTwoRecordsAroundTheTemperature) {
  std::vector<float> temperatures(kPressures + 1);
  for (int16_t i = 1; i <= kPressures; ++i) temperatures[i] = 30 + 2 * i;
  temperatures[5] = 38.2f;
  temperatures[6] = 40.1f;
  const struct {
    int16_t t, pressure;
  } cases[] = {{39, 5}, {40, 6}, {32, 1}, {90, 30}, {31, 0}, {91, 0}};
  for (const auto& c : cases) EXPECT_EQ(KegPressure(temperatures, c.t), c.pressure) << c.t;
  temperatures[1] = 30.4f;
  EXPECT_EQ(KegPressure(temperatures, 30), 0);
  EXPECT_TRUE(TemperaturesRise(temperatures));
  temperatures[7] = temperatures[6];
  EXPECT_FALSE(TemperaturesRise(temperatures));
}

// The shipped records are straight lines in the volumes, and the relation is not: over the
// volumes of most beers they give the chart's pressure within 1 P.S.I. at every whole
// temperature the screen accepts.
TEST(KegPressure, ShippedTableFollowsTheChartOverTheVolumesOfMostBeers) {
  Machine m;
  CarbonationTable coefficients;
  ReadCarbonationTable(coefficients);
  for (int hundredths = 200; hundredths <= 300; ++hundredths) {
    const float v = static_cast<float>(hundredths) / 100;
    const std::vector<float> temperatures = CarbonationTemperatures(coefficients, v);
    ASSERT_TRUE(TemperaturesRise(temperatures)) << v;
    const int low = static_cast<int>(std::ceil(temperatures[1]));
    const int high = std::min(99, static_cast<int>(std::floor(temperatures[kPressures])));
    for (int t = low; t <= high; ++t) {
      EXPECT_LE(std::fabs(KegPressure(temperatures, static_cast<int16_t>(t)) - ChartPressure(t, v)),
                1.0)
          << v << " volumes at " << t << " F";
    }
  }
}

TEST(TempCorr, ShippedTableRunsFrom32To120InTwoDegreeStepsWithSpareRows) {
  Machine m;
  const Table table = ReadTable();
  ASSERT_EQ(table.count, 45);
  ASSERT_EQ(table.rows.size(), 56u);
  for (int16_t i = 1; i <= table.count; ++i) EXPECT_EQ(table.rows[i].temperature, 30 + 2 * i);
  for (const size_t i : {size_t{0}, size_t{46}, size_t{55}}) {
    EXPECT_EQ(table.rows[i].temperature, 0);
    EXPECT_EQ(table.rows[i].factor, 0);
  }
  EXPECT_EQ(table.lowest, 32);
  EXPECT_EQ(table.highest, 120);
  // The gravity points a reading near 1.050 gains, from the hydrometer's density relation.
  const struct {
    float temperature, factor;
  } checks[] = {{32, -1.1f}, {40, -1.1f}, {50, -0.7f}, {60, 0},     {70, 1.1f},
                {80, 2.4f},  {90, 4.1f},  {100, 6.1f}, {110, 8.4f}, {120, 11.0f}};
  for (const auto& check : checks) {
    EXPECT_EQ(TempCorrFactor(table.rows, table.count, check.temperature), check.factor)
        << check.temperature;
  }
}

TEST(TempCorr, FactorIsLinearBetweenTheNearestRowsInAnyOrder) {
  Machine m{{.dataDir = fixture("calc/unsorted")}};  // 80 2.4, 60 0.0, 70 1.1
  const Table table = ReadTable();
  ASSERT_EQ(table.count, 3);
  EXPECT_EQ(table.lowest, 60);
  EXPECT_EQ(table.highest, 80);
  const struct {
    float temperature, factor;
  } cases[] = {{60, 0}, {65, 0.55f}, {70, 1.1f}, {72.5f, 1.425f}, {80, 2.4f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(TempCorrFactor(table.rows, table.count, c.temperature), c.factor)
        << c.temperature;
  }
  EXPECT_FLOAT_EQ(CorrectedGravity(1.050f, 2.4f), 1.0524f);
  EXPECT_FLOAT_EQ(CorrectedGravity(1.050f, -1.1f), 1.0489f);
}

TEST(TempCorr, MissingOrShortFileIsNamed) {
  EXPECT_EQ(TempCorrError("missing"), "File not found: TEMPCORR.DAT");
  EXPECT_EQ(TempCorrError("short"), "Input past end of file: TEMPCORR.DAT, line 3");
}
