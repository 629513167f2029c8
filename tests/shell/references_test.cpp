#include "shell/references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/basic.h"
#include "harness/machine.h"
#include "harness/testtext.h"
#include "screen/screen.h"
#include "shell/choices.h"

namespace {

// Three authors; a line of George Fix's section reads like the next name.
const std::vector<std::string> kReferences = {"Daniels, Ray",
                                              "Fix, George",
                                              "Papazian, Charlie",
                                              "~",
                                              "Daniels, Ray",
                                              "Designing Great Beers",
                                              "~",
                                              "Fix, George",
                                              "Principles of Brewing Science",
                                              "Papazian, Charlie",
                                              "wrote the foreword.",
                                              "~",
                                              "Papazian, Charlie",
                                              "The Complete Joy of Home Brewing",
                                              "~"};
// Three terms; a line of the definition of "Bittering" reads like the next term.
const std::vector<std::string> kGlossary = {"Ale",
                                            "A beer fermented warm.",
                                            "~",
                                            "Bittering",
                                            "Hops boiled long bitter the beer:",
                                            "Hops",
                                            "added at the start of the boil.",
                                            "~",
                                            "Hops",
                                            "The flowers of the hop vine.",
                                            "~"};

// The list windows: the references at columns 35 to 64, the glossary at 36 to 63, both from
// row 5, their items from row 8.
struct Screen {
  std::function<void()> run;
  const char* file;
  int left, right;
  const char* prompt;
  int promptColumn;
};
const Screen kReferencesScreen{
    References, "ZYMARO.REF", 35, 64, " For information about a particular author, select one. ",
    22};
const Screen kGlossaryScreen{
    Glossary, "ZYMARO.GLS", 36, 63, " Select a term for ZYMARO to define. ", 32};
constexpr int kFirstRow = 8;
// The text window: rows 5 on, columns 21 to 77, its lines from column 22.
constexpr int kTextTop = 5, kTextLeft = 21;

bool OnScreen(const Machine& m, const std::string& text) {
  return m.screen().find(text) != std::string::npos;
}
bool TextWindowOpen(const Machine& m) { return m.character(kTextTop, kTextLeft) == 0xFE; }
std::string ItemOn(const Machine& m, const Screen& s, int row) {
  return Trim(m.text(row, s.left + 1, s.right - s.left - 1));
}
bool Highlighted(const Machine& m, const Screen& s, int row) {
  return m.attr(row, s.left + 2) == AttrLightRedOnBlack;
}

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Name " + std::to_string(100 + i));
  return names;
}
// An index of count names (no sections: the list alone is looked at).
std::vector<std::string> IndexOf(int count) {
  auto lines = Names(count);
  lines.push_back("~");
  return lines;
}
// A glossary of count terms, each with a one-line definition.
std::vector<std::string> GlossaryOf(int count) {
  std::vector<std::string> lines;
  for (const auto& name : Names(count)) lines.insert(lines.end(), {name, "Its meaning.", "~"});
  return lines;
}

}  // namespace

TEST(References, ChosenAuthorsSectionShowsAndEscBringsTheListBackOnIt) {
  struct Case {
    const Screen& screen;
    std::vector<std::string> file;
    int16_t& remembered;
    std::string chosen;
    std::string firstLine;
  };
  const Case cases[] = {
      {kReferencesScreen, kReferences, ReferenceChoice, "Papazian, Charlie",
       "The Complete Joy of Home Brewing"},
      {kGlossaryScreen, kGlossary, GlossaryChoice, "Hops", "The flowers of the hop vine."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.file);
    const DataFolder folder({{c.screen.file, c.file}});
    // What the main menu left in the work area is gone once the list shows.
    Machine list{{.dataDir = folder.path()}};
    EXPECT_EQ(list.run([] { FastPrint(std::string(59, '#'), 20, 21, 0x1E); }), RunEnd::Returned);
    list.wait(0.1);
    EXPECT_EQ(list.run(c.screen.run), RunEnd::Waiting);
    EXPECT_EQ(list.text(20, 21, 59), std::string(59, ' '));

    Machine shown{{.dataDir = folder.path()}};
    shown.wait(0.1).keys("Down", "Down", "Enter");
    EXPECT_EQ(shown.run(c.screen.run), RunEnd::Waiting);
    ASSERT_TRUE(TextWindowOpen(shown));
    EXPECT_NE(shown.row(kTextTop).find(" " + c.chosen + " "), std::string::npos);
    // The section that starts with the name, not the line of another that reads like it.
    EXPECT_EQ(TrimRight(shown.text(kTextTop + 1, kTextLeft + 1, 55)), " " + c.firstLine);
    EXPECT_EQ(c.remembered, 3);

    Machine back{{.dataDir = folder.path()}};
    back.wait(0.1).keys("Down", "Down", "Enter").wait(0.5).keys("Esc");
    EXPECT_EQ(back.run(c.screen.run), RunEnd::Waiting);
    EXPECT_FALSE(TextWindowOpen(back));
    EXPECT_EQ(back.text(22, c.screen.promptColumn, int(std::string(c.screen.prompt).size())),
              c.screen.prompt);
    EXPECT_EQ(ItemOn(back, c.screen, kFirstRow + 2), c.chosen);
    EXPECT_TRUE(Highlighted(back, c.screen, kFirstRow + 2));

    // The next visit opens on the remembered entry; Esc leaves at once and keeps it.
    Machine again{{.dataDir = folder.path()}};
    c.remembered = 2;
    again.wait(0.1).keys("Esc");
    EXPECT_EQ(again.run(c.screen.run), RunEnd::Returned);
    EXPECT_EQ(c.remembered, 2);
  }
}

