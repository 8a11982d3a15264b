#include "run/closing_hints.h"

#include <string_view>

namespace wvp {
namespace {

struct ClosingHint {
  bool resultFile;
  bool extraRaces;
  std::string_view text;
};

// The hints point to -d first, then to -or, then to -xl; with -xl there is none.
constexpr ClosingHint kHints[] = {
    {false, false,
     "\n\nMit dem Kommandozeilenparameter '-d' gibt das\nProgramm die Ergebnisse in einer Datei "
     "aus"},
    {true, false,
     "\n\nMit dem Kommandozeilenparameter '-or' werden\nder Berechnung 5 weitere Rassen "
     "hinzugefuegt"},
    {true, true,
     "\n\nMit dem Kommandozeilenparameter '-xl' rechnet das Programm auch mit\nden fehlenden L "
     "und XL Varianten von Minen, Nahrungs- und Kristallfabriken"},
};

}  // namespace

void printClosingHints(const RunOptions& options, const PlanState& plan, Console& console) {
  if (!options.largeVariants) {
    for (const ClosingHint& hint : kHints) {
      if (hint.resultFile == options.resultFile && hint.extraRaces == options.extraRaces) {
        console.print(hint.text);
      }
    }
  }
  // A silicon demand of 0 has shown its own credit with the no-silicon line.
  if (plan.siliconDemand > 0) {
    console.print("\n\n\nWerksverbundplan Version 1.7, Team Werksverbundplan");
  }
}

}  // namespace wvp
