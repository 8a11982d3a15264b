// The data a run reports beside its console text, as the bodies of the bridge's records: fields
// separated by the unit separator (0x1F), which no text of the core holds.
#ifndef WERKSVERBUNDPLAN_WEB_REPORT_RECORDS_H_
#define WERKSVERBUNDPLAN_WEB_REPORT_RECORDS_H_

#include <string>

#include "run/io/console_device.h"
#include "run/result_line.h"

namespace wvp {

// topic, race, "si" or "erz" (level 3 only), computed value (manual values only)
std::string groupRecord(const InputGroup& group);

// section, kind, label, XL, L, M, surplus letter, energy units, critical, sufficient,
// recommended, text, id; an absent value is empty
std::string lineRecord(const ResultLine& line);

// id, source, target, good, held ("i", "d" or "f"), amount, made, factor, the marks ("w"
// wrapped, "m" manual, "r" rounded, in this order), then each term's name and value; a real
// with 17 significant digits, which read back as the same double
std::string flowRecord(const Flow& flow);

// group, M, L, XL; a size not asked is empty
std::string enteredRecord(const EnteredCounts& counts);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_WEB_REPORT_RECORDS_H_
