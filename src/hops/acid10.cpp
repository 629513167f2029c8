#include "hops/acid10.h"

#include <algorithm>

#include "core/basic.h"
#include "core/listinput.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/help.h"
#include "shell/helpers.h"
#include "utilities/util10_format.h"

bool IsAau(float value) { return value >= 0 && FitsPicture("##.#", value); }

std::string HopListLine(const HopVariety& variety, HopListLayout layout) {
  const bool chooser = layout == HopListLayout::Chooser;
  const size_t nameLength = chooser ? kChooserNameLength : kMaintenanceNameLength;
  const std::string name = variety.name.substr(0, nameLength);
  int16_t width = chooser ? 4 : 3;
  std::string aau;
  FormatNumber(variety.aau, aau, 1, width);
  return name + std::string(nameLength - name.size(), ' ') + aau;
}

void ReadHopRecords(int16_t spare, int16_t& count, std::vector<HopVariety>& table) {
  // The largest AAU the screens' fields show, in "##.#".
  ReadTableFile("HOPSAAU.DAT", spare, count, table, [](ListFile& file, HopVariety& variety) {
    variety.name = ReadString(file);
    variety.aau = ReadNumberWithin(file, "AAU", 0, 99.9f);
  });
}

void ReadHopVarieties(HopListLayout layout, int16_t& count, std::vector<HopVariety>& table) {
  const bool chooser = layout == HopListLayout::Chooser;
  ReadHopRecords(chooser ? 0 : kSpareVarieties, count, table);
  for (int i = 1; i <= count; ++i) {
    HopVariety& variety = table[i];
    variety.name.resize(
        std::min(variety.name.size(), chooser ? kChooserNameLength : kMaintenanceNameLength));
    variety.listLine = HopListLine(variety, layout);
  }
}

void ReadUtilizationTable(int16_t& count, std::vector<UtilizationStep>& table) {
  // The largest utilization the screens show, in ".###".
  ReadTableFile("HOPSUTIL.DAT", 0, count, table, [](ListFile& file, UtilizationStep& step) {
    step.minutes = ReadInteger(file);
    step.utilization = ReadNumberWithin(file, "Utilization", 0, .999f);
  });
}

void LookupUtilization(const std::vector<UtilizationStep>& table, int16_t minutes,
                       float& utilization) {
  if (table.size() < 2) return;
  for (size_t i = 1; i < table.size(); ++i) {
    if (table[i].minutes >= minutes) {
      utilization = table[i].utilization;
      return;
    }
  }
  utilization = table.back().utilization;
}

namespace {

// The alpha-acid menu's items; 4 is a separator line.
constexpr int16_t kAcidItems = 5, kIbuItem = 1, kHbuItem = 2, kHelpItem = 3, kSeparatorItem = 4;

std::vector<std::string> AcidMenuItems() {
  return {
      "", "    IBU", "    HBU", "   Help!", std::string(12, glyph::kDoubleLine), "Exit to Main"};
}

}  // namespace

void AcidMenu() {
  for (;;) {
    ClearArea(5, ScreenRows - 1, kWorkLeft, kWorkRight);
    std::string title = std::string(1, glyph::kAlpha) + "-Acid Calculation";
    TitleBar(title);
    std::vector<std::string> items = AcidMenuItems();
    std::string heading = "Method?";
    int16_t choice = AcidMenuChoice;
    AskMenu(heading, 6, 42, kAcidItems, 16, items, choice);
    switch (choice) {
      case kIbuItem:
        IbuApproach();
        break;
      case kHbuItem:
        HbuApproach();
        break;
      case kHelpItem:
        ShowHelp(std::string(1, glyph::kAlpha) + "-Acids Option");
        break;
      case kSeparatorItem:
        choice = AcidMenuChoice;
        break;
      default:
        return;
    }
    AcidMenuChoice = choice;
  }
}
