// The program's arguments on Windows, from the UTF-16 command line.
#ifndef WERKSVERBUNDPLAN_RUN_IO_WINDOWS_ARGUMENTS_H_
#define WERKSVERBUNDPLAN_RUN_IO_WINDOWS_ARGUMENTS_H_

#include <string>
#include <vector>

namespace wvp {

// The arguments after the program's name, converted to UTF-8. The ANSI arguments would map
// characters of other alphabets onto look-alike ASCII letters (a full-width x becomes an x) and
// so select switches that the same arguments select nowhere else.
std::vector<std::string> utf8Arguments(int argc, const wchar_t* const* argv);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_WINDOWS_ARGUMENTS_H_
