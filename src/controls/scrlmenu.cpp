#include "controls/scrlmenu.h"

#include <algorithm>

#include "controls/mouse.h"
#include "controls/popupmnu.h"
#include "core/basic.h"
#include "platform/platform.h"
#include "screen/region.h"
#include "screen/screen.h"

namespace {

constexpr char kUpArrow = glyph::kArrowUp, kDownArrow = glyph::kArrowDown,
               kTrack = glyph::kLightShade, kThumb = glyph::kDarkShade;
constexpr char kMoreAbove = glyph::kTriangleUp, kMoreBelow = glyph::kTriangleDown,
               kBorderLine = glyph::kDoubleLine;
// The frame style: double horizontal lines, single sides.
constexpr int16_t kFrame = 3;
// A scroll-bar arrow held this many seconds starts to repeat.
constexpr float kRepeatDelay = 0.5f;
// The scroll bar needs an arrow at each end and a track between them.
constexpr int16_t kFewestBarRows = 4;

// The window's geometry, the caller's items and the working state of one call.
struct Menu {
  int16_t top, left, bottom, right, visible, count;
  std::vector<std::string>& items;
  int16_t itemAttr, selectAttr, mousePresent, sound;
  bool scrollBar;
  int16_t choice = 1, previous = 1;
  int16_t first = 1;       // the first visible item
  int16_t drawnFirst = 0;  // the first visible item at the last full redraw
  int16_t thumbRow = 0;
};

int16_t Last(const Menu& menu) { return static_cast<int16_t>(menu.first + menu.visible - 1); }

// Moves the window to start at this item, kept within items 1..count.
void SetFirst(Menu& menu, int item) {
  menu.first = static_cast<int16_t>(std::clamp(item, 1, menu.count - menu.visible + 1));
}

void Beep(const Menu& menu) {
  if (menu.sound != 0) ErrorBeep();
}

// An item is printed no wider than the window, so a long one cannot run over its border.
void DrawItem(const Menu& menu, int16_t item, int16_t attribute) {
  FastPrint(menu.items[item].substr(0, static_cast<size_t>(menu.right - menu.left - 1)),
            static_cast<int16_t>(menu.top + 3 + item - menu.first),
            static_cast<int16_t>(menu.left + 1), attribute);
}

void DrawScrollBar(Menu& menu) {
  FastPrint(std::string(1, kUpArrow), static_cast<int16_t>(menu.top + 3), menu.right,
            menu.itemAttr);
  for (int row = menu.top + 4; row <= menu.bottom - 2; ++row) {
    FastPrint(std::string(1, kTrack), static_cast<int16_t>(row), menu.right, menu.itemAttr);
  }
  FastPrint(std::string(1, kDownArrow), static_cast<int16_t>(menu.bottom - 1), menu.right,
            menu.itemAttr);
  menu.thumbRow = static_cast<int16_t>(menu.top + 4);
  FastPrint(std::string(1, kThumb), menu.thumbRow, menu.right, menu.itemAttr);
}

void DrawThumb(Menu& menu) {
  const auto row = static_cast<int16_t>(
      menu.top + 4 +
      Cint(static_cast<float>(menu.choice) * static_cast<float>(menu.visible - 3) /
           static_cast<float>(menu.count)));
  if (row == menu.thumbRow) return;
  FastPrint(std::string(1, kTrack), menu.thumbRow, menu.right, menu.itemAttr);
  FastPrint(std::string(1, kThumb), row, menu.right, menu.itemAttr);
  menu.thumbRow = row;
}

// Marks on the separator and the bottom border while items lie above or below the window.
void DrawScrollMarks(const Menu& menu) {
  const int16_t column =
      Cint(static_cast<float>(menu.left) + static_cast<float>(menu.right - menu.left) / 2 - 1);
  const std::string line(3, kBorderLine);
  FastPrint(menu.first > 1 ? std::string{' ', kMoreAbove, ' '} : line,
            static_cast<int16_t>(menu.top + 2), column, menu.itemAttr);
  FastPrint(Last(menu) < menu.count ? std::string{' ', kMoreBelow, ' '} : line, menu.bottom, column,
            menu.itemAttr);
}

// Draws what changed since the last drawing: the rows of a moved highlight, or every row
// when the window scrolled, then the thumb or the marks.
void DrawList(Menu& menu) {
  WithPointerHidden(menu.mousePresent, [&] {
    if (menu.choice != menu.previous && menu.first == menu.drawnFirst) {
      DrawItem(menu, menu.previous, menu.itemAttr);
    }
    if (menu.first != menu.drawnFirst) {
      for (int item = menu.first; item <= Last(menu); ++item) {
        DrawItem(menu, item, menu.itemAttr);
      }
      menu.drawnFirst = menu.first;
    }
    DrawItem(menu, menu.choice, menu.selectAttr);
    if (menu.scrollBar) {
      DrawThumb(menu);
    } else {
      DrawScrollMarks(menu);
    }
  });
}

// Makes the item the choice and the first visible row, as far as the list allows.
void JumpTo(Menu& menu, int item) {
  menu.choice = static_cast<int16_t>(std::clamp(item, 1, static_cast<int>(menu.count)));
  SetFirst(menu, menu.choice);
}

// One item down or up; the window follows when the choice leaves it.
void Step(Menu& menu, int direction) {
  menu.choice =
      static_cast<int16_t>(std::clamp(menu.choice + direction, 1, static_cast<int>(menu.count)));
  if (menu.choice > Last(menu)) SetFirst(menu, menu.first + 1);
  if (menu.choice < menu.first) SetFirst(menu, menu.first - 1);
}

// A page down or up: the choice and the window both move by the visible rows.
void Page(Menu& menu, int direction) {
  menu.choice = static_cast<int16_t>(
      std::clamp(menu.choice + direction * menu.visible, 1, static_cast<int>(menu.count)));
  SetFirst(menu, menu.first + direction * menu.visible);
}

// The first item whose first non-blank character is the key, ignoring case; 0 when none is.
int16_t ItemStartingWith(const Menu& menu, char key) {
  for (int item = 1; item <= menu.count; ++item) {
    const std::string& text = menu.items[item];
    const size_t start = text.find_first_not_of(' ');
    if (start != std::string::npos && UpperCase(text[start]) == UpperCase(key)) return item;
  }
  return 0;
}

// Applies a key; true when it ends the menu (Enter or Esc).
bool HandleKey(Menu& menu, const std::string& key) {
  if (key[0] == kKeyEnter) return true;
  if (key[0] == kKeyEsc) {
    menu.choice = 0;
    return true;
  }
  if (key[0] != '\0') {
    if (const int16_t item = ItemStartingWith(menu, key[0]); item != 0) JumpTo(menu, item);
    return false;
  }
  switch (key.size() > 1 ? static_cast<uint8_t>(key[1]) : 0) {
    case kScanDown:
      Step(menu, 1);
      break;
    case kScanUp:
      Step(menu, -1);
      break;
    case kScanPgDn:
      Page(menu, 1);
      break;
    case kScanPgUp:
      Page(menu, -1);
      break;
    case kScanHome:
      JumpTo(menu, 1);
      break;
    case kScanEnd:
      menu.choice = menu.count;
      SetFirst(menu, menu.count - menu.visible + 1);
      break;
    default:
      Beep(menu);
      break;
  }
  return false;
}

bool InItemArea(const Menu& menu, int16_t row, int16_t column) {
  return column > menu.left && column < menu.right && row > menu.top + 2 && row < menu.bottom;
}

// What the loop knows of the left button from one pass to the next.
struct Press {
  int16_t column = 0;  // where the last press was made
  bool held = false;   // the button was down at the last pass
  float since = 0;     // the time of day when it was first seen down
};

// The pointer on the scroll bar: a new press on the track jumps to the item at the same
// proportion of the list; a press on an arrow steps once at once and, held there, once a
// pass after half a second.
void OnScrollBar(Menu& menu, const Press& press, int16_t row, int16_t presses, int16_t buttons) {
  if (row > menu.top + 3 && row < menu.bottom - 1) {
    if (presses == 1) {
      JumpTo(menu, Cint(static_cast<float>(row - menu.top - 4) * static_cast<float>(menu.count) /
                            static_cast<float>(menu.visible - 3) +
                        1));
    }
    return;
  }
  const bool repeating = (buttons & kLeftDown) != 0 && press.held &&
                         platform::SecondsSince(press.since) > kRepeatDelay;
  if (press.column != menu.right || (presses == 0 && !repeating)) return;
  Step(menu, row == menu.bottom - 1 ? 1 : -1);
}

// One pass over the mouse: true when a click on an item chose it.
bool HandleMouse(Menu& menu, Press& press) {
  int16_t releaseRow = 0, releaseColumn = 0;
  const int16_t releases =
      ButtonReleasesAt(kLeftButton, menu.mousePresent, releaseRow, releaseColumn);
  const auto [buttons, row, column] = ReadPointer(menu.mousePresent);
  // Presses are counted every pass, so one made elsewhere is never taken for a new one here.
  int16_t function = kMousePress, presses = kLeftButton, x = 0, y = 0;
  MouseCall(function, presses, x, y, menu.mousePresent);
  if (presses > 0) press.column = PixelsToCell(x);
  if ((buttons & kLeftDown) == 0) {
    press.held = false;
  } else if (!press.held) {
    press = {press.column, true, platform::TimeOfDay()};
  }

  if (releases == 1 && InItemArea(menu, releaseRow, releaseColumn)) return true;
  if (releases > 0 && !InItemArea(menu, releaseRow, releaseColumn) && releaseColumn != menu.right) {
    Beep(menu);
  }
  if (menu.scrollBar && column == menu.right && row > menu.top + 2 && row < menu.bottom) {
    OnScrollBar(menu, press, row, presses, buttons);
  } else if (InItemArea(menu, row, column) && buttons == kLeftDown) {
    menu.choice = static_cast<int16_t>(menu.first + row - menu.top - 3);
  }
  return false;
}

bool RightButtonReleased(int16_t mousePresent) {
  return ButtonReleases(kRightButton, mousePresent) > 0;
}

// Polls until the user chooses or cancels; the choice is left in menu.choice, 0 if cancelled.
void Choose(Menu& menu) {
  Press press;
  for (;;) {
    menu.previous = menu.choice;
    const std::string key = InKey();
    if (RightButtonReleased(menu.mousePresent)) {
      menu.choice = 0;
      return;
    }
    const bool clicked = HandleMouse(menu, press);
    const bool ends = clicked || (!key.empty() && HandleKey(menu, key));
    if (menu.choice == 0) return;
    if (menu.choice != menu.previous || menu.first != menu.drawnFirst) DrawList(menu);
    if (ends) return;
  }
}

}  // namespace

