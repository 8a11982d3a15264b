// Decimal text to single precision, rounded once, as C's strtof rounds it.
#ifndef WERKSVERBUNDPLAN_RUN_DECIMAL_H_
#define WERKSVERBUNDPLAN_RUN_DECIMAL_H_

#include <string>

namespace wvp {

// `text` is [sign] digits [. digits] [e [sign] digits], with a digit before or after the point.
float decimalToFloat(const std::string& text);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_DECIMAL_H_
