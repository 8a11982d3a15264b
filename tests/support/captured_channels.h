// Channels over a scripted console and files in memory, for running one step and looking at
// what it printed and wrote.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_CAPTURED_CHANNELS_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_CAPTURED_CHANNELS_H_

#include <string>

#include "run/channels.h"
#include "support/memory_channels.h"

namespace wvp {

struct CapturedChannels {
  explicit CapturedChannels(std::string input = {}) : device(std::move(input)) {}

  // Everything printed so far.
  std::string output() {
    console.flush();
    return device.output();
  }

  StringConsoleDevice device;
  Console console{device};
  MemoryFileSystem memory;
  Files files{memory, console};
  Channels channels{console, files};
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_CAPTURED_CHANNELS_H_
