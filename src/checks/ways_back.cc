#include "checks/ways_back.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "checks/precision.h"

namespace tolvane {
namespace {

// Whether a leg of the run's burn plan burns at `arm`.
bool burnsAt(const RunLoaded& run, double arm) {
  for (const BurnAsked& leg : run.burns) {
    if (leg.arm == arm) return true;
  }
  return false;
}

bool within(LoadingCondition condition) { return condition == LoadingCondition::SAFE; }

double tenthsWeight(std::int64_t tenths) { return static_cast<double>(tenths) / 10.0; }

// Steps of the budget one re-run of every check costs: about as long as that many of the
// planner's steps, so that the budget bounds a run's time whatever it spends it on.
constexpr std::int64_t kStepsPerRerun = 16;
// Tenths of the fuel's unit tried above the least weight's volume: past them the volume is not
// stated, only the weight.
constexpr int kVolumeTries = 10;
// The unit roundoff of a double, and more than the absolute error an underflow can add.
constexpr double kRoundoff = 0x1p-53;
constexpr double kTiny = 1e-290;

// The most tenths of a lb that can be taken from `held`: the largest k whose k / 10, typed as an
// item, is not more than is there.
std::int64_t tenthsIn(double held) {
  if (!(held > 0)) return 0;
  if (!(held * 10 < static_cast<double>(kMostTenths))) return kMostTenths;
  auto tenths = static_cast<std::int64_t>(std::floor(held * 10));
  while (tenths > 0 && tenthsWeight(tenths) > held) --tenths;
  while (tenthsWeight(tenths + 1) <= held) ++tenths;
  return tenths;
}

// At most two items: what one way adds to the sheet.
struct Items {
  std::array<LoadItem, 2> items;
  std::size_t count = 0;
  std::span<const LoadItem> all() const { return {items.data(), count}; }
};

// No weight taken is the sheet as it is: no item at all.
Items itemsOf(const WayBack& way, std::int64_t tenths) {
  const double weight = tenthsWeight(tenths);
  Items items;
  if (tenths == 0) return items;
  items.items[items.count++] = {-weight, way.from.arm};
  if (way.to) items.items[items.count++] = {weight, way.to->arm};
  return items;
}

WayBack wayFrom(const WayPlace& from, std::optional<WayPlace> to = std::nullopt) {
  WayBack way;
  way.action = to ? WayBack::Action::kMove : WayBack::Action::kOffload;
  way.from = from;
  way.to = to;
  return way;
}

std::size_t indexOf(const Profile& profile, const Station& station) {
  return static_cast<std::size_t>(&station - profile.stations.data());
}

// The run re-checked with items added at the end of the flight sheet: each loading, station and
// limit as reading those items would give it, checked as the verdict checks it.
class Rerunner {
 public:
  Rerunner(const RunLoaded& run, StepBudget& budget) : run_(run), budget_(budget) {
    // A station or limit that no item changes is outside exactly as before: only those and the
    // ones an item changes are checked again.
    if (run.profile == nullptr) return;
    const std::vector<double>& weights = run.loads->weights;
    const std::vector<Station>& stations = run.profile->stations;
    stationOver_.assign(stations.size(), false);
    for (std::size_t i = 0; i < stations.size() && i < weights.size(); ++i) {
      const Station& station = stations[i];
      stationOver_[i] = (station.max && moreAsPrinted(weights[i], *station.max)) ||
                        (station.fuel && fuelOverUsable(*station.fuel, weights[i]));
    }
    for (const CombinedLimit& limit : run.profile->limits) {
      limitOver_.push_back(limitOver(limit, weights));
    }
  }

  // Every check with `items` added, the first outside.
  Rerun all(std::span<const LoadItem> items) {
    Rerun rerun;
    if (budget_.left < kStepsPerRerun) {
      rerun.unplaced = true;
      return rerun;
    }
    budget_.left -= kStepsPerRerun;
    apply(items);
    bool unplaced = false;
    rerun.stays = firstOutside(unplaced);
    // A check outside is outside whatever one that cannot be told gives.
    rerun.unplaced = unplaced && !rerun.stays;
    rerun.within = !rerun.stays && !unplaced;
    return rerun;
  }

