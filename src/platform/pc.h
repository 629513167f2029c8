// The PC's vocabulary, named once for every layer: the key model's codes, the mouse
// driver's function numbers and pixels, and the code page 437 glyphs the screens draw with.
#pragma once

#include <cstdint>
#include <string>

// Keys.

// Key codes of the key model: one character, or a zero character followed by a scan code.
constexpr char kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27, kKeySpace = 32;
constexpr int kScanShiftTab = 15, kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75,
              kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanIns = 82,
              kScanDel = 83;
// F1 to F10 are kScanF1 to kScanF1 + 9.
constexpr int kScanF1 = 59;
// The first scan codes of the three letter rows of the keyboard (Q, A and Z), which Alt +
// letter reports.
constexpr int kScanQ = 16, kScanA = 30, kScanZ = 44;

// The extended key of a scan code: a zero character followed by the code.
inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// Mouse driver.

// The functions of the mouse driver the program calls, by their AX value.
constexpr int16_t kMouseReset = 0, kMouseShow = 1, kMouseHide = 2, kMouseButtons = 3,
                  kMousePress = 5, kMouseRelease = 6, kMouseVerticalRange = 8,
                  kMouseTextPointer = 10;
// Button numbers and masks as the driver reports them.
constexpr int16_t kLeftButton = 0, kRightButton = 1;
constexpr int16_t kLeftDown = 1, kRightDown = 2;
// The driver counts eight virtual pixels to a text cell, both ways.
constexpr int16_t kPixelsPerCell = 8;

// Code page 437 glyphs.

namespace glyph {

// Single and double box lines: ─ │ ┌ ┐ └ ┘ ├ ┤ and ═ ║ ╔ ╗ ╚ ╝ ╠ ╣ ╩, and the mixed
// tees ╟ ╢ ╞ ╡.
constexpr char kLine = '\xC4', kBar = '\xB3', kTopLeft = '\xDA', kTopRight = '\xBF',
               kBottomLeft = '\xC0', kBottomRight = '\xD9', kTeeRight = '\xC3', kTeeLeft = '\xB4';
constexpr char kDoubleLine = '\xCD', kDoubleBar = '\xBA', kDoubleTopLeft = '\xC9',
               kDoubleTopRight = '\xBB', kDoubleBottomLeft = '\xC8', kDoubleBottomRight = '\xBC',
               kDoubleTeeRight = '\xCC', kDoubleTeeLeft = '\xB9', kDoubleTeeUp = '\xCA';
constexpr char kDoubleBarTeeRight = '\xC7', kDoubleBarTeeLeft = '\xB6',
               kDoubleLineTeeRight = '\xC6', kDoubleLineTeeLeft = '\xB5';
// Blocks and shades: █ ▀ ▄ ░ ▒ ▓ ■.
constexpr char kFullBlock = '\xDB', kUpperHalf = '\xDF', kLowerHalf = '\xDC', kLightShade = '\xB0',
               kMediumShade = '\xB1', kDarkShade = '\xB2', kSquare = '\xFE';
// Arrows and pointers: ↑ ↓ → ← ▲ ▼ ► ◄.
constexpr char kArrowUp = '\x18', kArrowDown = '\x19', kArrowRight = '\x1A', kArrowLeft = '\x1B',
               kTriangleUp = '\x1E', kTriangleDown = '\x1F', kPointerRight = '\x10',
               kPointerLeft = '\x11';
// Signs: ° α ± √.
constexpr char kDegree = '\xF8', kAlpha = '\xE0', kPlusMinus = '\xF1', kCheckMark = '\xFB';

}  // namespace glyph
