// The remembered menu choices: one program-wide variable per menu holding the item last
// chosen there, offered highlighted the next time. Each is written only by its own menu.
#pragma once

#include <cstdint>
#include <initializer_list>

extern int16_t MainMenuChoice, HelpMenuChoice, AcidMenuChoice, ExtractMenuChoice, CalcMenuChoice,
    ReferenceChoice, TableMenuChoice, HopsMenuChoice, UtilMenuChoice, GlossaryChoice,
    TempCorrMenuChoice;

// Every choice to its start value: the main menu on "EXIT" (9), every other menu on item 1.
void ResetRememberedChoices();
