// What the three table screens share: their action menu, picking a row from the list,
// asking for an entry with its checks, and writing the table back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Sixteen blanks and sixteen "═": the two items of a menu that run nothing.
extern const std::string kBlankItem, kRuleItem;

// Blanks the work area and draws the title.
void ClearWithTitle(const std::string& title);
// Clears the work area, draws the title and runs the subsystem's popup menu: top row 6,
// left column 40, width 20. choice in: the item highlighted first; out: the item chosen.
void UtilityMenu(const std::string& title, const std::string& heading,
                 const std::vector<std::string>& items, int16_t& choice);

// One visit of a table screen: how many rows it has, how many more it has room for, and
// whether it holds changes the file does not have yet.
struct TableVisit {
  std::string fileName;
  int16_t count = 0;
  int16_t size = 0;  // rows 0..size - 1 exist; the ones past count are spare
  bool changed = false;
};

// Row i leaves the table; the rows after it close up and a spare row takes the last place.
template <typename Row>
void RemoveRow(std::vector<Row>& table, TableVisit& visit, int16_t i) {
  table.erase(table.begin() + i);
  table.emplace_back();
  --visit.count;
  visit.changed = true;
}

// Row i leaves a table whose list opens on the current line: that line stays on a row that is
// left, the last one when it stood past it, line 1 when none is left.
template <typename Row>
void RemoveListedRow(std::vector<Row>& table, TableVisit& visit, int16_t i, int16_t& current) {
  RemoveRow(table, visit, i);
  current = std::min(current, std::max<int16_t>(visit.count, 1));
}

// The row goes in after the last one, into a spare row.
template <typename Row>
void AppendRow(std::vector<Row>& table, TableVisit& visit, const Row& row) {
  table[++visit.count] = row;
  visit.changed = true;
}

// The list of a table in its window; the picked line, or 0 when left with Esc.
struct ListPlace {
  std::string heading;
  int16_t top = 0, left = 0, visible = 0, width = 0;
};
// True, after saying so, when the table has no rows.
bool SaidEmpty(int16_t count);
// Clears the work area, draws the title and shows the list from the current line, which
// comes back as the line picked (0 after Esc); an empty table is said to be empty instead.
void LookAt(const ListPlace& place, const std::string& title, int16_t count,
            std::vector<std::string> lines, int16_t& current);
int16_t PickLine(const ListPlace& place, const std::string& title, int16_t count,
                 const std::vector<std::string>& lines, int16_t current);

// False (after saying so) when the visit has used up its spare rows.
bool RoomToAdd(const TableVisit& visit, const std::string& what);

// The fields of an entry form, each asked until its check passes; false when one is left
// with Esc, or empty where emptyLeaves (else an empty one is checked too: a name is
// needed). The label stands at column 24 of the row (or ends one blank before the field),
// the field at column 46.
bool AskText(int16_t row, const std::string& label, int16_t width, const std::string& kind,
             std::string& text, const std::function<std::string(const std::string&)>& check,
             bool emptyLeaves = true);
// Says that the visit's table is not written, since nothing in it has changed.
void TellUnchanged(const TableVisit& visit);
// The name (or kind code) an entry keeps after its field was edited: a name longer than the field
// (fieldWidth) comes back cut (and trimmed) from the field, and when that was left as it
// was the whole old name stays.
std::string KeptName(const std::string& old, const std::string& edited, size_t fieldWidth);
// Asks the form's fields (askFields is false when one was left) and then whether the
// entries are OK, from the first field again until they are; false when left.
bool AskForm(const std::function<bool()>& askFields);
// Yes or No to a question about one row; true for Yes.
bool ConfirmRow(const std::string& question, const std::string& row);

// Writes the table's text as its file and says where it went: true when written, else the
// reason is shown and the table stays as it was. A file another program changed since it
// was read is written over only when the user says so. A written table has no changes left.
bool WriteTable(TableVisit& visit, const std::string& text);
// A table screen's menu under its title, until the user leaves. Its items are the actions,
// "Update Data File" (which writes text()), the blank and the rule items (which move the
// highlight to the last item) and the last one, which leaves; so do Esc and the right
// button. Leaving with changes not written asks whether to write them first, and a failed
// write stays. remembered is the item highlighted first, and then the last one chosen.
void RunTableMenu(const std::string& title, const std::vector<std::string>& items,
                  const std::vector<std::function<void()>>& actions, int16_t& remembered,
                  TableVisit& visit, const std::function<std::string()>& text);
