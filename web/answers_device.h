// The console device of the page: the answers typed so far, handed to the console one line per
// read, with a record of what each read asked for.
#ifndef WERKSVERBUNDPLAN_WEB_ANSWERS_DEVICE_H_
#define WERKSVERBUNDPLAN_WEB_ANSWERS_DEVICE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run/io/console_device.h"

namespace wvp {

// Thrown by a read that finds the answers used up before the closing wait. The run stops in
// that read; the page shows the question and waits for its answer.
struct NoAnswerYet {
  InputKind kind;
  std::string choices;
  std::string prompt;  // everything printed since the read before
  InputGroup group;
};

// One read the device served.
struct ServedRead {
  InputKind kind;
  std::string choices;
  std::string prompt;  // everything printed since the read before
  std::string answer;  // the line handed over; empty at the end of input
  InputGroup group;
};

class AnswersDevice final : public ConsoleDevice {
 public:
  // `answers` are lines ended by "\n" (the last one may lack it). The end of the answers is the
  // end of input at the closing wait, and with `inputEnds` at every read, as when the console
  // program reads a file.
  AnswersDevice(std::string_view answers, bool inputEnds) : rest_(answers), inputEnds_(inputEnds) {}

  // Keeps only about the last `lines` lines of output and as many reads, as a terminal's
  // scrollback does, so that a run over any input stays within bounded memory. What is kept
  // still holds together: the kept reads' prompts are the start of the kept output.
  void keepLastLines(std::size_t lines) { keptLines_ = lines; }
  // Drops at once what lies beyond the bound; during the run that waits for twice the bound, so
  // that a run's cost stays linear.
  void trim();
  std::size_t droppedLines() const { return droppedLines_; }

  ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override;
  int writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override { errors_.append(bytes); }

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }
  const std::vector<ServedRead>& reads() const { return reads_; }

 private:
  std::string_view rest_;
  bool inputEnds_;
  std::string output_;
  std::string errors_;
  std::size_t promptStart_ = 0;
  std::vector<ServedRead> reads_;
  std::size_t keptLines_ = 0;  // 0: everything
  std::size_t outputLines_ = 0;
  std::size_t droppedLines_ = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_WEB_ANSWERS_DEVICE_H_
