#include "utilities/util10_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase {
  float value;
  int16_t decimals;
  int16_t width;
  std::string expected;
};

void ExpectFormats(const FormatCase& c) {
  std::string text = "old";
  int16_t width = c.width;
  FormatNumber(c.value, text, c.decimals, width);
  EXPECT_EQ(text, c.expected) << c.value << " D " << c.decimals << " W " << c.width;
  EXPECT_EQ(width, c.width + c.decimals) << c.value;
}

}  // namespace

TEST(FormatNumber, RoundsHalfToEvenAndRightAlignsInWidthPlusDecimals) {
  const FormatCase cases[] = {
      {-1.5f, 1, 5, "  -1.5"},  {2.5f, 0, 3, "  2"},
      {3.5f, 0, 3, "  4"},      {0.5f, 1, 2, " .5"},    // no zero before the point
      {-0.5f, 1, 3, " -.5"},    {1.25f, 1, 3, " 1.2"},  // 12.5 goes to the even 12
      {12.345f, 2, 3, "12.34"},                         // 1234.5 in single precision, then to even
      {1.047f, 3, 2, "1.047"},  {0, 0, 2, " 0"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}

// Values whose digits do not fill the decimals, whose rounding does not fit in 16 bits, or
// whose text is wider than the width.
TEST(FormatNumber, ShowsValuesOutsideTheFixedPointSchemeSoundly) {
  const FormatCase cases[] = {
      {0.05f, 2, 1, ".05"},  // zeros fill the decimals
      {-0.05f, 2, 2, "-.05"},
      {0, 2, 2, " .00"},
      {-0.04f, 1, 2, " .0"},  // rounds to zero: no minus sign
      {40000, 0, 5, "40000"},
      {1234.5678f, 2, 4, "1234.57"},
      {-50000.5f, 1, 6, "-50000.5"},
      {12345, 0, 3, "12345"},  // wider than the width: whole, not cut
      {std::numeric_limits<float>::infinity(), 2, 2, " inf"},
      {-std::numeric_limits<float>::infinity(), 1, 3, "-inf"},
  };
  for (const auto& c : cases) ExpectFormats(c);
}
