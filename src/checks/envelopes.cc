#include "checks/envelopes.h"

#include <algorithm>

namespace tolvane {

std::size_t pieceOf(const LimitLine& line, double weight) {
  // Written as "not above" so that a weight that is not a number takes the first point's CG,
  // as tolvane's limit does.
  if (line.size() < 2 || !(weight > line.front().weight)) return 0;
  // The first point from the second on at or above the weight, by halving: the points rise.
  std::size_t low = 1;
  std::size_t high = line.size() - 1;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (weight > line[middle].weight) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

double limitOn(const LimitLine& line, double weight) {
  if (line.empty()) return 0.0;
  const std::size_t piece = pieceOf(line, weight);
  if (piece == 0) return line.front().cg;
  const LimitPoint& from = line[piece - 1];
  const LimitPoint& to = line[piece];
  // The slope is a quotient before it multiplies the weight offset: another order gives
  // another last bit, and a loading exactly at the limit would change its condition.
  const double rise = to.cg - from.cg;
  const double span = to.weight - from.weight;
  const double slope = rise / span;
  return (weight - from.weight) * slope + from.cg;
}

namespace {

// One side of MODEL.dat as points: constant up to the break, then straight to the maximum and
// on beyond it; constant everywhere when the break is not below the maximum.
LimitLine lineOf(const LimitSide& side, double maxGrossWeight) {
  if (!(side.breakWeight < maxGrossWeight)) return {{side.breakWeight, side.limit}};
  return {{side.breakWeight, side.limit}, {maxGrossWeight, side.limitAtMax}};
}

}  // namespace

Envelope envelopeOf(const CgEnvelope& model) {
  Envelope envelope;
  envelope.forward = lineOf(fwdSide(model), model.maxGrossWeight);
  envelope.aft = lineOf(aftSide(model), model.maxGrossWeight);
  envelope.minWeight = model.minGrossWeight;
  envelope.maxWeight = model.maxGrossWeight;
  return envelope;
}

Classification classify(const Envelope& envelope, const LoadTotals& totals) {
  Classification outcome;
  outcome.limits = {envelope.forward.empty() ? 0.0 : envelope.forward.front().cg,
                    envelope.aft.empty() ? 0.0 : envelope.aft.front().cg};
  const double weight = totals.weight;
  if (weight > envelope.maxWeight) {
    outcome.condition = LoadingCondition::OVER_GROSS;
    return outcome;
  }
  CgLimits& limits = outcome.limits;
  limits.fwd = limitOn(envelope.forward, weight);
  limits.aft = limitOn(envelope.aft, weight);
  outcome.condition = conditionWithin(totals.cg, limits);
  return outcome;
}

Comparison compareEnvelopes(const Envelope& model, const Envelope& flown) {
  Comparison comparison;
  const double lowest = std::max(model.minWeight, flown.minWeight);
  const double highest = std::min(model.maxWeight, flown.maxWeight);
  std::vector<double> weights = {lowest, highest};
  for (const Envelope* envelope : {&model, &flown}) {
    for (const LimitLine* line : {&envelope->forward, &envelope->aft}) {
      for (const LimitPoint& point : *line) {
        if (point.weight > lowest && point.weight < highest) weights.push_back(point.weight);
      }
    }
  }
  std::sort(weights.begin(), weights.end());
  // Looser where MODEL.dat's forward limit is forward of the one flown, or its aft limit aft.
  std::optional<Looser> worst[2];
  for (const double weight : weights) {
    if (!(weight >= lowest && weight <= highest)) continue;
    for (int side = 0; side < 2; ++side) {
      const LimitLine& ours = side == 0 ? model.forward : model.aft;
      const LimitLine& theirs = side == 0 ? flown.forward : flown.aft;
      const double modelLimit = limitOn(ours, weight);
      const double flownLimit = limitOn(theirs, weight);
      const double by = side == 0 ? flownLimit - modelLimit : modelLimit - flownLimit;
      if (by < 0) comparison.tighter = true;
      if (by > 0 && (!worst[side] || by > std::abs(worst[side]->model - worst[side]->flown))) {
        worst[side] = Looser{side == 0 ? Looser::Where::kForward : Looser::Where::kAft, weight,
                             modelLimit, flownLimit};
      }
    }
  }
  for (const std::optional<Looser>& side : worst) {
    if (side) comparison.looser.push_back(*side);
  }
  if (model.maxWeight > flown.maxWeight) {
    comparison.looser.push_back(
        {Looser::Where::kMaxWeight, model.maxWeight, model.maxWeight, flown.maxWeight});
  } else if (model.maxWeight < flown.maxWeight) {
    comparison.tighter = true;
  }
  return comparison;
}

}  // namespace tolvane