  // The one check `what` (the station's or limit's at `index`) with `items` added: what stays
  // outside, nothing when it is within or cannot be told (then `unplaced`).
  std::optional<Stays> one(std::span<const LoadItem> items, Outside what, std::size_t index,
                           bool& unplaced) {
    if (budget_.left <= 0) {
      unplaced = true;
      return std::nullopt;
    }
    --budget_.left;
    apply(items);
    return check(what, index, unplaced);
  }

 private:
  // The run with the items added.
  struct Changed {
    LoadTotals takeoff;
    std::optional<LoadTotals> zeroFuel;
    std::vector<double> weights;
    std::vector<std::size_t> touched;  // the stations an item is at
    std::vector<double> atBurnArms;    // at each leg's arm
    bool takenAtBurnArm = false;
  };

  // Adds the items as reading them at the end of FLIGHT.dat does: to the takeoff, to their
  // stations, to the zero fuel loading where they are not fuel, and to the burn's arm.
  void apply(std::span<const LoadItem> items) {
    Changed& changed = changed_;
    changed.takeoff = run_.takeoff;
    changed.zeroFuel = run_.loads->zeroFuel;
    changed.weights = run_.loads->weights;
    changed.touched.clear();
    changed.atBurnArms = run_.atBurnArms;
    changed.atBurnArms.resize(run_.burns.size(), 0.0);
    changed.takenAtBurnArm = false;
    for (const LoadItem& item : items) {
      addItem(changed.takeoff, item);
      const Station* station =
          run_.profile != nullptr ? stationAt(*run_.profile, item.arm) : nullptr;
      if (station != nullptr) {
        const std::size_t index = indexOf(*run_.profile, *station);
        double& held = changed.weights[index];
        held = held + item.weight;
        changed.touched.push_back(index);
      }
      if (changed.zeroFuel && (station == nullptr || !station->fuel)) {
        addItem(*changed.zeroFuel, item);
      }
      for (std::size_t leg = 0; leg < run_.burns.size(); ++leg) {
        if (item.arm != run_.burns[leg].arm) continue;
        changed.atBurnArms[leg] += item.weight;
        changed.takenAtBurnArm = changed.takenAtBurnArm || item.weight < 0;
      }
    }
  }

  bool touched(std::size_t station) const {
    const std::vector<std::size_t>& touched = changed_.touched;
    return std::find(touched.begin(), touched.end(), station) != touched.end();
  }

  bool touches(const CombinedLimit& limit) const {
    return std::any_of(limit.stations.begin(), limit.stations.end(),
                       [this](std::size_t station) { return touched(station); });
  }

  // The checks in the order that finds the first outside soonest: those a search can jump
  // over (the envelopes with one item at one arm, the weights that only fall) before the
  // landing after the burn, which it can only step through and which plans the whole burn.
  std::optional<Stays> firstOutside(bool& unplaced) {
    for (const Outside what : {Outside::kTakeoff, Outside::kZeroFuel, Outside::kMaxZeroFuel,
                               Outside::kMaxRamp, Outside::kMaxLanding, Outside::kBurn}) {
      if (std::optional<Stays> stays = check(what, 0, unplaced)) return stays;
    }
    if (run_.profile != nullptr) {
      for (std::size_t i = 0; i < stationOver_.size(); ++i) {
        if (!stationOver_[i] && !touched(i)) continue;
        for (const Outside what : {Outside::kStationMax, Outside::kFuelUsable}) {
          if (std::optional<Stays> stays = check(what, i, unplaced)) return stays;
        }
      }
      for (std::size_t i = 0; i < limitOver_.size(); ++i) {
        if (!limitOver_[i] && !touches(run_.profile->limits[i])) continue;
        if (std::optional<Stays> stays = check(Outside::kCombinedLimit, i, unplaced)) {
          return stays;
        }
      }
    }
    return check(Outside::kLanding, 0, unplaced);
  }

