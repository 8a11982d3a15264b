// The first half of the dialogue: solar plants, mine yields, level-1 and level-2 factories.
#include "run/int32.h"
#include "run/steps.h"

namespace wvp {
namespace {

int32_t weighted(const SizeTriple& sizes) {
  return i32::sum(i32::mul(2, sizes.m), i32::mul(5, sizes.l), i32::mul(10, sizes.xl));
}

// Reads one mine answer and weights it into `total`. The answer starts at zero, so a failed one
// adds nothing; it is returned for the transcript and then forgotten.
int32_t askYield(Console& console, std::string_view prompt, int32_t weight, int32_t& total) {
  int32_t enteredYield = 0;
  console.print(prompt);
  console.readNumber(enteredYield);
  total = i32::add(total, i32::mul(weight, enteredYield));
  return enteredYield;
}

}  // namespace

void askPlantAndMineInputs(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  Files& files = channels.files;
  const bool transcript = options.echoInputs == 'j';

  console.print<"Sonnenkraftwerke M: ">();
  console.readNumber(plan.solarPlants.m);
  plan.enteredSolarCapacity = i32::mul(276, plan.solarPlants.m);
  console.print<"Sonnenkraftwerke L: ">();
  console.readNumber(plan.solarPlants.l);
  plan.enteredLargeSolarOdd = plan.solarPlants.l % 2;
  plan.enteredSolarCapacity =
      i32::add(plan.enteredSolarCapacity, i32::mul(690, plan.solarPlants.l));
  console.print<"Sonnenkraftwerke XL: ">();
  console.readNumber(plan.solarPlants.xl);
  plan.enteredSolarCapacity =
      i32::add(plan.enteredSolarCapacity, i32::mul(1380, plan.solarPlants.xl));

  plan.oreYieldUnits = 0;
  int32_t yield = askYield(console, "\nErzminen M Ausbeute: ", 2, plan.oreYieldUnits);
  if (transcript) {
    files.writeRecord<"Erzminen Ausbeute:\n\nTyp M: %i">(kTranscriptFile, Mode::Truncate, yield);
  }
  yield = askYield(console, "Erzminen L Ausbeute: ", 5, plan.oreYieldUnits);
  if (transcript) files.writeRecord<"\nTyp L: %i">(kTranscriptFile, Mode::Append, yield);
  if (options.largeVariants) {
    yield = askYield(console, "Erzminen XL Ausbeute: ", 10, plan.oreYieldUnits);
    if (transcript) files.writeRecord<"\nTyp XL: %i">(kTranscriptFile, Mode::Append, yield);
  }
  plan.siliconYieldUnits = 0;
  yield = askYield(console, "Siliziumminen M Ausbeute: ", 2, plan.siliconYieldUnits);
  if (transcript) {
    files.writeRecord<"\n\n\nSiliziumminen Ausbeute:\n\nTyp M: %i">(kTranscriptFile, Mode::Append,
                                                                    yield);
  }
  yield = askYield(console, "Siliziumminen L Ausbeute: ", 5, plan.siliconYieldUnits);
  if (transcript) files.writeRecord<"\nTyp L: %i">(kTranscriptFile, Mode::Append, yield);
  if (options.largeVariants) {
    yield = askYield(console, "Siliziumminen XL Ausbeute: ", 10, plan.siliconYieldUnits);
    if (transcript) files.writeRecord<"\nTyp XL: %i">(kTranscriptFile, Mode::Append, yield);
  }

  // Receives the level-1 answers and then, without being cleared, the level-2 answers.
  SizeTriple enteredSizes;
  console.print<"\nLevel 1 Fabriken Typ M: ">();
  console.readNumber(enteredSizes.m);
  console.print<"Level 1 Fabriken Typ L: ">();
  console.readNumber(enteredSizes.l);
  if (transcript) {
    files.writeRecord<
        "\n\n\nSonnenkraftwerke:\n\nTyp M: %i\nTyp L: %i\nTyp XL: %i\n\n\n"
        "Level 1 Fabriken:\n\nTyp M: %i\nTyp L: %i">(
        kTranscriptFile, Mode::Append, plan.solarPlants.m, plan.solarPlants.l, plan.solarPlants.xl,
        enteredSizes.m, enteredSizes.l);
  }
  if (options.largeVariants) {
    console.print<"Level 1 Fabriken Typ XL: ">();
    console.readNumber(enteredSizes.xl);
    if (transcript) {
      files.writeRecord<"\nTyp XL: %i">(kTranscriptFile, Mode::Append, enteredSizes.xl);
    }
  }
  plan.level1Units = weighted(enteredSizes);
  if (options.dumpVariables) {
    files.writeRecord<"\n\nSKW: M:%i L:%i XL:%i\n\nL1: M%i L%i XL%i G%i">(
        kDumpFile, Mode::Append, plan.solarPlants.m, plan.solarPlants.l, plan.solarPlants.xl,
        enteredSizes.m, enteredSizes.l, enteredSizes.xl, plan.level1Units);
  }

  // Ends a run of failed answers, which would otherwise reach every later prompt.
  console.discardPendingInput();
  console.print<"Level 2 (+L1) Fabriken Typ M: ">();
  console.readNumber(enteredSizes.m);
  console.print<"Level 2 (+L1) Fabriken Typ L: ">();
  console.readNumber(enteredSizes.l);
  if (transcript) {
    files.writeRecord<"\n\n\nLevel 2 (+L1) Fabriken\n\nTyp M: %i\nTyp L: %i">(
        kTranscriptFile, Mode::Append, enteredSizes.m, enteredSizes.l);
  }
  if (options.largeVariants) {
    console.print<"Level 2 (+L1) Fabriken Typ XL: ">();
    console.readNumber(enteredSizes.xl);
    if (transcript) {
      files.writeRecord<"\nTyp XL: %i">(kTranscriptFile, Mode::Append, enteredSizes.xl);
    }
  }
  plan.level2Units = weighted(enteredSizes);
  if (options.dumpVariables) {
    files.writeRecord<"\nL2: M%i L%i XL%i G%i">(kDumpFile, Mode::Append, enteredSizes.m,
                                                enteredSizes.l, enteredSizes.xl, plan.level2Units);
  }
}

}  // namespace wvp
