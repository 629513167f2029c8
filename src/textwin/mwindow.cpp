#include "textwin/mwindow.h"

#include <algorithm>

#include "controls/mouse.h"
#include "core/basic.h"
#include "platform/platform.h"
#include "screen/region.h"
#include "screen/screen.h"
#include "screen/window.h"

int16_t WinCount = 0;
std::vector<int16_t> WinId;
std::vector<int32_t> WinStart;
std::vector<uint16_t> WindowPool;
std::vector<WinLines> WinText;
std::vector<int16_t> WinLineCount, WinTextAttr, WinTopLine, WinLeftCol, WinMaxLen, WinVBar, WinHBar;
int16_t WinLastThumbCol = 0, WinLastThumbRow = 0;

namespace {

// The windows reach the mouse driver with a flag of their own, so they can be worked with
// the mouse even when the rest of the program was told not to use it.
constexpr int16_t kMouseOn = 1;

constexpr int32_t kRecordWords = 8;  // the record ahead of the saved cells in a slot
constexpr int32_t kSlotExtra = 16;   // words a slot holds besides its cells
constexpr float kRepeatDelay = 0.4f;

constexpr char kCloseBox = glyph::kSquare;
constexpr char kTitleFill = glyph::kMediumShade;
constexpr char kResizeCorner = glyph::kPlusMinus;
constexpr char kTrack = glyph::kLightShade;
constexpr char kThumb = glyph::kDarkShade;
using glyph::kArrowDown, glyph::kArrowLeft, glyph::kArrowRight, glyph::kArrowUp;

// 1 when the left button may start an action: cleared by a close through the close box, so
// the press that closed a window cannot act on the one under it.
int16_t Armed = 0;
// The time of day a held scroll press first acted; 0 when no press is under way.
float RepeatMark = 0;

// A slot's record. The saved rectangle takes in the shadow: one row below the frame and
// two columns right of it.
struct WindowRecord {
  int16_t top = 0, left = 0, savedBottom = 0, savedRight = 0;
  int16_t attribute = 0, frameType = 0, shadow = 0, style = 0;
};

int16_t FrameBottom(const WindowRecord& r) { return static_cast<int16_t>(r.savedBottom - 1); }
int16_t FrameRight(const WindowRecord& r) { return static_cast<int16_t>(r.savedRight - 2); }

int32_t Area(const WindowRecord& r) {
  return int32_t{r.savedBottom - r.top + 1} * (r.savedRight - r.left + 1);
}

WindowRecord ReadRecord(int32_t start) {
  const auto word = [start](int i) { return static_cast<int16_t>(WindowPool[start + i]); };
  return {word(0), word(1), word(2), word(3), word(4), word(5), word(6), word(7)};
}

void WriteRecord(int32_t start, const WindowRecord& r) {
  const int16_t words[kRecordWords] = {r.top,       r.left,      r.savedBottom, r.savedRight,
                                       r.attribute, r.frameType, r.shadow,      r.style};
  for (int i = 0; i < kRecordWords; ++i) WindowPool[start + i] = static_cast<uint16_t>(words[i]);
}

WindowRecord RecordAt(int16_t position) { return ReadRecord(WinStart[position]); }

void SaveCells(const WindowRecord& r, int32_t start) {
  std::vector<uint16_t> cells(Area(r));
  SaveRegion(r.top, r.left, r.savedBottom, r.savedRight, cells);
  const size_t count = std::min(cells.size(), static_cast<size_t>(Area(r)));
  std::copy_n(cells.begin(), count, WindowPool.begin() + start + kRecordWords);
}

void RestoreCells(const WindowRecord& r, int32_t start) {
  const auto first = WindowPool.begin() + start + kRecordWords;
  const std::vector<uint16_t> cells(first, first + Area(r));
  RestoreRegion(r.top, r.left, r.savedBottom, r.savedRight, cells);
}

// Moves the pool's words from index `from` to its end by `by` words (down when negative);
// words pushed past the end are dropped, so the caller makes sure they are free.
void MovePoolTail(int32_t from, int32_t by) {
  const std::vector<uint16_t> tail(WindowPool.begin() + from,
                                   WindowPool.end() - std::max(by, int32_t{0}));
  std::copy(tail.begin(), tail.end(), WindowPool.begin() + from + by);
}

// The buttons down now, and the pointer's cell.
int16_t ReadMouse(int16_t& row, int16_t& column) {
  const PointerState pointer = ReadPointer(kMouseOn);
  row = pointer.row;
  column = pointer.column;
  return pointer.buttons;
}

// Reversed, dimmed colours: bright white on green gives green on light grey.
int16_t TitleAttribute(int16_t attribute) {
  const int16_t background = static_cast<int16_t>(attribute / 16);
  int16_t foreground = static_cast<int16_t>(attribute - 16 * background);
  if (foreground > 8) foreground = static_cast<int16_t>(foreground - 8);
  return static_cast<int16_t>(16 * foreground + background);
}

void PutChar(char c, int16_t row, int16_t column, int16_t attribute) {
  FastPrint(std::string(1, c), row, column, attribute);
}

void DrawWindowFrame(const WindowRecord& r, int16_t shadow) {
  ExplodeWindow("", 0, r.top, r.left, FrameBottom(r), FrameRight(r), r.attribute, r.frameType,
                shadow, 0);
}

void Decorate(int16_t position, const WindowRecord& r) {
  WinDecorate(position, r.style, r.top, r.left, FrameBottom(r), FrameRight(r), r.attribute);
}

void DrawThumbs(int16_t position, const WindowRecord& r) {
  WinDrawThumbs(position, r.top, r.left, r.savedBottom, r.savedRight, r.attribute);
}

// The topmost position whose frame (shadow excluded) holds the cell, 0 for none.
int16_t WindowAt(int16_t row, int16_t column) {
  for (int16_t position = WinCount; position >= 1; --position) {
    const WindowRecord r = RecordAt(position);
    if (row >= r.top && row <= FrameBottom(r) && column >= r.left && column <= FrameRight(r)) {
      return position;
    }
  }
  return 0;
}

int16_t FreeId() {
  for (int16_t id = 1;; ++id) {
    bool used = false;
    for (int16_t position = 1; position < WinCount; ++position) used |= WinId[position] == id;
    if (!used) return id;
  }
}

void ClearWindowTables(int16_t id) {
  WinText[id] = {};
  WinLineCount[id] = WinTextAttr[id] = WinTopLine[id] = WinLeftCol[id] = 0;
  WinMaxLen[id] = WinVBar[id] = WinHBar[id] = 0;
}

// A held press acts at once, then again only once it has been held 0.4 s. The time of day
// restarts at midnight, so a mark from before it is measured across the turn.
bool RepeatDue() {
  if (RepeatMark == 0) return true;
  return platform::SecondsSince(RepeatMark) >= kRepeatDelay;
}

// A bar's arrows at cells back and forward step the view by one within 1 to last; a cell
// of the track between them puts the view at the track's mapping of that cell.
void ScrollBar(int16_t cell, int16_t back, int16_t forward, float tracked, int16_t last,
               int16_t& view) {
  if (cell == back) {
    if (view > 1) --view;
  } else if (cell == forward) {
    if (view < last) ++view;
  } else if (cell > back && cell < forward) {
    view = std::clamp<int16_t>(static_cast<int16_t>(Int(tracked)), 1, last);
  }
}

// The vertical track maps its cells onto 1 to LineCount - H + 1.
void ScrollVertically(int16_t row, const WindowRecord& r, int16_t id) {
  const int16_t top = r.top, bottom = FrameBottom(r);
  const auto height = static_cast<int16_t>(bottom - top - 1);
  const float f = static_cast<float>(row - top - 2) / static_cast<float>(bottom - top - 4);
  const float tracked = static_cast<float>(WinLineCount[id] - height) * f + 1;
  ScrollBar(row, static_cast<int16_t>(top + 1), static_cast<int16_t>(bottom - 1), tracked,
            static_cast<int16_t>(WinLineCount[id] - height + 1), WinTopLine[id]);
}

// The horizontal track scales by MaxLen - W + 2 and adds nothing; the clamp makes up for it.
void ScrollHorizontally(int16_t column, const WindowRecord& r, int16_t id) {
  const int16_t left = r.left, right = FrameRight(r);
  const auto width = static_cast<int16_t>(right - left - 1);
  const float f = static_cast<float>(column - left - 1) / static_cast<float>(right - left - 3);
  const float tracked = static_cast<float>(WinMaxLen[id] - width + 2) * f;
  ScrollBar(column, static_cast<int16_t>(left + 1), static_cast<int16_t>(right - 1), tracked,
            static_cast<int16_t>(WinMaxLen[id] - width + 1), WinLeftCol[id]);
}

// Keeps a dragged rectangle on the screen (the shadow included) and no smaller than one
// interior row and column; a moved window keeps its size.
void BoundDrag(WindowRecord& r, int16_t mode, int16_t width, int16_t height, int16_t rows) {
  const bool moving = mode == 1;
  const int16_t maxRight = r.shadow == 1 ? 80 : 82;
  const int16_t maxBottom = static_cast<int16_t>(r.shadow == 1 ? rows : rows + 1);
  if (r.savedRight > maxRight) {
    r.savedRight = maxRight;
    if (moving) r.left = static_cast<int16_t>(r.savedRight - width);
  }
  if (r.savedBottom > maxBottom) {
    r.savedBottom = maxBottom;
    if (moving) r.top = static_cast<int16_t>(r.savedBottom - height);
  }
  if (r.top < 1) {
    r.top = 1;
    if (moving) r.savedBottom = static_cast<int16_t>(r.top + height);
  }
  if (r.left < 1) {
    r.left = 1;
    if (moving) r.savedRight = static_cast<int16_t>(r.left + width);
  }
  r.savedRight = std::max<int16_t>(r.savedRight, static_cast<int16_t>(r.left + 4));
  r.savedBottom = std::max<int16_t>(r.savedBottom, static_cast<int16_t>(r.top + 3));
}

void DrawOutline(const WindowRecord& r) {
  WinOutline(r.top, r.left, FrameBottom(r), FrameRight(r), r.attribute, r.frameType);
}

// The close box: the window goes, the one now on top is raised with its shadow back.
void CloseByBox() {
  Armed = 0;
  const int16_t id = WinId[WinCount];
  WinRemove(WinCount > 1 ? 1 : 0, WinCount);
  WinLineCount[id] = 0;
  WinMaxLen[id] = 0;
  if (WinCount > 0) WinRaise(WinCount, 1);
}

void ActOnTop(int16_t row, int16_t column) {
  const WindowRecord r = RecordAt(WinCount);
  const int16_t bottom = FrameBottom(r), right = FrameRight(r);
  const bool resizable = r.style == 1 || r.style == 4;
  const bool movable = resizable || r.style == 2;
  if (row == r.top && column == r.left) {
    CloseByBox();
  } else if (row == bottom && column == right && RepeatMark == 0 && resizable) {
    WinDrag(2);
  } else if (row == r.top && column > r.left && column < right && movable) {
    WinDrag(1);
  } else if (r.style == 4) {
    WinScrollClick();
  }
}

}  // namespace

