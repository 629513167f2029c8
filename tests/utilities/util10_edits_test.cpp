#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/math10.h"
#include "extract/dext10.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "hops/acid10.h"
#include "screen/screen.h"
#include "screens.h"
#include "utilities/util10.h"

namespace {

// The kinds and list lines of the table as the brew design reads it.
std::vector<std::string> ExtractLines() {
  int16_t count = 0;
  std::vector<Ingredient> table;
  ReadExtractTable(count, table);
  std::vector<std::string> lines;
  for (int16_t i = 1; i <= count; ++i) lines.push_back(table[i].kind + " " + table[i].listLine);
  return lines;
}

// The rows of TEMPCORR.DAT as the corrections reader gives them.
std::vector<std::string> Corrections() {
  int16_t count = 0;
  std::vector<TempCorrRow> table;
  ReadTempCorrTable(count, table);
  std::vector<std::string> rows;
  for (int16_t i = 1; i <= count; ++i) {
    rows.push_back(std::to_string(table[i].temperature) + " " + std::to_string(table[i].factor));
  }
  return rows;
}

const std::vector<std::string> kSave = {"#7"};  // extract "Update Data File"

}  // namespace

// Every edit of the extract table, written and read back in the order the brew design lists.
TEST(ExtractTableUtility, EditsAreWrittenInTheBrewDesignsOrder) {
  const struct {
    std::string what;
    Steps steps;
    std::vector<std::string> lines;
  } cases[] = {
      {"add",
       {{"#2"},
        {"q", "Enter"},
        {"Backspace", "x", "Enter"},
        {"Wheat DME", "Enter"},
        {"43", "Enter"},
        {"Enter"}},
       {"G 2-Row Pale Malt             37.0", "G Crystal Malt 120L Belgian   35.0",
        "X A name of twenty-five chr   44.0", "S Corn Sugar                  42.0",
        "X Liquid Extract, 3.3 lb Can 119.0", "X Wheat DME                   43.0"}},
      {"remove",
       {{"#3"}, Line(3), {"Enter"}},
       {"G 2-Row Pale Malt             37.0", "G Crystal Malt 120L Belgian   35.0",
        "S Corn Sugar                  42.0", "X Liquid Extract, 3.3 lb Can 119.0"}},
      {"modify",
       {{"#4"},
        Line(4),
        {"Enter"},
        {"Enter"},
        {"Backspace", "Backspace", "46", "Enter"},
        {"Enter"}},
       {"G 2-Row Pale Malt             37.0", "G Crystal Malt 120L Belgian   35.0",
        "X A name of twenty-five chr   44.0", "S Corn Sugar                  46.0",
        "X Liquid Extract, 3.3 lb Can 119.0"}},
      // 119 per can is within the degrees' range; a name longer than its field stays whole.
      {"modify the can, as it stands",
       {{"#4"}, Line(5), {"Enter"}, {"Enter"}, {"Enter"}, {"Enter"}},
       {"G 2-Row Pale Malt             37.0", "G Crystal Malt 120L Belgian   35.0",
        "X A name of twenty-five chr   44.0", "S Corn Sugar                  42.0",
        "X Liquid Extract, 3.3 lb Can 119.0"}},
      {"modify the 30-character name, as it stands",
       {{"#4"}, Line(2), {"Enter"}, {"Enter"}, {"Enter"}, {"Enter"}},
       {"G 2-Row Pale Malt             37.0", "G Crystal Malt 120L Belgian   35.0",
        "X A name of twenty-five chr   44.0", "S Corn Sugar                  42.0",
        "X Liquid Extract, 3.3 lb Can 119.0"}},
      {"move",
       {{"#5"}, Line(5), {"1", "Enter"}},
       {"X Liquid Extract, 3.3 lb Can 119.0", "G 2-Row Pale Malt             37.0",
        "G Crystal Malt 120L Belgian   35.0", "X A name of twenty-five chr   44.0",
        "S Corn Sugar                  42.0"}},
      {"switch",
       {{"#6"}, Line(1), Line(4)},
       {"S Corn Sugar                  42.0", "G Crystal Malt 120L Belgian   35.0",
        "X A name of twenty-five chr   44.0", "G 2-Row Pale Malt             37.0",
        "X Liquid Extract, 3.3 lb Can 119.0"}},
  };
  for (const auto& c : cases) {
    Tables tables;
    Machine m{{.dataDir = tables.directory.path}};
    EXPECT_TRUE(RunToEnd(m, Join(c.steps, {kSave, {"Enter"}, {"#10"}}), ExtractTableUtility))
        << c.what << "\n"
        << m.screen();
    EXPECT_EQ(ExtractLines(), c.lines) << c.what;
    // The 30-character name is written whole, though the lists show less of it.
    EXPECT_NE(tables.directory.get("DEGEXT.DAT").find("Crystal Malt 120L Belgian Type"),
              std::string::npos)
        << c.what;
  }
}

