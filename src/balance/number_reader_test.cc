/*
 * Checks NumberReader by running small texts through it and comparing the value, the number of
 * bytes consumed and the state left behind. Tables of cases drive the double, integer and pair
 * conversions, and most tests repeat each text over kChunkSizes with a fresh reader, so a result
 * that depends on where a chunk ends shows up. Random decimal text is held against strtod as well.
 * The remaining tests follow one reader through several calls, since each call starts at the
 * offset the last one left: after failures, at a read error, and for places and quoted text.
 */
#include "balance/number_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace tolvane {
namespace {

// Chunk sizes that make every token of the tables straddle a chunk boundary somewhere.
constexpr std::size_t kChunkSizes[] = {1, 2, 3, 5, NumberReader::kChunkSize};

// Comparing bit patterns tells -0.0 from 0.0, which == takes as equal, and allows no rounding
// error: a result one unit off in the last place fails.
std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// glibc's strtod rounds correctly for any length of text: the reference for long numbers.
double reference(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

struct DoubleCase {
  const char* label;
  std::string input;
  std::optional<double> expected;  // nothing: the conversion fails
  std::uint64_t consumed;          // bytes consumed, on success or failure
  // Looked at only when a value is expected; the default lets in-range entries leave it out.
  bool outOfRange = false;         // the text lies beyond the double range
};

const double kInf = std::numeric_limits<double>::infinity();

// Counts include skipped white space and byte-order mark. In "tie broken by a far digit" 16
// digits, the point, 2000 zeros and the final 1 make 2018. In "long mantissa and exponent cancel"
// the 1 stands at 10^-100001, so the exponent 100010 gives 1e9. Literals are split after an escape
// because "\x855" would be read as one longer escape, and the NUL entry passes its length 2
// because a NUL would otherwise end the string.
const DoubleCase kDoubleCases[] = {
    {"plain", "248.8 ", 248.8, 5},
    {"integer", "170", 170.0, 3},
    {"plus sign", "+12", 12.0, 3},
    {"leading point", ".5", 0.5, 2},
    {"trailing point", "150.", 150.0, 4},
    {"negative point", "-.5", -0.5, 3},
    {"negative zero", "-0", -0.0, 2},
    {"exponent", "1.5e2", 150.0, 5},
    {"exponent capital, signed", "2.5E+03", 2500.0, 7},
    {"point then exponent", "5.e2", 500.0, 4},
    {"all white space skipped", " \t\n\v\f\r42", 42.0, 8},
    {"leading zeros", "0000000000000000000001.5", 1.5, 24},
    // The longest text that can still continue a number is consumed.
    {"exponent letter alone", "1e", 1.0, 2},
    {"exponent letter and sign", "1e+", 1.0, 3},
    {"exponent letter, sign, then a word", "1E-x", 1.0, 3},
    {"second exponent not taken", "1e5e5", 1e5, 3},
    {"hexadecimal reads its zero", "0x1p3", 0.0, 1},
    {"decimal comma ends the number", "1,5", 1.0, 1},
    // A failure consumes the sign and point that began it, and nothing more.
    {"lone plus", "+", std::nullopt, 1},
    {"lone minus then number", "- 5", std::nullopt, 1},
    {"lone point", ".", std::nullopt, 1},
    {"sign and point", "+.e5", std::nullopt, 2},
    {"two signs", "--5", std::nullopt, 1},
    {"empty", "", std::nullopt, 0},
    {"only white space", "  \n ", std::nullopt, 4},
    {"word inf", "inf", std::nullopt, 0},
    {"word nan", "nan", std::nullopt, 0},
    {"comma first", ",5", std::nullopt, 0},
    {"NUL is not white space",
     std::string("\0"
                 "5",
                 2),
     std::nullopt, 0},
    {"byte 0x85 is not white space",
     "\x85"
     "5",
     std::nullopt, 0},
    {"byte 0xA0 is not white space",
     "\xA0"
     "5",
     std::nullopt, 0},
    // Exactness at the edges of the double range.
    {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max(), 22},
    {"rounds down to the largest", "1.7976931348623158e308", std::numeric_limits<double>::max(),
     22},
    {"overflow", "1.7976931348623159e308", kInf, 22, true},
    {"negative overflow", "-1e309", -kInf, 6, true},
    {"smallest subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(),
     23},
    {"just below half the smallest subnormal", "2.4703282292062327e-324", 0.0, 23, true},
    {"just above half the smallest subnormal", "2.4703282292062328e-324",
     std::numeric_limits<double>::denorm_min(), 23},
    {"underflow keeps sign", "-1e-400", -0.0, 7, true},
    {"30-digit exponent", "1e000000000000000000000000000001", 10.0, 32},
    {"huge exponent", "1e999999999999999999999999999999", kInf, 32, true},
    {"huge negative exponent", "-1e-999999999999999999999999999", -0.0, 31, true},
    {"zero with huge exponent", "0e999999999999999999999999999999", 0.0, 32},
    // Ties to even, decided by a digit far beyond any fixed-size buffer.
    {"tie rounds to even", "9007199254740993", 9007199254740992.0, 16},
    {"tie broken by a far digit", "9007199254740993." + std::string(2000, '0') + "1",
     9007199254740994.0, 2018},
    {"tie with a long zero tail", "9007199254740993." + std::string(2000, '0'), 9007199254740992.0,
     2017},
    {"long mantissa and exponent cancel", "0." + std::string(100000, '0') + "1e100010", 1e9,
     100010},
    {"long integer overflows", "1" + std::string(400, '0'), kInf, 401, true},
    // A UTF-8 byte-order mark is skipped at the very start of a file, and only there.
    {"byte-order mark skipped",
     "\xEF\xBB\xBF"
     "1500",
     1500.0, 7},
    {"byte-order mark, then white space", "\xEF\xBB\xBF \n-2", -2.0, 7},
    {"byte-order mark alone", "\xEF\xBB\xBF", std::nullopt, 3},
    {"part of a byte-order mark",
     "\xEF\xBB"
     "5",
     std::nullopt, 0},
    {"byte-order mark after white space",
     " \xEF\xBB\xBF"
     "5",
     std::nullopt, 1},
    {"second byte-order mark",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "5",
     std::nullopt, 3},
    {"UTF-16 byte-order mark",
     "\xFF\xFE"
     "5",
     std::nullopt, 0},
};

TEST(ReadDouble, Table) {
  for (const DoubleCase& c : kDoubleCases) {
    for (std::size_t chunk : kChunkSizes) {
      NumberReader reader(c.input, chunk);
      const std::optional<double> got = reader.readDouble();
      // ASSERT, not EXPECT: the lines below dereference both optionals, so a mismatch has to end
      // the test here.
      ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.label << ", chunk " << chunk;
      if (got) {
        EXPECT_EQ(bits(*got), bits(*c.expected)) << c.label << ", chunk " << chunk;
        EXPECT_EQ(reader.lastOutOfRange(), c.outOfRange) << c.label << ", chunk " << chunk;
      }
      // Outside the branch on purpose: a failed conversion must also stop at an exact byte, as
      // later reads go on from there.
      EXPECT_EQ(reader.offset(), c.consumed) << c.label << ", chunk " << chunk;
    }
  }
}

// The 12 ends at offset 2. The second read skips the blank and consumes the sign, stopping at 4
// before the x. As x cannot begin a number, the third read consumes nothing, and the 7 is not
// reached.
TEST(ReadDouble, FailureLeavesTheSameCharacterForEveryLaterRead) {
  NumberReader reader("12 +x 7");
  EXPECT_EQ(reader.readDouble(), 12.0);
  EXPECT_EQ(reader.readDouble(), std::nullopt);
  EXPECT_EQ(reader.offset(), 4U);
  EXPECT_EQ(reader.readDouble(), std::nullopt);
  EXPECT_EQ(reader.offset(), 4U);
}

// Random decimal texts of every length, against the correctly rounded reference.
TEST(ReadDouble, MatchesCorrectRoundingOnRandomText) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 3000; ++i) {
    std::string text = (random() % 2 == 0) ? "" : "-";
    // One text in ten may have up to 1500 digits, the others up to 25; at least one digit is
    // certain, so the conversion must succeed.
    const std::size_t length = 1 + random() % ((i % 10 == 0) ? 1500 : 25);
    // Ranges from 0, a leading point, to length, which the loop below never reaches: that text
    // gets no point.
    const std::size_t point = random() % (length + 1);
    for (std::size_t d = 0; d < length; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0) {
      // Exponents run from -350 to 349, past both ends of the double range, so overflow to
      // infinity and underflow to zero are compared too.
      text += 'e' + std::to_string(static_cast<int>(random() % 700) - 350);
    }
    const std::size_t chunk = 1 + random() % 64;
    NumberReader reader(text, chunk);
    const std::optional<double> got = reader.readDouble();
    ASSERT_TRUE(got.has_value()) << text;
    ASSERT_EQ(bits(*got), bits(reference(text))) << text;
    // The whole text is one number, so nothing may be left over.
    ASSERT_EQ(reader.offset(), text.size()) << text;
  }
}

