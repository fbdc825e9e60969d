// The ways back within limits of a run outside them: the least weight to take off at one
// station, or to move from one station to another, that brings every loading the run checks
// within its limits (takeoff, zero fuel, ramp, the landing after the burn and the burn itself,
// each maximum weight, each station's placard and usable fuel, the combined limits). Each
// amount is exact in tolvane's arithmetic: typed into FLIGHT.dat as items, -W at the station it
// leaves and +W at the one it goes to, it gives a run within limits, and a tenth less does not.
#ifndef TOLVANE_CHECKS_WAYS_BACK_H_
#define TOLVANE_CHECKS_WAYS_BACK_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "balance/limits.h"
#include "balance/loads.h"
#include "checks/envelopes.h"
#include "checks/loadings.h"
#include "checks/planner.h"
#include "checks/profile.h"
#include "checks/request.h"

namespace tolvane {

// The run a way back changes: what the loadings are held to and what the flight sheet loads,
// as the verdict holds them.
struct RunLoaded {
  Envelope envelope;   // the one flown
  Maxima maxima;       // of the zero fuel, ramp and landing loadings: a profile's only
  LoadTotals takeoff;  // the gross loading
  const Profile* profile = nullptr;
  const StationLoads* loads = nullptr;  // REQUIRES: set; the stations' (or arms') loads
  std::vector<BurnAsked> burns;         // the burn plan's legs, as asked, with weights and arms
  std::vector<Leg> legs;                // the same as the planner burns them
  std::vector<double> atBurnArms;       // what the flight sheet loads at each leg's arm
};

// Where weight is taken from or put: a station of the profile, or, without stations, an arm of
// the flight sheet.
struct WayPlace {
  double arm = 0.0;
  const Station* station = nullptr;  // nothing: an arm of the flight sheet
};

// A check of the run that a change leaves outside its limits.
enum class Outside {
  kTakeoff,        // the takeoff loading, against the envelope
  kBurn,           // the burn takes more than the sheet would hold at its arm, or all the weight
  kLanding,        // the landing after the burn, or the burn on the way to it
  kZeroFuel,       // the zero fuel loading, against the envelope
  kMaxZeroFuel,    // the maximum zero fuel weight
  kMaxRamp,        // the maximum ramp weight
  kMaxLanding,     // the maximum landing weight
  kStationMax,     // a station's placard maximum
  kFuelUsable,     // a fuel station's usable
  kCombinedLimit,  // the maximum of stations together
};

// What stays outside whatever amount a way takes: the check, at the most that can be taken.
struct Stays {
  Outside what = Outside::kTakeoff;
  LoadingCondition condition = LoadingCondition::SAFE;  // kTakeoff, kZeroFuel, kLanding
  bool duringBurn = false;  // kLanding: within at landing, the loading leaves its limits on the way
  std::size_t index = 0;    // kStationMax, kFuelUsable: the station; kCombinedLimit: the limit
  bool before = false;      // outside so without the change too: it stays so, not becomes so
};

struct WayBack {
  enum class Action { kOffload, kMove };
  Action action = Action::kOffload;
  WayPlace from;
  std::optional<WayPlace> to;  // kMove: where the weight goes
  // The least weight, in tenths of a lb, that brings the run within limits.
  std::optional<std::int64_t> tenths;
  // Fuel taken off: the least volume in tenths of the station's unit, at least the weight, whose
  // weight to the tenth (`volumeWeight`, in tenths of a lb) taken off is confirmed within.
  // Nothing when no tenth of the unit near it is.
  std::optional<std::int64_t> volumeTenths;
  std::int64_t volumeWeight = 0;
  // No amount, up to what is loaded at `from`, does: what stays outside.
  std::optional<Stays> stays;
  // The run's budget of steps ran out: no amount below this many tenths does, and from it on
  // nothing is claimed.
  std::optional<std::int64_t> unplacedFrom;
};

// The items a way adds to the end of FLIGHT.dat for `tenths` tenths of a lb, in order: one of
// -W at `from`, then for a move one of +W at `to`.
[[nodiscard]] std::vector<LoadItem> wayItems(const WayBack& way, std::int64_t tenths);

// The run with `items` added at the end of the flight sheet, checked as the verdict checks it.
struct Rerun {
  bool within = false;         // every loading and station within its limits
  bool unplaced = false;       // not known: the budget ran out before it could be told
  std::optional<Stays> stays;  // not within: the first check outside
};
[[nodiscard]] Rerun rerunWith(const RunLoaded& run, const std::vector<LoadItem>& items,
                              StepBudget& budget);

// The ways back of a run outside its limits: an off-load at each station (or arm) that holds
// weight, and the moves from the aft-most station loaded to the forward-most with room, and
// from the forward-most loaded to the aft-most with room (fuel stays in its tanks). Those with
// an amount come first, smallest first; then those without, in that order. Nothing for a run
// within limits. The steps it evaluates are taken from `budget`.
[[nodiscard]] std::vector<WayBack> waysBack(const RunLoaded& run, StepBudget& budget);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_WAYS_BACK_H_
