#include "shell/choices.h"

int16_t MainMenuChoice, HelpMenuChoice, AcidMenuChoice, ExtractMenuChoice, CalcMenuChoice,
    ReferenceChoice, TableMenuChoice, HopsMenuChoice, UtilMenuChoice, GlossaryChoice,
    TempCorrMenuChoice;

void ResetRememberedChoices() {
  MainMenuChoice = 9;
  for (int16_t* choice :
       {&HelpMenuChoice, &AcidMenuChoice, &ExtractMenuChoice, &CalcMenuChoice, &ReferenceChoice,
        &TableMenuChoice, &HopsMenuChoice, &UtilMenuChoice, &GlossaryChoice, &TempCorrMenuChoice}) {
    *choice = 1;
  }
}
