#include "run/switches.h"

#include "run/readme.h"

namespace wvp {
namespace {

// A switch given twice asks its question only once.
void askOnce(char& answer, std::string_view prompt, Console& console) {
  if (answer != 'j' && answer != 'n') {
    console.askAbout(askingAbout(InputTopic::Switch));
    answer = console.askChoice(prompt, "jn");
  }
}

struct Switch {
  char second;  // lower case; matched in either case
  char third;   // '\0' when the third character is not examined
  void (*apply)(RunOptions& options, Channels& channels);
};

// Tested in this order; their second characters differ, so an argument selects at most one.
constexpr Switch kSwitches[] = {
    {'h', '\0',
     [](RunOptions& options, Channels& channels) {
       writeReadme(channels.files);
       options.helpRequested = true;
     }},
    {'b', 'r', [](RunOptions& options, Channels&) { options.dumpVariables = true; }},
    {'x', 'l', [](RunOptions& options, Channels&) { options.largeVariants = true; }},
    {'o', 'r',
     [](RunOptions& options, Channels& channels) {
       askOnce(options.nameExtraRaces, "Zusaetzliche Voelker mit Namen versehen? (j/n) ",
               channels.console);
       options.extraRaces = true;
     }},
    {'d', '\0',
     [](RunOptions& options, Channels& channels) {
       askOnce(options.echoInputs, "Eingaben ebenfalls in einer Datei ausgeben? (j/n) ",
               channels.console);
       options.resultFile = true;
     }},
    {'m', '\0', [](RunOptions& options, Channels&) { options.manualValues = true; }},
    {'e', 's', [](RunOptions& options, Channels&) { options.showSpareCapacity = true; }},
};

// The switch is named by the argument's second and third characters, whatever the first is.
// The argument is read as the C string the system hands over, up to its first NUL.
bool selects(const Switch& entry, const char* arg) {
  if (arg[0] == '\0' || toLowerAscii(arg[1]) != entry.second) return false;
  return entry.third == '\0' || toLowerAscii(arg[2]) == entry.third;
}

}  // namespace

void evaluateSwitches(std::span<const std::string> args, RunOptions& options, Channels& channels) {
  for (const std::string& arg : args) {
    for (const Switch& entry : kSwitches) {
      if (selects(entry, arg.c_str())) {
        entry.apply(options, channels);
        break;
      }
    }
  }
}

}  // namespace wvp
