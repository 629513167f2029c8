#include "shell/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "harness/badfiles.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "harness/testtext.h"
#include "screen/screen.h"
#include "shell/choices.h"

namespace {

struct BundledFile {
  std::string name;
  std::vector<std::string> keys;
  size_t mostLines;
};

}  // namespace

TEST(HelpFiles, BundledFilesHoldEveryKeyAsAWellFormedSection) {
  const BundledFile files[] = {
      {"ZYMARO.HLP",
       {"DEGREES OF EXTRACT", "\xE0-ACIDS", "REFERENCES", "GLOSSARY", "MATH", "TABLES", "UTILITIES",
        "HELP!", "EXIT", "\xE0-Acids Option", "Math Option", "Utilities Option", "KEPT DESIGNS"},
       50},
      {"ZYMARO.INF", {"ZYMARO"}, 25},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const auto lines = BundledLines(file.name);
    ASSERT_FALSE(lines.empty());
    // Section after section: a key, at most mostLines lines of at most 53 characters, "~".
    std::set<std::string> seen;
    size_t at = 0;
    while (at < lines.size()) {
      const std::string key = lines[at];
      SCOPED_TRACE("section " + key);
      ASSERT_NE(std::find(file.keys.begin(), file.keys.end(), key), file.keys.end());
      EXPECT_TRUE(seen.insert(key).second) << "key given twice";
      // The search takes the first line equal to the key, so no text line may come first.
      EXPECT_EQ(std::find(lines.begin(), lines.end(), key) - lines.begin(), long(at));
      const auto end = std::find(lines.begin() + long(at) + 1, lines.end(), "~");
      ASSERT_NE(end, lines.end()) << "no \"~\" after the section";
      const auto first = lines.begin() + long(at) + 1;
      EXPECT_LE(size_t(end - first), file.mostLines);
      // The help pages say that 50-row mode shows every page whole, without scrolling.
      EXPECT_LE(end - first, 50 - 9);
      for (auto line = first; line != end; ++line) EXPECT_LE(line->size(), 53u) << *line;
      at = size_t(end - lines.begin()) + 1;
    }
    EXPECT_EQ(seen.size(), file.keys.size());
  }
}

namespace {

// The text window's frame: rows 5 to bottom, columns 21 to 77.
constexpr int kTop = 5, kLeft = 21, kRight = 77;
constexpr int kCloseBox = 0xFE, kTitleFill = 0xB1, kTopEdge = 0xCD, kResizeCorner = 0xF1,
              kCorner = 0xBC, kSide = 0xBA, kUpArrow = 0x18, kLeftArrow = 0x1B;

bool WindowOpen(const Machine& m) { return m.character(kTop, kLeft) == kCloseBox; }

// The CP437 bytes of the cells from (row, column) on.
std::string Cells(const Machine& m, int row, int column, int length) {
  std::string cells;
  for (int i = 0; i < length; ++i) cells += static_cast<char>(m.character(row, column + i));
  return cells;
}

bool OnScreen(const Machine& m, const std::string& text) {
  return m.screen().find(text) != std::string::npos;
}

// The Help menu's item rows; its lines start at column 41.
int MenuRow(int item) { return 8 + item; }
constexpr int kMenuColumn = 41;

}  // namespace

