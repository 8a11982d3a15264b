// The arithmetic of supply sizes that every calculation shares. Supply is counted in units:
// an M factory gives 2, an L factory 5 and an XL factory 10; one consumer draws one unit.
#ifndef WERKSVERBUNDPLAN_PLANNING_SIZE_CLASSES_H_
#define WERKSVERBUNDPLAN_PLANNING_SIZE_CLASSES_H_

#include <cstdint>

#include "run/run_state.h"

namespace wvp {

// Surplus units (0, 1 or 2) given to a food chain that feeds `consumers` units.
int32_t surplusUnits(int32_t consumers);

// M crystal factories that `largeSolarPlants` L solar plants need: 5 per pair, 3 for an odd one.
int32_t crystalFabsForLarge(int32_t largeSolarPlants);

// The food units that the crystal factories of these solar plants draw, counted in M crystal
// factories: one per M plant, those of the L plants, five per XL plant, two units each.
int32_t crystalFactoryFood(const SizeTriple& solarPlants);

// '-', 'S' or 'M' for 0, 1 or 2 surplus units; 'F' marks any other, inconsistent value.
char surplusLetter(int32_t surplus);

struct SplitResult {
  SizeTriple sizes;
  int32_t restAfterXl = 0;
  int32_t restAfterL = 0;
  int32_t remainder = 0;  // not 0 only for negative units: an error of the calculation
};

// Divides units into XL (only with the -xl switch), L and M factories.
SplitResult splitSizes(int32_t units, bool largeVariants);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_SIZE_CLASSES_H_
