#include "utilities/util10_parts.h"

#include <algorithm>

#include "controls/choosebx.h"
#include "controls/mouse.h"
#include "controls/okbox.h"
#include "controls/scrlmenu.h"
#include "core/basic.h"
#include "platform/datawrite.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/helpers.h"
#include "utilities/util10.h"

const std::string kBlankItem(16, ' ');
const std::string kRuleItem(16, glyph::kDoubleLine);

namespace {

constexpr int16_t kLabelColumn = 24, kFieldColumn = 46;
// Where a refused entry's reason stands.
constexpr int16_t kReasonRow = 14;

void ShowReason(const std::string& reason) {
  ClearArea(kReasonRow, kReasonRow + 1, kWorkLeft, kWorkRight);
  if (reason.empty()) return;
  std::string text = reason;
  ShowMessage(text, kReasonRow, kLabelColumn, AttrBrightOnRed);
}

// An information box in the middle of the work area.
void Tell(const std::string& line1, const std::string& line2) {
  InfoBox(CenterRow - 2, 28, line1, line2);
}

// A text that may be too long for an information box in the work area (a path): its end.
std::string FittedText(const std::string& text) { return EndThatFits(text, 46); }

int16_t AskYesNo(const std::string& line1, const std::string& line2) {
  return AskChoice(ScreenRows - 7, 36, line1, line2, "< Yes >", "< No >");
}

// Leaving with changes asks whether to write them first: true when the screen may be left
// (written, or the changes declined), false to stay (cancelled, or the write failed).
bool MayLeave(TableVisit& visit, const std::function<std::string()>& text) {
  if (!visit.changed) return true;
  const int16_t answer = AskYesNo(" Write the changes to ", " " + visit.fileName + "? ");
  if (answer == 1) return WriteTable(visit, text());
  return answer == 2;
}

}  // namespace

void TellUnchanged(const TableVisit& visit) {
  Tell(" Nothing has changed: ", " " + visit.fileName + " is not written. ");
}

void ClearWithTitle(const std::string& title) {
  ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
  std::string text = title;
  TitleBar(text);
}

void UtilityMenu(const std::string& title, const std::string& heading,
                 const std::vector<std::string>& items, int16_t& choice) {
  ClearWithTitle(title);
  std::string headingText = heading;
  std::vector<std::string> menu = items;
  AskMenu(headingText, 6, 40, static_cast<int16_t>(items.size() - 1), 20, menu, choice);
}

void ListDisplay(std::string heading, int16_t top, int16_t left, int16_t visible, int16_t width,
                 int16_t count, std::vector<std::string>& lines, int16_t& current) {
  if (current == 0) current = 1;
  int16_t sound = 0;
  MouseCursor(kMouseShow, MousePresent);
  ScrollMenu(heading, top, left, visible, width, count, lines, AttrBrightOnGreen,
             AttrLightRedOnBlack, AttrYellowOnGreen, 4, MousePresent, sound, current);
  MouseCursor(kMouseHide, MousePresent);
}

bool SaidEmpty(int16_t count) {
  if (count > 0) return false;
  Tell(" The table is empty. ", "");
  return true;
}

void LookAt(const ListPlace& place, const std::string& title, int16_t count,
            std::vector<std::string> lines, int16_t& current) {
  if (SaidEmpty(count)) return;
  ClearWithTitle(title);
  ListDisplay(place.heading, place.top, place.left, std::min(place.visible, count), place.width,
              count, lines, current);
}

int16_t PickLine(const ListPlace& place, const std::string& title, int16_t count,
                 const std::vector<std::string>& lines, int16_t current) {
  int16_t picked = current;
  LookAt(place, title, count, lines, picked);
  return count == 0 ? 0 : picked;
}

bool RoomToAdd(const TableVisit& visit, const std::string& what) {
  if (visit.count < visit.size - 1) return true;
  Tell(" No room for more " + what + " on this visit: ", " update the data file and come back. ");
  return false;
}

bool AskText(int16_t row, const std::string& label, int16_t width, const std::string& kind,
             std::string& text, const std::function<std::string(const std::string&)>& check,
             bool emptyLeaves) {
  // A label too long for its column ends one blank before the field.
  const auto labelColumn =
      std::min<int16_t>(kLabelColumn, static_cast<int16_t>(kFieldColumn - 1 - label.size()));
  FastPrint(label, row, labelColumn, AttrBrightOnBlue);
  for (;;) {
    std::string exitKey;
    text = Trim(EditField(row, kFieldColumn, width, kind, text, text.empty() ? 0 : 1, exitKey));
    if ((text.empty() && emptyLeaves) || exitKey == std::string(1, kKeyEsc)) return false;
    const std::string reason = check(text);
    ShowReason(reason);
    if (reason.empty()) return true;
  }
}

std::string KeptName(const std::string& old, const std::string& edited, size_t fieldWidth) {
  return old.size() > fieldWidth && edited == TrimRight(old.substr(0, fieldWidth)) ? old : edited;
}

bool AskForm(const std::function<bool()>& askFields) {
  for (;;) {
    if (!askFields()) return false;
    int16_t answer = 0;
    ConfirmEntries(answer);
    if (answer != 2) return answer == 1;
  }
}

bool ConfirmRow(const std::string& question, const std::string& row) {
  return AskYesNo(" " + question + " ", " " + row + " ") == 1;
}

bool WriteTable(TableVisit& visit, const std::string& text) {
  platform::DataFileWrite result = platform::WriteDataTable(visit.fileName, text, false);
  if (result.status == platform::DataFileWrite::ChangedOnDisk) {
    if (AskYesNo(" " + visit.fileName + " was changed on disk ",
                 " since it was read. Write over it? ") != 1) {
      return false;
    }
    result = platform::WriteDataTable(visit.fileName, text, true);
  }
  if (result.status == platform::DataFileWrite::Unchanged) {
    visit.changed = false;
    TellUnchanged(visit);
    return true;
  }
  if (result.status != platform::DataFileWrite::Written) {
    const size_t split = result.error.find('\n');
    if (split == std::string::npos) {
      ShowErrorBox(result.error, "The table is kept as it was.");
    } else {
      ShowErrorBox(FittedText(result.error.substr(0, split)),
                   result.error.substr(split + 1) + ". The table is kept as it was.");
    }
    return false;
  }
  visit.changed = false;
  if (result.linkTarget.empty()) {
    Tell(" " + visit.fileName + " is written ", " in " + result.place + ". ");
  } else {
    Tell(" " + visit.fileName + " is a link: written to ",
         " " + FittedText(result.linkTarget) + " ");
  }
  return true;
}

void RunTableMenu(const std::string& title, const std::vector<std::string>& items,
                  const std::vector<std::function<void()>>& actions, int16_t& remembered,
                  TableVisit& visit, const std::function<std::string()>& text) {
  const auto leave = static_cast<int16_t>(items.size() - 1);
  const auto update = static_cast<int16_t>(leave - 3);
  for (;;) {
    int16_t choice = remembered;
    UtilityMenu(title, "Action?", items, choice);
    if (choice >= 1 && choice < update) {
      actions[static_cast<size_t>(choice - 1)]();
    } else if (choice == update && !visit.changed) {
      TellUnchanged(visit);
    } else if (choice == update) {
      WriteTable(visit, text());
    } else if (choice == update + 1 || choice == update + 2) {
      choice = leave;
    } else {
      // Leaving waits for the buttons to come up first, so that a right click's release
      // cannot answer the question whether to write the changes.
      WaitMouseRelease();
      if (MayLeave(visit, text)) return;
      continue;
    }
    remembered = choice;
  }
}
