// The hops table screen: HOPSAAU.DAT looked at, edited and written back.
#include <algorithm>

#include "core/basic.h"
#include "core/listinput.h"
#include "core/listoutput.h"
#include "hops/acid10.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/helpers.h"
#include "utilities/util10.h"
#include "utilities/util10_files.h"
#include "utilities/util10_parts.h"

namespace {

struct HopsVisit {
  TableVisit visit{"HOPSAAU.DAT"};
  std::vector<HopVariety> table;
  int16_t current = 1;  // the list opens on line 1, then where it was left
};

std::vector<std::string> Lines(const HopsVisit& run) {
  std::vector<std::string> lines(static_cast<size_t>(run.visit.count) + 1);
  for (int i = 1; i <= run.visit.count; ++i) lines[i] = run.table[i].listLine;
  return lines;
}

ListPlace Place(const HopsVisit& run) {
  return {"Variety                    AAU", 5, 33, std::min(TableRows, run.visit.count), 34};
}

int16_t Pick(const HopsVisit& run, const std::string& title) {
  return PickLine(Place(run), title, run.visit.count, Lines(run), run.current);
}

std::string FileText(const HopsVisit& run) { return HopsFileText(run.table, run.visit.count); }

// The name and alpha acid of a variety, from what it holds; false when left.
bool AskVariety(const std::string& title, HopVariety& variety) {
  ClearWithTitle(title);
  std::string name = variety.name;
  std::string aau = name.empty() ? "" : ListNumber(variety.aau);
  const auto nameCheck = [](const std::string& text) {
    return NameProblem(text, kMaintenanceNameLength);
  };
  const auto aauCheck = [](const std::string& text) {
    return RangeProblem(Val(text), 0, kMostAlphaAcid);
  };
  if (!AskForm([&] {
        return AskText(8, "Variety:", static_cast<int16_t>(kMaintenanceNameLength), "x", name,
                       nameCheck, false) &&
               AskText(10, "Alpha acid (AAU):", 4, "F", aau, aauCheck);
      })) {
    return false;
  }
  variety.name = KeptName(variety.name, name, kMaintenanceNameLength);
  variety.aau = Val(aau);
  variety.listLine = HopListLine(variety, HopListLayout::Maintenance);
  return true;
}

void AddVariety(HopsVisit& run) {
  if (!RoomToAdd(run.visit, "varieties")) return;
  HopVariety variety;
  if (!AskVariety("Add A Variety", variety)) return;
  AppendRow(run.table, run.visit, variety);
}

void RemoveVariety(HopsVisit& run) {
  const int16_t i = Pick(run, "Pick the variety to remove.");
  if (i == 0 || !ConfirmRow("Remove this variety?", run.table[i].name)) return;
  RemoveListedRow(run.table, run.visit, i, run.current);
}

void ModifyVariety(HopsVisit& run) {
  const int16_t i = Pick(run, "Pick the variety to modify.");
  if (i == 0) return;
  HopVariety variety = run.table[i];
  if (!AskVariety("Modify A Variety", variety)) return;
  run.table[i] = variety;
  run.visit.changed = true;
}

bool ReadTable(HopsVisit& run) {
  if (!ReadOrShowError([&] { ReadHopRecords(kSpareVarieties, run.visit.count, run.table); }))
    return false;
  run.visit.size = static_cast<int16_t>(run.table.size());
  for (int i = 1; i <= run.visit.count; ++i) {
    run.table[i].listLine = HopListLine(run.table[i], HopListLayout::Maintenance);
  }
  return true;
}

}  // namespace

void HopsTableUtility() {
  static const std::vector<std::string> kItems = {"",
                                                  "Look at the Data",
                                                  " Add A Variety  ",
                                                  "Remove A Variety",
                                                  "Modify A Variety",
                                                  "Update Data File",
                                                  kBlankItem,
                                                  kRuleItem,
                                                  "  To Utilities  "};
  HopsVisit run;
  if (!ReadTable(run)) return;
  const auto look = [&run] {
    LookAt(Place(run),
           "Currently available varieties and their " + std::string(1, glyph::kAlpha) +
               "-Acid levels.",
           run.visit.count, Lines(run), run.current);
  };
  RunTableMenu("Hops Table Maintenance Utility", kItems,
               {look, [&run] { AddVariety(run); }, [&run] { RemoveVariety(run); },
                [&run] { ModifyVariety(run); }},
               HopsMenuChoice, run.visit, [&run] { return FileText(run); });
}
