/*
 * Checks the classification of a loading, its CG limits and its exceedance against a table, then
 * two matters the table leaves open: limits that are not numbers, and the order of operations in
 * the slope. Each table case builds its totals from one item, classifies them, and passes the
 * outcome on to exceedance.
 */
#include "balance/limits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report/number_format.h"

namespace tolvane {
namespace {

struct LimitsCase {
  const char* label;
  CgEnvelope envelope;
  // The CG is weight * arm / weight, so a weight of 0 gives 0 / 0, the undefined CG of the last
  // case.
  LoadItem gross;  // one item making up the whole gross loading
  LoadingCondition condition;
  // Printed text hides the last bits: in "order of operations" CG and aft limit both print as
  // 48.52, and only the condition tells them apart.
  const char* fwd;  // the limits and the exceedance as the report prints them
  const char* aft;
  const char* excess;
};

using enum LoadingCondition;

// The forward limit rises 5.5 in over 550 lb, 0.01 in per lb: at 2225 lb it is 275 * 0.01 + 35 =
// 37.75. The aft break equals the maximum, so the aft limit stays 47.
const CgEnvelope kInitial;
// The break at 2600 lb is above the maximum of 2500, so the slope is never used and 35 holds at
// 2400 lb.
const CgEnvelope kFwdBreakAboveMax{1500, 2500, 2600, 35, 40.5, 2500, 47, 47};
// A CG of 42 is forward of 45 and aft of 40 at once; the excess of 2.00 is measured from the aft
// limit.
const CgEnvelope kCrossed{1500, 2500, 2500, 45, 45, 2500, 40, 40};
const CgEnvelope kSlopedAft{1500, 2500, 1950, 35, 40.5, 2000, 45, 50.5};

const LimitsCase kCases[] = {
    {"first example", kInitial, {1760, 38.25}, SAFE, "35.00", "47.00", "0.00"},
    {"at the maximum: not over gross", kInitial, {2500, 40.5}, SAFE, "40.50", "47.00", "0.00"},
    {"at the maximum, just forward", kInitial, {2500, 40.49}, FWD_LOADED, "40.50", "47.00", "0.01"},
    {"over gross", kInitial, {2512.5, 40}, OVER_GROSS, "35.00", "47.00", "12.5"},
    {"over gross by 100", kInitial, {2600, 40}, OVER_GROSS, "35.00", "47.00", "100.0"},
    {"at the forward break: not interpolated",
     kInitial,
     {1950, 34.99},
     FWD_LOADED,
     "35.00",
     "47.00",
     "0.01"},
    {"exactly on the sloped forward limit",
     kInitial,
     {2225, 37.75},
     SAFE,
     "37.75",
     "47.00",
     "0.00"},
    {"forward of the sloped limit", kInitial, {2400, 39.0}, FWD_LOADED, "39.50", "47.00", "0.50"},
    {"forward loaded, 2200 lb", kInitial, {2200, 36.0}, FWD_LOADED, "37.50", "47.00", "1.50"},
    {"exactly at the aft limit", kInitial, {2100, 47.0}, SAFE, "36.50", "47.00", "0.00"},
    {"just aft", kInitial, {2100, 47.01}, AFT_LOADED, "36.50", "47.00", "0.01"},
    {"aft loaded, 2000 lb", kInitial, {2000, 47.5}, AFT_LOADED, "35.50", "47.00", "0.50"},
    {"below the minimum gross weight", kInitial, {1000, 40}, SAFE, "35.00", "47.00", "0.00"},
    {"forward break above the maximum",
     kFwdBreakAboveMax,
     {2400, 35},
     SAFE,
     "35.00",
     "47.00",
     "0.00"},
    {"crossed limits: aft wins", kCrossed, {2000, 42}, AFT_LOADED, "45.00", "40.00", "2.00"},
    // The slope 5.5 / 500 first: the limit comes out just below 48.52.
    {"order of operations", kSlopedAft, {2320, 48.52}, AFT_LOADED, "38.70", "48.52", "0.00"},
    {"no weight: an undefined CG is never safe",
     kInitial,
     {0, 40},
     AFT_LOADED,
     "35.00",
     "47.00",
     "nan"},
};

TEST(EvaluateLoading, Table) {
  for (const LimitsCase& c : kCases) {
    LoadTotals totals;
    addItem(totals, c.gross);
    const Classification got = evaluateLoading(c.envelope, totals);
    EXPECT_EQ(got.condition, c.condition) << c.label;
    EXPECT_EQ(formatFixed(got.limits.fwd, 2), c.fwd) << c.label;
    EXPECT_EQ(formatFixed(got.limits.aft, 2), c.aft) << c.label;
    // Pounds over gross are compared with one decimal, inches with two.
    const int decimals = c.condition == OVER_GROSS ? 1 : 2;
    EXPECT_EQ(formatFixed(exceedance(got, totals, c.envelope.maxGrossWeight), decimals), c.excess)
        << c.label;
  }
}

// Any comparison with NaN is false, so each negated test in conditionWithin reports its own side.
TEST(EvaluateLoading, NotANumberLimitIsNeverSafe) {
  CgEnvelope envelope;
  envelope.aftLimit = std::nan("");
  LoadTotals totals;
  addItem(totals, {1760, 38.25});
  EXPECT_EQ(evaluateLoading(envelope, totals).condition, AFT_LOADED);
  // The aft limit is restored first, since a NaN there would answer AFT_LOADED before the forward
  // limit is asked.
  envelope = CgEnvelope{};
  envelope.fwdLimit = std::nan("");
  EXPECT_EQ(evaluateLoading(envelope, totals).condition, FWD_LOADED);
}

// The slope is a quotient before it multiplies the weight offset: so the limit at 2320 lb falls
// just short of 48.52, and a CG of 48.52 there is aft loaded; (320 * 5.5) / 500 + 45 is 48.52.
TEST(LimitAt, SlopeBeforeProduct) { EXPECT_LT(limitAt(2320, {2000, 45, 50.5}, 2500), 48.52); }

}  // namespace
}  // namespace tolvane