struct IntCase {
  const char* label;
  std::string input;
  std::optional<std::int32_t> expected;
  std::uint64_t consumed;
  // Base, digits after any 0 or 0x prefix, and whether the value was reduced modulo 2^32.
  IntText text;  // what the conversion saw, on success
};

// Digits leave out the prefix: "010" has 2 and a lone zero has 0. Values wrap modulo 2^32:
// 4294967295 becomes -1, and octal 40000000001 is 2^32 + 1, so it becomes 1. The sign counts in
// deciding whether a value wraps: -2147483648 fits, while 2147483648 does not.
const IntCase kIntCases[] = {
    {"decimal", "3", 3, 1, {10, 1, false}},
    {"signed", "+7", 7, 2, {10, 1, false}},
    {"negative", "-1", -1, 2, {10, 1, false}},
    {"octal", "010", 8, 3, {8, 2, false}},
    {"a lone zero is octal", "0", 0, 1, {8, 0, false}},
    {"largest octal", "017777777777", INT_MAX, 12, {8, 11, false}},
    {"octal stops at 8", "08", 0, 1, {8, 0, false}},
    {"hexadecimal", "0x0A", 10, 4, {16, 2, false}},
    {"hexadecimal capital", "0X1f", 31, 4, {16, 2, false}},
    {"negative hexadecimal", "-0x10", -16, 5, {16, 2, false}},
    {"0x without digits", "0x", 0, 2, {16, 0, false}},
    {"0x then a word", "0xg", 0, 2, {16, 0, false}},
    {"stops at a point", "2.5", 2, 1, {10, 1, false}},
    {"white space first", " \n\t12", 12, 5, {10, 2, false}},
    {"largest", "2147483647", INT_MAX, 10, {10, 10, false}},
    {"smallest", "-2147483648", INT_MIN, 11, {10, 10, false}},
    {"wraps to -1", "4294967295", -1, 10, {10, 10, true}},
    {"wraps to 0", "4294967296", 0, 10, {10, 10, true}},
    {"wraps to the minimum", "2147483648", INT_MIN, 10, {10, 10, true}},
    {"hexadecimal wraps", "0x100000001", 1, 11, {16, 9, true}},
    {"all ones", "0xFFFFFFFF", -1, 10, {16, 8, true}},
    {"negative wraps", "-4294967297", -1, 11, {10, 10, true}},
    {"long octal wraps to 1", "0" + std::string(30, '0') + "40000000001", 1, 42, {8, 41, true}},
    {"lone sign fails", "-", std::nullopt, 1, {}},
    {"sign then word", "+x", std::nullopt, 1, {}},
    {"word", "x", std::nullopt, 0, {}},
    {"point", ".5", std::nullopt, 0, {}},
    {"empty", "", std::nullopt, 0, {}},
};

