// The reasons a message gives, as the user reads them, through the built program with the real
// cause in its way: the example plan writes its transcript and its result file, and each case
// spoils one of them, or the folder, or the console, or leaves too few descriptors for a plan
// with all four files. Causes that need root skip without it.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "program_runs.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;

const std::string kPlan = "example_plan";

std::string lostMessage(const std::string& file, const std::string& folder,
                        const std::string& reason) {
  return "werksverbundplan: Datei " + file + " im Ordner " + folder +
         " nicht geschrieben: " + reason + "\n";
}

// Runs the plan in `scratch` and checks that it loses `lost` with `reason` and writes the
// other file as alone.
void expectLost(
    const Scratch& scratch, const std::string& lost, const std::string& reason,
    const Setup& setup = [] {}, const std::string& program = WVP_PROGRAM) {
  const RunResult outcome =
      runProgram(scratch, goldenArgs(kPlan), golden(kPlan, "stdin"), setup, program);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, golden(kPlan, "stdout"));
  EXPECT_EQ(messageLines(outcome.error), lostMessage(lost, scratch.work().string(), reason));
  for (const std::string file : {"Eingaben.txt", "Ergebnis.txt"}) {
    if (file != lost) {
      EXPECT_EQ(readBytes(scratch.work() / file), golden(kPlan, "files/" + file)) << file;
    }
  }
}

constexpr uid_t kNobody = 65534;

void becomeNobody() {
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    ::_exit(126);
  }
}

// What keeps the user from running `program` in `work`, as that user finds it; empty when
// nothing does.
std::string whatStopsNobody(const std::string& program, const fs::path& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    becomeNobody();
    if (::access(program.c_str(), X_OK) != 0) ::_exit(1);
    ::_exit(::chdir(work.c_str()) == 0 ? 0 : 2);
  }
  const int status = finish(child);
  if (status == 0) return "";
  if (status == 1) return "it may not run " + program;
  if (status == 2) return "it may not enter " + work.string();
  return "the test cannot become that user (status " + std::to_string(status) + ")";
}

TEST(ReasonTest, AFileWithoutWritePermissionIsKeineSchreibberechtigung) {
  Scratch scratch;
  const fs::path result = scratch.work() / "Ergebnis.txt";
  writeBytes(result, "alt");
  fs::permissions(result, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root may write anything; the run goes to a user who may not. That user may not reach the
  // build tree (a clone in a private folder), so it runs a copy of the program beside its folder.
  std::string program = WVP_PROGRAM;
  const bool root = ::geteuid() == 0;
  if (root) {
    const fs::path bin = scratch.path("bin");
    fs::create_directory(bin);
    program = (bin / "werksverbundplan").string();
    fs::copy_file(WVP_PROGRAM, program);
    const auto reachable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& path : {bin.parent_path(), bin, fs::path(program)}) {
      fs::permissions(path, reachable);
    }
    fs::permissions(scratch.work(), fs::perms::all);
    const std::string stop = whatStopsNobody(program, scratch.work());
    if (!stop.empty()) GTEST_SKIP() << "no run as user " << kNobody << ": " << stop;
  }
  expectLost(
      scratch, "Ergebnis.txt", "keine Schreibberechtigung",
      [root] {
        if (root) becomeNobody();
      },
      program);
  EXPECT_EQ(readBytes(result), "alt");
}

