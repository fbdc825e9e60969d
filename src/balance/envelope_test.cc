/*
 * Runs readEnvelope over a table of file texts held in memory and compares all eight envelope
 * fields with the expected ones. The cases cover layout, number forms, fields given twice and
 * numbers that do not convert. Each case starts from a new reader and a new envelope, so none
 * depends on another.
 */
#include "balance/envelope.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct EnvelopeCase {
  const char* label;
  const char* file;
  // An empty {} here stands for the built-in values.
  CgEnvelope expected;
};

// Fields in declaration order: min, max, fwd break, fwd limit, fwd at max, aft break, aft
// limit, aft at max.
const EnvelopeCase kCases[] = {
    {"empty file: built-in values", "", {}},
    {"the usual six lines", "1500 35\n1950 35\n2500 40.5\n1500 47\n2500 47\n2500 47\n", {}},
    {"twelve numbers on one line",
     "1400 34 1900 34 2400 41 1400 46 2300 46 2400 49",
     {1400, 2400, 1900, 34, 41, 2300, 46, 49}},
    {"one number a line, CRLF, blank lines",
     "1400\r\n34\r\n\r\n1900\r\n34\r\n2400\r\n41\r\n1400\r\n46\r\n2300\r\n46\r\n2400\r\n49\r\n",
     {1400, 2400, 1900, 34, 41, 2300, 46, 49}},
    {"later records win",
     "1000 30\n1900 31\n2600 41\n1100 46\n2400 45\n2700 48\n",
     {1100, 2700, 1900, 31, 41, 2400, 45, 48}},
    {"a word for the third weight",
     "1400 34\n1900 36\nword 41\n1300 46\n2400 45\n2700 48\n",
     {1400, 2500, 1900, 36, 40.5, 2500, 47, 47}},
    {"forward records only",
     "1400 34\n1900 36\n2400 41\n",
     {1400, 2400, 1900, 36, 41, 2500, 47, 47}},
    {"weight converts, CG is a word", "1400 x 1900 36", {1400, 2500, 1950, 35, 40.5, 2500, 47, 47}},
    {"exponent forms", "1.5e3 35 1950 35 2.5E+03 40.5 1500 47 2500 47 2500 47", {}},
    {"extra number shifts the rest",
     "1500 35 99 1950 35 2500 40.5 1500 47 2500 47 2500 47",
     {40.5, 47, 99, 1950, 2500, 47, 2500, 2500}},
    {"a lone sign fails one record only",
     "1 2 3 4 - 5 6 7 8 9 10 11",
     {5, 9, 3, 4, 40.5, 7, 8, 10}},
};

TEST(ReadEnvelope, Table) {
  for (const EnvelopeCase& c : kCases) {
    NumberReader model(c.file);
    // With the extra 99 the pairs become (1500, 35), (99, 1950), (35, 2500) and so on, so fwdLimit
    // ends as 1950. A lone sign costs one record: the fourth then reads 5 and 6. A word is not
    // passed, so every later record fails on it.
    const CgEnvelope got = readEnvelope(model);
    const CgEnvelope& want = c.expected;
    // Exact equality holds because nothing is computed from the numbers read.
    EXPECT_EQ(got.minGrossWeight, want.minGrossWeight) << c.label;
    EXPECT_EQ(got.maxGrossWeight, want.maxGrossWeight) << c.label;
    EXPECT_EQ(got.fwdBreakWeight, want.fwdBreakWeight) << c.label;
    EXPECT_EQ(got.fwdLimit, want.fwdLimit) << c.label;
    EXPECT_EQ(got.fwdLimitAtMax, want.fwdLimitAtMax) << c.label;
    EXPECT_EQ(got.aftBreakWeight, want.aftBreakWeight) << c.label;
    EXPECT_EQ(got.aftLimit, want.aftLimit) << c.label;
    EXPECT_EQ(got.aftLimitAtMax, want.aftLimitAtMax) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
