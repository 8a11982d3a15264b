#include "planning/food_chains.h"

#include "planning/crystal_supply.h"
#include "planning/size_classes.h"
#include "run/int32.h"
#include "run/steps.h"

namespace wvp {
namespace {

constexpr FoodChain special(int32_t PlanState::*fabs, int32_t PlanState::*surplus,
                            FormatString<int32_t> unitsDump, const char* consoleLabel,
                            const char* fileLabel, const char* errorSubject,
                            const char* fileErrorSubject) {
  return {ChainKind::Special, fabs,      surplus, -1,      '\0',         unitsDump,       {},
          consoleLabel,       fileLabel, nullptr, nullptr, errorSubject, fileErrorSubject};
}

constexpr FoodChain mainRace(int race, char crystalLetter, FormatString<int32_t> unitsDump,
                             FormatString<int32_t> surplusDump, const char* consoleLabel,
                             const char* fileLabel, const char* errorSubject,
                             const char* fileErrorSubject) {
  return {ChainKind::MainRace, nullptr,      nullptr,   race,    crystalLetter, unitsDump,
          surplusDump,         consoleLabel, fileLabel, nullptr, nullptr,       errorSubject,
          fileErrorSubject};
}

constexpr FoodChain extraRace(int race, FormatString<int32_t> unitsDump, const char* consoleLabel,
                              const char* fileLabel, const char* numberedConsoleLabel,
                              const char* numberedFileLabel, const char* errorSubject) {
  return {ChainKind::ExtraRace,
          nullptr,
          nullptr,
          race,
          '\0',
          unitsDump,
          {},
          consoleLabel,
          fileLabel,
          numberedConsoleLabel,
          numberedFileLabel,
          errorSubject,
          errorSubject};
}

constexpr FoodChain kFoodChains[] = {
    special(&PlanState::warheadFabs, &PlanState::warheadSurplus, "\n\nASNP: %i ",
            "\n\nRheimwerke und Agrarzentren:               ",
            "\n\nRheimwerke und Agrarzentren:                     ", "Rheimwerkanzahl",
            "Rheimwerkanzahl"),
    special(&PlanState::droneFabs, &PlanState::droneSurplus, "\nSSNP: %i ",
            "\nMassom-Muehlen und Scruffin-Plantagen:     ",
            "\nMassom-Mühlen und Scruffin-Plantagen:            ", "Massom-Muehlen",
            "Massom-Mühlen"),
    special(&PlanState::satelliteFabs, &PlanState::satelliteSurplus, "\nPSNP: %i ",
            "\nRaumschmieden und Schneckenfarmen:         ",
            "\nRaumschmieden und Schneckenfarmen:               ", "Raumschmiedenanzahl",
            "Raumschmiedenanzahl"),
    mainRace(0, 'a', "\nANP: %i ", "\nANÜ: %i", "\n\nCahoonapressen und Ranches:                ",
             "\n\nCahoonapressen und Ranches:                      ", "Cahoonapressenanzahl",
             "Cahoonapressenanzahl"),
    mainRace(1, 'b', "\nBNP: %i ", "\nBNÜ: %i", "\nBoFuChemielabore und BoGasProdunktionen:   ",
             "\nBoFuChemielabore und BoGasProdunktionen:         ", "BoFuChemielaboranzahl",
             "BoFuChemielaboranzahl"),
    mainRace(2, 'p', "\nPNP: %i ", "\nPNÜ: %i", "\nSoyereien und Soyfarmen:                   ",
             "\nSoyereien und Soyfarmen:                         ", "Soyereianzahl",
             "Soyereianzahl"),
    mainRace(3, 's', "\nSNP: %i ", "\nSNÜ: %i", "\nRastar-Raffinerien und Cheltaquarien:      ",
             "\nRastar-Raffinerien und Cheltaquarien:            ", "Rastar-Raffinerieanzahl",
             "Rastar-Raffinerieanzahl"),
    mainRace(4, 't', "\nTNP: %i ", "\nTNÜ: %i", "\nSonnenblumenoelraffinerien und Gewaechsst: ",
             "\nSonnenblumenölraffinerien und Gewächsstationen:  ",
             "Sonnenblumenoelraffinerieanzahl", "Sonnenblumenölraffinerieanzahl"),
    extraRace(5, "\nVNP: %i ", "\n\nPiraten L2+L1Fabriken:                     ",
              "\n\nPiraten L2+L1Fabriken:                           ",
              "\n\nRasse1 L2+L1Fabriken:                      ",
              "\n\nRasse1 L2+L1Fabriken:                            ", "L2Fabanzahl Piraten"),
    extraRace(6, "\nXNP: %i ", "\nXenon L2+L1Fabriken:                       ",
              "\nXenon L2+L1Fabriken:                             ",
              "\nRasse2 L2+L1Fabriken:                      ",
              "\nRasse2 L2+L1Fabriken:                            ", "L2Fabanzahl Xenon"),
    extraRace(7, "\nKNP: %i ", "\nKhaak L2+L1Fabriken:                       ",
              "\nKhaak L2+L1Fabriken:                             ",
              "\nRasse3 L2+L1Fabriken:                      ",
              "\nRasse3 L2+L1Fabriken:                            ", "L2Fabanzahl Khaak"),
    extraRace(8, "\nYNP: %i ", "\nYaki L2+L1Fabriken:                        ",
              "\nYaki L2+L1Fabriken:                              ",
              "\nRasse4 L2+L1Fabriken:                      ",
              "\nRasse4 L2+L1Fabriken:                            ", "L2Fabanzahl Yaki"),
    extraRace(9, "\nENP: %i ", "\nTerraner L2+L1Fabriken:                    ",
              "\nTerraner L2+L1Fabriken:                          ",
              "\nRasse5 L2+L1Fabriken:                      ",
              "\nRasse5 L2+L1Fabriken:                            ", "L2Fabanzahl Terraner"),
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
      files.writeRecord(kDumpFile, Mode::Append, format(chain.surplusDump, surplus));
    }
    units = i32::sum(consumers, surplus, crystalFood);
  }

