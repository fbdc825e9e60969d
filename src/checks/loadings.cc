/*
 * Sums what a flight loads at each station or arm and judges a loading against its envelope and
 * maximum weight. stationLoadsOf sets up the running sums, then addFlightItem takes the items one
 * by one in sheet order, with the same profile both times. The totals of a loading go through
 * loadingOf for an outcome, and checkPasses combines that outcome with the maximum.
 */
#include "checks/loadings.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "checks/precision.h"

namespace tolvane {

Loading loadingOf(LoadingKind kind, const Envelope& envelope, const LoadTotals& totals) {
  const Classification outcome = classify(envelope, totals);
  return {kind, totals, outcome, marginsOf(envelope.maxWeight, totals, outcome),
          totals.weight < envelope.minWeight};
}

Maxima maximaOf(const Envelope& envelope, const Profile* profile) {
  const auto either = [&](const std::optional<double>& own, std::optional<double> Profile::*field) {
    // Each maximum falls back by itself, so an envelope's landing maximum can stand beside the
    // profile's ramp maximum. Without a profile, an unset one stays unset.
    return own ? own : profile != nullptr ? profile->*field : std::nullopt;
  };
  return {either(envelope.maxZeroFuelWeight, &Profile::maxZeroFuelWeight),
          either(envelope.maxRampWeight, &Profile::maxRampWeight),
          either(envelope.maxLandingWeight, &Profile::maxLandingWeight)};
}

bool setsMaxZeroFuel(const Profile& profile) {
  if (profile.maxZeroFuelWeight) return true;
  for (const Envelope& envelope : profile.envelopes) {
    if (envelope.maxZeroFuelWeight) return true;
  }
  return false;
}

bool checkPasses(const LoadingCheck& check) {
  const Loading& loading = check.loading;
  // belowMinimum is not consulted here, so it does not by itself fail a check.
  if (check.againstEnvelope && loading.outcome.condition != LoadingCondition::SAFE) return false;
  return !check.maxWeight || !moreAsPrinted(loading.totals.weight, *check.maxWeight);
}

bool addsToOutcome(const std::vector<LoadingCheck>& checks) {
  for (const LoadingCheck& check : checks) {
    const LoadingKind kind = check.loading.kind;
    if (kind == LoadingKind::kZeroFuel || kind == LoadingKind::kRamp || check.maxWeight) {
      return true;
    }
  }
  return false;
}

StationLoads stationLoadsOf(const Profile* profile, const LoadTotals& empty) {
  StationLoads loads;
  if (profile == nullptr) return loads;
  loads.weights.resize(profile->stations.size());
  bool fuel = false;
  for (const Station& station : profile->stations) fuel = fuel || station.fuel.has_value();
  if (fuel || setsMaxZeroFuel(*profile)) loads.zeroFuel = empty;
  // Read this only together with zeroFuel: it is also true when the profile has neither fuel
  // stations nor such a maximum, and zeroFuel is unset.
  loads.zeroFuelIsTakeoff = !fuel;
  return loads;
}

namespace {

// Adds an item to the load at its arm.
void addAtArm(ArmLoads& arms, const LoadItem& item) {
  // A NaN arm equals nothing, itself included, so each such item would take a new entry.
  if (!std::isfinite(item.arm)) return;
  // -0 is the arm 0: one bit pattern for one arm.
  const double arm = item.arm == 0 ? 0.0 : item.arm;
  // Fibonacci hashing: the top 9 bits of the bits times 2^64 over the golden ratio.
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15;
  // Ties the table size to the shift below: 64 - 55 leaves 9 bits, slots 0 to 511. Change both
  // together.
  static_assert(kArmSlots == std::size_t{1} << 9);
  std::size_t slot = static_cast<std::size_t>((std::bit_cast<std::uint64_t>(arm) * kMix) >> 55);
  // Ends because at most 200 of the 512 slots are ever filled and none is emptied; slot 511 wraps
  // to 0.
  for (;; slot = (slot + 1) % kArmSlots) {
    const std::uint16_t at = arms.slots[slot];
    if (at == 0) break;
    ArmLoad& load = arms.loads[at - 1U];
    if (load.arm == arm) {
      load.weight = load.weight + item.weight;
      return;
    }
  }
  // Tested after the probe, so arms already kept go on adding up when the list is full.
  if (arms.loads.size() >= kArmsKept) return;
  arms.loads.push_back({arm, item.weight});
  arms.slots[slot] = static_cast<std::uint16_t>(arms.loads.size());
}

}  // namespace

const Station* addFlightItem(StationLoads& loads, const Profile* profile, const LoadItem& item) {
  const Station* station = profile != nullptr ? stationAt(*profile, item.arm) : nullptr;
  if (station != nullptr) {
    // The station's index is its offset in the profile's vector, which weights was sized to match.
    double& held = loads.weights[static_cast<std::size_t>(station - profile->stations.data())];
    held = held + item.weight;
  } else if (profile == nullptr || profile->stations.empty()) {
    addAtArm(loads.arms, item);
  }
  // An item at no station counts as zero fuel weight.
  if (loads.zeroFuel && (station == nullptr || !station->fuel)) addItem(*loads.zeroFuel, item);
  return station;
}

double limitWeight(const CombinedLimit& limit, const std::vector<double>& weights) {
  double weight = 0.0;
  for (const std::size_t index : limit.stations) {
    if (index < weights.size()) weight = weight + weights[index];
  }
  return weight;
}

bool limitOver(const CombinedLimit& limit, const std::vector<double>& weights) {
  return moreAsPrinted(limitWeight(limit, weights), limit.max);
}

std::optional<LoadTotals> rampOf(const LoadTotals& takeoff, const Profile& profile) {
  std::optional<LoadTotals> ramp;
  for (const Station& station : profile.stations) {
    if (!station.fuel || !station.fuel->taxi) continue;
    // Copied at the first taxi allowance, so without one the result stays empty.
    if (!ramp) ramp = takeoff;
    // An allowance of 2 at density 6 adds 12 at the station's arm.
    addItem(*ramp, {*station.fuel->taxi * station.fuel->density, station.arm});
  }
  return ramp;
}

}  // namespace tolvane
