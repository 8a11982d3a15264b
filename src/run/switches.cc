// The command-line switches and the two questions that -or and -d ask.
#include <span>

#include "run/steps.h"

namespace wvp {
namespace {

struct Switch {
  char second;  // lower case; matched in either case
  char third;   // '\0' when the third character is not examined
  void (*apply)(RunOptions& options, Channels& channels);
};

// Tested in this order; their second characters differ, so an argument selects at most one.
constexpr Switch kSwitches[] = {
    {'h', '\0',
     [](RunOptions& options, Channels& channels) {
       writeReadme(channels);
       options.helpRequested = true;
     }},
    {'b', 'r', [](RunOptions& options, Channels&) { options.dumpVariables = true; }},
    {'x', 'l', [](RunOptions& options, Channels&) { options.largeVariants = true; }},
    {'o', 'r',
     [](RunOptions& options, Channels& channels) {
       if (options.nameExtraRaces != 'j' && options.nameExtraRaces != 'n') {
         options.nameExtraRaces =
             channels.console.askChoice("Zusaetzliche Voelker mit Namen versehen? (j/n) ", "jn");
       }
       options.extraRaces = true;
     }},
    {'d', '\0',
     [](RunOptions& options, Channels& channels) {
       if (options.echoInputs != 'j' && options.echoInputs != 'n') {
         options.echoInputs =
             channels.console.askChoice("Eingaben ebenfalls in einer Datei ausgeben? (j/n) ", "jn");
       }
       options.resultFile = true;
     }},
    {'m', '\0', [](RunOptions& options, Channels&) { options.manualValues = true; }},
    {'e', 's', [](RunOptions& options, Channels&) { options.showSpareCapacity = true; }},
};

// The switch is named by the argument's second and third characters, whatever the first is.
bool selects(const Switch& entry, const char* arg) {
  if (arg[0] == '\0' || toLowerAscii(arg[1]) != entry.second) return false;
  return entry.third == '\0' || toLowerAscii(arg[2]) == entry.third;
}

}  // namespace

void evaluateSwitches(std::span<const char* const> args, RunOptions& options, Channels& channels) {
  for (const char* const arg : args) {
    for (const Switch& entry : kSwitches) {
      if (selects(entry, arg)) {
        entry.apply(options, channels);
        break;
      }
    }
  }
}

}  // namespace wvp
