// Keeping a brew design with F2 and opening it again, on the test designs of
// extract/designs.h.
#include "extract/dext10_keep.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/listinput.h"
#include "extract/answers.h"
#include "extract/designs.h"
#include "extract/dext10.h"
#include "extract/dext10_design.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"

namespace {

// Every cell, character and attribute, but those of the bouncing arrow, whose place depends
// on how long the prompt has waited.
std::vector<int> Cells(const Machine& m) {
  std::vector<int> cells;
  for (int row = 1; row <= m.rows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row == m.rows() - 1 && column >= 70) continue;
      cells.push_back(m.character(row, column) * 256 + m.attr(row, column));
    }
  }
  return cells;
}

// Opening the only kept design: "Open a kept design", then the first of the list.
const Answers kOpenFirst = {{"Down", "Enter"}, {"Enter"}};

}  // namespace

TEST(KeepDesign, TheHintShowsAtTheLastPromptAndGoesWithIt) {
  Brewer brewer;
  Machine m{brewer.config()};
  EXPECT_EQ(RunDesign(m, kGrains.make), RunEnd::Waiting);
  EXPECT_EQ(m.text(24, 48, 21), " F2 Keep this design ");
  EXPECT_EQ(m.attr(24, 48), AttrBrightOnCyan);

  Machine left{brewer.config()};
  EXPECT_EQ(RunDesign(left, Join(kGrains.make, {{"Esc"}})), RunEnd::Returned);
  EXPECT_EQ(left.text(24, 48, 21), std::string(21, ' '));
  EXPECT_EQ(KeptNames(brewer), std::vector<std::string>{});
}

TEST(KeepDesign, AKeptDesignOpenedAgainShowsTheSameScreenCellForCell) {
  for (const TestDesign& design : {kGrains, kSugars, kAdjusted}) {
    Brewer brewer;
    Machine made{brewer.config()};
    EXPECT_EQ(RunDesign(made, design.make), RunEnd::Waiting) << design.name;
    const std::vector<int> kept = Cells(made);

    Machine keep{brewer.config()};
    EXPECT_EQ(RunDesign(keep, Join(design.make, KeepAnswers(design.colours))), RunEnd::Returned)
        << design.name;
    ASSERT_EQ(KeptNames(brewer).size(), 2u) << design.name;

    Machine opened{brewer.config()};
    EXPECT_EQ(RunDesign(opened, Join(kOpenFirst, design.again)), RunEnd::Waiting) << design.name;
    EXPECT_EQ(Cells(opened), kept) << design.name << "\n"
                                   << opened.screen() << "\n"
                                   << made.screen();
  }
}

