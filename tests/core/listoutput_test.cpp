#include "core/listoutput.h"

#include <gtest/gtest.h>

#include "core/listinput.h"
#include "harness/machine.h"
#include "harness/scratch.h"

// What is written is what list input reads back, and where no quotes are needed none are
// written.
TEST(ListOutput, RecordsReadBackAsTheyWereWritten) {
  const struct {
    std::string text;
    float number;
    std::string record;
  } cases[] = {
      {"Cascade", 5.5f, "Cascade,5.5\r\n"},
      {"Crystal, 60\xF8L", -0.5f, "\"Crystal, 60\xF8L\",-.5\r\n"},
      {" Saaz ", 0, "\" Saaz \",0\r\n"},
      {"x", 1234567, "x,1234567\r\n"},
      {"3.3 lb can", 119.25f, "3.3 lb can,119.25\r\n"},
  };
  ScratchDir directory;
  std::string file;
  for (const auto& c : cases) {
    const std::string record = ListRecord({ListString(c.text), ListNumber(c.number)});
    EXPECT_EQ(record, c.record);
    file += record;
  }
  directory.put("LIST.DAT", file);
  Machine m{{.dataDir = directory.path}};
  ListFile list = OpenListFile("LIST.DAT");
  for (const auto& c : cases) {
    EXPECT_EQ(ReadString(list), c.text);
    EXPECT_EQ(ReadNumber(list), c.number) << c.text;
  }
  EXPECT_TRUE(AtEnd(list));
}
