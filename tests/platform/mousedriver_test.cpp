#include <gtest/gtest.h>

#include "harness/machine.h"
#include "platform/platform.h"

TEST(MouseDriver, ResetReportsADriverOnlyWhenAMouseIsThere) {
  for (bool mouse : {true, false}) {
    Machine m{{.mouse = mouse}};
    int16_t ax = 0, bx = 0, cx = 0, dx = 0;
    platform::MouseDriver(ax, bx, cx, dx);
    EXPECT_EQ(ax != 0, mouse);
  }
}
