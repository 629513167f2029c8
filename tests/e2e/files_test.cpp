// The real program started in a directory holding a data file that is no plain file: the
// screen that reads it names it within a second (neither blocking on a FIFO nor reading
// /dev/zero without end), and the menu comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness/badfiles.h"
#include "harness/scratch.h"
#include "tmux.h"

namespace {

namespace fs = std::filesystem;

// Runs the program from the directory, opens a screen with the keys and expects the error,
// then Enter back to the menu.
void ExpectNamed(const fs::path& directory, const std::string& error,
                 const std::function<void(Tmux&)>& open) {
  const fs::path here = fs::current_path();
  fs::current_path(directory);  // the session starts in it
  Tmux tmux({.environment = {"XDG_DATA_HOME=" + directory.string()}});
  fs::current_path(here);
  ASSERT_TRUE(tmux.waitForText("EXIT")) << tmux.screen();
  open(tmux);
  ASSERT_TRUE(tmux.waitForText(error, 1)) << error << "\n" << tmux.screen();
  tmux.keys("Enter");
  EXPECT_TRUE(tmux.waitFor([&] { return tmux.screen().find(error) == std::string::npos; }))
      << tmux.screen();
  EXPECT_FALSE(tmux.ended());
}

TEST(DataFiles, NoPlainFileInTheCurrentDirectoryIsNamedAndTheMenuComesBack) {
  for (const BadFile kind : {BadFile::Fifo, BadFile::Device, BadFile::Directory}) {
    SCOPED_TRACE(Describe(kind));
    ScratchDir directory;
    MakeBadFile(directory.path, "DEGEXT.DAT", kind);
    ExpectNamed(directory.path, BadFileError(kind, "DEGEXT.DAT"),
                [](Tmux& tmux) { tmux.type("E"); });
    MakeBadFile(directory.path, "ZYMARO.HLP", kind);
    ExpectNamed(directory.path, BadFileError(kind, "ZYMARO.HLP"), [](Tmux& tmux) {
      tmux.type("H");
      ASSERT_TRUE(tmux.waitForText("Help with")) << tmux.screen();
      tmux.keys("Enter");
    });
  }
}

}  // namespace