void ResetTextWindows() {
  WinFree();
  Armed = 0;
  RepeatMark = 0;
}

void WinInit(int16_t& kilobytes, int16_t mostWindows) {
  if (kilobytes > 64) kilobytes = 64;
  kilobytes = Cint(kilobytes / 2.0);
  const auto slots = static_cast<size_t>(std::max<int16_t>(mostWindows, 0));
  WindowPool.assign(static_cast<size_t>(std::max<int16_t>(kilobytes, 0)) * 1023 + 1, 0);
  WinStart.assign(slots + 2, 0);
  WinId.assign(slots + 2, 0);
  WinText.assign(slots + 1, WinLines{});
  for (auto* table :
       {&WinLineCount, &WinTextAttr, &WinVBar, &WinHBar, &WinLeftCol, &WinTopLine, &WinMaxLen}) {
    table->assign(slots + 1, 0);
  }
  WinCount = 0;
  WinLastThumbCol = WinLastThumbRow = 0;
}

void WinOpen(int16_t& style, int16_t top, int16_t left, int16_t bottom, int16_t right,
             int16_t attribute, int16_t frameType, const std::string& title) {
  if (style < 1 || style > 4) style = 3;
  const WindowRecord r = {.top = top,
                          .left = left,
                          .savedBottom = static_cast<int16_t>(bottom + 1),
                          .savedRight = static_cast<int16_t>(right + 2),
                          .attribute = attribute,
                          .frameType = frameType,
                          .shadow = 1,
                          .style = style};
  // Nothing happens when the tables are full: every window in use, or no room in the pool.
  if (WinCount + 2 >= static_cast<int>(WinStart.size())) return;
  int32_t start = 0;
  for (int16_t position = 1; position <= WinCount + 1; ++position) {
    start = std::max(start, WinStart[position]);
  }
  if (start + kSlotExtra + Area(r) > static_cast<int32_t>(WindowPool.size())) return;

  if (WinCount > 0) WinRaise(WinCount, 0);
  HidePointer(kMouseOn);
  ++WinCount;
  WinStart[WinCount] = start;
  WinStart[WinCount + 1] = start + kSlotExtra + Area(r);
  SaveCells(r, start);
  WriteRecord(start, r);
  DrawWindowFrame(r, 4);
  // A window opened at position k gets id k, unless raising has left that id with a window
  // still open.
  const int16_t id = FreeId();
  WinId[WinCount] = id;
  ClearWindowTables(id);
  WinText[id][0] = title;
  WinLastThumbCol = WinLastThumbRow = 0;
  Decorate(WinCount, r);
  ShowPointer(kMouseOn);
}

