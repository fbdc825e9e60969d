// The conversions between doubles and text that std::to_chars and std::from_chars give, built
// on the C library's correctly rounded printf("%.*e") and strtod: the WebAssembly build's C++
// library has no floating-point charconv, and the page must print and read every number to the
// same bytes as tolvane-inspect does. Native builds use the standard library's own; these are
// compiled there only for the tests that hold them to it.
#ifndef TOLVANE_PAGE_CHARCONV_SHIM_H_
#define TOLVANE_PAGE_CHARCONV_SHIM_H_

#include <charconv>

namespace tolvane {

// As std::to_chars(first, last, value): the fewest significant digits that read back as
// `value` (of several, the nearest), in fixed or scientific form, whichever is shorter (fixed
// on a tie). With `scientific`, as std::to_chars(first, last, value, chars_format::scientific).
std::to_chars_result shortestChars(char* first, char* last, double value, bool scientific);

// As std::to_chars(first, last, value, chars_format::scientific, precision): `precision` digits
// after the point, correctly rounded, ties to even.
std::to_chars_result scientificChars(char* first, char* last, double value, int precision);

// As std::from_chars(first, last, value) (chars_format::general): an optional '-', digits with
// an optional point and exponent, or "inf", "infinity", "nan"; the nearest double, ties to
// even. A value beyond the double range, or one that rounds to zero from digits that are not
// all zero, is result_out_of_range, and `value` is left as it was.
std::from_chars_result readChars(const char* first, const char* last, double& value);

}  // namespace tolvane

#endif  // TOLVANE_PAGE_CHARCONV_SHIM_H_
