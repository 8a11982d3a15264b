// The console as the dialogue sees it: buffered output, shown before the console waits for
// input, questions asked until they are answered, messages on the error stream. Its reads follow
// the reading rules of ConsoleInput.
#ifndef WERKSVERBUNDPLAN_RUN_CONSOLE_H_
#define WERKSVERBUNDPLAN_RUN_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "run/io/console_device.h"
#include "run/io/console_input.h"
#include "run/io/format.h"

namespace wvp {

// Thrown by askChoice when input has ended, since no accepted answer can ever arrive then.
struct InputEnded {};

class Console {
 public:
  explicit Console(ConsoleDevice& device)
      : device_(device), inputDevice_(*this), input_(inputDevice_) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void print(std::string_view text) { output_ += text; }
  template <typename First, typename... Rest>
  void print(FormatString<std::type_identity_t<First>, std::type_identity_t<Rest>...> format,
             First first, Rest... rest) {
    appendFormat<First, Rest...>(output_, format, first, rest...);
  }

  // The reads of ConsoleInput, each asking about the group set last.
  void readNumber(int32_t& target) {
    input_.readNumber(target, {InputKind::WholeNumber, {}, group_});
  }
  void readRealNumber(float& target) {
    input_.readRealNumber(target, {InputKind::RealNumber, {}, group_});
  }
  bool readChar(char& target, InputRequest request = {InputKind::ClosingWait, {}, {}}) {
    return input_.readChar(target, request);
  }
  void discardPendingInput() { input_.discardPendingInput(); }

  // What the reads from now on ask about; the console only passes it on to its device.
  void askAbout(InputGroup group) { group_ = std::move(group); }

  // Asks until the answer, folded to lower case, is one of `accepted`, and returns it.
  char askChoice(std::string_view prompt, std::string_view accepted);

  // Writes a message to the error stream, after everything printed so far, on a line of its
  // own: behind a prompt it starts with a line end.
  void reportError(std::string_view message);

  // Makes everything printed so far visible.
  void flush();

  // The errno value of the first console write that failed, or 0.
  int outputError() const { return outputError_; }

 private:
  // The device as the reading rules see it (they only read): what was printed is shown before a
  // read waits, and a read that fails is named, after which the run goes on as at the end.
  class InputDevice final : public ConsoleDevice {
   public:
    explicit InputDevice(Console& console) : console_(console) {}
    ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override;
    int writeOutput(std::string_view bytes) override { return console_.device_.writeOutput(bytes); }
    void writeError(std::string_view bytes) override { console_.device_.writeError(bytes); }

   private:
    Console& console_;
  };

  ConsoleDevice& device_;
  InputDevice inputDevice_;
  ConsoleInput input_;
  std::string output_;
  InputGroup group_;
  bool atLineStart_ = true;  // whether the console's last output ended with a line end
  int outputError_ = 0;
};

inline char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_CONSOLE_H_
