// What every step talks through: the console and the files of the run.
#ifndef WERKSVERBUNDPLAN_RUN_CHANNELS_H_
#define WERKSVERBUNDPLAN_RUN_CHANNELS_H_

#include "run/console.h"
#include "run/files.h"
#include "run/result_line.h"

namespace wvp {

struct Channels {
  Console& console;
  Files& files;
  RunReport* report = nullptr;  // asked for by a front end that shows results as data
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_CHANNELS_H_
