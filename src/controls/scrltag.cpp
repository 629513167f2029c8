#include "controls/scrltag.h"

#include <algorithm>

#include "controls/mouse.h"
#include "controls/popupmnu.h"
#include "core/basic.h"
#include "platform/platform.h"
#include "screen/region.h"
#include "screen/screen.h"

namespace {

constexpr char kTagMark = glyph::kPointerRight;
constexpr char kUpArrow = glyph::kArrowUp, kDownArrow = glyph::kArrowDown,
               kTrack = glyph::kLightShade, kThumb = glyph::kDarkShade;
// The separators without a mouse: a mark where items lie beyond the window, else the line.
const std::string kMoreAbove = {' ', glyph::kTriangleUp, ' '};
const std::string kMoreBelow = {' ', glyph::kTriangleDown, ' '};
const std::string kNoneAbove(3, glyph::kDoubleLine), kNoneBelow(3, glyph::kLine);
// A scroll-bar button held this many seconds starts to repeat.
constexpr float kRepeatDelay = 0.5f;

enum Outcome { kPolling, kAccept, kCancel };

// The window's geometry, the caller's lists and the working state of one call.
struct TagList {
  int16_t top, left, bottom, right, visible, width, count;
  std::vector<std::string>& items;
  std::vector<int16_t>& tags;
  int16_t& current;
  int16_t windowAttr, currentAttr, mousePresent, sound;
  bool scrollBar;
  int16_t first = 1, last = 0;  // the visible items
  int16_t thumbRow = 0;         // 0 until the thumb is drawn
  int16_t tagAll = 0;           // what the last two-button release set every tag to
};

void Beep(const TagList& list) {
  if (list.sound != 0) ErrorBeep();
}

// The value limited to 1..count, the lower limit first, so an empty list gives 0.
int16_t Limited(int value, int16_t count) {
  return static_cast<int16_t>(std::min<int>(std::max(value, 1), count));
}

bool Tagged(const TagList& list, int16_t item) { return list.tags[item] == 1; }

int16_t RowOf(const TagList& list, int16_t item) {
  return static_cast<int16_t>(list.top + 3 + item - list.first);
}

void DrawItem(const TagList& list, int16_t item) {
  std::string line = list.items[item];
  line[0] = Tagged(list, item) ? kTagMark : ' ';
  FastPrint(line, RowOf(list, item), static_cast<int16_t>(list.left + 1),
            item == list.current ? list.currentAttr : list.windowAttr);
}

void DrawThumb(TagList& list) {
  const auto row = static_cast<int16_t>(
      list.top + 4 +
      Cint(static_cast<float>((list.current - 1) * (list.visible - 3)) / list.count));
  if (row == list.thumbRow) return;
  if (list.thumbRow != 0)
    FastPrint(std::string(1, kTrack), list.thumbRow, list.right, list.windowAttr);
  FastPrint(std::string(1, kThumb), row, list.right, list.windowAttr);
  list.thumbRow = row;
}

// Without a mouse the separators show whether items lie above or below the window.
void DrawScrollMarks(const TagList& list) {
  const auto column =
      static_cast<int16_t>(list.left + Int(static_cast<float>(list.width) / 2 - 0.5f));
  FastPrint(list.first > 1 ? kMoreAbove : kNoneAbove, static_cast<int16_t>(list.top + 2), column,
            list.windowAttr);
  FastPrint(list.last < list.count ? kMoreBelow : kNoneBelow, static_cast<int16_t>(list.bottom - 2),
            column, list.windowAttr);
}

// Scrolls the window to the current item, keeps it inside the list and draws it.
void ShowList(TagList& list) {
  HidePointer(list.mousePresent);
  if (list.current > list.last) {
    list.last = list.current;
    list.first = static_cast<int16_t>(list.last - list.visible + 1);
  }
  if (list.current < list.first) {
    list.first = list.current;
    list.last = static_cast<int16_t>(list.first + list.visible - 1);
  }
  if (list.last > list.count) {
    list.last = list.count;
    list.first = static_cast<int16_t>(list.last - list.visible + 1);
  }
  if (list.first < 1) {
    list.first = 1;
    list.last = std::min(list.visible, list.count);
  }
  for (int item = list.first; item <= list.last; ++item) DrawItem(list, item);
  if (list.scrollBar) {
    DrawThumb(list);
  } else if (list.mousePresent != 1) {
    DrawScrollMarks(list);
  }
  ShowPointer(list.mousePresent);
}

// Makes the item the current one and the first visible row.
void JumpTo(TagList& list, int16_t item) {
  list.current = item;
  list.first = item;
  list.last = static_cast<int16_t>(item + list.visible - 1);
}

void DrawListFrame(const TagList& list, const std::string& heading, const std::string& button,
                   int16_t hot, int16_t headingAttr, int16_t hotAttr) {
  const auto inner = static_cast<size_t>(list.width - 2);
  FastPrint(glyph::kDoubleLineTeeRight + std::string(inner, glyph::kDoubleLine) +
                glyph::kDoubleLineTeeLeft,
            static_cast<int16_t>(list.top + 2), list.left, list.windowAttr);
  FastPrint(glyph::kTeeRight + std::string(inner, glyph::kLine) + glyph::kTeeLeft,
            static_cast<int16_t>(list.bottom - 2), list.left, list.windowAttr);
  FastPrint(
      heading, static_cast<int16_t>(list.top + 1),
      static_cast<int16_t>((list.left + list.right) / 2 - static_cast<int16_t>(heading.size()) / 2),
      headingAttr);
  const auto buttonColumn = static_cast<int16_t>(
      list.left +
      Int(static_cast<float>(list.width - 2) / 2 - static_cast<float>(button.size()) / 2) + 1);
  const auto buttonRow = static_cast<int16_t>(list.bottom - 1);
  FastPrint(button, buttonRow, buttonColumn, list.windowAttr);
  FastPrint(HotLetter(button, hot), buttonRow, static_cast<int16_t>(buttonColumn + hot - 1),
            hotAttr);
  if (!list.scrollBar) return;
  FastPrint(std::string(1, kUpArrow), static_cast<int16_t>(list.top + 3), list.right,
            list.windowAttr);
  for (int row = list.top + 4; row <= list.top + list.visible + 1; ++row) {
    FastPrint(std::string(1, kTrack), static_cast<int16_t>(row), list.right, list.windowAttr);
  }
  FastPrint(std::string(1, kDownArrow), static_cast<int16_t>(list.top + list.visible + 2),
            list.right, list.windowAttr);
}

// One step of a button held on the scroll bar: the arrows move by one item, the track
// jumps to the item at the same proportion of the list.
void ScrollBarStep(TagList& list, int16_t row) {
  int item = list.current;
  if (row == list.top + 3) {
    --item;
  } else if (row == list.top + list.visible + 2) {
    ++item;
  } else {
    item = Cint(static_cast<float>((row - list.top - 4) * list.count) /
                    static_cast<float>(list.visible - 3) +
                1);
  }
  list.current = Limited(item, list.count);
  ShowList(list);
}

void ToggleTag(TagList& list, int16_t item) {
  list.tags[item] = static_cast<int16_t>(Tagged(list, item) ? 0 : 1);
}

// A left release over an item: with the left button alone it toggles the item, with
// another button pressed too it tags or untags every item.
void ReleaseOnItem(TagList& list, int16_t pressMask) {
  if (pressMask == 1) {
    ToggleTag(list, list.current);
    WithPointerHidden(list.mousePresent, [&] {
      FastPrint(std::string(1, Tagged(list, list.current) ? kTagMark : ' '),
                RowOf(list, list.current), static_cast<int16_t>(list.left + 1), list.currentAttr);
    });
    return;
  }
  list.tagAll = static_cast<int16_t>(list.tagAll == 1 ? 0 : 1);
  for (int item = 1; item <= list.count; ++item) list.tags[item] = list.tagAll;
  ShowList(list);
}

// The first item whose text starts with the character; 0 when none does.
int16_t ItemStartingWith(const TagList& list, char key) {
  for (int item = 1; item <= list.count; ++item) {
    const std::string text = TrimLeft(list.items[item]);
    if (!text.empty() && text[0] == key) return item;
  }
  return 0;
}

void HandleExtendedKey(TagList& list, int scanCode) {
  int item = list.current;
  switch (scanCode) {
    case kScanUp:
      --item;
      break;
    case kScanDown:
      ++item;
      break;
    case kScanHome:
      item = 1;
      break;
    case kScanEnd:
      item = list.count;
      break;
    case kScanPgUp:
    case kScanPgDn:
      item += scanCode == kScanPgUp ? -list.visible : list.visible;
      JumpTo(list, Limited(item, list.count));
      return;
    default:
      Beep(list);
      return;
  }
  list.current = Limited(item, list.count);
}

// key is an extended key or one upper-cased character; the hot letter is compared with it
// as it stands.
Outcome HandleKey(TagList& list, const std::string& key, char hotLetter) {
  const int16_t current = list.current, first = list.first;
  Outcome outcome = kPolling;
  if (key[0] == '\0') {
    HandleExtendedKey(list, key.size() > 1 ? static_cast<uint8_t>(key[1]) : 0);
  } else if (key[0] == kKeyEnter || (hotLetter != '\0' && key[0] == hotLetter)) {
    outcome = kAccept;
  } else if (key[0] == kKeySpace) {
    if (list.count < 1) return kPolling;
    ToggleTag(list, list.current);
    list.current = Limited(list.current + 1, list.count);
    ShowList(list);
    return kPolling;
  } else if (key[0] == kKeyEsc) {
    outcome = kCancel;
  } else if (const int16_t item = ItemStartingWith(list, key[0]); item != 0) {
    JumpTo(list, item);
  }
  // A jump can move the window without moving the current item; it is redrawn then too.
  if (list.current != current || list.first != first) ShowList(list);
  return outcome;
}

// What the loop remembers of the mouse buttons from one pass to the next.
struct Press {
  int16_t column = 0;  // where the pointer was when no button was down; 0 after leaving
  int16_t mask = 0;    // the buttons last seen down over the list
  int16_t steps = 0;   // scroll-bar steps taken since no button was down
  float start = 0;     // the time the buttons went down
};

// The left button alone held on the scroll bar, where its press started: one step at once
// and then one a pass once it has been held half a second. True when it is held there.
bool HeldOnScrollBar(TagList& list, Press& press, int16_t row, int16_t column, int16_t buttons) {
  if (!list.scrollBar || buttons != 1 || column != list.right || press.column != list.right ||
      row >= list.bottom - 2) {
    return false;
  }
  if (press.steps == 0 || platform::SecondsSince(press.start) > kRepeatDelay) {
    ScrollBarStep(list, row);
    ++press.steps;
  }
  return true;
}

// The pointer over the rows below the heading: the left button down over an item makes
// it current, a release there tags; a release on the button row accepts.
Outcome MouseInList(TagList& list, const Press& press, int16_t row, int16_t column, int16_t buttons,
                    int16_t leftReleases) {
  if (column == list.right) {
    if (leftReleases > 0 && row >= list.bottom - 2) Beep(list);
    return kPolling;
  }
  const int item = list.first + row - list.top - 3;
  // Rows below the last item of a short list hold no item.
  const bool onItem = row < list.bottom - 2 && item <= list.last;
  if ((buttons & 1) != 0 && onItem && item != list.current) {
    list.current = static_cast<int16_t>(item);
    ShowList(list);
  }
  if (leftReleases > 0 && onItem) {
    ReleaseOnItem(list, press.mask);
  } else if (leftReleases > 0 && row == list.bottom - 1) {
    return kAccept;
  }
  return kPolling;
}

// A left release outside the list accepts while the right button is held down.
Outcome MouseOutside(const TagList& list, int16_t buttons, int16_t leftReleases) {
  if (leftReleases == 0) return kPolling;
  if ((buttons & 2) != 0) return kAccept;
  Beep(list);
  return kPolling;
}

}  // namespace

