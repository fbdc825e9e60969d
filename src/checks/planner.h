// The loading planner of tolvane-inspect: the landing loading after a fuel burn, whether the
// loading stays within limits all through the burn, and the room left at a station. Every
// weight it states is one that tolvane itself decides the same way when it is typed into
// FLIGHT.dat as one more item with one decimal.
#ifndef TOLVANE_CHECKS_PLANNER_H_
#define TOLVANE_CHECKS_PLANNER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "balance/limits.h"
#include "balance/loads.h"
#include "checks/envelopes.h"

namespace tolvane {

struct Station;

// The loading after one more item of `weight` lb at `arm`, added as tolvane adds an item.
LoadTotals withItem(const LoadTotals& totals, double weight, double arm);

// The condition of the loading `totals` with one more item of `tenths` / 10 lb at `arm`
// (`tenths` negative to take weight off): exactly what tolvane gives with that item.
LoadingCondition conditionWith(const Envelope& envelope, const LoadTotals& totals,
                               std::int64_t tenths, double arm);

// A stretch of steps, first to last, over which the loading lies within the rounding of a limit,
// so that only evaluating each step as tolvane would tells its condition, and more steps than
// the planner evaluates. `last` may lie beyond where the rounding stops deciding: the stretch
// is only known to end by then.
struct Unplaced {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

// The first step k in (from, to] at which adding k / 10 lb at `arm` (taking it off, with
// `direction` -1) gives a loading whose being within limits differs from the loading at step
// `from`, and its condition there.
struct Change {
  std::int64_t step = 0;
  LoadingCondition condition = LoadingCondition::SAFE;
};
struct Search {
  std::optional<Change> change;      // nothing: no step up to `to` (or up to unplaced) differs
  std::optional<Unplaced> unplaced;  // set: no step before unplaced->first differs, and past it
                                     // the rounding decides more steps than the budget allows
};

// Steps evaluated one by one at the most in one run: 2,000,000 lb in tenths, more than any
// aircraft burns or carries, and a few hundred milliseconds.
inline constexpr std::int64_t kStepBudget = 20'000'000;

// The steps a run may still evaluate, shared by its burn and all its rooms, so that no number
// of rooms asked for makes a run longer than one budget's worth of steps.
struct StepBudget {
  std::int64_t left = kStepBudget;
};

// The search, exact at any weight. A rigorous bound on the rounding error of the computed CG,
// limits and weight decides whole stretches at once wherever every margin lies farther from
// zero than the bound; only where one does not (a CG within rounding of a limit, an arm at a
// CG on a limit) is each step evaluated as tolvane would, at most `budget` of them.
Search firstChange(const Envelope& envelope, const LoadTotals& totals, double arm, int direction,
                   std::int64_t from, std::int64_t to, StepBudget& budget);
Search firstChange(const Envelope& envelope, const LoadTotals& totals, double arm, int direction,
                   std::int64_t from, std::int64_t to, std::int64_t budget = kStepBudget);

// A fuel burn of `weight` lb at `arm`, from takeoff (the gross loading) to landing.
struct Burn {
  double weight = 0.0;  // lb burnt
  double arm = 0.0;     // where it is burnt from
  LoadTotals landing;   // the gross loading with one item of -weight at arm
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
  // Where the burnt weight, in tenths, cannot be placed exactly: within limits up to
  // unplaced->first - 1, and nothing is claimed past it.
  std::optional<Unplaced> unplaced;
};
Burn planBurn(const Envelope& envelope, const LoadTotals& gross, double weight, double arm,
              StepBudget& budget);
Burn planBurn(const Envelope& envelope, const LoadTotals& gross, double weight, double arm,
              std::int64_t budget = kStepBudget);

// One leg of a burn plan: `weight` lb burnt at `arm`.
struct Leg {
  double weight = 0.0;
  double arm = 0.0;
};
// A burn plan, its legs burnt one after another, each from the landing of the one before: each
// leg's Burn, in order. A leg that begins outside the limits is not searched (its takeoffWithin
// is false), as planBurn does.
std::vector<Burn> planLegs(const Envelope& envelope, const LoadTotals& takeoff,
                           const std::vector<Leg>& legs, StepBudget& budget);
// The loading after the plan's legs, each taken off `takeoff` as an item in order: the landing
// of planLegs' last leg, without the search.
[[nodiscard]] LoadTotals landingAfter(LoadTotals takeoff, const std::vector<Leg>& legs);
// Whether the whole plan stays within limits: every leg begins within, leaves nowhere and is
// placed exactly all the way.
[[nodiscard]] bool staysWithin(const std::vector<Burn>& burns);

// The room at a station: what weight added at `arm` keeps (or brings) the loading within
// limits, in tenths of a lb.
struct Room {
  double arm = 0.0;                  // the station
  const Station* station = nullptr;  // of the profile, when the room is at one
  // At no station of a profile that has stations: an item loaded there is itself a note, so
  // the run is one to check, whatever the room.
  bool atNoStation = false;
  bool within = false;  // the loading is SAFE as it is
  // Within: the most weight that can be added, and what stops one tenth more (nothing when no
  // limit does, up to the largest weight counted). Outside: the least and most weight that
  // bring it within limits, or nothing when none does.
  std::optional<std::int64_t> least;
  std::optional<std::int64_t> most;
  std::optional<LoadingCondition> stoppedBy;
  // Where the added weight, in tenths, cannot be placed exactly; then `most` (and, when it is
  // the first bound sought, `least`) is not stated.
  std::optional<Unplaced> unplaced;
  // What stops `most` before the takeoff's envelope does, or, with no `most`, what no weight
  // added here mends: the station's own placard maximum or usable fuel; a loading the run also
  // checks (the zero fuel loading's envelope, the landing's envelope and the burn to it, the
  // maximum zero fuel, ramp or landing weight); another station over its maximum or usable; or
  // a combined limit of several stations.
  enum class Cap {
    kNone,
    kStationMax,
    kFuelUsable,
    kZeroFuel,
    kMaxZeroFuel,
    kMaxRamp,
    kLanding,
    kMaxLanding,
    kOtherStation,
    kCombinedLimit,
  };
  Cap cappedBy = Cap::kNone;
  // The station's maximum or the maximum weight; for kFuelUsable the usable fuel's weight less
  // the fuel to taxi, and the usable volume in its unit, as the station's check judges it.
  double capWeight = 0.0;
  double capVolume = 0.0;
  std::string capUnit;
  std::string capStation;  // kOtherStation: the station that is over
  std::string capLimit;    // kCombinedLimit: the limit's name (its maximum is `capWeight`)
  // kZeroFuel, kLanding: that loading's condition one tenth past `most`, or as it is.
  std::optional<LoadingCondition> capCondition;
};
// The code of what stops a room, for scripts ("cappedBy" in the JSON document): DO NOT CHANGE
// a code's text. "station-max", "fuel-usable", "zero-fuel", "max-zero-fuel-weight",
// "max-ramp-weight", "landing", "max-landing-weight", "other-station", "combined-limit"; "" for
// kNone.
const char* roomCapCode(Room::Cap cap);

Room roomAt(const Envelope& envelope, const LoadTotals& gross, double arm, StepBudget& budget);
Room roomAt(const Envelope& envelope, const LoadTotals& gross, double arm,
            std::int64_t budget = kStepBudget);

// The most tenths of a lb the planner counts: 2^53 / 10, beyond which a tenth is no longer a
// step that a weight can take.
inline constexpr std::int64_t kMostTenths = (std::int64_t{1} << 53) / 10;

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_PLANNER_H_