TEST(ReadInt, Table) {
  for (const IntCase& c : kIntCases) {
    for (std::size_t chunk : kChunkSizes) {
      NumberReader reader(c.input, chunk);
      IntText text;
      EXPECT_EQ(reader.readInt(&text), c.expected) << c.label << ", chunk " << chunk;
      EXPECT_EQ(reader.offset(), c.consumed) << c.label << ", chunk " << chunk;
      // The table gives no IntText for a failed conversion, so there is nothing to compare.
      if (!c.expected) continue;
      EXPECT_EQ(text.base, c.text.base) << c.label;
      EXPECT_EQ(text.digits, c.text.digits) << c.label;
      EXPECT_EQ(text.wrapped, c.text.wrapped) << c.label;
    }
  }
}

TEST(ReadPair, StoresWhatConvertsAndStopsAtTheFirstFailure) {
  struct Case {
    const char* input;
    int converted;
    // -1 stands for an argument that readPair must leave untouched.
    double first, second;
    // For "150 x" this is 4: the blank before the word is consumed in looking for the second
    // number.
    std::uint64_t consumed;
  } const cases[] = {
      {"1100 36.2\n\n80", 2, 1100, 36.2, 9},
      {"1100\n36.2", 2, 1100, 36.2, 9},
      {"150", 1, 150, -1, 3},
      {"150 x", 1, 150, -1, 4},
      {"word 1 2", 0, -1, -1, 0},
      {"", 0, -1, -1, 0},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : kChunkSizes) {
      NumberReader reader(c.input, chunk);
      // Set anew for each reader, so a value stored by an earlier round cannot pass for this
      // one's.
      double first = -1, second = -1;
      EXPECT_EQ(reader.readPair(first, second), c.converted) << c.input << ", " << chunk;
      EXPECT_EQ(first, c.first) << c.input << ", chunk " << chunk;
      EXPECT_EQ(second, c.second) << c.input << ", chunk " << chunk;
      EXPECT_EQ(reader.offset(), c.consumed) << c.input << ", chunk " << chunk;
    }
  }
}

