// Whole plans against a file system whose n-th step (each record opens, writes and closes) fails
// with a chosen error. Against the same plan on sound files: the console output is the same; the
// error output is the same but for one message naming the file, its folder and the reason; the
// file that lost a record is stored nothing after the failure; every other file is the same; and
// the exit status is 1.
//
// Input: as for whole_run (arguments, a NUL, the answers), then two bytes: the failing step
// (from 1; a run rarely has more than 255) and the error.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_plan.h"
#include "run/console_device.h"
#include "run/file_system.h"
#include "run/run.h"
#include "support/memory_channels.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "faulty_files_fuzzer: %s %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

constexpr const char* kFolder = "/home/plan/Werk verbund";

struct Fault {
  int error;
  const char* reason;  // nullptr: the system's own text
};
constexpr Fault kFaults[] = {
    {EACCES, "keine Schreibberechtigung"},
    {EPERM, "keine Schreibberechtigung"},
    {EROFS, "Dateisystem schreibgeschuetzt"},
    {ENOSPC, "kein Platz auf dem Datentraeger"},
    {EDQUOT, "kein Platz auf dem Datentraeger"},
    {EISDIR, "ist ein Ordner"},
    {ENOENT, "Ordner nicht vorhanden"},
    {ENOTDIR, "Ordner nicht vorhanden"},
    {ENXIO, "FIFO ohne Leser"},
    {EIO, nullptr},
    {EFBIG, nullptr},
};

// Files in memory; step `failing` (counted over all records, from 1) fails. A failed write has
// stored half its bytes, a failed close all of them.
class FaultyFiles : public wvp::FileSystem {
 public:
  FaultyFiles(int failing, int error) : failing_(failing), error_(error) {}
  int store(const std::string& name, wvp::Mode mode, std::string_view bytes) override {
    if (lost.count(name) != 0) fail("a record stored after its file lost one", name);
    if (++step_ == failing_) return lose(name);
    std::string& file = files[name];
    if (mode == wvp::Mode::Truncate) file.clear();
    if (++step_ == failing_) {
      file.append(bytes.substr(0, bytes.size() / 2));
      ++step_;
      return lose(name);
    }
    file.append(bytes);
    if (++step_ == failing_) return lose(name);
    return 0;
  }
  std::string folder() const override { return kFolder; }

  std::map<std::string, std::string> files;
  std::set<std::string> lost;

 private:
  int lose(const std::string& name) {
    lost.insert(name);
    return error_;
  }
  int step_ = 0;
  int failing_;
  int error_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int failing = data[size - 2];
  const Fault& fault = kFaults[data[size - 1] % std::size(kFaults)];
  const std::string_view bytes(reinterpret_cast<const char*>(data), size - 2);
  const wvp::FuzzPlan plan = wvp::splitPlan(bytes);
  const std::vector<std::string>& args = plan.args;
  const std::string input(plan.input);

  wvp::StringConsoleDevice soundConsole(input, wvp::Delivery::AsAsked);
  FaultyFiles sound(0, 0);
  const int soundStatus = wvp::run(args, soundConsole, sound);
  wvp::StringConsoleDevice console(input, wvp::Delivery::AsAsked);
  FaultyFiles faulty(failing, fault.error);
  const int status = wvp::run(args, console, faulty);

  if (console.output() != soundConsole.output()) fail("console output differs");
  if (faulty.lost.empty()) {
    if (status != soundStatus || console.error() != soundConsole.error()) fail("run differs");
    if (faulty.files != sound.files) fail("files differ");
    return 0;
  }
  if (status != 1) fail("exit status not 1 after a lost record");
  const std::string& name = *faulty.lost.begin();
  const std::string message =
      "werksverbundplan: Datei " + name + " im Ordner " + kFolder + " nicht geschrieben: " +
      (fault.reason != nullptr ? fault.reason : std::strerror(fault.error)) + "\n";
  std::string error = console.error();
  const std::size_t at = error.find(message);
  if (at == std::string::npos) fail("no message for the lost record", error);
  error.erase(at, message.size());
  if (error.find(message) != std::string::npos) fail("more than one message", name);
  // A message that followed a prompt brought its own line break.
  if (error != soundConsole.error()) {
    if (at == 0 || error[at - 1] != '\n') fail("error output differs", console.error());
    error.erase(at - 1, 1);
    if (error != soundConsole.error()) fail("error output differs", console.error());
  }
  for (const auto& [file, content] : sound.files) {
    if (file != name && faulty.files[file] != content) fail("another file differs", file);
  }
  return 0;
}
