#include "controls/choosebx.h"

#include <algorithm>

#include "controls/mouse.h"
#include "core/basic.h"
#include "screen/region.h"
#include "screen/screen.h"

namespace {

// The button row as laid out, and what it is drawn with.
struct ButtonRow {
  std::string text1, text2;
  int16_t hot1, hot2;
  int16_t row, column1, column2;
  int16_t boxAttr, selectAttr, hotAttr, mousePresent;
};

bool Over(int16_t start, const std::string& text, int16_t column) {
  return column >= start && column < start + TextLength(text);
}

void DrawButton(const std::string& text, int16_t hot, int16_t row, int16_t column,
                int16_t attribute, int16_t hotAttribute) {
  FastPrint(text, row, column, attribute);
  FastPrint(HotLetter(text, hot), row, static_cast<int16_t>(column + hot - 1), hotAttribute);
}

void DrawButtons(const ButtonRow& b, int16_t choice) {
  // The selected button's hot letter keeps the hot colour on the selection's background.
  const auto selectedHot = static_cast<int16_t>(b.selectAttr / 16 * 16 + b.hotAttr % 16);
  WithPointerHidden(b.mousePresent, [&] {
    DrawButton(b.text1, b.hot1, b.row, b.column1, choice == 1 ? b.selectAttr : b.boxAttr,
               choice == 1 ? selectedHot : b.hotAttr);
    DrawButton(b.text2, b.hot2, b.row, b.column2, choice == 2 ? b.selectAttr : b.boxAttr,
               choice == 2 ? selectedHot : b.hotAttr);
  });
}

void Select(const ButtonRow& b, int16_t button, int16_t& choice) {
  choice = button;
  DrawButtons(b, choice);
}

// Polls keys and mouse until a button is accepted or the box is cancelled.
void AwaitChoice(const ButtonRow& b, int16_t sound, int16_t& choice) {
  for (;;) {
    ShowPointer(b.mousePresent);
    const auto [buttons, row, column] = ReadPointer(b.mousePresent);
    if (ButtonReleases(kRightButton, b.mousePresent) > 0) {
      choice = 0;
      return;
    }
    const int16_t leftReleases = ButtonReleases(kLeftButton, b.mousePresent);
    const bool over1 = row == b.row && Over(b.column1, b.text1, column);
    const bool over2 = row == b.row && Over(b.column2, b.text2, column);
    if (buttons == kLeftDown && over1 && choice == 2) Select(b, 1, choice);
    if (buttons == kLeftDown && over2 && choice == 1) Select(b, 2, choice);
    if (leftReleases > 0) {
      if (over1 || over2) return;
      if (sound != 0) ErrorBeep();
    }

    const std::string key = InKey();
    if (key.empty()) continue;
    const std::string upper = UpperCase(key);
    if (key[0] == kKeyEnter) return;
    if (upper == UpperCase(HotLetter(b.text1, b.hot1))) {
      Select(b, 1, choice);
      return;
    }
    if (upper == UpperCase(HotLetter(b.text2, b.hot2))) {
      Select(b, 2, choice);
      return;
    }
    if (key[0] == kKeyEsc) {
      choice = 0;
      return;
    }
    if (key[0] == kKeyTab || IsExtendedKey(key, kScanShiftTab)) {
      Select(b, choice == 1 ? 2 : 1, choice);
    } else if (sound != 0) {
      ErrorBeep();
    }
  }
}

}  // namespace

void ChooseBox(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
               const std::string& button1, const std::string& button2, int16_t hot1, int16_t hot2,
               int16_t boxAttr, int16_t textAttr, int16_t selectAttr, int16_t hotAttr,
               int16_t shadow, int16_t mousePresent, int16_t sound, int16_t& choice,
               int16_t start) {
  const int16_t width = std::max({int16_t{25}, TextLength(line1), TextLength(line2)});
  const auto right = static_cast<int16_t>(left + width + 2);
  const auto bottom = static_cast<int16_t>(top + 5);
  const auto gap =
      static_cast<int16_t>(right - left - TextLength(button1) - TextLength(button2) + 2);
  const auto column1 = static_cast<int16_t>(left + gap / 3);
  const ButtonRow buttons{
      .text1 = button1,
      .text2 = button2,
      .hot1 = hot1,
      .hot2 = hot2,
      .row = static_cast<int16_t>(bottom - 1),
      .column1 = column1,
      .column2 = static_cast<int16_t>(column1 + TextLength(button1) + gap / 3 - 1),
      .boxAttr = boxAttr,
      .selectAttr = selectAttr,
      .hotAttr = hotAttr,
      .mousePresent = mousePresent};

  ButtonReleases(kLeftButton, mousePresent);
  ButtonReleases(kRightButton, mousePresent);
  HidePointer(mousePresent);
  WindowStack stack = NewWindowStack();
  OpenWindow("", 0, top, left, bottom, right, boxAttr, 1, shadow, sound, stack);
  FastPrint(glyph::kDoubleBarTeeRight + std::string(static_cast<size_t>(width + 1), glyph::kLine) +
                glyph::kDoubleBarTeeLeft,
            static_cast<int16_t>(bottom - 2), left, boxAttr);
  const auto middle = static_cast<int16_t>((left + right) / 2);
  FastPrint(line1, static_cast<int16_t>(top + 1),
            static_cast<int16_t>(middle - TextLength(line1) / 2 + 1), textAttr);
  FastPrint(line2, static_cast<int16_t>(top + 2),
            static_cast<int16_t>(middle - TextLength(line2) / 2 + 1), textAttr);
  choice = start;
  DrawButtons(buttons, choice);

  AwaitChoice(buttons, sound, choice);

  WithPointerHidden(mousePresent, [&] { CloseWindow(stack); });
}
