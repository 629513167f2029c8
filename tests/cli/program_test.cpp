// The real zymaro-calc: its statuses, its messages, nothing on standard output after an
// error, the JSON beside the plain output, and a failed write. Each test runs a copy of the
// program with no data directory of its own, in a scratch directory holding the data files.
#include "cli/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/quantity.h"
#include "harness/badfiles.h"
#include "harness/machine.h"
#include "harness/scratch.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kIbu = {"ibu", "--sg",  "1.050",   "--gallons",
                                       "5",   "--hop", "5.0:1:60"};

}  // namespace

TEST(CalcProgram, BadInputsGiveTheirStatusAndMessageAndNoOutput) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {"a value outside its range",
       {"ibu", "--sg", "1.3", "--gallons", "5", "--hop", "5:1:60"},
       1,
       "zymaro-calc ibu: --sg 1.3 is outside the range 1 to 1.2\n"},
      {"gallons of nothing",
       {"sg", "--extract", "250", "--gallons", "0"},
       1,
       "--gallons 0 is outside the range above 0 to 99.99"},
      {"litres outside the range",
       {"hbu", "--gallons", "400l", "--hop", "5:1"},
       1,
       "--gallons 400l (105.6688) is outside the range 0 to 99.9 gal"},
      {"an F.G. above the O.G.",
       {"alcohol", "--og", "1.050", "--fg", "1.060"},
       1,
       "--fg 1.060 is outside the range 0.99 to 1.05"},
      {"a keg too warm",
       {"keg", "--volumes", "2.5", "--temp", "120"},
       1,
       "--temp 120 is outside the range"},
      {"a flavour peak reading",
       {"flavour-peak", "--reading", "1.020"},
       1,
       "--reading 1.020 is outside the range above 1.020 up to 1.100, or above 5 up to 25 Brix"},
      {"shares that do not add up",
       {"hops-for-ibu", "--sg", "1.05", "--gallons", "5", "--ibu", "20", "--hop", "5:60:10",
        "--hop", "8:60:9.9"},
       1,
       "the shares add up to 19.9, not to --ibu 20"},
      {"an unknown variety",
       {"ibu", "--sg", "1.05", "--gallons", "5", "--hop", "Nonesuch:1:60"},
       1,
       "no variety \"Nonesuch\" in HOPSAAU.DAT"},
      {"a unit that does not fit",
       {"ibu", "--sg", "1.05", "--gallons", "5kg", "--hop", "5:1:60"},
       2,
       "--gallons 5kg: --gallons takes gal or l"},
      {"a unit where none goes", {"alcohol", "--og", "1.050g"}, 2, "--og takes no unit"},
      {"not a number",
       {"keg", "--volumes", "two", "--temp", "38"},
       2,
       "--volumes two: not a number"},
      {"a missing value", {"alcohol"}, 2, "--og is required"},
      {"an option without its value", {"alcohol", "--og"}, 2, "--og"},
      {"a hop with too few fields",
       {"ibu", "--sg", "1.05", "--gallons", "5", "--hop", "5:1"},
       2,
       "--hop 5:1: not enough or too many fields"},
      {"two conversions at once",
       {"convert", "--abv", "5", "--celsius", "20"},
       2,
       "Exactly 1 option from [--abv,--abw,--fahrenheit,--celsius]"},
      {"no command", {}, 2, "A subcommand is required"},
      {"an unknown command",
       {"--json", "brew", "--og", "1.050"},
       2,
       "zymaro-calc: no command brew; the commands are sg, design, ibu,"},
  };
  Program program;
  for (const auto& c : cases) {
    const Outcome outcome = program.Run(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.name << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.name;
  }
}

TEST(CalcProgram, ADataFileMissingOrBadIsNamedWithStatus1) {
  const struct {
    const char* name;
    std::string file, content;  // content "" removes the file
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {"missing", "HOPSUTIL.DAT", "", kIbu, "File not found: HOPSUTIL.DAT"},
      {"missing varieties",
       "HOPSAAU.DAT",
       "",
       {"hbu", "--gallons", "5", "--hop", "Cascade:1"},
       "File not found: HOPSAAU.DAT"},
      {"a utilization out of range", "HOPSUTIL.DAT", "60,2.5\r\n", kIbu, "HOPSUTIL.DAT"},
      {"short",
       "VOL_CO2.DAT",
       "1,30,2\r\n",
       {"keg", "--volumes", "2.5", "--temp", "38"},
       "Input past end of file: VOL_CO2.DAT"},
      {"empty",
       "TEMPCORR.DAT",
       "\r\n",
       {"correct", "--reading", "1.050", "--temp", "80"},
       "TEMPCORR.DAT"},
  };
  for (const auto& c : cases) {
    Program program;
    const std::string path = program.work() + "/" + c.file;
    fs::remove(path);
    if (!c.content.empty()) std::ofstream(path, std::ios::binary) << c.content;
    const Outcome outcome = program.Run(c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.name << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.name << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "") << c.name;
  }
  Program program;
  MakeBadFile(program.work(), "HOPSUTIL.DAT", BadFile::Directory);
  const Outcome outcome = program.Run(kIbu);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(BadFileError(BadFile::Directory, "HOPSUTIL.DAT")), std::string::npos)
      << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

