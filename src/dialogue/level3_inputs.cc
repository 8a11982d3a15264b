/*
 * Asks for the special factories, the level 3 factories race by race and the race that supplies
 * the crystal factories, and stores the counts with their derived totals and surplus units in the
 * PlanState. The race tables drive the dialogue: a race's position in them is also its index in
 * plan.races, and raceAt picks the table. Dump records are written while the answers come in,
 * whereas the transcript gets a single block after the last question, built from the stored values
 * by writeTranscriptBlock.
 */
#include "dialogue/level3_inputs.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "planning/int32.h"
#include "planning/size_classes.h"

namespace wvp {
namespace {

// What sets one race apart in the dialogue. The transcript name also tells the console which race
// a question is about, and the letter starts the race's line in the dump.
struct Race {
  std::string_view orePrompt;
  std::string_view siliconPrompt;
  Text transcriptName;
  char dumpLetter;
};

// The order must match the meaning of the first entries of plan.races. The first prompt alone
// starts with a line end, which sets the list apart from the satellite question before it.
constexpr std::array<Race, kMainRaces> kMainRaceList{{
    {"\nArgonische erzbasierende Level 3 Fabriken (z.B. Munitionsfabrik): ",
     "Argonische siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): ", "Argonen", 'A'},
    {"Boronische erzbasierende Level 3 Fabriken (z.B. GPIK-Schmiede): ",
     "Boronische siliziumbasierende Level 3 Fabriken (z.B. Computerwerk): ", "Boronen", 'B'},
    {"Paranidische erzbasierende Level 3 Fabriken (z.B. GSWG-Schmiede): ",
     "Paranidische siliziumbasierende Level 3 Fabriken (z.B. Quantumr. Fabrik): ", "Paraniden",
     'P'},
    {"Split erzbasierende Level 3 Fabriken (z.B. Geschuetzturmfabrik): ",
     "Split siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): ", "Split", 'S'},
    {"Teladianische erzbasierende Level 3 Fabriken (z.B. SQUASH-Minenanlage): ",
     "Teladianische siliziumbasierende Level 3 Fabriken (z.B. Computerwerk): ", "Teladi", 'T'},
}};

// The extra races, named (answer j to the -or question) and numbered (answer n).
constexpr std::array<Race, kAllRaces - kMainRaces> kNamedExtraRaces{{
    {"Piraten erzbasierende Level 3 Fabriken: ", "Piraten siliziumbasierende Level 3 Fabriken: ",
     "Piraten", 'V'},
    {"Xenon erzbasierende Level 3 Fabriken: ", "Xenon siliziumbasierende Level 3 Fabriken: ",
     "Xenon", 'X'},
    {"Khaak erzbasierende Level 3 Fabriken (z.B. GKE-Schmiede): ",
     "Khaak siliziumbasierende Level 3 Fabriken: ", "Khaak", 'K'},
    {"Yaki erzbasierende Level 3 Fabriken (z.B. Raketenfabrik Disruptorrakete): ",
     "Yaki siliziumbasierende Level 3 Fabriken: ", "Yaki", 'Y'},
    {"Terranische erzbasierende Level 3 Fabriken (z.B. Raketenfabrik Hammerhai): ",
     "Terranische siliziumbasierende Level 3 Fabriken: ", "Terraner", 'E'},
}};

// The dump letters equal those of the named table entry by entry, so a dump line looks the same
// whichever table supplied the prompts.
constexpr std::array<Race, kAllRaces - kMainRaces> kNumberedExtraRaces{{
    {"Rasse1 erzbasierende Level 3 Fabriken: ", "Rasse1 siliziumbasierende Level 3 Fabriken: ",
     "Rasse1", 'V'},
    {"Rasse2 erzbasierende Level 3 Fabriken: ", "Rasse2 siliziumbasierende Level 3 Fabriken: ",
     "Rasse2", 'X'},
    {"Rasse3 erzbasierende Level 3 Fabriken: ", "Rasse3 siliziumbasierende Level 3 Fabriken: ",
     "Rasse3", 'K'},
    {"Rasse4 erzbasierende Level 3 Fabriken: ", "Rasse4 siliziumbasierende Level 3 Fabriken: ",
     "Rasse4", 'Y'},
    {"Rasse5 erzbasierende Level 3 Fabriken: ", "Rasse5 siliziumbasierende Level 3 Fabriken: ",
     "Rasse5", 'E'},
}};

// Takes an index from 0 up to, but not including, kAllRaces. With five main races, index 7 is
// entry 2 of an extra table. Any answer other than j selects the numbered names.
const Race& raceAt(const RunOptions& options, int race) {
  if (race < kMainRaces) return kMainRaceList[static_cast<std::size_t>(race)];
  const auto extra = static_cast<std::size_t>(race - kMainRaces);
  return options.nameExtraRaces == 'j' ? kNamedExtraRaces[extra] : kNumberedExtraRaces[extra];
}

// The answer u has no case of its own and ends in the default, as would any letter that the
// question does not offer.
std::string_view crystalRaceWord(char crystalRace) {
  switch (crystalRace) {
    case 'a':
      return "Argonen";
    case 'b':
      return "Boronen";
    case 'p':
      return "Paraniden";
    case 's':
      return "Split";
    case 't':
      return "Teladi";
    default:
      return "-keine Zuordnung-";
  }
}

// The ore-based and then the silicon-based factories of five races, one race a line.
void appendRaceCounts(std::string& block, std::span<const Race, 5> names,
                      std::span<const RaceBlock, 5> races) {
  block += "\n\n\nLevel 3 Fabriken (Erz):\n";
  // The names and the counts are matched by position, so the caller must pass a table and a part
  // of plan.races that cover the same five races.
  for (std::size_t i = 0; i < races.size(); ++i) {
    block += '\n';
    block += names[i].transcriptName.text();
    appendFormat(block, ": %i", races[i].oreBased);
  }
  block += "\n\n\nLevel 3 Fabriken (Silizium):\n";
  for (std::size_t i = 0; i < races.size(); ++i) {
    block += '\n';
    block += names[i].transcriptName.text();
    appendFormat(block, ": %i", races[i].siliconBased);
  }
}

// Collects everything in one string and appends it with a single write, after the mine and plant
// answers already in the transcript.
void writeTranscriptBlock(const RunOptions& options, const PlanState& plan, Files& files) {
  std::string block = format(
      "\n\n\nGefechtskopffabriken: %i\nKampfdrohnenmanufakturen: %i\n"
      "Satellitenfertigungen (beide Typen): %i",
      plan.warheadFabs, plan.droneFabs, plan.satelliteFabs);
  const std::span<const RaceBlock> races(plan.races);
  appendRaceCounts(block, kMainRaceList, races.first<kMainRaces>());
  // Without the extra races their questions were not asked, so the block leaves them out instead
  // of listing zeros.
  if (options.extraRaces) {
    appendRaceCounts(block, options.nameExtraRaces == 'j' ? kNamedExtraRaces : kNumberedExtraRaces,
                     races.last<kAllRaces - kMainRaces>());
  }
  block += "\n\n\nRassenzuordnung der Kristallfabriken: ";
  block += crystalRaceWord(plan.crystalRace);
  files.writeRecord(kTranscriptFile, Mode::Append, block);
}

}  // namespace

void askLevel3Inputs(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  console.askAbout(askingAbout(InputTopic::SpecialFactories));
  console.print("\nGefechtskopffabriken: ");
  console.readNumber(plan.warheadFabs);
  // Derived from the stored count right after reading, so the two agree even when a failed answer
  // leaves the earlier count in place.
  plan.warheadSurplus = surplusUnits(plan.warheadFabs);
  console.print("Kampfdrohnenmanufakturen: ");
  console.readNumber(plan.droneFabs);
  plan.droneSurplus = surplusUnits(plan.droneFabs);
  console.print("Satellitenfertigungen (beide Typen): ");
  console.readNumber(plan.satelliteFabs);
  plan.satelliteSurplus = surplusUnits(plan.satelliteFabs);

  // Entries beyond this limit are left untouched here. The energy sum still adds the totals of all
  // entries of plan.races, so unasked races count with whatever they already hold.
  const int races = options.extraRaces ? kAllRaces : kMainRaces;
  for (int race = 0; race < races; ++race) {
    const Race& prompts = raceAt(options, race);
    RaceBlock& block = plan.races[static_cast<std::size_t>(race)];
    // Built anew for each race, so the silicon mark set for the second question does not carry
    // over to the next race's ore question.
    InputGroup group = askingAbout(InputTopic::Level3);
    group.race = prompts.transcriptName.text();
    console.askAbout(group);
    console.print(prompts.orePrompt);
    console.readNumber(block.oreBased);
    group.siliconBased = true;
    console.askAbout(group);
    console.print(prompts.siliconPrompt);
    console.readNumber(block.siliconBased);
    block.total = i32::add(block.oreBased, block.siliconBased);
    block.surplus = surplusUnits(block.total);
    // Only dump output may follow this line in the loop, as everything below is skipped without
    // the dump.
    if (!options.dumpVariables) continue;
    std::string record;
    // The special factories go in front of the first race's record and share its write. With 2 ore
    // and 3 silicon factories the Argon part then begins "A: WF2 OF3 NF5".
    if (race == 0) {
      record = format("\n\nGKF: %i 2O%i\nKDF: %i 2O%i\nSBF: %i 2O%i", plan.warheadFabs,
                      plan.warheadSurplus, plan.droneFabs, plan.droneSurplus, plan.satelliteFabs,
                      plan.satelliteSurplus);
    }
    appendFormat(record, "\n%c: WF%i OF%i NF%i 2O%i", prompts.dumpLetter, block.oreBased,
                 block.siliconBased, block.total, block.surplus);
    channels.files.writeRecord(kDumpFile, Mode::Append, record);
  }

  console.askAbout(askingAbout(InputTopic::CrystalRace));
  console.print("Von welchem Volk werden die Kristallfabriken genommen?\n");
  // The answer is one of these six letters, and the crystal planning picks its labels by it. If
  // the input ends at this question, the run stops with status 1: the transcript then lacks the
  // block below, while the dump records of the races have already been written.
  plan.crystalRace = console.askChoice(
      "(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) ", "abpstu");

  if (options.echoInputs == 'j') writeTranscriptBlock(options, plan, channels.files);
  if (options.dumpVariables) {
    channels.files.writeRecord(kDumpFile, Mode::Append,
                               format("\n\n%c", toUpperAscii(plan.crystalRace)));
  }
}

}  // namespace wvp