void WinAddLine(const std::string& text, int16_t attribute) {
  if (WinCount == 0) return;
  const int16_t id = WinId[WinCount];
  if (WinLineCount[id] >= kWinMaxLines) return;
  HidePointer(kMouseOn);
  WinMaxLen[id] = std::max(WinMaxLen[id], static_cast<int16_t>(text.size()));
  const int16_t line = ++WinLineCount[id];
  WinText[id][line] = text;
  const WindowRecord r = RecordAt(WinCount);
  const int16_t row = static_cast<int16_t>(r.top + line);
  if (row <= FrameBottom(r) - 1) {
    const int width = std::max(FrameRight(r) - r.left - 1, 0);
    FastPrint(text.substr(0, width), row, static_cast<int16_t>(r.left + 1), r.attribute);
  }
  WinTextAttr[id] = attribute;
  ShowPointer(kMouseOn);
}

void WinDecorate(int16_t position, int16_t style, int16_t top, int16_t left, int16_t bottom,
                 int16_t right, int16_t attribute) {
  const int16_t id = WinId[position];
  HidePointer(kMouseOn);
  const int16_t titleAttribute = TitleAttribute(attribute);
  PutChar(kCloseBox, top, left, attribute);
  if (style != 3) {
    FastPrint(std::string(std::max(right - left - 1, 0), kTitleFill), top,
              static_cast<int16_t>(left + 1), attribute);
  }
  if (style == 1 || style == 4) PutChar(kResizeCorner, bottom, right, attribute);
  const std::string& title = WinText[id][0];
  const int width = std::min(static_cast<int>(title.size()), right - left - 6);
  if (width > 0) {
    FastPrint(title.substr(0, width), top, static_cast<int16_t>((left + right) / 2 - width / 2 + 1),
              titleAttribute);
  }
  if (WinLeftCol[id] == 0) WinLeftCol[id] = 1;
  if (WinTopLine[id] == 0) WinTopLine[id] = 1;

  if (style == 4) {
    if (WinVBar[id] == 2) {
      WinVBar[id] = 0;
    } else if (WinHBar[id] == 2) {
      WinHBar[id] = 0;
    } else {
      WinVBar[id] = WinHBar[id] = 0;
      if (WinLineCount[id] > bottom - top - 1 && bottom - top > 4) {
        WinVBar[id] = 1;
        for (int16_t row = static_cast<int16_t>(top + 2); row <= bottom - 2; ++row) {
          PutChar(kTrack, row, right, attribute);
        }
        PutChar(kArrowUp, static_cast<int16_t>(top + 1), right, titleAttribute);
        PutChar(kArrowDown, static_cast<int16_t>(bottom - 1), right, titleAttribute);
        WinDrawThumbs(position, top, left, static_cast<int16_t>(bottom + 1),
                      static_cast<int16_t>(right + 2), attribute);
      } else {
        WinTopLine[id] = 1;
      }
      if (WinMaxLen[id] >= right - left && right - left > 4) {
        WinHBar[id] = 1;
        FastPrint(std::string(right - left - 3, kTrack), bottom, static_cast<int16_t>(left + 2),
                  attribute);
        PutChar(kArrowLeft, bottom, static_cast<int16_t>(left + 1), titleAttribute);
        PutChar(kArrowRight, bottom, static_cast<int16_t>(right - 1), titleAttribute);
        WinDrawThumbs(position, top, left, static_cast<int16_t>(bottom + 1),
                      static_cast<int16_t>(right + 2), attribute);
      } else {
        WinLeftCol[id] = 1;
      }
    }
  }
  ShowPointer(kMouseOn);
}

