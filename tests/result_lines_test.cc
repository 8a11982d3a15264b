// The result lines as data against every golden scenario: each record names the line the result
// file holds (label and every value) and the line the console shows (every value), in order, and
// no result line goes without its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "planning/int32.h"
#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"
#include "support/reported_run.h"

namespace wvp {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The "Key: value" pairs of a line, in order, for the keys of the results.
Pairs pairsIn(const std::string& text) {
  static const std::regex pair(
      "(?:^|\\s)(XL|L|M|Überschuss|Ueberschuss|EZ-Überschuss|EZ-Ueber|Kritisch|Ausreichend|"
      "Empfohlen): (\\S+)");
  Pairs pairs;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator();
       ++it) {
    pairs.emplace_back((*it)[1], (*it)[2]);
  }
  return pairs;
}

// The pairs a record stands for, keyed as the result file writes them.
Pairs expectedPairs(const ResultLine& line) {
  Pairs pairs;
  const auto number = [&](const char* key, const std::optional<int32_t>& value) {
    if (value) pairs.emplace_back(key, std::to_string(*value));
  };
  if (line.kind == ResultKind::SpareEnergy) return pairs;
  number("XL", line.xl);
  number("L", line.l);
  number("M", line.m);
  if (line.surplus != '\0') pairs.emplace_back("Überschuss", std::string(1, line.surplus));
  number("EZ-Überschuss", line.energyUnits);
  if (!line.critical.empty()) pairs.emplace_back("Kritisch", line.critical);
  if (!line.sufficient.empty()) pairs.emplace_back("Ausreichend", line.sufficient);
  if (!line.recommended.empty()) pairs.emplace_back("Empfohlen", line.recommended);
  return pairs;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

std::string utf8FromLatin1(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// The result file's lines that are result lines: before the legend, without the empty lines
// and the mines' heading.
std::vector<std::string> resultFileLines(const std::string& file) {
  std::string text;
  for (const char c : utf8FromLatin1(file)) {
    if (c != '\r') text += c;
  }
  text = text.substr(0, text.find("\n\n\nEmpfohlen: Es wird"));
  std::vector<std::string> lines;
  for (const std::string& line : linesOf(text)) {
    if (!line.empty() && line.rfind("Minen (Gesamtausbeute)", 0) != 0) lines.push_back(line);
  }
  return lines;
}

// The console's last prompt, after which its results stand.
const std::string kResultsMarker = "u=unbekannt) ";

// The scenarios that write a result file, and those whose console shows results: each test is
// a case only where it has something to check.
bool writesResultFile(const Scenario& scenario) {
  return !fileIn(scenario.files, "Ergebnis.txt").empty();
}
bool showsResults(const Scenario& scenario) {
  return scenario.output.rfind(kResultsMarker) != std::string::npos;
}
std::vector<std::string> scenariosWhere(bool (*holds)(const Scenario&), bool wanted) {
  std::vector<std::string> names;
  for (const std::string& name : scenarioNames()) {
    if (holds(loadScenario(name)) == wanted) names.push_back(name);
  }
  return names;
}

class ResultLinesTest : public testing::TestWithParam<std::string> {};
class ResultFileLinesTest : public testing::TestWithParam<std::string> {};
class ConsoleResultLinesTest : public testing::TestWithParam<std::string> {};
class NoResultsTest : public testing::TestWithParam<std::string> {};

// The name a result file's line gives its values: its text before the colon or the padding.
std::string nameOf(const std::string& line) {
  return line.substr(0, std::min(line.find(':'), line.find("  ")));
}

TEST_P(ResultFileLinesTest, EachRecordIsItsLineOfTheResultFileUnderItsName) {
  const ReportedRun run = runWithReport(GetParam());
  const std::string file = fileIn(run.scenario.files, "Ergebnis.txt");
  ASSERT_FALSE(file.empty());
  const std::vector<std::string> lines = resultFileLines(file);
  std::vector<ResultLine> records;
  for (const ResultLine& line : run.report.lines) {
    if (line.kind != ResultKind::Error) records.push_back(line);
  }
  ASSERT_EQ(records.size(), lines.size()) << file;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ResultLine& record = records[i];
    if (record.kind == ResultKind::NoDemand) {
      EXPECT_EQ(lines[i], record.text);
      continue;
    }
    // Named as the line names its values, without the colon or the padding.
    ASSERT_EQ(record.label, nameOf(lines[i])) << lines[i];
    std::string rest = lines[i].substr(record.label.size());
    if (record.kind == ResultKind::SpareEnergy) {
      EXPECT_EQ(rest, ": " + std::to_string(*record.energyUnits));
      continue;
    }
    const std::size_t values = rest.find_first_not_of(": ");
    EXPECT_EQ(pairsIn(rest.substr(values)), expectedPairs(record)) << lines[i];
  }
}

// An error record stands before the row of its chain, under the same name (an unnamed race's
// number, not the race), and holds the line the dump file gives it, from its first word.
TEST_P(ResultLinesTest, EachErrorRecordIsNamedLikeItsChainRowAndHoldsItsLineOfTheDump) {
  const ReportedRun run = runWithReport(GetParam());
  const std::vector<ResultLine>& records = run.report.lines;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].kind != ResultKind::Error) continue;
    texts.push_back(records[i].text);
    ASSERT_LT(i + 1, records.size());
    EXPECT_EQ(records[i + 1].section, ResultSection::FoodChains);
    EXPECT_EQ(records[i + 1].kind, ResultKind::Plants);
    EXPECT_EQ(records[i].label, records[i + 1].label);
  }
  std::vector<std::string> dumped;
  for (const std::string& line :
       linesOf(utf8FromLatin1(fileIn(run.scenario.files, "Eingaben-Variablen.txt")))) {
    if (line.starts_with("Fehler in der Berechnung der ")) dumped.push_back(line);
  }
  EXPECT_EQ(texts, dumped);
}