TEST(ReasonTest, AnImmutableFileIsKeineSchreibberechtigung) {
  Scratch scratch;
  const fs::path result = scratch.work() / "Ergebnis.txt";
  writeBytes(result, "alt");
  const int descriptor = ::open(result.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  int flags = 0;
  const bool immutable =
      ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
      (flags |= FS_IMMUTABLE_FL, ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
  if (!immutable) {
    ::close(descriptor);
    GTEST_SKIP() << "no immutable file: needs root and a file system with the flag ("
                 << std::strerror(errno) << ")";
  }
  expectLost(scratch, "Ergebnis.txt", "keine Schreibberechtigung");
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
  ::close(descriptor);
  EXPECT_EQ(readBytes(result), "alt");
}

TEST(ReasonTest, AReadOnlyFileSystemIsDateisystemSchreibgeschuetzt) {
  Scratch scratch;
  if (::mount("tmpfs", scratch.work().c_str(), "tmpfs", MS_RDONLY, nullptr) != 0) {
    GTEST_SKIP() << "no read-only mount: needs root (" << std::strerror(errno) << ")";
  }
  const RunResult outcome = runProgram(scratch, goldenArgs(kPlan), golden(kPlan, "stdin"));
  ::umount(scratch.work().c_str());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, golden(kPlan, "stdout"));
  const std::string folder = scratch.work().string();
  EXPECT_EQ(messageLines(outcome.error),
            lostMessage("Eingaben.txt", folder, "Dateisystem schreibgeschuetzt") +
                lostMessage("Ergebnis.txt", folder, "Dateisystem schreibgeschuetzt"));
}

TEST(ReasonTest, AFullDiskIsKeinPlatzAufDemDatentraeger) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Scratch scratch;
  fs::create_symlink("/dev/full", scratch.work() / "Ergebnis.txt");
  expectLost(scratch, "Ergebnis.txt", "kein Platz auf dem Datentraeger");
}

TEST(ReasonTest, AFolderOfTheNameIsIstEinOrdner) {
  Scratch scratch;
  fs::create_directory(scratch.work() / "Ergebnis.txt");
  expectLost(scratch, "Ergebnis.txt", "ist ein Ordner");
}

TEST(ReasonTest, ALinkIntoAMissingFolderIsOrdnerNichtVorhanden) {
  Scratch scratch;
  fs::create_symlink(scratch.path("fehlt") / "Ergebnis.txt", scratch.work() / "Ergebnis.txt");
  expectLost(scratch, "Ergebnis.txt", "Ordner nicht vorhanden");
}

TEST(ReasonTest, ALinkToItselfIsZuVieleSymbolischeVerknuepfungen) {
  Scratch scratch;
  fs::create_symlink("Ergebnis.txt", scratch.work() / "Ergebnis.txt");
  expectLost(scratch, "Ergebnis.txt", "zu viele symbolische Verknuepfungen");
}

// The run holds all four files until its closing wait; room for three of them beside the
// standard descriptors leaves none for the result file, which it opens last.
TEST(ReasonTest, TooFewDescriptorsForAllFourFilesIsZuVieleOffeneDateien) {
  const std::string plan = "all_switches_in_command_order";
  Scratch scratch;
  const RunResult outcome = runProgram(scratch, goldenArgs(plan), golden(plan, "stdin"), [] {
    constexpr int kRoom = 6;
    // Only descriptors below the limit take room: those the test process leaves open there go.
    for (int descriptor = 3; descriptor < kRoom; ++descriptor) ::close(descriptor);
    const rlimit room{kRoom, kRoom};
    if (::setrlimit(RLIMIT_NOFILE, &room) != 0) ::_exit(126);
  });
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, golden(plan, "stdout"));
  EXPECT_EQ(messageLines(outcome.error),
            lostMessage("Ergebnis.txt", scratch.work().string(), "zu viele offene Dateien"));
  EXPECT_FALSE(fs::exists(scratch.work() / "Ergebnis.txt"));
  for (const std::string file : {"Eingaben.txt", "Eingaben-Variablen.txt", "readme.txt"}) {
    EXPECT_EQ(readBytes(scratch.work() / file), golden(plan, "files/" + file)) << file;
  }
}

