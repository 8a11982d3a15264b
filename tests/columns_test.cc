// The columns that the README's "Widths that line up" promises, measured where a reader sees
// them: in the console output and in the result file, with and without -xl. A value key's
// column is its position in characters of the decoded line, counted as if every value before it
// were one character wide (two for the mines), so that the columns do not move with the numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

enum class Channel { Console, ResultFile };

// The console writes UTF-8 (ASCII in fact: it spells the umlauts out), the result file Latin-1
// with CR LF.
std::u32string decode(const std::string& bytes, Channel channel) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (channel == Channel::ResultFile) {
      if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      text += static_cast<char32_t>(byte);
      continue;
    }
    const int more = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    char32_t code = more == 0 ? byte : byte & (0x3Fu >> more);
    for (int k = 0; k < more && i + 1 < bytes.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(bytes[++i]) & 0x3Fu);
    }
    text += code;
  }
  return text;
}

std::string utf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else {  // the results hold nothing beyond Latin-1
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

// The column a key stands in. The solar row's energy surplus stands over the food chains'
// surplus letter, and the console and the file spell the keys each their own way.
std::u32string columnOf(std::u32string_view key) {
  for (const std::u32string_view surplus :
       {U"Ueberschuss:", U"Überschuss:", U"EZ-Ueber:", U"EZ-Überschuss:"}) {
    if (key == surplus) return U"surplus";
  }
  for (const std::u32string_view plain :
       {U"XL:", U"L:", U"M:", U"Kritisch:", U"Ausreichend:", U"Empfohlen:"}) {
    if (key == plain) return std::u32string(key.substr(0, key.size() - 1));
  }
  return U"";
}

struct Row {
  std::u32string text;
  std::u32string label;
  bool mine = false;
  std::map<std::u32string, int> columns;
};

// A result row: a label that ends in a colon, then padding and a size key, or a mine row. The
// prompts of -m ("berechnete SKWs  XL: 1 L: 0 M: 0") and the legend are neither.
bool parseRow(const std::u32string& line, Row& row) {
  row = Row{
      line, {}, line.starts_with(U"Erzminen Typ ") || line.starts_with(U"Siliziumminen Typ "), {}};
  if (row.mine) {
    row.label = line.substr(0, line.find(U"  "));
  } else {
    const std::size_t colon = line.find(U':');
    if (colon == std::u32string::npos || colon + 1 >= line.size() || line[colon + 1] != U' ') {
      return false;
    }
    const std::size_t key = line.find_first_not_of(U' ', colon + 1);
    if (key == std::u32string::npos) return false;
    const std::u32string_view first = std::u32string_view(line).substr(key);
    if (!first.starts_with(U"XL: ") && !first.starts_with(U"L: ") && !first.starts_with(U"M: ")) {
      return false;
    }
    row.label = line.substr(0, colon);
  }
  const int width = row.mine ? 2 : 1;
  int shift = 0;  // what the values so far are wider than `width`
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(U' ', at);
    if (start == std::u32string::npos) break;
    const std::size_t end = std::min(line.find(U' ', start), line.size());
    const std::u32string column = columnOf(std::u32string_view(line).substr(start, end - start));
    at = end;
    if (column.empty()) continue;
    row.columns[column] = static_cast<int>(start) - shift;
    const std::size_t valueStart = line.find_first_not_of(U' ', end);
    if (valueStart == std::u32string::npos) break;
    const std::size_t valueEnd = std::min(line.find(U' ', valueStart), line.size());
    shift += static_cast<int>(valueEnd - valueStart) - width;
    at = valueEnd;
  }
  return true;
}

// The columns of the sizes' table as the README's "Widths that line up" gives them. Without
// -xl only the solar row has an XL value; its other values stand in the table's columns.
struct Layout {
  Channel channel;
  bool largeVariants;
  std::map<std::u32string, int> columns;
};

const Layout kLayouts[] = {
    {Channel::Console, false, {{U"XL", 36}, {U"L", 43}, {U"M", 49}, {U"surplus", 55}}},
    {Channel::Console, true, {{U"XL", 43}, {U"L", 50}, {U"M", 56}, {U"surplus", 62}}},
    {Channel::ResultFile, false, {{U"XL", 42}, {U"L", 49}, {U"M", 55}, {U"surplus", 61}}},
    {Channel::ResultFile, true, {{U"XL", 49}, {U"L", 56}, {U"M", 62}, {U"surplus", 68}}},
};

// Checks every result row of `bytes` against its column and returns how many rows it found.
int expectColumnsLineUp(const std::string& bytes, Channel channel) {
  const std::u32string text = decode(bytes, channel);
  std::vector<Row> rows;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    Row row;
    if (parseRow(text.substr(start, end - start), row)) rows.push_back(row);
    start = end + 1;
  }
  // Whether -xl was given shows in the rows: with it every row of sizes has an XL value.
  bool largeVariants = false;
  for (const Row& row : rows) {
    if (!row.mine && row.label != U"Sonnenkraftwerke" && row.columns.contains(U"XL")) {
      largeVariants = true;
    }
  }
  const Layout* layout = nullptr;
  for (const Layout& candidate : kLayouts) {
    if (candidate.channel == channel && candidate.largeVariants == largeVariants) {
      layout = &candidate;
    }
  }
  const Row* firstMine = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(utf8(row.text));
    if (row.mine) {
      // The ore row has no critical yield; the values they share stand in one column.
      if (firstMine == nullptr) firstMine = &row;
      EXPECT_TRUE(row.columns.contains(U"Ausreichend"));
      for (const auto& [column, at] : row.columns) {
        if (firstMine->columns.contains(column)) {
          EXPECT_EQ(at, firstMine->columns.at(column))
              << utf8(column) << " of this mine row against " << utf8(firstMine->text);
        }
      }
      continue;
    }
    for (const auto& [column, at] : row.columns) {
      EXPECT_EQ(at, layout->columns.at(column)) << utf8(column) << " against the table's column "
                                                << (largeVariants ? "with" : "without") << " -xl";
    }
  }
  return static_cast<int>(rows.size());
}

