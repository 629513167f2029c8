// The hydrometer temperature correction screen: TEMPCORR.DAT looked at, edited and written
// back, its rows kept in ascending order of temperature.
#include <algorithm>

#include "calc/math10.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "core/listoutput.h"
#include "platform/pc.h"
#include "screen/region.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/helpers.h"
#include "utilities/util10.h"
#include "utilities/util10_files.h"
#include "utilities/util10_format.h"
#include "utilities/util10_parts.h"

namespace {

struct TempCorrVisit {
  TableVisit visit{"TEMPCORR.DAT"};
  std::vector<TempCorrRow> table;
};

// Both numbers with one decimal, right-aligned in 5 columns, five blanks between.
std::string TempCorrLine(const TempCorrRow& row) {
  std::string temperature, factor;
  int16_t width = 4;
  FormatNumber(row.temperature, temperature, 1, width);
  width = 4;
  FormatNumber(row.factor, factor, 1, width);
  return temperature + std::string(5, ' ') + factor;
}

std::vector<std::string> Lines(TempCorrVisit& run) {
  std::vector<std::string> lines(static_cast<size_t>(run.visit.count) + 1);
  for (int i = 1; i <= run.visit.count; ++i) {
    run.table[i].listLine = TempCorrLine(run.table[i]);
    lines[i] = run.table[i].listLine;
  }
  return lines;
}

ListPlace Place(const TempCorrVisit& run) {
  return {" (" + std::string(1, glyph::kDegree) + "F)      Factor ", 6, 40,
          std::min(ListRows, run.visit.count), 20};
}

int16_t Pick(TempCorrVisit& run, const std::string& title) {
  return PickLine(Place(run), title, run.visit.count, Lines(run), 1);
}

std::string FileText(const TempCorrVisit& run) {
  return TempCorrFileText(run.table, run.visit.count);
}

// Puts the row in after the last row of a lower temperature.
void InsertInOrder(TempCorrVisit& run, const TempCorrRow& row) {
  const auto first = run.table.begin() + 1;
  const auto last = run.table.begin() + run.visit.count + 1;
  const auto place = std::find_if(first, last, [&row](const TempCorrRow& other) {
    return other.temperature > row.temperature;
  });
  run.table.insert(place, row);
  run.table.pop_back();
  ++run.visit.count;
  run.visit.changed = true;
}

// The temperature and factor of a row, from what it holds; false when left. except is the
// row being changed, whose own temperature may stay.
bool AskRow(TempCorrVisit& run, const std::string& title, int16_t except, TempCorrRow& row) {
  ClearWithTitle(title);
  std::string temperature = except == 0 ? "" : ListNumber(row.temperature);
  std::string factor = except == 0 ? "" : ListNumber(row.factor);
  const auto temperatureCheck = [&run, except](const std::string& text) {
    return TemperatureProblem(run.table, run.visit.count, Val(text), except);
  };
  const auto factorCheck = [](const std::string& text) {
    return RangeProblem(Val(text), -kLargestFactor, kLargestFactor);
  };
  if (!AskForm([&] {
        return AskText(8, "Temperature (" + std::string(1, glyph::kDegree) + "F):", 5, "F",
                       temperature, temperatureCheck) &&
               AskText(10, "Factor (points):", 5, "F", factor, factorCheck);
      })) {
    return false;
  }
  row.temperature = Val(temperature);
  row.factor = Val(factor);
  return true;
}

void AddFactor(TempCorrVisit& run) {
  if (!RoomToAdd(run.visit, "factors")) return;
  TempCorrRow row;
  if (AskRow(run, "Add A Factor", 0, row)) InsertInOrder(run, row);
}

void RemoveFactor(TempCorrVisit& run) {
  const int16_t i = Pick(run, "Pick the factor to remove.");
  if (i != 0 && ConfirmRow("Remove this factor?", run.table[i].listLine))
    RemoveRow(run.table, run.visit, i);
}

void ModifyFactor(TempCorrVisit& run) {
  const int16_t i = Pick(run, "Pick the factor to modify.");
  if (i == 0) return;
  TempCorrRow row = run.table[i];
  if (!AskRow(run, "Modify A Factor", i, row)) return;
  RemoveRow(run.table, run.visit, i);
  InsertInOrder(run, row);
}

// The list always opens on its first line; "Active" stands under it.
void LookAtData(TempCorrVisit& run) {
  if (SaidEmpty(run.visit.count)) return;
  std::vector<std::string> lines = Lines(run);
  const ListPlace place = Place(run);
  std::string title = "Hydrometer Correction Factors.", active = "Active";
  TitleBar(title);
  // Under a list as tall as it goes, the label's shadow falls on the frame's bottom row,
  // which is put back when the list closes.
  std::vector<uint16_t> frameRow;
  SaveRegion(ScreenRows, kWorkLeft, ScreenRows, 80, frameRow);
  ShowMessage(active, static_cast<int16_t>(place.visible + 12), 46, AttrBrightOnRed);
  int16_t current = 1;
  ListDisplay(place.heading, place.top, place.left, place.visible, place.width, run.visit.count,
              lines, current);
  RestoreRegion(ScreenRows, kWorkLeft, ScreenRows, 80, frameRow);
}

bool ReadTable(TempCorrVisit& run) {
  if (!ReadOrShowError([&] { ReadTempCorrTable(run.visit.count, run.table); })) return false;
  run.visit.size = static_cast<int16_t>(run.visit.count + 1 + kSpareTempCorrRows);
  return true;
}

}  // namespace

void TempCorrUtility() {
  static const std::vector<std::string> kItems = {"",
                                                  "Look At The Data",
                                                  "  Add A Factor  ",
                                                  " Remove A Factor",
                                                  " Modify A Factor",
                                                  "Update Data File",
                                                  kBlankItem,
                                                  kRuleItem,
                                                  "  To Utilities  "};
  TempCorrVisit run;
  if (!ReadTable(run)) return;
  RunTableMenu("Update Hydrometer Temperature Correction Factors", kItems,
               {[&run] { LookAtData(run); }, [&run] { AddFactor(run); },
                [&run] { RemoveFactor(run); }, [&run] { ModifyFactor(run); }},
               TempCorrMenuChoice, run.visit, [&run] { return FileText(run); });
}
