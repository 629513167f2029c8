// What the IBU and HBU screens share: reading the variety table, asking how many varieties
// and which, and their number fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hops/acid10.h"

// The most varieties one calculation uses.
constexpr int16_t kMostVarieties = 10;

// Reads HOPSAAU.DAT in the chooser layout; a file that cannot be read is named in an error
// box, and false comes back.
bool ReadVarieties(int16_t& count, std::vector<HopVariety>& table);
// The error box of the bitterness screens, at (top, left).
void ShowScreenError(int16_t top, int16_t left, const std::string& line1, const std::string& line2);

// The number of varieties to use, 1 to 10, from a popup list; false after Esc.
bool AskVarietyCount(int16_t& count);

// Where a screen shows its variety list and the line asking for the tags.
struct TagListPlace {
  std::string heading;
  int16_t top, visible;
  int16_t promptColumn;
  int16_t clearTop, clearBottom;  // the rows cleared before the list is shown
};
// Shows the tag list until exactly count varieties are tagged, the tags kept from one try to
// the next; with needAlpha, a variety of 0 AAU is refused too. False when nothing is tagged.
bool TagVarieties(const TagListPlace& place, int16_t count, bool needAlpha,
                  std::vector<HopVariety>& table);
// The tagged entries of table, in file order.
std::vector<const HopVariety*> TaggedVarieties(const std::vector<HopVariety>& table);
// The tagged varieties as a screen's chosen entries 1.. with their names and AAU.
template <typename Hop>
std::vector<Hop> ChosenHops(const std::vector<HopVariety>& table) {
  std::vector<Hop> hops(1);
  for (const HopVariety* variety : TaggedVarieties(table)) {
    Hop& hop = hops.emplace_back();
    hop.name = variety->name;
    hop.aau = variety->aau;
  }
  return hops;
}

// A number field in which an empty text is 0, asked again until from low to high; false
// after Esc.
bool AskAmount(int16_t row, int16_t column, int16_t width, const std::string& kind, float high,
               float& value);