// The rows stay in ascending order of temperature: an added row goes to its place, a
// modified one moves to its new place; a temperature out of range or already in the table
// is refused with the reason.
TEST(TempCorrUtility, EditsKeepTheRowsInOrderOfTemperature) {
  const struct {
    std::string what;
    Steps steps;
    std::vector<std::string> rows;
  } cases[] = {
      {"add",
       {{"#2"},
        {"250", "Enter"},
        {"Backspace", "Backspace", "Backspace", "60", "Enter"},
        {"Backspace", "Backspace", "70", "Enter"},
        {"1.1", "Enter"},
        {"Enter"}},
       {"40.000000 -1.100000", "54.000000 -0.500000", "60.000000 0.000000", "68.000000 1.000000",
        "70.000000 1.100000", "80.000000 2.400000"}},
      {"remove",
       {{"#3"}, Line(2), {"Enter"}},
       {"40.000000 -1.100000", "60.000000 0.000000", "68.000000 1.000000", "80.000000 2.400000"}},
      {"modify",
       {{"#4"}, Line(1), {"Backspace", "Backspace", "100", "Enter"}, {"Enter"}, {"Enter"}},
       {"54.000000 -0.500000", "60.000000 0.000000", "68.000000 1.000000", "80.000000 2.400000",
        "100.000000 -1.100000"}},
  };
  for (const auto& c : cases) {
    Tables tables;
    Machine m{{.dataDir = tables.directory.path}};
    EXPECT_TRUE(RunToEnd(m, Join(c.steps, {{"#5"}, {"Enter"}, {"#8"}}), TempCorrUtility))
        << c.what << "\n"
        << m.screen();
    EXPECT_EQ(Corrections(), c.rows) << c.what;
  }
  Machine refused{{.dataDir = kTables}};
  Script(refused, {{"#2"}, {"60", "Enter"}});
  EXPECT_EQ(refused.run([] { TempCorrUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(refused.text(14, 25, 26),
            "60 \xC2\xB0"
            "F has its row already.");
}

TEST(EfficiencyEditor, BothFiguresFrom1To100AreWritten) {
  Tables tables;
  const Steps refuse = {{"#4"}, {"Backspace", "Backspace", "0", "Enter"}};
  Machine m{{.dataDir = tables.directory.path}};
  Script(m, refuse);
  EXPECT_EQ(m.run([] { UtilitiesMenu(); }), RunEnd::Waiting);
  EXPECT_EQ(m.text(14, 25, 29), "Enter a number from 1 to 100.");
  Machine edit{{.dataDir = tables.directory.path}};
  const Steps rest = {{"Backspace", "85", "Enter"},
                      {"Backspace", "Backspace", "101", "Enter"},
                      {"Backspace", "Backspace", "Backspace", "92", "Enter"},
                      {"Enter"},
                      {"Enter"},
                      {"#8"}};
  EXPECT_TRUE(RunToEnd(edit, Join(refuse, rest), UtilitiesMenu)) << edit.screen();
  int16_t mash = 0, sparge = 0;
  ReadEfficiencies(mash, sparge);
  EXPECT_EQ(mash, 85);
  EXPECT_EQ(sparge, 92);
  EXPECT_EQ(tables.directory.get("EFFIENCY.DAT"), "85\r\n92\r\n");
}

// Leaving with changes not written asks: Yes writes them, No leaves without, Esc stays.
TEST(HopsTableUtility, LeavingWithChangesAsksWhetherToWriteThem) {
  const Steps removeAndLeave = {{"#3"}, Line(1), {"Enter"}, {"#8"}};
  const struct {
    Steps answer;
    bool returned, written;
  } cases[] = {
      {{{"Enter"}, {"Enter"}}, true, true},  // "< Yes >", then the OK box
      {{{"Tab", "Enter"}}, true, false},     // "< No >"
      {{{"Esc"}}, false, false},
  };
  for (const auto& c : cases) {
    Tables tables;
    Machine m{{.dataDir = tables.directory.path}};
    EXPECT_EQ(RunToEnd(m, Join(removeAndLeave, c.answer), HopsTableUtility), c.returned)
        << m.screen();
    EXPECT_EQ(tables.directory.get("HOPSAAU.DAT") != Original("HOPSAAU.DAT"), c.written);
    if (!c.returned) {
      EXPECT_EQ(m.text(3, 35, 30), "Hops Table Maintenance Utility");
    }
  }
}

// Ten corrections may be added on one visit; the eleventh is refused with a message.
TEST(TempCorrUtility, TheSpareRowsBoundWhatOneVisitAdds) {
  Steps steps;
  for (int t = 100; t < 110; ++t) {
    steps = Join(steps, {{"#2"}, {std::to_string(t), "Enter"}, {"1", "Enter"}, {"Enter"}});
  }
  steps.push_back({"#2"});
  Machine m{{.dataDir = kTables}};
  Script(m, steps);
  EXPECT_EQ(m.run([] { TempCorrUtility(); }), RunEnd::Waiting);
  EXPECT_NE(m.screen().find("No room for more factors on this visit:"), std::string::npos)
      << m.screen();
}

// The write fails (no user data directory for a table read from the installation): the
// reason is shown, the installed file stays, and the change is still in the table.
TEST(HopsTableUtility, AFailedWriteIsNamedAndLosesNothing) {
  Tables tables;
  Machine m{{.dataDir = tables.directory.at("none"), .programDataDir = tables.directory.path}};
  Script(m, {{"#3"}, Line(1), {"Enter"}, {"#5"}});
  EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_NE(m.screen().find("Cannot write HOPSAAU.DAT: no user data directory"), std::string::npos)
      << m.screen();
  EXPECT_EQ(tables.directory.get("HOPSAAU.DAT"), Original("HOPSAAU.DAT"));
  Machine after{{.dataDir = tables.directory.at("none"), .programDataDir = tables.directory.path}};
  Script(after, {{"#3"}, Line(1), {"Enter"}, {"#5"}, {"Enter"}, {"#1"}});
  EXPECT_EQ(after.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(after.text(8, 35, 10), "Centennial");  // Cascade stays removed
}

// The lists show names cut to their width, but the table keeps them whole: a write loses
// nothing of a record it did not change.
TEST(HopsTableUtility, NamesLongerThanTheListShowsAreWrittenWhole) {
  ScratchDir directory;
  directory.copy(fixture("hops/reading"), "HOPSAAU.DAT");
  Machine m{{.dataDir = directory.path}};
  EXPECT_TRUE(
      RunToEnd(m, {{"#3"}, Line(1), {"Enter"}, {"#5"}, {"Enter"}, {"#8"}}, HopsTableUtility));
  EXPECT_EQ(directory.get("HOPSAAU.DAT"),
            "A seventeen chars,12.3\r\n\"Hop, quoted\",7\r\nTiny,.5\r\n"
            "A name of thirty-one characters,4.25\r\n");
}

TEST(HopsTableUtility, AnEmptyTableIsSaidToBeEmpty) {
  Machine m{{.dataDir = fixture("hops/empty")}};
  Script(m, {{"#1"}});
  EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_NE(m.screen().find("The table is empty."), std::string::npos) << m.screen();
}
