#include "controls/getfield.h"

#include <algorithm>

#include "controls/mouse.h"
#include "core/basic.h"
#include "screen/screen.h"

namespace {

constexpr int16_t kLastScanLine = 7;

const std::string kDigits = "0123456789";
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One edit: the field's place and look, and the working text with its cursor.
struct Field {
  int16_t row;
  int16_t column;
  int16_t width;
  std::string kind;
  char fill;
  int16_t editAttr;
  int16_t insertCursor;
  int16_t overwriteCursor;
  int16_t sound;
  std::string text;
  int16_t p;  // 1-based index of the character under the cursor
  bool insert;
};

void Refuse(const Field& f) {
  if (f.sound > 0) ErrorBeep();
}

void PlaceCursor(const Field& f) { Locate(f.row, static_cast<int16_t>(f.column + f.p - 1)); }

void ShapeCursor(const Field& f) {
  CursorShape(f.insert ? f.insertCursor : f.overwriteCursor, kLastScanLine);
}

void DrawEditing(const Field& f) {
  FastPrint(f.text + std::string(f.width - TextLength(f.text), f.fill), f.row, f.column,
            f.editAttr);
}

bool Contains(const std::string& set, char c) { return set.find(c) != std::string::npos; }

bool KindAccepts(const std::string& kind, char c) {
  if (kind == "I" || kind == "i") return Contains(kDigits, c);
  if (kind == "W" || kind == "w") return Contains(kDigits + "-", c);
  if (kind == "F" || kind == "f") return Contains(kDigits + "-.", c);
  if (kind == "A" || kind == "a") return Contains(kLetters + "-" + kDigits + " ", c);
  if (kind == "B" || kind == "b") return Contains(kLetters, c);
  if (kind == "YN" || kind == "yn") return Contains("YyNn", c);
  return true;  // "X", "x", "" and any kind the program does not use
}

bool SignedKind(const std::string& kind) {
  return kind == "W" || kind == "w" || kind == "F" || kind == "f";
}

// In a signed field the minus sign may only lead, and nothing may go in front of it.
bool SignAllows(const Field& f, char c) {
  if (c == '-' && f.p != 1) return false;
  return !(f.p == 1 && !f.text.empty() && f.text[0] == '-');
}

void TypeCharacter(Field& f, char c) {
  if (!KindAccepts(f.kind, c) || (SignedKind(f.kind) && !SignAllows(f, c))) {
    Refuse(f);
    return;
  }
  const auto at = static_cast<size_t>(f.p - 1);
  if (f.insert) {
    if (TextLength(f.text) >= f.width) {
      Refuse(f);
      return;
    }
    f.text.insert(at, 1, c);
  } else if (at < f.text.size()) {
    f.text[at] = c;
  } else if (f.p <= f.width) {
    f.text += c;
  } else {
    Refuse(f);  // the field is full
    return;
  }
  ++f.p;
  DrawEditing(f);
  PlaceCursor(f);
}

void Backspace(Field& f) {
  if (f.text.empty() || f.p <= 1) {
    Refuse(f);
    return;
  }
  f.text.erase(static_cast<size_t>(f.p - 2), 1);
  --f.p;
  DrawEditing(f);
  PlaceCursor(f);
}

void Delete(Field& f) {
  if (f.text.empty()) {
    Refuse(f);
    return;
  }
  if (f.p <= TextLength(f.text)) f.text.erase(static_cast<size_t>(f.p - 1), 1);
  DrawEditing(f);
}

// Edits with an extended key; true when the key ends the edit.
bool ExtendedKey(Field& f, int scanCode, std::string& exitKey) {
  switch (scanCode) {
    case kScanLeft:
      if (f.p > 1) --f.p;
      break;
    case kScanRight:
      if (f.p <= TextLength(f.text)) ++f.p;
      break;
    case kScanHome:
      f.p = 1;
      break;
    case kScanEnd:
      // On the last character of a full field; a field of width 0 keeps its one position.
      f.p = std::max<int16_t>(
          1, std::min<int16_t>(static_cast<int16_t>(TextLength(f.text) + 1), f.width));
      break;
    case kScanIns:
      f.insert = !f.insert;
      ShapeCursor(f);
      return false;
    case kScanDel:
      Delete(f);
      return false;
    default:
      exitKey = std::string(1, static_cast<char>(scanCode));
      return true;
  }
  PlaceCursor(f);
  return false;
}

// Edits with one key; true when the key ends the edit.
bool EditKey(Field& f, const std::string& key, std::string& exitKey) {
  if (key.size() == 2 && key[0] == '\0') {
    return ExtendedKey(f, static_cast<uint8_t>(key[1]), exitKey);
  }
  switch (key[0]) {
    case kKeyBackspace:
      Backspace(f);
      return false;
    case kKeyTab:
    case kKeyEnter:
    case kKeyEsc:
      exitKey = key;
      return true;
    default:
      TypeCharacter(f, key[0]);
      return false;
  }
}

// Polls until an Alt key is held (alt set), the left button is released (click set to
// "row:column") or a key arrives (key set). The key that came with Alt is taken too: left
// queued, it would end at once every field the caller asks next, and a caller that asks
// again would go round for ever.
void Poll(int16_t mousePresent, const std::string& kind, bool& alt, std::string& click,
          std::string& key) {
  for (;;) {
    if (AltKeyHeld()) {
      InKey();
      alt = true;
      return;
    }
    int16_t row = 0, column = 0;
    if (ButtonReleasesAt(kLeftButton, mousePresent, row, column) > 0) {
      click = std::to_string(row) + ":" + std::to_string(column);
      return;
    }
    key = InKey();
    // Only ordinary keys: upper-casing a scan code would turn one extended key into another.
    if ((kind == "A" || kind == "X") && key.size() == 1) key = UpperCase(key);
    if (!key.empty()) return;
  }
}

}  // namespace

