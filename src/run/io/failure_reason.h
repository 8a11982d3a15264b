// How a message on stderr names the reason of a failed read, write or open.
#ifndef WERKSVERBUNDPLAN_RUN_IO_FAILURE_REASON_H_
#define WERKSVERBUNDPLAN_RUN_IO_FAILURE_REASON_H_

#include <string>

namespace wvp {

// German for the faults a user can mend or should know of (permissions, a full or read-only disk,
// a folder or FIFO in the way, a missing folder, the size limit, a closed output or a reader
// gone, a failing device, a file another run holds, a loop of links, too many open files, a name
// too long); the system's own text for the rest.
std::string failureReason(int error);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_FAILURE_REASON_H_