TEST(References, TheListIsAsTallAsTheFileUpToItsRowsAndScrollsBeyond) {
  struct Case {
    const Screen& screen;
    int16_t rows;
    int count;
    int shown;
  };
  // 25 rows give 12 list rows (ListRows), 50 rows 37. The glossary keeps one row fewer once
  // its list scrolls.
  const Case cases[] = {
      {kReferencesScreen, 25, 3, 3},   {kReferencesScreen, 25, 12, 12},
      {kReferencesScreen, 25, 13, 12}, {kReferencesScreen, 50, 37, 37},
      {kReferencesScreen, 50, 38, 37}, {kGlossaryScreen, 25, 12, 12},
      {kGlossaryScreen, 25, 13, 11},   {kGlossaryScreen, 50, 37, 37},
      {kGlossaryScreen, 50, 38, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen.file) + " of " + std::to_string(c.count) + " on " +
                 std::to_string(c.rows) + " rows");
    const bool glossary = &c.screen == &kGlossaryScreen;
    const DataFolder folder({{c.screen.file, glossary ? GlossaryOf(c.count) : IndexOf(c.count)}});
    Machine m{{.rows = c.rows, .dataDir = folder.path()}};
    m.wait(0.1);
    EXPECT_EQ(m.run(c.screen.run), RunEnd::Waiting);
    const int bottom = kFirstRow + c.shown;
    EXPECT_EQ(m.character(bottom, c.screen.left), 0xD4);  // ╘
    EXPECT_EQ(ItemOn(m, c.screen, bottom - 1), "Name " + std::to_string(100 + c.shown));
    EXPECT_EQ(m.character(kFirstRow, c.screen.right), c.count > c.shown ? 0x18 : 0xB3);
  }
}

TEST(References, FilesItCannotUseAreReportedAndNothingWrongIsShown) {
  struct Case {
    std::string what;
    const Screen& screen;
    std::vector<std::string> file;  // none: the file is missing
    std::vector<std::string> keys;  // up to the problem
    std::string line1, line2;
    bool staysInList;  // after the box: the list again, else back to the main menu
  };
  std::vector<std::string> longSection = {"Fix, George", "~", "Fix, George"};
  for (int i = 1; i <= 51; ++i) longSection.push_back("Line " + std::to_string(i));
  longSection.push_back("~");
  std::vector<std::string> manyNames(32768, "Fix, George");
  manyNames.push_back("~");
  const Case cases[] = {
      {"missing", kReferencesScreen, {}, {}, " File not found: ZYMARO.REF ", "", false},
      {"no \"~\" after the index",
       kReferencesScreen,
       {"Fix, George", "Daniels, Ray"},
       {},
       " No \"~\" after the index ",
       " in ZYMARO.REF ",
       false},
      {"an empty index",
       kReferencesScreen,
       {"~", "Fix, George", "~"},
       {},
       " Nothing to list ",
       " in ZYMARO.REF ",
       false},
      {"a name without a section",
       kReferencesScreen,
       {"Fix, George", "~", "Other", "~"},
       {"Enter"},
       " Topic not found: Fix, George ",
       " in ZYMARO.REF ",
       true},
      {"a section of 51 lines",
       kReferencesScreen,
       longSection,
       {"Enter"},
       " Topic too long: Fix, George ",
       " ZYMARO.REF: 51 lines, at most 50 ",
       true},
      {"more names than a list holds",
       kReferencesScreen,
       manyNames,
       {},
       " Too many entries to list ",
       " in ZYMARO.REF ",
       false},
      {"missing", kGlossaryScreen, {}, {}, " File not found: ZYMARO.GLS ", "", false},
      {"no \"~\" at all",
       kGlossaryScreen,
       {"Ale", "A beer."},
       {},
       " Nothing to list ",
       " in ZYMARO.GLS ",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen.file) + ": " + c.what);
    std::map<std::string, std::vector<std::string>> files;
    if (!c.file.empty()) files[c.screen.file] = c.file;
    const DataFolder folder(files);
    Machine shown{{.dataDir = folder.path()}};
    shown.wait(0.1);
    for (const auto& key : c.keys) shown.key(key);
    EXPECT_EQ(shown.run(c.screen.run), RunEnd::Waiting);
    EXPECT_TRUE(OnScreen(shown, c.line1));
    if (!c.line2.empty()) {
      EXPECT_TRUE(OnScreen(shown, c.line2));
    }
    EXPECT_TRUE(OnScreen(shown, "< OK >"));
    EXPECT_FALSE(TextWindowOpen(shown));
    // The glossary's loading line, wider than the box, is gone before the box shows.
    EXPECT_FALSE(OnScreen(shown, "Loa"));
    EXPECT_FALSE(OnScreen(shown, "wait"));

    Machine dismissed{{.dataDir = folder.path()}};
    dismissed.wait(0.1);
    for (const auto& key : c.keys) dismissed.key(key);
    dismissed.wait(0.5).keys("Enter");
    EXPECT_EQ(dismissed.run(c.screen.run), c.staysInList ? RunEnd::Waiting : RunEnd::Returned);
    EXPECT_FALSE(OnScreen(dismissed, c.line1));
    EXPECT_EQ(OnScreen(dismissed, c.screen.prompt), c.staysInList);
  }
}

