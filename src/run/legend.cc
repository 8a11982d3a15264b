/*
 * Appends the legend to the result file as one record, finishing the sentence that kMineYieldTerms
 * breaks off after its last comma.
 */
#include "run/legend.h"

#include <string>

namespace wvp {

void writeLegend(const RunOptions& options, Files& files) {
  if (!options.resultFile) return;
  std::string legend = "\n\n\n";
  legend += kMineYieldTerms.text();
  legend +=
      " nur ein sehr geringer\n"
      "          EZ-Überschuss an\n\n\n\n\n\n"
      "Werksverbundplan Version 1.7, Team Werksverbundplan";
  files.writeRecord(kResultFile, Mode::Append, legend);
}

}  // namespace wvp
