#include "answers_device.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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
  if (keptLines_ > 0 && reads_.size() > 2 * keptLines_) trim();
  return {given, 0};
}

int AnswersDevice::writeOutput(std::string_view bytes) {
  output_.append(bytes);
  outputLines_ += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (keptLines_ > 0 && outputLines_ > 2 * keptLines_) trim();
  return 0;
}

// Output goes from the front down to the last `keptLines_` lines, with the reads whose prompts
// stood there; then the oldest reads beyond `keptLines_`, with their prompts.
void AnswersDevice::trim() {
  if (keptLines_ == 0) return;
  std::size_t cut = 0;
  for (std::size_t extra = outputLines_ > keptLines_ ? outputLines_ - keptLines_ : 0; extra > 0;
       --extra) {
    cut = output_.find('\n', cut) + 1;
  }
  std::size_t read = 0;
  std::size_t covered = 0;
  while (read < reads_.size() && ((covered < cut && covered + reads_[read].prompt.size() <= cut) ||
                                  reads_.size() - read > keptLines_)) {
    covered += reads_[read].prompt.size();
    ++read;
  }
  if (read < reads_.size() && covered < cut) {
    reads_[read].prompt.erase(0, cut - covered);
  }
  cut = std::max(cut, covered);
  reads_.erase(reads_.begin(), reads_.begin() + static_cast<std::ptrdiff_t>(read));
  const auto dropped = static_cast<std::size_t>(
      std::count(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
  output_.erase(0, cut);
  promptStart_ = promptStart_ > cut ? promptStart_ - cut : 0;
  outputLines_ -= dropped;
  droppedLines_ += dropped;
}

}  // namespace wvp
