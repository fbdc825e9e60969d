/*
 * Turns an assessment into one verdict with its reasons, and a verdict into the code and exit
 * status scripts see. Each check appends a reason as it fails, so the reasons stand in the order
 * of the checks, not of gravity. Those that put something outside a limit also raise a flag, and
 * the kind is chosen from that flag and the list only once every check has run.
 */
#include "checks/verdict.h"

#include "checks/assess.h"
#include "checks/exit_status.h"
#include "checks/precision.h"

namespace tolvane {
namespace {

// Any condition other than SAFE counts as outside.
bool safe(const Loading& loading) { return loading.outcome.condition == LoadingCondition::SAFE; }

}  // namespace

Verdict verdictOf(const Assessment& assessment, int readingNotes) {
  Verdict verdict;
  bool outside = false;
  const auto add = [&verdict](VerdictWhy why, LoadingKind loading = LoadingKind::kTakeoff,
                              std::size_t index = 0) {
    verdict.reasons.push_back({why, loading, index, 0});
  };
  // Raises the flag that settles the verdict as outside; a reason given through add() alone can
  // lead no further than kCheckInput.
  const auto addOutside = [&](VerdictWhy why, LoadingKind loading, std::size_t index = 0) {
    outside = true;
    add(why, loading, index);
  };
  if (!safe(assessment.takeoff)) addOutside(VerdictWhy::kTakeoffOutside, LoadingKind::kTakeoff);
  if (assessment.landing && !safe(*assessment.landing)) {
    addOutside(VerdictWhy::kLandingOutside, LoadingKind::kLanding);
  }
  // The first leg that leaves the limits on the way, not only at its end.
  for (std::size_t i = 0; i < assessment.burns.size(); ++i) {
    const Burn& burn = assessment.burns[i];
    // A leg that leaves only at its landing is passed over and the search goes on to later legs.
    // The index kept is the leg's.
    if (burn.leaves && !burn.leaves->atLanding) {
      addOutside(VerdictWhy::kLeavesInBurn, LoadingKind::kLanding, i);
      break;
    }
  }
  for (const LoadingCheck& check : assessment.checks) {
    const Loading& loading = check.loading;
    // Takeoff and landing have their reasons above; zero fuel is checked here.
    if (loading.kind == LoadingKind::kZeroFuel && check.againstEnvelope) {
      if (!safe(loading)) addOutside(VerdictWhy::kZeroFuelOutside, loading.kind);
      if (loading.belowMinimum) add(VerdictWhy::kBelowMinimum, loading.kind);
    }
    // Held for every kind of loading that carries a maximum, so a zero fuel loading can give this
    // reason besides its envelope's.
    if (check.maxWeight && moreAsPrinted(loading.totals.weight, *check.maxWeight)) {
      addOutside(VerdictWhy::kOverMaxWeight, loading.kind);
    }
  }
  if (assessment.profile != nullptr) {
    const std::vector<Station>& stations = assessment.profile->stations;
    const std::vector<double>& weights = assessment.stations.weights;
    // Stops at the shorter of the two lists, so that a station without a weight is not read. One
    // station can give both reasons, with the same index.
    for (std::size_t i = 0; i < stations.size() && i < weights.size(); ++i) {
      const Station& station = stations[i];
      if (station.max && moreAsPrinted(weights[i], *station.max)) {
        addOutside(VerdictWhy::kStationOverMax, LoadingKind::kTakeoff, i);
      }
      if (station.fuel && fuelOverUsable(*station.fuel, weights[i])) {
        addOutside(VerdictWhy::kFuelOverUsable, LoadingKind::kTakeoff, i);
      }
    }
    const std::vector<CombinedLimit>& limits = assessment.profile->limits;
    for (std::size_t i = 0; i < limits.size(); ++i) {
      if (limitOver(limits[i], weights)) {
        addOutside(VerdictWhy::kLimitOverMax, LoadingKind::kTakeoff, i);
      }
    }
  }
  // One reason whatever the number of notes: 3 notes give a single reason with count 3. Pushed
  // directly because add() always leaves the count 0.
  if (readingNotes > 0) verdict.reasons.push_back({VerdictWhy::kReadingNotes, {}, 0, readingNotes});
  if (assessment.takeoff.belowMinimum) add(VerdictWhy::kBelowMinimum, LoadingKind::kTakeoff);
  if (assessment.landing && assessment.landing->belowMinimum) {
    add(VerdictWhy::kBelowMinimum, LoadingKind::kLanding);
  }
  // Only the first unplaced leg is given, while each unplaced room below has its own reason.
  for (std::size_t i = 0; i < assessment.burns.size(); ++i) {
    if (assessment.burns[i].unplaced) {
      add(VerdictWhy::kBurnUnplaced, LoadingKind::kLanding, i);
      break;
    }
  }
  for (std::size_t i = 0; i < assessment.rooms.size(); ++i) {
    if (assessment.rooms[i].unplaced) add(VerdictWhy::kRoomUnplaced, LoadingKind::kTakeoff, i);
  }
  // Outside outweighs the rest: a takeoff outside with 2 reading notes keeps both reasons and is
  // kOutsideLimits, while the notes alone give kCheckInput.
  if (outside) {
    verdict.kind = VerdictKind::kOutsideLimits;
  } else if (!verdict.reasons.empty()) {
    verdict.kind = VerdictKind::kCheckInput;
  } else {
    verdict.kind = VerdictKind::kWithinLimits;
  }
  return verdict;
}

const char* verdictCode(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::kWithinLimits:
      return "WITHIN_LIMITS";
    case VerdictKind::kCheckInput:
      return "CHECK_INPUT";
    case VerdictKind::kOutsideLimits:
      return "OUTSIDE_LIMITS";
  }
  return "";
}

const char* verdictWhyCode(VerdictWhy why) {
  switch (why) {
    case VerdictWhy::kTakeoffOutside:
      return "takeoff-outside";
    case VerdictWhy::kLandingOutside:
      return "landing-outside";
    case VerdictWhy::kLeavesInBurn:
      return "leaves-in-burn";
    case VerdictWhy::kBelowMinimum:
      return "below-minimum";
    case VerdictWhy::kReadingNotes:
      return "reading-notes";
    case VerdictWhy::kBurnUnplaced:
      return "burn-unplaced";
    case VerdictWhy::kRoomUnplaced:
      return "room-unplaced";
    case VerdictWhy::kStationOverMax:
      return "station-over-max";
    case VerdictWhy::kFuelOverUsable:
      return "fuel-over-usable";
    case VerdictWhy::kZeroFuelOutside:
      return "zero-fuel-outside";
    case VerdictWhy::kOverMaxWeight:
      return "over-max-weight";
    case VerdictWhy::kLimitOverMax:
      return "limit-over-max";
  }
  return "";
}

int verdictStatus(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::kWithinLimits:
      return kInspectWithin;
    case VerdictKind::kCheckInput:
      return kInspectCheck;
    case VerdictKind::kOutsideLimits:
      return kInspectOutside;
  }
  // A value that is none of the enumerators exits as input to be checked, never as within limits.
  return kInspectCheck;
}

}  // namespace tolvane