  const SplitResult split = splitSizes(units, options.largeVariants);
  if (options.dumpVariables) {
    files.writeRecord(kDumpFile, Mode::Append, format(chain.unitsDump, units));
    files.writeRecord(kDumpFile, Mode::Append,
                      format("XL%i/%i ", split.sizes.xl, split.restAfterXl));
    files.writeRecord(kDumpFile, Mode::Append, format("L%i/%i ", split.sizes.l, split.restAfterL));
    files.writeRecord(kDumpFile, Mode::Append, format("M%i/%i ", split.sizes.m, split.remainder));
  }
  if (split.remainder != 0) {
    channels.console.print(std::string("\n\nFehler in der Berechnung der ") + chain.errorSubject);
    // Reported in the dump file whether or not the dump was asked for.
    files.writeRecord(kDumpFile, Mode::Append,
                      std::string("\nFehler in der Berechnung der ") + chain.fileErrorSubject);
  }

  const bool numbered = chain.kind == ChainKind::ExtraRace && options.nameExtraRaces != 'j';
  const char letter = surplusLetter(surplus);
  // The console takes the line piece by piece; the file line is put together only when written.
  Console& console = channels.console;
  console.print(numbered ? chain.numberedConsoleLabel : chain.consoleLabel);
  if (options.largeVariants) console.print(format("XL: %i  ", split.sizes.xl));
  console.print(format("L: %i  M: %i  Ueberschuss: %c", split.sizes.l, split.sizes.m, letter));
  if (!options.resultFile) return;
  std::string fileLine = numbered ? chain.numberedFileLabel : chain.fileLabel;
  if (options.largeVariants) fileLine += format("XL: %i  ", split.sizes.xl);
  fileLine += format("L: %i  M: %i  Überschuss: %c", split.sizes.l, split.sizes.m, letter);
  files.writeRecord(kResultFile, Mode::Append, fileLine);
}

void planFoodChains(const RunOptions& options, PlanState& plan, Channels& channels) {
  for (const FoodChain& chain : foodChains()) {
    if (chain.kind == ChainKind::Special && consumersOf(chain, plan) < 1) continue;
    if (chain.kind == ChainKind::ExtraRace && !options.extraRaces) continue;
    sizeFoodChain(chain, options, plan, channels);
  }
}

}  // namespace wvp
