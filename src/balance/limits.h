// The CG limits at the gross weight and the classification of the loading.
#ifndef TOLVANE_BALANCE_LIMITS_H_
#define TOLVANE_BALANCE_LIMITS_H_

#include "balance/envelope.h"
#include "balance/loads.h"

namespace tolvane {

// The CG limits at the gross weight, in inches aft of the datum.
struct CgLimits {
  double fwd = 0.0;  // a CG less than this is forward of the envelope
  double aft = 0.0;  // a CG greater than this is aft of the envelope
};

// The outcome of a loading. DO NOT CHANGE THESE VALUES: they are the conditions' numbers.
enum class LoadingCondition { SAFE = 0, OVER_GROSS = 1, FWD_LOADED = 2, AFT_LOADED = 3 };

// The name a CONDITION record carries: the enumerator's own.
const char* conditionName(LoadingCondition condition);

struct Classification {
  LoadingCondition condition = LoadingCondition::SAFE;
  CgLimits limits;  // for OVER_GROSS, the limits up to the breaks, not evaluated
};

// The limit of one side at `weight`. The sloped line is used only when the break weight is
// below both `maxGrossWeight` and the weight; otherwise the limit is constant.
double limitAt(double weight, const LimitSide& side, double maxGrossWeight);

// Classifies the gross loading in `totals` against the envelope. Over gross above the maximum
// gross weight; otherwise forward loaded when the CG is not at or aft of the forward limit,
// aft loaded when it is not at or forward of the aft limit, aft winning when both hold. A CG
// or limit that is not a number is never within limits: it comes out aft loaded.
Classification evaluateLoading(const CgEnvelope& envelope, const LoadTotals& totals);

// The condition of a loading not over its maximum weight, whose CG limits at its weight are
// `limits`: the rule of evaluateLoading after its weight check, for every envelope classified.
LoadingCondition conditionWithin(double cg, const CgLimits& limits);

// How far the loading is outside its limit: lb over `maxGrossWeight` for OVER_GROSS, inches
// for FWD_LOADED and AFT_LOADED; 0 for SAFE.
double exceedance(const Classification& outcome, const LoadTotals& totals, double maxGrossWeight);

// The margins of a loading to its limits: positive within them.
struct Margins {
  double fwd = 0.0;     // CG minus the forward limit
  double aft = 0.0;     // the aft limit minus the CG
  double weight = 0.0;  // the maximum gross weight minus the weight
};
Margins marginsOf(double maxGrossWeight, const LoadTotals& totals, const Classification& outcome);

}  // namespace tolvane

#endif  // TOLVANE_BALANCE_LIMITS_H_
