// The page's entry into the core: one whole run over the answers given so far, its outcome
// packed into one buffer that the page's script takes apart. The page runs the whole plan again
// on every change; a run costs about a millisecond.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers_device.h"
#include "report_records.h"
#include "run/banner.h"
#include "run/io/file_system.h"
#include "run/legend.h"
#include "run/run.h"

namespace {

// The files of one run, kept in the order they were first written.
class PageFiles final : public wvp::FileSystem {
 public:
  int store(const std::string& name, wvp::Mode mode, std::string_view bytes) override {
    std::string& file = find(name);
    if (mode == wvp::Mode::Truncate) file.clear();
    file.append(bytes);
    return 0;
  }
  // The page holds no files: nothing else writes them.
  int release(const std::string&) override { return 0; }
  std::string folder() const override { return "Browser"; }
  const std::vector<std::pair<std::string, std::string>>& files() const { return files_; }

 private:
  std::string& find(const std::string& name) {
    for (auto& [fileName, bytes] : files_) {
      if (fileName == name) return bytes;
    }
    return files_.emplace_back(name, std::string()).second;
  }
  std::vector<std::pair<std::string, std::string>> files_;
};

// The outcome: a sequence of records, each a tag byte, a 32-bit little-endian length and the
// bytes. The script reads them in order: S status or W the question waiting (each with P its
// prompt and G its group), R and A each read and its answer, L the result lines as data, V the
// flows of the plan's chain, I the counts entered per size, N the count of wrapped operations, H, X
// and Y the operating notes, their warning and the legend, O and E the console output and errors, F
// and B each file's name and bytes.
std::string packed;

void put(char tag, std::string_view bytes) {
  packed.push_back(tag);
  const auto size = static_cast<std::uint32_t>(bytes.size());
  for (int shift = 0; shift < 32; shift += 8) {
    packed.push_back(static_cast<char>((size >> shift) & 0xFFu));
  }
  packed.append(bytes);
}

char kindLetter(wvp::InputKind kind) {
  switch (kind) {
    case wvp::InputKind::WholeNumber:
      return 'w';
    case wvp::InputKind::RealNumber:
      return 'r';
    case wvp::InputKind::Choice:
      return 'c';
    case wvp::InputKind::ClosingWait:
      break;
  }
  return 'e';
}

void putRequest(char tag, wvp::InputKind kind, const std::string& choices,
                const std::string& prompt, const wvp::InputGroup& group) {
  put(tag, std::string(1, kindLetter(kind)) + choices);
  put('P', prompt);
  put('G', wvp::groupRecord(group));
}

// The dialogue view keeps as many lines as a terminal's scrollback.
constexpr std::size_t kScrollbackLines = 10000;

void plan(std::string_view rest, std::string_view input, bool inputEnds) {
  std::vector<std::string> arguments;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    arguments.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  wvp::AnswersDevice console(input, inputEnds);
  console.keepLastLines(kScrollbackLines);
  PageFiles files;
  wvp::RunReport report;
  try {
    const int status = wvp::run(arguments, console, files, &report);
    put('S', std::to_string(status));
  } catch (const wvp::NoAnswerYet& waiting) {
    putRequest('W', waiting.kind, waiting.choices, waiting.prompt, waiting.group);
  }
  console.trim();
  if (console.droppedLines() > 0) put('D', std::to_string(console.droppedLines()));
  for (const wvp::ServedRead& read : console.reads()) {
    putRequest('R', read.kind, read.choices, read.prompt, read.group);
    put('A', read.answer);
  }
  // The results as data, and the texts the page shows beside them, as the core has them: only
  // for a finished run, since the page learns its questions from many that stop early.
  if (!report.lines.empty()) {
    for (const wvp::ResultLine& line : report.lines) put('L', wvp::lineRecord(line));
    for (const wvp::Flow& flow : report.flows) put('V', wvp::flowRecord(flow));
    for (const wvp::EnteredCounts& counts : report.entered) {
      if (!counts.group.empty()) put('I', wvp::enteredRecord(counts));
    }
    put('N', std::to_string(report.wraps));
    put('H', wvp::kOperatingNotes);
    put('X', wvp::kOperatingWarning);
    put('Y', wvp::mineYieldLegend());
  }
  put('O', console.output());
  put('E', console.errors());
  for (const auto& [name, bytes] : files.files()) {
    put('F', name);
    put('B', bytes);
  }
}

}  // namespace

extern "C" {

// Runs the planner on `args` (the arguments after the program's name, one a line) and the
// console input `input`. Without `inputEnds` a read that finds no answer left stops the run,
// except at the closing wait. Returns the packed outcome; its size is wvp_plan_size(). A run
// that runs out of memory gives only the record 'M'.
EMSCRIPTEN_KEEPALIVE const char* wvp_plan(const char* args, std::size_t argsSize, const char* input,
                                          std::size_t inputSize, int inputEnds) {
  packed.clear();
  try {
    plan(std::string_view(args, argsSize), std::string_view(input, inputSize), inputEnds != 0);
  } catch (const std::bad_alloc&) {
    // Whatever the run held is freed by now; the page says that memory ran out.
    std::string().swap(packed);
    put('M', "");
  }
  return packed.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t wvp_plan_size() { return packed.size(); }

}  // extern "C"
