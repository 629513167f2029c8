#include "utilities/util10_files.h"

#include <gtest/gtest.h>

TEST(EntryChecks, RefuseWhatATableCannotHoldOrReadBack) {
  std::vector<TempCorrRow> table(4);
  table[1].temperature = 60;
  table[2].temperature = 68;
  const struct {
    std::string problem, expected;
  } cases[] = {
      {NameProblem("Cascade", 26), ""},
      {NameProblem(std::string(26, 'x'), 26), ""},
      {NameProblem(std::string(27, 'x'), 26), "At most 26 characters."},
      {NameProblem("  ", 26), "A name is needed."},
      {NameProblem("Say \"when\"", 26), "A name cannot hold a double quote."},
      {NameProblem("Liquid Extract, 4 lb Can", 25), ""},
      {RangeProblem(0, 0, 30), ""},
      {RangeProblem(30, 0, 30), ""},
      {RangeProblem(30.05f, 0, 30), "Enter a number from 0 to 30."},
      {RangeProblem(-0.5f, 0, 30), "Enter a number from 0 to 30."},
      {RangeProblem(-100, -99.9f, 99.9f), "Enter a number from -99.9 to 99.9."},
      {KindProblem("G"), ""},
      {KindProblem("X"), ""},
      {KindProblem("S"), ""},
      {KindProblem("s"), "G for a grain, X for an extract, S for a sugar."},
      {KindProblem("Q"), "G for a grain, X for an extract, S for a sugar."},
      {TemperatureProblem(table, 2, 32, 0), ""},
      {TemperatureProblem(table, 2, 212, 0), ""},
      {TemperatureProblem(table, 2, 31.9f, 0),
       "Enter a temperature from 32 to 212 \xF8"
       "F."},
      {TemperatureProblem(table, 2, 213, 0),
       "Enter a temperature from 32 to 212 \xF8"
       "F."},
      {TemperatureProblem(table, 2, 68, 0),
       "68 \xF8"
       "F has its row already."},
      {TemperatureProblem(table, 2, 68, 2), ""},  // the row being changed keeps its own
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, c.expected);
}

TEST(FileTexts, OneRecordALineWithCrLfAndQuotesWhereANameHasAComma) {
  std::vector<HopVariety> hops(3);
  hops[1] = {"Cascade", 5.5f};
  hops[2] = {"Hop, quoted", 0.5f};
  EXPECT_EQ(HopsFileText(hops, 2), "Cascade,5.5\r\n\"Hop, quoted\",.5\r\n");
  std::vector<Ingredient> extracts(3);
  extracts[1] = {"G", "Crystal Malt 60\xF8L", 34};
  extracts[2] = {"X", "Liquid Extract, 3.3 lb Can", 119};
  EXPECT_EQ(ExtractFileText(extracts, 2),
            "G,Crystal Malt 60\xF8L,34\r\nX,\"Liquid Extract, 3.3 lb Can\",119\r\n");
  std::vector<TempCorrRow> corrections(3);
  corrections[1] = {54, -0.5f};
  corrections[2] = {60, 0};
  EXPECT_EQ(TempCorrFileText(corrections, 2), "54,-.5\r\n60,0\r\n");
  EXPECT_EQ(EfficiencyFileText(85, 90), "85\r\n90\r\n");
  EXPECT_EQ(HopsFileText(hops, 0), "");
}
