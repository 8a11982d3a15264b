// A result as the console shows it and as the result file holds it. The two texts differ (the
// console spells out the umlauts, the file pads its columns wider), so each piece is written
// with both texts side by side and its values given once.
#ifndef WERKSVERBUNDPLAN_RUN_RESULT_H_
#define WERKSVERBUNDPLAN_RUN_RESULT_H_

#include <string>
#include <type_traits>

#include "run/channels.h"
#include "run/format.h"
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

  std::string console;
  std::string file;
};

// Prints the result and, with -d, writes it to the result file as one record.
inline void show(const Result& result, const RunOptions& options, Channels& channels,
                 Mode mode = Mode::Append) {
  channels.console.print(result.console);
  if (options.resultFile) channels.files.writeRecord(kResultFile, mode, result.file);
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_RESULT_H_
