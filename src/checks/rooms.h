// The room at a station as the whole run allows it: the weight that, added there as one more
// item of FLIGHT.dat, keeps (or brings) every loading the run checks within its limits, not
// the takeoff alone: the zero fuel loading, the ramp, the landing after the burn and the burn
// itself, each maximum weight, the station's own placard and usable fuel (of all the stations at
// its arm together) and the combined limits over it. Each bound is
// exact in tolvane's arithmetic: the stated weight loaded gives a run within limits, a tenth
// more does not.
#ifndef TOLVANE_CHECKS_ROOMS_H_
#define TOLVANE_CHECKS_ROOMS_H_

#include <optional>
#include <vector>

#include "balance/loads.h"
#include "checks/loadings.h"
#include "checks/planner.h"
#include "checks/profile.h"

namespace tolvane {

// What a room is held to besides the takeoff's envelope.
struct RoomLimits {
  Envelope envelope;                   // the one the loadings are held to
  Maxima maxima;                       // of the zero fuel, ramp and landing loadings
  LoadTotals takeoff;                  // the gross loading, as the flight sheet gives it
  std::optional<LoadTotals> zeroFuel;  // with a profile: the loading without the fuel
  bool zeroFuelIsTakeoff = false;      // no fuel station: the zero fuel loading is the sheet
  const Profile* profile = nullptr;
  const std::vector<double>* stationWeights = nullptr;  // the sheet's load at each station
  std::vector<Leg> legs;  // the burn plan, its legs in order; empty without a burn
};

// The room at `arm`, at `station` (nothing: an arm at no station), with the steps it evaluates
// taken from `budget`.
Room roomFor(const RoomLimits& limits, double arm, const Station* station, StepBudget& budget);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_ROOMS_H_
