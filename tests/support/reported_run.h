// A whole run in-process with the report a front end asks for, over a golden scenario or over
// any arguments and input.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_REPORTED_RUN_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_REPORTED_RUN_H_

#include <string>
#include <vector>

#include "run/result_line.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace wvp {

struct ReportedRun {
  Scenario scenario;  // the arguments and input it ran on, and what the scenario expects
  RunReport report;
  int status = 0;
  std::string output;
  FileMap files;
  int linesRead = 0;
};

ReportedRun runWithReport(const std::string& scenarioName);
ReportedRun runWithReport(std::vector<std::string> args, std::string input);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_REPORTED_RUN_H_