// The console writes the same values under transliterated keys.
Pairs inConsoleWords(Pairs pairs) {
  for (auto& [key, value] : pairs) {
    if (key == "Überschuss") key = "Ueberschuss";
    if (key == "EZ-Überschuss") key = "EZ-Ueber";
  }
  return pairs;
}

TEST_P(ConsoleResultLinesTest, EachRecordIsItsConsoleLineAndNoResultLineLacksOne) {
  const ReportedRun run = runWithReport(GetParam());
  const std::size_t start = run.output.rfind(kResultsMarker);
  ASSERT_NE(start, std::string::npos) << run.output;
  std::vector<std::string> lines = linesOf(run.output.substr(start + kResultsMarker.size()));
  std::size_t at = 0;
  for (const ResultLine& record : run.report.lines) {
    const Pairs expected = inConsoleWords(expectedPairs(record));
    const auto fits = [&](const std::string& line) {
      switch (record.kind) {
        case ResultKind::Error:
          return line.rfind("Fehler in der Berechnung der ", 0) == 0;
        case ResultKind::NoDemand:
          return line == record.text;
        case ResultKind::SpareEnergy:
          return line ==
                 "Unberuecksichtigter EZ-Ueberschuss: " + std::to_string(*record.energyUnits);
        default:
          return !expected.empty() && pairsIn(line) == expected;
      }
    };
    while (at < lines.size() && !fits(lines[at])) ++at;
    ASSERT_LT(at, lines.size()) << "no console line for " << record.label;
    lines[at++].clear();
  }
  // What is left holds no result values: prompts, hints and the credit.
  for (const std::string& line : lines) {
    if (line.find("berechnete") != std::string::npos || line.find("manuelle") != std::string::npos)
      continue;
    EXPECT_FALSE(line.find("  M: ") != std::string::npos ||
                 line.find("Ausreichend: ") != std::string::npos ||
                 line.rfind("Fehler in der", 0) == 0)
        << "a result line without its record: " << line;
  }
}

// A run that ends before its results has no record of them either.
TEST_P(NoResultsTest, HasNoRecords) {
  const ReportedRun run = runWithReport(GetParam());
  EXPECT_EQ(run.output.rfind(kResultsMarker), std::string::npos);
  EXPECT_TRUE(run.report.lines.empty());
}

std::string scenarioName(const testing::TestParamInfo<std::string>& param) { return param.param; }

