#include <cmath>
#include <cstdint>

#include "core/basic.h"
#include "hops/acid10.h"

namespace {

bool RoundsIntoSixteenBits(float value) {
  const float rounded = std::nearbyint(value);
  return rounded >= INT16_MIN && rounded <= INT16_MAX;
}

}  // namespace

float GravityAdjustment(float gravity) {
  if (gravity > 1.05f) return (gravity - 1.05f) / 0.2f;
  return 0;
}

float VarietyIbu(float ounces, float utilization, float aau, float adjustment, float gallons) {
  return ounces * utilization * aau / ((adjustment + 1) * gallons) * 74.62f;
}

float OuncesForIbu(float ibu, float aau, float utilization, float adjustment, float gallons) {
  return (adjustment + 1) * ibu / (aau * utilization * 74.62f) * gallons;
}

bool SharesAddUp(float sum, float desired) {
  const float sumTenths = sum * 10, desiredTenths = desired * 10;
  if (!RoundsIntoSixteenBits(sumTenths) || !RoundsIntoSixteenBits(desiredTenths)) return false;
  return Cint(sumTenths) == Cint(desiredTenths);
}
