#include "platform/datawrite.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// Writes the bytes to a file made afresh at path with the given permissions and flushes them
// to disk; errno tells why when it fails. Whatever stands at path first (a stale file of an
// interrupted write, or a link planted there) is removed, and the file is made exclusively,
// so the write can never go through a link into another file.
bool WriteFlushed(const std::string& path, const std::string& bytes, mode_t mode) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

// Runs the write with SIGXFSZ ignored: past a file-size limit it then fails with EFBIG, and
// the table stays, instead of the signal ending the program. Its handling comes back after.
bool WithoutFileSizeSignal(const std::function<bool()>& write) {
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previous);
  const bool done = write();
  const int error = errno;
  sigaction(SIGXFSZ, &previous, nullptr);
  errno = error;
  return done;
}

DataFileWrite Failure(const std::string& name, int error) {
  DataFileWrite result;
  result.error = "Cannot write " + name + ": " + SystemReason(error);
  return result;
}

// The file a write of path goes to: path itself, or the file a symbolic link there leads
// to; false (errno set) when the link leads nowhere.
bool ResolveLink(const std::string& path, std::string& target) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return false;
  target = resolved;
  return true;
}

// True when the file at target, holding old (hadOld), is not what the last read of the
// name into directory found: another program changed, made or removed it meanwhile.
bool ChangedSinceRead(const std::string& name, const std::string& directory, bool hadOld,
                      const std::string& old) {
  DataFileStamp stamp;
  if (!LastRead(name, stamp)) return false;
  if (stamp.directory != directory) return hadOld;
  return !hadOld || ContentHash(old) != stamp.contentHash;
}

// Makes the directory and those above it when they are not there; false, with the reason in
// error, when it cannot.
bool MadeDirectory(const std::string& directory, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(directory, made);
  if (made) error = "Cannot make " + directory + ":\n" + SystemReason(made.value());
  return !made;
}

// Where a file written into directory went, in words.
std::string PlaceOf(const std::string& directory) {
  const auto path = DataSearchPath();
  if (!path.empty() && directory == path.front()) return "the current directory";
  return "the user data directory";
}

}  // namespace

std::string DataWriteDirectory(const std::string& name) {
  const auto path = DataSearchPath();
  DataFileStamp stamp;
  std::string bytes;
  const std::string from =
      LastRead(name, stamp) ? stamp.directory : FindDataFile(name, bytes).directory;
  if (!path.empty() && from == path.front()) return path.front();
  return UserDataDirectory();
}

DataFileWrite WriteDataTable(const std::string& name, const std::string& bytes, bool anyway) {
  const std::string directory = DataWriteDirectory(name);
  DataFileWrite result;
  if (directory.empty()) {
    result.error = "Cannot write " + name + ": no user data directory";
    return result;
  }
  if (!MadeDirectory(directory, result.error)) return result;
  std::string target;
  if (!ResolveLink(directory + "/" + name, target)) return Failure(name, errno);
  std::string old;
  mode_t mode = 0644;
  const bool hadOld = Exists(target);
  if (hadOld && !ReadWhole(target, old, mode)) return Failure(name, errno);
  if (hadOld && old == bytes) {
    RememberContent(name, directory, bytes);
    result.status = DataFileWrite::Unchanged;
    return result;
  }
  if (!anyway && ChangedSinceRead(name, directory, hadOld, old)) {
    result.status = DataFileWrite::ChangedOnDisk;
    return result;
  }
  const bool written = WithoutFileSizeSignal([&] {
    return (!hadOld || ReplaceFile(WithExtension(target, ".BAK"), old, mode)) &&
           ReplaceFile(target, bytes, mode);
  });
  if (!written) return Failure(name, errno);
  const std::string targetDirectory = std::filesystem::path(target).parent_path().string();
  FlushDirectory(targetDirectory);
  RememberContent(name, directory, bytes);
  result.status = DataFileWrite::Written;
  const bool link = target != directory + "/" + name;
  result.place = link ? targetDirectory : PlaceOf(directory);
  if (link) result.linkTarget = target;
  return result;
}

bool WriteDataFile(const std::string& name, const std::string& bytes, std::string& error) {
  const DataFileWrite result = WriteDataTable(name, bytes, true);
  error = result.error;
  return result.status == DataFileWrite::Written || result.status == DataFileWrite::Unchanged;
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
  if (!MadeDirectory(directory, error)) return false;
  if (!WithoutFileSizeSignal([&] { return ReplaceFile(path, bytes, 0644); })) {
    error = "Cannot write " + name + ": " + SystemReason(errno);
    return false;
  }
  FlushDirectory(directory);
  return true;
}

}  // namespace platform
