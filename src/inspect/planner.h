// The loading planner of tolvane-inspect: the landing loading after a fuel burn, whether the
// loading stays within limits all through the burn, and the room left at a station. Every
// weight it states is one that tolvane itself decides the same way when it is typed into
// FLIGHT.dat as one more item with one decimal.
#ifndef TOLVANE_INSPECT_PLANNER_H_
#define TOLVANE_INSPECT_PLANNER_H_

#include <cstdint>
#include <optional>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"

namespace tolvane {

// The loading after one more item of `weight` lb at `arm`, added as tolvane adds an item.
LoadTotals withItem(const LoadTotals& totals, double weight, double arm);

// The condition of the loading `totals` with one more item of `tenths` / 10 lb at `arm`
// (`tenths` negative to take weight off): exactly what tolvane gives with that item.
LoadingCondition conditionWith(const CgEnvelope& envelope, const LoadTotals& totals,
                               std::int64_t tenths, double arm);

// The first step k in (from, to] at which adding k / 10 lb at `arm` (taking it off, with
// `direction` -1) gives a loading whose being within limits differs from the loading at step
// `from`, and its condition there; nothing when none does. Up to kEveryStep steps, every step
// is evaluated as tolvane would: exact whatever the rounding does. Beyond, firstChangeNearTurns.
struct Change {
  std::int64_t step = 0;
  LoadingCondition condition = LoadingCondition::SAFE;
};
std::optional<Change> firstChange(const CgEnvelope& envelope, const LoadTotals& totals, double arm,
                                  int direction, std::int64_t from, std::int64_t to);

// 200,000 lb in tenths: more than any aircraft's burn or room, and a few tens of milliseconds.
inline constexpr std::int64_t kEveryStep = 2'000'000;

// firstChange in time that does not grow with the number of steps: the margins to the limits
// are smooth between the envelope's corners, so only the steps near where a margin can cross
// zero, and one step inside each stretch between them, are evaluated, each exactly. Exact
// unless the CG lies within the rounding of a double of a limit over a long stretch (an arm at
// the CG on a limit, or weights near 10^16), where the rounding alone decides each step.
std::optional<Change> firstChangeNearTurns(const CgEnvelope& envelope, const LoadTotals& totals,
                                           double arm, int direction, std::int64_t from,
                                           std::int64_t to);

// A fuel burn of `weight` lb at `arm`, from takeoff (the gross loading) to landing.
struct Burn {
  LoadTotals landing;  // the gross loading with one item of -weight at arm
  Classification landingOutcome;
  bool takeoffWithin = false;  // SAFE at takeoff
  // For a loading SAFE at takeoff: the first burnt weight, a whole number of tenths of a lb
  // or the whole burn, at which it is no longer within limits, and its condition there;
  // nothing when it stays within all the way.
  struct Leaving {
    double burnt = 0.0;      // a whole number of tenths, or the whole burn
    bool atLanding = false;  // only the whole burn, between tenths, is outside
    LoadingCondition condition = LoadingCondition::SAFE;
  };
  std::optional<Leaving> leaves;
};
Burn planBurn(const CgEnvelope& envelope, const LoadTotals& gross, double weight, double arm);

// The room at a station: what weight added at `arm` keeps (or brings) the loading within
// limits, in tenths of a lb.
struct Room {
  bool within = false;  // the loading is SAFE as it is
  // Within: the most weight that can be added, and what stops one tenth more (nothing when no
  // limit does, up to the largest weight counted). Outside: the least and most weight that
  // bring it within limits, or nothing when none does.
  std::optional<std::int64_t> least;
  std::optional<std::int64_t> most;
  std::optional<LoadingCondition> stoppedBy;
};
Room roomAt(const CgEnvelope& envelope, const LoadTotals& gross, double arm);

// The most tenths of a lb the planner counts: 2^53 / 10, beyond which a tenth is no longer a
// step that a weight can take.
inline constexpr std::int64_t kMostTenths = (std::int64_t{1} << 53) / 10;

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_PLANNER_H_
