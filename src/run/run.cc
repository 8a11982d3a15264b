#include "run/run.h"

#include <vector>

#include "run/steps.h"

namespace wvp {

void printBanner(Channels& channels) {
  channels.console.print<
      "Werksverbundplan\nVersion 1.7\n"
      "Autor: Team Werksverbundplan"
      "\n\n\nBedienung:\n\n"
      "Einfach die Anzahl der jeweiligen Verkaufsproduktfabriken eingeben.\n\n"
      "Bei den Minen muss jeweils die Gesamtausbeute\ndes jeweiligen Typs eingegeben werden\n\n"
      "L2 (+L1) Fabriken sind Level-2 Fabriken mit zugehoeriger\n"
      "Level-1 Fabrik (z.B. Raumspritbrennerei und Agrarzentrum)\n\n"
      "ACHTUNG: Mit Ausnahme der Sonnenkraftwerke, erscheinen die\n"
      "         eingegebenen Fabriken NICHT in der Enduebersicht.\n\n\n">();
}

void writeDumpHeader(const RunOptions& options, Channels& channels) {
  if (!options.dumpVariables) return;
  Record header = channels.files.record();
  header.add<"Kommandozeilenparameter: BR">();
  if (options.helpRequested) header.add<" H">();
  if (options.largeVariants) header.add<" XL">();
  if (options.extraRaces) header.add<" OR%c">(options.nameExtraRaces);
  if (options.resultFile) header.add<" D">();
  if (options.manualValues) header.add<" M">();
  if (options.showSpareCapacity) header.add<" ES">();
  channels.files.writeRecord(kDumpFile, Mode::Truncate, header);
}

void awaitClosing(Channels& channels) {
  channels.console.print<"\n\nZum Beenden Enter druecken">();
  // The first read normally takes the line end of the last answer; the second waits for Enter.
  char ignored = '\0';
  channels.console.readChar(ignored);
  channels.console.readChar(ignored);
}

int run(std::span<const char* const> args, ConsoleDevice& consoleDevice, FileSystem& fileSystem) {
  Console console(consoleDevice);
  Files files(fileSystem, console);
  Channels channels{console, files};
  RunOptions options;
  PlanState plan;
  int status = 0;
  try {
    printBanner(channels);
    evaluateSwitches(args, options, channels);
    writeDumpHeader(options, channels);
    askPlantAndMineInputs(options, plan, channels);
    askLevel3Inputs(options, plan, channels);
    planSolarPlants(options, plan, channels);
    planFoodChains(options, plan, channels);
    planMineRequirements(options, plan, channels);
    writeLegend(options, channels);
    printClosingHints(options, plan, channels);
    awaitClosing(channels);
  } catch (const InputEnded&) {
    console.reportError("werksverbundplan: Eingabe beendet vor der Antwort auf eine Frage\n");
    status = 1;
  }
  console.flush();
  return files.recordLost() ? 1 : status;
}

int run(std::span<const std::string> args, ConsoleDevice& console, FileSystem& fileSystem) {
  std::vector<const char*> texts;
  texts.reserve(args.size());
  for (const std::string& arg : args) texts.push_back(arg.c_str());
  return run(texts, console, fileSystem);
}

}  // namespace wvp
