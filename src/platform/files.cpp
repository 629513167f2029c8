// Where an installed program looks for its data files.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {
namespace {

// A program run from its build tree reads the source tree's data; an installed one the
// data directory it was installed with.
std::string ProgramDataDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
  const std::string buildDirectory = ZYMARO_BUILD_DIR;
  if (!error && executable.starts_with(buildDirectory + "/")) return ZYMARO_SOURCE_DATA_DIR;
  return ZYMARO_INSTALL_DATA_DIR;
}

}  // namespace

std::string StandardUserDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/zymaro";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/zymaro";
  return "";
}

std::vector<std::string> StandardDataSearchPath() {
  std::vector<std::string> path = {"."};
  const std::string user = StandardUserDataDirectory();
  if (!user.empty()) path.push_back(user);
  path.push_back(ProgramDataDirectory());
  return path;
}

}  // namespace platform
