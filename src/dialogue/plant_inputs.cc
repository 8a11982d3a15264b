// The first half of the dialogue: solar plants, mine yields, level-1 and level-2 factories.
#include "run/int32.h"
#include "run/steps.h"

namespace wvp {
namespace {

int32_t weighted(const SizeTriple& sizes) {
  return i32::sum(i32::mul(2, sizes.m), i32::mul(5, sizes.l), i32::mul(10, sizes.xl));
}

}  // namespace

void askPlantAndMineInputs(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  const bool transcript = options.echoInputs == 'j';
  auto writeTranscript = [&](Mode mode, const std::string& text) {
    if (transcript) channels.files.writeRecord(kTranscriptFile, mode, text);
  };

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

  // Each mine answer is weighted into its total and then forgotten; zero before every prompt,
  // so a failed answer adds nothing.
  int32_t enteredYield = 0;
  auto askYield = [&](const char* prompt, int32_t weight, Mode mode, auto transcriptFormat,
                      int32_t& total) {
    console.print(prompt);
    console.readNumber(enteredYield);
    writeTranscript(mode, format(transcriptFormat, enteredYield));
    total = i32::add(total, i32::mul(weight, enteredYield));
    enteredYield = 0;
  };
  plan.oreYieldUnits = 0;
  askYield("\nErzminen M Ausbeute: ", 2, Mode::Truncate,
           FormatString<int32_t>("Erzminen Ausbeute:\n\nTyp M: %i"), plan.oreYieldUnits);
  askYield("Erzminen L Ausbeute: ", 5, Mode::Append, FormatString<int32_t>("\nTyp L: %i"),
           plan.oreYieldUnits);
  if (options.largeVariants) {
    askYield("Erzminen XL Ausbeute: ", 10, Mode::Append, FormatString<int32_t>("\nTyp XL: %i"),
             plan.oreYieldUnits);
  }
  plan.siliconYieldUnits = 0;
  askYield("Siliziumminen M Ausbeute: ", 2, Mode::Append,
           FormatString<int32_t>("\n\n\nSiliziumminen Ausbeute:\n\nTyp M: %i"),
           plan.siliconYieldUnits);
  askYield("Siliziumminen L Ausbeute: ", 5, Mode::Append, FormatString<int32_t>("\nTyp L: %i"),
           plan.siliconYieldUnits);
  if (options.largeVariants) {
    askYield("Siliziumminen XL Ausbeute: ", 10, Mode::Append, FormatString<int32_t>("\nTyp XL: %i"),
             plan.siliconYieldUnits);
  }

  // Receives the level-1 answers and then, without being cleared, the level-2 answers.
  SizeTriple enteredSizes;
  console.print("\nLevel 1 Fabriken Typ M: ");
  console.readNumber(enteredSizes.m);
  console.print("Level 1 Fabriken Typ L: ");
  console.readNumber(enteredSizes.l);
  writeTranscript(Mode::Append,
                  format("\n\n\nSonnenkraftwerke:\n\nTyp M: %i\nTyp L: %i\nTyp XL: %i\n\n\n"
                         "Level 1 Fabriken:\n\nTyp M: %i\nTyp L: %i",
                         plan.solarPlants.m, plan.solarPlants.l, plan.solarPlants.xl,
                         enteredSizes.m, enteredSizes.l));
  if (options.largeVariants) {
    console.print("Level 1 Fabriken Typ XL: ");
    console.readNumber(enteredSizes.xl);
    writeTranscript(Mode::Append, format("\nTyp XL: %i", enteredSizes.xl));
  }
  plan.level1Units = weighted(enteredSizes);
  if (options.dumpVariables) {
    channels.files.writeRecord(
        kDumpFile, Mode::Append,
        format("\n\nSKW: M:%i L:%i XL:%i\n\nL1: M%i L%i XL%i G%i", plan.solarPlants.m,
               plan.solarPlants.l, plan.solarPlants.xl, enteredSizes.m, enteredSizes.l,
               enteredSizes.xl, plan.level1Units));
  }

  // Ends a run of failed answers, which would otherwise reach every later prompt.
  console.discardPendingInput();
  console.print("Level 2 (+L1) Fabriken Typ M: ");
  console.readNumber(enteredSizes.m);
  console.print("Level 2 (+L1) Fabriken Typ L: ");
  console.readNumber(enteredSizes.l);
  writeTranscript(Mode::Append, format("\n\n\nLevel 2 (+L1) Fabriken\n\nTyp M: %i\nTyp L: %i",
                                       enteredSizes.m, enteredSizes.l));
  if (options.largeVariants) {
    console.print("Level 2 (+L1) Fabriken Typ XL: ");
    console.readNumber(enteredSizes.xl);
    writeTranscript(Mode::Append, format("\nTyp XL: %i", enteredSizes.xl));
  }
  plan.level2Units = weighted(enteredSizes);
  if (options.dumpVariables) {
    channels.files.writeRecord(kDumpFile, Mode::Append,
                               format("\nL2: M%i L%i XL%i G%i", enteredSizes.m, enteredSizes.l,
                                      enteredSizes.xl, plan.level2Units));
  }
}

}  // namespace wvp