void ScrollMenu(std::string& heading, int16_t top, int16_t left, int16_t& visible, int16_t width,
                int16_t count, std::vector<std::string>& items, int16_t itemAttr,
                int16_t selectAttr, int16_t headingAttr, int16_t shadow, int16_t mousePresent,
                int16_t& sound, int16_t& choice) {
  const bool blink = sound < 0;
  if (blink) sound = static_cast<int16_t>(-sound);
  visible = std::min(visible, count);
  if (count < 1) {
    choice = 0;
    return;
  }
  // Old clicks must not choose, cancel or press on the scroll bar.
  DropOldClicks(mousePresent);
  ButtonReleases(kRightButton, mousePresent);
  int16_t function = kMousePress, button = kLeftButton, x = 0, y = 0;
  MouseCall(function, button, x, y, mousePresent);

  const auto bottom = static_cast<int16_t>(top + visible + 3),
             right = static_cast<int16_t>(left + width - 1);
  Menu menu{
      top,          left,     bottom,
      right,        visible,  count,
      items,        itemAttr, selectAttr,
      mousePresent, sound,    mousePresent == 1 && count > visible && visible >= kFewestBarRows};
  PadMenuItems(items, count, static_cast<int16_t>(width - 2));
  HidePointer(mousePresent);
  WindowStack stack = NewWindowStack(4000);
  OpenWindow("", 0, top, left, bottom, right, itemAttr, kFrame, shadow, sound, stack);
  if (menu.scrollBar) DrawScrollBar(menu);
  DrawMenuHeading(heading, top, left, width, itemAttr, headingAttr);
  JumpTo(menu, choice);
  menu.previous = menu.choice;
  DrawList(menu);
  ShowPointer(mousePresent);

  Choose(menu);
  choice = menu.choice;

  HidePointer(mousePresent);
  if (blink && choice > 0) {
    BlinkItem(items[choice].substr(0, static_cast<size_t>(width - 2)),
              static_cast<int16_t>(top + 3 + choice - menu.first), static_cast<int16_t>(left + 1),
              itemAttr, selectAttr);
  }
  CloseWindow(stack);
  TrimMenuItems(items, count);
  ShowPointer(mousePresent);
}
