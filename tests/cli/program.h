// The real zymaro-calc, copied into a scratch directory with no data directory of its own
// and run in its work folder, which holds a copy of the bundled data files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/badfiles.h"
#include "harness/scratch.h"

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Program {
 public:
  Program() {
    std::filesystem::create_directories(scratch_.at("bin"));
    std::filesystem::create_directories(work());
    std::filesystem::copy_file(ZYMARO_CALC_BINARY, scratch_.at("bin/zymaro-calc"));
    CopyFiles(ZYMARO_DATA_DIR, work());
  }
  std::string work() const { return scratch_.at("work"); }

  Outcome Run(const std::vector<std::string>& arguments, const std::string& output = "") const {
    std::string line = "cd " + Quoted(work()) + " && HOME=" + Quoted(scratch_.at("home")) +
                       " XDG_DATA_HOME= " + Quoted(scratch_.at("bin/zymaro-calc"));
    for (const std::string& argument : arguments) line += " " + Quoted(argument);
    line += " </dev/null >" + (output.empty() ? Quoted(scratch_.at("out")) : output) + " 2>" +
            Quoted(scratch_.at("err"));
    const int result = std::system(line.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    outcome.out = output.empty() ? scratch_.get("out") : "";
    outcome.err = scratch_.get("err");
    return outcome;
  }

 private:
  ScratchDir scratch_;
};
