// An installed program, run from another directory, finds its data where it was installed,
// wherever that is; the manual page is installed beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tmux.h"

namespace {

namespace fs = std::filesystem;

fs::path TempDirectory(const std::string& what) {
  std::string pattern = (fs::temp_directory_path() / ("zymaro-" + what + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
}

TEST(Install, TheInstalledProgramReadsTheInstalledData) {
  const fs::path prefix = TempDirectory("prefix"), elsewhere = TempDirectory("elsewhere");
  ASSERT_FALSE(prefix.empty() || elsewhere.empty());
  const std::string install = "cmake --install '" + std::string(ZYMARO_BUILD_DIR) + "' --prefix '" +
                              prefix.string() + "' >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1/zymaro.1"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/zymaro/DEGEXT.DAT"));
  {
    const fs::path here = fs::current_path();
    fs::current_path(elsewhere);  // the session starts in the empty directory
    Tmux tmux({.environment = {"XDG_DATA_HOME=" + elsewhere.string()},
               .program = (prefix / "bin/zymaro").string()});
    fs::current_path(here);
    ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
    tmux.type("E");
    EXPECT_TRUE(tmux.waitForText("Mashing =")) << tmux.screen();
    EXPECT_TRUE(tmux.waitForText("Choose up to 4 ingredients")) << tmux.screen();
  }
  fs::remove_all(prefix);
  fs::remove_all(elsewhere);
}

}  // namespace
