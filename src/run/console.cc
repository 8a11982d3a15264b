#include "run/console.h"

#include <string>

#include "run/io/failure_reason.h"

namespace wvp {

ReadResult Console::InputDevice::read(char* buffer, std::size_t size, const InputRequest& request) {
  console_.flush();
  const ReadResult got = console_.device_.read(buffer, size, request);
  if (got.size == 0 && got.error != 0) {
    console_.reportError("werksverbundplan: Eingabe nicht lesbar: " + failureReason(got.error) +
                         "\n");
  }
  return got;
}

char Console::askChoice(std::string_view prompt, std::string_view accepted) {
  for (;;) {
    discardPendingInput();
    print(prompt);
    char answer = '\0';
    if (!readChar(answer, {InputKind::Choice, accepted, group_})) throw InputEnded{};
    answer = toLowerAscii(answer);
    if (answer != '\0' && accepted.find(answer) != std::string_view::npos) return answer;
  }
}

void Console::reportError(std::string_view message) {
  flush();
  // Wherever stdout and stderr lead, the message does not stick to a prompt. Written apart, so
  // that a message about memory needs none.
  if (!atLineStart_) device_.writeError("\n");
  device_.writeError(message);
}

void Console::flush() {
  if (output_.empty()) return;
  atLineStart_ = output_.back() == '\n';
  // The run goes on without its console: the files are still written, and the loss is reported
  // at the end.
  const int error = device_.writeOutput(output_);
  if (outputError_ == 0) outputError_ = error;
  output_.clear();
}

}  // namespace wvp
