// The whole-run scenarios under tests/golden, read as the tests, the bench and the fuzz seeds
// need them.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_GOLDEN_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_GOLDEN_H_

#include <string>
#include <vector>

#include "support/memory_channels.h"

namespace wvp {

// The bytes of the file at `path`, empty when there is none.
std::string readFile(const std::string& path);

// The folder of the scenarios.
std::string goldenDir();

struct Scenario {
  std::string name;
  std::vector<std::string> args;
  std::string input;
  FileMap before;  // the files in the working directory before the run
  std::string output;
  std::string error;
  int exitStatus = 0;
  FileMap files;       // every file in the working directory after the run
  int linesRead = -1;  // the input lines the run takes, one per read of a terminal
};

// Read from the folder each time, so that a new scenario runs at the next test run.
std::vector<std::string> scenarioNames();
Scenario loadScenario(const std::string& name);
// The same from a scenario folder anywhere.
Scenario loadScenarioAt(const std::string& folder);

// The bytes of file `name`, empty when there is none.
std::string fileIn(const FileMap& files, std::string_view name);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_GOLDEN_H_
