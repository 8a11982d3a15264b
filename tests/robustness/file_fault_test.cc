// A record that cannot be written, through the real directory file system with each of its
// system calls failing in turn: one message per file with its reason, the console and every
// other file as without the fault, the file itself holding whole records of the sound run (those
// before the failure, as the run reports), no descriptor left open, exit status 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "program_runs.h"
#include "run/files.h"
#include "run/io/directory_files.h"
#include "run/run.h"
#include "support.h"
#include "support/faulty_file_calls.h"
#include "support/memory_file_calls.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kArgs = {"-d", "-br", "-h"};
// All four files, every kind of food chain record, a crystal chain and an error record (the
// Paranid total of -5 cannot be split).
const std::string kAnswers =
    "j\n1\n1\n0\n5\n0\n3\n0\n1\n0\n1\n0\n2\n1\n1\n"
    "1\n2\n0\n0\n-5\n0\n0\n0\n3\n0\na\n\n";
const std::string kFolder = "/memory";

// The message for a lost record of `file`, without the line end that it starts with behind a
// prompt (the console's own tests show that one).
std::string message(std::string_view file, std::string_view reason,
                    std::string_view folder = kFolder) {
  return "werksverbundplan: Datei " + std::string(file) + " im Ordner " + std::string(folder) +
         " nicht geschrieben: " + std::string(reason) + "\n";
}

using WholeCounts = std::map<std::string, std::size_t, std::less<>>;

// Counts each file's records that were stored whole, for the calls to be placed by.
class WholeRecords : public FileSystem {
 public:
  WholeRecords(FileSystem& inner, WholeCounts& whole) : inner_(inner), whole_(whole) {}
  int store(const std::string& name, Mode mode, std::string_view bytes) override {
    const int error = inner_.store(name, mode, bytes);
    if (error == 0) ++whole_[name];
    return error;
  }
  int release(const std::string& name) override { return inner_.release(name); }
  std::string folder() const override { return inner_.folder(); }

 private:
  FileSystem& inner_;
  WholeCounts& whole_;
};

// Which file each call of a sound run is for, and how many of that file's records were whole
// before it.
struct Call {
  std::string file;
  std::size_t wholeBefore = 0;
};

class CallLog : public FileCalls {
 public:
  CallLog(FileCalls& inner, const WholeCounts& whole) : inner_(inner), whole_(whole) {}
  int open(const std::string& path) override {
    const int descriptor = inner_.open(path);
    names_[descriptor] = path.substr(path.rfind('/') + 1);
    log(FileCall::Open, descriptor);
    return descriptor;
  }
  bool regular(int descriptor) override { return inner_.regular(descriptor); }
  int lock(int descriptor) override {
    log(FileCall::Lock, descriptor);
    return inner_.lock(descriptor);
  }
  long write(int descriptor, const char* data, std::size_t size) override {
    log(FileCall::Write, descriptor);
    return inner_.write(descriptor, data, size);
  }
  int64_t length(int descriptor) override {
    log(FileCall::Length, descriptor);
    return inner_.length(descriptor);
  }
  int cut(int descriptor, int64_t length) override {
    log(FileCall::Cut, descriptor);
    return inner_.cut(descriptor, length);
  }
  int close(int descriptor) override {
    log(FileCall::Close, descriptor);
    return inner_.close(descriptor);
  }

  const std::vector<Call>& calls(FileCall call) const { return calls_[static_cast<int>(call)]; }

 private:
  void log(FileCall call, int descriptor) {
    const std::string& file = names_[descriptor];
    const auto whole = whole_.find(file);
    calls_[static_cast<int>(call)].push_back({file, whole == whole_.end() ? 0 : whole->second});
  }
  FileCalls& inner_;
  const WholeCounts& whole_;
  std::map<int, std::string> names_;
  std::vector<Call> calls_[kFileCallKinds];
};

struct Outcome {
  int status = 0;
  std::string output;
  std::string error;
  FileMap files;
  int openDescriptors = 0;
};

