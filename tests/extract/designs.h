// The brew designs the keeping tests make on the headless machine, on the installed tables
// (mash 80 %, sparge 90 %) copied into a scratch directory, with the user's data directory
// in a scratch directory of its own; and the files F2 keeps them in.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "extract/answers.h"
#include "extract/dext10.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"

// One brewer's installed tables and user's data directory, kept between runs of the design;
// the current directory holds nothing.
struct Brewer {
  ScratchDir current, user, installed;
  Brewer() {
    for (const char* name : {"DEGEXT.DAT", "EFFIENCY.DAT", "COLOR.DAT", "ZYMARO.HLP"}) {
      installed.copy(ZYMARO_DATA_DIR, name);
    }
  }
  MachineConfig config() const {
    return {.dataDir = current.path,
            .userDataDir = user.path,
            .programDataDir = installed.path,
            .prepareScreen = false};
  }
  std::string kept(const std::string& name) const { return user.get("designs/" + name); }
};

// Runs the design as the main menu does until it returns or the answers run out.
inline RunEnd RunDesign(Machine& m, const Answers& answers) {
  Script(m, answers);
  return m.run([] {
    StartUp();
    ClearArea(3, ScreenRows - 1, 21, 79);
    BrewDesign();
  });
}

// A test design: the answers that make it, up to its last prompt, and the answers that run
// it again once opened, with Enter in every field.
struct TestDesign {
  const char* name;
  Answers make;
  Answers again;
  std::vector<std::string> colours;  // typed for the ingredients COLOR.DAT lacks
};

inline Answers Enters(size_t count, const Answers& then = {}) {
  return Join(Answers(count, {"Enter"}), then);
}

// 8 lb of 2-row pale malt and 1 of crystal 40, 5 gallons, 5 after the boil.
inline const TestDesign kGrains = {"grains only",
                                   {{"2", "Space", "C", "Down", "Down", "Space", "Enter"},
                                    {"Enter"},
                                    {"Enter"},
                                    {"8", "Enter"},
                                    {"1", "Enter"},
                                    {"Enter"},
                                    {"5", "Enter"},
                                    {"5", "Enter"},
                                    {"Enter"}},
                                   Enters(9),
                                   {}};

// 6 lb of light dry extract and invert sugar for a fifth of the extract: 70 % asked, 1.5 lb
// of sugar, 5.5 gallons after the boil. The sugar's colour is not in COLOR.DAT.
inline const TestDesign kSugars = {"sugars and a share",
                                   {{"L", "Space", "I", "Space", "Enter"},
                                    {"Enter"},
                                    {"Enter"},
                                    {"6", "Enter"},
                                    {"Enter"},
                                    {"5", "Enter"},
                                    {"Enter"},
                                    {"70", "Enter"},
                                    {"Enter"},
                                    {"1.5", "Enter"},
                                    {"Enter"},
                                    {"5.5", "Enter"},
                                    {"Enter"}},
                                   Enters(13),
                                   {"0"}};

// 7 lb of pale ale malt and one 3.3 lb can of extract, 5 gallons, 5 after the boil, then a
// new total length of 6 gallons and a new S.G. of 1.040. The can's colour is not in
// COLOR.DAT.
inline const TestDesign kAdjusted = {
    "a length and an S.G. adjustment",
    {{"P", "Space", "L", "Down", "Down", "Down", "Down", "Down", "Down", "Space", "Enter"},
     {"Enter"},
     {"Enter"},
     {"7", "Enter"},
     {"1", "Enter"},
     {"Enter"},
     {"5", "Enter"},
     {"5", "Enter"},
     {"Y"},
     {"L"},
     {"6", "Enter"},
     {"Y"},
     {"S"},
     {"1.040", "Enter"},
     {"Enter"}},
    Enters(15),
    {"4"}};

// F2 at the last prompt, then the colours the table lacks, then the suggested name.
inline Answers KeepAnswers(const std::vector<std::string>& colours) {
  Answers answers = {{"F2"}};
  for (const auto& colour : colours) answers.push_back({colour, "Enter"});
  answers.push_back({"Enter"});  // the suggested name
  answers.push_back({"Enter"});  // the box that says where
  return answers;
}

// The kept designs of the user's data directory.
inline std::vector<std::string> KeptNames(const Brewer& brewer) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(brewer.user.at("designs"), error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct KeptFiles {
  std::string json, sheet;
};

// Keeps a test design under its suggested name and gives its two files.
inline KeptFiles Keep(const Brewer& brewer, const TestDesign& design) {
  Machine m{brewer.config()};
  EXPECT_EQ(RunDesign(m, Join(design.make, KeepAnswers(design.colours))), RunEnd::Returned)
      << design.name;
  const auto names = KeptNames(brewer);
  EXPECT_EQ(names.size(), 2u) << design.name;
  if (names.size() != 2) return {};
  return {brewer.kept(names[0]), brewer.kept(names[1])};
}
