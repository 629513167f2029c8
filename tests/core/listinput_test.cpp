#include "core/listinput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "harness/badfiles.h"
#include "harness/machine.h"
#include "harness/scratch.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// A directory of the process's own holding one file, T.DAT, with the given bytes.
std::filesystem::path DirectoryWithFile(const std::string& bytes) {
  const auto directory =
      std::filesystem::temp_directory_path() / ("zymaro-listinput-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "T.DAT", std::ios::binary) << bytes;
  return directory;
}

// T.DAT with the given bytes, on a machine that reads its data files from its directory.
struct OneFile {
  explicit OneFile(const std::string& bytes) : directory(DirectoryWithFile(bytes)) {}
  ~OneFile() { std::filesystem::remove_all(directory); }

  std::filesystem::path directory;
  Machine machine{{.dataDir = directory}};
};

std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const DataFileError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(ListInput, ReadsRecordsWithQuotesBlanksAndCrLfUpToCtrlZ) {
  Machine m{{.dataDir = fixture("core")}};
  EXPECT_EQ(CountLines("DEGEXT.DAT"), 3);

  ListFile file = OpenListFile("DEGEXT.DAT");
  const struct {
    const char* kind;
    const char* name;
    float degrees;
  } expected[] = {
      {"S", "Corn sugar", 46}, {"G ", "Pale malt, 2-row", 36.5f}, {"X", "Light extract", 38}};
  for (const auto& record : expected) {
    EXPECT_EQ(ReadString(file), record.kind);
    EXPECT_EQ(ReadString(file), record.name);
    EXPECT_EQ(ReadNumber(file), record.degrees);
  }
  EXPECT_TRUE(AtEnd(file));
  EXPECT_EQ(ErrorOf([&] { ReadString(file); }), "Input past end of file: DEGEXT.DAT, line 4");
}

TEST(ListInput, LinesEndAtCrLfLoneLfOrLoneCr) {
  OneFile t("A,1\r\nB,2\nC,3\rD,4");
  EXPECT_EQ(CountLines("T.DAT"), 4);
  ListFile file = OpenListFile("T.DAT");
  for (const char* name : {"A", "B", "C", "D"}) {
    EXPECT_EQ(ReadString(file), name);
    EXPECT_EQ(ReadNumber(file), name[0] - 'A' + 1);
  }
  EXPECT_TRUE(AtEnd(file));
}

TEST(ListInput, StringItems) {
  const struct {
    const char* bytes;
    std::vector<std::string> items;
  } cases[] = {
      // Leading blanks are skipped; blanks before a comma or line end belong to the item.
      {"  Cascade  ,5.5", {"Cascade  ", "5.5"}},
      {"S ,Name,40", {"S ", "Name", "40"}},
      {"\"S \",Name,40", {"S ", "Name", "40"}},
      {"Fuggle \r\nSaaz", {"Fuggle ", "Saaz"}},
      {"a,,b", {"a", "", "b"}},
      {"\"Hallertau, mittel\"ignored,4", {"Hallertau, mittel", "4"}},
      {"\"  kept  \"", {"  kept  "}},
      {"\"open quote, to the line end\r\nnext", {"open quote, to the line end", "next"}},
      {"a\r\n\r\n  \r\nb", {"a", "b"}},  // blank lines hold no items
      {"\xE0-acid \xF8", {"\xE0-acid \xF8"}},
  };
  for (const auto& c : cases) {
    OneFile t(c.bytes);
    ListFile file = OpenListFile("T.DAT");
    for (const auto& item : c.items) EXPECT_EQ(ReadString(file), item) << c.bytes;
    EXPECT_TRUE(AtEnd(file)) << c.bytes;
  }
}

TEST(ListInput, NumberItemsEndAtACommaBlankOrLineEnd) {
  OneFile t("1, 2 3\r\n  -4.5,,7 ,\r\n8x9,1E2");
  ListFile file = OpenListFile("T.DAT");
  for (float expected : {1.0f, 2.0f, 3.0f, -4.5f, 0.0f, 7.0f, 8.0f, 100.0f}) {
    EXPECT_EQ(ReadNumber(file), expected);
  }
  EXPECT_TRUE(AtEnd(file));
}

TEST(ListInput, IntegersRoundHalfToEven) {
  OneFile t("2.5, 3.5, -2.5, 85\r\n90\r\n");
  ListFile file = OpenListFile("T.DAT");
  for (int16_t expected : {2, 4, -2, 85, 90}) EXPECT_EQ(ReadInteger(file), expected);
}

TEST(ListInput, ReadingPastTheLastItemNamesTheFileAndLine) {
  const struct {
    const char* bytes;
    int itemsBefore;
    const char* error;
  } cases[] = {
      {"Cascade,5.5\r\nFuggle\r\n", 3, "Input past end of file: T.DAT, line 3"},
      {"Cascade,5.5\r\nFuggle", 3, "Input past end of file: T.DAT, line 2"},
      {"Cascade,5.5\r\n\r\n", 2, "Input past end of file: T.DAT, line 2"},
      {"Cascade,", 1, "Input past end of file: T.DAT, line 1"},
      {"A\nB\rC\r\n", 3, "Input past end of file: T.DAT, line 4"},
      {"   \r\n  ", 0, "Input past end of file: T.DAT, line 1"},
      {"", 0, "Input past end of file: T.DAT, line 1"},
  };
  for (const auto& c : cases) {
    OneFile t(c.bytes);
    ListFile file = OpenListFile("T.DAT");
    for (int i = 0; i < c.itemsBefore; ++i) ReadString(file);
    EXPECT_TRUE(AtEnd(file)) << c.bytes;
    EXPECT_EQ(ErrorOf([&] { ReadString(file); }), c.error) << c.bytes;
    EXPECT_EQ(ErrorOf([&] { ReadNumber(file); }), c.error) << c.bytes;
  }
}

TEST(ListInput, LinesAreCountedAndReadWhole) {
  const struct {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\x1A", {}},
      {"\r\n", {""}},
      {"one", {"one"}},
      {"one\r\n", {"one"}},
      {"  one, \"two\"  \r\n\xCD\xCD\xCD", {"  one, \"two\"  ", "\xCD\xCD\xCD"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\n\x1A"
       "b\r\n",
       {"a"}},
  };
  for (const auto& c : cases) {
    OneFile t(c.bytes);
    EXPECT_EQ(ReadLines("T.DAT"), c.lines) << c.bytes;
    EXPECT_EQ(CountLines("T.DAT"), static_cast<int16_t>(c.lines.size())) << c.bytes;
  }
}

TEST(ListInput, AMissingFileIsNamed) {
  Machine m{{.dataDir = fixture("core")}};
  const std::string error = "File not found: NOFILE.DAT";
  EXPECT_EQ(ErrorOf([] { OpenListFile("NOFILE.DAT"); }), error);
  EXPECT_EQ(ErrorOf([] { CountLines("NOFILE.DAT"); }), error);
  EXPECT_EQ(ErrorOf([] { ReadLines("NOFILE.DAT"); }), error);
}

TEST(ListInput, AFileOfMoreLinesThanACountHoldsIsRefused) {
  std::string lines;
  for (int i = 0; i < 32768; ++i) lines += "G,Malt,37\r\n";
  {
    OneFile t(lines);
    EXPECT_EQ(ErrorOf([] { CountLines("T.DAT"); }), "Too many lines: T.DAT, more than 32767");
  }
  OneFile fits(lines.substr(11));
  EXPECT_EQ(CountLines("T.DAT"), 32767);
}

TEST(ListInput, ADataFileThatIsNoPlainReadableFileIsNamedForWhatItIs) {
  ScratchDir directory;
  EXPECT_TRUE(RunUnprivileged([&] {
    for (const BadFile kind : AllBadFiles()) {
      MakeBadFile(directory.path, "T.DAT", kind);
      Machine m{{.dataDir = directory.path}};
      const std::string error = BadFileError(kind, "T.DAT");
      EXPECT_EQ(ErrorOf([] { OpenListFile("T.DAT"); }), error) << Describe(kind);
      EXPECT_EQ(ErrorOf([] { ReadLines("T.DAT"); }), error) << Describe(kind);
    }
  }));
}

namespace {

// A machine whose data search path is two directories.
class TwoDirectories : public platform::HeadlessBackend {
 public:
  TwoDirectories(std::string first, std::string second)
      : HeadlessBackend({}), first_(std::move(first)), second_(std::move(second)) {
    platform::InstallBackend(this);
  }
  ~TwoDirectories() override { platform::InstallBackend(nullptr); }
  std::vector<std::string> DataSearchPath() override { return {first_, second_}; }

 private:
  std::string first_, second_;
};

}  // namespace

// A file that is there but cannot be read ends the search: an older copy further on is not
// read in its place. A file that is not there is looked for further on.
TEST(ListInput, TheSearchEndsWhereTheNameIsFound) {
  ScratchDir first, second;
  std::ofstream(second.at("T.DAT")) << "second";
  TwoDirectories search(first.path, second.path);
  std::string bytes;
  platform::DataFileRead read = platform::ReadDataFile("T.DAT", bytes);
  EXPECT_EQ(read.status, platform::DataFileRead::Read);
  EXPECT_EQ(read.directory, second.path);
  EXPECT_EQ(bytes, "second");

  std::ofstream(first.at("T.DAT")) << "first";
  read = platform::ReadDataFile("T.DAT", bytes);
  EXPECT_EQ(read.directory, first.path);
  EXPECT_EQ(bytes, "first");

  for (const BadFile kind : {BadFile::Directory, BadFile::Fifo, BadFile::LinkLoop}) {
    MakeBadFile(first.path, "T.DAT", kind);
    read = platform::ReadDataFile("T.DAT", bytes);
    EXPECT_NE(read.status, platform::DataFileRead::Read) << Describe(kind);
    EXPECT_EQ(read.directory, first.path) << Describe(kind);
    EXPECT_EQ(bytes, "") << Describe(kind);
  }
}

// A figure read within a range: a number text, finite, in the range, and without a minus
// sign where the range starts at 0; else the error names what it is, the file and the line.
TEST(ReadNumberWithin, TakesOnlyAFiniteNumberInItsRange) {
  const struct {
    std::string bytes;
    float lowest, highest;
    std::string error;  // "" when read
    float value;
  } cases[] = {
      {"85\r\n", 1, 100, "", 85},
      {"  7.5 ,", 0, 30, "", 7.5f},
      {"-0\r\n", -99.9f, 99.9f, "", 0},
      {"-0\r\n", 0, 200, "Figure not within 0 to 200: T.DAT, line 1", 0},
      {"NaN\r\n", 0, 200, "Figure not within 0 to 200: T.DAT, line 1", 0},
      {"\r\n\r\n1e309\r\n", 0, 200, "Figure not within 0 to 200: T.DAT, line 3", 0},
      {"-1e309\r\n", -99.9f, 99.9f, "Figure not within -99.9 to 99.9: T.DAT, line 1", 0},
      {"100.5\r\n", 1, 100, "Figure not within 1 to 100: T.DAT, line 1", 0},
      {std::string(100 * 1024, 'x') + "\r\n", 1, 100, "Figure not within 1 to 100: T.DAT, line 1",
       0},
  };
  for (const auto& c : cases) {
    ListFile file = ListFileFromBytes("T.DAT", c.bytes);
    std::string error;
    float value = -1;
    try {
      value = ReadNumberWithin(file, "Figure", c.lowest, c.highest);
    } catch (const DataFileError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.bytes.substr(0, 20);
    if (c.error.empty()) {
      EXPECT_EQ(value, c.value) << c.bytes;
    }
  }
  ListFile infinite = ListFileFromBytes("VOL_CO2.DAT", "1,1e39,2\r\n");
  ReadNumber(infinite);
  EXPECT_EQ(ErrorOf([&] { ReadFiniteNumber(infinite, "Intercept"); }),
            "Intercept not a finite number: VOL_CO2.DAT, line 1");
}
