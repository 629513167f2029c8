// The help pages: the Help menu, the help topics of ZYMARO.HLP and the information page of
// ZYMARO.INF, and the keyed sections of text files (a key line, its lines, a line "~")
// shown in a scrolling text window, as the references, glossary and tables show theirs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A text file read whole, and the line (0-based) at which the next search starts.
struct TextFile {
  std::string name;
  std::vector<std::string> lines;
  size_t next = 0;
};

// The Help menu, until Esc; remembers its item in HelpMenuChoice.
void HelpMenu();
// Shows the section of ZYMARO.HLP named by key, under the title "ZYMARO Help Information".
void ShowHelp(const std::string& key);
// Shows the lines, as they are, in a text window of this style (3 fixed, 4 movable with
// scroll bars) and place, in the window colours, until Esc or its close box closes it.
void ShowTextWindow(int16_t style, int16_t top, int16_t left, int16_t bottom, int16_t right,
                    const std::string& title, const std::vector<std::string>& lines);
// Reads a text file whole for ShowTextFile; when it is missing, says so in a message box
// and returns false.
bool OpenTextFile(const std::string& name, TextFile& file);
// Finds the section named key from file.next on and shows it in a text window until Esc
// or the close box; file.next is left past the section. The lines go into entries 1 on of
// table, padded to 53 characters; the table's last index is the most lines a section may
// have. A key that is not found, or a longer section, is reported in a message box instead.
void ShowTextFile(const std::string& key, std::vector<std::string>& table, TextFile& file);

// Where a keyed section stands in a text file's lines.
struct TextSection {
  bool found = false;
  size_t first = 0;  // the index of its first text line, after the key line
  size_t count = 0;  // its text lines, up to the "~" line or the end of the file
  size_t next = 0;   // where the next search starts: past the "~" line; the end when not found
};
// The section whose key line is key, searched for from the line at index from on.
TextSection FindSection(const std::vector<std::string>& lines, size_t from, const std::string& key);
