// Keeping a brew design with F2 and opening it again, on the installed tables (mash 80 %,
// sparge 90 %) copied into a scratch current directory, with the user's data directory in a
// scratch directory of its own.
#include "extract/dext10_keep.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extract/dext10.h"
#include "extract/dext10_design.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "shell/main10.h"

namespace {

using Answers = std::vector<std::vector<std::string>>;
constexpr double kPause = 0.5;

// The tables and the user's data directory of one brewer, kept between runs of the design.
struct Brewer {
  ScratchDir current, user;
  Brewer() {
    for (const char* name : {"DEGEXT.DAT", "EFFIENCY.DAT", "COLOR.DAT"}) {
      current.copy(ZYMARO_DATA_DIR, name);
    }
  }
  MachineConfig config() const {
    return {.dataDir = current.path, .userDataDir = user.path, .prepareScreen = false};
  }
  std::string kept(const std::string& name) const { return user.get("designs/" + name); }
};

void Script(Machine& m, const Answers& answers) {
  for (const auto& answer : answers) {
    m.wait(kPause);
    for (const auto& key : answer) m.key(key);
  }
}

Answers Join(Answers first, const Answers& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Runs the design as the main menu does until it returns or the answers run out.
RunEnd RunDesign(Machine& m, const Answers& answers) {
  Script(m, answers);
  return m.run([] {
    StartUp();
    ClearArea(3, ScreenRows - 1, 21, 79);
    BrewDesign();
  });
}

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

// A test design: the answers that make it, up to its last prompt, and the answers that run
// it again once opened, with Enter in every field.
struct TestDesign {
  const char* name;
  Answers make;
  Answers again;
  std::vector<std::string> colours;  // typed for the ingredients COLOR.DAT lacks
};

Answers Enters(size_t count, const Answers& then = {}) {
  return Join(Answers(count, {"Enter"}), then);
}

// 8 lb of 2-row pale malt and 1 of crystal 40, 5 gallons, 5 after the boil.
const TestDesign kGrains = {
    "grains only",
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
const TestDesign kSugars = {
    "sugars and a share",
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
const TestDesign kAdjusted = {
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
    Enters(8, {{"Y"}, {"L"}, {"Enter"}, {"Y"}, {"S"}, {"Enter"}, {"Enter"}}),
    {"4"}};

// F2 at the last prompt, then the colours the table lacks, then the suggested name.
Answers KeepAnswers(const std::vector<std::string>& colours) {
  Answers answers = {{"F2"}};
  for (const auto& colour : colours) answers.push_back({colour, "Enter"});
  answers.push_back({"Enter"});  // the suggested name
  answers.push_back({"Enter"});  // the box that says where
  return answers;
}

// The kept designs of the user's data directory.
std::vector<std::string> KeptNames(const Brewer& brewer) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(brewer.user.at("designs"), error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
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
    EXPECT_EQ(Cells(opened), kept) << design.name << "\n" << opened.screen() << "\n"
                                   << made.screen();
  }
}
TEST(KeepDesign, Debug) {
  for (const TestDesign& design : {kGrains, kSugars, kAdjusted}) {
  Brewer brewer;
  Machine m{brewer.config()};
  RunDesign(m, Join(design.make, KeepAnswers(design.colours)));
  for (auto& n : KeptNames(brewer)) std::cout << n << "\n" << brewer.kept(n) << std::endl;
  std::cout << brewer.current.get("COLOR.DAT").substr(0, 0);
  }
}
