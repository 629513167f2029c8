#include "cli/calc.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "cli/commands.h"
#include "core/listinput.h"

#ifndef ZYMARO_VERSION
#define ZYMARO_VERSION "0"
#endif

namespace calc {

namespace {

constexpr const char* kProgram = "zymaro-calc";

struct Parsed {
  CLI::App* command = nullptr;
  CommandRun run;
};

// The program's options and one subcommand per command of the table.
void SetUp(CLI::App& app, std::vector<Parsed>& commands, bool& json) {
  app.set_version_flag("--version", std::string(kProgram) + " " + ZYMARO_VERSION);
  app.add_flag("--json", json, "print one JSON object: the inputs, the figures, the data files");
  app.require_subcommand(1);
  app.fallthrough();
  for (const Command& command : Commands()) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    commands.push_back({sub, command.setUp(*sub)});
  }
}

int Fail(const std::string& command, const CommandError& error, std::string& out,
         std::string& err) {
  out.clear();
  err =
      std::string(kProgram) + (command.empty() ? "" : " " + command) + ": " + error.message + "\n";
  return error.status;
}

// The first word that is no option must name a command; the parser would only say that a
// command is missing.
bool KnowsCommand(const std::vector<std::string>& arguments, std::string& message) {
  for (const std::string& argument : arguments) {
    if (argument.starts_with('-')) continue;
    std::string names;
    for (const Command& command : Commands()) {
      if (argument == command.name) return true;
      names += std::string(names.empty() ? "" : ", ") + command.name;
    }
    message = "no command " + argument + "; the commands are " + names;
    return false;
  }
  return true;
}

}  // namespace

int RunCalc(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
  out.clear();
  err.clear();
  CLI::App app{"Every figure of ZYMARO's screens from the command line.", kProgram};
  std::vector<Parsed> commands;
  bool json = false;
  SetUp(app, commands, json);
  std::string unknown;
  if (!KnowsCommand(arguments, unknown)) return Fail("", {kUsage, unknown}, out, err);
  std::vector<const char*> argv = {kProgram};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& error) {
    std::ostringstream output, errors;
    const int status = app.exit(error, output, errors);
    if (status != 0) return Fail("", {kUsage, error.what()}, out, err);
    out = output.str();
    return 0;
  }
  for (const Parsed& parsed : commands) {
    if (!parsed.command->parsed()) continue;
    Report report;
    report.command = parsed.command->get_name();
    try {
      parsed.run(report);
    } catch (const CommandError& error) {
      return Fail(report.command, error, out, err);
    } catch (const DataFileError& error) {
      return Fail(report.command, {kOutOfRange, error.what()}, out, err);
    }
    out = json ? JsonText(report) : PlainText(report);
  }
  return 0;
}

}  // namespace calc
