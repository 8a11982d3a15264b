// The real console reader: whole plans whose answers reach StandardConsoleDevice through a pipe
// on descriptor 0, written by a second thread in pieces of every size (line ends split across
// reads, lines longer than the read buffer and than the line cap), the pipe blocking or not.
// However the pieces fall, the run must show, report and end exactly as the same plan read from
// memory in one piece. The inputs may exceed 1 MiB, so that a line reaches the cap.
//
// Input: as for whole_run (arguments, a NUL, the answers), then one byte that chooses the piece
// sizes and, in its lowest bit, a non-blocking pipe.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fuzz_plan.h"
#include "run/io/console_device.h"
#include "run/io/file_system.h"
#include "run/io/standard_console.h"
#include "run/run.h"
#include "support/memory_channels.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "console_pipe_fuzzer: %s %.*s\n", what,
               static_cast<int>(detail.size() < 300 ? detail.size() : 300), detail.data());
  std::abort();
}

// The real reads; what the run shows is kept to compare.
class PipedConsole : public wvp::StandardConsoleDevice {
 public:
  int writeOutput(std::string_view bytes) override {
    output += bytes;
    return 0;
  }
  void writeError(std::string_view bytes) override { error += bytes; }
  std::string output;
  std::string error;
};

class NoFiles : public wvp::FileSystem {
 public:
  int store(const std::string&, wvp::Mode, std::string_view) override { return 0; }
  int release(const std::string&) override { return 0; }
  std::string folder() const override { return "/"; }
};

// Piece sizes around the interesting bounds: single bytes, the read buffer and the pipe.
std::size_t pieceSize(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  constexpr std::size_t kSizes[] = {1, 2, 3, 7, 100, 4095, 4096, 4097, 8191, 65536, 200000};
  const std::size_t base = kSizes[state % std::size(kSizes)];
  return base > 8 ? base - (state >> 8) % 3 : base;
}

void writePieces(int descriptor, std::string_view input, std::uint32_t state) {
  while (!input.empty()) {
    std::size_t piece = pieceSize(state);
    if (piece > input.size()) piece = input.size();
    const ssize_t written = ::write(descriptor, input.data(), piece);
    if (written <= 0) return;  // the run stopped reading
    input.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::signal(SIGPIPE, SIG_IGN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[size - 1];
  const std::string_view bytes(reinterpret_cast<const char*>(data), size - 1);
  const wvp::FuzzPlan plan = wvp::splitPlan(bytes);
  const std::vector<std::string>& args = plan.args;
  const std::string_view input = plan.input;

  // The same answers from memory, as much as each read asks for.
  wvp::StringConsoleDevice memory(std::string(input), wvp::Delivery::AsAsked);
  NoFiles files;
  const int expected = wvp::run(args, memory, files);

  int pipe[2];
  if (::pipe(pipe) != 0) fail("no pipe");
  if ((control & 1) != 0 && ::fcntl(pipe[0], F_SETFL, O_NONBLOCK) != 0) fail("no O_NONBLOCK");
  const int savedInput = ::dup(0);
  if (savedInput < 0 || ::dup2(pipe[0], 0) < 0) fail("no descriptor 0");
  ::close(pipe[0]);
  std::thread writer([&] {
    writePieces(pipe[1], input, 0x9E3779B9u ^ control);
    ::close(pipe[1]);
  });
  PipedConsole piped;
  const int status = wvp::run(args, piped, files);
  // Closing the read end releases a writer whose reader stopped early.
  ::dup2(savedInput, 0);
  ::close(savedInput);
  writer.join();

  if (status != expected) fail("exit status differs");
  if (piped.output != memory.output()) fail("console output differs");
  if (piped.error != memory.error()) fail("error output differs", piped.error);
  return 0;
}
