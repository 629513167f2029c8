#include <gtest/gtest.h>

#include "harness/machine.h"
#include "harness/testtext.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/choices.h"
#include "shell/main10.h"

namespace {

MachineConfig StartUpConfig(const std::string& tail, int16_t adapter = 4, int16_t rows = 50,
                            bool mouse = true) {
  return {.rows = rows,
          .adapter = adapter,
          .mouse = mouse,
          .commandTail = tail,
          .prepareScreen = false};
}

}  // namespace

TEST(StartUp, ReadsTheOptionsAsSubstringsOfTheTail) {
  struct Case {
    const char* tail;
    int16_t adapter;
    int16_t displayRows;
    int16_t colorMode, lcdMode, screenRows;
  };
  const Case cases[] = {
      {"", 4, 50, 1, 0, 25},     {"/bw", 4, 50, 0, 0, 25},      {"bw", 4, 50, 0, 0, 25},
      {"xbwx", 4, 50, 0, 0, 25}, {"/Lcd /bW", 4, 50, 0, 1, 25}, {"/lcd", 4, 50, 1, 1, 25},
      {"/430", 4, 50, 1, 0, 43}, {"/43", 3, 50, 1, 0, 43},      {"/43", 2, 50, 1, 0, 25},
      {"/43", 0, 50, 0, 0, 25},  {"/bw", 1, 50, 0, 0, 25},      {"/50", 3, 50, 1, 0, 25},
      {"/50", 4, 50, 1, 0, 50},  {"/43 /50", 4, 50, 1, 0, 50},  {"/50 /43", 4, 50, 1, 0, 50},
      {"/50", 4, 45, 1, 0, 43},  {"/50", 4, 30, 1, 0, 25},      {"/43", 4, 42, 1, 0, 25},
  };
  for (const auto& c : cases) {
    Machine m{StartUpConfig(c.tail, c.adapter, c.displayRows)};
    EXPECT_EQ(m.run(StartUp), RunEnd::Returned);
    SCOPED_TRACE(std::string("tail \"") + c.tail + "\" adapter " + std::to_string(c.adapter));
    EXPECT_EQ(AdapterType, c.adapter);
    EXPECT_EQ(ColorMode, c.colorMode);
    EXPECT_EQ(LcdMode, c.lcdMode);
    EXPECT_EQ(ScreenRows, c.screenRows);
    EXPECT_EQ(platform::VideoRows(), c.screenRows);
    EXPECT_EQ(CenterRow, c.screenRows / 2);
    EXPECT_EQ(ListRows, c.screenRows - 13);
    EXPECT_EQ(TableRows, c.screenRows - 12);
  }
}

// NO_COLOR, or a terminal without colours: the monochrome scheme, and the row modes still
// follow the display's height.
TEST(StartUp, ADisplayWithoutColoursKeepsItsRowModes) {
  const struct {
    const char* tail;
    int16_t displayRows, screenRows;
  } cases[] = {{"/50", 50, 50}, {"/43", 50, 43}, {"/50", 45, 43}, {"", 50, 25}};
  for (const auto& c : cases) {
    MachineConfig config = StartUpConfig(c.tail, 4, c.displayRows);
    config.colours = false;
    Machine m{config};
    EXPECT_EQ(m.run(StartUp), RunEnd::Returned);
    SCOPED_TRACE(std::string("tail \"") + c.tail + "\"");
    EXPECT_EQ(ColorMode, 0);
    EXPECT_EQ(AttrBrightOnBlue, 15);
    EXPECT_EQ(ScreenRows, c.screenRows);
    EXPECT_EQ(platform::VideoRows(), c.screenRows);
  }
}

TEST(StartUp, UsesTheMouseOnlyWhenADriverAnswersAndItIsNotSwitchedOff) {
  struct Case {
    const char* tail;
    bool driver;
    int16_t mousePresent;
  };
  for (const auto& c :
       {Case{"", true, 1}, Case{"/-m", true, 0}, Case{"/-M", true, 0}, Case{"", false, 0}}) {
    Machine m{StartUpConfig(c.tail, 4, 25, c.driver)};
    EXPECT_EQ(m.run(StartUp), RunEnd::Returned);
    EXPECT_EQ(MousePresent, c.mousePresent) << c.tail;
    const auto pointer = m.pointer();
    if (c.mousePresent == 1) {
      EXPECT_EQ(pointer.screenMask, 0x7000);
      EXPECT_EQ(pointer.cursorMask, 0x0F01);
    } else {  // nothing but the reset reached the driver
      EXPECT_NE(pointer.screenMask, 0x7000);
    }
  }
}

TEST(StartUp, GivesTheRememberedChoicesTheirStartValues) {
  Machine m{StartUpConfig("")};
  MainMenuChoice = 3;
  HelpMenuChoice = 4;
  EXPECT_EQ(m.run(StartUp), RunEnd::Returned);
  EXPECT_EQ(MainMenuChoice, 9);
  EXPECT_EQ(HelpMenuChoice, 1);
  EXPECT_EQ(TempCorrMenuChoice, 1);
}

