/*
 * Carries one planning run from the banner to the exit status. Options and plan state start out
 * fresh here and pass from step to step: switches first, then the questions, the planning, the
 * legend and the closing hints. An exception caught here skips the remaining steps, yet the files
 * are still released and the console flushed. The status is 1 when input ends early, a line is too
 * long, memory runs out, console output fails or a record is lost.
 */
#include "run/run.h"

#include <new>

#include "dialogue/level3_inputs.h"
#include "dialogue/plant_inputs.h"
#include "planning/energy_balance.h"
#include "planning/food_chains.h"
#include "planning/int32.h"
#include "planning/mine_requirements.h"
#include "run/banner.h"
#include "run/channels.h"
#include "run/closing_hints.h"
#include "run/io/failure_reason.h"
#include "run/legend.h"
#include "run/run_state.h"
#include "run/switches.h"

namespace wvp {
namespace {

// A constant, so that naming the lack of memory does not need a new string built here.
constexpr std::string_view kOutOfMemory = "werksverbundplan: kein Speicher mehr\n";

void printBanner(Console& console) {
  console.print(
      "Werksverbundplan\nVersion 1.7\n"
      "Autor: Team Werksverbundplan"
      "\n\n\nBedienung:\n\n");
  console.print(kOperatingNotes);
  console.print("\n\n");
  console.print(kOperatingWarning);
  console.print("\n\n\n");
}

void writeDumpHeader(const RunOptions& options, Files& files) {
  if (!options.dumpVariables) return;
  // The order is fixed here, whatever order the switches were typed in: with only resultFile and
  // manualValues set besides the dump, the header reads "Kommandozeilenparameter: BR D M".
  std::string header = "Kommandozeilenparameter: BR";
  if (options.helpRequested) header += " H";
  if (options.largeVariants) header += " XL";
  if (options.extraRaces) appendFormat(header, " OR%c", options.nameExtraRaces);
  if (options.resultFile) header += " D";
  if (options.manualValues) header += " M";
  if (options.showSpareCapacity) header += " ES";
  files.writeRecord(kDumpFile, Mode::Truncate, header);
}

void awaitClosing(Console& console) {
  console.print("\n\nZum Beenden Enter druecken");
  // The first read normally takes the line end of the last answer; the second waits for Enter.
  char ignored = '\0';
  console.readChar(ignored);
  console.readChar(ignored);
}

}  // namespace

int run(std::span<const std::string> args, ConsoleDevice& consoleDevice, FileSystem& fileSystem,
        RunReport* report) {
  Console console(consoleDevice);
  Files files(fileSystem, console);
  Channels channels{console, files, report};
  const i32::WrapCount wraps;
  RunOptions options;
  PlanState plan;
  int status = 0;
  try {
    printBanner(console);
    evaluateSwitches(args, options, channels);
    writeDumpHeader(options, files);
    askPlantAndMineInputs(options, plan, channels);
    askLevel3Inputs(options, plan, channels);
    planSolarPlants(options, plan, channels);
    planFoodChains(options, plan, channels);
    planMineRequirements(options, plan, channels);
    writeLegend(options, files);
    printClosingHints(options, plan, console);
    // A window left open at the closing prompt holds no file.
    files.releaseAll();
    awaitClosing(console);
  } catch (const InputEnded&) {
    console.reportError("werksverbundplan: Eingabe beendet vor der Antwort auf eine Frage\n");
    status = 1;
  } catch (const LineTooLong&) {
    console.reportError("werksverbundplan: Eingabezeile laenger als 1 MiB\n");
    status = 1;
  } catch (const std::bad_alloc&) {
    console.reportError(kOutOfMemory);
    status = 1;
  }
  // Closed here, before the exit status is decided, so that a close that fails still counts.
  try {
    // An exception may have skipped the release before the closing prompt, so it is asked for
    // again on every path.
    files.releaseAll();
  } catch (const std::bad_alloc&) {
    console.reportError(kOutOfMemory);
    status = 1;
  }
  if (report != nullptr) report->wraps = wraps.count();
  // Flushed before the error is looked at, so that a failure of the last output counts too.
  console.flush();
  if (console.outputError() != 0) {
    try {
      console.reportError("werksverbundplan: Konsolenausgabe nicht vollstaendig geschrieben: " +
                          failureReason(console.outputError()) + "\n");
    } catch (const std::bad_alloc&) {
      // Joining the message above may itself run out of memory; the constant text then takes its
      // place.
      console.reportError(kOutOfMemory);
    }
    status = 1;
  }
  // A lost record turns even an otherwise successful run into a failed one.
  return files.recordLost() ? 1 : status;
}

}  // namespace wvp