// A run through the directory file system over the calls that `wrap` lays over a disk in memory.
template <typename Wrap>
Outcome runOver(Wrap wrap, const std::string& answers = kAnswers) {
  MemoryFileCalls memory;
  StringConsoleDevice console(answers);
  Outcome outcome;
  outcome.status = wrap(memory, [&](FileCalls& calls) {
    DirectoryFileSystem files(kFolder, calls);
    return run(kArgs, console, files);
  });
  outcome.output = console.output();
  outcome.error = console.error();
  outcome.files = memory.files;
  outcome.openDescriptors = memory.openDescriptors();
  return outcome;
}

class FileFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    MemoryFileSystem plain;
    RecordingFileSystem recording(plain);
    StringConsoleDevice plainConsole(kAnswers);
    ASSERT_EQ(run(kArgs, plainConsole, recording), 0);
    records_ = recording.records();

    MemoryFileCalls memory;
    WholeCounts whole;
    CallLog log(memory, whole);
    DirectoryFileSystem directory(kFolder, log);
    WholeRecords counted(directory, whole);
    StringConsoleDevice console(kAnswers);
    ASSERT_EQ(run(kArgs, console, counted), 0);
    for (int call = 0; call < kFileCallKinds; ++call) {
      calls_[call] = log.calls(static_cast<FileCall>(call));
    }
    clean_ = {0, console.output(), console.error(), memory.files, memory.openDescriptors()};
    ASSERT_EQ(clean_.error, "");
    ASSERT_EQ(clean_.files, FileMap(plain.files.begin(), plain.files.end()));
    ASSERT_EQ(clean_.files.size(), 4u);
    // Each file is opened, held and closed once; each record is one write.
    ASSERT_EQ(calls(FileCall::Open).size(), 4u);
    ASSERT_EQ(calls(FileCall::Close).size(), 4u);
    ASSERT_EQ(calls(FileCall::Write).size(), records_.size());
  }

  const std::vector<Call>& calls(FileCall call) const { return calls_[static_cast<int>(call)]; }

  // The first `count` records of `file` in the sound run, as the file holds them.
  std::string wholeRecords(const std::string& file, std::size_t count) const {
    std::vector<WrittenRecord> kept;
    for (const WrittenRecord& record : records_) {
      if (record.name == file && kept.size() < count) kept.push_back(record);
    }
    return fileIn(replay({}, kept), file);
  }

  void expectOtherFilesIntact(const Outcome& outcome, const std::set<std::string>& failed) {
    for (const auto& [name, bytes] : clean_.files) {
      if (failed.count(name) != 0) continue;
      EXPECT_EQ(fileIn(outcome.files, name), bytes) << name;
    }
  }

  Outcome clean_;
  std::vector<WrittenRecord> records_;
  std::vector<Call> calls_[kFileCallKinds];
};

struct CallFault {
  FileCall call;
  int error;
  std::string_view reason;
};

// The reasons as the user reads them. A write fails after a short write that the file loses.
const CallFault kCallFaults[] = {
    {FileCall::Open, EACCES, "keine Schreibberechtigung"},
    {FileCall::Open, ELOOP, "zu viele symbolische Verknuepfungen"},
    {FileCall::Open, EMFILE, "zu viele offene Dateien"},
    {FileCall::Open, ENFILE, "zu viele offene Dateien"},
    {FileCall::Open, ENAMETOOLONG, "Name zu lang"},
    {FileCall::Lock, EWOULDBLOCK, "von einem anderen Lauf belegt"},
    {FileCall::Cut, EROFS, "Dateisystem schreibgeschuetzt"},
    {FileCall::Length, EIO, "Ein-/Ausgabefehler"},
    {FileCall::Write, ENOSPC, "kein Platz auf dem Datentraeger"},
    {FileCall::Write, EDQUOT, "kein Platz auf dem Datentraeger"},
    {FileCall::Write, EFBIG, "Groessengrenze fuer Dateien erreicht"},
    {FileCall::Close, EIO, "Ein-/Ausgabefehler"},
};