// The horizontal thumb divides by the largest useful LeftCol, the vertical one by one less
// than the largest useful TopLine; both land on the bar's ends for the first and last view.
void WinDrawThumbs(int16_t position, int16_t top, int16_t left, int16_t savedBottom,
                   int16_t savedRight, int16_t attribute) {
  const int16_t id = WinId[position];
  const int16_t bottom = static_cast<int16_t>(savedBottom - 1);
  const int16_t right = static_cast<int16_t>(savedRight - 2);
  const int16_t height = static_cast<int16_t>(bottom - top - 1);
  const int16_t width = static_cast<int16_t>(right - left - 1);
  HidePointer(kMouseOn);
  if (WinHBar[id] != 0) {
    const int16_t lastLeft = static_cast<int16_t>(WinMaxLen[id] - width + 1);
    const float e = static_cast<float>(WinLeftCol[id]) / lastLeft;
    auto p = static_cast<int16_t>(Int(static_cast<float>(savedRight - left - 6) * e + left + 2));
    if (p < left + 2 || WinLeftCol[id] == 1) p = static_cast<int16_t>(left + 2);
    if (p > savedRight - 4 || WinLeftCol[id] == lastLeft) p = static_cast<int16_t>(savedRight - 4);
    if (p != WinLastThumbCol) {
      if (WinLastThumbCol != 0) PutChar(kTrack, bottom, WinLastThumbCol, attribute);
      PutChar(kThumb, bottom, p, attribute);
      WinLastThumbCol = p;
    }
  }
  if (WinVBar[id] != 0) {
    const float g = static_cast<float>(WinTopLine[id]) / (WinLineCount[id] - height);
    auto q = static_cast<int16_t>(Int(static_cast<float>(savedBottom - top - 5) * g + top + 2));
    if (q < top + 2 || WinTopLine[id] == 1) q = static_cast<int16_t>(top + 2);
    if (q > savedBottom - 3 || WinTopLine[id] == WinLineCount[id] - height + 1) {
      q = static_cast<int16_t>(savedBottom - 3);
    }
    if (q != WinLastThumbRow) {
      if (WinLastThumbRow != 0) PutChar(kTrack, WinLastThumbRow, right, attribute);
      PutChar(kThumb, q, right, attribute);
      WinLastThumbRow = q;
    }
  }
  ShowPointer(kMouseOn);
}

