#include "core/basic.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// A decimal number as its significant digits and the place of its point: the value is
// 0.digits x 10^point. Zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void StripTrailingZeros(Decimal& number) {
  const size_t last = number.digits.find_last_not_of('0');
  number.digits.resize(last == std::string::npos ? 0 : last + 1);
  if (number.digits.empty()) number.point = 0;
}

// The exact decimal value of a finite single: every one has a finite expansion, and 120
// digits after the first hold the longest (the smallest subnormal needs 105).
Decimal ExactDecimal(float value) {
  char text[160];
  const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                     std::chars_format::scientific, 120);
  const std::string expansion(text, written.ptr);  // "-d.ddd...e+XX"
  Decimal number;
  number.negative = expansion[0] == '-';
  const size_t exponentAt = expansion.find('e');
  for (size_t i = number.negative ? 1 : 0; i < exponentAt; ++i) {
    if (expansion[i] != '.') number.digits += expansion[i];
  }
  number.point = std::stoi(expansion.substr(exponentAt + 1)) + 1;
  StripTrailingZeros(number);
  return number;
}

// Keeps the first `kept` digits, rounding the rest off half away from zero.
void RoundToDigits(Decimal& number, int kept) {
  if (kept >= static_cast<int>(number.digits.size())) return;
  if (kept < 0) {
    number.digits.clear();
    number.point = 0;
    return;
  }
  const bool up = number.digits[kept] >= '5';
  number.digits.resize(kept);
  if (up) {
    int i = kept - 1;
    while (i >= 0 && number.digits[i] == '9') number.digits[i--] = '0';
    if (i >= 0) {
      ++number.digits[i];
    } else {
      number.digits.insert(number.digits.begin(), '1');
      ++number.point;
    }
  }
  StripTrailingZeros(number);
}

// The single as the 7-significant-digit decimal a number text shows.
Decimal SevenDigits(float value) {
  Decimal number = ExactDecimal(value);
  RoundToDigits(number, 7);
  return number;
}

// The digits of the places from `high` down to `low` (0 is the units, 1 the tens, -1 the
// tenths), with zeros where the number has no digit.
std::string PlaceDigits(const Decimal& number, int high, int low) {
  std::string text;
  for (int place = high; place >= low; --place) {
    const int index = number.point - 1 - place;
    const bool inside = index >= 0 && index < static_cast<int>(number.digits.size());
    text += inside ? number.digits[index] : '0';
  }
  return text;
}

std::string IntegerDigits(const Decimal& number) {
  return number.point > 0 ? PlaceDigits(number, number.point - 1, 0) : "";
}

// Infinity and NaN never come from sound figures; they are named rather than misprinted.
std::string NonFiniteText(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

// 7 digits or fewer of a plain decimal show the number as exactly as a scaled form would;
// beyond that the number is shown scaled: 1E+07, 1.234568E+08, 1E-08.
std::string DigitsText(const Decimal& number) {
  const int count = static_cast<int>(number.digits.size());
  if (number.point > 7 || count - number.point > 7) {
    std::string text = number.digits.substr(0, 1);
    if (count > 1) text.append(".").append(number.digits.substr(1));
    const int exponent = number.point - 1;
    const std::string power = std::to_string(std::abs(exponent));
    return text + (exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
  }
  std::string text = IntegerDigits(number);
  if (count > number.point) text.append(".").append(PlaceDigits(number, -1, number.point - count));
  return text;
}

bool IsDigitAt(const std::string& text, size_t at) {
  return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

bool IsSignAt(const std::string& text, size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-');
}

// The number at the start of a text, after its blanks: sign, digits, point, digits, and an
// exponent (E or D) when digits follow it; written as "-123.45E-6" with any part missing.
std::string LeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  std::string number;
  if (i == std::string::npos) return number;
  if (IsSignAt(text, i)) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  while (IsDigitAt(text, i)) number += text[i++];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (IsDigitAt(text, i)) number += text[i++];
  }
  if (i < text.size() && std::string("EeDd").find(text[i]) != std::string::npos) {
    const size_t digitsAt = IsSignAt(text, i + 1) ? i + 2 : i + 1;
    if (IsDigitAt(text, digitsAt)) {
      number += text[i + 1] == '-' ? "E-" : "E";
      for (i = digitsAt; IsDigitAt(text, i);) number += text[i++];
    }
  }
  return number;
}

// The single nearest a number written as LeadingNumber writes it; 0 when it has no digits,
// infinity when too large for a single and 0 when too small. from_chars, unlike strtof,
// reads the point the same whatever the locale.
float SingleOf(const std::string& number) {
  const char* first = number.data();
  const char* last = first + number.size();
  float value = 0;
  if (std::from_chars(first, last, value).ec != std::errc::result_out_of_range) return value;
  double wide = 0;
  const bool large = std::from_chars(first, last, wide).ec == std::errc::result_out_of_range
                         ? number.find("E-") == std::string::npos
                         : std::fabs(wide) >= 1;
  const float magnitude = large ? std::numeric_limits<float>::infinity() : 0.0f;
  return number[0] == '-' ? -magnitude : magnitude;
}

}  // namespace

int16_t Cint(double value) {
  const double rounded = std::nearbyint(value);
  if (std::isnan(rounded)) return 0;
  if (rounded > 32767) return 32767;
  if (rounded < -32768) return -32768;
  return static_cast<int16_t>(rounded);
}

float Int(float value) { return std::floor(value); }

std::string NumberText(float value) {
  if (!std::isfinite(value)) return std::string(value < 0 ? "" : " ").append(NonFiniteText(value));
  const Decimal number = SevenDigits(value);
  if (number.digits.empty()) return " 0";
  return std::string(number.negative ? "-" : " ").append(DigitsText(number));
}

std::string NumberText(int16_t value) {
  return std::string(value < 0 ? "" : " ").append(std::to_string(value));
}

std::string FormatUsing(const std::string& picture, float value) {
  if (!std::isfinite(value)) return std::string("%").append(NonFiniteText(value));
  const size_t pointAt = picture.find('.');
  const int width = static_cast<int>(picture.size());
  const int integerPlaces = static_cast<int>(pointAt == std::string::npos ? width : pointAt);
  const int decimals = pointAt == std::string::npos ? 0 : width - integerPlaces - 1;

  Decimal number = SevenDigits(value);
  RoundToDigits(number, number.point + decimals);
  std::string text = number.negative && !number.digits.empty() ? "-" : "";
  const std::string integer = IntegerDigits(number);
  const bool roomForZero = static_cast<int>(text.size()) < integerPlaces;
  text += integer.empty() && roomForZero ? "0" : integer;
  if (pointAt != std::string::npos) text.append(".").append(PlaceDigits(number, -1, -decimals));

  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

bool FitsPicture(const std::string& picture, float value) {
  return FormatUsing(picture, value).front() != '%';
}

float Val(const std::string& text) { return SingleOf(LeadingNumber(text)); }

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

int16_t TextLength(const std::string& text) { return static_cast<int16_t>(text.size()); }

std::string UpperCase(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

std::string TrimLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string TrimRight(const std::string& text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }
