// The second half of the dialogue: special factories, level-3 factories per race, crystal race.
#include <array>
#include <string_view>

#include "planning/size_classes.h"
#include "run/int32.h"
#include "run/steps.h"

namespace wvp {
namespace {

struct RacePrompts {
  std::string_view oreBased;
  std::string_view siliconBased;
};

constexpr std::array<RacePrompts, kMainRaces> kMainRacePrompts{{
    {"\nArgonische erzbasierende Level 3 Fabriken (z.B. Munitionsfabrik): ",
     "Argonische siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): "},
    {"Boronische erzbasierende Level 3 Fabriken (z.B. GPIK-Schmiede): ",
     "Boronische siliziumbasierende Level 3 Fabriken (z.B. Computerwerk): "},
    {"Paranidische erzbasierende Level 3 Fabriken (z.B. GSWG-Schmiede): ",
     "Paranidische siliziumbasierende Level 3 Fabriken (z.B. Quantumr. Fabrik): "},
    {"Split erzbasierende Level 3 Fabriken (z.B. Geschuetzturmfabrik): ",
     "Split siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): "},
    {"Teladianische erzbasierende Level 3 Fabriken (z.B. SQUASH-Minenanlage): ",
     "Teladianische siliziumbasierende Level 3 Fabriken (z.B. Computerwerk): "},
}};

// The extra races, named (answer j to the -or question) and numbered (answer n).
constexpr std::array<RacePrompts, kAllRaces - kMainRaces> kNamedExtraRacePrompts{{
    {"Piraten erzbasierende Level 3 Fabriken: ", "Piraten siliziumbasierende Level 3 Fabriken: "},
    {"Xenon erzbasierende Level 3 Fabriken: ", "Xenon siliziumbasierende Level 3 Fabriken: "},
    {"Khaak erzbasierende Level 3 Fabriken (z.B. GKE-Schmiede): ",
     "Khaak siliziumbasierende Level 3 Fabriken: "},
    {"Yaki erzbasierende Level 3 Fabriken (z.B. Raketenfabrik Disruptorrakete): ",
     "Yaki siliziumbasierende Level 3 Fabriken: "},
    {"Terranische erzbasierende Level 3 Fabriken (z.B. Raketenfabrik Hammerhai): ",
     "Terranische siliziumbasierende Level 3 Fabriken: "},
}};

constexpr std::array<RacePrompts, kAllRaces - kMainRaces> kNumberedExtraRacePrompts{{
    {"Rasse1 erzbasierende Level 3 Fabriken: ", "Rasse1 siliziumbasierende Level 3 Fabriken: "},
    {"Rasse2 erzbasierende Level 3 Fabriken: ", "Rasse2 siliziumbasierende Level 3 Fabriken: "},
    {"Rasse3 erzbasierende Level 3 Fabriken: ", "Rasse3 siliziumbasierende Level 3 Fabriken: "},
    {"Rasse4 erzbasierende Level 3 Fabriken: ", "Rasse4 siliziumbasierende Level 3 Fabriken: "},
    {"Rasse5 erzbasierende Level 3 Fabriken: ", "Rasse5 siliziumbasierende Level 3 Fabriken: "},
}};

// The letter that marks each race in the dump.
constexpr std::array<char, kAllRaces> kDumpLetters{'A', 'B', 'P', 'S', 'T',
                                                   'V', 'X', 'K', 'Y', 'E'};

FileText crystalRaceWord(char crystalRace) {
  switch (crystalRace) {
    case 'a':
      return fileText<"Argonen">();
    case 'b':
      return fileText<"Boronen">();
    case 'p':
      return fileText<"Paraniden">();
    case 's':
      return fileText<"Split">();
    case 't':
      return fileText<"Teladi">();
    default:
      return fileText<"-keine Zuordnung-">();
  }
}

void writeTranscriptBlock(const RunOptions& options, const PlanState& plan, Files& files) {
  const auto& r = plan.races;
  Record block = files.record();
  block.add<
      "\n\n\nGefechtskopffabriken: %i\nKampfdrohnenmanufakturen: %i\n"
      "Satellitenfertigungen (beide Typen): %i\n\n\nLevel 3 Fabriken (Erz):\n\n"
      "Argonen: %i\nBoronen: %i\nParaniden: %i\nSplit: %i\nTeladi: %i\n\n\n"
      "Level 3 Fabriken (Silizium):\n\n"
      "Argonen: %i\nBoronen: %i\nParaniden: %i\nSplit: %i\nTeladi: %i">(
      plan.warheadFabs, plan.droneFabs, plan.satelliteFabs, r[0].oreBased, r[1].oreBased,
      r[2].oreBased, r[3].oreBased, r[4].oreBased, r[0].siliconBased, r[1].siliconBased,
      r[2].siliconBased, r[3].siliconBased, r[4].siliconBased);
  if (options.extraRaces && options.nameExtraRaces == 'j') {
    block.add<
        "\n\n\nLevel 3 Fabriken (Erz):\n\nPiraten: %i\nXenon: %i\nKhaak: %i\nYaki: %i\n"
        "Terraner: %i\n\n\nLevel 3 Fabriken (Silizium):\n\nPiraten: %i\nXenon: %i\nKhaak: %i\n"
        "Yaki: %i\nTerraner: %i">(r[5].oreBased, r[6].oreBased, r[7].oreBased, r[8].oreBased,
                                  r[9].oreBased, r[5].siliconBased, r[6].siliconBased,
                                  r[7].siliconBased, r[8].siliconBased, r[9].siliconBased);
  } else if (options.extraRaces) {
    block.add<
        "\n\n\nLevel 3 Fabriken (Erz):\n\nRasse1: %i\nRasse2: %i\nRasse3: %i\nRasse4: %i\n"
        "Rasse5: %i\n\n\nLevel 3 Fabriken (Silizium):\n\nRasse1: %i\nRasse2: %i\nRasse3: %i\n"
        "Rasse4: %i\nRasse5: %i">(r[5].oreBased, r[6].oreBased, r[7].oreBased, r[8].oreBased,
                                  r[9].oreBased, r[5].siliconBased, r[6].siliconBased,
                                  r[7].siliconBased, r[8].siliconBased, r[9].siliconBased);
  }
  block.add<"\n\n\nRassenzuordnung der Kristallfabriken: ">();
  block.add(crystalRaceWord(plan.crystalRace));
  files.writeRecord(kTranscriptFile, Mode::Append, block);
}

}  // namespace

void askLevel3Inputs(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  console.print<"\nGefechtskopffabriken: ">();
  console.readNumber(plan.warheadFabs);
  plan.warheadSurplus = surplusUnits(plan.warheadFabs);
  console.print<"Kampfdrohnenmanufakturen: ">();
  console.readNumber(plan.droneFabs);
  plan.droneSurplus = surplusUnits(plan.droneFabs);
  console.print<"Satellitenfertigungen (beide Typen): ">();
  console.readNumber(plan.satelliteFabs);
  plan.satelliteSurplus = surplusUnits(plan.satelliteFabs);

  const int races = options.extraRaces ? kAllRaces : kMainRaces;
  for (int race = 0; race < races; ++race) {
    const RacePrompts& prompts =
        race < kMainRaces ? kMainRacePrompts[static_cast<std::size_t>(race)]
        : options.nameExtraRaces == 'j'
            ? kNamedExtraRacePrompts[static_cast<std::size_t>(race - kMainRaces)]
            : kNumberedExtraRacePrompts[static_cast<std::size_t>(race - kMainRaces)];
    RaceBlock& block = plan.races[static_cast<std::size_t>(race)];
    console.print(prompts.oreBased);
    console.readNumber(block.oreBased);
    console.print(prompts.siliconBased);
    console.readNumber(block.siliconBased);
    block.total = i32::add(block.oreBased, block.siliconBased);
    block.surplus = surplusUnits(block.total);
    if (!options.dumpVariables) continue;
    Record record = channels.files.record();
    if (race == 0) {
      record.add<"\n\nGKF: %i 2O%i\nKDF: %i 2O%i\nSBF: %i 2O%i">(
          plan.warheadFabs, plan.warheadSurplus, plan.droneFabs, plan.droneSurplus,
          plan.satelliteFabs, plan.satelliteSurplus);
    }
    record.add<"\n%c: WF%i OF%i NF%i 2O%i">(kDumpLetters[static_cast<std::size_t>(race)],
                                            block.oreBased, block.siliconBased, block.total,
                                            block.surplus);
    channels.files.writeRecord(kDumpFile, Mode::Append, record);
  }

  console.print<"Von welchem Volk werden die Kristallfabriken genommen?\n">();
  plan.crystalRace = console.askChoice(
      "(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) ", "abpstu");

  if (options.echoInputs == 'j') writeTranscriptBlock(options, plan, channels.files);
  if (options.dumpVariables) {
    channels.files.writeRecord<"\n\n%c">(kDumpFile, Mode::Append, toUpperAscii(plan.crystalRace));
  }
}

}  // namespace wvp
