#include "shell/helpers.h"

#include <algorithm>

#include "controls/choosebx.h"
#include "controls/getfield.h"
#include "controls/mouse.h"
#include "controls/okbox.h"
#include "controls/popupmnu.h"
#include "controls/scrltag.h"
#include "core/basic.h"
#include "core/listinput.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "screen/window.h"

namespace {

// The longest line an error box in the work area holds.
constexpr size_t kLongestLine = 55;

constexpr float kSecondsPerDay = 86400.0f;

int16_t MouseButtons() { return ReadPointer(MousePresent).buttons; }

// One step of the bouncing arrow (0-6 moving right, 7-13 moving left).
void DrawArrow(int16_t step) {
  const int16_t row = ScreenRows - 1;
  if (step < 7) {
    FastPrint(std::string{' ', glyph::kPointerRight}, row, static_cast<int16_t>(71 + step),
              AttrCyanOnBlue);
  } else {
    FastPrint(std::string{glyph::kPointerLeft, ' '}, row, static_cast<int16_t>(79 - (step - 6)),
              AttrCyanOnBlue);
  }
}

}  // namespace

void ClearArea(int16_t top, int16_t bottom, int16_t left, int16_t right) {
  SetColorScheme();
  ExplodeWindow("", 0, top, left, bottom, right, AttrBrightOnBlue, 0, 1, 0);
}

void MouseCursor(int16_t function, int16_t enable) {
  int16_t ax = function, bx = 0, cx = 0, dx = 0;
  MouseCall(ax, bx, cx, dx, enable);
}

void TitleBar(std::string& text) {
  ClearArea(kWorkTop, kWorkTop + 1, kWorkLeft, kWorkRight);
  const int16_t halfWidth = Cint((static_cast<float>(text.size()) + 2) / 2);
  ShowMessage(text, kWorkTop, static_cast<int16_t>(kWorkCentre - halfWidth), AttrBrightOnRed);
}

void ShowMessage(std::string& text, int16_t row, int16_t column, int16_t attribute) {
  text = " " + text + " ";
  const auto length = static_cast<int16_t>(text.size());
  ClearArea(row, static_cast<int16_t>(row + 1), column, static_cast<int16_t>(column + length + 1));
  FastPrint(text, row, column, attribute);
  FastPrint(std::string(1, glyph::kLowerHalf), row, static_cast<int16_t>(column + length),
            AttrBlackOnBlue);
  FastPrint(std::string(static_cast<size_t>(length), glyph::kUpperHalf),
            static_cast<int16_t>(row + 1), static_cast<int16_t>(column + 1), AttrBlackOnBlue);
}

// The time of day restarts at 0 at midnight; each restart seen adds a day to the readings,
// so a wait across midnight still ends on time. The clock moves only in ticks: between
// readings the program sleeps the whole ticks still to go (at least one), so the wait ends
// at the first tick at or after its end.
void Delay(float seconds) {
  float last = platform::TimeOfDay();
  const float end = last + seconds;
  float days = 0;
  for (;;) {
    const float reading = platform::TimeOfDay();
    if (reading < last) days += kSecondsPerDay;
    last = reading;
    const float now = reading + days;
    if (now >= end) return;
    platform::SleepTicks(static_cast<int>((end - now) / platform::kSecondsPerTick));
  }
}

void WaitPrompt() { WaitPromptKey(); }

std::string WaitPromptKey() {
  std::string key;
  for (int16_t step = 0;; step = static_cast<int16_t>((step + 1) % 14)) {
    DrawArrow(step);
    Delay(0.03f);
    const int16_t buttons = MouseButtons();
    key = InKey();
    if (!key.empty() || buttons != 0) break;
  }
  WaitMouseRelease();
  ClearArea(static_cast<int16_t>(ScreenRows - 1), static_cast<int16_t>(ScreenRows - 1), 70, 79);
  return key;
}

// A terminal can lose a release report; a key (taken) ends the wait then, so the keyboard
// never locks behind a button that seems held.
void WaitMouseRelease() {
  while (MouseButtons() != 0) {
    if (!InKey().empty()) return;
  }
}

void ConfirmEntries(int16_t& answer) {
  SetColorScheme();
  answer = AskChoice(static_cast<int16_t>(ScreenRows - 7), 36, "Are the entries OK? ", "",
                     "< Yes >", "< No >");
}

void PrintAt(int16_t row, int16_t column, const std::string& text, int16_t foreground) {
  Color(foreground, Blue);
  Locate(row, column);
  Print(text);
}

void PrintNumberAt(int16_t row, int16_t column, const std::string& picture, float value,
                   int16_t foreground) {
  Color(foreground, Blue);
  Locate(row, column);
  PrintUsing(picture, value);
}

bool ReadOrShowError(const std::function<void()>& read) {
  try {
    read();
    return true;
  } catch (const DataFileError& error) {
    ShowErrorMessage(error.what());
    return false;
  }
}

