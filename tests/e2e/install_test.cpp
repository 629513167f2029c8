// An installed program, run from another directory, finds its data where it was installed,
// wherever that is; the manual page is installed beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/scratch.h"
#include "tmux.h"

namespace {

namespace fs = std::filesystem;

TEST(Install, TheInstalledProgramReadsTheInstalledData) {
  const ScratchDir prefixDir, elsewhere;
  const fs::path prefix = prefixDir.path;
  const std::string install = "cmake --install '" + std::string(ZYMARO_BUILD_DIR) + "' --prefix '" +
                              prefixDir.path + "' >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1/zymaro.1"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/zymaro/DEGEXT.DAT"));
  {
    const fs::path here = fs::current_path();
    fs::current_path(elsewhere.path);  // the session starts in the empty directory
    Tmux tmux({.environment = {"XDG_DATA_HOME=" + elsewhere.path},
               .program = (prefix / "bin/zymaro").string()});
    fs::current_path(here);
    ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
    tmux.type("E");
    EXPECT_TRUE(tmux.waitForText("Mashing =")) << tmux.screen();
    EXPECT_TRUE(tmux.waitForText("Choose up to 4 ingredients")) << tmux.screen();
  }
}

}  // namespace
