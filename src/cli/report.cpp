#include "cli/report.h"

#include <filesystem>

#include "core/basic.h"
#include "platform/platform.h"

namespace calc {

void Report::Add(const std::string& key, const std::string& label, float value,
                 const std::string& picture) {
  AddShown(key, label, value, FormatUsing(picture, value));
}

void Report::AddShown(const std::string& key, const std::string& label, double value,
                      const std::string& shown) {
  figures.push_back({key, label, value, TrimLeft(shown)});
}

void Report::Input(const std::string& key, const Quantity& quantity) {
  inputs[key] = {{"given", quantity.given}, {"value", quantity.value}};
}

void Report::File(const std::string& name) {
  std::string bytes;
  const platform::DataFileRead read = platform::ReadDataFile(name, bytes);
  FileAt(read.directory + "/" + name);
}

void Report::FileAt(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  files[path.substr(path.rfind('/') + 1)] = error ? path : absolute.lexically_normal().string();
}

std::string PlainText(const Report& report) {
  if (!report.text.empty()) return report.text;
  std::string text;
  for (const Figure& figure : report.figures) text += figure.label + ": " + figure.shown + "\n";
  return text;
}

std::string JsonText(const Report& report) {
  nlohmann::ordered_json figures = nlohmann::ordered_json::object();
  for (const Figure& figure : report.figures) {
    figures[figure.key] = {
        {"label", figure.label}, {"value", figure.value}, {"shown", figure.shown}};
  }
  const nlohmann::ordered_json object = {{"command", report.command},
                                         {"inputs", report.inputs},
                                         {"figures", figures},
                                         {"files", report.files}};
  return object.dump(2) + "\n";
}

}  // namespace calc
