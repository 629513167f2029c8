#include "screen/window.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "harness/machine.h"
#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/cells.h"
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
    int16_t titlePosition;
    const char* expected;
  };
  const Case cases[] = {
      {int16_t{0}, 1, "   xy     \n          \n          "},
      {int16_t{1}, 1, "╔═╡xy╞═══╗\n║        ║\n╚════════╝"},
      {int16_t{2}, 1, "┌─┤xy├───┐\n│        │\n└────────┘"},
      {int16_t{3}, 1, "╒═╡xy╞═══╕\n│        │\n╘════════╛"},
      {int16_t{4}, 1, "╓─┤xy├───╖\n║        ║\n╙────────╜"},
      {int16_t{5}, 1, "█▀▀xy▀▀▀▀█\n█        █\n█▄▄▄▄▄▄▄▄█"},
      {std::string("ABCDEFGH"), 1, "ABBxyBBBBC\nH        D\nGFFFFFFFFE"},
      {platform::Utf8ToCp437("╔═╗║╝═╚║"), 1, "╔══xy════╗\n║        ║\n╚════════╝"},
      // On the bottom border.
      {int16_t{1}, 4, "╔════════╗\n║        ║\n╚═╡xy╞═══╝"},
      {int16_t{5}, 4, "█▀▀▀▀▀▀▀▀█\n█        █\n█▄▄xy▄▄▄▄█"},
      {std::string("ABCDEFGH"), 4, "ABBBBBBBBC\nH        D\nGFBxyBFFFE"},
  };
  for (const auto& c : cases) {
    Machine m;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      std::visit(
          [&](const auto& frame) {
            ExplodeWindow("xy", c.titlePosition, 2, 3, 4, 12, kBox, frame, 0, 0);
          },
          c.frame);
    }));
    EXPECT_EQ(Area(m, 2, 3, 4, 12), c.expected) << c.expected;
    EXPECT_EQ(AttributeMap(m, 1, 2, 5, 13),
              "............\n.##########.\n.##########.\n.##########.\n............");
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
    EXPECT_EQ(m.run([&] { ExplodeWindow("Tea", c.position, 5, 11, 7, 30, kBox, 2, 0, 0); }),
              RunEnd::Returned);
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
    EXPECT_EQ(m.run([&] { ExplodeWindow("T", -2, 5, 11, 7, 30, c.attribute, 1, 0, 0); }),
              RunEnd::Returned);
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
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Dots(25);
      ExplodeWindow("", 1, 5, 11, 7, 16, kBox, 0, c.shadow, 0);
    }));
    EXPECT_EQ(AttributeMap(m, 3, 8, 9, 19), c.map) << "shadow " << c.shadow;
    EXPECT_EQ(Area(m, 3, 8, 9, 10), "...\n...\n...\n...\n...\n...\n...") << c.shadow;
    EXPECT_EQ(m.text(8, 13, 7), ".......") << c.shadow;
  }
}

TEST(ExplodeWindow, ShadowAtTheRightEdgeReachesColumnEightyAndNoFurther) {
  for (const int16_t right : {78, 79}) {
    Machine m;
    EXPECT_EQ(RunEnd::Returned, m.run([&] {
      Dots(25);
      ExplodeWindow("", 1, 5, 71, 7, right, kBox, 1, 4, 0);
    }));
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
  EXPECT_EQ(RunEnd::Returned, m.run([] {
    Dots(25);
    ExplodeWindow("Hi", 1, 10, 11, 10, 20, kBox, 1, 4, 0);
  }));
  EXPECT_EQ(m.text(10, 10, 12), ".  ╡Hi╞    .");
  EXPECT_EQ(AttributeMap(m, 9, 10, 12, 23),
            "..............\n.##########...\n...ssssssssss.\n..............");
}

TEST(ExplodeWindow, EveryFillTakesFiftyOnePausesWhateverItsHeight) {
  for (const int16_t height : {1, 10, 50}) {
    Machine m{{.rows = 50}};
    EXPECT_EQ(m.run([&] { ExplodeWindow("", 1, 1, 1, height, 40, kBox, 0, 1, 0); }),
              RunEnd::Returned);
    EXPECT_DOUBLE_EQ(m.now(), kFillSeconds) << "height " << height;
    EXPECT_EQ(m.attr(height, 40), kBox);
  }
}

// A headless machine that logs, in order, each sound and each step of the explode animation
// (the whole rectangle of cells in the box's attribute it holds on the screen).
class Recorder : public platform::HeadlessBackend {
 public:
  Recorder() : HeadlessBackend({}) {}

  // A present that shows nothing new means the animation is waiting between two fills:
  // what is on the screen then is one finished step.
  void Present(const platform::Frame& frame) override {
    HeadlessBackend::Present(frame);
    const std::string screen = AllCells();
    if (screen == lastScreen_) {
      const std::string rectangle = BoxRectangle();
      if (!rectangle.empty() && rectangle != lastStep_) log.push_back(rectangle);
      lastStep_ = rectangle;
    }
    lastScreen_ = screen;
  }
  void Speaker(const platform::SoundRequest& sound) override {
    HeadlessBackend::Speaker(sound);
    const char* names[] = {"tone", "beep", "click", "bell"};
    log.push_back(names[sound.kind]);
    screensAtSounds.push_back(AllCells());
  }

  std::vector<std::string> log;
  std::vector<std::string> screensAtSounds;

 private:
  // "rect top,left-bottom,right" when the box's cells form one whole rectangle.
  static std::string BoxRectangle() {
    int top = 99, left = 99, bottom = 0, right = 0, cells = 0;
    for (int row = 1; row <= platform::VideoRows(); ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (platform::VideoMemory()[((row - 1) * 80 + column - 1) * 2 + 1] != kBox) continue;
        top = std::min(top, row);
        left = std::min(left, column);
        bottom = std::max(bottom, row);
        right = std::max(right, column);
        ++cells;
      }
    }
    if (cells == 0 || cells != (bottom - top + 1) * (right - left + 1)) return "";
    return "rect " + std::to_string(top) + "," + std::to_string(left) + "-" +
           std::to_string(bottom) + "," + std::to_string(right);
  }
  std::string lastScreen_;
  std::string lastStep_;
};

