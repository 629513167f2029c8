// zymaro-calc's commands, one per screen's calculation. Each adds its options to its
// subcommand and, once the line is parsed, works out its figures with the screen's own
// functions into a report.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "cli/report.h"

namespace calc {

// What a command does once its options are parsed; throws CommandError.
using CommandRun = std::function<void(Report& report)>;

struct Command {
  const char* name;
  const char* description;
  // Adds the options to the subcommand; the run it returns reads them.
  CommandRun (*setUp)(CLI::App& subcommand);
};

// Every command, in the order the help lists them.
const std::vector<Command>& Commands();

}  // namespace calc