TEST(CalcProgram, JsonCarriesTheInputsTheFiguresOfThePlainOutputAndTheFiles) {
  const std::vector<std::vector<std::string>> commands = {
      {"sg", "--extract", "250", "--gallons", "19l"},
      {"ibu", "--sg", "1.050", "--gallons", "5", "--hop", "5.0:1:60", "--hop", "Cascade:14g:15"},
      {"hops-for-ibu", "--sg", "1.040", "--gallons", "5", "--ibu", "25", "--hop", "cascade:60"},
      {"hbu", "--gallons", "5", "--hbu", "2", "--hop", "4.0:50", "--hop", "8.0:50"},
      {"alcohol", "--og", "1.050", "--fg", "1.010"},
      {"convert", "--celsius", "20"},
      {"correct", "--reading", "1.050", "--temp", "20C"},
      {"flavour-peak", "--reading", "12.5"},
      {"keg", "--volumes", "2.5", "--temp", "38"},
  };
  Program program;
  for (const auto& command : commands) {
    const Outcome plain = program.Run(command);
    std::vector<std::string> asJson = command;
    asJson.push_back("--json");
    const Outcome json = program.Run(asJson);
    ASSERT_EQ(plain.status, 0) << command[0] << plain.err;
    ASSERT_EQ(json.status, 0) << command[0] << json.err;
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json.out, nullptr, false);
    ASSERT_TRUE(object.is_object()) << json.out;
    EXPECT_EQ(object["command"], command[0]);
    std::string lines;
    for (const auto& figure : object["figures"]) {
      lines +=
          figure["label"].get<std::string>() + ": " + figure["shown"].get<std::string>() + "\n";
      EXPECT_TRUE(figure["value"].is_number()) << command[0];
    }
    EXPECT_EQ(lines, plain.out) << command[0];
    EXPECT_FALSE(object["inputs"].empty()) << command[0];
    for (const auto& [name, path] : object["files"].items()) {
      EXPECT_EQ(path, fs::canonical(program.work() + "/" + name).string()) << command[0];
    }
  }
  const nlohmann::json ibu = nlohmann::json::parse(
      program.Run({"--json", "ibu", "--sg", "1.05", "--gallons", "5", "--hop", "Cascade:1:60"})
          .out);
  EXPECT_EQ(ibu["inputs"]["hops"][0]["given"], "Cascade");
  EXPECT_EQ(ibu["inputs"]["hops"][0]["aau_from"], "HOPSAAU.DAT");
  EXPECT_TRUE(ibu["files"].contains("HOPSAAU.DAT") && ibu["files"].contains("HOPSUTIL.DAT"));
  EXPECT_FLOAT_EQ(ibu["figures"]["ibu"]["value"].get<float>(),
                  1 * 0.3f * ibu["inputs"]["hops"][0]["aau"].get<float>() / 5 * 74.62f);
}

TEST(CalcProgram, VersionHelpAndAFailedWrite) {
  Program program;
  const Outcome version = program.Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zymaro-calc 1.0\n");
  for (const char* command : {"sg", "design", "ibu", "hops-for-ibu", "hbu", "alcohol", "convert",
                              "correct", "flavour-peak", "keg"}) {
    const Outcome help = program.Run({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find(std::string("Usage: zymaro-calc ") + command), std::string::npos)
        << help.out;
  }
  const Outcome full = program.Run(kIbu, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "zymaro-calc: cannot write the output: no space left on device\n");
}

TEST(CalcQuantities, AUnitConvertsToTheScreensUnit) {
  const struct {
    const char* text;
    calc::Unit unit;
    float value;
  } cases[] = {
      {"5", calc::Unit::Gallons, 5},
      {"5gal", calc::Unit::Gallons, 5},
      {"19l", calc::Unit::Gallons, 19 / 3.785411784f},
      {"19L", calc::Unit::Gallons, 19 / 3.785411784f},
      {"28g", calc::Unit::Ounces, 28 / 28.349523125f},
      {"2.5kg", calc::Unit::Ounces, 2.5f * 1000 / 28.349523125f},
      {"1.5oz", calc::Unit::Ounces, 1.5f},
      {"20C", calc::Unit::Fahrenheit, 68},
      {"-40c", calc::Unit::Fahrenheit, -40},
      {"68F", calc::Unit::Fahrenheit, 68},
      {".5", calc::Unit::None, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(calc::ParseQuantity("--x", c.text, c.unit).value, c.value) << c.text;
  }
  for (const char* bad : {"5kg", "5F", "l", "", "1.2.3", "5 l", "+5", "5gallons"}) {
    EXPECT_THROW(calc::ParseQuantity("--x", bad, calc::Unit::Gallons), calc::CommandError) << bad;
  }
  EXPECT_THROW(calc::ParseQuantity("--x", "5oz", calc::Unit::None), calc::CommandError);
}
