// Finding and reading data files: the search path of an installed program or a build-tree
// run, and the one routine that opens a data file, taking only regular files of a sane size.

#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace platform {

std::string SystemReason(int error) {
  if (error == EACCES || error == EPERM) return "permission denied";
  if (error == ELOOP) return "symbolic link loop";
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}
namespace {

// The directory the running program's executable lies in; empty when the system cannot say.
std::string ExecutableDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : executable.parent_path().string();
}

// A program run from its build tree reads the source tree's data; an installed one the data
// directory of its installation (../share/zymaro from its bin directory), wherever the
// installation was put.
std::string ProgramDataDirectory() {
  const std::string directory = ExecutableDirectory();
  const std::string buildDirectory = ZYMARO_BUILD_DIR;
  if (directory.empty()) return ZYMARO_INSTALL_DATA_DIR;
  if ((directory + "/").starts_with(buildDirectory + "/")) return ZYMARO_SOURCE_DATA_DIR;
  return directory + "/" + ZYMARO_DATA_DIR_FROM_BIN;
}

DataFileRead Outcome(DataFileRead::Status status, const std::string& directory, int error = 0) {
  DataFileRead result;
  result.status = status;
  result.directory = directory;
  if (error != 0) result.reason = SystemReason(error);
  return result;
}

// Reads at most one byte past the limit from an open regular file.
DataFileRead ReadOpenFile(int descriptor, const std::string& directory, std::string& bytes) {
  struct stat status = {};
  if (fstat(descriptor, &status) != 0) return Outcome(DataFileRead::CannotRead, directory, errno);
  if (!S_ISREG(status.st_mode)) return Outcome(DataFileRead::NotAFile, directory);
  if (status.st_size > static_cast<off_t>(kDataFileLimit)) {
    return Outcome(DataFileRead::TooLarge, directory);
  }
  // The size may be 0 for files the system makes up as they are read, or change meanwhile.
  bytes.assign(kDataFileLimit + 1, '\0');
  size_t length = 0;
  while (length < bytes.size()) {
    const ssize_t got = read(descriptor, bytes.data() + length, bytes.size() - length);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Outcome(DataFileRead::CannotRead, directory, errno);
    length += static_cast<size_t>(got);
  }
  bytes.resize(length);
  if (length > kDataFileLimit) return Outcome(DataFileRead::TooLarge, directory);
  return Outcome(DataFileRead::Read, directory);
}

std::map<std::string, DataFileStamp>& Reads() {
  static std::map<std::string, DataFileStamp> reads;
  return reads;
}

// Reads the file from one directory of the search path.
DataFileRead ReadFrom(const std::string& directory, const std::string& name, std::string& bytes) {
  // Not blocking: a FIFO of that name opens at once (and is then refused as not a file).
  const std::string path = directory + "/" + name;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Outcome(DataFileRead::NotFound, "");
    return Outcome(DataFileRead::CannotRead, directory, error);
  }
  const DataFileRead result = ReadOpenFile(descriptor, directory, bytes);
  close(descriptor);
  return result;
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

DataFileRead FindDataFile(const std::string& name, std::string& bytes) {
  bytes.clear();
  if (name.empty() || name.find('/') != std::string::npos) return {};
  for (const auto& directory : DataSearchPath()) {
    const DataFileRead result = ReadFrom(directory, name, bytes);
    if (result.status != DataFileRead::NotFound) {
      if (result.status != DataFileRead::Read) bytes.clear();
      return result;
    }
  }
  return {};
}

DataFileRead ReadDataFile(const std::string& name, std::string& bytes) {
  const DataFileRead result = FindDataFile(name, bytes);
  if (result.status == DataFileRead::Read) {
    RememberContent(name, result.directory, bytes);
  } else {
    Reads().erase(name);
  }
  return result;
}

size_t ContentHash(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }

bool LastRead(const std::string& name, DataFileStamp& stamp) {
  const auto found = Reads().find(name);
  if (found == Reads().end()) return false;
  stamp = found->second;
  return true;
}

void RememberContent(const std::string& name, const std::string& directory,
                     const std::string& bytes) {
  Reads()[name] = {directory, ContentHash(bytes)};
}

void ForgetReads() { Reads().clear(); }

DataFileRead ReadFileAtPath(const std::string& path, std::string& bytes) {
  bytes.clear();
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  DataFileRead result = ReadFrom(directory, name, bytes);
  if (result.status != DataFileRead::Read) bytes.clear();
  return result;
}

std::vector<std::string> UserFolderFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  const std::string user = UserDataDirectory();
  if (user.empty()) return names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(user + "/" + folder, error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code kind;
    if (name.size() > extension.size() && name.ends_with(extension) &&
        entry->is_regular_file(kind)) {
      names.push_back(name);
    }
  }
  return names;
}

std::string UserName() {
  char buffer[4096];
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr) {
    return "";
  }
  // The full name is the first field of the comment (gecos) field.
  std::string name = entry.pw_gecos == nullptr ? "" : entry.pw_gecos;
  name = name.substr(0, name.find(','));
  return name.empty() ? entry.pw_name : name;
}

}  // namespace platform
