// zymaro-calc design: a design kept with F2 on the headless machine, worked out again by the
// real program from what was chosen and typed, gives the brew sheet the screen kept; a file
// that is no kept design gives its status and message and nothing on standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/program.h"
#include "core/basic.h"
#include "extract/designs.h"
#include "extract/dext10_design.h"

namespace {

// A test design kept, with the path of its document.
struct Kept {
  Brewer brewer;
  KeptFiles files;
  std::string path;
  explicit Kept(const TestDesign& design) : files(Keep(brewer, design)) {
    const std::vector<std::string> names = KeptNames(brewer);
    if (!names.empty()) path = brewer.user.at("designs/" + names[0]);
  }
};

// The document with one record of its notes' block (the line from key to its line end)
// replaced.
std::string WithRecord(const std::string& document, const std::string& key,
                       const std::string& record) {
  nlohmann::json parsed = nlohmann::json::parse(document);
  std::string notes = parsed["beerjson"]["recipes"][0]["notes"];
  const size_t start = notes.find("\r\n" + key);
  EXPECT_NE(start, std::string::npos) << key << " in " << notes;
  if (start == std::string::npos) return document;
  notes.replace(start + 2, notes.find("\r\n", start + 2) - start - 2, record);
  parsed["beerjson"]["recipes"][0]["notes"] = notes;
  return parsed.dump(2);
}

}  // namespace

TEST(CalcDesign, EachKeptDesignPrintsTheBrewSheetTheScreenKept) {
  Program program;
  for (const TestDesign& design : {kGrains, kSugars, kAdjusted}) {
    const Kept kept(design);
    ASSERT_FALSE(kept.path.empty()) << design.name;
    const Outcome outcome = program.Run({"design", kept.path});
    EXPECT_EQ(outcome.status, 0) << design.name << ": " << outcome.err;
    EXPECT_EQ(outcome.out, kept.files.sheet) << design.name;
    EXPECT_EQ(outcome.err, "") << design.name;
  }
}

TEST(CalcDesign, TheFiguresComeFromTheInputsNotFromTheFiguresKept) {
  Kept kept(kGrains);
  Program program;
  // Figures of nothing in the file, the brew sheet all the same.
  const std::string document = WithRecord(kept.files.json, "FIGURES", "FIGURES,1,2,3,4,5,6,7");
  kept.brewer.user.put("designs/changed.json", document);
  const std::string changed = kept.brewer.user.at("designs/changed.json");
  EXPECT_EQ(program.Run({"design", changed}).out, kept.files.sheet);
  // 9 lb of pale malt in place of 8: 9 x 37 x .72 = 239.76 and 24.48 of crystal, 264.24 in 5
  // gallons, 52.85 points: 1.053, and 53 points, 39.75 fermented, give 5.22 % by volume.
  kept.brewer.user.put(
      "designs/changed.json",
      WithRecord(document, "INGREDIENT", "INGREDIENT,\"G\",\"2-Row Pale Malt\",37,9,1.8"));
  const std::string sheet = program.Run({"design", changed}).out;
  for (const char* line :
       {"2-Row Pale Malt              37.00    9.00   1.8 °L, grain\n",
        "Total Extract =        264.24  (grains and extracts)\n", "Boil S.G. =            1.053\n",
        "S.G. =                 1.053\n", "Alcohol =               5.22% (V)"}) {
    EXPECT_NE(sheet.find(line), std::string::npos) << line << "\n" << sheet;
  }
}