struct Outcome {
  std::string console;
  std::string resultFile;
  int resultRows = 0;  // the rows of sizes and of mine yields that the run reported
};

// `output` is the console's output as the device keeps it.
Outcome runOnce(const std::vector<std::string>& args, ConsoleDevice& console,
                const std::string& output) {
  MemoryFileSystem files;
  RunReport report;
  run(args, console, files, &report);
  Outcome outcome{output, fileIn(files.files, "Ergebnis.txt"), 0};
  for (const ResultLine& line : report.lines) {
    if (line.kind == ResultKind::Plants || line.kind == ResultKind::Yields) ++outcome.resultRows;
  }
  return outcome;
}

// Every row the run reported is found, so that a row the parser misses cannot pass unchecked.
void expectColumnsOf(const Outcome& outcome) {
  {
    SCOPED_TRACE("console");
    EXPECT_EQ(expectColumnsLineUp(outcome.console, Channel::Console), outcome.resultRows);
  }
  if (outcome.resultFile.empty()) return;
  SCOPED_TRACE("Ergebnis.txt");
  EXPECT_EQ(expectColumnsLineUp(outcome.resultFile, Channel::ResultFile), outcome.resultRows);
}

class GoldenColumnsTest : public testing::TestWithParam<std::string> {};

// The core run on each scenario's answers, so that a label changed in src/ fails here before
// the scenarios are written again.
TEST_P(GoldenColumnsTest, ResultValuesStandInTheirColumns) {
  const Scenario scenario = loadScenario(GetParam());
  StringConsoleDevice console(scenario.input);
  expectColumnsOf(runOnce(scenario.args, console, console.output()));
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenColumnsTest, testing::ValuesIn(scenarioNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenColumnsTest);

// Answers each question as it comes: the crystal race of the case, the case's j/n, no mine
// yields entered (so that both mine rows show) and counts of one and two digits elsewhere.
class AnsweringConsole : public ConsoleDevice {
 public:
  AnsweringConsole(char crystalRace, char yesNo) : crystalRace_(crystalRace), yesNo_(yesNo) {}

  ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override {
    if (pending_.empty()) {
      if (closed_) return {};
      pending_ = answerTo(request);
    }
    const std::size_t length = std::min(size, pending_.size());
    pending_.copy(buffer, length);
    pending_.erase(0, length);
    return {length, 0};
  }
  int writeOutput(std::string_view bytes) override {
    output_ += bytes;
    return 0;
  }
  void writeError(std::string_view) override {}

  const std::string& output() const { return output_; }

 private:
  std::string answerTo(const InputRequest& request) {
    switch (request.kind) {
      case InputKind::ClosingWait:
        closed_ = true;
        return "\n";
      case InputKind::Choice:
        return std::string(1,
                           request.group.topic == InputTopic::CrystalRace ? crystalRace_ : yesNo_) +
               "\n";
      case InputKind::WholeNumber:
      case InputKind::RealNumber:
        break;
    }
    if (request.group.topic == InputTopic::OreMines ||
        request.group.topic == InputTopic::SiliconMines) {
      return "0\n";
    }
    static constexpr const char* kCounts[] = {"1\n", "12\n", "3\n", "27\n"};
    return kCounts[counts_++ % 4];
  }

  char crystalRace_;
  char yesNo_;
  std::string pending_;
  std::string output_;
  bool closed_ = false;
  int counts_ = 0;
};

struct LabelCase {
  const char* name;
  char crystalRace;
  bool largeVariants;
  char nameExtraRaces;
};

// Every crystal label and every food chain label, named and numbered, each with and without
// -xl, in both channels: the scenarios show only some of them.
const LabelCase kLabelCases[] = {
    {"argon", 'a', false, 'j'},    {"argon_xl", 'a', true, 'n'}, {"boron", 'b', false, 'n'},
    {"boron_xl", 'b', true, 'j'},  {"paranid", 'p', false, 'j'}, {"paranid_xl", 'p', true, 'n'},
    {"split", 's', false, 'n'},    {"split_xl", 's', true, 'j'}, {"teladi", 't', false, 'j'},
    {"teladi_xl", 't', true, 'n'}, {"unknown", 'u', false, 'n'}, {"unknown_xl", 'u', true, 'j'},
};

void PrintTo(const LabelCase& labels, std::ostream* out) { *out << labels.name; }

class LabelColumnsTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelColumnsTest, ResultValuesStandInTheirColumns) {
  const LabelCase& labels = GetParam();
  std::vector<std::string> args = {"-d", "-or"};
  if (labels.largeVariants) args.push_back("-xl");
  AnsweringConsole console(labels.crystalRace, labels.nameExtraRaces);
  const Outcome outcome = runOnce(args, console, console.output());
  // Solar plants, crystal factories, three special chains, five races, five extra races and
  // both mine rows; the unknown crystal race adds its "L2 + L1" row.
  ASSERT_EQ(outcome.resultRows, labels.crystalRace == 'u' ? 18 : 17) << outcome.console;
  ASSERT_FALSE(outcome.resultFile.empty());
  expectColumnsOf(outcome);
}

INSTANTIATE_TEST_SUITE_P(EveryLabel, LabelColumnsTest, testing::ValuesIn(kLabelCases),
                         [](const testing::TestParamInfo<LabelCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace wvp
