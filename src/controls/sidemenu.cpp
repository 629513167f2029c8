#include "controls/sidemenu.h"

#include <algorithm>

#include "controls/mouse.h"
#include "core/basic.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "screen/window.h"

namespace {

constexpr char kRightMarker = glyph::kPointerRight, kLeftMarker = glyph::kPointerLeft;
constexpr char kUpperHalfBlock = glyph::kUpperHalf, kLowerHalfBlock = glyph::kLowerHalf;

// One call's geometry and colours, shared by the drawing procedures.
struct Menu {
  int16_t top, left, right;
  const std::vector<std::string>& items;
  int16_t count;
  const std::vector<int16_t>& hotPositions;
  int16_t itemAttr, highlightAttr, hotAttr;
  int16_t buttonWidth;  // the longest item + 2
  int16_t mousePresent;
};

int16_t ItemRow(const Menu& menu, int16_t item) {
  return static_cast<int16_t>(menu.top + 2 * item);
}

int16_t HotColumn(const Menu& menu, int16_t item) {
  return static_cast<int16_t>(menu.left + 2 + menu.hotPositions[item]);
}

// Recolours one cell and leaves its character alone.
void SetCellAttribute(int16_t row, int16_t column, int16_t attribute) {
  if (uint8_t* cell = ScreenCellToWrite(row, column)) cell[1] = static_cast<uint8_t>(attribute);
}

void SetHotLetter(const Menu& menu, int16_t item, int16_t attribute) {
  SetCellAttribute(ItemRow(menu, item), HotColumn(menu, item), attribute);
}

// Each button face with its text, its drop shadow (none on black buttons, as the monochrome
// scheme has them) and its hot letter.
void DrawButtons(const Menu& menu, int16_t windowAttr) {
  const auto shadowAttr = static_cast<int16_t>(windowAttr / 16 * 16);
  const int16_t faceColumn = menu.left + 2;
  for (int16_t item = 1; item <= menu.count; ++item) {
    const int16_t row = ItemRow(menu, item);
    FastPrint(std::string(menu.buttonWidth, ' '), row, faceColumn, menu.itemAttr);
    FastPrint(" " + menu.items[item], row, faceColumn, menu.itemAttr);
    if (menu.itemAttr / 16 != 0) {
      FastPrint(std::string(" ").append(menu.buttonWidth, kUpperHalfBlock), row + 1, faceColumn,
                shadowAttr);
      FastPrint(std::string(1, kLowerHalfBlock), row, faceColumn + menu.buttonWidth, shadowAttr);
    }
    SetHotLetter(menu, item, menu.hotAttr);
  }
}

// Takes the markers off the previous item and puts them on the current one (0: none).
void DrawSelection(const Menu& menu, int16_t previous, int16_t current) {
  HidePointer(menu.mousePresent);
  const int16_t textColumn = menu.left + 2;
  const int16_t endColumn = menu.left + menu.buttonWidth + 1;
  if (previous > 0) {
    const int16_t row = ItemRow(menu, previous);
    FastPrint(" " + menu.items[previous], row, textColumn, menu.itemAttr);
    FastPrint(" ", row, endColumn, menu.itemAttr);
    SetHotLetter(menu, previous, menu.hotAttr);
  }
  if (current > 0) {
    const int16_t row = ItemRow(menu, current);
    FastPrint(kRightMarker + menu.items[current], row, textColumn, menu.highlightAttr);
    FastPrint(std::string(1, kLeftMarker), row, endColumn, menu.highlightAttr);
    SetHotLetter(menu, current, menu.hotAttr);
  }
  ShowPointer(menu.mousePresent);
}

// The menu stays on the screen after it returns, so it shows no hot letters then; the
// current button keeps the highlight colour throughout.
void RecolourHotLetters(const Menu& menu, int16_t current) {
  WithPointerHidden(menu.mousePresent, [&] {
    for (int16_t item = 1; item <= menu.count; ++item) {
      SetHotLetter(menu, item, item == current ? menu.highlightAttr : menu.itemAttr);
    }
  });
}

// The item whose row the pointer is on, strictly between the side borders; 0 when none.
int16_t ItemAt(const Menu& menu, int16_t row, int16_t column) {
  if (column <= menu.left || column >= menu.right) return 0;
  const int offset = row - menu.top;
  if (offset % 2 != 0 || offset / 2 < 1 || offset / 2 > menu.count) return 0;
  return static_cast<int16_t>(offset / 2);
}

// The first item whose hot letter is this key, in either case; 0 when none.
int16_t ItemWithHotLetter(const Menu& menu, char key) {
  for (int16_t item = 1; item <= menu.count; ++item) {
    const std::string& text = menu.items[item];
    const int16_t position = menu.hotPositions[item];
    if (position >= 1 && static_cast<size_t>(position) <= text.size() &&
        UpperCase(text[position - 1]) == UpperCase(key)) {
      return item;
    }
  }
  return 0;
}

int16_t ButtonWidth(const std::vector<std::string>& items, int16_t count) {
  size_t longest = 0;
  for (int16_t item = 1; item <= count; ++item) longest = std::max(longest, items[item].size());
  return static_cast<int16_t>(longest + 2);
}

}  // namespace

