#include <csignal>
#include <cstddef>
#include <span>

#include "run/files.h"
#include "run/run.h"
#include "run/standard_console.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A console that went away must not end the run before its files are written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // The arguments after the program's name, as the system hands them over.
  const char* const* const all = argv;
  const auto args = argc > 1 ? std::span(all + 1, static_cast<std::size_t>(argc - 1))
                             : std::span<const char* const>();
  wvp::StandardConsoleDevice console;
  wvp::DirectoryFileSystem workingDirectory;
  return wvp::run(args, console, workingDirectory);
}
