// Reading and writing file descriptors, the same on POSIX systems and on Windows.
#ifndef WERKSVERBUNDPLAN_RUN_IO_DESCRIPTOR_IO_H_
#define WERKSVERBUNDPLAN_RUN_IO_DESCRIPTOR_IO_H_

#include <cstddef>
#include <string_view>

namespace wvp {

// One write of at most `size` bytes, repeated after a signal and once the descriptor is ready;
// returns how many it took, or -1 with errno set.
long writeSome(int descriptor, const char* data, std::size_t size);

// Writes all of `bytes`; returns 0, or the errno value of the write that failed.
int writeAll(int descriptor, std::string_view bytes);

// Reads at most `size` bytes; returns how many, 0 at the end, or -1 with errno set.
long readSome(int descriptor, char* data, std::size_t size);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_DESCRIPTOR_IO_H_
