/*
 * Turns scenario folders into Scenario values, with each part in a file or subfolder of its own. A
 * missing part is no error: a file that can't be opened reads as empty and an absent folder as no
 * files, which the loader turns into defaults.
 */
#include "support/golden.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace wvp {
namespace {

namespace fs = std::filesystem;

FileMap filesIn(const fs::path& dir) {
  FileMap files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = readFile(entry.path().string());
  }
  return files;
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string goldenDir() { return WVP_GOLDEN_DIR; }

std::vector<std::string> scenarioNames() {
  std::vector<std::string> names;
  const fs::path golden = goldenDir();
  if (!fs::is_directory(golden)) return names;
  for (const auto& entry : fs::directory_iterator(golden)) {
    // Only an entry that holds a stdout file counts as a scenario.
    if (fs::exists(entry.path() / "stdout")) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting makes the list the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

Scenario loadScenario(const std::string& name) {
  return loadScenarioAt((fs::path(goldenDir()) / name).string());
}

Scenario loadScenarioAt(const std::string& folder) {
  const fs::path dir = folder;
  Scenario scenario;
  scenario.name = dir.filename().string();
  std::istringstream lines(readFile((dir / "args").string()));
  // One argument per line, taken whole: spaces stay in it, and an empty line is an empty argument.
  for (std::string line; std::getline(lines, line);) scenario.args.push_back(line);
  scenario.input = readFile((dir / "stdin").string());
  scenario.before = filesIn(dir / "before");
  scenario.output = readFile((dir / "stdout").string());
  scenario.error = readFile((dir / "stderr").string());
  const std::string exit = readFile((dir / "exit").string());
  // An empty or missing file means 0; std::stoi would throw on empty text.
  scenario.exitStatus = exit.empty() ? 0 : std::stoi(exit);
  scenario.files = filesIn(dir / "files");
  const std::string linesRead = readFile((dir / "lines_read").string());
  // Without the file the field keeps its -1, which no real count can equal.
  if (!linesRead.empty()) scenario.linesRead = std::stoi(linesRead);
  return scenario;
}

std::string fileIn(const FileMap& files, std::string_view name) {
  const auto found = files.find(name);
  return found == files.end() ? std::string() : found->second;
}

}  // namespace wvp
