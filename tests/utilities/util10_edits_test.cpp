#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "utilities/util10_parts.h"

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

// A right click on the menu leaves with the question whether to write the changes; the
// click's own release does not answer it, and the question waits for the brewer.
TEST(HopsTableUtility, ARightClickWithChangesAsksAndWaitsForAnAnswer) {
  const Steps removeOne = {{"#3"}, Line(1), {"Enter"}};
  Tables tables;
  Machine m{{.dataDir = tables.directory.path}};
  Script(m, removeOne);
  m.wait(0.5).click(12, 45, Button::Right).wait(2);
  EXPECT_EQ(m.run(HopsTableUtility), RunEnd::Waiting);
  EXPECT_TRUE(m.screen().find("Write the changes to") != std::string::npos) << m.screen();
  EXPECT_TRUE(m.screen().find("HOPSAAU.DAT?") != std::string::npos);

  Tables answered;
  Machine yes{{.dataDir = answered.directory.path}};
  Script(yes, removeOne);
  yes.wait(0.5).click(12, 45, Button::Right);
  EXPECT_TRUE(RunToEnd(yes, {{"Enter"}, {"Enter"}}, HopsTableUtility));
  EXPECT_NE(answered.directory.get("HOPSAAU.DAT"), Original("HOPSAAU.DAT"));
}

