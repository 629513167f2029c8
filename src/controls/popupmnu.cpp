#include "controls/popupmnu.h"

#include "controls/mouse.h"
#include "core/basic.h"
#include "screen/region.h"
#include "screen/screen.h"

namespace {

constexpr char kSeparatorLeft = glyph::kDoubleLineTeeRight, kSeparatorLine = glyph::kDoubleLine,
               kSeparatorRight = glyph::kDoubleLineTeeLeft;

// Waits for the user's choice among the items drawn at rows top + 3 ... top + 2 + count,
// starting on current; returns it, or 0 when cancelled.
int16_t ChooseItem(const std::vector<std::string>& items, int16_t top, int16_t left, int16_t count,
                   int16_t right, int16_t itemAttr, int16_t selectAttr, int16_t mousePresent,
                   int16_t sound, int16_t current) {
  const int16_t bottom = top + count + 3;
  int16_t previous = current;
  for (;;) {
    WithPointerHidden(mousePresent, [&] {
      FastPrint(items[previous], top + 2 + previous, left + 1, itemAttr);
      FastPrint(items[current], top + 2 + current, left + 1, selectAttr);
    });
    previous = current;

    while (current == previous) {
      std::string key = InKey();
      const auto [buttons, row, column] = ReadPointer(mousePresent);
      if (buttons == kRightDown) key = std::string(1, kKeyEsc);
      // The area reaches one column past the right border.
      if (column > left && column < right + 2 && row > top + 2 && row < bottom) {
        if (buttons == kLeftDown && row - top - 2 != current) {
          current = static_cast<int16_t>(row - top - 2);
          continue;
        }
        if (ButtonReleases(kLeftButton, mousePresent) > 0) {
          key = std::string(1, kKeyEnter);
        } else if (ButtonReleases(kRightButton, mousePresent) > 0) {
          key = std::string(1, kKeyEsc);
        }
      } else if (ButtonReleases(kLeftButton, mousePresent) > 0 && sound != 0) {
        ErrorBeep();
      }
      if (key.empty()) continue;
      if (key[0] == kKeyEnter) return current;
      if (key[0] == kKeyEsc) return 0;
      if (IsExtendedKey(key, kScanDown)) {
        current = current == count ? 1 : current + 1;
      } else if (IsExtendedKey(key, kScanUp)) {
        current = current == 1 ? count : current - 1;
      } else if (sound != 0) {
        ErrorBeep();
      }
    }
  }
}

}  // namespace

void PadMenuItems(std::vector<std::string>& items, int16_t count, int16_t lineWidth) {
  for (int16_t item = 1; item <= count; ++item) {
    std::string& line = items[item];
    line.insert(0, 1, ' ');
    if (line.size() < static_cast<size_t>(lineWidth)) line.resize(lineWidth, ' ');
  }
}

void DrawMenuHeading(std::string& heading, int16_t top, int16_t left, int16_t width,
                     int16_t itemAttr, int16_t headingAttr) {
  const int length = static_cast<int>(heading.size());
  const int blanks = (width - length - 2) / 2;
  if (length != width && blanks > 0) {
    heading = std::string(blanks, ' ') + heading + std::string(blanks, ' ');
  }
  FastPrint(heading, top + 1, left + 1, headingAttr);
  FastPrint(kSeparatorLeft + std::string(width - 2, kSeparatorLine) + kSeparatorRight, top + 2,
            left, itemAttr);
}

void TrimMenuItems(std::vector<std::string>& items, int16_t count) {
  for (int item = 1; item <= count; ++item) items[item] = Trim(items[item]);
}

void BlinkItem(const std::string& item, int16_t row, int16_t column, int16_t itemAttr,
               int16_t selectAttr) {
  for (int flash = 0; flash < 3; ++flash) {
    for (const int16_t attribute : {selectAttr, itemAttr}) {
      FastPrint(item, row, column, attribute);
      int16_t timeout = 1;
      WaitEvent(timeout);
    }
  }
}

void PopupMenu(std::string& heading, int16_t top, int16_t left, int16_t count, int16_t width,
               std::vector<std::string>& items, int16_t itemAttr, int16_t selectAttr,
               int16_t headingAttr, int16_t shadow, int16_t mousePresent, int16_t& sound,
               int16_t& choice) {
  const bool blink = sound < 0;
  if (blink) sound = static_cast<int16_t>(-sound);
  const int16_t bottom = top + count + 3, right = left + width - 1;
  ButtonReleases(0, mousePresent);  // old clicks must not choose or cancel
  ButtonReleases(1, mousePresent);
  PadMenuItems(items, count, static_cast<int16_t>(width - 2));
  HidePointer(mousePresent);
  WindowStack stack = NewWindowStack();
  OpenWindow("", 1, top, left, bottom, right, itemAttr, 2, shadow, sound, stack);
  DrawMenuHeading(heading, top, left, width, itemAttr, headingAttr);
  for (int16_t item = 1; item <= count; ++item) {
    FastPrint(items[item], top + 2 + item, left + 1, itemAttr);
  }
  // A choice the menu does not have starts on the first item.
  const int16_t first = choice >= 1 && choice <= count ? choice : 1;
  FastPrint(items[first], top + 2 + first, left + 1, selectAttr);
  ShowPointer(mousePresent);

  choice =
      ChooseItem(items, top, left, count, right, itemAttr, selectAttr, mousePresent, sound, first);

  HidePointer(mousePresent);
  if (blink && choice > 0) {
    BlinkItem(items[choice], top + 2 + choice, left + 1, itemAttr, selectAttr);
  }
  CloseWindow(stack);
  TrimMenuItems(items, count);
  ShowPointer(mousePresent);
}