  std::optional<Stays> check(Outside what, std::size_t index, bool& unplaced) {
    const Changed& changed = changed_;
    Stays stays;
    stays.what = what;
    stays.index = index;
    const auto outsideIf = [&stays](bool outside) {
      return outside ? std::optional<Stays>(stays) : std::nullopt;
    };
    const auto overMax = [](const std::optional<double>& max, double weight) {
      return max && moreAsPrinted(weight, *max);
    };
    const std::vector<BurnAsked>& burns = run_.burns;
    switch (what) {
      case Outside::kTakeoff:
        stays.condition = classify(run_.envelope, changed.takeoff).condition;
        return outsideIf(!within(stays.condition));
      case Outside::kBurn: {
        if (burns.empty()) return std::nullopt;
        // As the run refuses a leg past an empty aircraft or beyond its fuel station, and notes
        // one beyond what the sheet loads at its arm, the legs there added up (compared in
        // tenths, as both are typed).
        bool pastEmpty = false;
        LoadTotals flying = changed.takeoff;
        for (const BurnAsked& leg : burns) {
          flying = withItem(flying, -leg.weight, leg.arm);
          pastEmpty = pastEmpty || flying.weight <= 0;
        }
        const bool beyond =
            changed.takenAtBurnArm &&
            (legBeyondSheet(burns, changed.atBurnArms) ||
             (run_.profile != nullptr && legBeyondStation(burns, *run_.profile, changed.weights)));
        return outsideIf(pastEmpty || beyond);
      }
      case Outside::kLanding: {
        if (burns.empty()) return std::nullopt;
        const std::vector<Burn> flown =
            planLegs(run_.envelope, changed.takeoff, run_.legs, budget_);
        for (const Burn& leg : flown) {
          if (!leg.unplaced) continue;
          unplaced = true;
          return std::nullopt;
        }
        stays.condition = flown.back().landingOutcome.condition;
        if (!within(stays.condition)) return stays;
        // The first leg that leaves the limits on the way: the plan leaves them there.
        for (const Burn& leg : flown) {
          if (!leg.leaves) continue;
          stays.condition = leg.leaves->condition;
          stays.duringBurn = true;
          return stays;
        }
        return std::nullopt;
      }
      case Outside::kZeroFuel:
        // Without a fuel station the zero fuel loading is the sheet, held only to its maximum.
        if (!changed.zeroFuel || run_.loads->zeroFuelIsTakeoff) return std::nullopt;
        stays.condition = classify(run_.envelope, *changed.zeroFuel).condition;
        return outsideIf(!within(stays.condition));
      case Outside::kMaxZeroFuel:
        return outsideIf(changed.zeroFuel &&
                         overMax(run_.maxima.zeroFuel, changed.zeroFuel->weight));
      case Outside::kMaxRamp: {
        if (run_.profile == nullptr) return std::nullopt;
        const std::optional<LoadTotals> ramp = rampOf(changed.takeoff, *run_.profile);
        return outsideIf(overMax(run_.maxima.ramp, ramp.value_or(changed.takeoff).weight));
      }
      case Outside::kMaxLanding:
        return outsideIf(
            !burns.empty() &&
            overMax(run_.maxima.landing, landingAfter(changed.takeoff, run_.legs).weight));
      case Outside::kStationMax: {
        const Station& station = run_.profile->stations[index];
        return outsideIf(overMax(station.max, changed.weights[index]));
      }
      case Outside::kFuelUsable: {
        const Station& station = run_.profile->stations[index];
        return outsideIf(station.fuel && fuelOverUsable(*station.fuel, changed.weights[index]));
      }
      case Outside::kCombinedLimit:
        return outsideIf(limitOver(run_.profile->limits[index], changed.weights));
    }
    return std::nullopt;
  }

  const RunLoaded& run_;
  StepBudget& budget_;
  std::vector<bool> stationOver_;  // before any change
  std::vector<bool> limitOver_;
  Changed changed_;
};

// Where a search goes next: the first tenth at which the check that fails may pass, nothing
// when none up to the most does, or where the budget ran out.
struct Next {
  std::optional<std::int64_t> at;
  std::optional<std::int64_t> unplacedFrom;
};

// The least amount of each way, tenth by tenth where nothing faster is exact, and otherwise by
// jumping over the tenths a check is known to fail at: the planner's search where one item at
// one arm decides a loading's envelope, halving where a check only passes from some tenth on.
class WayFinder {
 public:
  WayFinder(const RunLoaded& run, Rerunner& rerunner, StepBudget& budget)
      : run_(run), rerunner_(rerunner), budget_(budget) {}

