#include <csignal>
#include <new>
#include <string>
#include <vector>

#include "run/io/descriptor_io.h"
#include "run/io/directory_files.h"
#include "run/io/standard_console.h"
#include "run/run.h"
#ifdef _WIN32
#include "run/io/windows_arguments.h"
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifndef _WIN32
// Opens the null device on each of the descriptors 0, 1 and 2 that is closed, so that no file the
// run opens takes its number. Returns whether descriptor 1 was among them.
bool reopenClosedStandardDescriptors() {
  bool outputClosed = false;
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
    if (descriptor == 1) outputClosed = true;
    // The lowest free number is this one, those below it being open by now.
    const int opened = ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened > descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
  return outputClosed;
}
#endif

int runPlanner(const std::vector<std::string>& args, bool outputClosed) {
#ifdef SIGPIPE
  // A console that went away must not end the run before its files are written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  // Nor must the file-size limit: a write beyond it fails, and its record is cut back.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  wvp::StandardConsoleDevice console(outputClosed);
  wvp::DirectoryFileSystem workingDirectory;
  return wvp::run(args, console, workingDirectory);
}

// The run reports memory running out itself; this is for the arguments, before it starts.
int outOfMemory() {
  wvp::writeAll(2, "werksverbundplan: kein Speicher mehr\n");
  return 1;
}

}  // namespace

#ifdef _WIN32
// Started with the UTF-16 arguments (linked with -municode).
int wmain(int argc, wchar_t** argv) try {
  return runPlanner(wvp::utf8Arguments(argc, argv), false);
} catch (const std::bad_alloc&) {
  return outOfMemory();
}
#else
int main(int argc, char** argv) try {
  const bool outputClosed = reopenClosedStandardDescriptors();
  return runPlanner(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), outputClosed);
} catch (const std::bad_alloc&) {
  return outOfMemory();
}
#endif
