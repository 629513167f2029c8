#include "core/basic.h"

#include <cmath>
#include <cstdlib>

int16_t Cint(double value) {
  const double rounded = std::nearbyint(value);
  if (rounded > 32767) return 32767;
  if (rounded < -32768) return -32768;
  return static_cast<int16_t>(rounded);
}

float Int(float value) { return std::floor(value); }

std::string NumberText(float value) { return std::to_string(value); }
std::string NumberText(int16_t value) { return std::to_string(value); }
std::string FormatUsing(const std::string&, float value) { return std::to_string(value); }
float Val(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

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
