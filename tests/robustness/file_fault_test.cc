// A record that cannot be written: one message per file, the console and every other file as
// without the fault, the file's other records still written, exit status 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "run/directory_files.h"
#include "run/failure_reason.h"
#include "run/files.h"
#include "run/run.h"
#include "support.h"
#include "support/faulty_file_system.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kArgs = {"-d", "-br", "-h"};
// All four files, every kind of food chain record, a crystal chain and an error record (the
// Paranid total of -5 cannot be split).
const std::string kAnswers =
    "j\n1\n1\n0\n5\n0\n3\n0\n1\n0\n1\n0\n2\n1\n1\n"
    "1\n2\n0\n0\n-5\n0\n0\n0\n3\n0\na\n\n";

// The message for a lost record of `file`, without the line end that it starts with behind a
// prompt (the console's own tests show that one).
std::string message(std::string_view file, int error, std::string_view folder = "/memory") {
  return "werksverbundplan: Datei " + std::string(file) + " im Ordner " + std::string(folder) +
         " nicht geschrieben: " + failureReason(error) + "\n";
}

// The error output with the line end dropped that a message brings along behind a prompt.
std::string messages(std::string error) {
  if (error.starts_with('\n')) error.erase(0, 1);
  for (std::size_t at = error.find("\n\n"); at != std::string::npos; at = error.find("\n\n", at)) {
    error.erase(at, 1);
    ++at;
  }
  return error;
}

// Which record each open, write and close of a run belongs to.
struct CallMap {
  // The index of the record that the `nth` call (from 1) of `operation` belongs to.
  std::size_t recordOf(Operation operation, int nth) const {
    return calls[static_cast<int>(operation)][static_cast<std::size_t>(nth - 1)];
  }
  int count(Operation operation) const {
    return static_cast<int>(calls[static_cast<int>(operation)].size());
  }
  std::vector<std::size_t> calls[3];
};

class CallLog : public StepwiseFileSystem {
 public:
  explicit CallLog(StepwiseFileSystem& inner) : inner_(inner) {}
  int open(const std::string& name, Mode mode) override {
    ++records_;
    log(Operation::Open);
    return inner_.open(name, mode);
  }
  int write(std::string_view bytes) override {
    log(Operation::Write);
    return inner_.write(bytes);
  }
  int close() override {
    log(Operation::Close);
    return inner_.close();
  }
  const CallMap& map() const { return map_; }

 private:
  void log(Operation operation) { map_.calls[static_cast<int>(operation)].push_back(records_ - 1); }
  StepwiseFileSystem& inner_;
  std::size_t records_ = 0;
  CallMap map_;
};

struct Outcome {
  int status = 0;
  std::string output;
  std::string error;
  FileMap files;
};

class FileFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    StepwiseMemoryFileSystem memory;
    RecordingFileSystem recording(memory);
    CallLog log(recording);
    StringConsoleDevice console(kAnswers);
    ASSERT_EQ(run(kArgs, console, log), 0);
    calls_ = log.map();
    clean_ = {0, console.output(), console.error(),
              FileMap(memory.files.begin(), memory.files.end())};
    records_ = recording.records();
    ASSERT_EQ(clean_.error, "");
    ASSERT_EQ(clean_.files.size(), 4u);
    // The expected contents below count on one write per record.
    ASSERT_EQ(calls_.count(Operation::Write), static_cast<int>(records_.size()));
  }

  // A run whose file system is `wrap` laid over memory.
  template <typename Wrap>
  Outcome runWith(Wrap wrap) {
    StepwiseMemoryFileSystem memory;
    StringConsoleDevice console(kAnswers);
    Outcome outcome;
    outcome.status = wrap(memory, [&](FileSystem& files) { return run(kArgs, console, files); });
    outcome.output = console.output();
    outcome.error = console.error();
    outcome.files = FileMap(memory.files.begin(), memory.files.end());
    return outcome;
  }

  void expectOtherFilesIntact(const Outcome& outcome, const std::set<std::string>& failed) {
    for (const auto& [name, bytes] : clean_.files) {
      if (failed.count(name) != 0) continue;
      auto found = outcome.files.find(name);
      ASSERT_NE(found, outcome.files.end()) << name;
      EXPECT_EQ(found->second, bytes) << name;
    }
  }

  Outcome clean_;
  std::vector<WrittenRecord> records_;
  CallMap calls_;
};

