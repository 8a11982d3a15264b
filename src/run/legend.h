// The legend that closes the result file, explaining the three mine yields.
#ifndef WERKSVERBUNDPLAN_RUN_LEGEND_H_
#define WERKSVERBUNDPLAN_RUN_LEGEND_H_

#include <string>

#include "run/files.h"
#include "run/io/format.h"
#include "run/run_state.h"

namespace wvp {

// What the three mine yields mean, as far as the legend and the readme say it alike; they end
// the last sentence with different line breaks.
inline constexpr Text kMineYieldTerms =
    "Empfohlen: Es wird etwas mehr produziert als für die konstante Versorgung der Fabriken "
    "nötig ist,\n"
    "           was einen einen gewissen Spielraum für Ausbauten lässt.\n\n"
    "Ausreichend: Produziert genug um alle Fabriken konstant zu versorgen\n"
    "             und (bei Silizium) die Energiezellen- und Kristallüberschüsse herzustellen\n\n"
    "Kritisch: Das Silizium reicht gerade um die Level 3 (Silizium) Endfabriken zu versorgen und "
    "den Bedarf an\n"
    "          Energiezellen zu decken Kristallfabriken und Sonnenkraftwerke, möglicherweise auch "
    "andere\n"
    "          siliziumbasierende Fabriken, werden öfters stillstehen und es fällt, wenn "
    "überhaupt,";

// The legend's explanation of the three yields, in UTF-8 with "\n", as the result file has it.
std::string mineYieldLegend();

void writeLegend(const RunOptions& options, Files& files);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_LEGEND_H_
