#include "planning/size_classes.h"

#include "planning/int32.h"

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
  // Truncates on purpose: whole pairs.
  return i32::add(i32::mul(5, largeSolarPlants / 2), 3 * (largeSolarPlants % 2));
}

int32_t crystalFactoryFood(const SizeTriple& solarPlants) {
  return i32::sum(i32::mul(2, solarPlants.m), i32::mul(2, crystalFabsForLarge(solarPlants.l)),
                  i32::mul(10, solarPlants.xl));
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

SplitResult splitSizes(int32_t units, bool largeVariants) {
  // Each division truncates on purpose (toward zero, also for negative units): whole
  // factories, the rest going to the next smaller size.
  SplitResult split;
  split.sizes.xl = largeVariants ? units / 10 : 0;
  split.restAfterXl = largeVariants ? units % 10 : units;
  split.sizes.l = split.restAfterXl / 5;
  split.restAfterL = split.restAfterXl % 5;
  split.sizes.m = split.restAfterL / 2;
  split.remainder = split.restAfterL % 2;
  return split;
}

}  // namespace wvp
