#include "core/alcohol.h"

float AlcoholByVolume(float gravityDrop) { return gravityDrop * 131.25f; }

float WeightFromVolume(float percentByVolume) {
  const float f = percentByVolume / 100;
  return 78.76f * f / (f * 0.7876f + (1 - f));
}

float BoxWeightFromVolume(float percentByVolume) {
  const float v = percentByVolume;
  return v / (v * 0.007876f + (1 - v / 100)) * 0.7876f;
}

float VolumeFromWeight(float percentByWeight) {
  const float f = percentByWeight / 100;
  return 100 / (0.7876f + 0.2124f * f) * f;
}
