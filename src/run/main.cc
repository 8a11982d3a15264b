#include <csignal>
#include <string>
#include <vector>

#include "run/directory_files.h"
#include "run/run.h"
#include "run/standard_console.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A console that went away must not end the run before its files are written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  wvp::StandardConsoleDevice console;
  wvp::DirectoryFileSystem workingDirectory;
  return wvp::run(args, console, workingDirectory);
}
