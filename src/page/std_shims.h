// Included before every source of the WebAssembly build (-include): what its C++ library lacks
// of C++20, so that the program's own sources compile there unchanged. std::to_chars and
// std::from_chars for double go to the shims of charconv_shim.h, correctly rounded as the
// native library's are; std::bit_cast to the compiler's builtin.
#ifndef TOLVANE_PAGE_STD_SHIMS_H_
#define TOLVANE_PAGE_STD_SHIMS_H_

#include <bit>
#include <charconv>
#include <type_traits>

#include "page/charconv_shim.h"

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#ifndef __cpp_lib_to_chars
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tolvane::shortestChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return tolvane::shortestChars(first, last, value, format == chars_format::scientific);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format /*format*/,
                                int precision) {
  // Only the scientific form with a precision is used.
  return tolvane::scientificChars(first, last, value, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format /*format*/ = chars_format::general) {
  return tolvane::readChars(first, last, value);
}
#endif

}  // namespace std

#endif  // TOLVANE_PAGE_STD_SHIMS_H_
