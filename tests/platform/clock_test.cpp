#include <gtest/gtest.h>

#include "harness/machine.h"
#include "platform/platform.h"

TEST(Clock, TimeOfDayAdvancesInWholeTicks) {
  Machine m{{.timeOfDay = 100.0}};
  const float before = platform::TimeOfDay();
  while (platform::TimeOfDay() == before) platform::Sleep(0.001);
  const float start = platform::TimeOfDay();
  platform::Sleep(0.03);  // less than a tick: the time of day has not moved yet
  EXPECT_EQ(platform::TimeOfDay(), start);
  platform::Sleep(0.03);
  EXPECT_GT(platform::TimeOfDay(), start);
  EXPECT_NEAR(platform::TimeOfDay() - start, 65536.0 / 1193182.0, 1e-4);
}

TEST(Clock, TimeOfDayAndTicksRestartAtMidnight) {
  Machine m{{.timeOfDay = 86399.9}};
  EXPECT_GT(platform::TimeOfDay(), 86399.0f);
  platform::Sleep(0.2);
  EXPECT_LT(platform::TimeOfDay(), 0.2f);
  EXPECT_LT(platform::TickCount(), 3);
}

TEST(Clock, ARunOfTimerPausesKeepsToItsDeadlines) {
  Machine m;
  for (int i = 0; i < 51; ++i) platform::TimerPause(416);
  EXPECT_DOUBLE_EQ(m.now(), 51 * 416.0 / platform::kCountsPerSecond);
}

TEST(Clock, APauseThatEndsLateIsMadeUpByTheNextButAGapStartsANewRun) {
  constexpr double kPause = 416.0 / platform::kCountsPerSecond;
  struct Case {
    double stall;     // how late the first pause ended
    double expected;  // when the 51 pauses are over
  };
  for (const auto& c : {Case{0.001, 51 * kPause}, Case{0.005, 51 * kPause + 0.005}}) {
    Machine m;
    platform::TimerPause(416);
    platform::Sleep(c.stall);
    for (int i = 0; i < 50; ++i) platform::TimerPause(416);
    EXPECT_NEAR(m.now(), c.expected, 1e-6) << c.stall;
  }
}

TEST(Speaker, TonesTakeTheirTimeAndAreRecorded) {
  Machine m;
  platform::Speaker({platform::SoundRequest::Tone, 440, 0.5});
  platform::Speaker({platform::SoundRequest::Bell, 0, 0});
  ASSERT_EQ(m.sounds().size(), 2u);
  EXPECT_EQ(m.sounds()[0].request.hertz, 440);
  EXPECT_EQ(m.sounds()[1].request.kind, platform::SoundRequest::Bell);
  EXPECT_NEAR(m.sounds()[1].at, 0.5, 1e-6);
}
