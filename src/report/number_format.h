// Fixed-point writing of numbers, as the printf conversions "%.1f", "%.2f", "%5.2f" and
// "%6.1f" of the report and the result file: the same text on every platform and run.
#ifndef TOLVANE_REPORT_NUMBER_FORMAT_H_
#define TOLVANE_REPORT_NUMBER_FORMAT_H_

#include <string>

namespace tolvane {

// Writes `value` with `decimals` digits after the point (none and no point when 0), padded on
// the left with blanks to at least `width` characters. The value is first rounded to 17
// significant digits, then cut after the last decimal shown, a following digit of 5 or more
// rounding the magnitude up. A negative value keeps its sign when it rounds to zero; a negative
// zero has none. No exponent and no separators, however large the value. A value that is not a
// finite number is written "nan", "inf" or "-inf", without decimals.
// REQUIRES: 0 <= decimals <= 20.
std::string formatFixed(double value, int decimals, int width = 0);

}  // namespace tolvane

#endif  // TOLVANE_REPORT_NUMBER_FORMAT_H_
