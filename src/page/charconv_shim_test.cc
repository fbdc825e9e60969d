#include "page/charconv_shim.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// The shims are held to the native library's own conversions, which the page's output must
// equal byte for byte: every form the program writes, and reading back.
std::string standardText(double value, int form) {
  char text[64];
  std::to_chars_result end{};
  switch (form) {
    case 0:
      end = std::to_chars(text, text + sizeof text, value);
      break;
    case 1:
      end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
      break;
    default:
      end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, form);
  }
  return std::string(text, end.ptr);
}

std::string shimText(double value, int form) {
  char text[64];
  const std::to_chars_result end = form < 2
                                       ? shortestChars(text, text + sizeof text, value, form == 1)
                                       : scientificChars(text, text + sizeof text, value, form);
  EXPECT_EQ(end.ec, std::errc());
  return std::string(text, end.ptr);
}

// Plain shortest, scientific shortest, and the precisions the chart (6) and the report's
// rounding (16) use.
constexpr int kForms[] = {0, 1, 6, 16};

::testing::AssertionResult sameText(double value, const std::string& label) {
  for (const int form : kForms) {
    const std::string shim = shimText(value, form);
    const std::string standard = standardText(value, form);
    if (shim != standard) {
      return ::testing::AssertionFailure()
             << label << " (bits " << std::bit_cast<std::uint64_t>(value) << "), form " << form
             << ": " << shim << " where the library writes " << standard;
    }
  }
  return ::testing::AssertionSuccess();
}

struct Labelled {
  const char* label;
  double value;
};

const double kMin = std::numeric_limits<double>::min();
const double kLeast = std::numeric_limits<double>::denorm_min();

TEST(CharconvShim, WritesBoundaryValuesAsTheLibraryDoes) {
  const Labelled cases[] = {
      {"zero", 0.0},
      {"negative zero", -0.0},
      {"smallest subnormal", kLeast},
      {"negative smallest subnormal", -kLeast},
      {"largest subnormal", kMin - kLeast},
      {"smallest normal", kMin},
      {"largest double", std::numeric_limits<double>::max()},
      {"1e23, whose 17 digits are not its shortest", 1e23},
      {"2^53", 9007199254740992.0},
      {"0.1", 0.1},
      {"0.1 + 0.2", 0.1 + 0.2},
      {"a third", 1.0 / 3},
      {"three least subnormals", kLeast * 3},
      {"fixed and scientific of one length", 0.001},
      {"fixed one longer", 0.0001},
      {"a whole number, fixed", 1234567.0},
      {"a whole number past 2^53", 123456789012345680000.0},
      {"1e16", 1e16},
      {"a weight", 1760.0},
      {"a CG", 38.25},
      {"a running CG", 37.139240506329116},
      {"infinity", std::numeric_limits<double>::infinity()},
      {"negative infinity", -std::numeric_limits<double>::infinity()},
      {"not a number", std::numeric_limits<double>::quiet_NaN()},
      {"negative not a number", -std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Labelled& one : cases) EXPECT_TRUE(sameText(one.value, one.label));
}

// Below a power of two the doubles lie twice as close as above it, so the interval that reads
// back is lopsided there: the correctly rounded decimal can miss it while its neighbour hits.
TEST(CharconvShim, WritesEveryPowerOfTwoAndTenAsTheLibraryDoes) {
  for (int exponent = -1074; exponent <= 1023; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    ASSERT_TRUE(sameText(power, "2^" + std::to_string(exponent)));
    ASSERT_TRUE(sameText(std::nextafter(power, 0.0), "below 2^" + std::to_string(exponent)));
  }
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
    ASSERT_TRUE(sameText(power, "1e" + std::to_string(exponent)));
  }
}

TEST(CharconvShim, WritesRandomDoublesAsTheLibraryDoes) {
  std::mt19937_64 random(20240531);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(random());
    ASSERT_TRUE(sameText(value, "random " + std::to_string(i)));
    // Figures as the sheets hold them: short decimals.
    const double figure = static_cast<double>(random() % 100000000) / 100.0;
    ASSERT_TRUE(sameText(figure, "figure " + std::to_string(i)));
  }
}

// The same value (bit for bit; any NaN of the same sign), the same end and the same error.
::testing::AssertionResult sameReading(const std::string& text) {
  double standard = -7.0;
  double shim = -7.0;
  const std::from_chars_result expected =
      std::from_chars(text.data(), text.data() + text.size(), standard);
  const std::from_chars_result got = readChars(text.data(), text.data() + text.size(), shim);
  const bool sameValue =
      std::isnan(standard)
          ? std::isnan(shim) && std::signbit(shim) == std::signbit(standard)
          : std::bit_cast<std::uint64_t>(shim) == std::bit_cast<std::uint64_t>(standard);
  if (got.ec == expected.ec && got.ptr == expected.ptr && sameValue) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << '"' << text << "\" read as " << shim << " to " << got.ptr - text.data() << " ("
         << static_cast<int>(got.ec) << "), where the library reads " << standard << " to "
         << expected.ptr - text.data() << " (" << static_cast<int>(expected.ec) << ")";
}

TEST(CharconvShim, ReadsAsTheLibraryDoes) {
  const char* const cases[] = {
      // Where a number ends, and what is no number.
      "170", "-170.25", "1e", "1e+", "1e-5x", "2.5E+03", ".5", "5.", "-", "", "+1", " 1", "e5",
      "0x1p3", "inf", "-Infinity", "infinit", "nan", "NaN(payload_1)", "nan(unclosed", "-nan",
      // Beyond the double range: left as it was, and said so.
      "1e309", "-1e309", "1e-400", "-1e-400", "0e999", "0.000e-999",
      // Halfway cases at the ends of the range and between neighbours.
      "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623158e308",
      "1.7976931348623159e308", "9007199254740993", "9007199254740993.0000000000000001",
      "4.9406564584124654e-324", "2.2250738585072011e-308",
      // A mantissa longer than any buffer the reader keeps.
      "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203124"};
  for (const char* text : cases) EXPECT_TRUE(sameReading(text));
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(random());
    char text[64];
    for (const int form : kForms) {
      const std::to_chars_result end =
          form < 2
              ? std::to_chars(text, text + sizeof text, value)
              : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, form);
      ASSERT_TRUE(sameReading(std::string(text, end.ptr)));
    }
  }
}

TEST(CharconvShim, SaysWhenTheBufferIsTooSmall) {
  char text[4];
  EXPECT_EQ(shortestChars(text, text + sizeof text, 38.25, false).ec, std::errc::value_too_large);
  EXPECT_EQ(scientificChars(text, text + sizeof text, 38.25, 6).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace tolvane