TEST_F(FileFaultTest, EachCallFailingInTurnLeavesItsFileWithTheWholeRecordsBeforeIt) {
  int injected = 0;
  for (const CallFault& fault : kCallFaults) {
    for (std::size_t nth = 1; nth <= calls(fault.call).size(); ++nth) {
      SCOPED_TRACE(std::string(fileCallName(fault.call)) + " " + std::to_string(nth));
      const Call& call = calls(fault.call)[nth - 1];

      const Outcome outcome = runOver([&](FileCalls& memory, auto body) {
        FaultyFileCalls faulty(memory);
        faulty.failNth(fault.call, static_cast<int>(nth), fault.error);
        const int status = body(faulty);
        injected += faulty.faults();
        EXPECT_EQ(faulty.faults(), 1);
        return status;
      });

      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(messageLines(outcome.error), message(call.file, fault.reason));
      EXPECT_EQ(outcome.output, clean_.output);
      expectOtherFilesIntact(outcome, {call.file});
      // Cut back to the records before the failing one; none of the later ones follow.
      EXPECT_EQ(fileIn(outcome.files, call.file), wholeRecords(call.file, call.wholeBefore));
      EXPECT_EQ(outcome.openDescriptors, 0);
    }
  }
  RecordProperty("faults_injected", injected);
}

TEST_F(FileFaultTest, AFileThatAlwaysFailsIsReportedOnceAndHoldsNoPartOfARecord) {
  for (const auto& [file, bytes] : clean_.files) {
    for (const CallFault& fault : kCallFaults) {
      SCOPED_TRACE(file + " " + fileCallName(fault.call));
      const auto& sound = calls(fault.call);
      const auto first = std::find_if(sound.begin(), sound.end(),
                                      [&](const Call& call) { return call.file == file; });
      // The readme is one truncating record: its length is never asked for.
      if (first == sound.end()) continue;
      const Outcome outcome = runOver([&](FileCalls& memory, auto body) {
        FaultyFileCalls faulty(memory);
        faulty.failFile(file, fault.call, fault.error);
        const int status = body(faulty);
        EXPECT_GE(faulty.faults(), 1);
        return status;
      });
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(messageLines(outcome.error), message(file, fault.reason));
      EXPECT_EQ(outcome.output, clean_.output);
      expectOtherFilesIntact(outcome, {file});
      EXPECT_EQ(fileIn(outcome.files, file), wholeRecords(file, first->wholeBefore));
    }
  }
}

TEST_F(FileFaultTest, AFileSystemWithoutHoldsIsWrittenRecordByRecord) {
  for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS}) {
    SCOPED_TRACE(std::strerror(error));
    int opens = 0;
    const Outcome outcome = runOver([&](FileCalls& memory, auto body) {
      FaultyFileCalls faulty(memory);
      faulty.failEvery(FileCall::Lock, error);
      const int status = body(faulty);
      opens = faulty.calls(FileCall::Open);
      return status;
    });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.files, clean_.files);
    // Without a hold, each record opens and closes its file.
    EXPECT_EQ(opens, static_cast<int>(records_.size()));
    EXPECT_EQ(outcome.openDescriptors, 0);
  }
}

TEST_F(FileFaultTest, TwoFailingFilesAreReportedInTheOrderTheyFail) {
  const Outcome outcome = runOver([&](FileCalls& memory, auto body) {
    FaultyFileCalls result(memory);
    result.failFile(std::string(kResultFile), FileCall::Write, ENOSPC);
    FileCalls& inner = result;
    FaultyFileCalls dump(inner);
    dump.failFile(std::string(kDumpFile), FileCall::Open, EACCES);
    return body(dump);
  });
  EXPECT_EQ(outcome.status, 1);
  // The dump header is written before the first result record.
  EXPECT_EQ(messageLines(outcome.error),
            message(kDumpFile, "keine Schreibberechtigung") +
                message(kResultFile, "kein Platz auf dem Datentraeger"));
  EXPECT_EQ(outcome.output, clean_.output);
  expectOtherFilesIntact(outcome, {std::string(kDumpFile), std::string(kResultFile)});
}