  void find(WayBack& way) {
    const std::int64_t most = tenthsIn(held(way.from));
    if (way.to) {
      if (std::optional<Stays> stays = moveCannotMend(most)) {
        way.stays = reason(way, most, *stays);
        return;
      }
    }
    std::int64_t tenths = 0;
    Rerun rerun = rerunner_.all(itemsOf(way, tenths).all());
    while (!rerun.within) {
      if (rerun.unplaced) {
        way.unplacedFrom = tenths;
        return;
      }
      const Next next = nextAfter(way, tenths, most, *rerun.stays);
      if (next.unplacedFrom) {
        way.unplacedFrom = next.unplacedFrom;
        return;
      }
      if (!next.at) {
        way.stays = reason(way, most, *rerun.stays);
        return;
      }
      tenths = *next.at;
      rerun = rerunner_.all(itemsOf(way, tenths).all());
    }
    way.tenths = tenths;
    if (way.to || way.from.station == nullptr || !way.from.station->fuel) return;
    volumeOf(way, most, *way.from.station->fuel);
  }

  double held(const WayPlace& place) const {
    if (place.station != nullptr) {
      return run_.loads->weights[indexOf(*run_.profile, *place.station)];
    }
    for (const ArmLoad& load : run_.loads->arms.loads) {
      if (load.arm == place.arm) return load.weight;
    }
    return 0.0;
  }

 private:
  // The first tenth after `tenths` (up to `most`) at which the check `stays` may pass: every
  // tenth skipped fails it.
  Next nextAfter(const WayBack& way, std::int64_t tenths, std::int64_t most, const Stays& stays) {
    const bool move = way.to.has_value();
    const Next none;
    const Next step = tenths < most ? Next{tenths + 1, std::nullopt} : none;
    const Profile* profile = run_.profile;
    switch (stays.what) {
      case Outside::kTakeoff:
        return move ? step : entry(run_.takeoff, way.from.arm, tenths, most);
      case Outside::kZeroFuel:
        if (move) return step;
        // Fuel taken off leaves the zero fuel loading as it is.
        if (way.from.station != nullptr && way.from.station->fuel) return none;
        return entry(*run_.loads->zeroFuel, way.from.arm, tenths, most);
      case Outside::kLanding:
        return step;
      case Outside::kBurn:
        // More taken off at the burn's arm, or off the aircraft, leaves less for the burn.
        return move && !burnsAt(run_, way.from.arm) ? step : none;
      case Outside::kMaxZeroFuel:
      case Outside::kMaxRamp:
      case Outside::kMaxLanding:
        return move ? step : firstPassing(way, tenths, most, stays);
      case Outside::kStationMax:
      case Outside::kFuelUsable:
        // Weight taken from the station only lowers it; one put there or elsewhere does not.
        if (&profile->stations[stays.index] == way.from.station) {
          return firstPassing(way, tenths, most, stays);
        }
        return none;
      case Outside::kCombinedLimit: {
        const CombinedLimit& limit = profile->limits[stays.index];
        const bool from = holds(limit, way.from);
        const bool to = way.to && holds(limit, *way.to);
        if (from && to) return step;
        return from ? firstPassing(way, tenths, most, stays) : none;
      }
    }
    return none;
  }

  bool holds(const CombinedLimit& limit, const WayPlace& place) const {
    if (place.station == nullptr) return false;
    const std::size_t index = indexOf(*run_.profile, *place.station);
    return std::find(limit.stations.begin(), limit.stations.end(), index) != limit.stations.end();
  }

  // Where a loading with one item taken off at `arm` comes within its envelope after `tenths`:
  // the planner's search, exact at any weight.
  Next entry(const LoadTotals& loading, double arm, std::int64_t tenths, std::int64_t most) {
    const Search search = firstChange(run_.envelope, loading, arm, -1, tenths, most, budget_);
    if (search.change) return {search.change->step, std::nullopt};
    if (search.unplaced) return {std::nullopt, search.unplaced->first};
    return {};
  }

  // The first tenth after `tenths` at which a check that only passes from some tenth on passes,
  // found by halving: weight taken off only lowers each weight it is held to.
  Next firstPassing(const WayBack& way, std::int64_t tenths, std::int64_t most,
                    const Stays& stays) {
    // Whether the check fails at `at`; nothing when the budget is spent.
    const auto fails = [&](std::int64_t at) -> std::optional<bool> {
      bool unplaced = false;
      const bool outside =
          rerunner_.one(itemsOf(way, at).all(), stays.what, stays.index, unplaced).has_value();
      if (unplaced) return std::nullopt;
      return outside;
    };
    if (tenths >= most) return {};
    const Next spent{std::nullopt, tenths + 1};
    const std::optional<bool> never = fails(most);
    if (!never) return spent;
    if (*never) return {};
    std::int64_t failing = tenths;
    std::int64_t passing = most;
    while (passing - failing > 1) {
      const std::int64_t middle = failing + (passing - failing) / 2;
      const std::optional<bool> outside = fails(middle);
      if (!outside) return spent;
      (*outside ? failing : passing) = middle;
    }
    return {passing, std::nullopt};
  }

