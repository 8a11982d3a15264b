// Input that ends anywhere: every complete answers file of the golden scenarios, cut after each
// of its bytes, still gives a run that ends, with exit status 0, or 1 and its message when the
// cut left a question unanswered, and with well-formed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "run/run.h"
#include "support.h"
#include "support/memory_channels.h"

namespace wvp::robustness {
namespace {

// Notes at each request for a line how far the run had got: its records and its output.
class TracingConsoleDevice : public StringConsoleDevice {
 public:
  TracingConsoleDevice(std::string input, const RecordingFileSystem& files)
      : StringConsoleDevice(std::move(input)), files_(files) {}
  ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override {
    recordsAtRequest.push_back(files_.records().size());
    outputAtRequest.push_back(output().size());
    return StringConsoleDevice::read(buffer, size, request);
  }
  std::vector<std::size_t> recordsAtRequest;
  std::vector<std::size_t> outputAtRequest;

 private:
  const RecordingFileSystem& files_;
};

struct TracedRun {
  int status = 0;
  std::string output;
  std::string error;
  FileMap files;
  std::vector<WrittenRecord> records;
  std::vector<std::size_t> recordsAtRequest;
  std::vector<std::size_t> outputAtRequest;
};

TracedRun tracedRun(const Scenario& scenario, std::string input) {
  MemoryFileSystem memory;
  for (const auto& [name, bytes] : scenario.before) memory.files[name] = bytes;
  RecordingFileSystem files(memory);
  TracingConsoleDevice console(std::move(input), files);
  TracedRun result;
  result.status = run(scenario.args, console, files);
  result.output = console.output();
  result.error = console.error();
  result.files = FileMap(memory.files.begin(), memory.files.end());
  result.records = files.records();
  result.recordsAtRequest = console.recordsAtRequest;
  result.outputAtRequest = console.outputAtRequest;
  return result;
}

// The offset just past each input line, as the console receives the lines.
std::vector<std::size_t> lineEnds(const std::string& input) {
  std::vector<std::size_t> ends;
  for (std::size_t start = 0; start < input.size();) {
    const std::size_t newline = input.find('\n', start);
    start = newline == std::string::npos ? input.size() : newline + 1;
    ends.push_back(start);
  }
  return ends;
}

bool endsWithQuestion(const std::string& output) {
  return output.ends_with("(j/n) ") ||
         output.ends_with("(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) ");
}

class CutInputTest : public testing::TestWithParam<std::string> {};

TEST_P(CutInputTest, EveryCutEndsWithWellFormedFilesAndTheRightStatus) {
  const Scenario scenario = loadScenario(GetParam());
  const TracedRun full = tracedRun(scenario, scenario.input);
  ASSERT_EQ(full.status, 0);
  const std::vector<std::size_t> ends = lineEnds(scenario.input);

  std::vector<int> statuses;
  for (std::size_t cut = 0; cut <= scenario.input.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    const TracedRun part = tracedRun(scenario, scenario.input.substr(0, cut));
    statuses.push_back(part.status);

    if (part.status == 0) {
      EXPECT_EQ(part.error, "");
      EXPECT_TRUE(part.output.ends_with(kClosingPrompt));
    } else {
      EXPECT_EQ(part.status, 1);
      EXPECT_EQ(part.error, kInputEndedMessage);
      // Before the crystal-race answer the console shows only the banner and the prompts, none
      // of which depends on an answer.
      EXPECT_TRUE(endsWithQuestion(part.output));
      EXPECT_TRUE(full.output.starts_with(part.output));
    }
    for (const auto& [name, bytes] : part.files) {
      EXPECT_EQ(fileDefects(bytes), "") << name;
    }

    // Until the run asks for the line that the cut falls into, it has had the same input as the
    // full run, so it has printed and written the same. From there on answers may be missing or
    // cut short ("12" read as 1, "1.5" as 1.), and later records may carry other values.
    std::size_t line = 0;
    while (line < ends.size() && ends[line] <= cut) ++line;
    if (line >= full.recordsAtRequest.size()) {
      // The cut lies in input that the full run never read.
      EXPECT_EQ(part.output, full.output);
      EXPECT_EQ(part.records, full.records);
      continue;
    }
    const std::size_t sameRecords = full.recordsAtRequest[line];
    ASSERT_GE(part.records.size(), sameRecords);
    EXPECT_TRUE(std::equal(full.records.begin(),
                           full.records.begin() + static_cast<std::ptrdiff_t>(sameRecords),
                           part.records.begin()));
    EXPECT_EQ(part.output.substr(0, full.outputAtRequest[line]),
              full.output.substr(0, full.outputAtRequest[line]));
  }

  // Every run stops at a question until the cut takes in the accepted crystal-race answer, which
  // is the first character of its line; from that byte on every run ends normally.
  const auto firstNormal = std::find(statuses.begin(), statuses.end(), 0);
  ASSERT_NE(firstNormal, statuses.begin());
  ASSERT_NE(firstNormal, statuses.end());
  EXPECT_TRUE(std::all_of(statuses.begin(), firstNormal, [](int s) { return s == 1; }));
  EXPECT_TRUE(std::all_of(firstNormal, statuses.end(), [](int s) { return s == 0; }));
  const std::size_t answer = static_cast<std::size_t>(firstNormal - statuses.begin()) - 1;
  EXPECT_NE(std::string_view("abpstuABPSTU").find(scenario.input[answer]), std::string_view::npos);
  EXPECT_TRUE(answer == 0 || scenario.input[answer - 1] == '\n');
  RecordProperty("inputs", static_cast<int>(statuses.size()));
}

INSTANTIATE_TEST_SUITE_P(Golden, CutInputTest, testing::ValuesIn(completeScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
}  // namespace wvp::robustness
