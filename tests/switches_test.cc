// Which switch an argument selects: its second character (and for -br, -xl, -or and -es its
// third), in either ASCII case; the first character is never looked at unless it ends the
// argument, and anything else selects nothing.
#include "run/switches.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run/files.h"
#include "support/case_names.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

struct SpellingCase {
  std::string arg;
  std::string selected;  // the switch it selects, "" for none
};

// A failure names the case, not its bytes.
void PrintTo(const SpellingCase& c, std::ostream* out) { *out << byteName(c.arg); }

std::string longArg(std::string head, char fill) { return head + std::string(100000, fill); }

const SpellingCase kSpellings[] = {
    {"", ""},
    {"-", ""},
    {"d", ""},
    {"h", ""},
    {"\xE4", ""},
    {"-d", "d"},
    {"/D", "d"},
    {"xd", "d"},
    {"\xFF"
     "d",
     "d"},
    {"-datei", "d"},
    // An argument ends at its first NUL, as every argument of a process does.
    {std::string("\0d", 2), ""},
    {"-H", "h"},
    {"hh", "h"},
    {"-b", ""},
    {"-bR", "br"},
    {"\xC3"
     "Br",
     "br"},
    {"-bx", ""},
    {"-x", ""},
    {"-XL", "xl"},
    {"-xL\xC3\xA4", "xl"},
    {std::string("-x\0l", 4), ""},
    {"-x\xEC", ""},  // 'l' | 0x80
    {"-x\xCC", ""},  // 'L' | 0x80
    {"-o", ""},
    {"-oR\xFF", "or"},
    {"-o\xF2", ""},  // 'r' | 0x80
    {"-M", "m"},
    {"\x80m", "m"},
    {"-e", ""},
    {"-eS", "es"},
    {"-e\xF3", ""},  // 's' | 0x80
    {"-\xE8", ""},   // 'h' | 0x80
    {"-\xC8", ""},   // 'H' | 0x80
    {"-\xE4", ""},   // 'd' | 0x80
    {"-\xC4", ""},   // 'D' | 0x80
    {"-\xED", ""},   // 'm' | 0x80
    {"-\xC3\xA4", ""},
    {longArg("-xl", 'y'), "xl"},
    {longArg("-", 'q'), ""},
    {longArg("-d", '\xFF'), "d"},
    {longArg("-e", 's'), "es"},
    {longArg("", '\xE9'), ""},
};

// The switches that `options` hold, by their names after the dash.
std::string selectedSwitches(const RunOptions& options) {
  std::string names;
  const auto add = [&](bool on, const char* name) {
    if (on) names += names.empty() ? name : std::string(" ") + name;
  };
  add(options.helpRequested, "h");
  add(options.dumpVariables, "br");
  add(options.largeVariants, "xl");
  add(options.extraRaces, "or");
  add(options.resultFile, "d");
  add(options.manualValues, "m");
  add(options.showSpareCapacity, "es");
  return names;
}

class SwitchSpellingTest : public testing::TestWithParam<SpellingCase> {};

TEST_P(SwitchSpellingTest, SelectsWhatItsSecondAndThirdCharactersSay) {
  const SpellingCase& c = GetParam();
  // A j/n question is answered j.
  StringConsoleDevice device("j\n");
  Console console(device);
  MemoryFileSystem fileSystem;
  Files files(fileSystem, console);
  Channels channels{console, files};
  RunOptions options;
  const std::vector<std::string> args = {c.arg};

  evaluateSwitches(args, options, channels);
  console.flush();

  EXPECT_EQ(selectedSwitches(options), c.selected);
  // Only -or and -d ask, and only -h writes a file.
  const bool asks = c.selected == "or" || c.selected == "d";
  EXPECT_EQ(device.output().ends_with("(j/n) "), asks) << device.output();
  EXPECT_EQ(fileSystem.files.count(std::string(kReadmeFile)), c.selected == "h" ? 1u : 0u);
  EXPECT_EQ(fileSystem.files.size(), c.selected == "h" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Arguments, SwitchSpellingTest, testing::ValuesIn(kSpellings),
                         [](const testing::TestParamInfo<SpellingCase>& param) {
                           return byteName(param.param.arg);
                         });

}  // namespace
}  // namespace wvp
