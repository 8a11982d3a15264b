#include "planning/food_chains.h"

#include "planning/crystal_supply.h"
#include "planning/size_classes.h"
#include "run/int32.h"
#include "run/steps.h"

namespace wvp {
namespace {

constexpr FoodChain kFoodChains[] = {
    {.fabs = &PlanState::warheadFabs,
     .surplus = &PlanState::warheadSurplus,
     .unitsLabel = fileText<"\n\nASNP: ">(),
     .consoleLabel = "\n\nRheimwerke und Agrarzentren:               ",
     .fileLabel = fileText<"\n\nRheimwerke und Agrarzentren:                     ">(),
     .errorSubject = "Rheimwerkanzahl",
     .fileErrorSubject = fileText<"Rheimwerkanzahl">()},
    {.fabs = &PlanState::droneFabs,
     .surplus = &PlanState::droneSurplus,
     .unitsLabel = fileText<"\nSSNP: ">(),
     .consoleLabel = "\nMassom-Muehlen und Scruffin-Plantagen:     ",
     .fileLabel = fileText<"\nMassom-Mühlen und Scruffin-Plantagen:            ">(),
     .errorSubject = "Massom-Muehlen",
     .fileErrorSubject = fileText<"Massom-Mühlen">()},
    {.fabs = &PlanState::satelliteFabs,
     .surplus = &PlanState::satelliteSurplus,
     .unitsLabel = fileText<"\nPSNP: ">(),
     .consoleLabel = "\nRaumschmieden und Schneckenfarmen:         ",
     .fileLabel = fileText<"\nRaumschmieden und Schneckenfarmen:               ">(),
     .errorSubject = "Raumschmiedenanzahl",
     .fileErrorSubject = fileText<"Raumschmiedenanzahl">()},
    {.kind = ChainKind::MainRace,
     .race = 0,
     .crystalLetter = 'a',
     .unitsLabel = fileText<"\nANP: ">(),
     .surplusLabel = fileText<"\nANÜ: ">(),
     .consoleLabel = "\n\nCahoonapressen und Ranches:                ",
     .fileLabel = fileText<"\n\nCahoonapressen und Ranches:                      ">(),
     .errorSubject = "Cahoonapressenanzahl",
     .fileErrorSubject = fileText<"Cahoonapressenanzahl">()},
    {.kind = ChainKind::MainRace,
     .race = 1,
     .crystalLetter = 'b',
     .unitsLabel = fileText<"\nBNP: ">(),
     .surplusLabel = fileText<"\nBNÜ: ">(),
     .consoleLabel = "\nBoFuChemielabore und BoGasProdunktionen:   ",
     .fileLabel = fileText<"\nBoFuChemielabore und BoGasProdunktionen:         ">(),
     .errorSubject = "BoFuChemielaboranzahl",
     .fileErrorSubject = fileText<"BoFuChemielaboranzahl">()},
    {.kind = ChainKind::MainRace,
     .race = 2,
     .crystalLetter = 'p',
     .unitsLabel = fileText<"\nPNP: ">(),
     .surplusLabel = fileText<"\nPNÜ: ">(),
     .consoleLabel = "\nSoyereien und Soyfarmen:                   ",
     .fileLabel = fileText<"\nSoyereien und Soyfarmen:                         ">(),
     .errorSubject = "Soyereianzahl",
     .fileErrorSubject = fileText<"Soyereianzahl">()},
    {.kind = ChainKind::MainRace,
     .race = 3,
     .crystalLetter = 's',
     .unitsLabel = fileText<"\nSNP: ">(),
     .surplusLabel = fileText<"\nSNÜ: ">(),
     .consoleLabel = "\nRastar-Raffinerien und Cheltaquarien:      ",
     .fileLabel = fileText<"\nRastar-Raffinerien und Cheltaquarien:            ">(),
     .errorSubject = "Rastar-Raffinerieanzahl",
     .fileErrorSubject = fileText<"Rastar-Raffinerieanzahl">()},
    {.kind = ChainKind::MainRace,
     .race = 4,
     .crystalLetter = 't',
     .unitsLabel = fileText<"\nTNP: ">(),
     .surplusLabel = fileText<"\nTNÜ: ">(),
     .consoleLabel = "\nSonnenblumenoelraffinerien und Gewaechsst: ",
     .fileLabel = fileText<"\nSonnenblumenölraffinerien und Gewächsstationen:  ">(),
     .errorSubject = "Sonnenblumenoelraffinerieanzahl",
     .fileErrorSubject = fileText<"Sonnenblumenölraffinerieanzahl">()},
    {.kind = ChainKind::ExtraRace,
     .race = 5,
     .unitsLabel = fileText<"\nVNP: ">(),
     .consoleLabel = "\n\nPiraten L2+L1Fabriken:                     ",
     .fileLabel = fileText<"\n\nPiraten L2+L1Fabriken:                           ">(),
     .numberedConsoleLabel = "\n\nRasse1 L2+L1Fabriken:                      ",
     .numberedFileLabel = fileText<"\n\nRasse1 L2+L1Fabriken:                            ">(),
     .errorSubject = "L2Fabanzahl Piraten",
     .fileErrorSubject = fileText<"L2Fabanzahl Piraten">()},
    {.kind = ChainKind::ExtraRace,
     .race = 6,
     .unitsLabel = fileText<"\nXNP: ">(),
     .consoleLabel = "\nXenon L2+L1Fabriken:                       ",
     .fileLabel = fileText<"\nXenon L2+L1Fabriken:                             ">(),
     .numberedConsoleLabel = "\nRasse2 L2+L1Fabriken:                      ",
     .numberedFileLabel = fileText<"\nRasse2 L2+L1Fabriken:                            ">(),
     .errorSubject = "L2Fabanzahl Xenon",
     .fileErrorSubject = fileText<"L2Fabanzahl Xenon">()},
    {.kind = ChainKind::ExtraRace,
     .race = 7,
     .unitsLabel = fileText<"\nKNP: ">(),
     .consoleLabel = "\nKhaak L2+L1Fabriken:                       ",
     .fileLabel = fileText<"\nKhaak L2+L1Fabriken:                             ">(),
     .numberedConsoleLabel = "\nRasse3 L2+L1Fabriken:                      ",
     .numberedFileLabel = fileText<"\nRasse3 L2+L1Fabriken:                            ">(),
     .errorSubject = "L2Fabanzahl Khaak",
     .fileErrorSubject = fileText<"L2Fabanzahl Khaak">()},
    {.kind = ChainKind::ExtraRace,
     .race = 8,
     .unitsLabel = fileText<"\nYNP: ">(),
     .consoleLabel = "\nYaki L2+L1Fabriken:                        ",
     .fileLabel = fileText<"\nYaki L2+L1Fabriken:                              ">(),
     .numberedConsoleLabel = "\nRasse4 L2+L1Fabriken:                      ",
     .numberedFileLabel = fileText<"\nRasse4 L2+L1Fabriken:                            ">(),
     .errorSubject = "L2Fabanzahl Yaki",
     .fileErrorSubject = fileText<"L2Fabanzahl Yaki">()},
    {.kind = ChainKind::ExtraRace,
     .race = 9,
     .unitsLabel = fileText<"\nENP: ">(),
     .consoleLabel = "\nTerraner L2+L1Fabriken:                    ",
     .fileLabel = fileText<"\nTerraner L2+L1Fabriken:                          ">(),
     .numberedConsoleLabel = "\nRasse5 L2+L1Fabriken:                      ",
     .numberedFileLabel = fileText<"\nRasse5 L2+L1Fabriken:                            ">(),
     .errorSubject = "L2Fabanzahl Terraner",
     .fileErrorSubject = fileText<"L2Fabanzahl Terraner">()},
};

int32_t consumersOf(const FoodChain& chain, const PlanState& plan) {
  if (chain.kind == ChainKind::Special) return plan.*chain.fabs;
  return plan.races[static_cast<std::size_t>(chain.race)].total;
}

int32_t& surplusOf(const FoodChain& chain, PlanState& plan) {
  if (chain.kind == ChainKind::Special) return plan.*chain.surplus;
  return plan.races[static_cast<std::size_t>(chain.race)].surplus;
}

}  // namespace

std::span<const FoodChain> foodChains() { return kFoodChains; }

void sizeFoodChain(const FoodChain& chain, const RunOptions& options, PlanState& plan,
                   Channels& channels) {
  Files& files = channels.files;
  const int32_t consumers = consumersOf(chain, plan);
  int32_t& surplus = surplusOf(chain, plan);
  int32_t units = i32::add(consumers, surplus);

  if (chain.kind == ChainKind::MainRace && plan.crystalRace == chain.crystalLetter) {
    // The chain of the crystal race also feeds the crystal factories, and its surplus is taken
    // over both so that the units still split without a rest.
    const int32_t crystalFood = crystalFoodUnits(options, plan);
    const SizeTriple& solar = plan.solarPlants;
    surplus = options.largeVariants ? surplusUnits(i32::add(consumers, crystalFood))
                                    : crystalChainSurplus(consumers, solar.m, solar.l, solar.xl);
    if (options.dumpVariables) {
      Record record = files.record();
      files.writeRecord(kDumpFile, Mode::Append, record.add(chain.surplusLabel).add<"%i">(surplus));
    }
    units = i32::sum(consumers, surplus, crystalFood);
  }

  const SplitResult split = splitSizes(units, options.largeVariants);
  if (options.dumpVariables) {
    Record record = files.record();
    files.writeRecord(kDumpFile, Mode::Append, record.add(chain.unitsLabel).add<"%i ">(units));
    files.writeRecord<"XL%i/%i ">(kDumpFile, Mode::Append, split.sizes.xl, split.restAfterXl);
    files.writeRecord<"L%i/%i ">(kDumpFile, Mode::Append, split.sizes.l, split.restAfterL);
    files.writeRecord<"M%i/%i ">(kDumpFile, Mode::Append, split.sizes.m, split.remainder);
  }
  if (split.remainder != 0) {
    channels.console.print<"\n\nFehler in der Berechnung der ">();
    channels.console.print(chain.errorSubject);
    // Reported in the dump file whether or not the dump was asked for.
    Record record = files.record();
    record.add<"\nFehler in der Berechnung der ">().add(chain.fileErrorSubject);
    files.writeRecord(kDumpFile, Mode::Append, record);
  }

  const bool numbered = chain.kind == ChainKind::ExtraRace && options.nameExtraRaces != 'j';
  const char letter = surplusLetter(surplus);
  Console& console = channels.console;
  console.print(numbered ? chain.numberedConsoleLabel : chain.consoleLabel);
  if (options.largeVariants) console.print<"XL: %i  ">(split.sizes.xl);
  console.print<"L: %i  M: %i  Ueberschuss: %c">(split.sizes.l, split.sizes.m, letter);
  if (!options.resultFile) return;
  Record line = files.record();
  line.add(numbered ? chain.numberedFileLabel : chain.fileLabel);
  if (options.largeVariants) line.add<"XL: %i  ">(split.sizes.xl);
  line.add<"L: %i  M: %i  Überschuss: %c">(split.sizes.l, split.sizes.m, letter);
  files.writeRecord(kResultFile, Mode::Append, line);
}

void planFoodChains(const RunOptions& options, PlanState& plan, Channels& channels) {
  for (const FoodChain& chain : foodChains()) {
    if (chain.kind == ChainKind::Special && consumersOf(chain, plan) < 1) continue;
    if (chain.kind == ChainKind::ExtraRace && !options.extraRaces) continue;
    sizeFoodChain(chain, options, plan, channels);
  }
}

}  // namespace wvp