void GetField(int16_t row, int16_t column, int16_t width, const std::string& kind, int16_t fillCode,
              int16_t editAttr, int16_t doneAttr, int16_t startMode, int16_t insertCursor,
              int16_t overwriteCursor, int16_t mousePresent, int16_t sound, std::string& initial,
              std::string& result, std::string& exitKey) {
  width = std::max<int16_t>(width, 0);
  HidePointer(mousePresent);
  DropOldClicks(mousePresent);  // a click from before is not for us

  if (initial.size() > static_cast<size_t>(width)) initial.resize(static_cast<size_t>(width));
  const bool insert = startMode >= 1;
  Field f{.row = row,
          .column = column,
          .width = width,
          .kind = kind,
          .fill = static_cast<char>(fillCode),
          .editAttr = editAttr,
          .insertCursor = insertCursor,
          .overwriteCursor = overwriteCursor,
          .sound = sound,
          .text = initial,
          .p = 1,
          .insert = insert};
  if (insert) f.p = static_cast<int16_t>(TextLength(f.text) + 1);
  if (initial.empty()) {
    DrawEditing(f);
  } else {
    FastPrint(initial + std::string(width - TextLength(f.text), ' '), row, column, editAttr);
  }
  ShapeCursor(f);
  PlaceCursor(f);
  ShowCursor(true);

  for (;;) {
    ShowPointer(mousePresent);
    bool alt = false;
    std::string click, key;
    Poll(mousePresent, kind, alt, click, key);
    HidePointer(mousePresent);
    if (alt) break;
    if (!click.empty()) {
      exitKey = click;
      break;
    }
    if (EditKey(f, key, exitKey)) break;
  }

  result = f.text;
  FastPrint(f.text, row, column, doneAttr);
  FastPrint(std::string(width - TextLength(f.text), ' '), row,
            static_cast<int16_t>(column + TextLength(f.text)), editAttr);
  ShowCursor(false);
  ShowPointer(mousePresent);
}