  // A move leaves every weight as it is, but for the rounding of taking W off and putting it
  // back: a weight over a maximum by more than that rounding stays over whatever is moved.
  // Nothing when the rounding may decide.
  std::optional<Stays> moveCannotMend(std::int64_t most) const {
    const double moved = tenthsWeight(most);
    // fl(fl(w - x) + x) lies within 2u(|w| + x) of w, and w less that bound is computed within
    // another u|w|.
    const auto least = [moved](double weight) {
      return weight - (4 * kRoundoff * (std::abs(weight) + moved) + kTiny);
    };
    const LoadTotals& takeoff = run_.takeoff;
    if (!std::isfinite(takeoff.weight) || !std::isfinite(moved)) return std::nullopt;
    LoadTotals lightest = takeoff;
    lightest.weight = least(takeoff.weight);
    Stays stays;
    stays.condition = LoadingCondition::OVER_GROSS;
    if (lightest.weight > run_.envelope.maxWeight) return stays;
    const std::optional<LoadTotals>& zeroFuel = run_.loads->zeroFuel;
    if (zeroFuel && std::isfinite(zeroFuel->weight)) {
      const double weight = least(zeroFuel->weight);
      stays.what = Outside::kZeroFuel;
      if (!run_.loads->zeroFuelIsTakeoff && weight > run_.envelope.maxWeight) return stays;
      stays.what = Outside::kMaxZeroFuel;
      if (run_.maxima.zeroFuel && moreAsPrinted(weight, *run_.maxima.zeroFuel)) return stays;
    }
    if (run_.profile != nullptr && run_.maxima.ramp) {
      stays.what = Outside::kMaxRamp;
      const double ramp = rampOf(lightest, *run_.profile).value_or(lightest).weight;
      if (moreAsPrinted(ramp, *run_.maxima.ramp)) return stays;
    }
    if (!run_.burns.empty()) {
      const double landing = landingAfter(lightest, run_.legs).weight;
      stays.what = Outside::kLanding;
      if (landing > run_.envelope.maxWeight) return stays;
      stays.what = Outside::kMaxLanding;
      if (run_.maxima.landing && moreAsPrinted(landing, *run_.maxima.landing)) return stays;
    }
    return std::nullopt;
  }

  // What stays outside at the most that can be taken, as the check that no amount passes gives
  // it there, and whether it was outside before.
  Stays reason(const WayBack& way, std::int64_t most, const Stays& failing) {
    bool unplaced = false;
    Stays stays = rerunner_.one(itemsOf(way, most).all(), failing.what, failing.index, unplaced)
                      .value_or(failing);
    const std::optional<Stays> before = rerunner_.one({}, failing.what, failing.index, unplaced);
    // A loading that was forward loaded and is then over gross does not "stay" so.
    stays.before =
        before && before->condition == stays.condition && before->duringBurn == stays.duringBurn;
    return stays;
  }

  // The volume of fuel to take off: the least tenth of the unit whose weight, to the tenth, is
  // at least the least weight and taken off is confirmed within.
  void volumeOf(WayBack& way, std::int64_t most, const FuelSpec& fuel) {
    if (!(fuel.density > 0) || !std::isfinite(fuel.density)) return;
    const double volume = std::floor(fuelVolume(fuel, tenthsWeight(*way.tenths)) * 10);
    if (!(volume >= 0) || !(volume < static_cast<double>(kMostTenths))) return;
    auto tenths = static_cast<std::int64_t>(volume);
    const auto weightOf = [&fuel](std::int64_t volumeTenths) {
      return printedTenths(tenthsWeight(volumeTenths) * fuel.density);
    };
    for (int i = 0; i < kVolumeTries && weightOf(tenths).value_or(*way.tenths) < *way.tenths; ++i) {
      ++tenths;
    }
    for (int i = 0; i < kVolumeTries; ++i, ++tenths) {
      const std::optional<std::int64_t> weight = weightOf(tenths);
      if (!weight || *weight < *way.tenths || *weight > most) return;
      if (rerunner_.all(itemsOf(way, *weight).all()).within) {
        way.volumeTenths = tenths;
        way.volumeWeight = *weight;
        return;
      }
    }
  }

