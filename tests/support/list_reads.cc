// Lists the console reads of a scenario's run, as the page's console device records them: the
// exit status, then one line per read with the kind of answer it asked for. A choice whose
// answer was refused is asked again: that read is marked so.
//
//   wvp_list_reads tests/golden/example_plan
//   exit 0
//   whole
//   ...
//   choice jn
//   choice jn again
//   closing
//
// fuzz/make_seeds.py builds the seeds of the console reads from this.
#include <cstdio>
#include <string>
#include <vector>

#include "answers_device.h"
#include "run/console.h"
#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace {

std::string kindName(const wvp::ServedRead& read) {
  switch (read.kind) {
    case wvp::InputKind::WholeNumber:
      return "whole";
    case wvp::InputKind::RealNumber:
      return "real";
    case wvp::InputKind::Choice:
      return "choice " + read.choices;
    case wvp::InputKind::ClosingWait:
      return "closing";
  }
  return "unknown";
}

// Whether `read` asks again the question of `before`, since the answer to it was refused.
bool asksAgain(const wvp::ServedRead& before, const wvp::ServedRead& read) {
  if (before.kind != wvp::InputKind::Choice || read.kind != before.kind) return false;
  if (read.choices != before.choices || before.answer.empty()) return false;
  const char answer = wvp::toLowerAscii(before.answer[0]);
  return answer == '\0' || before.choices.find(answer) == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wvp_list_reads SCENARIO_FOLDER\n");
    return 2;
  }
  const wvp::Scenario scenario = wvp::loadScenarioAt(argv[1]);
  // Read as a file is read: the end of the answers is the end of input.
  wvp::AnswersDevice console(scenario.input, /*inputEnds=*/true);
  wvp::MemoryFileSystem files;
  files.files = scenario.before;
  const int status = wvp::run(scenario.args, console, files);
  std::printf("exit %d\n", status);
  const std::vector<wvp::ServedRead>& reads = console.reads();
  for (std::size_t i = 0; i < reads.size(); ++i) {
    const bool again = i > 0 && asksAgain(reads[i - 1], reads[i]);
    std::printf("%s%s\n", kindName(reads[i]).c_str(), again ? " again" : "");
  }
  return 0;
}
