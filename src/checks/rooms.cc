#include "checks/rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "balance/limits.h"
#include "checks/precision.h"

namespace tolvane {
namespace {

bool within(LoadingCondition condition) { return condition == LoadingCondition::SAFE; }

LoadTotals withTenths(LoadTotals totals, std::int64_t tenths, double arm) {
  if (tenths > 0) addItem(totals, {static_cast<double>(tenths) / 10.0, arm});
  return totals;
}

// No weight added at this station brings the run within limits: `cap` is what stays outside.
void block(Room& room, Room::Cap cap, double capWeight = 0.0) {
  room.within = false;
  room.least.reset();
  room.most.reset();
  room.stoppedBy.reset();
  room.cappedBy = cap;
  room.capWeight = capWeight;
}

// Stops the room where a limit that weight added can only pass, never mend (a maximum weight, a
// placard), stops fitting: the largest number of tenths from `least` to `most` that passes
// `fits`, found by halving. When even `least` does not pass, no weight here brings the run
// within limits.
template <typename Fits>
void holdTo(Room& room, Room::Cap cap, double capWeight, const Fits& fits) {
  if (!room.most) return;
  const std::int64_t least = room.least.value_or(0);
  if (fits(*room.most)) return;
  if (!fits(least)) {
    block(room, cap, capWeight);
    return;
  }
  std::int64_t fitting = least;
  std::int64_t failing = *room.most;
  while (failing - fitting > 1) {
    const std::int64_t middle = fitting + (failing - fitting) / 2;
    (fits(middle) ? fitting : failing) = middle;
  }
  room.most = fitting;
  room.cappedBy = cap;
  room.capWeight = capWeight;
  room.stoppedBy.reset();
}

// The room narrowed to [least, most] of another loading's room: what brings both within.
void narrowTo(Room& room, std::int64_t least, std::int64_t most, Room::Cap cap,
              std::optional<LoadingCondition> condition) {
  if (least > room.least.value_or(0)) room.within = false;
  const std::int64_t from = std::max(least, room.least.value_or(0));
  const std::int64_t to = std::min(most, *room.most);
  if (from > to) {
    block(room, cap);
    room.capCondition = condition;
    return;
  }
  room.least = from;
  if (to < *room.most) {
    room.cappedBy = cap;
    room.capWeight = 0.0;
    room.stoppedBy.reset();
    room.capCondition = condition;
  }
  room.most = to;
}

// The maximum weight `field`, if there is one.
const double* maximumOf(const RoomLimits& limits, std::optional<double> Maxima::*field) {
  const std::optional<double>& max = limits.maxima.*field;
  return max ? &*max : nullptr;
}

// A station of the profile other than this one already over its placard or its usable fuel:
// no weight added here mends it.
const Station* otherStationOver(const RoomLimits& limits, const Station* station) {
  if (limits.profile == nullptr || limits.stationWeights == nullptr) return nullptr;
  const std::vector<Station>& stations = limits.profile->stations;
  for (std::size_t i = 0; i < stations.size() && i < limits.stationWeights->size(); ++i) {
    const Station& other = stations[i];
    if (&other == station) continue;
    const double weight = (*limits.stationWeights)[i];
    if ((other.max && moreAsPrinted(weight, *other.max)) ||
        (other.fuel && fuelOverUsable(*other.fuel, weight))) {
      return &other;
    }
  }
  return nullptr;
}

// The station's own placard and usable fuel, judged as the station's own check judges them.
void holdToStation(Room& room, const RoomLimits& limits, const Station& station) {
  if (limits.profile == nullptr || limits.stationWeights == nullptr) return;
  const auto index = static_cast<std::size_t>(&station - limits.profile->stations.data());
  if (index >= limits.stationWeights->size()) return;
  const double held = (*limits.stationWeights)[index];
  if (!std::isfinite(held)) return;
  const auto weightWith = [held](std::int64_t tenths) {
    return held + static_cast<double>(tenths) / 10.0;
  };
  if (station.max) {
    const double max = *station.max;
    holdTo(room, Room::Cap::kStationMax, max,
           [&](std::int64_t tenths) { return !moreAsPrinted(weightWith(tenths), max); });
  }
  if (station.fuel && station.fuel->usable) {
    const FuelSpec& fuel = *station.fuel;
    holdTo(room, Room::Cap::kFuelUsable, (*fuel.usable - fuel.taxi.value_or(0.0)) * fuel.density,
           [&](std::int64_t tenths) { return !fuelOverUsable(fuel, weightWith(tenths)); });
    if (room.cappedBy == Room::Cap::kFuelUsable) {
      room.capVolume = *fuel.usable;
      room.capUnit = fuel.unit;
    }
  }
}

// The combined limits: weight added at a station of one stops where the limit's maximum does,
// judged as the limit's own check judges it; a limit already over without this station stays
// over, whatever is added here.
void holdToLimits(Room& room, const RoomLimits& limits, const Station* station) {
  if (limits.profile == nullptr || limits.stationWeights == nullptr) return;
  const std::vector<double>& weights = *limits.stationWeights;
  const std::size_t index =
      station != nullptr ? static_cast<std::size_t>(station - limits.profile->stations.data())
                         : weights.size();
  for (const CombinedLimit& limit : limits.profile->limits) {
    if (!room.most) return;
    const bool atStation =
        index < weights.size() &&
        std::find(limit.stations.begin(), limit.stations.end(), index) != limit.stations.end();
    if (!atStation) {
      if (limitOver(limit, weights)) {
        block(room, Room::Cap::kCombinedLimit, limit.max);
        room.capLimit = limit.name;
      }
      continue;
    }
    const double held = weights[index];
    if (!std::isfinite(held)) continue;
    std::vector<double> loaded = weights;
    const std::optional<std::int64_t> before = room.most;
    holdTo(room, Room::Cap::kCombinedLimit, limit.max, [&](std::int64_t tenths) {
      loaded[index] = held + static_cast<double>(tenths) / 10.0;
      return !limitOver(limit, loaded);
    });
    if (room.most != before) room.capLimit = limit.name;
  }
}

// The zero fuel loading: weight added where no fuel is loads it too, which must then stay
// within its envelope and under its maximum; fuel added leaves it as it is, so one outside stays
// outside.
void holdToZeroFuel(Room& room, const RoomLimits& limits, double arm, const Station* station,
                    StepBudget& budget) {
  if (!limits.zeroFuel || !room.most) return;
  const LoadTotals& zeroFuel = *limits.zeroFuel;
  const double* const max = maximumOf(limits, &Maxima::zeroFuel);
  const LoadingCondition condition = classify(limits.envelope, zeroFuel).condition;
  // Without a fuel station the zero fuel loading is the takeoff's, whose envelope holds already.
  const bool againstEnvelope = !limits.zeroFuelIsTakeoff;
  if (station != nullptr && station->fuel) {
    if (againstEnvelope && !within(condition)) {
      block(room, Room::Cap::kZeroFuel);
      room.capCondition = condition;
    } else if (max != nullptr && moreAsPrinted(zeroFuel.weight, *max)) {
      block(room, Room::Cap::kMaxZeroFuel, *max);
    }
    return;
  }
  if (againstEnvelope && within(condition)) {
    // The first tenth at which the zero fuel loading leaves its limits, as the planner finds a
    // takeoff's: exact wherever it leaves, and whatever it does after.
    const Search leaves = firstChange(limits.envelope, zeroFuel, arm, 1, 0, *room.most, budget);
    if (leaves.change) {
      narrowTo(room, 0, leaves.change->step - 1, Room::Cap::kZeroFuel, leaves.change->condition);
    } else if (leaves.unplaced) {
      room.unplaced = leaves.unplaced;
      room.most.reset();
      room.stoppedBy.reset();
      return;
    }
  } else if (againstEnvelope) {
    const Room mends = roomAt(limits.envelope, zeroFuel, arm, budget);
    if (mends.unplaced) {
      room.unplaced = mends.unplaced;
      room.least.reset();
      room.most.reset();
      return;
    }
    if (!mends.most) {
      block(room, Room::Cap::kZeroFuel);
      room.capCondition = condition;
      return;
    }
    narrowTo(room, *mends.least, *mends.most, Room::Cap::kZeroFuel, mends.stoppedBy);
  }
  if (max != nullptr) {
    const double most = *max;
    holdTo(room, Room::Cap::kMaxZeroFuel, most, [&](std::int64_t tenths) {
      return !moreAsPrinted(withTenths(zeroFuel, tenths, arm).weight, most);
    });
  }
}

// Tenths a loading that only the rounding sets apart from the landing's path is looked for
// around where that path enters the limits.
constexpr std::int64_t kNearby = 64;
// Tenths looked at one by one from the least for where the burn enters the limits, when it is
// not near the landing's own entry: 200 lb.
constexpr std::int64_t kScanned = 2000;
// Points spread over the room at which the whole burn is confirmed, and how many times a room
// is cut where one is not.
constexpr int kSpread = 16;
constexpr int kRounds = 4;

// The landing after the burn, and the burn itself: the takeoff with the weight added burns down
// to a landing within limits at every tenth, and the landing is under its maximum. The landing
// with weight added is the sheet with the item, then the burn, as its own sheet would be read.
void holdToLanding(Room& room, const RoomLimits& limits, double arm, StepBudget& budget) {
  if (limits.legs.empty() || !room.most) return;
  const double* const max = maximumOf(limits, &Maxima::landing);
  if (max != nullptr) {
    const double most = *max;
    holdTo(room, Room::Cap::kMaxLanding, most, [&](std::int64_t tenths) {
      const LoadTotals landing = landingAfter(withTenths(limits.takeoff, tenths, arm), limits.legs);
      return !moreAsPrinted(landing.weight, most);
    });
    if (!room.most) return;
  }
  std::optional<std::int64_t> unplacedAt;
  std::optional<LoadingCondition> last;
  const auto fits = [&](std::int64_t tenths) {
    const std::vector<Burn> burns =
        planLegs(limits.envelope, withTenths(limits.takeoff, tenths, arm), limits.legs, budget);
    const bool inside = staysWithin(burns);
    for (const Burn& burn : burns) {
      if (burn.unplaced) unplacedAt = std::min(unplacedAt.value_or(tenths), tenths);
      if (!inside && (!burn.takeoffWithin || burn.leaves || burn.unplaced)) {
        last = burn.leaves ? burn.leaves->condition : burn.landingOutcome.condition;
        break;
      }
    }
    return inside;
  };
  const std::int64_t least = room.least.value_or(0);
  const std::int64_t most = *room.most;
  std::optional<LoadingCondition> atMost;
  // The first weight from the least at which the burn stays within all the way: the least
  // itself; or, where the landing is outside with it, near where the landing's own path enters
  // the limits (that path, with the weight added after the burn, differs from the sheet's only
  // in the rounding); or else the first of a bounded stretch, a tenth at a time.
  std::optional<std::int64_t> entry;
  if (fits(least)) {
    entry = least;
  } else {
    atMost = last;
    const std::vector<Burn> burns = planLegs(limits.envelope, limits.takeoff, limits.legs, budget);
    const Room landing = roomAt(limits.envelope, burns.back().landing, arm, budget);
    if (landing.least) {
      const std::int64_t from = std::max(least + 1, *landing.least - kNearby);
      const std::int64_t to = std::min(most, *landing.least + kNearby);
      for (std::int64_t tenths = from; tenths <= to && !entry; ++tenths) {
        if (fits(tenths)) entry = tenths;
      }
    }
    for (std::int64_t tenths = least + 1; tenths <= std::min(most, least + kScanned) && !entry;
         ++tenths) {
      if (fits(tenths)) entry = tenths;
    }
    if (!entry) {
      if (unplacedAt) {
        room.unplaced = Unplaced{*unplacedAt, *unplacedAt};
        room.least.reset();
        room.most.reset();
        return;
      }
      block(room, Room::Cap::kLanding);
      room.capCondition = atMost;
      return;
    }
    room.within = false;
    room.least = *entry;
  }
  // The most: where the burn stops staying within, found by halving from the entry, then
  // confirmed at points spread between the entry and it, so that no stretch inside the room
  // leaves the limits; a point that does ends the room before it.
  std::int64_t fitting = *entry;
  std::int64_t failing = most + 1;
  if (fits(most)) {
    fitting = most;
  } else {
    failing = most;
    atMost = last;
  }
  for (int round = 0; round < kRounds; ++round) {
    while (failing - fitting > 1) {
      const std::int64_t middle = fitting + (failing - fitting) / 2;
      if (fits(middle)) {
        fitting = middle;
      } else {
        failing = middle;
        atMost = last;
      }
    }
    bool whole = true;
    for (int i = 1; i < kSpread && whole; ++i) {
      const std::int64_t at = *entry + (fitting - *entry) * i / kSpread;
      if (at <= *entry || at >= fitting || fits(at)) continue;
      whole = false;
      failing = at;
      fitting = *entry;
      atMost = last;
    }
    if (whole) break;
  }
  if (unplacedAt && *unplacedAt <= failing) {
    room.unplaced = Unplaced{*unplacedAt, *unplacedAt};
    room.least.reset();
    room.most.reset();
    return;
  }
  if (fitting == most && failing > most) return;
  room.most = fitting;
  room.cappedBy = Room::Cap::kLanding;
  room.capWeight = 0.0;
  room.capCondition = atMost;
  room.stoppedBy.reset();
}

}  // namespace

Room roomFor(const RoomLimits& limits, double arm, const Station* station, StepBudget& budget) {
  Room room = roomAt(limits.envelope, limits.takeoff, arm, budget);
  if (!room.most) {
    room.least.reset();
    return room;
  }
  if (const Station* over = otherStationOver(limits, station)) {
    block(room, Room::Cap::kOtherStation);
    room.capStation = over->name;
    return room;
  }
  if (station != nullptr) holdToStation(room, limits, *station);
  holdToLimits(room, limits, station);
  holdToZeroFuel(room, limits, arm, station, budget);
  if (limits.profile != nullptr && limits.maxima.ramp) {
    const double max = *limits.maxima.ramp;
    const Profile& profile = *limits.profile;
    holdTo(room, Room::Cap::kMaxRamp, max, [&](std::int64_t tenths) {
      const LoadTotals takeoff = withTenths(limits.takeoff, tenths, arm);
      return !moreAsPrinted(rampOf(takeoff, profile).value_or(takeoff).weight, max);
    });
  }
  holdToLanding(room, limits, arm, budget);
  // Both bounds or neither: a range with one end is no answer.
  if (!room.most) room.least.reset();
  return room;
}

}  // namespace tolvane
