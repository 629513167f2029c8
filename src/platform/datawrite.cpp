#include "platform/datawrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// Writes the bytes to a new file at path with the given permissions and flushes them to
// disk; errno tells why when it fails.
bool WriteFlushed(const std::string& path, const std::string& bytes, mode_t mode) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return false;
  }
  return close(fd) == 0;
}

// The name with its extension replaced: HOPSAAU.DAT to HOPSAAU.BAK.
std::string WithExtension(const std::string& path, const std::string& extension) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  const bool hasOne = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasOne ? path.substr(0, dot) : path) + extension;
}

// Writes the bytes to a file beside path and renames it over path.
bool ReplaceFile(const std::string& path, const std::string& bytes, mode_t mode) {
  const std::string fresh = WithExtension(path, ".NEW");
  if (WriteFlushed(fresh, bytes, mode) && rename(fresh.c_str(), path.c_str()) == 0) return true;
  const int error = errno;
  unlink(fresh.c_str());
  errno = error;
  return false;
}

// The whole content of a regular file; false when it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes, mode_t& mode) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    errno = EISDIR;
    return false;
  }
  mode = status.st_mode & 07777;
  bytes.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return n == 0;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Makes the renames in the directory themselves durable.
void FlushDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string DataWriteDirectory(const std::string& name) {
  const auto path = DataSearchPath();
  std::string bytes;
  if (!path.empty() && ReadDataFile(name, bytes).directory == path.front()) return path.front();
  return UserDataDirectory();
}

bool WriteDataFile(const std::string& name, const std::string& bytes, std::string& error) {
  const std::string directory = DataWriteDirectory(name);
  if (directory.empty()) {
    error = "Cannot write " + name + ": no user data directory";
    return false;
  }
  std::error_code created;
  std::filesystem::create_directories(directory, created);
  const std::string path = directory + "/" + name;
  std::string old;
  mode_t mode = 0644;
  const bool hadOld = Exists(path);
  if ((hadOld && !ReadWhole(path, old, mode)) ||
      (hadOld && !ReplaceFile(WithExtension(path, ".BAK"), old, mode)) ||
      !ReplaceFile(path, bytes, mode)) {
    error = "Cannot write " + name + ": " + SystemReason(errno);
    return false;
  }
  FlushDirectory(directory);
  return true;
}

std::string UserFolderPath(const std::string& folder, const std::string& name) {
  const std::string user = UserDataDirectory();
  return user.empty() ? "" : user + "/" + folder + "/" + name;
}

bool WriteUserFolderFile(const std::string& folder, const std::string& name,
                         const std::string& bytes, std::string& error) {
  const std::string path = UserFolderPath(folder, name);
  if (path.empty()) {
    error = "Cannot write " + name + ": no user data directory";
    return false;
  }
  const std::string directory = path.substr(0, path.rfind('/'));
  std::error_code created;
  std::filesystem::create_directories(directory, created);
  if (!ReplaceFile(path, bytes, 0644)) {
    error = "Cannot write " + name + ": " + SystemReason(errno);
    return false;
  }
  FlushDirectory(directory);
  return true;
}

}  // namespace platform
