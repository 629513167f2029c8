// The Table Display menu and its three reference tables: IBU ranges by beer type
// (IBUTYPE.DAT), keg carbonation levels (VOL_CO2.TAB) and specific gravity beside degrees
// Brix (SG_BRIX.TAB), each shown as its file has it.
#pragma once

// The menu of tables, until Esc or "Exit to Main"; remembers its item in TableMenuChoice.
void TableDisplay();
