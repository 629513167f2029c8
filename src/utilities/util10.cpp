#include "utilities/util10.h"

#include "core/basic.h"
#include "core/listoutput.h"
#include "extract/dext10.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/help.h"
#include "shell/helpers.h"
#include "utilities/util10_files.h"
#include "utilities/util10_parts.h"

namespace {

// The mash and sparge efficiencies: shown, asked again from the first until confirmed, and
// written to EFFIENCY.DAT.
void EfficiencyUtility() {
  std::string title = "Update Efficiency of the Mash and the Sparge.";
  TitleBar(title);
  int16_t mash = 0, sparge = 0;
  if (!ReadOrShowError([&] { ReadEfficiencies(mash, sparge); })) return;
  TableVisit visit{"EFFIENCY.DAT"};
  const auto check = [](const std::string& text) { return RangeProblem(Val(text), 1, 100); };
  std::string mashText = ListNumber(mash), spargeText = ListNumber(sparge);
  // The labels end together, one blank before their fields.
  while (AskForm([&] {
    return AskText(8, "  Mash efficiency (%):", 3, "I", mashText, check) &&
           AskText(10, "Sparge efficiency (%):", 3, "I", spargeText, check);
  })) {
    visit.changed = Cint(Val(mashText)) != mash || Cint(Val(spargeText)) != sparge;
    if (!visit.changed) {
      TellUnchanged(visit);
      return;
    }
    if (WriteTable(visit, EfficiencyFileText(Cint(Val(mashText)), Cint(Val(spargeText))))) return;
  }
}

}  // namespace

void UtilitiesMenu() {
  static const std::vector<std::string> kItems = {
      "",
      "   Hops Table   ",
      " " + std::string(1, glyph::kDegree) + "Extract Table ",
      "S.G./Temperature",
      "Mash/Sparge Eff.",
      "      Help!     ",
      kBlankItem,
      kRuleItem,
      "  To Main Menu  "};
  for (;;) {
    int16_t choice = UtilMenuChoice;
    UtilityMenu("Utilities & Such", "Utilities", kItems, choice);
    ClearArea(kWorkTop, WorkBottom(), kWorkLeft, kWorkRight);
    switch (choice) {
      case 1:
        HopsTableUtility();
        break;
      case 2:
        ExtractTableUtility();
        break;
      case 3:
        TempCorrUtility();
        break;
      case 4:
        EfficiencyUtility();
        break;
      case 5:
        ShowHelp("Utilities Option");
        break;
      case 6:
        choice = 5;
        break;
      case 7:
        choice = 8;
        break;
      default:
        return;
    }
    UtilMenuChoice = choice;
  }
}
