#include "planning/size_classes.h"

#include "run/int32.h"

namespace wvp {

int32_t surplusUnits(int32_t consumers) {
  if (consumers == 0) return 0;
  const int32_t rest = consumers % 5;
  if (rest == 4) return 1;
  if (rest % 2 != 0) return 1;
  return 2;
}

int32_t crystalFabsForLarge(int32_t largeSolarPlants) {
  // Closed form of "5 per pair, then 3 for a single one left", which would otherwise loop
  // once per pair of plants.
  if (largeSolarPlants <= 0) return 0;
  return i32::add(i32::mul(5, largeSolarPlants / 2), 3 * (largeSolarPlants % 2));
}

int32_t crystalChainSurplus(int32_t total, int32_t m, int32_t l, int32_t xl) {
  return surplusUnits(
      i32::sum(total, i32::mul(2, m), i32::mul(2, crystalFabsForLarge(l)), i32::mul(10, xl)));
}

char surplusLetter(int32_t surplus) {
  switch (surplus) {
    case 0:
      return '-';
    case 1:
      return 'S';
    case 2:
      return 'M';
    default:
      return 'F';
  }
}

}  // namespace wvp