// The rest of a row behind a short line is left as it is: the callers pad their lines.
void WinDrawText(int16_t position) {
  const int16_t id = WinId[position];
  const WindowRecord r = RecordAt(position);
  const int16_t bottom = FrameBottom(r);
  const auto width = static_cast<size_t>(std::max(FrameRight(r) - r.left - 1, 0));
  HidePointer(kMouseOn);
  if (WinTopLine[id] <= 0) WinTopLine[id] = 1;
  if (WinLeftCol[id] <= 0) WinLeftCol[id] = 1;
  const auto from = static_cast<size_t>(WinLeftCol[id] - 1);
  for (int16_t line = WinTopLine[id]; line <= WinLineCount[id]; ++line) {
    const int16_t row = static_cast<int16_t>(r.top + (line - WinTopLine[id] + 1));
    if (row > bottom - 1) break;
    const std::string& text = WinText[id][line];
    if (from < text.size()) {
      FastPrint(text.substr(from, width), row, static_cast<int16_t>(r.left + 1), WinTextAttr[id]);
    }
  }
  ShowPointer(kMouseOn);
}

void WinRemove(int16_t compact, int16_t position) {
  const int32_t start = WinStart[position];
  const WindowRecord r = ReadRecord(start);
  HidePointer(kMouseOn);
  RestoreCells(r, start);
  --WinCount;
  ShowPointer(kMouseOn);
  if (compact != 1) return;

  const int32_t size = kSlotExtra + Area(r);
  MovePoolTail(start + size, -size);
  int32_t firstFree = 0;
  for (int16_t p = 1; p <= WinCount; ++p) {
    if (WinStart[p] > start) WinStart[p] -= size;
    firstFree = std::max(firstFree, WinStart[p] + kSlotExtra + Area(RecordAt(p)));
  }
  WinStart[WinCount + 1] = firstFree;
}