namespace {

std::string SchemaDir() { return ZYMARO_BEERJSON_SCHEMA; }

// The validator's exit status for the files.
int Validate(const std::vector<std::string>& files) {
  std::string command = "python3 '" ZYMARO_BEERJSON_VALIDATOR "' '" + SchemaDir() + "'";
  for (const auto& file : files) command += " '" + file + "'";
  const int status = std::system((command + " >&2").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The second line of a sheet, with the time the design was kept.
std::string KeptLine(const std::string& json) {
  const std::string kept = ParseKeptDesign("kept.json", json).kept;
  return "Kept " + kept.substr(0, 10) + " at " + kept.substr(11, 5) + "\n";
}

}  // namespace

TEST(KeepDesign, EveryKeptDocumentPassesTheBeerJsonSchemaAndOneWithoutABatchSizeDoesNot) {
  if (!std::filesystem::exists(SchemaDir() + "/beer.json")) {
    if (std::getenv("CI") == nullptr) {
      GTEST_SKIP() << "The BeerJSON schema is not installed (see the README's set-up): "
                   << SchemaDir();
    }
    FAIL() << "The BeerJSON schema is not installed: " << SchemaDir();
  }
  ScratchDir documents;
  std::vector<std::string> files;
  for (const TestDesign& design : {kGrains, kSugars, kAdjusted}) {
    Brewer brewer;
    const KeptFiles kept = Keep(brewer, design);
    files.push_back(documents.at(std::to_string(files.size()) + ".json"));
    documents.put(std::to_string(files.size() - 1) + ".json", kept.json);
  }
  EXPECT_EQ(Validate(files), 0);

  nlohmann::json broken = nlohmann::json::parse(documents.get("0.json"));
  broken["beerjson"]["recipes"][0].erase("batch_size");
  documents.put("broken.json", broken.dump());
  EXPECT_EQ(Validate({documents.at("broken.json")}), 1);
}

TEST(KeepDesign, TheBeerJsonDocumentSaysWhatBeerJsonHasFieldsFor) {
  Brewer brewer;
  const nlohmann::json document = nlohmann::json::parse(Keep(brewer, kAdjusted).json);
  const nlohmann::json& recipe = document["beerjson"]["recipes"][0];
  EXPECT_EQ(document["beerjson"]["version"], 1.0);
  EXPECT_EQ(recipe["name"], "Pale Ale Malt 1.040");
  EXPECT_EQ(recipe["type"], "partial mash");
  EXPECT_EQ(recipe["batch_size"], (nlohmann::json{{"unit", "gal"}, {"value", 7.7630005}}));
  EXPECT_EQ(recipe["efficiency"]["brewhouse"]["value"], 72.0);
  EXPECT_EQ(recipe["original_gravity"]["value"], 1.04);
  const nlohmann::json& can = recipe["ingredients"]["fermentable_additions"][1];
  EXPECT_EQ(can["name"], "LME, per 3.3 lb can");
  EXPECT_EQ(can["type"], "extract");
  EXPECT_EQ(can["amount"], (nlohmann::json{{"unit", "lb"}, {"value", 3.3}}));
  EXPECT_EQ(can["yield"]["potential"]["value"], 1.0360606);  // 119 points in 3.3 lb
  EXPECT_EQ(can["color"], (nlohmann::json{{"unit", "Lovi"}, {"value", 4.0}}));
}

// Worked out by hand from the installed tables (mash 80 %, sparge 90 %, so a grain gives 72 %
// of its degrees) and the colours of COLOR.DAT and those typed:
// - grains only: 8 x 37 x .72 = 213.12 and 1 x 34 x .72 = 24.48, 237.60 in 5 gallons, 47.52
//   points: 1.048; alcohol from 48 points: 4.725 % (V); colour (8 x 1.8 + 40) / 5 = 10.88 MCU,
//   1.4922 x 10.88^.6859 = 7.67 SRM, 15.11 EBC.
// - sugars: 6 x 44 = 264; 70 % from grains: 264 x 100 / 70 - 264 = 113.14 of sugar wanted;
//   1.5 x 46 = 69 given, 333 in all, 79 % from grains; 60.5 points in 5.5 gallons: 1.061;
//   alcohol from 61 points: 6.00 % (V), 4.79 % (W); colour 6 x 3.5 / 5.5 = 3.82 MCU: 3.74 SRM.
// - adjusted: 7 x 38 x .72 = 191.52 and one can of 119, 310.52; in 6 gallons (310.52 / 6 +
//   1000) / 1000 = 1.0518; at 1.040, 310.52 / 4000 x 100 = 7.763 gallons; alcohol from 40
//   points: 3.94 % (V), 3.13 % (W); colour (7 x 2.2 + 3.3 x 4) / 7.763 = 3.68 MCU: 3.65 SRM.
TEST(KeepDesign, TheBrewSheetOfEachTestDesignIsTheOneWorkedOutByHand) {
  const struct {
    const TestDesign& design;
    std::string head, rest;
  } sheets[] = {
      {kGrains, "ZYMARO brew sheet: 2-Row Pale Malt 1.048\n",
       "\n"
       "Ingredient                   °Ext.  Amount   Colour\n"
       "2-Row Pale Malt              37.00    8.00   1.8 °L, grain\n"
       "Crystal Malt 40°L            34.00    1.00   40 °L, grain\n"
       "\n"
       "Mashing =              80%\n"
       "Sparging =             90%\n"
       "Total Extract =        237.60  (grains and extracts)\n"
       "Length (Gallons) =      5.00\n"
       "Est. S.G. of Wort =    1.048\n"
       "Gallons AFTER Boil =    5.00\n"
       "Boil extract =         237.60\n"
       "Boil S.G. =            1.048\n"
       "Final gallons =         5.00\n"
       "S.G. =                 1.048\n"
       "Alcohol =               4.73% (V)  3.76% (W)\n"
       "Colour =                 7.7 SRM  15.1 EBC (Morey)\n"},
      {kSugars, "ZYMARO brew sheet: Light Dry Malt Extra 1.061\n",
       "\n"
       "Ingredient                   °Ext.  Amount   Colour\n"
       "Light Dry Malt Extract       44.00    6.00   3.5 °L, dry extract\n"
       "Invert Sugar                 46.00    1.50   0 °L, sugar\n"
       "\n"
       "Mashing =              80%\n"
       "Sparging =             90%\n"
       "Total Extract =        264.00  (grains and extracts)\n"
       "Length (Gallons) =      5.00\n"
       "Est. S.G. of Wort =    1.053\n"
       "Total from grains =    70% asked, 79% given\n"
       "Sugar =                 69.00  (target 113.14)\n"
       "Gallons AFTER Boil =    5.50\n"
       "Boil extract =         333.00\n"
       "Boil S.G. =            1.061\n"
       "Final gallons =         5.50\n"
       "S.G. =                 1.061\n"
       "Alcohol =               6.00% (V)  4.79% (W)\n"
       "Colour =                 3.7 SRM   7.4 EBC (Morey)\n"},
      {kAdjusted, "ZYMARO brew sheet: Pale Ale Malt 1.040\n",
       "\n"
       "Ingredient                   °Ext.  Amount   Colour\n"
       "Pale Ale Malt                38.00    7.00   2.2 °L, grain\n"
       "LME, per 3.3 lb can         119.00    1.00   4 °L, extract\n"
       "\n"
       "Mashing =              80%\n"
       "Sparging =             90%\n"
       "Total Extract =        310.52  (grains and extracts)\n"
       "Length (Gallons) =      5.00\n"
       "Est. S.G. of Wort =    1.062\n"
       "Gallons AFTER Boil =    5.00\n"
       "Boil extract =         310.52\n"
       "Boil S.G. =            1.062\n"
       "Adjustment 1:          New Total Length =  6.00 gallons, S.G. 1.052\n"
       "Adjustment 2:          New S.G. = 1.040,  7.76 gallons\n"
       "Final gallons =         7.76\n"
       "S.G. =                 1.040\n"
       "Alcohol =               3.94% (V)  3.13% (W)\n"
       "Colour =                 3.6 SRM   7.2 EBC (Morey)\n"},
  };
  for (const auto& sheet : sheets) {
    Brewer brewer;
    const KeptFiles kept = Keep(brewer, sheet.design);
    EXPECT_EQ(kept.sheet, sheet.head + KeptLine(kept.json) + sheet.rest) << sheet.design.name;
    // Read back, the document gives the very same sheet.
    EXPECT_EQ(BrewSheet(ParseKeptDesign("kept.json", kept.json)), kept.sheet) << sheet.design.name;
  }
}

TEST(KeepDesign, ARefusedNameOrAReplaceAnsweredNoKeepsTheOldFile) {
  Brewer brewer;
  const KeptFiles first = Keep(brewer, kGrains);
  // The same grains at 9 lb, kept under the first one's name after names that are refused.
  TestDesign heavier = kGrains;
  heavier.make[3] = {"9", "Enter"};
  const std::vector<std::string> clear(26, "Del");
  // With a design kept, the design starts with the choice of a new one.
  Answers answers = Join(Join({{"Enter"}}, heavier.make), {{"F2"}});
  const struct {
    const char* name;
    const char* reason;
  } refused[] = {{"", " A design needs a name. "},
                 {"a/b", " A name cannot hold a slash. "},
                 {"say \"hi\"", " A name cannot hold a double quote. "},
                 {"..", " A name cannot begin with a point. "}};
  for (const auto& name : refused) {
    Answers typed = {clear};
    typed.back().push_back(name.name);
    typed.back().push_back("Enter");
    Machine m{brewer.config()};
    EXPECT_EQ(RunDesign(m, Join(answers, typed)), RunEnd::Waiting) << name.name;
    EXPECT_NE(m.screen().find(name.reason), std::string::npos) << name.name << "\n" << m.screen();
    answers = Join(answers, Join(typed, {{"Enter"}}));
  }
  answers.push_back(clear);
  answers.back().insert(answers.back().end(), {"2-Row Pale Malt 1.048", "Enter"});
  Machine asked{brewer.config()};
  EXPECT_EQ(RunDesign(asked, answers), RunEnd::Waiting);
  EXPECT_NE(asked.screen().find(" 2-Row Pale Malt 1.048 is kept already. "), std::string::npos);
  EXPECT_NE(asked.screen().find(" Replace it? "), std::string::npos);

  Machine no{brewer.config()};
  EXPECT_EQ(RunDesign(no, Join(answers, {{"N"}, {"Esc"}, {"Enter"}})), RunEnd::Returned);
  EXPECT_EQ(KeptNames(brewer).size(), 2u);
  EXPECT_EQ(brewer.kept("2-Row Pale Malt 1.048.json"), first.json);
  EXPECT_EQ(brewer.kept("2-Row Pale Malt 1.048.txt"), first.sheet);
}

TEST(KeepDesign, AnUnknownColourIsAskedOnceAndRemembered) {
  Brewer brewer;
  Machine asked{brewer.config()};
  EXPECT_EQ(RunDesign(asked, Join(kSugars.make, {{"F2"}})), RunEnd::Waiting);
  EXPECT_EQ(asked.text(18, 36, 35), "Colour (°L) of Invert Sugar = ░░░░░");
  Keep(brewer, kSugars);
  // Into the user's copy of the table, the installed one untouched.
  const std::string installed = brewer.installed.get("COLOR.DAT");
  EXPECT_EQ(brewer.user.get("COLOR.DAT"), installed + "Invert Sugar,0\r\n");

  Machine again{brewer.config()};
  EXPECT_EQ(RunDesign(again, Join(Join({{"Enter"}}, kSugars.make), {{"F2"}})), RunEnd::Waiting);
  EXPECT_EQ(again.screen().find("Colour ("), std::string::npos);
  EXPECT_EQ(again.text(17, 23, 12), "Keep it as =");
}

TEST(KeepDesign, KeptDesignsAreListedNewestFirstAndABadOneIsNamedWhenOpened) {
  Brewer brewer;
  KeptDesign design;
  design.ingredients = {{"G", "Pale Ale Malt", 38, 7, 2.2f}};
  design.currentGallons = 5;
  design.gravity = 1.053f;
  for (const auto& [name, kept] :
       {std::pair{"Older", "2026-01-02T10:00:00"}, std::pair{"Newer", "2026-03-04T10:00:00"}}) {
    design.name = name;
    design.kept = kept;
    std::filesystem::create_directories(brewer.user.at("designs"));
    brewer.user.put("designs/" + std::string(name) + ".json", BeerJson(design));
  }
  brewer.user.put("designs/foreign.json", R"({"beerjson": {"version": 1.0}})");
  Machine list{brewer.config()};
  EXPECT_EQ(RunDesign(list, {{"Down", "Enter"}}), RunEnd::Waiting);
  EXPECT_EQ(list.text(8, 27, 48), " Newer                       1.053  2026-03-04  ");
  EXPECT_EQ(list.text(9, 27, 48), " Older                       1.053  2026-01-02  ");
  EXPECT_EQ(list.text(10, 27, 48), " foreign                     (not readable)     ");

  Machine bad{brewer.config()};
  EXPECT_EQ(RunDesign(bad, {{"Down", "Enter"}, {"End", "Enter"}}), RunEnd::Waiting);
  EXPECT_NE(bad.screen().find(" foreign.json is not a design kept by ZYMARO "), std::string::npos)
      << bad.screen();
}

TEST(KeepDesign, AnIngredientTheTableNoLongerHasIsNamedAndLeftOut) {
  Brewer brewer;
  Keep(brewer, kGrains);
  std::string table = brewer.installed.get("DEGEXT.DAT");
  const std::string crystal = "G,Crystal Malt 40\xF8L,34\r\n";
  ASSERT_NE(table.find(crystal), std::string::npos);
  table.erase(table.find(crystal), crystal.size());
  brewer.installed.put("DEGEXT.DAT", table);
  Machine m{brewer.config()};
  EXPECT_EQ(RunDesign(m, kOpenFirst), RunEnd::Waiting);
  EXPECT_NE(m.screen().find(" No longer in the extract table, so left out: "), std::string::npos);
  EXPECT_NE(m.screen().find(" Crystal Malt 40°L "), std::string::npos);
  Machine listed{brewer.config()};
  EXPECT_EQ(RunDesign(listed, Join(kOpenFirst, {{"Enter"}})), RunEnd::Waiting);
  EXPECT_EQ(listed.text(8, 33, 20), "►2-Row Pale Malt    ");
}

TEST(KeptDesignNames, TheReasonANameCannotBeKept) {
  const struct {
    const char* name;
    const char* problem;
  } cases[] = {{"Pale Ale 1.048", ""},
               {"Märzen", ""},
               {"", "A design needs a name."},
               {"a\"b", "A name cannot hold a double quote."},
               {"a/b", "A name cannot hold a slash."},
               {".", "A name cannot begin with a point."},
               {"..", "A name cannot begin with a point."},
               {"a\tb", "A name cannot hold a control character."}};
  for (const auto& c : cases) EXPECT_EQ(DesignNameProblem(c.name), c.problem) << c.name;
}

TEST(KeptDesignFile, PoundsPerUnitComeFromTheCanNamedInTheEntry) {
  EXPECT_EQ(PoundsPerUnit("LME, per 3.3 lb can"), 3.3f);
  EXPECT_EQ(PoundsPerUnit("LME, per 4 lb can"), 4.0f);
  EXPECT_EQ(PoundsPerUnit("Light Dry Malt Extract"), 1.0f);
}

TEST(KeptDesignFile, AFileThatIsNotAKeptDesignIsNamed) {
  for (
      const char* bytes :
      {"", "not json", "[1]", "5", R"({"beerjson": 5})", R"({"beerjson": {"version": 1.0}})",
       R"({"beerjson": {"recipes": {"0": {}}}})", R"({"beerjson": {"recipes": [7]}})",
       R"({"beerjson": {"recipes": [{"name": "x", "notes": "mine"}]}})",
       R"({"beerjson": {"recipes": [{"name": 1, "notes": "[ZYMARO brew design 1]\r\n"}]}})",
       R"({"beerjson": {"recipes": [{"name": "x", "notes": "[ZYMARO brew design 1]\r\nLENGTH,nan\r\n"}]}})"}) {
    EXPECT_THROW(
        {
          try {
            ParseKeptDesign("x.json", bytes);
          } catch (const DataFileError& error) {
            EXPECT_STREQ(error.what(), "x.json is not a design kept by ZYMARO");
            throw;
          }
        },
        DataFileError)
        << bytes;
  }
  EXPECT_THROW(ReadKeptDesign("/nonexistent/x.json"), DataFileError);
}

TEST(KeepDesign, FOneInTheNameFieldShowsTheHelpOnKeptDesigns) {
  Brewer brewer;
  Machine m{brewer.config()};
  EXPECT_EQ(RunDesign(m, Join(kGrains.make, {{"F2"}, {"F1"}})), RunEnd::Waiting);
  EXPECT_NE(m.screen().find("Keep a brew design, open it again, print it and"), std::string::npos)
      << m.screen();
  // Closed, the page leaves the design's screen as it was, title and all.
  Machine closed{brewer.config()};
  EXPECT_EQ(RunDesign(closed, Join(kGrains.make, {{"F2"}, {"F1"}, {"Esc"}})), RunEnd::Waiting);
  EXPECT_EQ(closed.text(3, 28, 44), " Using Degrees of Extract to Develop a Brew ");
  EXPECT_EQ(closed.text(17, 23, 34), "Keep it as = 2-Row Pale Malt 1.048");
}

// A designs folder that cannot be made is named in the error box with the reason.
TEST(KeepDesign, ADesignsFolderThatCannotBeMadeIsNamedWithTheReason) {
  Brewer brewer;
  brewer.user.put("designs", "a file where the folder would be");
  Machine m{brewer.config()};
  EXPECT_EQ(RunDesign(m, Join(kGrains.make, {{"F2"}, {"Enter"}})), RunEnd::Waiting);
  EXPECT_NE(m.screen().find(" Cannot make " + brewer.user.path + "/designs: "), std::string::npos)
      << m.screen();
  EXPECT_EQ(brewer.user.get("designs"), "a file where the folder would be");
}

TEST(KeepDesign, WithoutAUserDataDirectoryKeepingSaysSoAndWritesNothing) {
  Brewer brewer;
  MachineConfig config = brewer.config();
  config.userDataDir = "";
  Machine m{config};
  EXPECT_EQ(RunDesign(m, Join(kGrains.make, {{"F2"}})), RunEnd::Waiting);
  EXPECT_NE(m.screen().find(" Cannot keep the design: no user data directory "), std::string::npos)
      << m.screen();
  Machine closed{config};
  EXPECT_EQ(RunDesign(closed, Join(kGrains.make, {{"F2"}, {"Enter"}})), RunEnd::Returned);
}

TEST(KeepDesign, TheBoxesOfALongNameAndALongFolderStayInsideTheWorkArea) {
  Brewer brewer;
  MachineConfig config = brewer.config();
  config.userDataDir = brewer.user.at("a-folder-with-a-long-name/and-one-more-below-it");
  const std::string name = "A name of twenty-six chars";
  Answers typed = {std::vector<std::string>(26, "Del")};
  typed.back().insert(typed.back().end(), {name, "Enter"});
  const Answers keep = Join(Join(kGrains.make, {{"F2"}}), typed);
  const auto expectInside = [](const Machine& m, const std::string& shown) {
    EXPECT_NE(m.screen().find(shown), std::string::npos) << m.screen();
    for (int row = 2; row < m.rows(); ++row) EXPECT_EQ(m.text(row, 80, 1), "║") << row;
  };
  Machine kept{config};
  EXPECT_EQ(RunDesign(kept, keep), RunEnd::Waiting);
  expectInside(kept, " Kept in ...");
  Machine again{config};
  EXPECT_EQ(RunDesign(again, Join(keep, {{"Enter"}})), RunEnd::Returned);
  Machine replace{config};
  EXPECT_EQ(RunDesign(replace, Join({{"Enter"}}, keep)), RunEnd::Waiting);
  expectInside(replace, " " + name + " is kept already. ");
}

TEST(KeepDesign, AColourTableWithAColourOutOfRangeIsNamedAndNothingIsKept) {
  Brewer brewer;
  brewer.user.put("COLOR.DAT", "2-Row Pale Malt,1.8\r\nCrystal Malt 40\xF8L,900\r\n");
  Machine m{brewer.config()};
  EXPECT_EQ(RunDesign(m, Join(kGrains.make, {{"F2"}})), RunEnd::Waiting);
  EXPECT_NE(m.screen().find(" Colour not within 0 to 700: COLOR.DAT, line 2 "), std::string::npos)
      << m.screen();
  Machine closed{brewer.config()};
  EXPECT_EQ(RunDesign(closed, Join(kGrains.make, {{"F2"}, {"Enter"}})), RunEnd::Returned);
  EXPECT_EQ(KeptNames(brewer), std::vector<std::string>{});
}
