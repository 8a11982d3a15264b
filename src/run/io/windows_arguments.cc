/*
 * Converts each argument in two passes, the first to measure it and the second to fill it.
 */
#include "run/io/windows_arguments.h"

#include <windows.h>

namespace wvp {

std::vector<std::string> utf8Arguments(int argc, const wchar_t* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    // A lone surrogate becomes U+FFFD, which selects nothing either.
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string& arg = args.emplace_back();
    // The size counts the closing NUL: 1 means an empty argument, 0 a failed conversion. Either
    // stays as an empty string.
    if (size <= 1) continue;
    arg.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
    arg.resize(static_cast<std::size_t>(size - 1));
  }
  return args;
}

}  // namespace wvp
