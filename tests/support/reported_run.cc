/*
 * Runs the program over strings and files in memory and gathers its results beside the scenario it
 * ran on.
 */
#include "support/reported_run.h"

#include <utility>

#include "run/run.h"

namespace wvp {
namespace {

ReportedRun runOn(Scenario scenario) {
  ReportedRun run;
  run.scenario = std::move(scenario);
  StringConsoleDevice console(run.scenario.input);
  MemoryFileSystem files;
  // A copy, so that scenario.before still shows the state before the run.
  files.files = run.scenario.before;
  run.status = wvp::run(run.scenario.args, console, files, &run.report);
  run.output = console.output();
  run.files = files.files;
  run.linesRead = console.linesRead();
  return run;
}

}  // namespace

ReportedRun runWithReport(const std::string& scenarioName) {
  return runOn(loadScenario(scenarioName));
}

// Only arguments and input are filled in; the expected results keep their defaults and say nothing
// about this run.
ReportedRun runWithReport(std::vector<std::string> args, std::string input) {
  Scenario scenario;
  scenario.args = std::move(args);
  scenario.input = std::move(input);
  return runOn(std::move(scenario));
}

}  // namespace wvp
