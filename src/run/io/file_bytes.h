// The bytes the files hold for the program's texts.
#ifndef WERKSVERBUNDPLAN_RUN_IO_FILE_BYTES_H_
#define WERKSVERBUNDPLAN_RUN_IO_FILE_BYTES_H_

#include <string>
#include <string_view>

namespace wvp {

// The program writes its texts in UTF-8 with "\n"; the files hold Latin-1 with CR LF. This is
// the one translation between the two. Every character of `text` is in Latin-1: formats are
// checked for that when compiling, and values are ASCII.
std::string toFileBytes(std::string_view text);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_FILE_BYTES_H_
