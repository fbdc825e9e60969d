// Only in the WebAssembly build, linked with --wrap=strtod_l: toml++ reads a profile's floating
// point numbers through a string stream, and the native C++ library fails that read only for a
// number past the double range, while this build's fails it for any ERANGE, a number that
// rounds to a subnormal or to zero included ("1e-400"): the profile would be refused here and
// read natively. The stream's read is kept to the native rule.
#include <cerrno>
#include <clocale>
#include <cmath>

extern "C" {

double __real_strtod_l(const char* text, char** end, locale_t locale);  // NOLINT

double __wrap_strtod_l(const char* text, char** end, locale_t locale) {  // NOLINT
  const double value = __real_strtod_l(text, end, locale);
  if (errno == ERANGE && std::isfinite(value)) errno = 0;
  return value;
}

}  // extern "C"
