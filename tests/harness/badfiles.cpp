#include "harness/badfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/platform.h"

namespace fs = std::filesystem;

const std::vector<BadFile>& AllBadFiles() {
  static const std::vector<BadFile> kinds = {BadFile::Directory, BadFile::Fifo,
                                             BadFile::Device,    BadFile::Unreadable,
                                             BadFile::LinkLoop,  BadFile::TooLarge};
  return kinds;
}

const char* Describe(BadFile kind) {
  switch (kind) {
    case BadFile::Directory:
      return "a directory";
    case BadFile::Fifo:
      return "a FIFO";
    case BadFile::Device:
      return "a symbolic link to /dev/zero";
    case BadFile::Unreadable:
      return "a file nobody may read";
    case BadFile::LinkLoop:
      return "a symbolic link loop";
    case BadFile::TooLarge:
      return "a file of more than 1 MB";
  }
  return "";
}

std::string BadFileError(BadFile kind, const std::string& name) {
  switch (kind) {
    case BadFile::Unreadable:
      return "Cannot read " + name + ": permission denied";
    case BadFile::LinkLoop:
      return "Cannot read " + name + ": symbolic link loop";
    case BadFile::TooLarge:
      return name + " is larger than 1 MB";
    default:
      return name + " is not a file";
  }
}

void CopyFiles(const fs::path& source, const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path copy = directory / entry.path().filename();
    fs::remove_all(copy);
    fs::copy_file(entry.path(), copy);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  }
}

void MakeBadFile(const fs::path& directory, const std::string& name, BadFile kind) {
  const fs::path path = directory / name;
  fs::remove_all(path);
  switch (kind) {
    case BadFile::Directory:
      fs::create_directory(path);
      break;
    case BadFile::Fifo:
      if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
      break;
    case BadFile::Device:
      fs::create_symlink("/dev/zero", path);
      break;
    case BadFile::Unreadable:
      std::ofstream(path) << "G,Pale malt,36\r\n";
      fs::permissions(path, fs::perms::none);
      break;
    case BadFile::LinkLoop:
      fs::create_symlink(name + ".LNK", path);
      fs::create_symlink(name, directory / (name + ".LNK"));
      break;
    case BadFile::TooLarge:
      std::ofstream(path, std::ios::binary)
          << std::string(platform::kDataFileLimit - 9, ' ') << "G,Malt,36\r\n";
      fs::permissions(path, fs::perms::owner_read | fs::perms::others_read);
      break;
  }
}

bool RunUnprivileged(const std::function<void()>& code) {
  if (geteuid() != 0) {
    code();
    return !::testing::Test::HasFailure();
  }
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    constexpr gid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    code();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
