#include "platform/datawrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "harness/machine.h"
#include "harness/scratch.h"

namespace {

const std::string kOld = "Cascade,5.5\r\n";
const std::string kNew = "Cascade,5.5\r\nSaaz,3.5\r\n";

// Runs the code in a child process and returns how the child ended (waitpid's status).
int InChild(const std::function<int()>& code) {
  const pid_t child = fork();
  if (child == 0) _exit(code());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

TEST(WriteDataFile, ReplacesAFileOfTheCurrentDirectoryAndKeepsTheOldAsBak) {
  ScratchDir current, user;
  current.put("HOPSAAU.DAT", kOld);
  Machine m{{.dataDir = current.path, .userDataDir = user.at("zymaro")}};
  std::string error;
  ASSERT_TRUE(platform::WriteDataFile("HOPSAAU.DAT", kNew, error)) << error;
  EXPECT_EQ(current.get("HOPSAAU.DAT"), kNew);
  EXPECT_EQ(current.get("HOPSAAU.BAK"), kOld);
  EXPECT_EQ(current.get("HOPSAAU.NEW"), "(missing)");
  EXPECT_FALSE(std::filesystem::exists(user.at("zymaro")));
  // A second write keeps the version before it.
  ASSERT_TRUE(platform::WriteDataFile("HOPSAAU.DAT", kOld, error)) << error;
  EXPECT_EQ(current.get("HOPSAAU.BAK"), kNew);
}

// A file found further down the search path is written to the user's data directory,
// which is made when needed; the installed copy stays as it is.
TEST(WriteDataFile, AFileFoundElsewhereGoesToTheUserDataDirectory) {
  ScratchDir current, user, program;
  program.put("HOPSAAU.DAT", kOld);
  for (const bool userHasOne : {false, true}) {
    if (userHasOne) user.put("zymaro/HOPSAAU.DAT", kOld);
    Machine m{{.dataDir = current.path,
               .userDataDir = user.at("zymaro"),
               .programDataDir = program.path}};
    std::string bytes;
    EXPECT_EQ(platform::ReadDataFile("HOPSAAU.DAT", bytes).directory,
              userHasOne ? user.at("zymaro") : program.path);
    std::string error;
    ASSERT_TRUE(platform::WriteDataFile("HOPSAAU.DAT", kNew, error)) << error;
    EXPECT_EQ(user.get("zymaro/HOPSAAU.DAT"), kNew);
    EXPECT_EQ(program.get("HOPSAAU.DAT"), kOld);
    EXPECT_EQ(current.get("HOPSAAU.DAT"), "(missing)");
  }
}

TEST(WriteDataFile, WithoutAUserDataDirectoryOnlyTheCurrentOneIsWritten) {
  ScratchDir program;
  program.put("HOPSAAU.DAT", kOld);
  Machine m{{.dataDir = program.at("none"), .programDataDir = program.path}};
  std::string error;
  EXPECT_FALSE(platform::WriteDataFile("HOPSAAU.DAT", kNew, error));
  EXPECT_EQ(error, "Cannot write HOPSAAU.DAT: no user data directory");
  EXPECT_EQ(program.get("HOPSAAU.DAT"), kOld);
}

// The writer killed by the kernel in the middle of writing the new file (it grows past the
// file size limit), or told the write failed: the old file is whole either way.
TEST(WriteDataFile, AWriteKilledOrFailingHalfWayLeavesTheOldFileWhole) {
  for (const bool killed : {true, false}) {
    ScratchDir current;
    current.put("HOPSAAU.DAT", kOld);
    Machine m{{.dataDir = current.path}};
    const std::string big(100000, 'x');
    const int status = InChild([&] {
      signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
      const rlimit limit{50000, 50000};
      setrlimit(RLIMIT_FSIZE, &limit);
      std::string error;
      const bool written = platform::WriteDataFile("HOPSAAU.DAT", big, error);
      return !written && error == "Cannot write HOPSAAU.DAT: file too large" ? 0 : 1;
    });
    if (killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(current.get("HOPSAAU.DAT"), kOld) << killed;
  }
}

// As a user without write permission (root would write anyway).
TEST(WriteDataFile, AReadOnlyDirectoryIsNamedAndNothingIsLost) {
  ScratchDir current;
  current.put("HOPSAAU.DAT", kOld);
  chmod(current.path.c_str(), 0555);
  Machine m{{.dataDir = current.path}};
  const int status = InChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
    std::string error;
    const bool written = platform::WriteDataFile("HOPSAAU.DAT", kNew, error);
    return !written && error == "Cannot write HOPSAAU.DAT: permission denied" ? 0 : 1;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(current.get("HOPSAAU.DAT"), kOld);
  EXPECT_EQ(current.get("HOPSAAU.BAK"), "(missing)");
  chmod(current.path.c_str(), 0755);
}
