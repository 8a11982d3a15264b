// The platform side of the console: bytes in, bytes out.
#ifndef WERKSVERBUNDPLAN_RUN_IO_CONSOLE_DEVICE_H_
#define WERKSVERBUNDPLAN_RUN_IO_CONSOLE_DEVICE_H_

#include <cstddef>
#include <string_view>

namespace wvp {

// What the console reads for, so that a device that supplies the answers itself (the web page)
// knows which question it stands at.
enum class InputKind { WholeNumber, RealNumber, Choice, ClosingWait };

// What a question is about, so that a front end can group its questions without reading them.
enum class InputTopic {
  None,
  Switch,  // the yes/no questions of the switches
  SolarPlants,
  OreMines,
  SiliconMines,
  Level1,
  Level2,
  SpecialFactories,
  Level3,
  CrystalRace,
  ManualValues,
};

struct InputGroup {
  InputTopic topic = InputTopic::None;
  std::string_view race;      // level 3: the race as the transcript names it
  bool siliconBased = false;  // level 3: the silicon-based factories, else the ore-based ones
  // Manual values: the computed value the answer replaces, shown as "%.0f" shows it. Plain
  // values only, so that a request costs nothing to copy.
  bool hasComputed = false;
  double computed = 0;
};

inline InputGroup askingAbout(InputTopic topic) {
  InputGroup group;
  group.topic = topic;
  return group;
}

struct InputRequest {
  InputKind kind = InputKind::WholeNumber;
  std::string_view choices;  // the accepted letters of a Choice
  InputGroup group;
};

struct ReadResult {
  std::size_t size = 0;  // bytes read; none, without an error, is the end of input
  int error = 0;         // the errno value of a read that failed
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Reads at most `size` bytes of input: any number of lines, or part of one. May block. A
  // device that has no answer yet may throw an exception of its own, which the run lets pass.
  virtual ReadResult read(char* buffer, std::size_t size, const InputRequest& request) = 0;
  // Writes all of `bytes`; returns 0, or the errno value of the write that failed.
  virtual int writeOutput(std::string_view bytes) = 0;
  virtual void writeError(std::string_view bytes) = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_CONSOLE_DEVICE_H_