// An error without a German text of its own is named in the system's words, which the user can
// look up, never by its number.
TEST_F(FileFaultTest, AnErrorWithoutAGermanTextIsNamedInTheSystemsWords) {
  for (const int error : {ETXTBSY, EMLINK}) {
    const std::string reason = std::strerror(error);
    SCOPED_TRACE(reason);
    const Outcome outcome = runOver([&](FileCalls& memory, auto body) {
      FaultyFileCalls faulty(memory);
      faulty.failNth(FileCall::Open, 1, error);
      return body(faulty);
    });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(messageLines(outcome.error), message(calls(FileCall::Open)[0].file, reason));
  }
}

// A close that fails loses the record it ends, as a failed write does: also where every record
// closes its file (no holds), where a write of the record failed first (whose cause is the one
// named), and where the input ended first (both are told).
struct CloseFault {
  const char* name;
  bool inputCut;     // the answers end before the crystal race
  std::string file;  // every close of it fails with EIO
  // Fails besides with `error` (0: nothing else), on `otherFile` or, when empty, on every file.
  FileCall other;
  int error;
  std::string otherFile;
  std::string_view reason;
  std::size_t kept;  // the file's records that stay, counted from its first
};

const CloseFault kCloseFaults[] = {
    {"EveryLockRefused", false, kResultFile, FileCall::Lock, ENOLCK, "", "Ein-/Ausgabefehler", 1},
    {"AfterAFailedWrite", false, kResultFile, FileCall::Write, ENOSPC, kResultFile,
     "kein Platz auf dem Datentraeger", 0},
    {"AfterTheInputEnded", true, kTranscriptFile, FileCall::Close, 0, "", "Ein-/Ausgabefehler",
     SIZE_MAX},
};

// The run of `answers` without a fault, and the records it stores.
Outcome soundRun(const std::string& answers, std::vector<WrittenRecord>& records) {
  MemoryFileCalls memory;
  StringConsoleDevice console(answers);
  int status = 0;
  {
    DirectoryFileSystem directory(kFolder, memory);
    RecordingFileSystem recording(directory);
    status = run(kArgs, console, recording);
    records = recording.records();
  }
  return {status, console.output(), console.error(), memory.files, memory.openDescriptors()};
}

TEST(CloseFaultTest, LosesItsFileFromTheRecordItEndsAndIsToldBesideAnEarlierCause) {
  for (const CloseFault& fault : kCloseFaults) {
    SCOPED_TRACE(fault.name);
    const std::string answers =
        fault.inputCut ? kAnswers.substr(0, kAnswers.rfind("a\n")) : kAnswers;
    std::vector<WrittenRecord> records;
    const Outcome sound = soundRun(answers, records);
    ASSERT_EQ(sound.error, fault.inputCut ? kInputEndedMessage : "");

    const Outcome outcome = runOver(
        [&](FileCalls& memory, auto body) {
          FaultyFileCalls closes(memory);
          closes.failFile(fault.file, FileCall::Close, EIO);
          FileCalls& inner = closes;
          FaultyFileCalls other(inner);
          if (fault.error != 0 && fault.otherFile.empty()) {
            other.failEvery(fault.other, fault.error);
          } else if (fault.error != 0) {
            other.failFile(fault.otherFile, fault.other, fault.error);
          }
          return body(other);
        },
        answers);

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(messageLines(outcome.error),
              messageLines(sound.error) + message(fault.file, fault.reason));
    EXPECT_EQ(outcome.output, sound.output);
    std::vector<WrittenRecord> kept;
    for (const WrittenRecord& record : records) {
      if (record.name == fault.file && kept.size() < fault.kept) kept.push_back(record);
    }
    EXPECT_EQ(fileIn(outcome.files, fault.file), fileIn(replay({}, kept), fault.file));
    for (const auto& [name, bytes] : sound.files) {
      if (name != fault.file) {
        EXPECT_EQ(fileIn(outcome.files, name), bytes) << name;
      }
    }
    EXPECT_EQ(outcome.openDescriptors, 0);
  }
}

