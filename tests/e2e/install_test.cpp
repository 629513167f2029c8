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

// Installs the build into the prefix as `make install` does.
bool Install(const std::string& prefix) {
  const std::string install = "cmake --install '" + std::string(ZYMARO_BUILD_DIR) + "' --prefix '" +
                              prefix + "' >/dev/null";
  return std::system(install.c_str()) == 0;
}

TEST(Install, TheInstalledProgramReadsTheInstalledData) {
  const ScratchDir prefixDir, elsewhere;
  const fs::path prefix = prefixDir.path;
  ASSERT_TRUE(Install(prefixDir.path));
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

TEST(Install, TheInstalledCalculatorReadsTheInstalledData) {
  const ScratchDir prefixDir, elsewhere;
  const fs::path prefix = prefixDir.path;
  ASSERT_TRUE(Install(prefixDir.path));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man1/zymaro-calc.1"));
  const std::string run = "cd '" + elsewhere.path + "' && XDG_DATA_HOME='" + elsewhere.path +
                          "' '" + (prefix / "bin/zymaro-calc").string() +
                          "' --json ibu --sg 1.050 --gallons 5 --hop Cascade:1:60 >'" +
                          elsewhere.at("out") + "'";
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string out = elsewhere.get("out");
  EXPECT_NE(out.find("\"HOPSAAU.DAT\": \"" + (prefix / "share/zymaro/HOPSAAU.DAT").string() + "\""),
            std::string::npos)
      << out;
}

}  // namespace
