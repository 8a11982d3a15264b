/*
 * Works out how many crystal factories the final solar plants need and, for race u, which L2 + L1
 * factories feed them, then turns the counts into result lines. countCrystalSupply does the
 * arithmetic and hands the links to a flow sink; addCrystalSupply prints from those counts, or
 * straight from the solar plants with -xl, where the sizes match one to one. Both read
 * plan.solarPlants, so they must run after the plants have been sized and any manual counts
 * entered.
 */
#include "planning/crystal_supply.h"

#include <optional>
#include <string_view>
#include <utility>

#include "planning/int32.h"
#include "planning/size_classes.h"
#include "run/group_ids.h"

namespace wvp {
namespace {

// The heading of the crystal line for one race letter, in its console and its file wording. The
// values are appended to it on the same line, so the padding sets their column.
struct CrystalLabels {
  char race;
  Text console;
  Text file;
};

// The entry for u must stay at index 5, because labelsOf falls back to that position.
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

// A link whose sizes stand side by side: with -xl one crystal factory per solar plant, and the
// L2 + L1 line of race u.
void sizesLink(Flow& link, std::string_view source, std::string_view target, Good good,
               std::optional<int32_t> xl, int32_t l, int32_t m) {
  route(link, source, target, good);
  // The terms are separate counts of different sizes, not parts of a sum, so no amount is set
  // here.
  link.made = Made::Sizes;
  // Without a value the term is left out altogether, which differs from showing an XL count of 0.
  if (xl) link.terms.push_back({"xl", static_cast<double>(*xl)});
  link.terms.push_back({"l", static_cast<double>(l)});
  link.terms.push_back({"m", static_cast<double>(m)});
}

// An odd L plant count leaves half an M crystal factory spare.
char spareLetter(const SizeTriple& solar) { return surplusLetter(solar.l % 2); }

// The food factories of the crystal factories when no race takes them on.
int32_t foodChainsL(const SizeTriple& solar) { return i32::add(solar.l, i32::mul(2, solar.xl)); }
// For an odd L plant three M crystal factories draw 6 food units, one more than an L food factory
// gives, so an M factory is added. With XL 2, L 3 and M 4 this makes 3 + 2 × 2 = 7 L and 4 + 1 = 5
// M.
int32_t foodChainsM(const SizeTriple& solar) { return i32::add(solar.m, solar.l % 2); }

// The amount is the total of M crystal factories, and the terms split it by the plant size that
// needs them. The caller must pass parts that add up to it.
void crystalLink(Flow& link, int32_t fabs, int32_t forLarge, int32_t forXl, int32_t forMedium) {
  route(link, group::kCrystal, group::kSolar, Good::Crystals);
  link.amount = fabs;
  link.made = Made::Sum;
  link.terms = {{"solar.l", static_cast<double>(forLarge)},
                {"solar.xl", static_cast<double>(forXl)},
                {"solar.m", static_cast<double>(forMedium)}};
}

}  // namespace

template <typename Flows>
CrystalCounts countCrystalSupply(const RunOptions& options, const PlanState& plan, Flows& flows) {
  const SizeTriple& solar = plan.solarPlants;
  CrystalCounts counts;
  const bool foodLine = plan.crystalRace == 'u';
  // The counts stay at zero on this path. addCrystalSupply tests the same option and reads the
  // solar plants instead, so both must get the same options.
  if (options.largeVariants) {
    flows.add(flows.watch(), [&](Flow& link) {
      sizesLink(link, group::kCrystal, group::kSolar, Good::Crystals, solar.xl, solar.l, solar.m);
    });
    if (foodLine) {
      flows.add(flows.watch(), [&](Flow& link) {
        sizesLink(link, group::kCrystalFood, group::kCrystal, Good::Food, solar.xl, solar.l,
                  solar.m);
      });
    }
    return counts;
  }
  // Without -xl only M crystal factories exist: one per M plant, five per XL plant and five per
  // pair of L plants, three for an odd one.
  int64_t watched = flows.watch();
  // The sink's mark is taken before this arithmetic so that the link covers it. With XL 2, L 3 and
  // M 4 the parts are 5 + 3 = 8, 10 and 4, which gives 22 M factories.
  const int32_t forLarge = crystalFabsForLarge(solar.l);
  const int32_t forXl = i32::mul(5, solar.xl);
  counts.mediumFabs = i32::sum(forLarge, forXl, solar.m);
  flows.add(watched,
            [&](Flow& link) { crystalLink(link, counts.mediumFabs, forLarge, forXl, solar.m); });
  if (!foodLine) return counts;
  // A fresh mark, so that the food link answers for its own arithmetic and not for that of the
  // crystal factories.
  watched = flows.watch();
  counts.foodL = foodChainsL(solar);
  counts.foodM = foodChainsM(solar);
  flows.add(watched, [&](Flow& link) {
    sizesLink(link, group::kCrystalFood, group::kCrystal, Good::Food, std::nullopt, counts.foodL,
              counts.foodM);
  });
  return counts;
}

// The template's body is in this file alone, so a further sink type needs its own instantiation
// here or its callers will not link.
template CrystalCounts countCrystalSupply(const RunOptions&, const PlanState&, NoFlows&);
template CrystalCounts countCrystalSupply(const RunOptions&, const PlanState&, ReportFlows&);

// For callers that have no counts yet: it makes them without recording links, then prints them as
// the other overload does.
void addCrystalSupply(const RunOptions& options, const PlanState& plan, Result& result) {
  NoFlows none;
  addCrystalSupply(options, plan, countCrystalSupply(options, plan, none), result);
}

// Writes each line twice, as formatted text and as a ResultLine with the same values, so a change
// to one must be made in the other. The counts must come from the same options and plan.
void addCrystalSupply(const RunOptions& options, const PlanState& plan, const CrystalCounts& counts,
                      Result& result) {
  const SizeTriple& solar = plan.solarPlants;
  const CrystalLabels& labels = labelsOf(plan.crystalRace);
  result.add(labels.console, labels.file);
  ResultLine crystals = resultLine(group::kCrystal, ResultSection::CrystalFactories,
                                   ResultKind::Plants, labelOf(labels.file));
  if (options.largeVariants) {
    result.add("       XL: %i  L: %i  M: %i", "XL: %i  L: %i  M: %i", solar.xl, solar.l, solar.m);
    crystals.xl = solar.xl;
    crystals.l = solar.l;
    crystals.m = solar.m;
  } else {
    result.add("             M: %i  Ueberschuss: %c", "      M: %i  Überschuss: %c",
               counts.mediumFabs, spareLetter(solar));
    // XL and L are not set, since without -xl there are M crystal factories alone.
    crystals.m = counts.mediumFabs;
    crystals.surplus = spareLetter(solar);
  }
  result.line(std::move(crystals));
  if (plan.crystalRace != 'u') return;
  // Shared by the file text and the label of the ResultLine, so the two cannot drift apart.
  constexpr Text kFoodFile = "\nL2 + L1 Fabriken:  ";
  result.add("\nL2 + L1 Fabriken:                   ", kFoodFile);
  ResultLine food = resultLine(group::kCrystalFood, ResultSection::CrystalFactories,
                               ResultKind::Plants, labelOf(kFoodFile));
  if (options.largeVariants) {
    result.add("       XL: %i  L: %i  M: %i", "                              XL: %i  L: %i  M: %i",
               solar.xl, solar.l, solar.m);
    food.xl = solar.xl;
    food.l = solar.l;
    food.m = solar.m;
  } else {
    result.add("       L: %i  M: %i  Ueberschuss: %c",
               "                              L: %i  M: %i  Überschuss: %c", counts.foodL,
               counts.foodM, spareLetter(solar));
    food.l = counts.foodL;
    food.m = counts.foodM;
    food.surplus = spareLetter(solar);
  }
  result.line(std::move(food));
}

int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan) {
  const SizeTriple& solar = plan.solarPlants;
  // With -xl the crystal factories come in the sizes of their solar plants.
  if (options.largeVariants) {
    // The weights are the units of an XL, L and M factory. One XL, three L and four M plants give
    // 10 + 15 + 8 = 33 units.
    return i32::sum(i32::mul(10, solar.xl), i32::mul(5, solar.l), i32::mul(2, solar.m));
  }
  return crystalFactoryFood(solar);
}

}  // namespace wvp