// Two runs in one folder, in one process: the second finds the first's files held.
TEST_F(FileFaultTest, ASecondRunWritesNoRecordOfAFileTheFirstHolds) {
  MemoryFileCalls memory;
  DirectoryFileSystem first(kFolder, memory);
  ASSERT_EQ(first.store(std::string(kTranscriptFile), Mode::Truncate, "erster"), 0);
  DirectoryFileSystem second(kFolder, memory);
  StringConsoleDevice console(kAnswers);
  EXPECT_EQ(run(kArgs, console, second), 1);
  EXPECT_EQ(messageLines(console.error()),
            message(kTranscriptFile, "von einem anderen Lauf belegt"));
  EXPECT_EQ(console.output(), clean_.output);
  expectOtherFilesIntact({0, "", "", memory.files, 0}, {std::string(kTranscriptFile)});
  EXPECT_EQ(fileIn(memory.files, kTranscriptFile), "erster");
  // The first run goes on writing it.
  EXPECT_EQ(first.store(std::string(kTranscriptFile), Mode::Append, "\r\nweiter"), 0);
  EXPECT_EQ(first.release(std::string(kTranscriptFile)), 0);
  EXPECT_EQ(fileIn(memory.files, kTranscriptFile), "erster\r\nweiter");
  EXPECT_EQ(memory.openDescriptors(), 0);
}

TEST_F(FileFaultTest, AFileThatLostARecordIsCutBackAndLetGoAtOnce) {
  MemoryFileCalls memory;
  FaultyFileCalls faulty(memory);
  faulty.failNth(FileCall::Write, 2, ENOSPC);
  DirectoryFileSystem first(kFolder, faulty);
  ASSERT_EQ(first.store(std::string(kResultFile), Mode::Truncate, "eins"), 0);
  EXPECT_EQ(first.store(std::string(kResultFile), Mode::Append, "\r\nzwei"), ENOSPC);
  // Back to its length when the appended record began.
  EXPECT_EQ(fileIn(memory.files, kResultFile), "eins");
  EXPECT_EQ(memory.openDescriptors(), 0);
  DirectoryFileSystem second(kFolder, memory);
  EXPECT_EQ(second.store(std::string(kResultFile), Mode::Truncate, "neu"), 0);
  EXPECT_EQ(fileIn(memory.files, kResultFile), "neu");
}

// The system's own calls on a real folder: a hold refuses a second file system without touching
// the file, a device is written without one, and a short write on disk is cut back.
class RealFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) /
           ("wvp_folder_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const std::string& name) const { return readFile((dir_ / name).string()); }

  fs::path dir_;
};

TEST_F(RealFolderTest, AHeldFileIsNeitherEmptiedNorWrittenByAnotherRun) {
  writeBytes(dir_ / kResultFile, "voriger Lauf");
  DirectoryFileSystem first(dir_.string());
  ASSERT_EQ(first.store(std::string(kResultFile), Mode::Truncate, "erster"), 0);
  DirectoryFileSystem second(dir_.string());
  EXPECT_EQ(second.store(std::string(kResultFile), Mode::Truncate, "zweiter"), kHeldByAnotherRun);
  EXPECT_EQ(file(kResultFile), "erster");
  EXPECT_EQ(first.release(std::string(kResultFile)), 0);
  EXPECT_EQ(second.store(std::string(kResultFile), Mode::Truncate, "zweiter"), 0);
  EXPECT_EQ(file(kResultFile), "zweiter");
}

TEST_F(RealFolderTest, ADeviceIsWrittenWithoutAHold) {
  if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
  fs::create_symlink("/dev/null", dir_ / kResultFile);
  DirectoryFileSystem first(dir_.string());
  DirectoryFileSystem second(dir_.string());
  EXPECT_EQ(first.store(std::string(kResultFile), Mode::Truncate, "erster"), 0);
  EXPECT_EQ(second.store(std::string(kResultFile), Mode::Truncate, "zweiter"), 0);
  EXPECT_EQ(first.store(std::string(kResultFile), Mode::Append, "\r\nweiter"), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / kResultFile));
}

