#include "hops/acid10_shared.h"

#include "core/basic.h"
#include "platform/pc.h"
#include "screen/screen.h"
#include "shell/helpers.h"

namespace {

// The tag list's lines and tags from the table, and back.
int16_t RunTagList(const TagListPlace& place, std::vector<HopVariety>& table) {
  const auto count = static_cast<int16_t>(table.size() - 1);
  std::vector<std::string> lines(table.size());
  std::vector<int16_t> tags(table.size());
  for (int i = 1; i <= count; ++i) {
    lines[i] = table[i].listLine;
    tags[i] = table[i].tag;
  }
  int16_t current = 1;
  const int16_t tagCount =
      AskTags(place.heading, place.top, 24, place.visible, 26, count, lines, tags, current);
  for (int i = 1; i <= count; ++i) table[i].tag = tags[i];
  return tagCount;
}

bool AnyWithoutAlpha(const std::vector<HopVariety>& table) {
  for (const HopVariety* variety : TaggedVarieties(table)) {
    if (variety->aau == 0) return true;
  }
  return false;
}

}  // namespace

bool ReadVarieties(int16_t& count, std::vector<HopVariety>& table) {
  return ReadOrShowError([&] { ReadHopVarieties(HopListLayout::Chooser, count, table); });
}

void ShowScreenError(int16_t top, int16_t left, const std::string& line1,
                     const std::string& line2) {
  MessageBox(top, left, line1, line2, AttrBrightOnRed, AttrBrightOnRed, AttrYellowOnRed);
}

bool AskVarietyCount(int16_t& count) {
  std::vector<std::string> items(kMostVarieties + 1);
  for (int16_t i = 1; i <= kMostVarieties; ++i) {
    const std::string number = std::to_string(i);
    items[i] = std::string(9 - number.size(), ' ') + number;
  }
  FastPrint("How many varieties", CenterRow - 1, 56, AttrBrightOnBlue);
  FastPrint("of hops to use?", CenterRow, 56, AttrBrightOnBlue);
  std::string heading = "How many?";
  int16_t choice = 1;
  AskMenu(heading, 8, 40, kMostVarieties, 13, items, choice);
  ClearArea(CenterRow - 1, CenterRow, 56, 79);
  count = choice;
  return choice != 0;
}

bool TagVarieties(const TagListPlace& place, int16_t count, bool needAlpha,
                  std::vector<HopVariety>& table) {
  for (;;) {
    ClearArea(place.clearTop, place.clearBottom, kWorkLeft, kWorkRight);
    FastPrint("Select" + NumberText(count) + " variety", CenterRow - 1, place.promptColumn,
              AttrBrightOnBlue);
    FastPrint("of hops to use.", CenterRow, place.promptColumn, AttrBrightOnBlue);
    const int16_t tagged = RunTagList(place, table);
    ClearArea(CenterRow - 1, CenterRow - 1, kWorkLeft, kWorkRight);
    if (tagged == 0) return false;
    if (tagged != count) {
      ShowScreenError(18, 23, " The number of varieties you tagged is not the same ",
                      " as number you want to use.  Please re-select them. ");
    } else if (needAlpha && AnyWithoutAlpha(table)) {
      ShowScreenError(18, 23, " A variety with no alpha acid adds no bitterness, ",
                      " so it can give no share.  Please re-select them. ");
    } else {
      return true;
    }
  }
}

std::vector<const HopVariety*> TaggedVarieties(const std::vector<HopVariety>& table) {
  std::vector<const HopVariety*> tagged;
  for (size_t i = 1; i < table.size(); ++i) {
    if (table[i].tag == 1) tagged.push_back(&table[i]);
  }
  return tagged;
}

bool AskAmount(int16_t row, int16_t column, int16_t width, const std::string& kind, float high,
               float& value) {
  for (;;) {
    std::string exitKey;
    const std::string text = AskField(row, column, width, kind, exitKey);
    if (exitKey == std::string(1, kKeyEsc)) return false;
    value = Val(text);
    if (value >= 0 && value <= high) return true;
  }
}