// The working folder removed while the run waits at its first question: it has no name left,
// so the message names it ".".
TEST(ReasonTest, ARemovedWorkingFolderIsOrdnerNichtVorhandenInDot) {
  Scratch scratch;
  PipedRun run(scratch, goldenArgs(kPlan), scratch.path("err"));
  ASSERT_TRUE(run.waitFor("(j/n) ")) << run.shown();
  fs::remove(scratch.work());
  run.give(golden(kPlan, "stdin"));
  EXPECT_EQ(run.finishAnswers(), 1);
  EXPECT_EQ(run.shown(), golden(kPlan, "stdout"));
  EXPECT_EQ(messageLines(readBytes(scratch.path("err"))),
            lostMessage("Eingaben.txt", ".", "Ordner nicht vorhanden") +
                lostMessage("Ergebnis.txt", ".", "Ordner nicht vorhanden"));
  fs::create_directory(scratch.work());
}

// A program running under the result file's name: the system refuses to write it for a reason
// without a German text, so the message gives the system's own words.
TEST(ReasonTest, ARunningProgramOfTheNameIsNamedInTheSystemsWords) {
  Scratch scratch;
  const fs::path result = scratch.work() / "Ergebnis.txt";
  std::error_code copied;
  fs::copy_file("/bin/cat", result, copied);
  if (copied) GTEST_SKIP() << "no /bin/cat to run (" << copied.message() << ")";
  fs::permissions(result, fs::perms::owner_all);
  const std::string program = readBytes(result);
  // It reads a pipe the test keeps open, so it runs until the test closes that; a second pipe,
  // closed by the exec, tells when it runs.
  int input[2];
  int started[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
  const std::string path = result.string();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(input[0], 0);
    for (const int descriptor : {input[0], input[1], started[0]}) ::close(descriptor);
    ::execl(path.c_str(), "cat", static_cast<char*>(nullptr));
    if (::write(started[1], "x", 1) < 0) ::_exit(126);
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(started[1]);
  struct Stop {
    int input;
    pid_t child;
    ~Stop() {
      ::close(input);
      finish(child);
    }
  } stop{input[1], child};
  std::string execFailed;
  const bool told = readUntil(started[0], execFailed, toTheEnd);
  ::close(started[0]);
  ASSERT_TRUE(told);
  if (!execFailed.empty()) GTEST_SKIP() << "the copy does not run here (a folder without exec?)";
  const int probe = ::open(path.c_str(), O_WRONLY);
  const int refused = errno;
  if (probe >= 0) ::close(probe);
  if (probe >= 0 || refused != ETXTBSY) {
    GTEST_SKIP() << "the system writes a running program's file or refuses it otherwise ("
                 << (probe >= 0 ? "written" : std::strerror(refused)) << ")";
  }
  expectLost(scratch, "Ergebnis.txt", std::strerror(ETXTBSY));
  EXPECT_EQ(readBytes(result), program);
}

// A terminal that was closed while the run waited: every later write to it fails.
TEST(ReasonTest, AConsoleWhoseTerminalClosedIsEinAusgabefehler) {
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string side = ::ptsname(terminal);
  Scratch scratch;
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const std::string err = scratch.path("err").string();
  const pid_t child = launch(goldenArgs(kPlan), scratch, [&] {
    ::dup2(input[0], 0);
    ::close(input[0]);
    ::close(input[1]);
    openAs(1, side.c_str(), O_WRONLY | O_NOCTTY);
    openAs(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    ::close(terminal);
  });
  ::close(input[0]);
  std::string shown;
  EXPECT_TRUE(readUntil(terminal, shown, [](const std::string& collected) {
    return collected.ends_with("(j/n) ");
  })) << shown;
  ::close(terminal);
  const std::string answers = golden(kPlan, "stdin");
  EXPECT_EQ(::write(input[1], answers.data(), answers.size()),
            static_cast<ssize_t>(answers.size()));
  ::close(input[1]);

  EXPECT_EQ(finish(child), 1);
  EXPECT_EQ(readBytes(err),
            "\nwerksverbundplan: Konsolenausgabe nicht vollstaendig geschrieben: "
            "Ein-/Ausgabefehler\n");
  for (const std::string file : {"Eingaben.txt", "Ergebnis.txt"}) {
    EXPECT_EQ(readBytes(scratch.work() / file), golden(kPlan, "files/" + file)) << file;
  }
}

}  // namespace
}  // namespace wvp::robustness
