/*
 * Checks formatFixed against a table of exact strings, grouped by rule: rounding, large values,
 * signs, padding and values that are not finite. One test walks the whole table, so a new case
 * needs only a new row.
 */
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tolvane {
namespace {

struct FormatCase {
  // Shown when the row fails, to tell which one it was.
  const char* label;
  double value;
  int decimals;
  // 0 asks for no padding.
  int width;
  std::string expected;
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rounding rows depend on the 17-digit step. The double nearest 1.45 lies just below it, but
// its 17 digits are 1.4500000000000000, so the dropped 5 rounds up to 1.5; 9.995 becomes
// 9.9949999999999992, whose dropped digit is 4, giving 9.99. For 99.95 the kept digits 999 all
// carry, and a new leading 1 makes 100.0. Past 17 digits zeros are appended, which is why the long
// expected values end in runs of them.
const FormatCase kCases[] = {
    // An exact half rounds away from zero; so does one that is a half only in 17 digits.
    {"half up, one decimal", 1950.25, 1, 0, "1950.3"},
    {"half up, two decimals", 0.125, 2, 0, "0.13"},
    {"17-digit half", 1.45, 1, 0, "1.5"},
    {"17-digit half, negative", -1.45, 1, 0, "-1.5"},
    {"17 digits round up to a half", 0.995, 2, 0, "1.00"},
    {"below a half in 17 digits", 9.995, 2, 0, "9.99"},
    {"below a half, 2.675", 2.675, 2, 0, "2.67"},
    {"carry into a new digit", 99.95, 1, 0, "100.0"},
    {"a half in the first dropped place", 0.005, 2, 0, "0.01"},
    {"nothing shown, rounds to zero", 0.0049, 2, 0, "0.00"},
    {"40.49", 40.49, 2, 0, "40.49"},
    // Whole numbers keep their decimals; large ones are written in full.
    {"whole weight", 1500, 1, 0, "1500.0"},
    {"whole CG", 85, 2, 0, "85.00"},
    {"large weight", 123456.78, 1, 0, "123456.8"},
    {"beyond 17 digits, zeros", 1234567890123456789.0, 2, 0, "1234567890123456800.00"},
    {"1e22", 1e22, 1, 0, "10000000000000000000000.0"},
    {"1e300", 1e300, 1, 0, "10000000000000001" + std::string(284, '0') + ".0"},
    {"largest double", std::numeric_limits<double>::max(), 1, 0,
     "17976931348623157" + std::string(292, '0') + ".0"},
    // Signs.
    {"negative keeps sign at zero", -0.001, 2, 0, "-0.00"},
    {"negative weight", -50, 1, 0, "-50.0"},
    {"negative zero has none", -0.0, 2, 5, " 0.00"},
    {"positive zero", 0.0, 1, 0, "0.0"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), 2, 0, "0.00"},
    {"negative subnormal", -std::numeric_limits<double>::denorm_min(), 1, 0, "-0.0"},
    // A width is a minimum.
    {"CG padded", 7.5, 2, 5, " 7.50"},
    {"weight padded", 950, 1, 6, " 950.0"},
    {"wider than width", 123.456, 2, 5, "123.46"},
    {"exact width", 2600 - 2500, 1, 6, " 100.0"},
    {"negative padded", -7.5, 2, 6, " -7.50"},
    // Values that are not finite numbers.
    {"nan", kNaN, 2, 0, "nan"},
    {"negative nan has no sign", -kNaN, 1, 0, "nan"},
    {"nan in width", kNaN, 2, 5, "  nan"},
    {"infinity", kInf, 1, 0, "inf"},
    {"negative infinity in width", -kInf, 1, 6, "  -inf"},
};

// EXPECT_EQ does not stop the loop, so one run reports every failing row.
TEST(FormatFixed, Table) {
  for (const FormatCase& c : kCases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals, c.width), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
