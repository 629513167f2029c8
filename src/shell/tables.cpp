#include "shell/tables.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/scrlmenu.h"
#include "core/listinput.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/help.h"
#include "shell/helpers.h"

namespace {

constexpr int16_t kItemCount = 5, kSeparatorItem = 4;
// The most table lines VOL_CO2.TAB and SG_BRIX.TAB may have.
constexpr size_t kMostCarbonationLines = 39, kMostBrixLines = 40;

void NewScreen(const std::string& text) {
  ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
  std::string title = text;
  TitleBar(title);
}

// Reads IBUTYPE.DAT: one list-input string a line. A line holding a comma outside quotes
// would give more entries than lines, and is reported instead of shown split. Throws
// DataFileError.
void ReadBeerTypes(std::vector<std::string>& types) {
  const std::string name = "IBUTYPE.DAT";
  int16_t count = 0;
  const ListFile file = ReadTableFile(
      name, 0, count, types, [](ListFile& in, std::string& type) { type = ReadString(in); });
  if (count == 0) throw DataFileError("No beer types\nin " + name);
  if (!AtEnd(file)) {
    throw DataFileError("More entries than lines (a comma outside quotes?)\nin " + name);
  }
}

void ShowIbuByType() {
  NewScreen("IBU Range by Beer Type");
  std::vector<std::string> types;
  if (!ReadOrShowError([&types] { ReadBeerTypes(types); })) return;
  const auto count = static_cast<int16_t>(types.size() - 1);
  auto visible = std::min(static_cast<int16_t>(ListRows + 2), count);
  std::string heading = " Type               IBU Range";
  int16_t sound = 0, choice = 1;
  MouseCursor(kMouseShow, MousePresent);
  // For reading only: Enter and Esc both go back to the menu.
  ScrollMenu(heading, 5, 32, visible, 37, count, types, AttrBrightOnGreen, AttrLightRedOnBlack,
             AttrYellowOnGreen, 4, MousePresent, sound, choice);
  MouseCursor(kMouseHide, MousePresent);
}

// VOL_CO2.TAB: its heading line, then the table lines up to a line "~".
bool ReadCarbonationTable(const TextFile& file, std::vector<std::string>& table) {
  const auto& lines = file.lines;
  const auto end = lines.empty() ? lines.end() : std::find(lines.begin() + 1, lines.end(), "~");
  if (end == lines.end()) {
    ShowErrorBox("No \"~\" after the table", "in " + file.name);
    return false;
  }
  table.assign(lines.begin() + 1, end);
  if (table.size() > kMostCarbonationLines) {
    ShowErrorBox("Table too long: " + std::to_string(table.size()) + " lines, at most " +
                     std::to_string(kMostCarbonationLines),
                 "in " + file.name);
    return false;
  }
  return true;
}

// A window wider than the help windows, so the whole table can be read, moved and resized.
void ShowKegCarbonation() {
  NewScreen(std::string("Keg Carbonation Levels by Temperature (") + glyph::kDegree + " F)");
  TextFile file;
  std::vector<std::string> table;
  if (!OpenTextFile("VOL_CO2.TAB", file) || !ReadCarbonationTable(file, table)) return;
  std::vector<std::string> lines;
  for (const auto& line : table) lines.push_back(" " + line + " ");
  lines.emplace_back(" ");
  ShowTextWindow(4, 5, 2, static_cast<int16_t>(ScreenRows - 2), 77, " " + file.lines.front() + " ",
                 lines);
}

void ShowGravityToBrix() {
  NewScreen("Conversions between Specific Gravity and Brix");
  TextFile file;
  if (!OpenTextFile("SG_BRIX.TAB", file)) return;
  std::vector<std::string> table(kMostBrixLines + 1);
  ShowTextFile(std::string("Conversions at 60") + glyph::kDegree + " F", table, file);
}

}  // namespace

void TableDisplay() {
  std::vector<std::string> items(kItemCount + 1);
  for (;;) {
    NewScreen("Table Display");
    // Filled afresh each time: the menu hands its items back trimmed.
    items = {"",
             "  IBU by Type",
             "Keg Carbonation",
             " S.G. <-> Brix",
             std::string(16, glyph::kDoubleLine),
             "  Exit to Main"};
    std::string heading = "Table to View";
    int16_t choice = TableMenuChoice;
    AskMenu(heading, 6, 40, kItemCount, 20, items, choice);
    switch (choice) {
      case 1:
        ShowIbuByType();
        break;
      case 2:
        ShowKegCarbonation();
        break;
      case 3:
        ShowGravityToBrix();
        break;
      case kSeparatorItem:
        break;
      default:
        return;
    }
    TableMenuChoice = choice;
  }
}
