#include "core/basic.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Cint, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    int16_t expected;
  } cases[] = {
      {0.5, 0},       {1.5, 2},       {2.5, 2},         {-2.5, -2},       {-0.5, 0},
      {3.5, 4},       {2.49, 2},      {2.51, 3},        {-2.51, -3},      {7.0, 7},
      {32767, 32767}, {40000, 32767}, {-32768, -32768}, {-40000, -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(Cint(c.value), c.expected) << c.value;
}

TEST(Int, RoundsDown) {
  const struct {
    float value;
    float expected;
  } cases[] = {{2.7f, 2}, {-2.5f, -3}, {-0.1f, -1}, {3, 3}, {0.99f, 0}};
  for (const auto& c : cases) EXPECT_EQ(Int(c.value), c.expected) << c.value;
}

TEST(NumberText, SingleShowsSevenSignificantDigitsWithASignPlace) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0, " 0"},
      {5, " 5"},
      {-3, "-3"},
      {0.4f, " .4"},
      {-0.25f, "-.25"},
      {1.1f, " 1.1"},
      {1.028f, " 1.028"},
      {100, " 100"},
      {-12.5f, "-12.5"},
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {1234567, " 1234567"},
      {9999999, " 9999999"},
      {1e7f, " 1E+07"},
      {123456789.0f, " 1.234568E+08"},
      {-25000000.0f, "-2.5E+07"},
      {3.4e38f, " 3.4E+38"},
      {0.000123f, " .000123"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {1e-8f, " 1E-08"},
      {-1e-8f, "-1E-08"},
      {9.9999996e-17f, " 1E-16"},  // the 7-digit rounding carries into a new digit
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.expected;
}

TEST(NumberText, IntegerHasASignPlace) {
  const struct {
    int16_t value;
    const char* expected;
  } cases[] = {{5, " 5"}, {-3, "-3"}, {0, " 0"}, {32767, " 32767"}, {-32768, "-32768"}};
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

TEST(FormatUsing, RoundsAndRightAlignsInThePicture) {
  const struct {
    const char* picture;
    float value;
    const char* expected;
  } cases[] = {
      {"##.##", 0.5f, " 0.50"},
      {".###", 0.3f, ".300"},
      {"###.##", 46, " 46.00"},
      {"###.##", 4, "  4.00"},
      {"##.#", 12.25f, "12.3"},
      {"#.###", 1.028f, "1.028"},
      {"#.##", 1.005f, "1.01"},  // the single's 7-digit decimal is 1.005, rounded up
      {"#.##", 0.125f, "0.13"},  // an exact half goes away from zero
      {"#.##", 0.05f, "0.05"},
      {"###", 80, " 80"},
      {"###", 2.5f, "  3"},
      {"##", 0, " 0"},
      {"##", 0.4f, " 0"},
      {".##", 0, ".00"},
      {"##.", 12, "12."},
      // A minus sign takes a digit position, the zero only where one is left.
      {"###.##", -1.5f, " -1.50"},
      {"##.##", -0.5f, "-0.50"},
      {"#.##", -0.5f, "-.50"},
      {"###", -2.5f, " -3"},
      {"##", -5, "-5"},
      {"#.##", -0.004f, "0.00"},  // rounds to zero, which has no sign
      // Too wide: the whole rounded number behind a "%".
      {"##.##", 123.456f, "%123.46"},
      {"##.##", -123.456f, "%-123.46"},
      {"#.##", 9.996f, "%10.00"},
      {"##", 99.5f, "%100"},
      {"##", -10, "%-10"},
      {".###", 1.5f, "%1.500"},
      {".##", -0.5f, "%-.50"},
      {"###.##", 1e7f, "%10000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatUsing(c.picture, c.value), c.expected) << c.picture << " " << c.value;
  }
}

TEST(FitsPicture, TrueWhenTheRoundedValueHasRoomInThePicture) {
  const struct {
    const char* picture;
    float value;
    bool fits;
  } cases[] = {
      {"###.##", 999.99f, true}, {"###.##", 999.996f, false}, {"##.##", 99.99f, true},
      {"##.##", 99.996f, false}, {"###.##", -99.99f, true},   {"###.##", -100, false},
      {"#.###", 1.2f, true},     {"#.###", 10, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitsPicture(c.picture, c.value), c.fits) << c.picture << " " << c.value;
  }
}

TEST(Val, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    float expected;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"42", 42},
      {"   42", 42},
      {"-3.5", -3.5f},
      {"+2", 2},
      {".5", 0.5f},
      {"5.", 5},
      {"1.5E2", 150},
      {"1.5d2", 150},
      {"25e-1", 2.5f},
      {"2E+1", 20},
      {"12abc", 12},
      {"1E", 1},
      {"1E+", 1},
      {"3.2.1", 3.2f},
      {"1,5", 1},
      {"1 2", 1},
      {"- 5", 0},
      {"0.300", 0.3f},
      {"1.028", 1.028f},
      {"1E99", std::numeric_limits<float>::infinity()},
      {"-1E99", -std::numeric_limits<float>::infinity()},
      {"1E-99", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextHelpers, UpperCaseAndTrimLeaveOtherBytesAlone) {
  EXPECT_EQ(UpperCase("Cascade \xE0-acid"), "CASCADE \xE0-ACID");
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
}
