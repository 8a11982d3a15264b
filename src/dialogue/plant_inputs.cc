#include "dialogue/plant_inputs.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "planning/flow_sink.h"
#include "planning/int32.h"
#include "run/group_ids.h"

namespace wvp {
namespace {

// The units of one M, L and XL mine or factory.
constexpr std::array<int32_t, 3> kUnitsPerSize{2, 5, 10};

struct MineQuestions {
  InputTopic topic;
  std::string_view group;                   // where a report keeps the yields as entered
  std::array<std::string_view, 3> prompts;  // M, L, XL
  Text transcriptHeading;
  Mode transcriptMode;  // the ore yields start the transcript
};

constexpr MineQuestions kOreMines{
    InputTopic::OreMines,
    group::kOreMines,
    {"\nErzminen M Ausbeute: ", "Erzminen L Ausbeute: ", "Erzminen XL Ausbeute: "},
    "Erzminen Ausbeute:\n\n",
    Mode::Truncate};
constexpr MineQuestions kSiliconMines{
    InputTopic::SiliconMines,
    group::kSiliconMines,
    {"Siliziumminen M Ausbeute: ", "Siliziumminen L Ausbeute: ", "Siliziumminen XL Ausbeute: "},
    "\n\n\nSiliziumminen Ausbeute:\n\n",
    Mode::Append};

constexpr std::array<FormatString<int32_t>, 3> kTranscriptLines{"Typ M: %i", "\nTyp L: %i",
                                                                "\nTyp XL: %i"};

int32_t weighted(const SizeTriple& sizes) {
  return i32::sum(i32::mul(kUnitsPerSize[0], sizes.m), i32::mul(kUnitsPerSize[1], sizes.l),
                  i32::mul(kUnitsPerSize[2], sizes.xl));
}

// Asks for the total yield of each size of one kind of mine (XL only with -xl) and returns
// them weighted into units. Each answer goes to the transcript as it is given.
int32_t askMineYields(const MineQuestions& questions, const RunOptions& options,
                      Channels& channels) {
  const bool transcript = options.echoInputs == 'j';
  const std::size_t sizes = options.largeVariants ? 3 : 2;
  int32_t units = 0;
  std::array<int32_t, 3> yields{};  // M, L, XL
  channels.console.askAbout(askingAbout(questions.topic));
  for (std::size_t size = 0; size < sizes; ++size) {
    int32_t& entered = yields[size];  // 0 so that a failed answer adds nothing
    channels.console.print(questions.prompts[size]);
    channels.console.readNumber(entered);
    units = i32::add(units, i32::mul(kUnitsPerSize[size], entered));
    if (!transcript) continue;
    std::string record(size == 0 ? questions.transcriptHeading.text() : "");
    appendFormat(record, kTranscriptLines[size], entered);
    channels.files.writeRecord(kTranscriptFile, size == 0 ? questions.transcriptMode : Mode::Append,
                               record);
  }
  if (channels.report != nullptr) {
    keepEntered(questions.group, yields[0], yields[1],
                options.largeVariants ? std::optional(yields[2]) : std::nullopt, *channels.report);
  }
  return units;
}

// Asks for the M, L and (with -xl) XL factories of one level into `sizes`, where a failed
// answer leaves what was there. The transcript gets the M and L answers after `heading`.
void askFactorySizes(const std::array<std::string_view, 3>& prompts, std::string heading,
                     SizeTriple& sizes, const RunOptions& options, Channels& channels) {
  const bool transcript = options.echoInputs == 'j';
  channels.console.print(prompts[0]);
  channels.console.readNumber(sizes.m);
  channels.console.print(prompts[1]);
  channels.console.readNumber(sizes.l);
  if (transcript) {
    appendFormat(heading, "Typ M: %i\nTyp L: %i", sizes.m, sizes.l);
    channels.files.writeRecord(kTranscriptFile, Mode::Append, heading);
  }
  if (!options.largeVariants) return;
  channels.console.print(prompts[2]);
  channels.console.readNumber(sizes.xl);
  if (transcript) {
    channels.files.writeRecord(kTranscriptFile, Mode::Append, format("\nTyp XL: %i", sizes.xl));
  }
}

}  // namespace

void askPlantAndMineInputs(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  Files& files = channels.files;

  console.askAbout(askingAbout(InputTopic::SolarPlants));
  console.print("Sonnenkraftwerke M: ");
  console.readNumber(plan.solarPlants.m);
  plan.enteredSolarCapacity = i32::mul(276, plan.solarPlants.m);
  console.print("Sonnenkraftwerke L: ");
  console.readNumber(plan.solarPlants.l);
  plan.enteredLargeSolarOdd = plan.solarPlants.l % 2;
  plan.enteredSolarCapacity =
      i32::add(plan.enteredSolarCapacity, i32::mul(690, plan.solarPlants.l));
  console.print("Sonnenkraftwerke XL: ");
  console.readNumber(plan.solarPlants.xl);
  plan.enteredSolarCapacity =
      i32::add(plan.enteredSolarCapacity, i32::mul(1380, plan.solarPlants.xl));

  plan.oreYieldUnits = askMineYields(kOreMines, options, channels);
  plan.siliconYieldUnits = askMineYields(kSiliconMines, options, channels);

  // Receives the level-1 answers and then, without being cleared, the level-2 answers.
  SizeTriple enteredSizes;
  console.askAbout(askingAbout(InputTopic::Level1));
  askFactorySizes(
      {"\nLevel 1 Fabriken Typ M: ", "Level 1 Fabriken Typ L: ", "Level 1 Fabriken Typ XL: "},
      format("\n\n\nSonnenkraftwerke:\n\nTyp M: %i\nTyp L: %i\nTyp XL: %i\n\n\n"
             "Level 1 Fabriken:\n\n",
             plan.solarPlants.m, plan.solarPlants.l, plan.solarPlants.xl),
      enteredSizes, options, channels);
  plan.level1Units = weighted(enteredSizes);
  if (options.dumpVariables) {
    files.writeRecord(kDumpFile, Mode::Append,
                      format("\n\nSKW: M:%i L:%i XL:%i\n\nL1: M%i L%i XL%i G%i", plan.solarPlants.m,
                             plan.solarPlants.l, plan.solarPlants.xl, enteredSizes.m,
                             enteredSizes.l, enteredSizes.xl, plan.level1Units));
  }

  // Ends a run of failed answers, which would otherwise reach every later prompt.
  console.discardPendingInput();
  console.askAbout(askingAbout(InputTopic::Level2));
  askFactorySizes({"Level 2 (+L1) Fabriken Typ M: ", "Level 2 (+L1) Fabriken Typ L: ",
                   "Level 2 (+L1) Fabriken Typ XL: "},
                  "\n\n\nLevel 2 (+L1) Fabriken\n\n", enteredSizes, options, channels);
  plan.level2Units = weighted(enteredSizes);
  if (options.dumpVariables) {
    files.writeRecord(kDumpFile, Mode::Append,
                      format("\nL2: M%i L%i XL%i G%i", enteredSizes.m, enteredSizes.l,
                             enteredSizes.xl, plan.level2Units));
  }
}

}  // namespace wvp