  const RunLoaded& run_;
  Rerunner& rerunner_;
  StepBudget& budget_;
};

// The places weight can be taken from: the profile's stations, or without stations the sheet's
// arms.
std::vector<WayPlace> placesOf(const RunLoaded& run) {
  std::vector<WayPlace> places;
  if (run.profile != nullptr && !run.profile->stations.empty()) {
    for (const Station& station : run.profile->stations) places.push_back({station.arm, &station});
    return places;
  }
  for (const ArmLoad& load : run.loads->arms.loads) places.push_back({load.arm, nullptr});
  // Forward to aft, as a profile lists its stations.
  std::sort(places.begin(), places.end(),
            [](const WayPlace& a, const WayPlace& b) { return a.arm < b.arm; });
  return places;
}

// The moves worth weighing: from the aft-most station loaded to the forward-most with room, and
// from the forward-most loaded to the aft-most with room. Fuel is not moved: it stays in its
// tanks, and nothing else goes into them.
std::vector<WayBack> movesOf(const std::vector<WayPlace>& places, const WayFinder& finder) {
  std::vector<const WayPlace*> loaded;
  std::vector<const WayPlace*> roomy;
  for (const WayPlace& place : places) {
    if (place.station != nullptr && place.station->fuel) continue;
    const double weight = finder.held(place);
    if (!std::isfinite(weight)) continue;
    if (tenthsIn(weight) > 0) loaded.push_back(&place);
    const std::optional<double>& max =
        place.station != nullptr ? place.station->max : std::optional<double>();
    if (!max || moreAsPrinted(*max, weight)) roomy.push_back(&place);
  }
  const auto byArm = [](const WayPlace* a, const WayPlace* b) { return a->arm < b->arm; };
  std::vector<WayBack> moves;
  if (loaded.empty()) return moves;
  const WayPlace* aftLoaded = *std::max_element(loaded.begin(), loaded.end(), byArm);
  const WayPlace* fwdLoaded = *std::min_element(loaded.begin(), loaded.end(), byArm);
  const WayPlace* fwdRoomy = nullptr;
  const WayPlace* aftRoomy = nullptr;
  for (const WayPlace* place : roomy) {
    if (place->arm < aftLoaded->arm && (fwdRoomy == nullptr || place->arm < fwdRoomy->arm)) {
      fwdRoomy = place;
    }
    if (place->arm > fwdLoaded->arm && (aftRoomy == nullptr || place->arm > aftRoomy->arm)) {
      aftRoomy = place;
    }
  }
  if (fwdRoomy != nullptr) moves.push_back(wayFrom(*aftLoaded, *fwdRoomy));
  if (aftRoomy != nullptr) moves.push_back(wayFrom(*fwdLoaded, *aftRoomy));
  return moves;
}

}  // namespace

std::vector<LoadItem> wayItems(const WayBack& way, std::int64_t tenths) {
  const Items items = itemsOf(way, tenths);
  return {items.all().begin(), items.all().end()};
}

Rerun rerunWith(const RunLoaded& run, const std::vector<LoadItem>& items, StepBudget& budget) {
  Rerunner rerunner(run, budget);
  return rerunner.all(items);
}

std::vector<WayBack> waysBack(const RunLoaded& run, StepBudget& budget) {
  Rerunner rerunner(run, budget);
  std::vector<WayBack> ways;
  if (rerunner.all({}).within) return ways;
  WayFinder finder(run, rerunner, budget);
  const std::vector<WayPlace> places = placesOf(run);
  for (const WayPlace& place : places) {
    const double weight = finder.held(place);
    if (std::isfinite(weight) && tenthsIn(weight) > 0) ways.push_back(wayFrom(place));
  }
  for (WayBack& move : movesOf(places, finder)) ways.push_back(move);
  for (WayBack& way : ways) finder.find(way);
  std::stable_sort(ways.begin(), ways.end(), [](const WayBack& a, const WayBack& b) {
    if (a.tenths && b.tenths) return *a.tenths < *b.tenths;
    return a.tenths.has_value() && !b.tenths.has_value();
  });
  return ways;
}

}  // namespace tolvane