INSTANTIATE_TEST_SUITE_P(Golden, ResultLinesTest, testing::ValuesIn(scenarioNames()), scenarioName);
INSTANTIATE_TEST_SUITE_P(Golden, ResultFileLinesTest,
                         testing::ValuesIn(scenariosWhere(writesResultFile, true)), scenarioName);
INSTANTIATE_TEST_SUITE_P(Golden, ConsoleResultLinesTest,
                         testing::ValuesIn(scenariosWhere(showsResults, true)), scenarioName);
INSTANTIATE_TEST_SUITE_P(Golden, NoResultsTest,
                         testing::ValuesIn(scenariosWhere(showsResults, false)), scenarioName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ResultLinesTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ResultFileLinesTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ConsoleResultLinesTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NoResultsTest);

// With -es the energy the entered solar plants leave unused is a record of its own; the surplus
// stays with the solar plants alone.
TEST(SpareEnergyRecordTest, StandsBesideTheSurplusOfTheSolarPlants) {
  StringConsoleDevice console(loadScenario("example_plan").input);
  MemoryFileSystem files;
  RunReport report;
  ASSERT_EQ(run(std::vector<std::string>{"-d", "-es"}, console, files, &report), 0);
  std::vector<ResultLine> solar;
  for (const ResultLine& line : report.lines) {
    if (line.section == ResultSection::SolarPlants) solar.push_back(line);
  }
  ASSERT_EQ(solar.size(), 2u);
  EXPECT_EQ(solar[0].kind, ResultKind::Plants);
  EXPECT_EQ(solar[0].label, "Sonnenkraftwerke");
  EXPECT_EQ(solar[0].energyUnits, 4054);
  EXPECT_EQ(solar[1].kind, ResultKind::SpareEnergy);
  EXPECT_EQ(solar[1].label, "Unberuecksichtigter EZ-Ueberschuss");
  EXPECT_EQ(solar[1].energyUnits, 1656);
  EXPECT_FALSE(solar[1].xl || solar[1].l || solar[1].m);
}

TEST(WrapCountTest, CountsTheOperationsOfItsOwnRunOnly) {
  const std::vector<std::string> none;
  // Every factory count at the top of the range: the energy and mine sums wrap.
  std::string huge;
  for (int i = 0; i < 24; ++i) huge += "2147483647\n";
  huge += "u\n\n";
  StringConsoleDevice bigConsole(huge);
  MemoryFileSystem bigFiles;
  RunReport big;
  run(none, bigConsole, bigFiles, &big);
  EXPECT_GT(big.wraps, 0);

  const Scenario typical = loadScenario("typical_run_with_all_files");
  StringConsoleDevice console(typical.input);
  MemoryFileSystem files;
  RunReport plain;
  {
    const i32::WrapCount outer;
    i32::add(2147483647, 1);
    run(typical.args, console, files, &plain);
    EXPECT_EQ(outer.count(), 1);
  }
  EXPECT_EQ(plain.wraps, 0);
}

TEST(WrapCountTest, NotesEachOperationThatLeavesTheRange) {
  struct Case {
    int32_t (*operation)();
    int32_t value;
    int64_t wraps;
  };
  const Case cases[] = {
      {[] { return i32::add(2147483647, 1); }, -2147483647 - 1, 1},
      {[] { return i32::add(2147483646, 1); }, 2147483647, 0},
      {[] { return i32::sub(-2147483647 - 1, 1); }, 2147483647, 1},
      {[] { return i32::mul(65536, 65536); }, 0, 1},
      {[] { return i32::mul(-46341, 46340); }, -2147441940, 0},
      {[] { return i32::neg(-2147483647 - 1); }, -2147483647 - 1, 1},
      {[] { return i32::sum(2147483647, 1, -1); }, 2147483647, 2},
      {[] { return i32::truncate(2147483647.9); }, 2147483647, 0},
      {[] { return i32::truncate(2147483648.0); }, 2147483647, 1},
      {[] { return i32::truncate(-2147483648.9); }, -2147483647 - 1, 0},
      {[] { return i32::truncate(-1e300); }, -2147483647 - 1, 1},
  };
  for (const Case& c : cases) {
    const i32::WrapCount count;
    EXPECT_EQ(c.operation(), c.value);
    EXPECT_EQ(count.count(), c.wraps) << c.value;
  }
}

}  // namespace
}  // namespace wvp