// A machine with the recorder in place of its own display.
struct RecordedMachine {
  RecordedMachine() {
    platform::InstallBackend(&recorder);
    platform::SetTextMode(25);
  }
  Machine machine;
  Recorder recorder;
};

TEST(ExplodeWindow, ATwentyByFiftyBoxGrowsInFourStepsOfTwoRowsAndFiveColumns) {
  RecordedMachine r;
  EXPECT_EQ(r.machine.run([] { ExplodeWindow("", 1, 3, 16, 22, 65, kBox, 1, -1, 0); }),
            RunEnd::Returned);
  const std::vector<std::string> expected = {"rect 10,35-14,45", "rect 8,30-16,50",
                                             "rect 6,25-18,55", "rect 4,20-20,60"};
  EXPECT_EQ(r.recorder.log, expected);
  EXPECT_EQ(r.machine.text(3, 16, 3), "╔══");
  EXPECT_EQ(r.machine.attr(22, 65), kBox);
  EXPECT_DOUBLE_EQ(r.recorder.Seconds(), 5 * kFillSeconds);
}

TEST(ExplodeWindow, AOneByOneBoxExplodesInNoSteps) {
  Machine m;
  EXPECT_EQ(m.run([] { ExplodeWindow("", 1, 9, 9, 9, 9, kBox, 0, -1, 0); }), RunEnd::Returned);
  EXPECT_DOUBLE_EQ(m.now(), kFillSeconds);
  EXPECT_EQ(m.attr(9, 9), kBox);
}

TEST(ExplodeWindow, TheRisingSweepPlaysTenTonesBeforeTheCentreCellAppears) {
  RecordedMachine r;
  EXPECT_EQ(r.machine.run([] { ExplodeWindow("", 1, 3, 16, 22, 65, kBox, 1, -4, 1); }),
            RunEnd::Returned);
  std::vector<std::string> expected(10, "tone");
  for (const char* step : {"rect 12,40-12,40", "rect 10,35-14,45", "rect 8,30-16,50",
                           "rect 6,25-18,55", "rect 4,20-20,60"}) {
    expected.push_back(step);
  }
  EXPECT_EQ(r.recorder.log, expected);
  const std::string blank = [] {
    std::string cells;
    for (int i = 0; i < 25 * 80; ++i) cells += " \x07";
    return cells;
  }();
  for (const auto& screen : r.recorder.screensAtSounds) EXPECT_EQ(screen, blank);

  const auto& sounds = r.recorder.Sounds();
  ASSERT_EQ(sounds.size(), 10u);
  const int divisors[] = {1810, 1610, 1410, 1210, 1010, 810, 610, 410, 210, 10};
  for (int k = 1; k <= 10; ++k) {
    const auto& tone = sounds[k - 1].request;
    EXPECT_EQ(tone.kind, platform::SoundRequest::Tone);
    EXPECT_DOUBLE_EQ(tone.hertz, 1193182.0 / divisors[k - 1]) << "tone " << k;
    EXPECT_DOUBLE_EQ(tone.seconds, (20 - k) * 700.0 / platform::kCountsPerSecond) << "tone " << k;
  }
}

TEST(ExplodeWindow, ClickAndBellSoundOnceTheBoxIsCompleteAndOtherSoundsNotAtAll) {
  struct Case {
    int16_t shadow, sound;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {4, 2, {"click"}}, {-4, 2, {"click"}}, {4, 3, {"bell"}}, {-4, 3, {"bell"}},
      {4, 1, {}},        {4, 0, {}},         {-4, 0, {}},      {-4, 4, {}},
  };
  for (const auto& c : cases) {
    RecordedMachine r;
    EXPECT_EQ(RunEnd::Returned, r.machine.run([&] {
      ExplodeWindow("Done", -2, 5, 11, 12, 40, kBox, 1, c.shadow, c.sound);
    }));
    std::vector<std::string> sounds;
    for (const auto& entry : r.recorder.log) {
      if (!entry.starts_with("rect")) sounds.push_back(entry);
    }
    EXPECT_EQ(sounds, c.sounds) << "shadow " << c.shadow << ", sound " << c.sound;
    if (sounds.empty()) continue;
    EXPECT_EQ(r.recorder.screensAtSounds.back(), AllCells())
        << "box, frame, shadow and title were complete when it sounded";
    const auto& request = r.recorder.Sounds().back().request;
    if (c.sound == 2) {
      EXPECT_DOUBLE_EQ(request.hertz, 1193182.0 / 880);
    }
  }
}

}  // namespace
