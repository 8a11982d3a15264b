// Whole in-process runs on arbitrary arguments and console input, files in memory. Every run
// must end in one of its two ways, and leave only well-formed files under the four names.
//
// Input: arguments, a NUL and the console input, as fuzz_plan.h splits them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_plan.h"
#include "run/files.h"
#include "run/run.h"
#include "support/memory_channels.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "whole_run_fuzzer: %s %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// Behind the question's prompt, so with a line end of its own first.
constexpr std::string_view kInputEnded =
    "\nwerksverbundplan: Eingabe beendet vor der Antwort auf eine Frage\n";

bool wellFormedFile(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // 0xC2 and 0xC3 would be UTF-8 lead bytes: no character of the program's texts has them.
    if (c == 0xC2 || c == 0xC3) return false;
    if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return bytes.empty() || bytes.back() != '\n';
}

bool asciiOnly(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The readme does not depend on anything, so every run that writes it writes these bytes.
const std::string& readme() {
  static const std::string bytes = [] {
    wvp::StringConsoleDevice console("");
    wvp::MemoryFileSystem files;
    const std::vector<std::string> args = {"-h"};
    wvp::run(args, console, files);
    return files.files.at(std::string(wvp::kReadmeFile));
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const wvp::FuzzPlan plan = wvp::splitPlan(bytes);
  const std::vector<std::string>& args = plan.args;
  const std::string input(plan.input);

  wvp::StringConsoleDevice console(input);
  wvp::MemoryFileSystem files;
  const int status = wvp::run(args, console, files);

  const std::string& out = console.output();
  if (!out.starts_with("Werksverbundplan\nVersion 1.7\n")) fail("no banner");
  if (!asciiOnly(out)) fail("non-ASCII console output");
  if (status == 0) {
    if (!console.error().empty()) fail("error output in a normal run", console.error());
    if (!out.ends_with("\n\nZum Beenden Enter druecken")) fail("run ended before its closing wait");
  } else if (status == 1) {
    // The memory file system never fails, so only the end of input can give status 1, and then
    // only at a question, which is the last thing shown.
    if (console.error() != kInputEnded) fail("unexpected error output", console.error());
    if (!out.ends_with("(j/n) ") && !out.ends_with("u=unbekannt) ")) {
      fail("input ended elsewhere than at a question");
    }
  } else {
    fail("exit status neither 0 nor 1");
  }

  for (const auto& [name, content] : files.files) {
    if (name != wvp::kReadmeFile && name != wvp::kResultFile && name != wvp::kTranscriptFile &&
        name != wvp::kDumpFile) {
      fail("unexpected file", name);
    }
    if (!wellFormedFile(content)) fail("malformed file", name);
    if (name == wvp::kReadmeFile && content != readme()) fail("readme differs");
  }
  return 0;
}
