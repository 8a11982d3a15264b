// Odd command-line arguments: empty, one character, very long, non-ASCII bytes. An argument
// selects a switch by its second character (and for -br, -xl, -or and -es its third), in either
// ASCII case, and its first character is never looked at (unless it ends the argument); anything
// else is ignored.
#include <gtest/gtest.h>

#include "run/files.h"
#include "run/run.h"
#include "support.h"

namespace wvp::robustness {
namespace {

struct ArgumentCase {
  std::string arg;
  std::string selected;  // what the dump header adds for it, "" for nothing
  bool dump = false;     // selects -br itself
};

std::string longArg(std::string head, char fill) { return head + std::string(100000, fill); }

const ArgumentCase kArgumentCases[] = {
    {"", ""},
    {"-", ""},
    {"d", ""},
    {"h", ""},
    {"\xE4", ""},
    {"-d", " D"},
    {"/D", " D"},
    {"xd", " D"},
    {"\xFF"
     "d",
     " D"},
    {"-datei", " D"},
    // An argument ends at its first NUL, as every argument of a process does.
    {std::string("\0d", 2), ""},
    {"-H", " H"},
    {"hh", " H"},
    {"-b", ""},
    {"-bR", "", true},
    {"\xC3"
     "Br",
     "", true},
    {"-bx", ""},
    {"-x", ""},
    {"-XL", " XL"},
    {"-xL\xC3\xA4", " XL"},
    {std::string("-x\0l", 4), ""},
    {"-x\xEC", ""},  // 'l' | 0x80
    {"-x\xCC", ""},  // 'L' | 0x80
    {"-o", ""},
    {"-oR\xFF", " ORn"},
    {"-o\xF2", ""},  // 'r' | 0x80
    {"-M", " M"},
    {"\x80m", " M"},
    {"-e", ""},
    {"-eS", " ES"},
    {"-e\xF3", ""},  // 's' | 0x80
    {"-\xE8", ""},   // 'h' | 0x80
    {"-\xC8", ""},   // 'H' | 0x80
    {"-\xE4", ""},   // 'd' | 0x80
    {"-\xC4", ""},   // 'D' | 0x80
    {"-\xED", ""},   // 'm' | 0x80
    {"-\xC3\xA4", ""},
    {longArg("-xl", 'y'), " XL"},
    {longArg("-", 'q'), ""},
    {longArg("-d", '\xFF'), " D"},
    {longArg("-e", 's'), " ES"},
    {longArg("", '\xE9'), ""},
};

std::string printable(const std::string& arg) {
  std::string text;
  for (const char c : arg.substr(0, 12)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      const char* digits = "0123456789ABCDEF";
      text += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    }
  }
  return arg.size() > 12 ? text + "... (" + std::to_string(arg.size()) + " bytes)" : text;
}

// Answers 0 and n throughout, u for the crystal race.
struct ArgumentsRun {
  RunResult result;
  int questions;
};

ArgumentsRun runWith(const std::vector<std::string>& args) {
  AnsweringConsoleDevice console({});
  MemoryFileSystem files;
  RunResult result;
  result.status = run(args, console, files);
  result.output = console.output();
  result.error = console.error();
  result.files = FileMap(files.files.begin(), files.files.end());
  return {result, console.choicePrompts() - 1};
}

TEST(ArgumentsTest, SelectExactlyWhatTheirSecondAndThirdCharactersSay) {
  for (const ArgumentCase& c : kArgumentCases) {
    SCOPED_TRACE(printable(c.arg));
    // -br first, so that the dump header tells what the argument selected.
    const ArgumentsRun withDump = runWith({"-br", c.arg});
    EXPECT_EQ(withDump.result.status, 0);
    EXPECT_EQ(withDump.result.error, "");
    const std::string dump = fileIn(withDump.result.files, kDumpFile);
    EXPECT_EQ(dump.substr(0, dump.find("\r\n")), "Kommandozeilenparameter: BR" + c.selected);
    const bool asks = c.selected == " D" || c.selected == " ORn";
    EXPECT_EQ(withDump.questions, asks ? 1 : 0);
    EXPECT_EQ(withDump.result.files.count(std::string(kReadmeFile)), c.selected == " H" ? 1u : 0u);

    const ArgumentsRun alone = runWith({c.arg});
    EXPECT_EQ(alone.result.files.count(std::string(kDumpFile)), c.dump ? 1u : 0u);
  }
}

TEST(ArgumentsTest, ManyEmptyAndShortArgumentsSelectNothing) {
  std::vector<std::string> args(20000, "");
  for (int i = 0; i < 20000; ++i) args.push_back(std::string(1, static_cast<char>(i % 256)));
  const RunResult result = runWith(args).result;
  const RunResult plain = runWith({}).result;
  EXPECT_EQ(result.output, plain.output);
  EXPECT_TRUE(result.files.empty());
}

TEST(ArgumentsTest, TheBuiltProgramTreatsThemAsTheInProcessRunDoes) {
  // Selected: /xL... as -xl, \x01bR as -br, -Es... as -es; everything else is ignored.
  const std::vector<std::string> args = {"",
                                         "-",
                                         "\xC3\xA4",
                                         "-\xE8",
                                         "/xL\xFC",
                                         "\x01"
                                         "bR",
                                         "d",
                                         longArg("-Es", '\xE9'),
                                         "-\xC8"};
  const Scenario scenario = loadScenario("typical_run_large_variants");
  const RunResult program = runProgram(args, scenario.input);
  const RunResult inProcess = runInMemory(args, scenario.input);

  EXPECT_EQ(program.status, 0);
  EXPECT_EQ(program.error, "");
  EXPECT_EQ(program.output, inProcess.output);
  EXPECT_EQ(program.files, inProcess.files);
  EXPECT_TRUE(
      fileIn(program.files, kDumpFile).starts_with("Kommandozeilenparameter: BR XL ES\r\n"));
}

}  // namespace
}  // namespace wvp::robustness