TEST(StartUp, TheHelpOptionPrintsTheHelpPageInTheChosenModeAndEnds) {
  Machine m{StartUpConfig("/50 /?")};
  EXPECT_EQ(m.run(StartUp), RunEnd::Ended);
  EXPECT_TRUE(m.ended());
  EXPECT_EQ(m.exitStatus(), 0);
  EXPECT_EQ(m.rows(), 50);
  EXPECT_EQ(m.text(3, 21, 39), " To run ZYMARO, type the following:    ");
  EXPECT_EQ(m.text(5, 21, 33), " ZYMARO {/bw /lcd /-m /43 /50 /?}");
  EXPECT_EQ(m.text(14, 21, 39), "   /?  -  for this help screen.        ");
  EXPECT_EQ(m.text(17, 21, 31), " and may be input in any order.");
  EXPECT_EQ(m.attr(3, 21), 0x07);
  EXPECT_EQ(m.text(1, 1, 80), std::string(80, ' '));
  const auto& left = platform::ScreenTextToLeave();
  ASSERT_EQ(left.size(), 17u);
  EXPECT_EQ(left[2], std::string(20, ' ') + " To run ZYMARO, type the following:");
}

TEST(TitleScreen, IsPaintedAboutTheMiddleRowInEveryRowMode) {
  for (const int16_t rows : {25, 43, 50}) {
    const std::string tail = rows == 25 ? "" : "/" + std::to_string(rows);
    Machine m{StartUpConfig(tail, 4, rows)};
    EXPECT_EQ(m.run(StartUp), RunEnd::Returned);
    SCOPED_TRACE(rows);
    const int mid = rows / 2;
    EXPECT_EQ(m.text(1, 20, 61),
              "╔" + Repeat("═", 18) + "► ZYMARO Release 1.0 ◄" + Repeat("═", 19) + "╗");
    EXPECT_EQ(m.text(rows, 20, 61), "╚" + Repeat("═", 12) + "► (C) 2026 ZYMARO developers" +
                                        std::string(6, ' ') + "◄" + Repeat("═", 12) + "╝");
    EXPECT_EQ(m.text(2, 20, 61), "║" + std::string(59, ' ') + "║");
    EXPECT_EQ(m.text(mid - 7, 26, 50), "╔" + Repeat("═", 47) + "╗█");
    EXPECT_EQ(m.text(mid - 6, 26, 50),
              "║" + std::string(20, ' ') + "ZYMARO" + std::string(21, ' ') + "║█");
    EXPECT_EQ(m.text(mid - 5, 47, 6), Repeat("▀", 6));
    EXPECT_EQ(m.text(mid - 4, 29, 42), "Home Brewing Applications Software System.");
    EXPECT_EQ(m.text(mid - 3, 26, 49), "╠" + Repeat("═", 47) + "╣");
    EXPECT_EQ(m.text(mid + 3, 26, 49), "╠" + Repeat("═", 47) + "╣");
    EXPECT_EQ(m.text(mid + 8, 26, 50), "╚" + Repeat("═", 47) + "╝█");
    EXPECT_EQ(m.text(mid + 9, 26, 51), " " + Repeat("▀", 49) + " ");

    EXPECT_EQ(m.attr(1, 20), 0x1F);
    EXPECT_EQ(m.attr(1, 41), 0x1B);
    EXPECT_EQ(m.attr(rows, 33), 0x1F);
    EXPECT_EQ(m.attr(rows, 35), 0x1E);
    EXPECT_EQ(m.attr(mid - 7, 26), 0x30);
    EXPECT_EQ(m.attr(mid, 50), 0x3F);
    EXPECT_EQ(m.attr(mid - 6, 47), 0x3C);
    EXPECT_EQ(m.attr(mid - 4, 29), 0x3E);
    EXPECT_EQ(m.attr(mid - 7, 75), 0x10);
    EXPECT_EQ(m.attr(mid + 9, 27), 0x10);
    EXPECT_FALSE(m.cursor().visible);
  }
}

TEST(TitleScreen, TheCreditAndDedicationFillTheirPanels) {
  Machine m{StartUpConfig("", 4, 25)};
  EXPECT_EQ(m.run(StartUp), RunEnd::Returned);
  const std::string expected =
      R"(                   ╔══════════════════► ZYMARO Release 1.0 ◄═══════════════════╗
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ║     ╔═══════════════════════════════════════════════╗█    ║
                   ║     ║                    ZYMARO                     ║█    ║
                   ║     ║                    ▀▀▀▀▀▀                     ║█    ║
                   ║     ║  Home Brewing Applications Software System.   ║█    ║
                   ║     ╠═══════════════════════════════════════════════╣█    ║
                   ║     ║                                               ║█    ║
                   ║     ║                  Written by                   ║█    ║
                   ║     ║             the ZYMARO developers             ║█    ║
                   ║     ║               for home brewers                ║█    ║
                   ║     ║                                               ║█    ║
                   ║     ╠═══════════════════════════════════════════════╣█    ║
                   ║     ║                                               ║█    ║
                   ║     ║     Dedicated to home brewers everywhere.     ║█    ║
                   ║     ║                                               ║█    ║
                   ║     ║                                               ║█    ║
                   ║     ╚═══════════════════════════════════════════════╝█    ║
                   ║      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀    ║
                   ║                                                           ║
                   ║                                                           ║
                   ║                                                           ║
                   ╚════════════► (C) 2026 ZYMARO developers      ◄════════════╝)";
  EXPECT_EQ(m.screen(), expected);
}
