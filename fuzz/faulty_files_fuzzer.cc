// Whole plans written by the real directory file system, one of whose system calls (open, lock,
// write, length, cut or close) fails with a chosen error; a failing write is a short one, and
// the write after it fails. Against the same plan on sound calls: the console output is the
// same; the error output is the same but for one message naming the file, its folder and the
// reason; the file that lost a record holds exactly the whole records the run stored before the
// failure, nothing of the failed one (nothing at all where a write of a record that empties the
// file failed); every other file is the same; no descriptor stays open; and the exit status is 1.
// A lock refused for want of holds loses nothing.
//
// Input: as for whole_run (arguments, a NUL, the answers), then three bytes: the kind of call,
// which of its calls fails (from 1), and the error.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_plan.h"
#include "run/io/directory_files.h"
#include "run/io/file_system.h"
#include "run/run.h"
#include "support/faulty_file_calls.h"
#include "support/memory_channels.h"
#include "support/memory_file_calls.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "faulty_files_fuzzer: %s %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

const std::string kFolder = "/home/plan/Werk verbund";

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
    {EFBIG, "Groessengrenze fuer Dateien erreicht"},
    {EPIPE, "Leser der Ausgabe beendet"},
    {EBADF, "Ausgabe geschlossen"},
    {EIO, "Ein-/Ausgabefehler"},
    {EWOULDBLOCK, nullptr},
    {ENOLCK, nullptr},
    {EOPNOTSUPP, nullptr},
};

// Notes every record of a run and whether it was stored.
struct StoredRecord {
  std::string name;
  wvp::Mode mode;
  std::string bytes;
  bool stored;
};
class RecordLog : public wvp::FileSystem {
 public:
  explicit RecordLog(wvp::FileSystem& inner) : inner_(inner) {}
  int store(const std::string& name, wvp::Mode mode, std::string_view bytes) override {
    const int error = inner_.store(name, mode, bytes);
    records.push_back({name, mode, std::string(bytes), error == 0});
    return error;
  }
  int release(const std::string& name) override { return inner_.release(name); }
  std::string folder() const override { return inner_.folder(); }
  std::vector<StoredRecord> records;

 private:
  wvp::FileSystem& inner_;
};

// What `name` holds after the run's records. A record that empties its file does so before it
// writes: where one of its writes fails, the file is left empty (its part cut back to 0), where
// its open, hold or emptying fails, the file stays as it was.
std::string storedBytes(const std::vector<StoredRecord>& records, const std::string& name,
                        wvp::FileCall failing) {
  std::string file;
  for (const StoredRecord& record : records) {
    if (record.name != name) continue;
    const bool emptied = record.stored || failing == wvp::FileCall::Write;
    if (record.mode == wvp::Mode::Truncate && emptied) file.clear();
    if (record.stored) file += record.bytes;
  }
  return file;
}

struct Outcome {
  int status = 0;
  std::string output;
  std::string error;
  wvp::FileMap files;
  std::vector<StoredRecord> records;
};

// A run over calls that fail as `call`, `nth` and `error` say; with `nth` 0 none fails.
Outcome runOn(const wvp::FuzzPlan& plan, wvp::FileCall call, int nth, int error) {
  wvp::MemoryFileCalls memory;
  wvp::FaultyFileCalls faulty(memory);
  faulty.failNth(call, nth, error);
  Outcome outcome;
  {
    wvp::DirectoryFileSystem directory(kFolder, faulty);
    RecordLog log(directory);
    wvp::StringConsoleDevice console(std::string(plan.input), wvp::Delivery::AsAsked);
    outcome.status = wvp::run(plan.args, console, log);
    if (memory.openDescriptors() != 0) fail("a descriptor left open after the run");
    outcome.output = console.output();
    outcome.error = console.error();
    outcome.records = std::move(log.records);
  }
  outcome.files = memory.files;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto call = static_cast<wvp::FileCall>(data[size - 3] % wvp::kFileCallKinds);
  const int nth = data[size - 2];
  const Fault& fault = kFaults[data[size - 1] % std::size(kFaults)];
  const wvp::FuzzPlan plan =
      wvp::splitPlan(std::string_view(reinterpret_cast<const char*>(data), size - 3));

  const Outcome sound = runOn(plan, call, 0, 0);
  const Outcome faulty = runOn(plan, call, nth, fault.error);

  if (faulty.output != sound.output) fail("console output differs");
  std::string lost;
  for (const StoredRecord& record : faulty.records) {
    if (record.stored) continue;
    if (!lost.empty() && lost != record.name) fail("records of two files lost", record.name);
    lost = record.name;
  }
  // A close that fails at the end loses no stored record, but its file all the same: the
  // message names it.
  const std::string prefix = "werksverbundplan: Datei ";
  if (lost.empty() && faulty.error.find(prefix) != std::string::npos) {
    const std::size_t at = faulty.error.find(prefix) + prefix.size();
    lost = faulty.error.substr(at, faulty.error.find(' ', at) - at);
  }
  if (lost.empty()) {
    if (faulty.status != sound.status || faulty.error != sound.error) fail("run differs");
    if (faulty.files != sound.files) fail("files differ");
    return 0;
  }
  const bool opening = call == wvp::FileCall::Open || call == wvp::FileCall::Lock;
  if (call == wvp::FileCall::Lock && (fault.error == ENOLCK || fault.error == EOPNOTSUPP)) {
    fail("a record lost for want of holds", lost);
  }
  if (faulty.status != 1) fail("exit status not 1 after a lost record");
  // An open or a hold that would have to wait finds the file held by another run.
  const std::string reason = fault.error == EWOULDBLOCK && opening ? "von einem anderen Lauf belegt"
                             : fault.reason != nullptr             ? fault.reason
                                                                   : std::strerror(fault.error);
  const std::string message =
      prefix + lost + " im Ordner " + kFolder + " nicht geschrieben: " + reason + "\n";
  std::string error = faulty.error;
  const std::size_t at = error.find(message);
  if (at == std::string::npos) fail("no message for the lost record", error);
  error.erase(at, message.size());
  if (error.find(message) != std::string::npos) fail("more than one message", lost);
  // A message that followed a prompt brought its own line break.
  if (error != sound.error) {
    if (at == 0 || error[at - 1] != '\n') fail("error output differs", faulty.error);
    error.erase(at - 1, 1);
    if (error != sound.error) fail("error output differs", faulty.error);
  }
  // Whole records or none: the file holds what the run reports as written.
  const auto found = faulty.files.find(lost);
  const std::string held = found == faulty.files.end() ? std::string() : found->second;
  if (held != storedBytes(faulty.records, lost, call))
    fail("the lost file holds part of a record", lost);
  for (const auto& [file, content] : sound.files) {
    if (file == lost) continue;
    const auto other = faulty.files.find(file);
    if (other == faulty.files.end() || other->second != content) fail("another file differs", file);
  }
  return 0;
}
