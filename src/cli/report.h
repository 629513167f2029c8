// What a zymaro-calc command found: its inputs, its figures both unrounded and as the screen
// shows them, and the data files they came from; as labelled lines or as one JSON object.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/quantity.h"

namespace calc {

struct Figure {
  std::string key;    // the figure's name in the JSON object
  std::string label;  // what the line says before the figure
  double value = 0;   // unrounded
  std::string shown;  // as the screen shows it, without the blanks in front
};

struct Report {
  std::string command;
  nlohmann::ordered_json inputs = nlohmann::ordered_json::object();
  std::vector<Figure> figures;
  nlohmann::ordered_json files = nlohmann::ordered_json::object();  // name: where it was read
  std::string text;  // when not empty, the plain output in place of the figures' lines

  // A figure through a picture format ("###.##").
  void Add(const std::string& key, const std::string& label, float value,
           const std::string& picture);
  // A figure with the text the screen shows for it.
  void AddShown(const std::string& key, const std::string& label, double value,
                const std::string& shown);
  void Input(const std::string& key, const Quantity& quantity);
  // Notes where a data file the command read was found.
  void File(const std::string& name);
  // Notes a file the command was given by its path.
  void FileAt(const std::string& path);
};

// One line a figure: its label, ": " and the figure as shown; or the report's text.
std::string PlainText(const Report& report);
// One JSON object: the command, the inputs, the figures and the files.
std::string JsonText(const Report& report);

}  // namespace calc
