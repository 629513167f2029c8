#include "screen/window.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "harness/machine.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

constexpr int kBox = 0x1F;
constexpr int kScreen = 0x07;
constexpr int kShadow = 0x08;
constexpr double kFillSeconds = 51 * 416.0 / platform::kCountsPerSecond;

// The text of a rectangle of the screen, its rows joined by '\n'.
std::string Area(const Machine& m, int top, int left, int bottom, int right) {
  std::string lines;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) lines += '\n';
    lines += m.text(row, left, right - left + 1);
  }
  return lines;
}

// A map of a rectangle's attributes: '#' the box's, 's' the shadow's, '.' untouched.
std::string AttributeMap(const Machine& m, int top, int left, int bottom, int right) {
  std::string map;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) map += '\n';
    for (int column = left; column <= right; ++column) {
      const int attribute = m.attr(row, column);
      map += attribute == kBox      ? '#'
             : attribute == kShadow ? 's'
             : attribute == kScreen ? '.'
                                    : '?';
    }
  }
  return map;
}

// Fills the screen with dots, so a shadow can be seen keeping the characters.
void Dots(int rows) {
  for (int16_t row = 1; row <= rows; ++row) FastPrint(std::string(80, '.'), row, 1, kScreen);
}

TEST(ExplodeWindow, DrawsEachFrameStyleWithItsTitleBrackets) {
  struct Case {
    std::variant<int16_t, std::string> frame;
    const char* expected;
  };
  const Case cases[] = {
      {int16_t{0}, "   xy     \n          \n          "},
      {int16_t{1}, "╔═╡xy╞═══╗\n║        ║\n╚════════╝"},
      {int16_t{2}, "┌─┤xy├───┐\n│        │\n└────────┘"},
      {int16_t{3}, "╒═╡xy╞═══╕\n│        │\n╘════════╛"},
      {int16_t{4}, "╓─┤xy├───╖\n║        ║\n╙────────╜"},
      {int16_t{5}, "█▀▀xy▀▀▀▀█\n█        █\n█▄▄▄▄▄▄▄▄█"},
      {std::string("ABCDEFGH"), "ABBxyBBBBC\nH        D\nGFFFFFFFFE"},
      {platform::Utf8ToCp437("╔═╗║╝═╚║"), "╔══xy════╗\n║        ║\n╚════════╝"},
  };
  for (const auto& c : cases) {
    Machine m;
    m.run([&] {
      std::visit([](const auto& frame) { ExplodeWindow("xy", 1, 2, 3, 4, 12, kBox, frame, 0, 0); },
                 c.frame);
    });
    EXPECT_EQ(Area(m, 2, 3, 4, 12), c.expected) << c.expected;
    EXPECT_EQ(AttributeMap(m, 1, 2, 5, 13),
              "............\n.##########.\n.##########.\n.##########.\n............");
  }
}

TEST(ExplodeWindow, BracketsOnTheBottomBorderFollowTheStyle) {
  struct Case {
    std::variant<int16_t, std::string> frame;
    const char* bottomRow;
  };
  const Case cases[] = {
      {int16_t{1}, "╚═╡xy╞═══╝"},
      {int16_t{5}, "█▄▄xy▄▄▄▄█"},
      {std::string("ABCDEFGH"), "GFBxyBFFFE"},
  };
  for (const auto& c : cases) {
    Machine m;
    m.run([&] {
      std::visit([](const auto& frame) { ExplodeWindow("xy", 4, 2, 3, 4, 12, kBox, frame, 0, 0); },
                 c.frame);
    });
    EXPECT_EQ(m.text(4, 3, 10), c.bottomRow);
  }
}

TEST(ExplodeWindow, PlacesTheTitleInSixPositionsAndReversesItForNegativeOnes) {
  struct Case {
    int16_t position;
    int row;
    const char* text;
  };
  // A box of rows 5-7 and columns 11-30; the title "Tea" is three characters.
  const Case cases[] = {
      {1, 5, "┌─┤Tea├────────────┐"},  {2, 5, "┌───────┤Tea├──────┐"},
      {3, 5, "┌────────────┤Tea├─┐"},  {4, 7, "└─┤Tea├────────────┘"},
      {5, 7, "└───────┤Tea├──────┘"},  {6, 7, "└────────────┤Tea├─┘"},
      {0, 5, "┌─┤Tea├────────────┐"},  {7, 5, "┌─┤Tea├────────────┐"},
      {-1, 5, "┌─┤Tea├────────────┐"}, {-5, 7, "└───────┤Tea├──────┘"},
      {-9, 5, "┌─┤Tea├────────────┐"},
  };
  for (const auto& c : cases) {
    Machine m;
    m.run([&] { ExplodeWindow("Tea", c.position, 5, 11, 7, 30, kBox, 2, 0, 0); });
    EXPECT_EQ(m.text(c.row, 11, 20), c.text) << "position " << c.position;
    const std::string row = platform::Utf8ToCp437(m.text(c.row, 1, 80));
    const auto at = static_cast<int>(row.find("Tea")) + 1;
    const int titleAttribute = c.position < 0 ? 0x71 : kBox;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.attr(c.row, at + i), titleAttribute) << c.position;
    EXPECT_EQ(m.attr(c.row, at - 1), kBox) << "the opening bracket keeps the frame's colour";
    EXPECT_EQ(m.attr(c.row, at + 3), kBox) << "the closing bracket keeps the frame's colour";
  }
}

