#include "checks/planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tolvane {
namespace {

LoadTotals totalsOf(const std::vector<LoadItem>& items) {
  LoadTotals totals;
  for (const LoadItem& item : items) addItem(totals, item);
  return totals;
}

// The first step after `from` whose being within limits differs, by evaluating every step.
std::optional<Change> changeByEveryStep(const Envelope& envelope, const LoadTotals& totals,
                                        double arm, int direction, std::int64_t from,
                                        std::int64_t to) {
  const bool start =
      conditionWith(envelope, totals, direction * from, arm) == LoadingCondition::SAFE;
  for (std::int64_t step = from + 1; step <= to; ++step) {
    const LoadingCondition condition = conditionWith(envelope, totals, direction * step, arm);
    if ((condition == LoadingCondition::SAFE) != start) return Change{step, condition};
  }
  return std::nullopt;
}

Envelope sidedEnvelope(double maxGross, LimitSide fwd, LimitSide aft) {
  CgEnvelope envelope;
  envelope.maxGrossWeight = maxGross;
  envelope.fwdBreakWeight = fwd.breakWeight;
  envelope.fwdLimit = fwd.limit;
  envelope.fwdLimitAtMax = fwd.limitAtMax;
  envelope.aftBreakWeight = aft.breakWeight;
  envelope.aftLimit = aft.limit;
  envelope.aftLimitAtMax = aft.limitAtMax;
  return envelopeOf(envelope);
}

// What a search may answer, against evaluating every step: the change it states is exact, and
// a stretch it cannot place begins at or before the first change. With the budget to evaluate
// every step, it always places the change.
void expectSearchAgreesWithEveryStep(const Envelope& envelope, const LoadTotals& totals, double arm,
                                     int direction, std::int64_t from, std::int64_t to,
                                     std::int64_t budget, const std::string& label) {
  const auto expected = changeByEveryStep(envelope, totals, arm, direction, from, to);
  const Search got = firstChange(envelope, totals, arm, direction, from, to, budget);
  ASSERT_FALSE(got.change && got.unplaced) << label;
  if (got.unplaced) {
    EXPECT_LT(budget, to - from) << label << ": unplaced with the budget for every step";
    EXPECT_LE(got.unplaced->first, got.unplaced->last) << label;
    if (expected) {
      EXPECT_LE(got.unplaced->first, expected->step) << label;
    }
    return;
  }
  ASSERT_EQ(got.change.has_value(), expected.has_value()) << label;
  if (expected) {
    EXPECT_EQ(got.change->step, expected->step) << label;
    EXPECT_EQ(got.change->condition, expected->condition) << label;
  }
}

// Sloped and constant limits, crossed limits, stations forward, aft and at the CG, loadings
// within and outside limits: the bound decides the stretches it can, the rest is stepped, and
// the answer is what evaluating every step gives, with the full budget and with one so small
// that the long path is taken at these small weights.
TEST(Planner, FirstChangeMatchesEveryStep) {
  std::mt19937_64 random(20261215);
  const auto uniform = [&random](double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(random);
  };
  int changes = 0;
  for (int i = 0; i < 3000; ++i) {
    const double maxGross = std::round(uniform(1500, 3000));
    const Envelope envelope = sidedEnvelope(
        maxGross, {std::round(uniform(800, maxGross + 200)), uniform(30, 40), uniform(30, 45)},
        {std::round(uniform(800, maxGross + 200)), uniform(42, 50), uniform(38, 50)});
    const LoadTotals gross = totalsOf({{std::round(uniform(600, 1400)), uniform(30, 45)},
                                       {std::round(uniform(0, 900) * 10) / 10, uniform(0, 120)}});
    const double arm = i % 7 == 0 ? gross.cg : std::round(uniform(-20, 150) * 100) / 100;
    const int direction = i % 2 == 0 ? 1 : -1;
    const std::string label = "case " + std::to_string(i);
    expectSearchAgreesWithEveryStep(envelope, gross, arm, direction, 0, 12000, kStepBudget, label);
    expectSearchAgreesWithEveryStep(envelope, gross, arm, direction, 0, 12000, 200, label);
    if (changeByEveryStep(envelope, gross, arm, direction, 0, 12000)) ++changes;
  }
  EXPECT_GT(changes, 1000);
}

// Limit lines of many points, some at whole pounds that the steps land on exactly: a stretch over
// a point is halved until each part lies on one piece, and the answer is still every step's.
TEST(Planner, FirstChangeMatchesEveryStepOnLinesOfManyPoints) {
  std::mt19937_64 random(20261216);
  const auto uniform = [&random](double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(random);
  };
  int changes = 0;
  for (int i = 0; i < 1500; ++i) {
    const double lowest = std::round(uniform(900, 1500));
    const double highest = std::round(uniform(1800, 3000));
    const auto line = [&](double lo, double hi) {
      std::vector<double> weights = {lowest, highest};
      const int inner = static_cast<int>(uniform(0, 5));
      for (int k = 0; k < inner; ++k) {
        const double w = uniform(lowest + 1, highest - 1);
        weights.push_back(k % 2 == 0 ? std::round(w) : w);
      }
      std::sort(weights.begin(), weights.end());
      weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
      LimitLine points;
      for (const double w : weights) points.push_back({w, uniform(lo, hi)});
      return points;
    };
    Envelope envelope;
    envelope.forward = line(30, 40);
    envelope.aft = line(41, 50);
    envelope.minWeight = lowest;
    envelope.maxWeight = i % 3 == 0 ? std::round(uniform(lowest, highest)) : highest;
    const LoadTotals gross = totalsOf({{std::round(uniform(600, 1400)), uniform(30, 45)},
                                       {std::round(uniform(0, 900) * 10) / 10, uniform(0, 120)}});
    const double arm = i % 7 == 0 ? gross.cg : std::round(uniform(-20, 150) * 100) / 100;
    const int direction = i % 2 == 0 ? 1 : -1;
    const std::string label = "many points, case " + std::to_string(i);
    expectSearchAgreesWithEveryStep(envelope, gross, arm, direction, 0, 12000, kStepBudget, label);
    if (changeByEveryStep(envelope, gross, arm, direction, 0, 12000)) ++changes;
  }
  EXPECT_GT(changes, 500);
}

// Heavy aircraft: a CG on a limit with the fuel at that CG, where only the rounding decides each
// tenth, over hundreds of thousands of lb. With the budget the answer is exact; with a small one
// the search says where it cannot place the change, and claims nothing past it.
TEST(Planner, HeavyAircraftOnALimitArePlacedOrSaidToBeUnplaced) {
  // Forward limit 10 in, aft limit 33.3 in at every weight up to 1,000,000 lb.
  const Envelope heavy = sidedEnvelope(1000000, {100000, 10, 10}, {1000000, 33.3, 33.3});
  // Aft limit 33.3 in up to 2,000,000 lb, and the CG on it.
  const Envelope heavier = sidedEnvelope(2000000, {2000000, 10, 10}, {2000000, 33.3, 33.3});
  struct Case {
    const char* label;
    Envelope envelope;
    LoadTotals totals;
    double arm;
    int direction;
    std::int64_t to;
  } const cases[] = {
      {"750,000 lb burning 250,000 lb at its CG", heavy, totalsOf({{750000, 33.3}}), 33.3, -1,
       2500000},
      {"250,000 lb, room at its CG", heavy, totalsOf({{250000, 33.3}}), 33.3, 1, 7500002},
      {"1,400,000 lb burning 400,000 lb at its CG", heavier, totalsOf({{1400000, 33.3}}), 33.3, -1,
       4000000},
  };
  for (const Case& c : cases) {
    expectSearchAgreesWithEveryStep(c.envelope, c.totals, c.arm, c.direction, 0, c.to, kStepBudget,
                                    c.label);
    expectSearchAgreesWithEveryStep(c.envelope, c.totals, c.arm, c.direction, 0, c.to, 1000,
                                    c.label);
  }
  // Tolvane's own answers for the first two, as the shell gives them.
  const Burn burn = planBurn(heavy, totalsOf({{750000, 33.3}}), 250000, 33.3);
  ASSERT_TRUE(burn.leaves.has_value());
  EXPECT_LE(burn.leaves->burnt, 145408.3);
  const Room room = roomAt(heavy, totalsOf({{250000, 33.3}}), 33.3);
  ASSERT_TRUE(room.most.has_value());
  EXPECT_LT(*room.most, 19123);
  EXPECT_FALSE(roomAt(heavy, totalsOf({{250000, 33.3}}), 33.3, 1000).most.has_value());
  EXPECT_TRUE(roomAt(heavy, totalsOf({{250000, 33.3}}), 33.3, 1000).unplaced.has_value());
}

// Burning fuel moves the CG along a curve while the limits are straight: a crafted envelope
// where takeoff and landing are both within limits and the middle of the burn is not.
TEST(Planner, BurnLeavesInTheMiddle) {
  // Aft limit 40 in up to 1500 lb, then 50 in at 2500 lb; forward limit 30 in throughout.
  const Envelope envelope = sidedEnvelope(2500, {2500, 30, 30}, {1500, 40, 50});
  // Takeoff 2400 lb at CG 48 (limit 49); landing after 1200 lb at arm 58.5: 1200 lb at CG 37.5.
  const LoadTotals gross = totalsOf({{2400, 48}});
  const Burn burn = planBurn(envelope, gross, 1200, 58.5);
  EXPECT_TRUE(burn.takeoffWithin);
  EXPECT_EQ(burn.landingOutcome.condition, LoadingCondition::SAFE);
  ASSERT_TRUE(burn.leaves.has_value());
  EXPECT_EQ(burn.leaves->condition, LoadingCondition::AFT_LOADED);
  const auto expected = changeByEveryStep(envelope, gross, 58.5, -1, 0, 12000);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(burn.leaves->burnt, static_cast<double>(expected->step) / 10.0);
  // One tenth less is still within limits.
  EXPECT_EQ(conditionWith(envelope, gross, -(expected->step - 1), 58.5), LoadingCondition::SAFE);
}

TEST(Planner, RoomWithinAndOutside) {
  const Envelope envelope =
      envelopeOf(CgEnvelope{});  // the built-in one: forward 35 to 40.5 from 1950 lb, aft 47
  const LoadTotals gross = totalsOf({{1200, 36.63}, {560, 40.7}});
  struct Case {
    const char* label;
    LoadTotals gross;
    double arm;
    bool within;
    std::optional<LoadingCondition> stoppedBy;
  } const cases[] = {
      {"aft baggage: the aft limit stops it", gross, 140, true, LoadingCondition::AFT_LOADED},
      {"at the CG: the forward limit rises to it", gross, gross.cg, true,
       LoadingCondition::FWD_LOADED},
      {"at the aft limit: the maximum gross weight", gross, 47, true, LoadingCondition::OVER_GROSS},
      {"nose: the forward limit", gross, 0, true, LoadingCondition::FWD_LOADED},
      {"forward loaded, weight aft brings it in", totalsOf({{2000, 34}}), 100, false,
       LoadingCondition::AFT_LOADED},
  };
  for (const Case& c : cases) {
    const Room room = roomAt(envelope, c.gross, c.arm);
    EXPECT_EQ(room.within, c.within) << c.label;
    ASSERT_TRUE(room.most.has_value()) << c.label;
    EXPECT_EQ(room.stoppedBy, c.stoppedBy) << c.label;
    // The bound is exact: as one more item it is within limits, a tenth more is not.
    EXPECT_EQ(conditionWith(envelope, c.gross, *room.most, c.arm), LoadingCondition::SAFE)
        << c.label;
    EXPECT_EQ(conditionWith(envelope, c.gross, *room.most + 1, c.arm), c.stoppedBy) << c.label;
    if (!c.within) {
      EXPECT_EQ(conditionWith(envelope, c.gross, *room.least, c.arm), LoadingCondition::SAFE);
      EXPECT_NE(conditionWith(envelope, c.gross, *room.least - 1, c.arm), LoadingCondition::SAFE);
    }
  }
  const Room over = roomAt(envelope, totalsOf({{2600, 40}}), 40);
  EXPECT_FALSE(over.within);
  EXPECT_FALSE(over.most.has_value()) << "no added weight brings an overloaded aircraft in";
}

// Any value, however large or not a number, is answered at once.
// Where the CG lies on a limit all the way (an arm at the CG, on a constant limit), only the
// rounding decides each step: every step is evaluated, and the first that leaves is found.
TEST(Planner, RoundingAloneDecidesOnALimit) {
  // Forward limit 35 in at every weight, one item of 800 lb at 35 in, fuel at 35 in.
  const Envelope envelope = sidedEnvelope(3000, {3000, 35, 40.5}, {3000, 44, 47});
  const LoadTotals gross = totalsOf({{800, 35}});
  const auto expected = changeByEveryStep(envelope, gross, 35, -1, 0, 10000);
  ASSERT_TRUE(expected.has_value());
  const Burn burn = planBurn(envelope, gross, 1000, 35);
  ASSERT_TRUE(burn.leaves.has_value());
  EXPECT_EQ(burn.leaves->burnt, static_cast<double>(expected->step) / 10.0);
  // An infinite arm: no weight added is the loading as it is, SAFE.
  const Room room = roomAt(envelopeOf(CgEnvelope{}), totalsOf({{1760, 38.25}}),
                           std::numeric_limits<double>::infinity());
  EXPECT_TRUE(room.within);
  EXPECT_EQ(room.most, 0);
}

// Whatever the values, every bound stated is exact where it is checked step by step, and what
// cannot be placed within the budget is said to be so.
TEST(Planner, HugeAndNonFiniteValuesGiveExactOrUnplacedAnswers) {
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const Envelope huge = sidedEnvelope(1e300, {1e299, 35, 1e200}, {1e300, 47, 47});
  const std::int64_t budget = 5000;
  for (const double value : {1e300, -1e300, kInf, -kInf, kNan, 0.0, 5e-324, 1e15}) {
    for (const Envelope& envelope : {envelopeOf(CgEnvelope{}), huge}) {
      const std::string label = "value " + std::to_string(value) +
                                (envelope.maxWeight == 1e300 ? ", huge" : ", built-in");
      const LoadTotals gross = totalsOf({{1760, 38.25}});
      for (const auto& [weight, arm] : {std::pair{value, 48.0}, std::pair{60.0, value}}) {
        const Burn burn = planBurn(envelope, gross, weight, arm, budget);
        if (burn.leaves && !burn.leaves->atLanding) {
          const auto step = static_cast<std::int64_t>(std::llround(burn.leaves->burnt * 10));
          EXPECT_EQ(conditionWith(envelope, gross, -step, arm), burn.leaves->condition) << label;
          EXPECT_EQ(conditionWith(envelope, gross, -(step - 1), arm), LoadingCondition::SAFE)
              << label;
        }
      }
      for (const auto& [totals, arm] :
           {std::pair{gross, value}, std::pair{totalsOf({{value, 40}}), 40.0}}) {
        const Room room = roomAt(envelope, totals, arm, budget);
        ASSERT_FALSE(room.most && room.unplaced) << label;
        if (!room.most) continue;
        EXPECT_EQ(conditionWith(envelope, totals, *room.most, arm), LoadingCondition::SAFE)
            << label;
        if (room.stoppedBy) {
          EXPECT_EQ(conditionWith(envelope, totals, *room.most + 1, arm), *room.stoppedBy) << label;
        }
      }
    }
  }
}

// Near 10^17 lb a tenth is far below a weight's rounding: the room still ends where tolvane's
// loading is first over gross, not where the steps counted happen to stop.
TEST(Planner, RoomAtWeightsBeyondATenthsReach) {
  const Envelope envelope =
      sidedEnvelope(1e17 + 1008, {1e17 + 1008, 35, 35}, {1e17 + 1008, 47, 47});
  const LoadTotals gross = totalsOf({{1e17, 40}});
  const Room room = roomAt(envelope, gross, 0);
  ASSERT_TRUE(room.most.has_value());
  EXPECT_EQ(room.stoppedBy, LoadingCondition::OVER_GROSS);
  EXPECT_EQ(conditionWith(envelope, gross, *room.most, 0), LoadingCondition::SAFE);
  EXPECT_EQ(conditionWith(envelope, gross, *room.most + 1, 0), LoadingCondition::OVER_GROSS);
}

}  // namespace
}  // namespace tolvane
