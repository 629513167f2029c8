#include "shell/references.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/scrlmenu.h"
#include "core/listinput.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/help.h"
#include "shell/helpers.h"

namespace {

const std::string kSectionEnd = "~";
// The most lines a section or definition may have.
constexpr size_t kMostLines = 50;
// The list's first row.
constexpr int16_t kListTop = 5;

// Reports a file whose layout the screen cannot use; false so a caller can return it.
bool BadFile(const std::string& problem, const std::string& name) {
  ShowErrorBox(problem, "in " + name);
  return false;
}

// A count of list entries that a menu can hold.
bool FitsAMenu(size_t count, const std::string& name) {
  if (count == 0) return BadFile("Nothing to list", name);
  if (count > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
    return BadFile("Too many entries to list", name);
  }
  return true;
}

// Shows the section of the file named key that starts at or after the line from.
void ShowSection(const std::string& key, size_t from, TextFile& file) {
  file.next = SectionStart(file.lines, from, key);
  std::vector<std::string> table(kMostLines + 1);
  ShowTextFile(key, table, file);
}

// Lets the user choose from the list in a scroll menu at (kListTop, left) below the heading.
int16_t ChooseFromList(const std::string& heading, int16_t left, int16_t& visible, int16_t width,
                       std::vector<std::string>& list, int16_t choice) {
  std::string title = heading;
  int16_t sound = 0;
  MouseCursor(kMouseShow, MousePresent);
  ScrollMenu(title, kListTop, left, visible, width, static_cast<int16_t>(list.size() - 1), list,
             AttrBrightOnGreen, AttrLightRedOnBlack, AttrYellowOnGreen, 4, MousePresent, sound,
             choice);
  MouseCursor(kMouseHide, MousePresent);
  return choice;
}

void ShowPrompt(const std::string& text, int16_t column) {
  std::string prompt = text;
  ShowMessage(prompt, static_cast<int16_t>(ScreenRows - 3), column, AttrBrightOnCyan);
}

// The index of ZYMARO.REF: the lines before its first "~", as list entries 1 on.
bool ReadIndex(const TextFile& file, std::vector<std::string>& names) {
  const auto end = std::find(file.lines.begin(), file.lines.end(), kSectionEnd);
  if (end == file.lines.end()) return BadFile("No \"~\" after the index", file.name);
  names.assign(1, "");
  names.insert(names.end(), file.lines.begin(), end);
  return FitsAMenu(names.size() - 1, file.name);
}

// The terms of ZYMARO.GLS as list entries 1 on: the first line and each line after a "~",
// one for every "~".
bool ReadTerms(const TextFile& file, std::vector<std::string>& terms) {
  const auto& lines = file.lines;
  const auto count = static_cast<size_t>(std::count(lines.begin(), lines.end(), kSectionEnd));
  terms.assign(1, "");
  if (count > 0) terms.push_back(lines.front());
  // The line after the last "~" starts no entry; the one after any other always exists.
  for (size_t line = 0; line < lines.size() && terms.size() <= count; ++line) {
    if (lines[line] == kSectionEnd) terms.push_back(lines[line + 1]);
  }
  return FitsAMenu(terms.size() - 1, file.name);
}

// Reads ZYMARO.GLS while the loading line shows. Should the read fail, the line is cleared
// before the error box, which is narrower and would leave its ends standing.
bool ReadGlossary(TextFile& file) {
  return ReadOrShowError([&file] {
    try {
      file = {"ZYMARO.GLS", ReadLines("ZYMARO.GLS"), 0};
    } catch (const DataFileError&) {
      ClearArea(kListTop, WorkBottom(), kWorkLeft, kWorkRight);
      throw;
    }
  });
}

}  // namespace

size_t SectionStart(const std::vector<std::string>& lines, size_t from, const std::string& key) {
  for (size_t line = from; line < lines.size(); ++line) {
    if (lines[line] == key && (line == from || lines[line - 1] == kSectionEnd)) return line;
  }
  return lines.size();
}

void References() {
  std::string title = "References & Other Information";
  TitleBar(title);
  // The list opens on a clear work area, whatever the main menu left there.
  ClearArea(kListTop, WorkBottom(), kWorkLeft, kWorkRight);
  TextFile file;
  std::vector<std::string> names;
  if (!OpenTextFile("ZYMARO.REF", file) || !ReadIndex(file, names)) return;
  const auto count = static_cast<int16_t>(names.size() - 1);
  // The sections follow the "~" that ends the index.
  const auto sections = static_cast<size_t>(count) + 1;
  int16_t visible = std::min(ListRows, count);
  for (;;) {
    ShowPrompt("For information about a particular author, select one.", 22);
    const int16_t choice =
        ChooseFromList("More Information on:", 35, visible, 30, names, ReferenceChoice);
    if (choice == 0) return;
    ReferenceChoice = choice;
    ClearArea(kListTop, WorkBottom(), kWorkLeft, kWorkRight);
    ShowSection(names[choice], sections, file);
  }
}

void Glossary() {
  std::string title = "Glossary";
  TitleBar(title);
  std::string loading = "Loading Dictionary - please wait ...";
  ShowMessage(loading, static_cast<int16_t>(ScreenRows / 2), 32, AttrBrightOnLightGreen);
  TextFile file;
  if (!ReadGlossary(file)) return;
  ClearArea(kListTop, WorkBottom(), kWorkLeft, kWorkRight);
  std::vector<std::string> terms;
  if (!ReadTerms(file, terms)) return;
  const auto count = static_cast<int16_t>(terms.size() - 1);
  // One row fewer than the references when the list scrolls.
  int16_t visible = ListRows < count ? static_cast<int16_t>(ListRows - 1) : count;
  for (;;) {
    ShowPrompt("Select a term for ZYMARO to define.", 32);
    const int16_t choice = ChooseFromList("Define", 36, visible, 28, terms, GlossaryChoice);
    if (choice == 0) return;
    GlossaryChoice = choice;
    // Over the prompt and its shadow when the list fills its rows.
    ClearArea(static_cast<int16_t>(visible + 11), static_cast<int16_t>(visible + 12), 24,
              kWorkRight);
    ShowSection(terms[choice], 0, file);
  }
}
