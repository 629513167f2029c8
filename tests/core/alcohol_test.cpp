#include "core/alcohol.h"

#include <gtest/gtest.h>

#include "core/basic.h"

TEST(Alcohol, TheWorkedExamplesOfTheBrewDesignAndTheCalculations) {
  // 50 points fermented to 75 % attenuation: a drop of .0375.
  const float box = AlcoholByVolume(50 * 0.75f / 1000);
  EXPECT_EQ(FormatUsing("##.##", box), " 4.92");
  EXPECT_EQ(FormatUsing("##.##", BoxWeightFromVolume(box)), " 3.92");
  EXPECT_EQ(FormatUsing("##.##", WeightFromVolume(5)), " 3.98");
  EXPECT_EQ(FormatUsing("##.##", VolumeFromWeight(4)), " 5.02");
  EXPECT_EQ(FormatUsing("##.##", AlcoholByVolume(1.060f - 1.010f)), " 6.56");
}

TEST(Alcohol, TheBoxAndTheConversionsRoundTheWeightEachInItsOwnOrder) {
  // 6 points in the box: the two orders part in the last bit, so neither can stand in for
  // the other without changing an unrounded figure.
  const float byVolume = AlcoholByVolume(6 * 0.75f / 1000);
  EXPECT_NE(BoxWeightFromVolume(byVolume), WeightFromVolume(byVolume));
  EXPECT_FLOAT_EQ(BoxWeightFromVolume(byVolume), WeightFromVolume(byVolume));
}