TEST(SectionStart, TakesTheKeyOnlyWhereASectionStarts) {
  struct Case {
    size_t from;
    std::string key;
    size_t line;
  };
  const std::vector<std::string> lines = {"A", "x", "B", "~", "B", "y", "~", "C", "~", "B"};
  const Case cases[] = {{0, "A", 0}, {0, "B", 4},  {5, "B", 9}, {0, "C", 7},
                        {2, "B", 2}, {0, "x", 10}, {0, "D", 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(SectionStart(lines, c.from, c.key), c.line) << c.key << " from " << c.from;
  }
}

TEST(BundledReferences, EveryAuthorHasOneSectionThatFitsItsWindow) {
  const auto lines = BundledLines("ZYMARO.REF");
  const auto indexEnd = std::find(lines.begin(), lines.end(), "~");
  ASSERT_NE(indexEnd, lines.end());
  const std::vector<std::string> names(lines.begin(), indexEnd);
  EXPECT_GE(names.size(), 10u);
  std::vector<std::string> keys;
  for (auto at = indexEnd + 1; at < lines.end();) {
    const auto end = std::find(at, lines.end(), "~");
    ASSERT_NE(end, lines.end()) << "no \"~\" after " << *at;
    SCOPED_TRACE(*at);
    keys.push_back(*at);
    // A section fits the tallest text window whole, and every line its width.
    EXPECT_LE(end - at - 1, 50 - 9);
    EXPECT_GE(end - at - 1, 3);
    for (auto line = at + 1; line != end; ++line) EXPECT_LE(line->size(), 53u) << *line;
    at = end + 1;
  }
  EXPECT_EQ(keys, names);  // one section per name, in the index's order
  for (const auto& name : names) EXPECT_LE(name.size(), 27u) << name;  // fits the list
}
TEST(BundledGlossary, AHundredTermsInOrderEachDefinedOnceWithinItsLimits) {
  const auto lines = BundledLines("ZYMARO.GLS");
  std::vector<std::string> terms;
  for (auto at = lines.begin(); at < lines.end();) {
    const auto end = std::find(at, lines.end(), "~");
    ASSERT_NE(end, lines.end()) << "no \"~\" after " << *at;
    SCOPED_TRACE(*at);
    terms.push_back(*at);
    EXPECT_GE(end - at - 1, 1);
    EXPECT_LE(end - at - 1, 50);
    for (auto line = at + 1; line != end; ++line) EXPECT_LE(line->size(), 53u) << *line;
    EXPECT_LE(at->size(), 25u);  // fits the list
    at = end + 1;
  }
  EXPECT_GE(terms.size(), 100u);
  auto folded = terms;
  for (auto& term : folded) term = UpperCase(term);
  EXPECT_TRUE(std::is_sorted(folded.begin(), folded.end()));
  EXPECT_EQ(std::set<std::string>(folded.begin(), folded.end()).size(), terms.size());
}
