#include "planning/crystal_supply.h"

#include <utility>

#include "planning/int32.h"
#include "planning/size_classes.h"

namespace wvp {
namespace {

struct CrystalLabels {
  char race;
  Text console;
  Text file;
};

constexpr CrystalLabels kLabels[] = {
    {'a', "\nArgonische Kristallfabriken:        ",
     "\nArgon Kristallfabriken:                          "},
    {'b', "\nBoronische Kristallfabriken:        ",
     "\nBoron Kristallfabriken:                          "},
    {'p', "\nParanidische Kristallfabriken:      ",
     "\nParanid Kristallfabriken:                        "},
    {'s', "\nSplit Kristallfabriken:             ",
     "\nSplit Kristallfabriken:                          "},
    {'t', "\nTeladianische Kristallfabriken:     ",
     "\nTeladi Kristallfabriken:                         "},
    {'u', "\nKristallfabriken:                   ",
     "\nKristallfabriken:                                "},
};

const CrystalLabels& labelsOf(char crystalRace) {
  for (const CrystalLabels& labels : kLabels) {
    if (labels.race == crystalRace) return labels;
  }
  return kLabels[5];  // the dialogue accepts no other letter
}

// Without -xl only M crystal factories exist: one per M plant, five per XL plant and five per
// pair of L plants, three for an odd one.
int32_t mediumCrystalFabs(const SizeTriple& solar) {
  return i32::sum(crystalFabsForLarge(solar.l), i32::mul(5, solar.xl), solar.m);
}

// An odd L plant count leaves half an M crystal factory spare.
char spareLetter(const SizeTriple& solar) { return surplusLetter(solar.l % 2); }

// The food factories of the crystal factories when no race takes them on.
int32_t foodChainsL(const SizeTriple& solar) { return i32::add(solar.l, i32::mul(2, solar.xl)); }
int32_t foodChainsM(const SizeTriple& solar) { return i32::add(solar.m, solar.l % 2); }

}  // namespace

void addCrystalSupply(const RunOptions& options, const PlanState& plan, Result& result) {
  const SizeTriple& solar = plan.solarPlants;
  const CrystalLabels& labels = labelsOf(plan.crystalRace);
  result.add(labels.console, labels.file);
  ResultLine crystals =
      resultLine(ResultSection::CrystalFactories, ResultKind::Plants, labelOf(labels.file));
  if (options.largeVariants) {
    result.add("       XL: %i  L: %i  M: %i", "XL: %i  L: %i  M: %i", solar.xl, solar.l, solar.m);
    crystals.xl = solar.xl;
    crystals.l = solar.l;
    crystals.m = solar.m;
  } else {
    const int32_t fabs = mediumCrystalFabs(solar);
    result.add("             M: %i  Ueberschuss: %c", "      M: %i  Überschuss: %c", fabs,
               spareLetter(solar));
    crystals.m = fabs;
    crystals.surplus = spareLetter(solar);
  }
  result.line(std::move(crystals));
  if (plan.crystalRace != 'u') return;
  constexpr Text kFoodFile = "\nL2 + L1 Fabriken:  ";
  result.add("\nL2 + L1 Fabriken:                   ", kFoodFile);
  ResultLine food =
      resultLine(ResultSection::CrystalFactories, ResultKind::Plants, labelOf(kFoodFile));
  if (options.largeVariants) {
    result.add("       XL: %i  L: %i  M: %i", "                              XL: %i  L: %i  M: %i",
               solar.xl, solar.l, solar.m);
    food.xl = solar.xl;
    food.l = solar.l;
    food.m = solar.m;
  } else {
    const int32_t large = foodChainsL(solar);
    const int32_t medium = foodChainsM(solar);
    result.add("       L: %i  M: %i  Ueberschuss: %c",
               "                              L: %i  M: %i  Überschuss: %c", large, medium,
               spareLetter(solar));
    food.l = large;
    food.m = medium;
    food.surplus = spareLetter(solar);
  }
  result.line(std::move(food));
}

int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan) {
  const SizeTriple& solar = plan.solarPlants;
  // With -xl the crystal factories come in the sizes of their solar plants.
  if (options.largeVariants) {
    return i32::sum(i32::mul(10, solar.xl), i32::mul(5, solar.l), i32::mul(2, solar.m));
  }
  return crystalFactoryFood(solar);
}

}  // namespace wvp
