// Keeping a brew design and opening a kept one again: the hint and the questions on the
// design's screen, the colour table of the ingredients (COLOR.DAT) and the folder of kept
// designs in the user's data directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/dext10_design.h"

// The brew design's title.
inline const std::string kDesignTitle = "Using Degrees of Extract to Develop a Brew";
// The folder of the user's data directory the designs are kept in.
inline const std::string kDesignFolder = "designs";
// The darkest colour an ingredient may have, degrees Lovibond.
constexpr float kDarkestColour = 700;

struct ColourEntry {
  std::string name;
  float lovibond = 0;
};
// Reads COLOR.DAT: the colour of the ingredients by name, entries 1..count. Throws
// DataFileError, also for a colour not within 0 to kDarkestColour.
void ReadColourTable(int16_t& count, std::vector<ColourEntry>& table);

// Why a design cannot be kept under this name ("" when it can): the name is also the name
// of its files.
std::string DesignNameProblem(const std::string& name);

// Waits at the end of a complete design with the press-a-key arrow and the hint
// " F2 Keep this design "; F2 keeps the design: asks the colour of any ingredient COLOR.DAT
// lacks and the design's name on row questionRow and the next, and writes its files.
void WaitOrKeep(KeptDesign& design, int16_t questionRow);

// How a brew design starts: with designs kept, the brewer chooses a new one or a kept one.
enum class DesignStart { New, Opened, Leave };
// Opened puts the kept design chosen into kept; Leave when the brewer leaves the choice.
DesignStart ChooseDesignStart(KeptDesign& kept);