TEST_F(FileFaultTest, EachRecordFailingInTurnLosesThatRecordAndTheLaterOnesOfItsFile) {
  struct Kind {
    Operation operation;
    int error;
  };
  int injected = 0;
  for (const Kind kind : {Kind{Operation::Open, EACCES}, Kind{Operation::Write, ENOSPC},
                          Kind{Operation::Close, EIO}}) {
    for (int nth = 1; nth <= calls_.count(kind.operation); ++nth) {
      SCOPED_TRACE(std::string(operationName(kind.operation)) + " " + std::to_string(nth));
      const std::size_t lost = calls_.recordOf(kind.operation, nth);
      const std::string& file = records_[lost].name;

      const Outcome outcome = runWith([&](StepwiseFileSystem& memory, auto body) {
        FaultyFileSystem faulty(memory);
        faulty.failNth(kind.operation, nth, kind.error);
        const int status = body(faulty);
        injected += faulty.faults();
        EXPECT_EQ(faulty.faults(), 1);
        return status;
      });

      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(messages(outcome.error), message(file, kind.error));
      EXPECT_EQ(outcome.output, clean_.output);
      expectOtherFilesIntact(outcome, {file});
      // The failed record is missing, cut short or whole (a failed close); none of the file's
      // later records follow it.
      std::vector<WrittenRecord> expected(records_.begin(),
                                          records_.begin() + static_cast<std::ptrdiff_t>(lost) + 1);
      if (kind.operation == Operation::Open) {
        expected.pop_back();
      } else if (kind.operation == Operation::Write) {
        expected.back().bytes.resize(expected.back().bytes.size() / 2);
      }
      EXPECT_EQ(fileIn(outcome.files, file), fileIn(replay({}, expected), file));
    }
  }
  EXPECT_EQ(injected, 3 * static_cast<int>(records_.size()));
  RecordProperty("faults_injected", injected);
}

TEST_F(FileFaultTest, AFileThatAlwaysFailsIsReportedOnce) {
  for (const auto& [file, bytes] : clean_.files) {
    for (const Operation operation : {Operation::Open, Operation::Write, Operation::Close}) {
      SCOPED_TRACE(file + " " + operationName(operation));
      const Outcome outcome = runWith([&](StepwiseFileSystem& memory, auto body) {
        FaultyFileSystem faulty(memory);
        faulty.failFile(file, operation, EROFS);
        const int status = body(faulty);
        EXPECT_GE(faulty.faults(), 1);
        return status;
      });
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(messages(outcome.error), message(file, EROFS));
      EXPECT_EQ(outcome.output, clean_.output);
      expectOtherFilesIntact(outcome, {file});
    }
  }
}

TEST_F(FileFaultTest, TwoFailingFilesAreReportedInTheOrderTheyFail) {
  const Outcome outcome = runWith([&](StepwiseFileSystem& memory, auto body) {
    FaultyFileSystem result(memory);
    result.failFile(std::string(kResultFile), Operation::Write, ENOSPC);
    StepwiseFileSystem& inner = result;
    FaultyFileSystem dump(inner);
    dump.failFile(std::string(kDumpFile), Operation::Open, EACCES);
    return body(dump);
  });
  EXPECT_EQ(outcome.status, 1);
  // The dump header is written before the first result record.
  EXPECT_EQ(messages(outcome.error), message(kDumpFile, EACCES) + message(kResultFile, ENOSPC));
  EXPECT_EQ(outcome.output, clean_.output);
  expectOtherFilesIntact(outcome, {std::string(kDumpFile), std::string(kResultFile)});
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
  EXPECT_EQ(messages(console.error()),
            message(obstacle.file, obstacle.deviceFull ? ENOSPC : EISDIR, dir.string()));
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
  EXPECT_EQ(messages(console.error()), message(kTranscriptFile, EISDIR, folder));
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
