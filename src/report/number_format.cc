#include "report/number_format.h"

#include <charconv>
#include <cmath>

namespace tolvane {
namespace {

constexpr int kSignificantDigits = 17;

std::string padded(std::string text, int width) {
  const auto size = static_cast<int>(text.size());
  if (size < width) text.insert(0, static_cast<std::size_t>(width - size), ' ');
  return text;
}

// The digits of round(magnitude * 10^decimals), by the two-step rounding: 17 significant
// digits first, then the cut with the first digit after it deciding.
std::string scaledDigits(double magnitude, int decimals) {
  // "d.dddddddddddddddde+XX": the 17 digits correctly rounded, ties to even.
  char text[32];
  const char* const end = std::to_chars(text, text + sizeof text, magnitude,
                                        std::chars_format::scientific, kSignificantDigits - 1)
                              .ptr;
  std::string digits(1, text[0]);
  digits.append(text + 2, text + 2 + (kSignificantDigits - 1));
  const char* exponentText = text + 2 + kSignificantDigits;  // past "d.", the digits and 'e'
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, end, exponent);
  // Digit i stands for 10^(exponent - i); those down to 10^-decimals are shown.
  const int shown = exponent + decimals + 1;
  if (shown <= 0) return (shown == 0 && digits[0] >= '5') ? "1" : "0";
  if (shown >= kSignificantDigits) {
    return digits.append(static_cast<std::size_t>(shown - kSignificantDigits), '0');
  }
  const bool roundUp = digits[static_cast<std::size_t>(shown)] >= '5';
  digits.resize(static_cast<std::size_t>(shown));
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
  }
  return digits;
}

}  // namespace

std::string formatFixed(double value, int decimals, int width) {
  if (std::isnan(value)) return padded("nan", width);
  if (std::isinf(value)) return padded(value < 0 ? "-inf" : "inf", width);
  std::string digits = scaledDigits(std::fabs(value), decimals);
  const auto fraction = static_cast<std::size_t>(decimals);
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  if (fraction > 0) digits.insert(digits.size() - fraction, 1, '.');
  // A negative zero is written as zero; any other negative value keeps its sign.
  if (value < 0) digits.insert(0, 1, '-');
  return padded(std::move(digits), width);
}

}  // namespace tolvane