// A lone sign or point counts as not exhausted although no number follows: the next read would
// consume it and fail.
TEST(Exhausted, OnlyAtTheEndOrACharacterThatCannotBeginANumber) {
  struct Case {
    const char* input;
    bool exhausted;
  } const cases[] = {
      {"", true},   {" \n ", true}, {"word", true}, {",5", true},
      {"5", false}, {" -", false},  {"+", false},   {" .", false},
  };
  for (const Case& c : cases) {
    NumberReader reader(c.input, 1);
    EXPECT_EQ(reader.exhausted(), c.exhausted) << '"' << c.input << '"';
  }
}

// A read error is remembered, and is not the end of the file: only input read before it counts.
TEST(NumberReader, ReadErrorIsRememberedOnlyWhenReadingReachesIt) {
  for (std::size_t chunk : kChunkSizes) {
    // With true as the last argument, reading past the end of the text meets an error instead of
    // an end of file.
    NumberReader stops("170 37 bags", chunk, true);
    double weight = 0, arm = 0;
    EXPECT_EQ(stops.readPair(weight, arm), 2);
    EXPECT_EQ(stops.readDouble(), std::nullopt);
    EXPECT_FALSE(stops.failed()) << "the sheet ended at a word, before the error; chunk " << chunk;

    // The last number may go on past what was read: the error leaves it in doubt.
    NumberReader runsOn("170 37", chunk, true);
    // Both numbers are still delivered; only failed() tells that the 37 may have been cut short.
    EXPECT_EQ(runsOn.readPair(weight, arm), 2);
    EXPECT_TRUE(runsOn.failed()) << "chunk " << chunk;
    EXPECT_EQ(runsOn.readDouble(), std::nullopt);
  }
}

// Lines and columns as an editor counts them, through every kind of line end.
TEST(NumberReader, PlaceOfEachNumber) {
  const std::string text =
      "\xEF\xBB\xBF"
      "1 2\n3\r\n  4\r5\n\n\t6";
  const TextPlace expected[] = {{1, 1}, {1, 3}, {2, 1}, {3, 3}, {4, 1}, {6, 2}};
  for (std::size_t chunk : kChunkSizes) {
    NumberReader reader(text, chunk);
    // Comes before any reading, so that the count covers the text from its first byte.
    reader.trackPlaces();
    for (const TextPlace& place : expected) {
      // Without this, placeHere would give the end of the previous number instead of the start of
      // the next.
      reader.skipSpace();
      const TextPlace got = reader.placeHere();
      EXPECT_EQ(got.line, place.line) << "chunk " << chunk;
      EXPECT_EQ(got.column, place.column) << "chunk " << chunk;
      EXPECT_TRUE(reader.readDouble().has_value());
    }
  }
}

// What a failed number consumed stays quotable, even where it began in an earlier chunk.
TEST(NumberReader, TextFromWhereAFailedNumberBegan) {
  for (std::size_t chunk : kChunkSizes) {
    NumberReader reader("12 +.x 7", chunk);
    ASSERT_EQ(reader.readDouble(), 12.0);
    // Moves to the sign first, so that `at` is 3 and not the blank at 2.
    reader.skipSpace();
    const std::uint64_t at = reader.offset();
    ASSERT_EQ(reader.readDouble(), std::nullopt);
    EXPECT_EQ(reader.offset(), at + 2);
    // Only the two consumed bytes are compared, as the text returned may run on into what was read
    // ahead.
    EXPECT_EQ(reader.text(at).substr(0, 2), "+.") << "chunk " << chunk;
  }
}

TEST(NumberReader, OpenFailsOnMissingFileAndOnDirectory) {
  NumberReader reader;
  EXPECT_FALSE(reader.open("/nonexistent/MODEL.dat"));
  // On Linux a directory can be opened for reading and fails only when read, so a successful
  // system call alone does not prove a usable file.
  EXPECT_FALSE(reader.open("/"));
  // After a failed open the reader yields no number.
  EXPECT_EQ(reader.readDouble(), std::nullopt);
}

}  // namespace
}  // namespace tolvane
