#include "controls/okbox.h"

#include <algorithm>

#include "controls/mouse.h"
#include "core/basic.h"
#include "screen/region.h"
#include "screen/screen.h"

namespace {

// Polls until Enter, Esc, the hot letter or a click released on the button. A release
// is dealt with before a key read in the same pass, and that key is dropped.
void AwaitDismissal(int16_t row, int16_t column, const std::string& button,
                    const std::string& hotLetter, int16_t mousePresent, int16_t sound) {
  for (;;) {
    const std::string key = UpperCase(InKey());
    int16_t releaseRow = 0, releaseColumn = 0;
    if (ButtonReleasesAt(kLeftButton, mousePresent, releaseRow, releaseColumn) > 0) {
      if (releaseRow == row && releaseColumn >= column &&
          releaseColumn < column + TextLength(button)) {
        return;
      }
    } else if (key.empty()) {
      continue;
    } else if (key[0] == kKeyEnter || key[0] == kKeyEsc || key == UpperCase(hotLetter)) {
      return;
    }
    if (sound != 0) ErrorBeep();
  }
}

}  // namespace

void OkBox(int16_t top, int16_t left, int16_t boxAttr, int16_t textAttr, int16_t hotAttr,
           int16_t hot, const std::string& line1, const std::string& line2,
           const std::string& button, int16_t shadow, int16_t mousePresent, int16_t sound) {
  const int16_t width = std::max({int16_t{6}, TextLength(line1), TextLength(line2)});
  const auto right = static_cast<int16_t>(left + width + 1);
  const auto bottom = static_cast<int16_t>(top + 5);
  const auto buttonRow = static_cast<int16_t>(top + 4);
  const auto buttonColumn =
      static_cast<int16_t>(Int(static_cast<float>(left + right) / 2 - TextLength(button) / 2.0f));
  const std::string hotLetter = HotLetter(button, hot);

  HidePointer(mousePresent);
  ButtonReleases(kLeftButton, mousePresent);
  ButtonReleases(kRightButton, mousePresent);
  WindowStack stack = NewWindowStack();
  OpenWindow("", 0, top, left, bottom, right, boxAttr, 1, shadow, sound, stack);
  FastPrint(glyph::kDoubleBarTeeRight + std::string(static_cast<size_t>(width), glyph::kLine) +
                glyph::kDoubleBarTeeLeft,
            static_cast<int16_t>(bottom - 2), left, boxAttr);
  FastPrint(line1, static_cast<int16_t>(top + 1), static_cast<int16_t>(left + 1), textAttr);
  FastPrint(line2, static_cast<int16_t>(top + 2), static_cast<int16_t>(left + 1), textAttr);
  FastPrint(button, buttonRow, buttonColumn, boxAttr);
  FastPrint(hotLetter, buttonRow, static_cast<int16_t>(buttonColumn + hot - 1), hotAttr);

  ShowPointer(mousePresent);
  // Only the keys typed before the box: a read that finds none shows the box and waits a
  // little, and a key typed in that moment is already the answer.
  FlushKeyboard();
  AwaitDismissal(buttonRow, buttonColumn, button, hotLetter, mousePresent, sound);

  WithPointerHidden(mousePresent, [&] { CloseWindow(stack); });
}