void SideMenu(int16_t top, int16_t left, int16_t bottom, int16_t right, const std::string& title,
              const std::vector<std::string>& items, int16_t count,
              const std::vector<int16_t>& hotPositions, int16_t windowAttr, int16_t itemAttr,
              int16_t selectAttr, int16_t hotAttr, int16_t drawWindow, int16_t shadow,
              int16_t mousePresent, int16_t sound, int16_t& choice) {
  const Menu menu{.top = top,
                  .left = left,
                  .right = right,
                  .items = items,
                  .count = count,
                  .hotPositions = hotPositions,
                  .itemAttr = itemAttr,
                  .highlightAttr = static_cast<int16_t>(itemAttr / 16 * 16 + selectAttr % 16),
                  .hotAttr = hotAttr,
                  .buttonWidth = ButtonWidth(items, count),
                  .mousePresent = mousePresent};
  DropOldClicks(mousePresent);  // an old click must not choose
  HidePointer(mousePresent);
  if (drawWindow == 1) {
    ExplodeWindow(title, 2, top, left, bottom, right, windowAttr, 2, shadow, sound);
  }
  DrawButtons(menu, windowAttr);

  // A choice the menu does not have starts on the first item, as 0 does.
  int16_t current = choice >= 1 && choice <= count ? choice : 1;
  choice = 0;
  DrawSelection(menu, current, current);
  for (;;) {
    ShowPointer(mousePresent);
    std::string key;
    int16_t pointed = 0;
    bool hovering = false;
    do {
      key = InKey();
      const PointerState pointer = ReadPointer(mousePresent);
      pointed = ItemAt(menu, pointer.row, pointer.column);
      // The releases are left to count on the next pass: a press and its release that
      // arrive together still move the highlight first and then choose.
      hovering = pointer.buttons == kLeftDown && pointed > 0;
      if (hovering) break;
      const int16_t releases = ButtonReleases(kLeftButton, mousePresent);
      // A release is a click on the highlighted item, or nothing: it swallows the key.
      if (releases > 0) key = pointed > 0 ? std::string(1, kKeyEnter) : "";
    } while (key.empty());

    if (hovering) {
      if (pointed != current) {
        DrawSelection(menu, current, pointed);
        current = pointed;
      }
      continue;
    }
    if (key.size() == 2 && key[0] == '\0') {
      if (IsExtendedKey(key, kScanUp) || IsExtendedKey(key, kScanDown)) {
        const int16_t next = IsExtendedKey(key, kScanUp) ? (current == 1 ? count : current - 1)
                                                         : (current == count ? 1 : current + 1);
        DrawSelection(menu, current, next);
        current = next;
      } else if (sound != 0) {
        ErrorBeep();
      }
      continue;
    }
    if (key[0] == kKeyEsc) {
      DrawSelection(menu, current, 0);
      RecolourHotLetters(menu, 0);
      return;
    }
    if (key[0] != kKeyEnter) {
      const int16_t hot = ItemWithHotLetter(menu, key[0]);
      if (hot == 0) {
        if (sound != 0) ErrorBeep();
        continue;
      }
      DrawSelection(menu, current, hot);
      current = hot;
    }
    choice = current;
    RecolourHotLetters(menu, current);
    return;
  }
}
