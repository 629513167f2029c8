// The utilities: the Utilities menu and the screens of the three data tables (hop
// varieties, ingredients, hydrometer temperature corrections), on which the brewer looks at
// a table, edits it and writes it back, and the editor of the mash and sparge efficiencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The main menu's Utilities entry: the three data-table screens, the mash and sparge
// efficiencies and a help page, until the user leaves; remembers its item in UtilMenuChoice.
void UtilitiesMenu();
// The table screens: look at HOPSAAU.DAT, DEGEXT.DAT or TEMPCORR.DAT, edit it and write it
// back. Each remembers its item (HopsMenuChoice, ExtractMenuChoice, TempCorrMenuChoice).
void HopsTableUtility();
void ExtractTableUtility();
void TempCorrUtility();
// Shows lines 1..count in a scroll menu at top, left with visible rows (at most count) and
// the heading, opening on the current line (line 1 when it is 0); current comes back as the
// line picked, or 0 after Esc. The lines come back trimmed.
void ListDisplay(std::string heading, int16_t top, int16_t left, int16_t visible, int16_t width,
                 int16_t count, std::vector<std::string>& lines, int16_t& current);