void ScrollTag(const std::string& heading, int16_t top, int16_t left, int16_t visible,
               int16_t width, int16_t count, std::vector<std::string>& items,
               const std::string& button, int16_t hot, int16_t windowAttr, int16_t currentAttr,
               int16_t headingAttr, int16_t hotAttr, int16_t shadow, int16_t mousePresent,
               int16_t sound, std::vector<int16_t>& tags, int16_t& tagCount, int16_t& current) {
  TagList list{top,
               left,
               static_cast<int16_t>(top + visible + 5),
               static_cast<int16_t>(left + width - 1),
               visible,
               width,
               count,
               items,
               tags,
               current,
               windowAttr,
               currentAttr,
               mousePresent,
               sound,
               mousePresent == 1 && count > visible};
  ButtonReleases(0, mousePresent);
  ButtonReleases(1, mousePresent);
  for (int item = 1; item <= count; ++item) {
    items[item] = " " + items[item];
    items[item].resize(static_cast<size_t>(width - 2), ' ');
  }
  HidePointer(list.mousePresent);
  WindowStack stack = NewWindowStack();
  OpenWindow("", 0, list.top, list.left, list.bottom, list.right, windowAttr, 2, shadow, sound,
             stack);
  DrawListFrame(list, heading, button, hot, headingAttr, hotAttr);
  list.last = std::min(visible, count);
  current = Limited(current, count);
  tagCount = 0;
  ShowPointer(list.mousePresent);
  ShowList(list);

  const std::string letter = HotLetter(button, hot);
  const char hotLetter = letter.empty() ? '\0' : letter[0];
  Outcome outcome = kPolling;
  Press press;
  int16_t buttonsBefore = 0;
  while (outcome == kPolling) {
    std::string key = InKey();
    if (key.size() == 1) key = UpperCase(key);
    const int16_t leftReleases = ButtonReleases(kLeftButton, mousePresent);
    if (ButtonReleases(kRightButton, mousePresent) > 0) {
      outcome = kCancel;
      break;
    }
    const auto [buttons, row, column] = ReadPointer(mousePresent);
    // The held-button timer starts when the buttons go down: reading the clock on every
    // pass would keep the machine awake while the user thinks.
    if (buttons == 0) {
      press = {column, press.mask, 0, press.start};
    } else if (buttonsBefore == 0) {
      press.start = platform::TimeOfDay();
    }
    buttonsBefore = buttons;
    if (key.empty() && leftReleases == 0 && buttons == 0) continue;

    if (row > list.top + 2 && row < list.bottom && column > list.left && column <= list.right) {
      if (buttons != 0) press.mask = buttons;
      if (HeldOnScrollBar(list, press, row, column, buttons)) continue;
      outcome = MouseInList(list, press, row, column, buttons, leftReleases);
    } else {
      press.column = 0;
      outcome = MouseOutside(list, buttons, leftReleases);
    }
    if (outcome == kPolling && !key.empty()) outcome = HandleKey(list, key, hotLetter);
  }

  if (outcome == kCancel) {
    for (int item = 1; item <= count; ++item) tags[item] = 0;
  }
  for (int item = 1; item <= count; ++item) {
    if (tags[item] == 1) ++tagCount;
  }
  WithPointerHidden(list.mousePresent, [&] {
    CloseWindow(stack);
    TrimMenuItems(items, count);
  });
}
