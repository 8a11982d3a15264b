/*
 * Builds the legend and appends it as one record when a result file is wanted.
 */
#include "run/legend.h"

#include <string>

namespace wvp {

std::string mineYieldLegend() {
  std::string legend(kMineYieldTerms.text());
  // The shared terms stop mid-sentence after "wenn überhaupt,"; this ending completes them.
  legend +=
      " nur ein sehr geringer\n"
      "          EZ-Überschuss an";
  return legend;
}

void writeLegend(const RunOptions& options, Files& files) {
  if (!options.resultFile) return;
  files.writeRecord(kResultFile, Mode::Append,
                    "\n\n\n" + mineYieldLegend() +
                        "\n\n\n\n\n\nWerksverbundplan Version 1.7, Team Werksverbundplan");
}

}  // namespace wvp
