#include "utilities/util10_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The decimal digits of a whole-numbered magnitude. Every finite float is exact as a double
// and printed whole, so nothing is cut to 16 bits.
std::string Digits(float magnitude) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(magnitude));
  return digits;
}

}  // namespace

void FormatNumber(float value, std::string& text, int16_t D, int16_t& W) {
  W = static_cast<int16_t>(W + D);
  const float n = std::nearbyint(value * static_cast<float>(std::pow(10.0, D)));
  std::string s = Digits(std::fabs(n));
  if (D > 0 && std::isfinite(n)) {
    const auto decimals = static_cast<size_t>(D);
    if (s.size() < decimals) s = std::string(decimals - s.size(), '0') + s;
    s = s.substr(0, s.size() - decimals) + "." + s.substr(s.size() - decimals);
  }
  if (n < 0) s = "-" + s;  // a value rounding to zero from below is shown without one
  const int blanks = std::max(W - static_cast<int>(s.size()), 0);
  text = std::string(static_cast<size_t>(blanks), ' ') + s;
}
