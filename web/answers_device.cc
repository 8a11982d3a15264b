#include "answers_device.h"

#include <algorithm>
#include <cstring>

namespace wvp {

ReadResult AnswersDevice::read(char* buffer, std::size_t size, const InputRequest& request) {
  std::string prompt = output_.substr(promptStart_);
  promptStart_ = output_.size();
  if (rest_.empty() && !inputEnds_ && request.kind != InputKind::ClosingWait) {
    throw NoAnswerYet{request.kind, std::string(request.choices), std::move(prompt), request.group};
  }
  // One line per read, so that every question the console asks is a read of its own.
  const std::size_t lineEnd = rest_.find('\n');
  const std::size_t lineSize = lineEnd == std::string_view::npos ? rest_.size() : lineEnd + 1;
  const std::size_t given = std::min(lineSize, size);
  if (given > 0) std::memcpy(buffer, rest_.data(), given);
  reads_.push_back({request.kind, std::string(request.choices), std::move(prompt),
                    std::string(rest_.substr(0, given)), request.group});
  rest_.remove_prefix(given);
  return {given, 0};
}

}  // namespace wvp
