#include "shell/help.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "controls/mouse.h"
#include "core/listinput.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/helpers.h"
#include "textwin/mwindow.h"

namespace {

// Section lines are padded to this width so that scrolling sideways leaves no remnants.
constexpr size_t kLineWidth = 53;
constexpr int16_t kItemCount = 10, kInformationItem = 9;

const std::string kItems[kItemCount + 1] = {"",
                                            std::string("    ") + glyph::kDegree + "EXTRACT",
                                            std::string("    ") + glyph::kAlpha + "- ACIDS",
                                            "   REFERENCES ",
                                            "    GLOSSARY",
                                            "      MATH",
                                            "     TABLES",
                                            "    UTILITIES",
                                            "      HELP!",
                                            "     ZYMARO",
                                            "      EXIT"};
// The ZYMARO.HLP section each item shows; the information item shows ZYMARO.INF instead.
const std::string kHelpKeys[kItemCount + 1] = {"",
                                               "DEGREES OF EXTRACT",
                                               glyph::kAlpha + std::string("-ACIDS"),
                                               "REFERENCES",
                                               "GLOSSARY",
                                               "MATH",
                                               "TABLES",
                                               "UTILITIES",
                                               "HELP!",
                                               "",
                                               "EXIT"};

// Shows lines 1 to count of the table in a text window until Esc or the close box. A
// section that fits gets a fixed window; a longer one can be scrolled, moved and resized.
void ShowInWindow(const std::string& key, const std::vector<std::string>& table, int16_t count) {
  const auto shown = std::min(static_cast<int16_t>(ScreenRows - 9), count);
  const auto bottom = static_cast<int16_t>(shown + 7);
  std::vector<std::string> lines;
  for (int16_t i = 1; i <= count; ++i) lines.push_back(" " + table[i]);
  ShowTextWindow(shown == count ? 3 : 4, 5, 21, bottom, 77, " " + key + " ", lines);
}

// Shows the section named key of a text file, with a table of mostLines lines.
void ShowFileSection(const std::string& name, const std::string& key, size_t mostLines) {
  TextFile file;
  if (!OpenTextFile(name, file)) return;
  std::vector<std::string> table(mostLines + 1);
  ShowTextFile(key, table, file);
}

}  // namespace

void ShowTextWindow(int16_t style, int16_t top, int16_t left, int16_t bottom, int16_t right,
                    const std::string& title, const std::vector<std::string>& lines) {
  MouseCursor(kMouseShow, MousePresent);
  int16_t kilobytes = 9;
  WinInit(kilobytes, 1);
  WinOpen(style, top, left, bottom, right, AttrBrightOnGreen, 1, title);
  for (const auto& line : lines) WinAddLine(line, AttrBrightOnGreen);
  // Decorated again now that the lines are in, so the scroll bars show at once.
  WinDecorate(WinCount, style, top, left, bottom, right, AttrBrightOnGreen);
  int16_t open = 0, topId = 0;
  while (true) {
    WinPoll(open, topId);
    if (open == 0) break;
    if (InKey() == std::string(1, kKeyEsc)) {
      WinCloseTop();
      break;
    }
  }
  WinFree();
  MouseCursor(kMouseHide, MousePresent);
}

bool OpenTextFile(const std::string& name, TextFile& file) {
  return ReadOrShowError([&] { file = {name, ReadLines(name), 0}; });
}

TextSection FindSection(const std::vector<std::string>& lines, size_t from,
                        const std::string& key) {
  TextSection section;
  const auto keyLine =
      std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), key);
  section.next = lines.size();
  if (keyLine == lines.end()) return section;
  const auto first = std::next(keyLine);
  const auto end = std::find(first, lines.end(), "~");
  section.found = true;
  section.first = static_cast<size_t>(first - lines.begin());
  section.count = static_cast<size_t>(end - first);
  section.next = static_cast<size_t>(end - lines.begin()) + (end == lines.end() ? 0 : 1);
  return section;
}

void ShowTextFile(const std::string& key, std::vector<std::string>& table, TextFile& file) {
  const TextSection section = FindSection(file.lines, file.next, key);
  file.next = section.next;
  if (!section.found) {
    ShowErrorBox("Topic not found: " + key, "in " + file.name);
    return;
  }
  const size_t count = section.count;
  const auto first = file.lines.begin() + static_cast<long>(section.first);
  const size_t most = table.empty() ? 0 : table.size() - 1;
  if (count > most) {
    ShowErrorBox("Topic too long: " + key, file.name + ": " + std::to_string(count) +
                                               " lines, at most " + std::to_string(most));
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    table[i + 1] = first[static_cast<long>(i)];
    if (table[i + 1].size() < kLineWidth) table[i + 1].resize(kLineWidth, ' ');
  }
  ShowInWindow(key, table, static_cast<int16_t>(count));
}

void ShowHelp(const std::string& key) {
  std::string title = "ZYMARO Help Information";
  TitleBar(title);
  ShowFileSection("ZYMARO.HLP", key, 50);
}

void HelpMenu() {
  std::vector<std::string> items(kItemCount + 1);
  while (true) {
    ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
    std::string title = "Help Menu";
    TitleBar(title);
    // Filled afresh each time: the menu hands its items back trimmed.
    std::copy(std::begin(kItems), std::end(kItems), items.begin());
    std::string prompt = "For information about a particular option, select one.";
    ShowMessage(prompt, static_cast<int16_t>(ScreenRows - 3), 22, AttrBrightOnCyan);
    std::string heading = " Help with ...";
    int16_t choice = HelpMenuChoice;
    AskMenu(heading, 6, 40, kItemCount, 20, items, choice);
    ClearArea(kWorkTop + 2, WorkBottom(), kWorkLeft, kWorkRight);
    if (choice == 0) return;
    if (choice == kInformationItem) {
      ShowFileSection("ZYMARO.INF", "ZYMARO", 25);
    } else {
      ShowHelp(kHelpKeys[choice]);
    }
    HelpMenuChoice = choice;
  }
}
