#include "checks/envelopes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "checks/planner.h"

namespace tolvane {
namespace {

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

LoadTotals totalsOf(double weight, double cg) {
  LoadTotals totals;
  addItem(totals, {weight, cg});
  return totals;
}

// MODEL.dat's envelope as a pilot writes it in the profile: from the minimum gross weight, the
// limit level to the break, then straight to the maximum.
Envelope asProfilePoints(const CgEnvelope& model) {
  const auto line = [&](const LimitSide& side) -> LimitLine {
    if (!(side.breakWeight < model.maxGrossWeight)) {
      return {{model.minGrossWeight, side.limit}, {model.maxGrossWeight, side.limit}};
    }
    return {{model.minGrossWeight, side.limit},
            {side.breakWeight, side.limit},
            {model.maxGrossWeight, side.limitAtMax}};
  };
  Envelope envelope;
  envelope.name = "Normal";
  envelope.forward = line(fwdSide(model));
  envelope.aft = line(aftSide(model));
  envelope.minWeight = model.minGrossWeight;
  envelope.maxWeight = model.maxGrossWeight;
  return envelope;
}

void expectSameRoom(const Room& a, const Room& b, const std::string& label) {
  EXPECT_EQ(a.within, b.within) << label;
  EXPECT_EQ(a.least, b.least) << label;
  EXPECT_EQ(a.most, b.most) << label;
  EXPECT_EQ(a.stoppedBy, b.stoppedBy) << label;
}

// One envelope written in MODEL.dat and as the profile's points gives the same limits to the
// last bit, the same condition as tolvane's own, and the same rooms and burns, on generated
// envelopes and loadings, many of them exactly on a limit.
TEST(Envelopes, ModelAndProfilePointsAgreeToTheLastBit) {
  std::mt19937_64 random(20261216);
  const auto uniform = [&random](double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(random);
  };
  for (int i = 0; i < 400; ++i) {
    CgEnvelope model;
    model.minGrossWeight = std::round(uniform(900, 1600));
    model.maxGrossWeight = std::round(uniform(2000, 4000));
    model.fwdBreakWeight =
        i % 5 == 0 ? model.maxGrossWeight
                   : std::round(uniform(model.minGrossWeight + 1, model.maxGrossWeight - 1));
    model.aftBreakWeight = std::round(uniform(model.minGrossWeight + 1, model.maxGrossWeight - 1));
    model.fwdLimit = std::round(uniform(30, 40) * 100) / 100;
    model.fwdLimitAtMax = std::round(uniform(33, 42) * 100) / 100;
    model.aftLimit = std::round(uniform(44, 50) * 100) / 100;
    model.aftLimitAtMax = std::round(uniform(43, 50) * 100) / 100;
    const Envelope fromModel = envelopeOf(model);
    const Envelope points = asProfilePoints(model);
    for (int j = 0; j < 20; ++j) {
      const double weight =
          std::round(uniform(model.minGrossWeight - 100, model.maxGrossWeight + 100) * 10) / 10;
      double cg = std::round(uniform(28, 52) * 100) / 100;
      // On a limit exactly, where the last bit decides.
      if (j % 3 == 0) cg = limitAt(weight, fwdSide(model), model.maxGrossWeight);
      if (j % 3 == 1) cg = limitAt(weight, aftSide(model), model.maxGrossWeight);
      const LoadTotals totals = totalsOf(weight, cg);
      const std::string label = "envelope " + std::to_string(i) + ", loading " +
                                std::to_string(weight) + " at " + std::to_string(cg);
      const Classification tolvane = evaluateLoading(model, totals);
      for (const Envelope* envelope : {&fromModel, &points}) {
        const Classification got = classify(*envelope, totals);
        EXPECT_EQ(got.condition, tolvane.condition) << label;
        EXPECT_EQ(bitsOf(got.limits.fwd), bitsOf(tolvane.limits.fwd)) << label;
        EXPECT_EQ(bitsOf(got.limits.aft), bitsOf(tolvane.limits.aft)) << label;
      }
      if (j % 4 != 0) continue;
      const double arm = std::round(uniform(-10, 140) * 100) / 100;
      expectSameRoom(roomAt(fromModel, totals, arm), roomAt(points, totals, arm), label);
      const double burnt = std::round(uniform(0, weight / 3) * 10) / 10;
      const Burn a = planBurn(fromModel, totals, burnt, arm);
      const Burn b = planBurn(points, totals, burnt, arm);
      EXPECT_EQ(a.landingOutcome.condition, b.landingOutcome.condition) << label;
      EXPECT_EQ(a.leaves.has_value(), b.leaves.has_value()) << label;
      if (a.leaves && b.leaves) {
        EXPECT_EQ(a.leaves->burnt, b.leaves->burnt) << label;
      }
    }
  }
}

// A light twin's forward limit, three points from its type data: between them the limit is the
// straight line, worked by hand; a weight exactly at a point takes the line below it.
TEST(Envelopes, LimitsBetweenPointsAsTheTypeDataDrawsThem) {
  Envelope twin;
  twin.forward = {{2780, 80.7}, {3400, 82.0}, {4000, 86.4}};
  twin.aft = {{2780, 94.6}, {4000, 94.6}};
  twin.minWeight = 2780;
  twin.maxWeight = 4000;
  struct Case {
    double weight;
    double cg;
    double fwdLimit;  // to the hundredth, worked by hand
    LoadingCondition condition;
  } const cases[] = {
      {3200, 81.98, 81.58, LoadingCondition::SAFE},        // 80.7 + 420 x 1.3 / 620
      {3200, 81.50, 81.58, LoadingCondition::FWD_LOADED},  // forward of it by 0.08 in
      {3400, 82.00, 82.00, LoadingCondition::SAFE},        // on the middle point
      {3600, 83.40, 83.47, LoadingCondition::FWD_LOADED},  // 82.0 + 200 x 4.4 / 600
      {3600, 83.50, 83.47, LoadingCondition::SAFE},
      {2500, 80.70, 80.70, LoadingCondition::SAFE},  // below the lowest: its limit
      {4000.1, 90.0, 80.70, LoadingCondition::OVER_GROSS},
      {3000, 94.61, 81.16, LoadingCondition::AFT_LOADED},
  };
  for (const Case& c : cases) {
    const Classification got = classify(twin, totalsOf(c.weight, c.cg));
    EXPECT_EQ(got.condition, c.condition) << c.weight << " at " << c.cg;
    EXPECT_NEAR(got.limits.fwd, c.fwdLimit, 0.005) << c.weight;
  }
  // At a point the line below gives it, computed, not the point's own number.
  const LimitLine line = {{1000, 10.0}, {1300, 10.1}, {2000, 50.0}};
  EXPECT_EQ(bitsOf(limitOn(line, 1300)), bitsOf((1300.0 - 1000) * ((10.1 - 10.0) / 300) + 10.0));
  EXPECT_EQ(pieceOf(line, 1300), 1U);
  EXPECT_EQ(pieceOf(line, std::nextafter(1300.0, 2000.0)), 2U);
  EXPECT_EQ(pieceOf(line, 5000), 2U);  // beyond the last point the last piece runs on
}

// MODEL.dat's envelope against the profile's: looser where it lets a loading through that the
// profile does not, with where and by how much; tighter alone said once; the same, nothing.
TEST(Envelopes, ModelComparedWithTheProfilesFirst) {
  Envelope twin;
  twin.forward = {{2780, 80.7}, {3400, 82.0}, {4000, 86.4}};
  twin.aft = {{2780, 94.6}, {4000, 94.6}};
  twin.minWeight = 2780;
  twin.maxWeight = 4000;
  // MODEL.dat written with its break at the middle point: 80.7 in up to 3400 lb.
  const CgEnvelope loose{2780, 4000, 3400, 80.7, 86.4, 4000, 94.6, 94.6};
  const Comparison looser = compareEnvelopes(envelopeOf(loose), twin);
  ASSERT_EQ(looser.looser.size(), 1U);
  EXPECT_EQ(looser.looser[0].where, Looser::Where::kForward);
  EXPECT_EQ(looser.looser[0].weight, 3400);
  EXPECT_NEAR(looser.looser[0].flown - looser.looser[0].model, 1.3, 1e-9);

  const CgEnvelope heavier{2780, 4100, 2780, 80.7, 86.4, 4100, 94.6, 94.6};
  const Comparison over = compareEnvelopes(envelopeOf(heavier), twin);
  ASSERT_FALSE(over.looser.empty());
  EXPECT_EQ(over.looser.back().where, Looser::Where::kMaxWeight);

  const CgEnvelope tight{2780, 4000, 3400, 82.0, 86.4, 4000, 94.0, 94.0};
  const Comparison tighter = compareEnvelopes(envelopeOf(tight), twin);
  EXPECT_TRUE(tighter.looser.empty());
  EXPECT_TRUE(tighter.tighter);

  const CgEnvelope same{1500, 2500, 1950, 35, 40.5, 2500, 47, 47};
  const Comparison none = compareEnvelopes(envelopeOf(same), asProfilePoints(same));
  EXPECT_TRUE(none.looser.empty());
  EXPECT_FALSE(none.tighter);
}

}  // namespace
}  // namespace tolvane
