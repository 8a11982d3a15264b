// Records the I/O of one whole run as the script that bench/floor.c replays: the console bytes
// shown before each line fetch, the fetches, the error output, every file record and the exit
// status, in the order the run produces them.
//
// Usage: wvp_record ARGS_FILE ANSWERS_FILE SCRIPT_FILE
// ARGS_FILE holds the command-line arguments one per line, as in tests/golden.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "run/io/console_device.h"
#include "run/io/file_system.h"
#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace {

void appendLength(std::string& script, std::size_t length) {
  for (int shift = 0; shift < 32; shift += 8) {
    script += static_cast<char>((length >> shift) & 0xff);
  }
}

void appendBytes(std::string& script, char tag, std::string_view bytes) {
  if (bytes.empty()) return;
  script += tag;
  appendLength(script, bytes.size());
  script += bytes;
}

// Hands out the answers line by line, as a terminal does, and notes each fetch.
class RecordingConsole : public wvp::StringConsoleDevice {
 public:
  RecordingConsole(std::string input, std::string& script)
      : StringConsoleDevice(std::move(input)), script_(script) {}

  wvp::ReadResult read(char* buffer, std::size_t size, const wvp::InputRequest& request) override {
    script_ += 'L';
    return StringConsoleDevice::read(buffer, size, request);
  }
  int writeOutput(std::string_view bytes) override {
    appendBytes(script_, 'O', bytes);
    return 0;
  }
  void writeError(std::string_view bytes) override { appendBytes(script_, 'E', bytes); }

 private:
  std::string& script_;
};

// Notes each record's name, mode and bytes.
class RecordingFileSystem : public wvp::FileSystem {
 public:
  explicit RecordingFileSystem(std::string& script) : script_(script) {}

  int store(const std::string& name, wvp::Mode mode, std::string_view bytes) override {
    script_ += mode == wvp::Mode::Truncate ? 'T' : 'A';
    script_ += name;
    script_ += '\0';
    appendLength(script_, bytes.size());
    script_ += bytes;
    return 0;
  }
  int release(const std::string&) override { return 0; }
  std::string folder() const override { return "."; }

 private:
  std::string& script_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: wvp_record ARGS_FILE ANSWERS_FILE SCRIPT_FILE\n";
    return 2;
  }
  std::vector<std::string> args;
  std::istringstream lines(wvp::readFile(argv[1]));
  for (std::string line; std::getline(lines, line);) args.push_back(line);

  std::string script;
  RecordingConsole console(wvp::readFile(argv[2]), script);
  RecordingFileSystem files(script);
  const int status = wvp::run(args, console, files);
  script += 'X';
  script += static_cast<char>(status);

  std::ofstream out(argv[3], std::ios::binary);
  out << script;
  return out.good() ? 0 : 1;
}
