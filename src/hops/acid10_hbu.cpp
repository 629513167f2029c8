#include "hops/acid10.h"

float OuncesForShare(int16_t percentage, float aau, float totalHbu) {
  return percentage / (aau * 100) * totalHbu;
}

float SizeForHbu(const std::vector<HbuHop>& hops, float batchHbu) {
  float alpha = 0;
  for (size_t k = 1; k < hops.size(); ++k) alpha = alpha + hops[k].ounces * hops[k].aau;
  return alpha / batchHbu;
}

float HbuPerGallon(float ounces, float aau, float size) { return ounces * aau / size; }
