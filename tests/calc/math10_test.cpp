#include "calc/math10.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/listinput.h"
#include "harness/machine.h"

namespace {

std::string TempCorrError(const std::string& fixtureName) {
  Machine m{{.dataDir = fixture("calc/" + fixtureName)}};
  int16_t count = 0;
  std::vector<TempCorrRow> table;
  try {
    ReadTempCorrTable(count, table);
  } catch (const DataFileError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(TempCorr, ShippedTableRunsFrom32To120InTwoDegreeStepsWithSpareRows) {
  Machine m;
  int16_t count = 0;
  std::vector<TempCorrRow> table;
  ReadTempCorrTable(count, table);
  ASSERT_EQ(count, 45);
  ASSERT_EQ(table.size(), 56u);
  for (int16_t i = 1; i <= count; ++i) EXPECT_EQ(table[i].temperature, 30 + 2 * i);
  for (const size_t i : {size_t{0}, size_t{46}, size_t{55}}) {
    EXPECT_EQ(table[i].temperature, 0);
    EXPECT_EQ(table[i].factor, 0);
  }
  float lowest = 0, highest = 0;
  TempCorrRange(table, count, lowest, highest);
  EXPECT_EQ(lowest, 32);
  EXPECT_EQ(highest, 120);
  // The gravity points a reading near 1.050 gains, from the hydrometer's density relation.
  const struct {
    float temperature, factor;
  } checks[] = {{32, -1.1f}, {40, -1.1f}, {50, -0.7f}, {60, 0},     {70, 1.1f},
                {80, 2.4f},  {90, 4.1f},  {100, 6.1f}, {110, 8.4f}, {120, 11.0f}};
  for (const auto& check : checks) {
    EXPECT_EQ(TempCorrFactor(table, count, check.temperature), check.factor) << check.temperature;
  }
}

TEST(TempCorr, FactorIsLinearBetweenTheNearestRowsInAnyOrder) {
  Machine m{{.dataDir = fixture("calc/unsorted")}};  // 80 2.4, 60 0.0, 70 1.1
  int16_t count = 0;
  std::vector<TempCorrRow> table;
  ReadTempCorrTable(count, table);
  ASSERT_EQ(count, 3);
  float lowest = 0, highest = 0;
  TempCorrRange(table, count, lowest, highest);
  EXPECT_EQ(lowest, 60);
  EXPECT_EQ(highest, 80);
  const struct {
    float temperature, factor;
  } cases[] = {{60, 0}, {65, 0.55f}, {70, 1.1f}, {72.5f, 1.425f}, {80, 2.4f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(TempCorrFactor(table, count, c.temperature), c.factor) << c.temperature;
  }
  EXPECT_FLOAT_EQ(CorrectedGravity(1.050f, 2.4f), 1.0524f);
  EXPECT_FLOAT_EQ(CorrectedGravity(1.050f, -1.1f), 1.0489f);
}

TEST(TempCorr, MissingOrShortFileIsNamed) {
  EXPECT_EQ(TempCorrError("missing"), "File not found: TEMPCORR.DAT");
  EXPECT_EQ(TempCorrError("short"), "Input past end of file: TEMPCORR.DAT, line 3");
}
