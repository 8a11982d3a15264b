// The banner's operating notes, which the console prints at the start and a front end may show
// beside its fields.
#ifndef WERKSVERBUNDPLAN_RUN_BANNER_H_
#define WERKSVERBUNDPLAN_RUN_BANNER_H_

#include <string_view>

namespace wvp {

inline constexpr std::string_view kOperatingNotes =
    "Einfach die Anzahl der jeweiligen Verkaufsproduktfabriken eingeben.\n\n"
    "Bei den Minen muss jeweils die Gesamtausbeute\ndes jeweiligen Typs eingegeben werden\n\n"
    "L2 (+L1) Fabriken sind Level-2 Fabriken mit zugehoeriger\n"
    "Level-1 Fabrik (z.B. Raumspritbrennerei und Agrarzentrum)";

inline constexpr std::string_view kOperatingWarning =
    "ACHTUNG: Mit Ausnahme der Sonnenkraftwerke, erscheinen die\n"
    "         eingegebenen Fabriken NICHT in der Enduebersicht.";

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_BANNER_H_