TEST(CalcDesign, JsonCarriesTheInputsTheFiguresOfTheSheetAndTheFile) {
  Program program;
  for (const TestDesign& design : {kGrains, kSugars, kAdjusted}) {
    const Kept kept(design);
    const Outcome outcome = program.Run({"--json", "design", kept.path});
    ASSERT_EQ(outcome.status, 0) << design.name << ": " << outcome.err;
    const nlohmann::json object = nlohmann::json::parse(outcome.out, nullptr, false);
    ASSERT_TRUE(object.is_object()) << outcome.out;
    EXPECT_EQ(object["command"], "design");
    const std::string name = std::filesystem::path(kept.path).filename().string();
    EXPECT_EQ(object["files"][name], std::filesystem::canonical(kept.path).string());

    const KeptDesign shown = ParseKeptDesign(name, kept.files.json);
    const nlohmann::json& inputs = object["inputs"];
    EXPECT_EQ(inputs["mash"], shown.mash);
    EXPECT_EQ(inputs["sparge"], shown.sparge);
    ASSERT_EQ(inputs["ingredients"].size(), shown.ingredients.size()) << design.name;
    for (size_t k = 0; k < shown.ingredients.size(); ++k) {
      EXPECT_EQ(inputs["ingredients"][k]["amount"].get<float>(), shown.ingredients[k].amount);
      EXPECT_EQ(inputs["ingredients"][k]["degrees"].get<float>(), shown.ingredients[k].degrees);
    }
    EXPECT_EQ(inputs["length"].get<float>(), shown.length);
    EXPECT_EQ(inputs["boil_gallons"].get<float>(), shown.boilGallons);
    EXPECT_EQ(inputs["adjustments"].size(), shown.adjustments.size());

    // Each figure as the sheet shows it, and unrounded as the screen worked it out.
    const nlohmann::json& figures = object["figures"];
    for (const auto& [key, figure] : figures.items()) {
      EXPECT_NE(kept.files.sheet.find(figure["shown"].get<std::string>()), std::string::npos)
          << design.name << ": " << key << " " << figure["shown"];
    }
    EXPECT_EQ(figures["total_extract"]["value"].get<float>(), shown.grainExtract);
    EXPECT_EQ(figures["boil_extract"]["value"].get<float>(), shown.currentExtract);
    EXPECT_EQ(figures["final_gallons"]["value"].get<float>(), shown.currentGallons);
    EXPECT_EQ(figures["sg"]["value"].get<float>(), shown.gravity);
    EXPECT_EQ(figures["sg"]["shown"], FormatUsing("#.###", shown.gravity));
    if (shown.shareAsked) {
      EXPECT_EQ(figures["sugar"]["value"].get<float>(), shown.sugarTotal);
      EXPECT_EQ(figures["sugar_target"]["value"].get<float>(), shown.sugarTarget);
      EXPECT_EQ(figures["grain_share"]["value"], shown.grainShare);
    }
    for (size_t k = 0; k < shown.adjustments.size(); ++k) {
      const std::string key = "adjustment" + std::to_string(k + 1);
      EXPECT_EQ(figures[key + "_gallons"]["value"].get<float>(), shown.adjustments[k].gallons);
      EXPECT_EQ(figures[key + "_sg"]["value"].get<float>(), shown.adjustments[k].gravity);
    }
  }
}

TEST(CalcDesign, AFileThatIsNoKeptDesignGivesItsStatusAndMessageAndNoOutput) {
  KeptDesign design;
  design.name = "Pale";
  design.kept = "2026-01-02T10:00:00";
  design.mash = 80;
  design.sparge = 90;
  design.ingredients = {{"G", "Pale Ale Malt", 38, 7, 2.2f}};
  design.length = design.boilGallons = 5;
  ComputeFigures(design);
  const std::string good = BeerJson(design);
  const std::string notOurs = "zymaro-calc design: x.json is not a design kept by ZYMARO\n";
  const struct {
    const char* name;
    std::string content;  // "" for no file at all
    std::string message;
  } cases[] = {
      {"missing", "", "zymaro-calc design: File not found: x.json\n"},
      {"not JSON", "not json", notOurs},
      {"foreign JSON",
       R"({"beerjson": {"version": 1.0, "recipes": [{"name": "Pale", "notes": "mine"}]}})",
       notOurs},
      {"an ingredient line damaged",
       WithRecord(good, "INGREDIENT", "INGREDIENT,\"G\",\"Pale Ale Malt\",thirty,7,2.2"), notOurs},
      {"an ingredient line cut short",
       WithRecord(good, "INGREDIENT", "INGREDIENT,\"G\",\"Pale Ale Malt\""), notOurs},
      {"no gallons after the boil", WithRecord(good, "BOIL", "BOIL,0"), notOurs},
  };
  for (const auto& c : cases) {
    Program program;
    if (!c.content.empty()) {
      std::ofstream(program.work() + "/x.json", std::ios::binary) << c.content;
    }
    const Outcome outcome = program.Run({"design", "x.json"});
    EXPECT_EQ(outcome.status, 1) << c.name << ": " << outcome.err;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    EXPECT_EQ(outcome.out, "") << c.name;
  }
  Program program;
  std::ofstream(program.work() + "/x.json", std::ios::binary) << good;
  EXPECT_EQ(program.Run({"design", "x.json"}).status, 0);
  for (const BadFile kind : AllBadFiles()) {
    if (kind == BadFile::Unreadable && geteuid() == 0) continue;  // root reads it all the same
    MakeBadFile(program.work(), "x.json", kind);
    const Outcome outcome = program.Run({"design", "x.json"});
    EXPECT_EQ(outcome.status, 1) << Describe(kind);
    EXPECT_EQ(outcome.err, "zymaro-calc design: " + BadFileError(kind, "x.json") + "\n")
        << Describe(kind);
    EXPECT_EQ(outcome.out, "") << Describe(kind);
  }
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } usage[] = {{{"design"}, "FILE is required"}, {{"design", "x.json", "y.json"}, "y.json"}};
  for (const auto& c : usage) {
    const Outcome outcome = program.Run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.message << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}
