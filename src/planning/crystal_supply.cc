#include "planning/crystal_supply.h"

#include "planning/size_classes.h"
#include "run/int32.h"

namespace wvp {
namespace {

struct CrystalLabels {
  char race;
  std::string_view console;
  FileText file;
};

constexpr CrystalLabels kLabels[] = {
    {'a', "\nArgonische Kristallfabriken:        ",
     fileText<"\nArgon Kristallfabriken:                          ">()},
    {'b', "\nBoronische Kristallfabriken:        ",
     fileText<"\nBoron Kristallfabriken:                          ">()},
    {'p', "\nParanidische Kristallfabriken:      ",
     fileText<"\nParanid Kristallfabriken:                        ">()},
    {'s', "\nSplit Kristallfabriken:             ",
     fileText<"\nSplit Kristallfabriken:                          ">()},
    {'t', "\nTeladianische Kristallfabriken:     ",
     fileText<"\nTeladi Kristallfabriken:                         ">()},
    {'u', "\nKristallfabriken:                   ",
     fileText<"\nKristallfabriken:                                ">()},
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

void printCrystalSupply(const RunOptions& options, const PlanState& plan, Console& console) {
  const SizeTriple& solar = plan.solarPlants;
  console.print(labelsOf(plan.crystalRace).console);
  if (options.largeVariants) {
    console.print<"       XL: %i  L: %i  M: %i">(solar.xl, solar.l, solar.m);
  } else {
    console.print<"             M: %i  Ueberschuss: %c">(mediumCrystalFabs(solar),
                                                         spareLetter(solar));
  }
  if (plan.crystalRace != 'u') return;
  console.print<"\nL2 + L1 Fabriken:                   ">();
  if (options.largeVariants) {
    console.print<"       XL: %i  L: %i  M: %i">(solar.xl, solar.l, solar.m);
  } else {
    console.print<"       L: %i  M: %i  Ueberschuss: %c">(foodChainsL(solar), foodChainsM(solar),
                                                          spareLetter(solar));
  }
}

void addCrystalSupply(const RunOptions& options, const PlanState& plan, Record& record) {
  const SizeTriple& solar = plan.solarPlants;
  record.add(labelsOf(plan.crystalRace).file);
  if (options.largeVariants) {
    record.add<"XL: %i  L: %i  M: %i">(solar.xl, solar.l, solar.m);
  } else {
    record.add<"      M: %i  Überschuss: %c">(mediumCrystalFabs(solar), spareLetter(solar));
  }
  if (plan.crystalRace != 'u') return;
  record.add<"\nL2 + L1 Fabriken:  ">();
  if (options.largeVariants) {
    record.add<"                              XL: %i  L: %i  M: %i">(solar.xl, solar.l, solar.m);
  } else {
    record.add<"                              L: %i  M: %i  Überschuss: %c">(
        foodChainsL(solar), foodChainsM(solar), spareLetter(solar));
  }
}

int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan) {
  const SizeTriple& solar = plan.solarPlants;
  if (options.largeVariants) {
    return i32::sum(i32::mul(10, solar.xl), i32::mul(5, solar.l), i32::mul(2, solar.m));
  }
  return i32::sum(i32::mul(2, solar.m), i32::mul(2, crystalFabsForLarge(solar.l)),
                  i32::mul(10, solar.xl));
}

}  // namespace wvp
