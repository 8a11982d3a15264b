// One whole run of the planner, from the banner to the closing wait.
#ifndef WERKSVERBUNDPLAN_RUN_RUN_H_
#define WERKSVERBUNDPLAN_RUN_RUN_H_

#include <span>
#include <string>

#include "run/io/console_device.h"
#include "run/io/file_system.h"
#include "run/result_line.h"

namespace wvp {

// `args` are the arguments after the program's name. Returns the exit status: 0, or 1 when input
// ended before a question was answered or a file record could not be written. A `report`, when
// given, receives the result lines as data and the count of wrapped operations.
int run(std::span<const std::string> args, ConsoleDevice& console, FileSystem& fileSystem,
        RunReport* report = nullptr);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_RUN_H_
