/*
 * Walks a constant table of chains and, for those the plan has, adds up the units to feed, splits
 * them into plant sizes and shows the resulting line. unitsOf holds the arithmetic as a template
 * over its flow sink, and showChain writes dump, error and result from the units it returns. The
 * plan is both input and output: special chains reach their counts through member pointers, races
 * through an index. For the chain of the crystal race the surplus in the plan is replaced on the
 * way, so the units must be counted before anything is shown.
 */
#include "planning/food_chains.h"

#include <string>
#include <utility>

#include "planning/crystal_supply.h"
#include "planning/flow_sink.h"
#include "planning/int32.h"
#include "planning/size_classes.h"
#include "run/group_ids.h"
#include "run/result.h"

namespace wvp {
namespace {

// For races, `race` indexes PlanState::races and must match the index used for `fed`, or the chain
// would count one race and report another. Leading newlines in the labels make the breaks between
// lines and blocks, and the padding lines up the counts. Console texts spell umlauts with two
// letters where the file texts keep them.
constexpr FoodChain kFoodChains[] = {
    {.id = "chains.warheads",
     .errorId = "chains.warheads.error",
     .fed = group::kWarheads,
     .fabs = &PlanState::warheadFabs,
     .surplus = &PlanState::warheadSurplus,
     .unitsLabel = "\n\nASNP: ",
     .consoleLabel = "\n\nRheimwerke und Agrarzentren:               ",
     .fileLabel = "\n\nRheimwerke und Agrarzentren:                     ",
     .errorSubject = "Rheimwerkanzahl",
     .fileErrorSubject = "Rheimwerkanzahl"},
    {.id = "chains.drones",
     .errorId = "chains.drones.error",
     .fed = group::kDrones,
     .fabs = &PlanState::droneFabs,
     .surplus = &PlanState::droneSurplus,
     .unitsLabel = "\nSSNP: ",
     .consoleLabel = "\nMassom-Muehlen und Scruffin-Plantagen:     ",
     .fileLabel = "\nMassom-Mühlen und Scruffin-Plantagen:            ",
     .errorSubject = "Massom-Muehlen",
     .fileErrorSubject = "Massom-Mühlen"},
    {.id = "chains.satellites",
     .errorId = "chains.satellites.error",
     .fed = group::kSatellites,
     .fabs = &PlanState::satelliteFabs,
     .surplus = &PlanState::satelliteSurplus,
     .unitsLabel = "\nPSNP: ",
     .consoleLabel = "\nRaumschmieden und Schneckenfarmen:         ",
     .fileLabel = "\nRaumschmieden und Schneckenfarmen:               ",
     .errorSubject = "Raumschmiedenanzahl",
     .fileErrorSubject = "Raumschmiedenanzahl"},
    {.id = "chains.argon",
     .errorId = "chains.argon.error",
     .fed = group::kRaces[0].level3,
     .kind = ChainKind::MainRace,
     .race = 0,
     .crystalLetter = 'a',
     .unitsLabel = "\nANP: ",
     .surplusLabel = "\nANÜ: ",
     .consoleLabel = "\n\nCahoonapressen und Ranches:                ",
     .fileLabel = "\n\nCahoonapressen und Ranches:                      ",
     .errorSubject = "Cahoonapressenanzahl",
     .fileErrorSubject = "Cahoonapressenanzahl"},
    {.id = "chains.boron",
     .errorId = "chains.boron.error",
     .fed = group::kRaces[1].level3,
     .kind = ChainKind::MainRace,
     .race = 1,
     .crystalLetter = 'b',
     .unitsLabel = "\nBNP: ",
     .surplusLabel = "\nBNÜ: ",
     .consoleLabel = "\nBoFuChemielabore und BoGasProdunktionen:   ",
     .fileLabel = "\nBoFuChemielabore und BoGasProdunktionen:         ",
     .errorSubject = "BoFuChemielaboranzahl",
     .fileErrorSubject = "BoFuChemielaboranzahl"},
    {.id = "chains.paranid",
     .errorId = "chains.paranid.error",
     .fed = group::kRaces[2].level3,
     .kind = ChainKind::MainRace,
     .race = 2,
     .crystalLetter = 'p',
     .unitsLabel = "\nPNP: ",
     .surplusLabel = "\nPNÜ: ",
     .consoleLabel = "\nSoyereien und Soyfarmen:                   ",
     .fileLabel = "\nSoyereien und Soyfarmen:                         ",
     .errorSubject = "Soyereianzahl",
     .fileErrorSubject = "Soyereianzahl"},
    {.id = "chains.split",
     .errorId = "chains.split.error",
     .fed = group::kRaces[3].level3,
     .kind = ChainKind::MainRace,
     .race = 3,
     .crystalLetter = 's',
     .unitsLabel = "\nSNP: ",
     .surplusLabel = "\nSNÜ: ",
     .consoleLabel = "\nRastar-Raffinerien und Cheltaquarien:      ",
     .fileLabel = "\nRastar-Raffinerien und Cheltaquarien:            ",
     .errorSubject = "Rastar-Raffinerieanzahl",
     .fileErrorSubject = "Rastar-Raffinerieanzahl"},
    {.id = "chains.teladi",
     .errorId = "chains.teladi.error",
     .fed = group::kRaces[4].level3,
     .kind = ChainKind::MainRace,
     .race = 4,
     .crystalLetter = 't',
     .unitsLabel = "\nTNP: ",
     .surplusLabel = "\nTNÜ: ",
     .consoleLabel = "\nSonnenblumenoelraffinerien und Gewaechsst: ",
     .fileLabel = "\nSonnenblumenölraffinerien und Gewächsstationen:  ",
     .errorSubject = "Sonnenblumenoelraffinerieanzahl",
     .fileErrorSubject = "Sonnenblumenölraffinerieanzahl"},
    {.id = "chains.extra1",
     .errorId = "chains.extra1.error",
     .fed = group::kRaces[5].level3,
     .kind = ChainKind::ExtraRace,
     .race = 5,
     .unitsLabel = "\nVNP: ",
     .consoleLabel = "\n\nPiraten L2+L1Fabriken:                     ",
     .fileLabel = "\n\nPiraten L2+L1Fabriken:                           ",
     .numberedConsoleLabel = "\n\nRasse1 L2+L1Fabriken:                      ",
     .numberedFileLabel = "\n\nRasse1 L2+L1Fabriken:                            ",
     .errorSubject = "L2Fabanzahl Piraten",
     .fileErrorSubject = "L2Fabanzahl Piraten"},
    {.id = "chains.extra2",
     .errorId = "chains.extra2.error",
     .fed = group::kRaces[6].level3,
     .kind = ChainKind::ExtraRace,
     .race = 6,
     .unitsLabel = "\nXNP: ",
     .consoleLabel = "\nXenon L2+L1Fabriken:                       ",
     .fileLabel = "\nXenon L2+L1Fabriken:                             ",
     .numberedConsoleLabel = "\nRasse2 L2+L1Fabriken:                      ",
     .numberedFileLabel = "\nRasse2 L2+L1Fabriken:                            ",
     .errorSubject = "L2Fabanzahl Xenon",
     .fileErrorSubject = "L2Fabanzahl Xenon"},
    {.id = "chains.extra3",
     .errorId = "chains.extra3.error",
     .fed = group::kRaces[7].level3,
     .kind = ChainKind::ExtraRace,
     .race = 7,
     .unitsLabel = "\nKNP: ",
     .consoleLabel = "\nKhaak L2+L1Fabriken:                       ",
     .fileLabel = "\nKhaak L2+L1Fabriken:                             ",
     .numberedConsoleLabel = "\nRasse3 L2+L1Fabriken:                      ",
     .numberedFileLabel = "\nRasse3 L2+L1Fabriken:                            ",
     .errorSubject = "L2Fabanzahl Khaak",
     .fileErrorSubject = "L2Fabanzahl Khaak"},
    {.id = "chains.extra4",
     .errorId = "chains.extra4.error",
     .fed = group::kRaces[8].level3,
     .kind = ChainKind::ExtraRace,
     .race = 8,
     .unitsLabel = "\nYNP: ",
     .consoleLabel = "\nYaki L2+L1Fabriken:                        ",
     .fileLabel = "\nYaki L2+L1Fabriken:                              ",
     .numberedConsoleLabel = "\nRasse4 L2+L1Fabriken:                      ",
     .numberedFileLabel = "\nRasse4 L2+L1Fabriken:                            ",
     .errorSubject = "L2Fabanzahl Yaki",
     .fileErrorSubject = "L2Fabanzahl Yaki"},
    {.id = "chains.extra5",
     .errorId = "chains.extra5.error",
     .fed = group::kRaces[9].level3,
     .kind = ChainKind::ExtraRace,
     .race = 9,
     .unitsLabel = "\nENP: ",
     .consoleLabel = "\nTerraner L2+L1Fabriken:                    ",
     .fileLabel = "\nTerraner L2+L1Fabriken:                          ",
     .numberedConsoleLabel = "\nRasse5 L2+L1Fabriken:                      ",
     .numberedFileLabel = "\nRasse5 L2+L1Fabriken:                            ",
     .errorSubject = "L2Fabanzahl Terraner",
     .fileErrorSubject = "L2Fabanzahl Terraner"},
};

// Special kinds need a non-null `fabs`. The other kinds need `race` set, as its default of -1
// would turn into a huge index here.
int32_t consumersOf(const FoodChain& chain, const PlanState& plan) {
  if (chain.kind == ChainKind::Special) return plan.*chain.fabs;
  return plan.races[static_cast<std::size_t>(chain.race)].total;
}

// Returns a reference into the plan, so an assignment by unitsOf changes the stored surplus and
// not a copy.
int32_t& surplusOf(const FoodChain& chain, PlanState& plan) {
  if (chain.kind == ChainKind::Special) return plan.*chain.surplus;
  return plan.races[static_cast<std::size_t>(chain.race)].surplus;
}

// Appends the units and then, per size, the number of plants and the units left after it, ending
// with the remainder that showChain checks. The XL part is written even without the large
// variants. The line break comes from the front of the units label.
void writeDump(const FoodChain& chain, int32_t units, const SplitResult& split, Files& files) {
  std::string record(chain.unitsLabel.text());
  appendFormat(record, "%i ", units);
  files.writeRecord(kDumpFile, Mode::Append, record);
  files.writeRecord(kDumpFile, Mode::Append, format("XL%i/%i ", split.sizes.xl, split.restAfterXl));
  files.writeRecord(kDumpFile, Mode::Append, format("L%i/%i ", split.sizes.l, split.restAfterL));
  files.writeRecord(kDumpFile, Mode::Append, format("M%i/%i ", split.sizes.m, split.remainder));
}

}  // namespace

// The span refers to a constant with static lifetime, so callers may keep it and references to its
// entries.
std::span<const FoodChain> foodChains() { return kFoodChains; }

namespace {

// The fed group is a parameter because one chain can have up to three links: to its consumers, to
// the crystal factories and to the surplus.
void foodLink(Flow& link, const FoodChain& chain, std::string_view fed, int32_t amount) {
  route(link, chain.id, fed, Good::Food);
  link.amount = amount;
}

// `units` already includes `surplus`, which is a copy of the plan's value after any recalculation.
// Adding the two again would count the surplus twice.
struct ChainUnits {
  int32_t units = 0;
  int32_t surplus = 0;
  bool feedsCrystals = false;
};

// The chain's units are the sum of its links: its group, the crystal factories where it feeds
// them, and the surplus.
template <typename Flows>
ChainUnits unitsOf(const FoodChain& chain, const RunOptions& options, PlanState& plan,
                   Flows& flows) {
  // The count is read without arithmetic, so the watch is taken on the spot and finds no wrap to
  // blame on this link.
  const int32_t consumers = consumersOf(chain, plan);
  flows.add(flows.watch(), [&](Flow& link) { foodLink(link, chain, chain.fed, consumers); });
  int32_t& surplus = surplusOf(chain, plan);
  ChainUnits counted;
  // This is the final figure unless the chain feeds the crystals: 7 consumers with a stored
  // surplus of 3 make 10 units.
  counted.units = i32::add(consumers, surplus);
  // Read before crystalFoodUnits runs, so that a wrap inside it marks the crystal link. Without
  // crystals nothing is computed between here and the surplus link.
  int64_t watched = flows.watch();
  if (chain.kind == ChainKind::MainRace && plan.crystalRace == chain.crystalLetter) {
    // The chain of the crystal race also feeds the crystal factories, and its surplus is taken
    // over both so that the units still split without a rest.
    counted.feedsCrystals = true;
    const int32_t crystalFood = crystalFoodUnits(options, plan);
    flows.add(watched, [&](Flow& link) { foodLink(link, chain, group::kCrystal, crystalFood); });
    // A fresh reading keeps a wrap in the crystal food from marking the surplus link as well.
    watched = flows.watch();
    // Overwrites the surplus in the plan, which until now did not have to account for the crystal
    // food.
    surplus = surplusUnits(i32::add(consumers, crystalFood));
    // Replaces the units set above, which were built with the old surplus. With 7 consumers, 5
    // units of crystal food and a new surplus of 3 the chain has 15 units.
    counted.units = i32::sum(consumers, surplus, crystalFood);
  }
  flows.add(watched, [&](Flow& link) { foodLink(link, chain, group::kSurplus, surplus); });
  counted.surplus = surplus;
  return counted;
}

// Writes in a fixed order: surplus dump, units dump, a possible error, then the result line. An
// error does not end the function, so the plant counts are shown even when the split left a rest.
void showChain(const FoodChain& chain, const RunOptions& options, const ChainUnits& counted,
               Channels& channels) {
  Files& files = channels.files;
  const int32_t surplus = counted.surplus;
  const int32_t units = counted.units;
  // feedsCrystals is set for main races alone, and those are the entries that have a surplus
  // label.
  if (counted.feedsCrystals && options.dumpVariables) {
    std::string record(chain.surplusLabel.text());
    appendFormat(record, "%i", surplus);
    files.writeRecord(kDumpFile, Mode::Append, record);
  }
  const SplitResult split = splitSizes(units, options.largeVariants);
  if (options.dumpVariables) writeDump(chain, units, split, files);
  // An answer other than j to the naming question selects the numbered texts, such as Rasse1 in
  // place of Piraten. The choice has to reach both labels, since the report's label is derived
  // from the file label.
  const bool numbered = chain.kind == ChainKind::ExtraRace && options.nameExtraRaces != 'j';
  const Text fileLabel = numbered ? chain.numberedFileLabel : chain.fileLabel;
  // The surplus is meant to make the units divide evenly into plants, so a rest means that units
  // and surplus do not fit together.
  if (split.remainder != 0) {
    channels.console.print("\n\nFehler in der Berechnung der ");
    channels.console.print(chain.errorSubject.text());
    // Reported in the dump file whether or not the dump was asked for.
    std::string record = "\nFehler in der Berechnung der ";
    record += chain.fileErrorSubject.text();
    files.writeRecord(kDumpFile, Mode::Append, record);
    ResultLine error =
        resultLine(chain.errorId, ResultSection::FoodChains, ResultKind::Error, labelOf(fileLabel));
    // Drops the leading newline, which separates records in the dump but has no place in a report
    // line.
    error.text = record.substr(1);
    report(std::move(error), channels);
  }

  // The printable pieces and the structured line are filled side by side from the same split, so a
  // change to one needs the same change in the other.
  Result result;
  result.add(numbered ? chain.numberedConsoleLabel : chain.consoleLabel, fileLabel);
  ResultLine line =
      resultLine(chain.id, ResultSection::FoodChains, ResultKind::Plants, labelOf(fileLabel));
  line.l = split.sizes.l;
  line.m = split.sizes.m;
  line.surplus = surplusLetter(surplus);
  // Without the large variants the XL column is left out and line.xl is not assigned.
  if (options.largeVariants) {
    result.add("XL: %i  ", "XL: %i  ", split.sizes.xl);
    line.xl = split.sizes.xl;
  }
  result.add("L: %i  M: %i  Ueberschuss: %c", "L: %i  M: %i  Überschuss: %c", split.sizes.l,
             split.sizes.m, surplusLetter(surplus));
  show(result.line(std::move(line)), options, channels);
}

}  // namespace

// Picks the sink once, by whether a report is attached, and runs the same template either way, so
// a console run and a report get the same units. The sink is needed no longer than the counting;
// showing works from the returned values.
void sizeAndShowFoodChain(const FoodChain& chain, const RunOptions& options, PlanState& plan,
                          Channels& channels) {
  ChainUnits counted;
  if (channels.report == nullptr) {
    NoFlows none;
    counted = unitsOf(chain, options, plan, none);
  } else {
    ReportFlows flows(channels.report->flows);
    counted = unitsOf(chain, options, plan, flows);
  }
  showChain(chain, options, counted, channels);
}

void planFoodChains(const RunOptions& options, PlanState& plan, Channels& channels) {
  for (const FoodChain& chain : foodChains()) {
    // A special kind without factories gets no line, and extra races depend on the option. Main
    // races pass both tests, so they are shown even with 0 consumers.
    if (chain.kind == ChainKind::Special && consumersOf(chain, plan) < 1) continue;
    if (chain.kind == ChainKind::ExtraRace && !options.extraRaces) continue;
    sizeAndShowFoodChain(chain, options, plan, channels);
  }
}

}  // namespace wvp
