// A result as the console shows it and as the result file holds it. The two texts differ (the
// console spells out the umlauts, the file pads its columns wider), so each piece is written
// with both texts side by side and its values given once. Beside them stands each line as data.
#ifndef WERKSVERBUNDPLAN_RUN_RESULT_H_
#define WERKSVERBUNDPLAN_RUN_RESULT_H_

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "run/channels.h"
#include "run/io/format.h"
#include "run/result_line.h"
#include "run/run_state.h"

namespace wvp {

struct Result {
  template <typename... Args>
  Result& add(FormatString<std::type_identity_t<Args>...> consoleText,
              FormatString<std::type_identity_t<Args>...> fileText, Args... args) {
    appendFormat<Args...>(console, consoleText, args...);
    appendFormat<Args...>(file, fileText, args...);
    return *this;
  }

  Result& line(ResultLine data) {
    lines.push_back(std::move(data));
    return *this;
  }

  std::string console;
  std::string file;
  std::vector<ResultLine> lines;
};

// The name a result file's label gives: without the line ends before it and the colon and
// padding after it.
inline std::string labelOf(Text fileLabel) {
  std::string_view label = fileLabel.text();
  while (!label.empty() && label.front() == '\n') label.remove_prefix(1);
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.remove_suffix(1);
  return std::string(label);
}

inline void report(ResultLine line, Channels& channels) {
  if (channels.report != nullptr) channels.report->lines.push_back(std::move(line));
}

// Prints the result and, with -d, writes it to the result file as one record.
inline void show(const Result& result, const RunOptions& options, Channels& channels,
                 Mode mode = Mode::Append) {
  channels.console.print(result.console);
  if (options.resultFile) channels.files.writeRecord(kResultFile, mode, result.file);
  // Copied only for a front end that asked: the console program pays nothing for the data.
  if (channels.report == nullptr) return;
  for (const ResultLine& line : result.lines) channels.report->lines.push_back(line);
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_RESULT_H_
