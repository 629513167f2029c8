// The extract table screen: DEGEXT.DAT looked at, edited and written back in the order the
// brew design lists it.
#include <algorithm>

#include "core/basic.h"
#include "core/listinput.h"
#include "core/listoutput.h"
#include "extract/dext10.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/helpers.h"
#include "utilities/util10.h"
#include "utilities/util10_files.h"
#include "utilities/util10_parts.h"

namespace {

constexpr int16_t kSpareItems = 50;

struct ExtractVisit {
  TableVisit visit{"DEGEXT.DAT"};
  std::vector<Ingredient> table;
  int16_t current = 1;
};

// The name as the list shows it (25 characters at most), one blank or more, and the degrees
// in 6 columns. The entry keeps its whole name, so writing the table loses none of it.
std::string ExtractLine(const Ingredient& entry) {
  return IngredientLine(entry.name.substr(0, kExtractListNameLength), entry.degrees);
}

std::vector<std::string> Lines(const ExtractVisit& run) {
  std::vector<std::string> lines(static_cast<size_t>(run.visit.count) + 1);
  for (int i = 1; i <= run.visit.count; ++i) lines[i] = run.table[i].listLine;
  return lines;
}

ListPlace Place(const ExtractVisit& run) {
  return {"Item                        " + std::string(1, glyph::kDegree) + "Ext", 5, 32,
          std::min(ListRows, run.visit.count), 36};
}

int16_t Pick(const ExtractVisit& run, const std::string& title) {
  return PickLine(Place(run), title, run.visit.count, Lines(run), run.current);
}

std::string FileText(const ExtractVisit& run) {
  return ExtractFileText(run.table, run.visit.count);
}

// The kind, name and degrees of an entry, from what it holds; false when left.
bool AskIngredient(const std::string& title, Ingredient& entry) {
  ClearWithTitle(title);
  std::string kind = entry.kind, name = entry.name;
  std::string degrees = entry.kind.empty() ? "" : ListNumber(entry.degrees);
  // A kind code the field shows cut ("S " is a grain, shown as S) stays as it is when the
  // field is left as it was.
  const std::string shownKind = TrimRight(entry.kind.substr(0, 1));
  const auto kindCheck = [&shownKind](const std::string& text) {
    return !shownKind.empty() && text == shownKind ? "" : KindProblem(text);
  };
  const auto nameCheck = [](const std::string& text) {
    return NameProblem(text, kIngredientNameLength);
  };
  const auto degreesCheck = [](const std::string& text) {
    return RangeProblem(Val(text), 0, kMostDegrees);
  };
  if (!AskForm([&] {
        return AskText(8, "Kind (G, X or S):", 1, "A", kind, kindCheck) &&
               AskText(10, "Name:", static_cast<int16_t>(kIngredientNameLength), "x", name,
                       nameCheck, false) &&
               AskText(12, "Degrees of extract:", 5, "F", degrees, degreesCheck);
      })) {
    return false;
  }
  entry.kind = KeptName(entry.kind, kind, 1);
  entry.name = KeptName(entry.name, name, kIngredientNameLength);
  entry.degrees = Val(degrees);
  entry.listLine = ExtractLine(entry);
  return true;
}

void AddItem(ExtractVisit& run) {
  if (!RoomToAdd(run.visit, "items")) return;
  Ingredient entry;
  if (!AskIngredient("Add An Item", entry)) return;
  AppendRow(run.table, run.visit, entry);
}

void RemoveItem(ExtractVisit& run) {
  const int16_t i = Pick(run, "Pick the item to remove.");
  if (i == 0 || !ConfirmRow("Remove this item?", run.table[i].name)) return;
  RemoveListedRow(run.table, run.visit, i, run.current);
}

void ModifyItem(ExtractVisit& run) {
  const int16_t i = Pick(run, "Pick the item to modify.");
  if (i == 0) return;
  Ingredient entry = run.table[i];
  if (!AskIngredient("Modify An Item", entry)) return;
  run.table[i] = entry;
  run.visit.changed = true;
}

// The item picked goes to the line asked for; the ones between close up.
void MoveItem(ExtractVisit& run) {
  const int16_t from = Pick(run, "Pick the item to move.");
  if (from == 0) return;
  ClearWithTitle("Move An Item");
  FastPrint(run.table[from].name, 8, 46, AttrYellowOnBlue);
  const int16_t count = run.visit.count;
  std::string line;
  const auto check = [count](const std::string& text) { return RangeProblem(Val(text), 1, count); };
  if (!AskText(10, "Move it to line:", 3, "I", line, check)) return;
  const auto first = run.table.begin();
  const int16_t to = Cint(Val(line));
  if (to < from) std::rotate(first + to, first + from, first + from + 1);
  if (to > from) std::rotate(first + from, first + from + 1, first + to + 1);
  run.visit.changed = run.visit.changed || to != from;
}

void SwitchItems(ExtractVisit& run) {
  const int16_t one = Pick(run, "Pick the first item to switch.");
  if (one == 0) return;
  const int16_t other = Pick(run, "Pick the item to switch it with.");
  if (other == 0 || other == one) return;
  std::swap(run.table[one], run.table[other]);
  run.visit.changed = true;
}

bool ReadTable(ExtractVisit& run) {
  if (!ReadOrShowError([&] { ReadExtractRecords(run.visit.count, run.table); })) return false;
  run.visit.size = static_cast<int16_t>(run.visit.count + 1 + kSpareItems);
  run.table.resize(static_cast<size_t>(run.visit.size));
  for (int i = 1; i <= run.visit.count; ++i) run.table[i].listLine = ExtractLine(run.table[i]);
  return true;
}

}  // namespace

void ExtractTableUtility() {
  static const std::vector<std::string> kItems = {"",
                                                  "Look at the Data",
                                                  "  Add An Item   ",
                                                  " Remove An Item ",
                                                  " Modify An Item ",
                                                  "  Move An Item  ",
                                                  "Switch Two Items",
                                                  "Update Data File",
                                                  kBlankItem,
                                                  kRuleItem,
                                                  "  To Utilities  "};
  ExtractVisit run;
  if (!ReadTable(run)) return;
  const auto look = [&run] {
    LookAt(
        Place(run),
        "Currently available ingredients and their " + std::string(1, glyph::kDegree) + "Extract.",
        run.visit.count, Lines(run), run.current);
  };
  RunTableMenu(
      "Degrees of Extract Table Maintenance Utility", kItems,
      {look, [&run] { AddItem(run); }, [&run] { RemoveItem(run); }, [&run] { ModifyItem(run); },
       [&run] { MoveItem(run); }, [&run] { SwitchItems(run); }},
      ExtractMenuChoice, run.visit, [&run] { return FileText(run); });
}
