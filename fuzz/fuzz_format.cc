// Formats arbitrary doubles with arbitrary widths and decimals and checks the text against the
// rules: its shape (padding, sign, point, digits, no exponent), and its digits against a
// reference that rounds the 17-digit form by adding half a unit and cutting, a different
// way to the same rule.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "report/number_format.h"

namespace {

void check(bool condition, const char* what, double value, const std::string& text) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_format: %s: %.17g -> \"%s\"\n", what, value, text.c_str());
    std::abort();
  }
}

// The digits of |value| rounded to 17 significant digits, cut at `decimals` after adding half
// a unit of the last place shown, as "digits.digits".
std::string reference(double value, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16e", std::fabs(value));  // correctly rounded by glibc
  const int exponent = std::atoi(std::strchr(text, 'e') + 1);
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 16);
  // Place the digits on a fixed grid: 400 places before the point, 40 after.
  std::string fixed(440, '0');
  for (int i = 0; i < 17; ++i) {
    const int place = 399 - exponent + i;  // index of 10^(exponent - i)
    if (place >= 0 && place < 440)
      fixed[static_cast<std::size_t>(place)] = digits[static_cast<std::size_t>(i)];
  }
  // Add 5 in the first place not shown, carrying to the left.
  int at = 400 + decimals;
  int carry = 5;
  while (carry > 0 && at >= 0) {
    const int sum = fixed[static_cast<std::size_t>(at)] - '0' + carry;
    fixed[static_cast<std::size_t>(at)] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
    --at;
  }
  std::string integer = fixed.substr(0, 400);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  return decimals == 0 ? integer
                       : integer + "." + fixed.substr(400, static_cast<std::size_t>(decimals));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const int decimals = data[8] % 21;
  const int width = data[9] % 40;
  const std::string text = tolvane::formatFixed(value, decimals, width);

  check(static_cast<int>(text.size()) >= width, "shorter than the width", value, text);
  const std::size_t start = text.find_first_not_of(' ');
  check(start != std::string::npos, "only blanks", value, text);
  check(start == 0 || static_cast<int>(text.size()) == width, "padded beyond the width", value,
        text);
  const std::string body = text.substr(start);
  if (std::isnan(value)) {
    check(body == "nan", "NaN", value, text);
    return 0;
  }
  if (std::isinf(value)) {
    check(body == (value < 0 ? "-inf" : "inf"), "infinity", value, text);
    return 0;
  }
  const bool negative = value < 0;
  check((body[0] == '-') == negative, "sign", value, text);
  const std::string magnitude = body.substr(negative ? 1 : 0);
  check(magnitude.find_first_not_of("0123456789.") == std::string::npos, "not fixed-point", value,
        text);
  check(magnitude == reference(value, decimals), "digits differ from the reference", value, text);
  return 0;
}