std::string EndThatFits(const std::string& text, size_t longest) {
  if (text.size() <= longest) return text;
  return "..." + text.substr(text.size() - (longest - 3));
}

void ShowErrorMessage(const std::string& message) {
  // A message too long for the box (a long line number) goes on two lines after its last
  // colon, unless it says itself where to part.
  const size_t colon = message.rfind(": ");
  size_t split = message.find('\n');
  if (split == std::string::npos && message.size() > kLongestLine && colon != std::string::npos)
    split = colon + 1;
  ShowErrorBox(message.substr(0, split),
               split == std::string::npos ? "" : TrimLeft(message.substr(split + 1)));
}

void ShowErrorBox(const std::string& line1, const std::string& line2) {
  const std::string text1 = " " + EndThatFits(line1, kLongestLine) + " ";
  const std::string text2 = line2.empty() ? "" : " " + EndThatFits(line2, kLongestLine) + " ";
  const auto width = std::max({size_t{6}, text1.size(), text2.size()});
  MessageBox(static_cast<int16_t>(CenterRow - 2),
             static_cast<int16_t>(kWorkCentre - (width + 1) / 2), text1, text2, AttrBrightOnRed,
             AttrBrightOnRed, AttrYellowOnRed);
}

void MessageBox(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
                int16_t boxAttr, int16_t textAttr, int16_t hotAttr, const std::string& button,
                int16_t hot) {
  MouseCursor(kMouseShow, MousePresent);
  OkBox(top, left, boxAttr, textAttr, hotAttr, hot, line1, line2, button, 4, MousePresent, 0);
  MouseCursor(kMouseHide, MousePresent);
}

void InfoBox(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
             const std::string& button, int16_t hot) {
  MessageBox(top, left, line1, line2, AttrBlackOnCyan, AttrBrightOnCyan, AttrYellowOnCyan, button,
             hot);
}

int16_t AskChoice(int16_t top, int16_t left, const std::string& line1, const std::string& line2,
                  const std::string& button1, const std::string& button2, int16_t hot1,
                  int16_t hot2, int16_t start) {
  int16_t choice = 0;
  MouseCursor(kMouseShow, MousePresent);
  ChooseBox(top, left, line1, line2, button1, button2, hot1, hot2, AttrBrightOnGreen,
            AttrBrightOnGreen, AttrBrightOnBlack, AttrYellowOnGreen, 4, MousePresent, 0, choice,
            start);
  MouseCursor(kMouseHide, MousePresent);
  return choice;
}

std::string AskField(int16_t row, int16_t column, int16_t width, const std::string& kind) {
  std::string exitKey;
  return AskField(row, column, width, kind, exitKey);
}

std::string AskField(int16_t row, int16_t column, int16_t width, const std::string& kind,
                     std::string& exitKey) {
  return EditField(row, column, width, kind, "", 0, exitKey);
}

std::string EditField(int16_t row, int16_t column, int16_t width, const std::string& kind,
                      std::string initial, int16_t startMode, std::string& exitKey) {
  std::string result;
  GetField(row, column, width, kind, kFieldFill, AttrYellowOnBlue, AttrBrightOnBlue, startMode, 7,
           1, MousePresent, 0, initial, result, exitKey);
  return result;
}

bool AskValue(int16_t row, int16_t column, int16_t width, float low, float high, float& value,
              EscInField esc) {
  return AskValue(row, column, width, low, high, value, "", esc);
}

bool AskValue(int16_t row, int16_t column, int16_t width, float low, float high, float& value,
              const std::string& initial, EscInField esc) {
  for (;;) {
    std::string exitKey;
    const std::string text = EditField(row, column, width, "F", initial, 0, exitKey);
    if (text.empty()) return false;
    if (esc == EscInField::Leaves && exitKey == std::string(1, kKeyEsc)) return false;
    value = Val(text);
    if (value >= low && value <= high) return true;
  }
}

void AskMenu(std::string& heading, int16_t top, int16_t left, int16_t count, int16_t width,
             std::vector<std::string>& items, int16_t& choice) {
  int16_t sound = 0;
  MouseCursor(kMouseShow, MousePresent);
  PopupMenu(heading, top, left, count, width, items, AttrBrightOnGreen, AttrLightRedOnBlack,
            AttrYellowOnGreen, 4, MousePresent, sound, choice);
  MouseCursor(kMouseHide, MousePresent);
}

int16_t AskTags(const std::string& heading, int16_t top, int16_t left, int16_t visible,
                int16_t width, int16_t count, std::vector<std::string>& lines,
                std::vector<int16_t>& tags, int16_t& current) {
  int16_t tagCount = 0;
  MouseCursor(kMouseShow, MousePresent);
  ScrollTag(heading, top, left, visible, width, count, lines, "< OK >", 3, AttrBrightOnGreen,
            AttrLightRedOnBlack, AttrYellowOnGreen, AttrYellowOnGreen, 4, MousePresent, 0, tags,
            tagCount, current);
  MouseCursor(kMouseHide, MousePresent);
  return tagCount;
}
