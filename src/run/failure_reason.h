// How a message on stderr names the reason of a failed read, write or open.
#ifndef WERKSVERBUNDPLAN_RUN_FAILURE_REASON_H_
#define WERKSVERBUNDPLAN_RUN_FAILURE_REASON_H_

#include <string>

namespace wvp {

// German for the faults a user can mend (permissions, a full or read-only disk, a folder or FIFO
// in the way, a missing folder); the system's own text for the rest.
std::string failureReason(int error);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FAILURE_REASON_H_
