// zymaro-calc, the command-line calculator beside the full-screen program: it prints what
// the command works out, all of it or nothing, and reads nothing from the terminal.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/backend.h"
#include "cli/calc.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  calc::FilesBackend backend;
  platform::InstallBackend(&backend);
  std::string out, err;
  const int status = calc::RunCalc({argv + 1, argv + argc}, out, err);
  std::fputs(err.c_str(), stderr);
  if (status != 0) return status;
  // A full disk or a closed pipe is a failure, not a success with the output lost.
  errno = 0;
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0 ||
      std::ferror(stdout)) {
    std::fprintf(stderr, "zymaro-calc: cannot write the output: %s\n",
                 errno != 0 ? platform::SystemReason(errno).c_str() : "write error");
    return 1;
  }
  return 0;
}
