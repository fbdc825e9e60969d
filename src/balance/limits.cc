#include "balance/limits.h"

namespace tolvane {

double limitAt(double weight, const LimitSide& side, double maxGrossWeight) {
  if (!(side.breakWeight < maxGrossWeight && side.breakWeight < weight)) return side.limit;
  // The slope is a quotient before it multiplies the weight offset: another order gives
  // another last bit, and a loading exactly at the limit would change its condition.
  const double rise = side.limitAtMax - side.limit;
  const double span = maxGrossWeight - side.breakWeight;
  const double slope = rise / span;
  return (weight - side.breakWeight) * slope + side.limit;
}

Classification evaluateLoading(const CgEnvelope& envelope, const LoadTotals& totals) {
  Classification outcome;
  outcome.limits = {envelope.fwdLimit, envelope.aftLimit};
  const double weight = totals.weight;
  if (weight > envelope.maxGrossWeight) {
    outcome.condition = LoadingCondition::OVER_GROSS;
    return outcome;
  }
  CgLimits& limits = outcome.limits;
  limits.fwd = limitAt(weight, fwdSide(envelope), envelope.maxGrossWeight);
  limits.aft = limitAt(weight, aftSide(envelope), envelope.maxGrossWeight);
  outcome.condition = conditionWithin(totals.cg, limits);
  return outcome;
}

LoadingCondition conditionWithin(double cg, const CgLimits& limits) {
  // Written as "not inside" so that an undefined CG can never pass as within limits; aft is
  // asked first, as it wins where both hold.
  if (!(cg <= limits.aft)) return LoadingCondition::AFT_LOADED;
  if (!(cg >= limits.fwd)) return LoadingCondition::FWD_LOADED;
  return LoadingCondition::SAFE;
}

double exceedance(const Classification& outcome, const LoadTotals& totals, double maxGrossWeight) {
  switch (outcome.condition) {
    case LoadingCondition::OVER_GROSS:
      return totals.weight - maxGrossWeight;
    case LoadingCondition::FWD_LOADED:
      return outcome.limits.fwd - totals.cg;
    case LoadingCondition::AFT_LOADED:
      return totals.cg - outcome.limits.aft;
    case LoadingCondition::SAFE:
      break;
  }
  return 0.0;
}

Margins marginsOf(double maxGrossWeight, const LoadTotals& totals, const Classification& outcome) {
  return {totals.cg - outcome.limits.fwd, outcome.limits.aft - totals.cg,
          maxGrossWeight - totals.weight};
}

const char* conditionName(LoadingCondition condition) {
  switch (condition) {
    case LoadingCondition::SAFE:
      return "SAFE";
    case LoadingCondition::OVER_GROSS:
      return "OVER_GROSS";
    case LoadingCondition::FWD_LOADED:
      return "FWD_LOADED";
    case LoadingCondition::AFT_LOADED:
      return "AFT_LOADED";
  }
  return "";
}

}  // namespace tolvane
