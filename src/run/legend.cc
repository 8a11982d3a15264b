// The legend that closes the result file, explaining the three mine yields.
#include "run/steps.h"

namespace wvp {

void writeLegend(const RunOptions& options, Channels& channels) {
  if (!options.resultFile) return;
  channels.files.writeRecord<
      "\n\n\nEmpfohlen: Es wird etwas mehr produziert als für die konstante Versorgung der "
      "Fabriken nötig ist,\n"
      "           was einen einen gewissen Spielraum für Ausbauten lässt.\n\n"
      "Ausreichend: Produziert genug um alle Fabriken konstant zu versorgen\n"
      "             und (bei Silizium) die Energiezellen- und Kristallüberschüsse herzustellen\n\n"
      "Kritisch: Das Silizium reicht gerade um die Level 3 (Silizium) Endfabriken zu versorgen "
      "und den Bedarf an\n"
      "          Energiezellen zu decken Kristallfabriken und Sonnenkraftwerke, möglicherweise "
      "auch andere\n"
      "          siliziumbasierende Fabriken, werden öfters stillstehen und es fällt, wenn "
      "überhaupt, nur ein sehr geringer\n"
      "          EZ-Überschuss an\n\n\n\n\n\n"
      "Werksverbundplan Version 1.7, Team Werksverbundplan">(kResultFile, Mode::Append);
}

}  // namespace wvp
