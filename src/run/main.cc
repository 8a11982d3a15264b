#include <csignal>
#include <string>
#include <vector>

#include "run/directory_files.h"
#include "run/run.h"
#include "run/standard_console.h"
#ifdef _WIN32
#include "run/windows_arguments.h"
#endif

namespace {

int runPlanner(const std::vector<std::string>& args) {
#ifdef SIGPIPE
  // A console that went away must not end the run before its files are written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  wvp::StandardConsoleDevice console;
  wvp::DirectoryFileSystem workingDirectory;
  return wvp::run(args, console, workingDirectory);
}

}  // namespace

#ifdef _WIN32
// Started with the UTF-16 arguments (linked with -municode).
int wmain(int argc, wchar_t** argv) { return runPlanner(wvp::utf8Arguments(argc, argv)); }
#else
int main(int argc, char** argv) {
  return runPlanner(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#endif
