#include "inspect/planner.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvane {
namespace {

// Steps evaluated on each side of a point where a margin can cross zero: far more than the
// rounding of the closed-form crossing can be off by, for weights a tenth of a lb can move.
constexpr std::int64_t kAround = 16;

// The weights, as real numbers, where the loading along the path can change condition: the
// maximum gross weight, the break weights, no weight at all (where the CG jumps), and where
// the CG, a + c / w along the path, meets a limit or comes closest to it on either piece.
std::vector<long double> turningWeights(const CgEnvelope& envelope, const LoadTotals& totals,
                                        double arm) {
  const long double a = arm;
  // Adding any weight at the arm keeps weight * (cg - arm) as it is.
  const long double c =
      static_cast<long double>(totals.moment) - static_cast<long double>(totals.weight) * a;
  std::vector<long double> weights = {envelope.maxGrossWeight, envelope.fwdBreakWeight,
                                      envelope.aftBreakWeight, 0.0L};
  for (const LimitSide& side : {fwdSide(envelope), aftSide(envelope)}) {
    const long double limit = side.limit;
    if (limit != a) weights.push_back(c / (limit - a));  // the constant piece
    if (!(side.breakWeight < envelope.maxGrossWeight)) continue;
    // The sloped piece: a + c / w = limit + (w - break) * slope, times w.
    const long double slope =
        (static_cast<long double>(side.limitAtMax) - limit) /
        (static_cast<long double>(envelope.maxGrossWeight) - side.breakWeight);
    const long double qa = slope;
    const long double qb = limit - side.breakWeight * slope - a;
    const long double qc = -c;
    if (qa == 0) {
      if (qb != 0) weights.push_back(-qc / qb);
      continue;
    }
    weights.push_back(-qb / (2 * qa));  // where the margin is at its extremum
    const long double discriminant = qb * qb - 4 * qa * qc;
    if (discriminant < 0) continue;
    const long double q = -(qb + std::copysign(std::sqrt(discriminant), qb)) / 2;
    weights.push_back(q / qa);
    if (q != 0) weights.push_back(qc / q);
  }
  return weights;
}

bool within(LoadingCondition condition) { return condition == LoadingCondition::SAFE; }

}  // namespace

LoadTotals withItem(const LoadTotals& totals, double weight, double arm) {
  LoadTotals result = totals;
  addItem(result, {weight, arm});
  return result;
}

LoadingCondition conditionWith(const CgEnvelope& envelope, const LoadTotals& totals,
                               std::int64_t tenths, double arm) {
  // No weight added is the loading as it is: an item of 0 lb at an infinite arm would make its
  // moment not a number.
  if (tenths == 0) return evaluateLoading(envelope, totals).condition;
  // The double nearest k / 10, as the reader reads the text "k/10" with one decimal; a
  // negative step is its exact negation, as "-k/10" reads.
  const double weight = static_cast<double>(tenths) / 10.0;
  return evaluateLoading(envelope, withItem(totals, weight, arm)).condition;
}

std::optional<Change> firstChange(const CgEnvelope& envelope, const LoadTotals& totals, double arm,
                                  int direction, std::int64_t from, std::int64_t to) {
  if (to - from > kEveryStep) {
    return firstChangeNearTurns(envelope, totals, arm, direction, from, to);
  }
  const bool startsWithin = within(conditionWith(envelope, totals, direction * from, arm));
  for (std::int64_t step = from + 1; step <= to; ++step) {
    const LoadingCondition condition = conditionWith(envelope, totals, direction * step, arm);
    if (within(condition) != startsWithin) return Change{step, condition};
  }
  return std::nullopt;
}

std::optional<Change> firstChangeNearTurns(const CgEnvelope& envelope, const LoadTotals& totals,
                                           double arm, int direction, std::int64_t from,
                                           std::int64_t to) {
  if (to <= from) return std::nullopt;
  const auto conditionAt = [&](std::int64_t step) {
    return conditionWith(envelope, totals, direction * step, arm);
  };
  const bool startsWithin = within(conditionAt(from));
  // Between the turning weights every margin keeps its sign: one step inside each stretch
  // stands for all of it, and the steps around each turning weight are all evaluated.
  std::vector<std::int64_t> steps;
  const auto addAround = [&](std::int64_t centre) {
    for (std::int64_t s = centre - kAround; s <= centre + kAround + 1; ++s) {
      if (s > from && s <= to) steps.push_back(s);
    }
  };
  addAround(from);
  addAround(to);
  for (const long double weight : turningWeights(envelope, totals, arm)) {
    const long double step = (weight - totals.weight) * 10 * direction;
    if (!std::isfinite(step) || step < from - kAround || step > to + kAround) continue;
    addAround(static_cast<std::int64_t>(std::floor(step)));
  }
  std::sort(steps.begin(), steps.end());
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  for (std::size_t i = 0, n = steps.size(); i < n; ++i) {
    // The first step of the stretch after each run of evaluated steps.
    if (i + 1 == n || steps[i + 1] != steps[i] + 1) {
      if (steps[i] + 1 <= to) steps.push_back(steps[i] + 1);
    }
  }
  std::sort(steps.begin(), steps.end());
  for (const std::int64_t step : steps) {
    const LoadingCondition condition = conditionAt(step);
    if (within(condition) != startsWithin) return Change{step, condition};
  }
  return std::nullopt;
}

Burn planBurn(const CgEnvelope& envelope, const LoadTotals& gross, double weight, double arm) {
  Burn burn;
  burn.landing = withItem(gross, -weight, arm);
  burn.landingOutcome = evaluateLoading(envelope, burn.landing);
  burn.takeoffWithin = within(evaluateLoading(envelope, gross).condition);
  if (!burn.takeoffWithin) return burn;
  const double lastTenths = std::floor(weight * 10);
  const std::int64_t last =
      lastTenths > 0
          ? static_cast<std::int64_t>(std::min(lastTenths, static_cast<double>(kMostTenths)))
          : 0;
  if (const std::optional<Change> change = firstChange(envelope, gross, arm, -1, 0, last)) {
    burn.leaves = Burn::Leaving{static_cast<double>(change->step) / 10.0, false, change->condition};
  } else if (!within(burn.landingOutcome.condition)) {
    burn.leaves = Burn::Leaving{weight, true, burn.landingOutcome.condition};
  }
  return burn;
}

Room roomAt(const CgEnvelope& envelope, const LoadTotals& gross, double arm) {
  Room room;
  room.within = within(evaluateLoading(envelope, gross).condition);
  // Past the maximum gross weight every loading is over gross: the steps end a little beyond.
  const double toMax = std::ceil((envelope.maxGrossWeight - gross.weight) * 10) + 2;
  std::int64_t last = kMostTenths;
  if (toMax < 1) {
    last = 0;  // already past it: adding weight cannot bring the loading within limits
  } else if (toMax < static_cast<double>(kMostTenths)) {
    last = static_cast<std::int64_t>(toMax);
  }
  std::int64_t least = 0;
  if (!room.within) {
    const std::optional<Change> in = firstChange(envelope, gross, arm, 1, 0, last);
    if (!in) return room;
    least = in->step;
  }
  room.least = least;
  const std::optional<Change> out = firstChange(envelope, gross, arm, 1, least, last);
  room.most = out ? out->step - 1 : last;
  if (out) room.stoppedBy = out->condition;
  return room;
}

}  // namespace tolvane
