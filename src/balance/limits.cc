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
  // Written as "not inside" so that an undefined CG can never pass as within limits.
  if (!(totals.cg >= limits.fwd)) outcome.condition = LoadingCondition::FWD_LOADED;
  if (!(totals.cg <= limits.aft)) outcome.condition = LoadingCondition::AFT_LOADED;
  return outcome;
}

double exceedance(const Classification& outcome, const LoadTotals& totals,
                  const CgEnvelope& envelope) {
  switch (outcome.condition) {
    case LoadingCondition::OVER_GROSS:
      return totals.weight - envelope.maxGrossWeight;
    case LoadingCondition::FWD_LOADED:
      return outcome.limits.fwd - totals.cg;
    case LoadingCondition::AFT_LOADED:
      return totals.cg - outcome.limits.aft;
    case LoadingCondition::SAFE:
      break;
  }
  return 0.0;
}

Margins marginsOf(const CgEnvelope& envelope, const LoadTotals& totals,
                  const Classification& outcome) {
  return {totals.cg - outcome.limits.fwd, outcome.limits.aft - totals.cg,
          envelope.maxGrossWeight - totals.weight};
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