// A terminal can lose a release: with the left button still down as the screen is left, a
// key ends the wait for it.
TEST(TableUtilities, APressWithoutItsReleaseThenAKeyLeaves) {
  const struct {
    const char* name;
    void (*screen)();
    int leaveItem;  // "  To Utilities  "
  } cases[] = {{"hops", HopsTableUtility, 8},
               {"extract", ExtractTableUtility, 10},
               {"corrections", TempCorrUtility, 8}};
  for (const auto& c : cases) {
    for (const bool key : {false, true}) {
      Tables tables;
      Machine m{{.dataDir = tables.directory.path}};
      m.wait(0.5).press(8 + c.leaveItem, 45).wait(0.5).keys("Enter");
      if (key) m.wait(0.5).keys("x");
      EXPECT_EQ(m.run(c.screen), key ? RunEnd::Returned : RunEnd::Waiting)
          << c.name << (key ? " with a key" : "");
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

// Every box stays within the work area: on a screen without the desktop nothing is drawn
// in column 80, where the desktop's frame stands (a box too wide, or its shadow, would be).
void ExpectWithinTheWorkArea(const Machine& m) {
  for (int row = 1; row <= m.rows(); ++row) {
    EXPECT_EQ(m.text(row, 80, 1), " ") << "row " << row << "\n" << m.screen();
  }
}

// The hops table is read, then another program writes its own version of the file.
void ReadThenChangeOnDisk(const Tables& tables, const std::string& theirs) {
  int16_t count = 0;
  std::vector<HopVariety> table;
  ReadHopRecords(0, count, table);
  tables.directory.put("HOPSAAU.DAT", theirs);
}

// A table written twice without a change between: the second time nothing is written, so
// the .BAK keeps the version from before the changes.
TEST(HopsTableUtility, AnUpdateWithNoChangeWritesNothing) {
  Tables tables;
  Machine m{{.dataDir = tables.directory.path}};
  Script(m, {{"#3"}, Line(1), {"Enter"}, {"#5"}, {"Enter"}, {"#5"}});
  EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_NE(m.screen().find(" Nothing has changed: "), std::string::npos) << m.screen();
  EXPECT_NE(m.screen().find(" HOPSAAU.DAT is not written. "), std::string::npos);
  EXPECT_EQ(tables.directory.get("HOPSAAU.BAK"), Original("HOPSAAU.DAT"));
  Tables untouched;
  Machine first{{.dataDir = untouched.directory.path}};
  EXPECT_TRUE(RunToEnd(first, {{"#5"}, {"Enter"}, {"#8"}}, HopsTableUtility));
  EXPECT_EQ(untouched.directory.get("HOPSAAU.DAT"), Original("HOPSAAU.DAT"));
  EXPECT_EQ(untouched.directory.get("HOPSAAU.BAK"), "(missing)");
}

// A table changed on disk after it was read (another program, an editor) is written over
// only when the brewer says so, and the other version is then kept as the .BAK.
TEST(WriteTable, AFileChangedSinceItWasReadIsWrittenOverOnlyWithTheBrewersWord) {
  const std::string theirs = "Saaz,3.5\r\n", ours = "Cascade,5.5\r\nSaaz,3.5\r\n";
  const struct {
    Steps answer;
    bool written;
  } cases[] = {
      {{{"Enter"}, {"Enter"}}, true},  // "< Yes >", then the OK box
      {{{"Tab", "Enter"}}, false},     // "< No >"
      {{{"Esc"}}, false},
  };
  for (const auto& c : cases) {
    Tables tables;
    Machine m{{.dataDir = tables.directory.path}};
    ReadThenChangeOnDisk(tables, theirs);
    TableVisit visit{"HOPSAAU.DAT"};
    visit.changed = true;
    Script(m, c.answer);
    bool written = !c.written;
    EXPECT_EQ(m.run([&] { written = WriteTable(visit, ours); }), RunEnd::Returned);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(visit.changed, !c.written);
    EXPECT_EQ(tables.directory.get("HOPSAAU.DAT"), c.written ? ours : theirs);
    EXPECT_EQ(tables.directory.get("HOPSAAU.BAK"), c.written ? theirs : "(missing)");
  }
  // The question, and after Yes where the file went.
  Tables tables;
  Machine m{{.dataDir = tables.directory.path}};
  ReadThenChangeOnDisk(tables, theirs);
  TableVisit visit{"HOPSAAU.DAT"};
  EXPECT_EQ(m.run([&] { WriteTable(visit, ours); }), RunEnd::Waiting);
  EXPECT_NE(m.screen().find("  HOPSAAU.DAT was changed on disk  "), std::string::npos)
      << m.screen();
  EXPECT_NE(m.screen().find(" since it was read. Write over it? "), std::string::npos);
  ExpectWithinTheWorkArea(m);
  Script(m, {{"Enter"}});
  EXPECT_EQ(m.run([&] { WriteTable(visit, ours); }), RunEnd::Waiting);
  EXPECT_NE(m.screen().find(" HOPSAAU.DAT is written "), std::string::npos) << m.screen();
  EXPECT_NE(m.screen().find(" in the current directory. "), std::string::npos);
  ExpectWithinTheWorkArea(m);
}

// Under a file-size limit the write fails with its reason on the screen, the program goes
// on, and the file stays as it was.
TEST(HopsTableUtility, AFileSizeLimitIsNamedAndTheTableStays) {
  Tables tables;
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    Machine m{{.dataDir = tables.directory.path}};
    Script(m, {{"#3"}, Line(1), {"Enter"}, {"#5"}});
    const bool waiting = m.run([] { HopsTableUtility(); }) == RunEnd::Waiting;
    const bool named =
        m.screen().find(" Cannot write HOPSAAU.DAT: file too large ") != std::string::npos;
    _exit(waiting && named ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(tables.directory.get("HOPSAAU.DAT"), Original("HOPSAAU.DAT"));
}

// A kind code the field shows cut stays whole when left as it was: "S " is a grain.
TEST(ExtractTableUtility, AModifyKeepsAKindCodeLeftAsItWas) {
  ScratchDir directory;
  directory.put("DEGEXT.DAT", "\"S \",Wheat malt,37\r\ns,Raw sugar,40\r\n");
  Machine m{{.dataDir = directory.path}};
  const Steps modify = {{"#4"},    Line(1),  {"Enter"}, {"Enter"}, {"Backspace", "8", "Enter"},
                        {"Enter"}, {"#4"},   Line(2),   {"Enter"}, {"Enter"},
                        {"Enter"}, {"Enter"}};
  EXPECT_TRUE(RunToEnd(m, Join(modify, {kSave, {"Enter"}, {"#10"}}), ExtractTableUtility))
      << m.screen();
  EXPECT_EQ(directory.get("DEGEXT.DAT"), "\"S \",Wheat malt,38\r\ns,Raw sugar,40\r\n");
}

// An empty name is asked again with its reason; Esc still leaves the form.
TEST(HopsTableUtility, AnEmptyNameIsAskedAgain) {
  Tables tables;
  Machine m{{.dataDir = tables.directory.path}};
  Script(m, {{"#2"}, {"Enter"}});
  EXPECT_EQ(m.run([] { HopsTableUtility(); }), RunEnd::Waiting);
  EXPECT_EQ(m.text(14, 25, 17), "A name is needed.");
  EXPECT_NE(m.row(3).find("Add A Variety"), std::string::npos);
  EXPECT_TRUE(RunToEnd(m, {{"Esc"}, {"#8"}}, HopsTableUtility));
}

// The efficiency labels end one blank before their fields; the same figures again write
// nothing.
TEST(EfficiencyEditor, TheLabelsEndABlankBeforeTheFieldsAndNoChangeWritesNothing) {
  Tables tables;
  Machine m{{.dataDir = tables.directory.path}};
  Script(m, {{"#4"}, {"Enter"}});
  EXPECT_EQ(m.run([] { UtilitiesMenu(); }), RunEnd::Waiting);
  EXPECT_EQ(m.text(8, 23, 23), "  Mash efficiency (%): ");
  EXPECT_EQ(m.text(10, 23, 23), "Sparge efficiency (%): ");
  EXPECT_EQ(m.text(8, 46, 2), "80");
  EXPECT_EQ(m.text(10, 46, 2), "90");
  Machine again{{.dataDir = tables.directory.path}};
  Script(again, {{"#4"}, {"Enter"}, {"Enter"}, {"Enter"}});
  EXPECT_EQ(again.run([] { UtilitiesMenu(); }), RunEnd::Waiting);
  EXPECT_NE(again.screen().find(" EFFIENCY.DAT is not written. "), std::string::npos)
      << again.screen();
  EXPECT_EQ(tables.directory.get("EFFIENCY.DAT"), Original("EFFIENCY.DAT"));
  EXPECT_EQ(tables.directory.get("EFFIENCY.BAK"), "(missing)");
}
