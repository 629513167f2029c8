#include "cli/quantity.h"

#include <cctype>
#include <sstream>

#include "calc/math10.h"
#include "core/basic.h"

namespace calc {

namespace {

constexpr float kLitresPerGallon = 3.785411784f;
constexpr float kGramsPerOunce = 28.349523125f;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

CommandError UnitError(const std::string& option, const std::string& text, Unit unit) {
  static const char* const kUnits[] = {"", "gal or l", "oz, g or kg", "F or C"};
  const std::string rule =
      unit == Unit::None ? "takes no unit" : std::string("takes ") + kUnits[static_cast<int>(unit)];
  return {kUsage, option + " " + text + ": " + option + " " + rule};
}

// The value in the screen's unit of a number given in the unit.
bool Convert(float number, const std::string& unit, Unit screen, float& value) {
  const std::string u = Lower(unit);
  if (u.empty()) {
    value = number;
    return true;
  }
  switch (screen) {
    case Unit::Gallons:
      if (u == "gal") value = number;
      if (u == "l") value = number / kLitresPerGallon;
      return u == "gal" || u == "l";
    case Unit::Ounces:
      if (u == "oz") value = number;
      if (u == "g") value = number / kGramsPerOunce;
      if (u == "kg") value = number * 1000 / kGramsPerOunce;
      return u == "oz" || u == "g" || u == "kg";
    case Unit::Fahrenheit:
      if (u == "f") value = number;
      if (u == "c") value = FahrenheitFromCelsius(number);
      return u == "f" || u == "c";
    case Unit::None:
      break;
  }
  return false;
}

}  // namespace

bool IsNumber(const std::string& text) {
  size_t i = text.starts_with('-') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

float Number(const std::string& option, const std::string& text) {
  if (!IsNumber(text)) throw CommandError{kUsage, option + " " + text + ": not a number"};
  return Val(text);
}

float WholeNumber(const std::string& option, const std::string& text) {
  if (!IsNumber(text) || text.find('.') != std::string::npos) {
    throw CommandError{kUsage, option + " " + text + ": not a whole number"};
  }
  return Val(text);
}

Quantity ParseQuantity(const std::string& option, const std::string& text, Unit unit) {
  size_t end = text.size();
  while (end > 0 && std::isalpha(static_cast<unsigned char>(text[end - 1]))) --end;
  const std::string number = text.substr(0, end);
  Quantity quantity{text, 0};
  if (!IsNumber(number)) throw CommandError{kUsage, option + " " + text + ": not a number"};
  if (!Convert(Val(number), text.substr(end), unit, quantity.value)) {
    throw UnitError(option, text, unit);
  }
  return quantity;
}

std::string Plain(float value) {
  std::ostringstream text;
  text.precision(7);
  text << value;
  return text.str();
}

CommandError OutOfRange(const std::string& option, const Quantity& quantity,
                        const std::string& range) {
  // A value given in another unit is told in the screen's unit too.
  std::string value = quantity.given;
  if (!IsNumber(value) || Val(value) != quantity.value) value += " (" + Plain(quantity.value) + ")";
  return {kOutOfRange, option + " " + value + " is outside the range " + range};
}

void CheckRange(const std::string& option, const Quantity& quantity, float low, float high,
                const std::string& unit) {
  if (quantity.value >= low && quantity.value <= high) return;
  throw OutOfRange(option, quantity, Plain(low) + " to " + Plain(high) + unit);
}

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    fields.push_back(text.substr(start, colon - start));
    if (colon == std::string::npos) return fields;
    start = colon + 1;
  }
}

}  // namespace calc
