// readme.txt, written by the -h switch: what the program does and what its switches mean.
#ifndef WERKSVERBUNDPLAN_RUN_README_H_
#define WERKSVERBUNDPLAN_RUN_README_H_

#include "run/files.h"

namespace wvp {

void writeReadme(Files& files);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_README_H_
