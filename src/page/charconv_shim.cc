#include "page/charconv_shim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace tolvane {
namespace {

// A positive finite double as decimal digits and the power of ten of the first: 1.25 is "125"
// and 0.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// `value` (finite, above 0) to `digits` significant digits, correctly rounded, from printf's
// "d.ddde+XX".
Decimal rounded(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  Decimal decimal;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') decimal.digits += *p;
  }
  decimal.exponent = std::atoi(p + 1);
  return decimal;
}

double valueOf(const Decimal& decimal) {
  const int scale = decimal.exponent - static_cast<int>(decimal.digits.size()) + 1;
  const std::string text = decimal.digits + "e" + std::to_string(scale);
  return std::strtod(text.c_str(), nullptr);
}

// The decimal one unit in its last digit above (`up`) or below `decimal`, with as many digits.
Decimal neighbour(Decimal decimal, bool up) {
  std::string& d = decimal.digits;
  std::size_t i = d.size();
  if (up) {
    while (i > 0 && d[i - 1] == '9') d[--i] = '0';
    if (i == 0) {
      d.insert(0, 1, '1');
      d.pop_back();
      ++decimal.exponent;
    } else {
      ++d[i - 1];
    }
  } else {
    while (i > 0 && d[i - 1] == '0') d[--i] = '9';
    if (i > 0) --d[i - 1];
    if (d[0] == '0') {
      // 1.00 less a unit is 0.99: one digit fewer at a lower power, kept as many by a 9.
      d.erase(0, 1);
      d += '9';
      --decimal.exponent;
    }
  }
  return decimal;
}

// A decimal of `digits` significant digits that reads back as `value`, the nearest of them;
// false when there is none. The digits that do lie around `value` without gaps, and the two
// nearest are the correctly rounded one and its neighbour on the other side: the interval that
// reads back is narrower below a power of two than above it, so the rounded one may miss it
// while its neighbour does not.
bool readsBack(double value, int digits, Decimal& found) {
  const Decimal nearest = rounded(value, digits);
  const double back = valueOf(nearest);
  if (back == value) {
    found = nearest;
    return true;
  }
  const Decimal other = neighbour(nearest, back < value);
  if (valueOf(other) != value) return false;
  found = other;
  return true;
}

// The fewest digits that read back as `value` (finite, above 0). Two decimals of at most 15
// digits never read back as one normal double, so when the 15 correctly rounded ones read back
// they are the answer, less their trailing zeros; otherwise 16 digits may, and 17 always do. A
// subnormal double holds fewer digits: its least is searched for, some decimal of n digits
// reading back whenever one of fewer does.
Decimal shortestDecimal(double value) {
  Decimal best = rounded(value, 17);
  if (value < std::numeric_limits<double>::min()) {
    int low = 1;
    int high = 17;
    while (low < high) {
      const int middle = (low + high) / 2;
      if (readsBack(value, middle, best)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    readsBack(value, high, best);
  } else if (Decimal fifteen = rounded(value, 15); valueOf(fifteen) == value) {
    best = fifteen;
  } else {
    readsBack(value, 16, best);
  }
  while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
  return best;
}

std::string scientificText(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  // Appended a piece at a time: a literal + a string gives g++ 12 at -O3 a false -Wrestrict
  // warning.
  if (decimal.digits.size() > 1) {
    text += '.';
    text.append(decimal.digits, 1);
  }
  const int exponent = decimal.exponent;
  text += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// `decimal`, the shortest text of `value`, in fixed form. A whole number is written with all its
// digits, as printf("%.0f") writes it (123456789012345683968, not ...680000): in fixed form the
// digits past the shortest cost no more characters.
std::string fixedText(const Decimal& decimal, double value) {
  const std::string& d = decimal.digits;
  const int count = static_cast<int>(d.size());
  const int exponent = decimal.exponent;
  if (exponent >= count - 1) {
    std::string whole(static_cast<std::size_t>(exponent) + 2, '\0');
    std::snprintf(whole.data(), whole.size(), "%.0f", value);
    whole.pop_back();
    return whole;
  }
  if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    return d.substr(0, whole) + "." + d.substr(whole);
  }
  return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + d;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  std::copy(text.begin(), text.end(), first);
  return {first + text.size(), std::errc()};
}

// "inf", "-nan" and so on, as the standard library writes values that are not finite numbers;
// empty for a finite one.
std::string notFiniteText(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  return "";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) begins with `word`, in either case.
bool startsWith(const char* p, const char* last, const char* word) {
  const std::size_t length = std::strlen(word);
  if (static_cast<std::size_t>(last - p) < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (lower(p[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

std::to_chars_result shortestChars(char* first, char* last, double value, bool scientific) {
  if (const std::string special = notFiniteText(value); !special.empty()) {
    return put(first, last, special);
  }
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return put(first, last, sign + (scientific ? "0e+00" : "0"));
  const Decimal decimal = shortestDecimal(std::fabs(value));
  const std::string inScientific = scientificText(decimal);
  if (scientific) return put(first, last, sign + inScientific);
  const std::string inFixed = fixedText(decimal, std::fabs(value));
  return put(first, last, sign + (inFixed.size() <= inScientific.size() ? inFixed : inScientific));
}

std::to_chars_result scientificChars(char* first, char* last, double value, int precision) {
  if (const std::string special = notFiniteText(value); !special.empty()) {
    return put(first, last, special);
  }
  const int length = std::snprintf(nullptr, 0, "%.*e", precision, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*e", precision, value);
  text.pop_back();
  return put(first, last, text);
}

std::from_chars_result readChars(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  if (startsWith(p, last, "inf")) {
    p += startsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return {p, std::errc()};
  }
  if (startsWith(p, last, "nan")) {
    p += 3;
    // "nan(n-char-sequence)": the parenthesis is part of it only when it closes.
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
      if (q < last && *q == ')') p = q + 1;
    }
    value = negative ? -std::nan("") : std::nan("");
    return {p, std::errc()};
  }
  bool digits = false;
  bool nonZero = false;
  for (; p < last && isDigit(*p); ++p) {
    digits = true;
    nonZero = nonZero || *p != '0';
  }
  if (p < last && *p == '.') {
    ++p;
    for (; p < last && isDigit(*p); ++p) {
      digits = true;
      nonZero = nonZero || *p != '0';
    }
  }
  if (!digits) return {first, std::errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && isDigit(*q)) {
      while (q < last && isDigit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  const double read = std::strtod(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace tolvane