void WinCloseTop() {
  if (WinCount > 0) WinRemove(WinCount > 1 ? 1 : 0, WinCount);
}

void WinFree() {
  WinId = {};
  WinStart = {};
  WindowPool = {};
  WinText = {};
  for (auto* table :
       {&WinLineCount, &WinTextAttr, &WinVBar, &WinHBar, &WinLeftCol, &WinTopLine, &WinMaxLen}) {
    *table = {};
  }
  WinCount = 0;
  WinLastThumbCol = WinLastThumbRow = 0;
}

void WinRaise(int16_t position, int16_t shadowFlag) {
  HidePointer(kMouseOn);
  WinLastThumbCol = WinLastThumbRow = 0;
  for (int16_t p = WinCount; p >= position; --p) RestoreCells(RecordAt(p), WinStart[p]);

  // The windows above first, then the raised one over them.
  std::vector<int16_t> order;
  for (int16_t p = static_cast<int16_t>(position + 1); p <= WinCount; ++p) order.push_back(p);
  order.push_back(position);
  for (const int16_t p : order) {
    const WindowRecord r = RecordAt(p);
    const bool raised = p == position;
    SaveCells(r, WinStart[p]);
    DrawWindowFrame(r, static_cast<int16_t>(raised ? 4 * shadowFlag : 0));
    const int16_t id = WinId[p];
    WinVBar[id] = WinHBar[id] = raised ? 1 : 2;
    Decorate(p, r);
    WinDrawText(p);
  }

  const int32_t start = WinStart[position];
  const int16_t id = WinId[position];
  for (int16_t p = position; p < WinCount; ++p) {
    WinStart[p] = WinStart[p + 1];
    WinId[p] = WinId[p + 1];
  }
  WinStart[WinCount] = start;
  WinId[WinCount] = id;
  ShowPointer(kMouseOn);
}

void WinPoll(int16_t& openCount, int16_t& topId) {
  int16_t row = 0, column = 0;
  const int16_t buttons = ReadMouse(row, column);
  if (buttons == 0) {
    Armed = 1;
    RepeatMark = 0;
  }
  if (buttons == 1 && Armed == 1) {
    const int16_t hit = WindowAt(row, column);
    if (hit != 0 && hit == WinCount) {
      ActOnTop(row, column);
    } else if (hit != 0) {
      WinRaise(hit, 1);
    }
  }
  openCount = WinCount;
  topId = WinCount > 0 ? WinId[WinCount] : 0;
}

void WinScrollClick() {
  if (WinCount == 0) return;
  int16_t row = 0, column = 0;
  const int16_t buttons = ReadMouse(row, column);
  if (buttons == 0) RepeatMark = 0;
  if (buttons != 1 || !RepeatDue()) return;
  if (RepeatMark == 0) RepeatMark = platform::TimeOfDay();

  const WindowRecord r = RecordAt(WinCount);
  const int16_t id = WinId[WinCount];
  const int16_t topLine = WinTopLine[id], leftCol = WinLeftCol[id];
  if (column == FrameRight(r) && WinVBar[id] == 1) {
    ScrollVertically(row, r, id);
  } else if (row == FrameBottom(r) && WinHBar[id] == 1) {
    ScrollHorizontally(column, r, id);
  }
  if (WinTopLine[id] != topLine || WinLeftCol[id] != leftCol) {
    WinDrawText(WinCount);
    DrawThumbs(WinCount, r);
  }
}