TEST(ShowHelp, TheSectionsSizeChoosesTheWindowStyleAndItsBars) {
  struct Case {
    const char* key;
    int lines;
    bool fixed;  // style 3: no title bar, resize corner or scroll bars
    int bottom;
    bool verticalBar, horizontalBar;
  };
  // 25 rows show 16 lines in a fixed window; 17 need the movable one, where they still fit.
  const Case cases[] = {
      {"SIXTEEN", 16, true, 23, false, false},  {"SEVENTEEN", 17, false, 23, false, false},
      {"EIGHTEEN", 18, false, 23, true, false}, {"NEARLY WIDE", 17, false, 23, false, false},
      {"WIDE", 17, false, 23, false, true},     {"WIDE FIXED", 2, true, 9, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Machine m{{.dataDir = fixture("help")}};
    EXPECT_EQ(m.run([&] { ShowHelp(c.key); }), RunEnd::Waiting);
    EXPECT_EQ(m.text(3, 38, 25), " ZYMARO Help Information ");
    ASSERT_TRUE(WindowOpen(m));
    EXPECT_NE(m.row(kTop).find(std::string(" ") + c.key + " "), std::string::npos);
    EXPECT_EQ(m.character(kTop, kLeft + 1), c.fixed ? kTopEdge : kTitleFill);
    EXPECT_EQ(m.character(c.bottom, kRight), c.fixed ? kCorner : kResizeCorner);
    EXPECT_EQ(m.character(kTop + 1, kRight), c.verticalBar ? kUpArrow : kSide);
    EXPECT_EQ(m.character(c.bottom, kLeft + 1), c.horizontalBar ? kLeftArrow : kTopEdge);
    EXPECT_EQ(m.character(c.bottom + 1, kLeft), ' ');  // nothing of the window below it
    const int lastShown = std::min(c.lines, c.bottom - kTop - 1);
    EXPECT_EQ(m.text(kTop + lastShown, kLeft + 1, 9),
              " Line " + std::to_string(lastShown) + std::string(lastShown < 10 ? 2 : 1, ' '));
    EXPECT_EQ(m.attr(kTop + lastShown, kLeft + 1), AttrBrightOnGreen);
  }
}

TEST(ShowHelp, AWideLineIsCutAtTheEdgeOfAFixedWindow) {
  Machine m{{.dataDir = fixture("help")}};
  EXPECT_EQ(m.run([] { ShowHelp("WIDE FIXED"); }), RunEnd::Waiting);
  // The 55 characters follow a blank, so the 55 interior columns end one short of the line.
  EXPECT_EQ(m.text(kTop + 1, kLeft + 1, 55), " " + std::string(54, 'W'));
  EXPECT_EQ(m.character(kTop + 1, kRight), kSide);
  // Short lines are padded to 53 characters: the row is blank up to the frame.
  EXPECT_EQ(m.text(kTop + 2, kLeft + 1, 55), " Line 2" + std::string(48, ' '));
}

TEST(ShowHelp, ProblemsAreReportedInAnErrorBoxAndThenItReturns) {
  struct Case {
    std::string dataDir;
    const char* key;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {fixture("help"), "MATH", " Topic not found: MATH ", " in ZYMARO.HLP "},
      {fixture("help"), "FIFTY ONE", " Topic too long: FIFTY ONE ",
       " ZYMARO.HLP: 51 lines, at most 50 "},
      {fixture("core"), "MATH", " File not found: ZYMARO.HLP ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    Machine shown{{.dataDir = c.dataDir}};
    EXPECT_EQ(shown.run([&] { ShowHelp(c.key); }), RunEnd::Waiting);
    const int textRow = CenterRow - 1;
    const auto at = Cells(shown, textRow, 1, 80).find(c.line1);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(shown.attr(textRow, int(at) + 1), AttrBrightOnRed);
    EXPECT_EQ(shown.text(textRow + 1, int(at) + 1, int(std::string(c.line2).size())), c.line2);
    EXPECT_TRUE(OnScreen(shown, "< OK >"));
    EXPECT_FALSE(WindowOpen(shown));

    Machine dismissed{{.dataDir = c.dataDir}};
    dismissed.wait(0.1).keys("Enter");
    EXPECT_EQ(dismissed.run([&] { ShowHelp(c.key); }), RunEnd::Returned);
    EXPECT_FALSE(OnScreen(dismissed, c.line1));
  }
}

TEST(ShowHelp, AHelpFileThatIsNoPlainReadableFileIsNamedAndThenItReturns) {
  ScratchDir directory;
  EXPECT_TRUE(RunUnprivileged([&] {
    for (const BadFile kind : AllBadFiles()) {
      MakeBadFile(directory.path, "ZYMARO.HLP", kind);
      const std::string line = " " + BadFileError(kind, "ZYMARO.HLP") + " ";
      Machine shown{{.dataDir = directory.path}};
      EXPECT_EQ(shown.run([] { ShowHelp("MATH"); }), RunEnd::Waiting) << Describe(kind);
      EXPECT_NE(Cells(shown, CenterRow - 1, 1, 80).find(line), std::string::npos)
          << Describe(kind) << "\n"
          << shown.screen();

      Machine dismissed{{.dataDir = directory.path}};
      dismissed.wait(0.1).keys("Enter");
      EXPECT_EQ(dismissed.run([] { ShowHelp("MATH"); }), RunEnd::Returned) << Describe(kind);
      EXPECT_FALSE(OnScreen(dismissed, line)) << Describe(kind);
    }
  }));
}

TEST(ShowTextFile, SearchesFromTheFilesPositionAndLeavesItPastTheSection) {
  struct Case {
    std::vector<std::string> lines;
    size_t next;
    std::string key;
    std::vector<std::string> shown;
    size_t nextAfter;
  };
  // A reference file: its index line "A" is passed over when the search starts behind the
  // index. A last section without its "~" runs to the end of the file.
  const Case cases[] = {
      {{"A", "B", "~", "A", "about A", "~", "B", "about B", "~"}, 3, "A", {"about A"}, 6},
      {{"A", "B", "~", "A", "about A", "~", "B", "about B", "~"}, 3, "B", {"about B"}, 9},
      {{"K", "k1", "k2"}, 0, "K", {"k1", "k2"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Machine m;
    m.wait(0.5).keys("Esc");
    TextFile file{"ZYMARO.REF", c.lines, c.next};
    std::vector<std::string> table(51);
    EXPECT_EQ(m.run([&] { ShowTextFile(c.key, table, file); }), RunEnd::Returned);
    EXPECT_FALSE(WindowOpen(m));
    EXPECT_EQ(file.next, c.nextAfter);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(table[i + 1], c.shown[i] + std::string(53 - c.shown[i].size(), ' '));
    }
    EXPECT_EQ(table[c.shown.size() + 1], "");
  }
}

TEST(HelpMenu, OffersItsTenItemsOnTheRememberedOne) {
  const std::string items[] = {
      "    \xF8"
      "EXTRACT",
      "    \xE0- ACIDS",
      "   REFERENCES ",
      "    GLOSSARY",
      "      MATH",
      "     TABLES",
      "    UTILITIES",
      "      HELP!",
      "     ZYMARO",
      "      EXIT"};
  Machine m;
  HelpMenuChoice = 4;
  EXPECT_EQ(m.run(HelpMenu), RunEnd::Waiting);
  EXPECT_EQ(m.text(3, 44, 11), " Help Menu ");
  EXPECT_NE(m.row(7).find("Help with ..."), std::string::npos);
  EXPECT_EQ(m.text(22, 22, 56), " For information about a particular option, select one. ");
  EXPECT_EQ(m.attr(22, 23), AttrBrightOnCyan);
  for (int i = 1; i <= 10; ++i) {
    const auto& item = items[i - 1];
    EXPECT_EQ(Cells(m, MenuRow(i), kMenuColumn, 18),
              " " + item + std::string(17 - item.size(), ' '));
    EXPECT_EQ(m.attr(MenuRow(i), kMenuColumn), i == 4 ? AttrLightRedOnBlack : AttrBrightOnGreen);
  }
}

TEST(HelpMenu, EscAndTheCloseBoxBringTheMenuBackOnTheSameItem) {
  struct Case {
    const char* how;
    bool click;
  };
  for (const auto& c : {Case{"Esc", false}, Case{"close box", true}}) {
    SCOPED_TRACE(c.how);
    Machine m;
    m.wait(0.1).keys("Down", "Down", "Enter").wait(0.5);
    if (c.click) {
      m.press(kTop, kLeft).wait(0.1).release(kTop, kLeft);
    } else {
      m.keys("Esc");
    }
    EXPECT_EQ(m.run([&] { HelpMenu(); }), RunEnd::Waiting);
    EXPECT_FALSE(WindowOpen(m));
    EXPECT_EQ(HelpMenuChoice, 3);
    EXPECT_EQ(m.text(3, 44, 11), " Help Menu ");
    EXPECT_EQ(m.attr(MenuRow(3), kMenuColumn), AttrLightRedOnBlack);
  }
}

TEST(HelpMenu, ItemsShowTheirPagesAndEscLeaves) {
  struct Case {
    const char* item;
    int ups;  // from item 1, Up wraps round to the last item
    const char* title;
    const char* windowTitle;
    const char* firstLine;
  };
  const Case cases[] = {
      {"ZYMARO", 2, " Help Menu ", " ZYMARO ", " ZYMARO Release 1.0"},
      {"EXIT", 1, " ZYMARO Help Information ", " EXIT ", " To leave ZYMARO, choose EXIT"},
      {"MATH", 6, " ZYMARO Help Information ", " MATH ", " Conversions and estimates"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Machine m;
    m.wait(0.1);
    for (int i = 0; i < c.ups; ++i) m.keys("Up");
    m.keys("Enter");
    EXPECT_EQ(m.run(HelpMenu), RunEnd::Waiting);
    ASSERT_TRUE(WindowOpen(m));
    EXPECT_TRUE(m.row(3).find(c.title) != std::string::npos);
    EXPECT_NE(m.row(kTop).find(c.windowTitle), std::string::npos);
    EXPECT_EQ(m.text(kTop + 1, kLeft + 1, int(std::string(c.firstLine).size())), c.firstLine);
  }

  // EXIT only shows its page: the menu stays until Esc, which keeps the remembered item.
  Machine m;
  m.wait(0.1).keys("Up", "Enter").wait(0.5).keys("Esc").wait(0.5).keys("Esc");
  EXPECT_EQ(m.run([&] { HelpMenu(); }), RunEnd::Returned);
  EXPECT_EQ(HelpMenuChoice, 10);
  EXPECT_FALSE(m.ended());
}

TEST(HelpMenu, AMissingInformationPageIsReportedAndTheMenuComesBack) {
  Machine shown{{.dataDir = fixture("help")}};
  HelpMenuChoice = 9;
  shown.wait(0.1).keys("Enter");
  EXPECT_EQ(shown.run(HelpMenu), RunEnd::Waiting);
  EXPECT_TRUE(OnScreen(shown, " File not found: ZYMARO.INF "));

  Machine dismissed{{.dataDir = fixture("help")}};
  HelpMenuChoice = 9;
  dismissed.wait(0.1).keys("Enter").wait(0.5).keys("Enter");
  EXPECT_EQ(dismissed.run(HelpMenu), RunEnd::Waiting);
  EXPECT_FALSE(OnScreen(dismissed, "File not found"));
  EXPECT_EQ(dismissed.attr(MenuRow(9), kMenuColumn), AttrLightRedOnBlack);
}