TEST(ExplodeWindow, ReverseVideoTitleSwapsTheColoursWithoutIntensityOrBlink) {
  struct Case {
    int16_t attribute;
    int reversed;
  };
  const Case cases[] = {{0x1F, 0x71}, {0xCF, 0x7C}, {0x4E, 0x64}, {0x07, 0x70}};
  for (const auto& c : cases) {
    Machine m;
    m.run([&] { ExplodeWindow("T", -2, 5, 11, 7, 30, c.attribute, 1, 0, 0); });
    const std::string row = platform::Utf8ToCp437(m.row(5));
    const auto at = static_cast<int>(row.find('T')) + 1;
    EXPECT_EQ(m.attr(5, at), c.reversed) << c.attribute;
  }
}

TEST(ExplodeWindow, ShadowsRecolourTheirCellsAndKeepTheCharacters) {
  struct Case {
    int16_t shadow;
    const char* map;
  };
  // The box covers rows 5-7 and columns 11-16; the map shows rows 3-9, columns 8-19.
  const Case cases[] = {
      {0,
       "............\n............\n...######...\n...######...\n...######...\n............\n"
       "............"},
      {1,
       "............\n............\n...######...\n...######...\n...######...\n............\n"
       "............"},
      {2,
       "............\n.ssssss.....\n.ss######...\n.ss######...\n...######...\n............\n"
       "............"},
      {3,
       "............\n.....ssssss.\n...######ss.\n...######ss.\n...######...\n............\n"
       "............"},
      {4,
       "............\n............\n...######...\n...######ss.\n...######ss.\n.....ssssss.\n"
       "............"},
      {5,
       "............\n............\n...######...\n.ss######...\n.ss######...\n.ssssss.....\n"
       "............"},
      {-4,
       "............\n............\n...######...\n...######ss.\n...######ss.\n.....ssssss.\n"
       "............"},
  };
  for (const auto& c : cases) {
    Machine m;
    m.run([&] {
      Dots(25);
      ExplodeWindow("", 1, 5, 11, 7, 16, kBox, 0, c.shadow, 0);
    });
    EXPECT_EQ(AttributeMap(m, 3, 8, 9, 19), c.map) << "shadow " << c.shadow;
    EXPECT_EQ(Area(m, 3, 8, 9, 10), "...\n...\n...\n...\n...\n...\n...") << c.shadow;
    EXPECT_EQ(m.text(8, 13, 7), ".......") << c.shadow;
  }
}

TEST(ExplodeWindow, ShadowAtTheRightEdgeReachesColumnEightyAndNoFurther) {
  for (const int16_t right : {78, 79}) {
    Machine m;
    m.run([&] {
      Dots(25);
      ExplodeWindow("", 1, 5, 71, 7, right, kBox, 1, 4, 0);
    });
    for (int row = 6; row <= 8; ++row) {
      EXPECT_EQ(m.attr(row, 80), kShadow) << "row " << row << ", right " << right;
      EXPECT_EQ(m.attr(row + 1, 1), kScreen) << "nothing wraps into the next row";
    }
    EXPECT_EQ(m.attr(6, 79), right == 78 ? kShadow : kBox);
    EXPECT_EQ(m.attr(8, 71), kScreen);
    EXPECT_EQ(m.attr(8, 72), kScreen);
    EXPECT_EQ(m.attr(8, 73), kShadow);
  }
}

TEST(ExplodeWindow, HeightOneBoxHasNoFrameButKeepsItsTitleAndShadow) {
  Machine m;
  m.run([] {
    Dots(25);
    ExplodeWindow("Hi", 1, 10, 11, 10, 20, kBox, 1, 4, 0);
  });
  EXPECT_EQ(m.text(10, 10, 12), ".  ╡Hi╞    .");
  EXPECT_EQ(AttributeMap(m, 9, 10, 12, 23),
            "..............\n.##########...\n...ssssssssss.\n..............");
}

TEST(ExplodeWindow, EveryFillTakesFiftyOnePausesWhateverItsHeight) {
  for (const int16_t height : {1, 10, 50}) {
    Machine m{{.rows = 50}};
    m.run([&] { ExplodeWindow("", 1, 1, 1, height, 40, kBox, 0, 1, 0); });
    EXPECT_DOUBLE_EQ(m.now(), kFillSeconds) << "height " << height;
    EXPECT_EQ(m.attr(height, 40), kBox);
  }
}

}  // namespace
