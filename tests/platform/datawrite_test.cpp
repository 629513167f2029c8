#include "platform/datawrite.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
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

// Under a file-size limit the write fails with its reason and the old file stays, whatever
// the program does with SIGXFSZ otherwise; that handling is back after the write.
TEST(WriteDataFile, UnderAFileSizeLimitItFailsWithTheReasonAndKeepsTheOldFile) {
  static volatile sig_atomic_t caught = 0;
  const auto handler = +[](int) { caught = 1; };
  for (const auto disposition : {SIG_DFL, SIG_IGN, handler}) {
    ScratchDir current;
    current.put("HOPSAAU.DAT", kOld);
    Machine m{{.dataDir = current.path}};
    const int status = InChild([&] {
      signal(SIGXFSZ, disposition);
      const rlimit limit{50000, 50000};
      setrlimit(RLIMIT_FSIZE, &limit);
      std::string error;
      const bool written = platform::WriteDataFile("HOPSAAU.DAT", std::string(100000, 'x'), error);
      if (written || error != "Cannot write HOPSAAU.DAT: file too large" || caught) return 1;
      struct sigaction now = {};
      sigaction(SIGXFSZ, nullptr, &now);
      if (now.sa_handler != disposition) return 2;
      if (disposition == handler) raise(SIGXFSZ);
      return disposition == handler && !caught ? 3 : 0;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(current.get("HOPSAAU.DAT"), kOld);
    EXPECT_EQ(current.get("HOPSAAU.NEW"), "(missing)");
  }
}

// The writer is killed at every system call it makes, one run each (a traced child stopped
// at its n-th call entry or exit): the table is always whole, the old one or the new one,
// and the next write succeeds over whatever the killed one left.
TEST(WriteDataFile, KilledAtAnyPointItLeavesTheTableWhole) {
  for (int stop = 1;; ++stop) {
    ScratchDir current;
    current.put("HOPSAAU.DAT", kOld);
    Machine m{{.dataDir = current.path}};
    const pid_t child = fork();
    if (child == 0) {
      ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      raise(SIGSTOP);
      std::string error;
      _exit(platform::WriteDataFile("HOPSAAU.DAT", kNew, error) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSTOPPED(status)) << "cannot trace the writer";
    bool finished = false;
    for (int n = 0; n < stop && !finished; ++n) {
      ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
      waitpid(child, &status, 0);
      finished = WIFEXITED(status) || WIFSIGNALED(status);
    }
    if (!finished) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    const std::string table = current.get("HOPSAAU.DAT");
    EXPECT_TRUE(table == kOld || table == kNew) << "killed at stop " << stop << ": " << table;
    std::string error;
    EXPECT_TRUE(platform::WriteDataFile("HOPSAAU.DAT", kNew, error)) << stop << ": " << error;
    EXPECT_EQ(current.get("HOPSAAU.DAT"), kNew) << stop;
    if (finished) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_GT(stop, 40) << "it did not stop at each of the writer's calls";
      break;
    }
  }
}

// A file changed, made or removed by another program after it was read is not replaced
// unless asked to, and then the other program's version is kept as the .BAK.
TEST(WriteDataTable, AFileChangedSinceItWasReadIsNotReplacedUnlessAsked) {
  const struct {
    const char* what;
    std::function<void(ScratchDir& current)> meanwhile;
  } cases[] = {
      {"changed", [](ScratchDir& c) { c.put("HOPSAAU.DAT", "Saaz,3.5\r\n"); }},
      {"removed", [](ScratchDir& c) { std::filesystem::remove(c.at("HOPSAAU.DAT")); }},
      {"replaced by a rename",
       [](ScratchDir& c) {
         c.put("OTHER.DAT", "Saaz,3.5\r\n");
         std::filesystem::rename(c.at("OTHER.DAT"), c.at("HOPSAAU.DAT"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir current, user;
    current.put("HOPSAAU.DAT", kOld);
    Machine m{{.dataDir = current.path, .userDataDir = user.path}};
    std::string bytes;
    platform::ReadDataFile("HOPSAAU.DAT", bytes);
    // What the file holds already is not written again: its .BAK stays as it was.
    EXPECT_EQ(platform::WriteDataTable("HOPSAAU.DAT", kOld, false).status,
              platform::DataFileWrite::Unchanged);
    EXPECT_EQ(current.get("HOPSAAU.BAK"), "(missing)");
    c.meanwhile(current);
    const std::string theirs = current.get("HOPSAAU.DAT");
    EXPECT_EQ(platform::WriteDataTable("HOPSAAU.DAT", kNew, false).status,
              platform::DataFileWrite::ChangedOnDisk);
    EXPECT_EQ(current.get("HOPSAAU.DAT"), theirs);
    EXPECT_EQ(platform::WriteDataTable("HOPSAAU.DAT", kNew, true).status,
              platform::DataFileWrite::Written);
    EXPECT_EQ(current.get("HOPSAAU.DAT"), kNew);
    if (theirs != "(missing)") {
      EXPECT_EQ(current.get("HOPSAAU.BAK"), theirs);
    }
  }
  // Read from the installation, while another program put a copy in the user's directory.
  ScratchDir current, user, program;
  program.put("HOPSAAU.DAT", kOld);
  Machine m{{.dataDir = current.path, .userDataDir = user.path, .programDataDir = program.path}};
  std::string bytes;
  platform::ReadDataFile("HOPSAAU.DAT", bytes);
  user.put("HOPSAAU.DAT", "Saaz,3.5\r\n");
  EXPECT_EQ(platform::WriteDataTable("HOPSAAU.DAT", kNew, false).status,
            platform::DataFileWrite::ChangedOnDisk);
  EXPECT_EQ(user.get("HOPSAAU.DAT"), "Saaz,3.5\r\n");
}

// A data file that is a symbolic link is written through to its target, in the target's
// own directory, and a link planted as the new file's name redirects nothing.
TEST(WriteDataTable, ALinkIsWrittenThroughAndAPlantedOneRedirectsNothing) {
  ScratchDir current, elsewhere;
  elsewhere.put("hops.dat", kOld);
  elsewhere.put("victim", "mine");
  std::filesystem::create_symlink(elsewhere.at("hops.dat"), current.at("HOPSAAU.DAT"));
  std::filesystem::create_symlink(elsewhere.at("victim"), current.at("HOPSAAU.NEW"));
  std::filesystem::create_symlink(elsewhere.at("victim"), elsewhere.at("hops.NEW"));
  Machine m{{.dataDir = current.path}};
  std::string bytes;
  platform::ReadDataFile("HOPSAAU.DAT", bytes);
  const platform::DataFileWrite result = platform::WriteDataTable("HOPSAAU.DAT", kNew, false);
  ASSERT_EQ(result.status, platform::DataFileWrite::Written) << result.error;
  EXPECT_EQ(result.linkTarget, std::filesystem::canonical(elsewhere.at("hops.dat")).string());
  EXPECT_EQ(result.place, std::filesystem::canonical(elsewhere.path).string());
  EXPECT_TRUE(std::filesystem::is_symlink(current.at("HOPSAAU.DAT")));
  EXPECT_EQ(elsewhere.get("hops.dat"), kNew);
  EXPECT_EQ(elsewhere.get("hops.BAK"), kOld);
  EXPECT_EQ(elsewhere.get("victim"), "mine");
  EXPECT_EQ(current.get("HOPSAAU.BAK"), "(missing)");
}

// The message says where the file went, or why it could not go there.
TEST(WriteDataTable, SaysWhereTheFileWentOrWhyNot) {
  ScratchDir current, user, program;
  current.put("HOPSAAU.DAT", kOld);
  program.put("DEGEXT.DAT", "G,Pale malt,36\r\n");
  Machine m{
      {.dataDir = current.path, .userDataDir = user.at("zymaro"), .programDataDir = program.path}};
  EXPECT_EQ(platform::WriteDataTable("HOPSAAU.DAT", kNew, false).place, "the current directory");
  EXPECT_EQ(platform::WriteDataTable("DEGEXT.DAT", "X,Wheat DME,43\r\n", false).place,
            "the user data directory");
  EXPECT_EQ(user.get("zymaro/DEGEXT.DAT"), "X,Wheat DME,43\r\n");
  user.put("file", "");
  Machine blocked{{.dataDir = current.path,
                   .userDataDir = user.at("file/zymaro"),
                   .programDataDir = program.path}};
  EXPECT_EQ(platform::WriteDataTable("DEGEXT.DAT", "X,Wheat DME,43\r\n", false).error,
            "Cannot make " + user.at("file/zymaro") + ":\nnot a directory");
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