void WinDrag(int16_t mode) {
  if (WinCount == 0) return;
  HidePointer(kMouseOn);
  WinRemove(0, WinCount);
  const auto position = static_cast<int16_t>(WinCount + 1);
  int16_t lastRow = 0, lastColumn = 0;
  GetScreenSize(lastRow, lastColumn);
  const auto rows = static_cast<int16_t>(lastRow + 1);
  std::vector<uint16_t> under(static_cast<size_t>(rows) * 80 + 1);
  WinLastThumbCol = WinLastThumbRow = 0;

  const int32_t start = WinStart[position];
  const WindowRecord old = ReadRecord(start);
  const auto width = static_cast<int16_t>(old.savedRight - old.left);
  const auto height = static_cast<int16_t>(old.savedBottom - old.top);
  WindowRecord r = old;
  SaveRegion(r.top, r.left, r.savedBottom, r.savedRight, under);
  DrawOutline(r);
  int16_t row = 0, column = 0;
  ReadMouse(row, column);
  for (;;) {
    int16_t nowRow = 0, nowColumn = 0;
    // A key ends the drag too, should the release report be lost; it is left for the client.
    if (ReadMouse(nowRow, nowColumn) != 1 || platform::KeyWaiting()) break;
    const auto dx = static_cast<int16_t>(nowColumn - column);
    const auto dy = static_cast<int16_t>(nowRow - row);
    row = nowRow;
    column = nowColumn;
    if (dx == 0 && dy == 0) continue;
    RestoreRegion(r.top, r.left, r.savedBottom, r.savedRight, under);
    if (mode == 1) {
      r.top = static_cast<int16_t>(r.top + dy);
      r.left = static_cast<int16_t>(r.left + dx);
    }
    r.savedBottom = static_cast<int16_t>(r.savedBottom + dy);
    r.savedRight = static_cast<int16_t>(r.savedRight + dx);
    BoundDrag(r, mode, width, height, rows);
    SaveRegion(r.top, r.left, r.savedBottom, r.savedRight, under);
    DrawOutline(r);
  }

  ++WinCount;
  const int32_t grown = Area(r) - Area(old);
  if (grown > 0 && WinStart[WinCount + 1] + grown > static_cast<int32_t>(WindowPool.size())) {
    // The pool cannot hold the larger window: it stays as it was.
    RestoreRegion(r.top, r.left, r.savedBottom, r.savedRight, under);
    r = old;
    SaveRegion(r.top, r.left, r.savedBottom, r.savedRight, under);
  }
  const bool resized = Area(r) != Area(old);
  if (resized) {
    const int32_t by = Area(r) - Area(old);
    MovePoolTail(start + kSlotExtra + Area(old), by);
    for (int16_t p = 1; p <= WinCount + 1; ++p) {
      if (WinStart[p] > start) WinStart[p] += by;
    }
  }
  RestoreRegion(r.top, r.left, r.savedBottom, r.savedRight, under);
  SaveCells(r, start);
  WriteRecord(start, r);
  DrawWindowFrame(r, 4);
  const int16_t id = WinId[WinCount];
  if (resized) WinTopLine[id] = WinLeftCol[id] = 1;
  Decorate(WinCount, r);
  WinDrawText(WinCount);
  ShowPointer(kMouseOn);
}

void WinOutline(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t attribute,
                int16_t frameType) {
  // A negative frame type outlines in the one character it names.
  const std::string set = frameType < 0 ? std::string(8, static_cast<char>(-frameType))
                                        : FrameStyleCharacters(frameType);
  const auto inner = static_cast<size_t>(std::max(right - left - 1, 0));
  HidePointer(kMouseOn);
  FastPrint(set[0] + std::string(inner, set[1]) + set[2], top, left, attribute);
  FastPrint(set[6] + std::string(inner, set[5]) + set[4], bottom, left, attribute);
  for (int16_t row = static_cast<int16_t>(top + 1); row <= bottom - 1; ++row) {
    PutChar(set[7], row, left, attribute);
    PutChar(set[3], row, right, attribute);
  }
  ShowPointer(kMouseOn);
}