TEST_F(RealFolderTest, AShortWriteAndThenAnErrorIsCutBackOnDisk) {
  FaultyFileCalls faulty(systemFileCalls());
  faulty.failNth(FileCall::Write, 2, EIO);
  DirectoryFileSystem files(dir_.string(), faulty);
  ASSERT_EQ(files.store(std::string(kTranscriptFile), Mode::Truncate, "Erzminen Ausbeute:"), 0);
  EXPECT_EQ(files.store(std::string(kTranscriptFile), Mode::Append, "\r\n\r\nTyp M: 5"), EIO);
  EXPECT_EQ(faulty.faults(), 1);
  EXPECT_EQ(file(kTranscriptFile), "Erzminen Ausbeute:");
}

// Real faults through the directory file system, as root, where a write-protected directory
// would not stop anything.
struct Obstacle {
  std::string_view file;
  bool deviceFull;  // a link to /dev/full; otherwise a directory of the file's name
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) {
  *out << obstacle.file << (obstacle.deviceFull ? " linked to /dev/full" : " as a directory");
}

class RealFileFaultTest : public FileFaultTest, public testing::WithParamInterface<Obstacle> {};

TEST_P(RealFileFaultTest, IsReportedOnceAndSparesTheOtherFiles) {
  const Obstacle obstacle = GetParam();
  if (obstacle.deviceFull && !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path dir = fs::path(testing::TempDir()) /
                       ("wvp_fault_" + std::to_string(::getpid()) + "_" +
                        std::string(obstacle.file) + (obstacle.deviceFull ? "_full" : "_dir"));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path target = dir / obstacle.file;
  if (obstacle.deviceFull) {
    fs::create_symlink("/dev/full", target);
  } else {
    fs::create_directory(target);
  }

  StringConsoleDevice console(kAnswers);
  DirectoryFileSystem files(dir.string());
  const int status = run(kArgs, console, files);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(messageLines(console.error()),
            message(obstacle.file,
                    obstacle.deviceFull ? "kein Platz auf dem Datentraeger" : "ist ein Ordner",
                    dir.string()));
  EXPECT_EQ(console.output(), clean_.output);
  for (const auto& [name, bytes] : clean_.files) {
    if (name == obstacle.file) continue;
    EXPECT_EQ(readFile((dir / name).string()), bytes) << name;
  }
  EXPECT_EQ(obstacle.deviceFull ? fs::is_symlink(target) : fs::is_directory(target), true);
  fs::remove_all(dir);
}

// The working directory is opened by file name alone, without a directory in front.
TEST_F(FileFaultTest, RealFaultInTheWorkingDirectoryIsReportedOnce) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("wvp_fault_" + std::to_string(::getpid()) + "_cwd");
  fs::remove_all(dir);
  fs::create_directories(dir / kTranscriptFile);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const std::string folder = fs::current_path().string();
  StringConsoleDevice console(kAnswers);
  DirectoryFileSystem files;
  const int status = run(kArgs, console, files);
  fs::current_path(before);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(messageLines(console.error()), message(kTranscriptFile, "ist ein Ordner", folder));
  for (const auto& [name, bytes] : clean_.files) {
    if (name == kTranscriptFile) continue;
    EXPECT_EQ(readFile((dir / name).string()), bytes) << name;
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, RealFileFaultTest,
                         testing::Values(Obstacle{kResultFile, false}, Obstacle{kResultFile, true},
                                         Obstacle{kTranscriptFile, false},
                                         Obstacle{kTranscriptFile, true},
                                         Obstacle{kDumpFile, false}, Obstacle{kDumpFile, true},
                                         Obstacle{kReadmeFile, false}, Obstacle{kReadmeFile, true}),
                         [](const testing::TestParamInfo<Obstacle>& param) {
                           std::string name(param.param.file);
                           for (char& c : name) {
                             if (c == '.' || c == '-') c = '_';
                           }
                           return name + (param.param.deviceFull ? "_linked_to_dev_full"
                                                                 : "_is_a_directory");
                         });

}  // namespace
}  // namespace wvp::robustness
