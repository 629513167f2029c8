// The values of zymaro-calc's options: numbers as the screens read them, quantities that may
// carry their unit, the ranges the screens' fields take, and the errors of a command.
#pragma once

#include <string>
#include <vector>

namespace calc {

// A command that cannot be carried out: status 1 for a value outside the range its screen
// takes or a data file that cannot be used, 2 for a command line that is not understood.
struct CommandError {
  int status = 2;
  std::string message;
};
constexpr int kOutOfRange = 1, kUsage = 2;

// The unit a screen takes a quantity in; a value may be given in it or in the metric unit
// beside it (l, g or kg, degrees C).
enum class Unit { None, Gallons, Ounces, Fahrenheit };

struct Quantity {
  std::string given;  // as typed
  float value = 0;    // in the screen's unit
};

// True for a number an input field takes: an optional minus, digits and at most one point.
bool IsNumber(const std::string& text);
// The option's text as a number, as an input field reads it; a usage error when it is none.
float Number(const std::string& option, const std::string& text);
// The option's text as a whole number.
float WholeNumber(const std::string& option, const std::string& text);
// A number, with a unit when the screen's unit has one ("19l", "2.5kg", "20C"), converted to
// the screen's unit; without one, in the screen's unit. A unit that does not fit is a usage
// error.
Quantity ParseQuantity(const std::string& option, const std::string& text, Unit unit);

// A figure as an error message gives it ("1.2", "0.01", "-999.9").
std::string Plain(float value);
// Throws the out-of-range error unless low <= value <= high.
void CheckRange(const std::string& option, const Quantity& quantity, float low, float high,
                const std::string& unit = "");
// The out-of-range error of an option whose range is told in words.
CommandError OutOfRange(const std::string& option, const Quantity& quantity,
                        const std::string& range);

// The fields of a text with parts separated by ':' ("Cascade:0.5:15").
std::vector<std::string> Fields(const std::string& text);

}  // namespace calc
