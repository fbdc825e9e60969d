/*
 * Checks the load arithmetic on the text of whole sheets and on single items. The table gives
 * in-memory sheets to two readers, adds up the aircraft sheet, lets the flight sheet continue from
 * the same totals, and compares the printed figures after each step. The other tests compare
 * doubles directly: one pins the two roundings of the moment, the rest hold a batched or bulk path
 * against a plain loop of addItem. In those, a difference in the last bit of weight, moment or CG
 * is a failure.
 */
#include "balance/loads.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "report/number_format.h"

namespace tolvane {
namespace {

// The moments are 39820 + 2240 + 1900 = 43960 over 1200 lb, hence the CG of 36.63 in the cases
// that use this sheet.
const char kFirstAircraft[] = "3\n1100 36.2\n80 28\n20 95\n";

struct SheetCase {
  const char* label;
  std::string aircraft;
  std::string flight;
  // The totals as the records print them.
  const char* emptyWeight;
  const char* emptyCg;
  const char* grossWeight;
  const char* grossCg;
};

// The count follows "%i" and what it leaves unread goes on to the pairs. In "2.5 10 20" the count
// stops at the point, the first item is .5 at 10, and the second reads 20 but finds no arm, so it
// keeps 10: 20.5 lb at 10.00.
const SheetCase kCases[] = {
    {"first example", kFirstAircraft, "170 37\n150 37\n240 48\n", "1200.0", "36.63", "1760.0",
     "38.25"},
    {"aircraft on one line", "3 1100 36.2 80 28 20 95", "", "1200.0", "36.63", "1200.0", "36.63"},
    {"aircraft one number a line", "3\n\n1100\n\n36.2\n80\n28\n\n20\n95\n", "", "1200.0", "36.63",
     "1200.0", "36.63"},
    {"octal count", "010 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "", "8.0", "1.00", "8.0",
     "1.00"},
    {"hexadecimal count", "0x0A 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "", "10.0",
     "1.00", "10.0", "1.00"},
    {"count 08 is octal 0", "08 5 5", "", "0.0", "nan", "0.0", "nan"},
    {"count 2.5 is 2, then .5 is a weight", "2.5 10 20", "", "20.5", "10.00", "20.5", "10.00"},
    {"count -1 reads nothing", "-1 5 5", "", "0.0", "nan", "0.0", "nan"},
    {"count 0 reads nothing", "0 5 5", "", "0.0", "nan", "0.0", "nan"},
    {"empty aircraft sheet", "", "", "0.0", "nan", "0.0", "nan"},
    {"aircraft sheet of a word", "word", "", "0.0", "nan", "0.0", "nan"},
    {"count, then the end: items of zero", "2", "", "0.0", "nan", "0.0", "nan"},
    {"missing third item repeats the second", "3 1000 80 200 85", "", "1400.0", "81.43", "1400.0",
     "81.43"},
    {"pairs beyond the count ignored", "1 1000 80 200 85", "", "1000.0", "80.00", "1000.0",
     "80.00"},
    {"negative weight", "2 1200 40 -50 20", "", "1150.0", "40.87", "1150.0", "40.87"},
    {"first item of weight 0", "2 0 50 1000 80", "", "1000.0", "80.00", "1000.0", "80.00"},
    {"arm never converted is 0", "3 100 x", "", "300.0", "0.00", "300.0", "0.00"},
    {"lone weight takes the previous arm", "2 100 10 50", "", "150.0", "10.00", "150.0", "10.00"},
    {"largest count, repeated in bulk", "2147483647 1 2", "", "2147483647.0", "2.00",
     "2147483647.0", "2.00"},
    {"weights that cancel: 0/0", "2 100 10 -100 10", "", "0.0", "nan", "0.0", "nan"},
    {"weights that cancel, moment left: x/0", "2 100 10 -100 20", "", "0.0", "-inf", "0.0", "-inf"},
    // The flight sheet ends at the first pair that does not read as two numbers.
    {"empty flight sheet", kFirstAircraft, "", "1200.0", "36.63", "1200.0", "36.63"},
    {"flight sheet starting with a word", kFirstAircraft, "word 170 37", "1200.0", "36.63",
     "1200.0", "36.63"},
    {"lone last flight number not added", kFirstAircraft, "170 37\n150", "1200.0", "36.63",
     "1370.0", "36.68"},
    {"flight sheet stops at a word", kFirstAircraft, "170 37 word 240 48", "1200.0", "36.63",
     "1370.0", "36.68"},
};

TEST(LoadSheets, Table) {
  for (const SheetCase& c : kCases) {
    // Three bytes a read make numbers such as "1100" straddle chunks, so refilling and the general
    // conversion run too, not just the one-pass scan.
    NumberReader aircraft(c.aircraft, 3);
    NumberReader flight(c.flight, 3);
    LoadTotals totals = addUpAircraftSheet(aircraft);
    EXPECT_EQ(formatFixed(totals.weight, 1), c.emptyWeight) << c.label;
    EXPECT_EQ(formatFixed(totals.cg, 2), c.emptyCg) << c.label;
    // Changes the totals in place, so the empty figures must be checked before this call.
    addUpFlightSheet(flight, totals);
    EXPECT_EQ(formatFixed(totals.weight, 1), c.grossWeight) << c.label;
    EXPECT_EQ(formatFixed(totals.cg, 2), c.grossCg) << c.label;
  }
}

// The bulk path against the plain loop it replaces.
bool same(double a, double b) {
  // Comparing bits tells -0.0 from 0.0, which == would not. NaNs match whatever their sign or
  // payload.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

// A fused multiply-add would round once where the moment rounds twice: (1 + 2^-27)^2 is
// 1 + 2^-26 + 2^-54, which rounds to 1 + 2^-26 before -1 is added.
TEST(AddItem, MomentIsNotFused) {
  const double side = 1 + std::ldexp(1.0, -27);
  LoadTotals totals;
  // Cancels the leading 1 of the product, so that a surviving 2^-54 would show in the result.
  totals.moment = -1;
  addItem(totals, {side, side});
  EXPECT_EQ(totals.moment, std::ldexp(1.0, -26));
}

// The flight sheet is read in batches of pairs; a sheet longer than one batch adds every item,
// in order, exactly as one addItem after another.
TEST(LoadSheets, FlightSheetAcrossBatches) {
  std::string sheet;
  LoadTotals expected = {1000, 40000, 40};
  for (int i = 1; i <= 700; ++i) {
    const LoadItem item{0.1 * i, 30 + 0.37 * i};
    sheet += std::to_string(item.weight) + " " + std::to_string(item.arm) + (i % 3 ? " " : "\n");
  }
  // A named string, because the reader keeps only a view of it. The blank after pair 700 keeps the
  // "e" of the word from being taken as an exponent.
  const std::string endsInAWord = sheet + "end";
  NumberReader flight(endsInAWord);
  NumberReader again(sheet);
  for (int i = 0; i < 700; ++i) {
    double weight = 0, arm = 0;
    // The expected items are read back from the text, since to_string keeps six decimals: 0.1 * 3
    // is slightly above 0.3, but its text "0.300000" reads as 0.3.
    ASSERT_EQ(again.readPair(weight, arm), 2);
    addItem(expected, {weight, arm});
  }
  LoadTotals totals = {1000, 40000, 40};
  addUpFlightSheet(flight, totals);
  EXPECT_TRUE(same(totals.weight, expected.weight));
  EXPECT_TRUE(same(totals.moment, expected.moment));
  EXPECT_TRUE(same(totals.cg, expected.cg));
}

// A failed ASSERT leaves only this function, so the calling test goes on to its next case.
void expectSameAsLoop(const LoadTotals& start, const LoadItem& item, std::uint64_t count) {
  LoadTotals loop = start;
  for (std::uint64_t i = 0; i < count; ++i) addItem(loop, item);
  LoadTotals bulk = start;
  addItemRepeatedly(bulk, item, count);
  ASSERT_TRUE(same(bulk.weight, loop.weight) && same(bulk.moment, loop.moment) &&
              same(bulk.cg, loop.cg))
      << "start " << start.weight << " / " << start.moment << ", item " << item.weight << " at "
      << item.arm << ", count " << count << ": bulk " << bulk.weight << " / " << bulk.moment
      << ", loop " << loop.weight << " / " << loop.moment;
}

TEST(AddItemRepeatedly, HardCasesMatchTheLoop) {
  // Ties go to the even neighbour, so the step can change after the first addition. From 1 + u,
  // adding 2.5u gives 3.5u, rounded to 4u, then 6.5u, rounded to 6u: a first step of 3u, then
  // steps of 2u.
  const double u = std::ldexp(1.0, -52);  // the spacing of doubles in [1, 2)
  const double inf = std::numeric_limits<double>::infinity();
  const double max = std::numeric_limits<double>::max();
  // Products round here too: 3 * tiny at arm 0.5 is 1.5 * tiny, which rounds to 2 * tiny, so
  // weight and moment grow by different steps.
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* label;
    // The cases set weight and moment only; cg stays NaN until the first item is added.
    LoadTotals start;
    LoadItem item;
    std::uint64_t count;
  } const cases[] = {
      {"half-spacing step vanishes", {1.0, 1.0}, {u / 2, 1.0}, 1000},
      {"tie, odd start", {1.0 + u, 1.0 + u}, {2.5 * u, 1.0}, 100000},
      {"tie, even start", {1.0, 1.0}, {1.5 * u, 1.0}, 100000},
      {"tie, odd step, odd start", {1.0 + u, 0.0}, {3.5 * u, 1.0}, 100000},
      {"across binades upward", {1.0, 0.0}, {0.1, 3.3}, 3000000},
      {"across binades downward, through zero", {1e6, 4e7}, {-0.3, 40.1}, 5000000},
      {"negative weights grow negative", {0.0, 0.0}, {-7.25, 13.1}, 2000000},
      {"into overflow", {max / 2, max / 2}, {max / 1e6, 1.5}, 3000000},
      {"from infinity", {inf, inf}, {1.0, 1.0}, 1000},
      {"infinite item", {1.0, 1.0}, {inf, 1.0}, 1000},
      {"infinity minus infinity", {-inf, 1.0}, {inf, 1.0}, 1000},
      {"NaN item", {1.0, 1.0}, {std::nan(""), 1.0}, 1000},
      {"zero item on negative zero", {-0.0, -0.0}, {0.0, 1.0}, 10},
      {"subnormal steps", {0.0, 0.0}, {tiny * 3, 0.5}, 5000000},
      {"subnormal into normal",
       {std::ldexp(1.0, -1023), 0.0},
       {std::ldexp(1.0, -1030), 1.0},
       5000000},
      {"step larger than the sum", {1e-300, 1e-300}, {1e300, -1e-10}, 4000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    expectSameAsLoop(c.start, c.item, c.count);
  }
}

TEST(AddItemRepeatedly, RandomItemsMatchTheLoop) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // Mixes magnitudes so that sums meet ties, lost steps, overflow and subnormals. The third kind
  // has at most four significant bits and can be zero; the fourth can overflow a product; the last
  // reaches below 2^-1022.
  const auto value = [&] {
    switch (random() % 5) {
      case 0:
        return std::ldexp(unit(random), static_cast<int>(random() % 120) - 60);
      case 1:
        return std::round(unit(random) * 4000) / 4;  // quarter pounds, as sheets have them
      case 2:
        return std::ldexp(static_cast<double>(random() % 16), -static_cast<int>(random() % 60));
      case 3:
        return unit(random) * 1e300;
      default:
        return std::ldexp(unit(random), -1000 - static_cast<int>(random() % 74));
    }
  };
  for (int i = 0; i < 400; ++i) {
    const LoadTotals start{value(), value()};
    const LoadItem item{value(), value()};
    // Four of the 400 rounds run ten million items; the others stay below 100000, zero included,
    // to bound the time of the reference loop.
    const std::uint64_t count = (i % 100 == 0) ? 10000000 : random() % 100000;
    expectSameAsLoop(start, item, count);
  }
}

}  // namespace
}  // namespace tolvane
