/*
 * Turns what was found about the loadings, the burn, the rooms and the stations into one verdict
 * with its reasons in words. verdictOf walks the facts in a fixed order and appends a reason for
 * each finding, while a separate flag remembers whether one of them lies outside the limits. The
 * helpers that word a station's excess return an empty string when there is none, and verdictOf
 * takes that emptiness as its test. The tables at the end map the finished kind and reasons to
 * display text, script codes and an exit status.
 */
#include "inspect/verdict.h"

#include <cmath>

#include "balance/limits.h"
#include "inspect/findings.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// The caller has already found the weight too low: this only words it. `what` brings its own
// article, as in "the zero fuel".
std::string belowMinimumText(const Wording& words, const CgEnvelope& envelope,
                             const LoadingSeen& loading, const char* what) {
  return std::string(what) + " weight " + words.weight(loading.totals.weight) +
         " is below the envelope's minimum gross weight " + words.weight(envelope.minGrossWeight) +
         ": the envelope does not cover it";
}

// "from 120.0 lb to 135.7 lb burnt": where the rounding alone decides.
std::string unplacedText(const Wording& words, const Unplaced& unplaced, const char* done) {
  // The bounds are whole numbers of tenths, so a first of 1201 reads 120.1. `done` is "burnt" or
  // "added".
  return "from " + tenthsText(unplaced.first) + " " + words.units().weight + " " + done +
         " on (to " + tenthsText(unplaced.last) + " " + words.units().weight +
         " at the most) only evaluating each tenth tells its condition (the CG lies within the "
         "rounding of a limit, or the numbers are too large to bound it), and there are more "
         "tenths than inspect evaluates";
}

}  // namespace

std::string stationOverText(const Wording& words, const Station& station, double weight) {
  if (!station.max || !moreAsPrinted(weight, *station.max)) return "";
  const std::string unit = " " + words.units().weight;
  return station.name + ": " + words.weight(weight) + ", " + overAsPrinted(weight, *station.max) +
         unit + " over its " + words.weight(*station.max);
}

std::string fuelOverText(const Wording& words, const Station& station, double weight) {
  if (!station.fuel || !station.fuel->usable) return "";
  const FuelSpec& fuel = *station.fuel;
  // At the ramp the tanks hold the takeoff fuel and what taxiing burns.
  const double ramp = fuelVolume(fuel, weight) + fuel.taxi.value_or(0.0);
  // For 300 lb at a density of 6.0 with 1.2 to taxi, the ramp volume is 50.0 + 1.2 = 51.2. With
  // 50.0 usable that is 1.2 over, and the ramp weight shown is 51.2 * 6.0 = 307.2.
  if (!fuelOverUsable(fuel, weight)) return "";
  const std::string unit = " " + fuel.unit;
  return station.name + ": " + formatFixed(ramp, 1) + unit + " (" +
         words.weight(ramp * fuel.density) + ") at the ramp" +
         (fuel.taxi ? " (with " + formatFixed(*fuel.taxi, 1) + unit + " to taxi)" : "") + ", " +
         overAsPrinted(ramp, *fuel.usable) + unit + " over its " + formatFixed(*fuel.usable, 1) +
         unit + " usable";
}

std::string conditionSentence(const Wording& words, const CgEnvelope& envelope,
                              const LoadingSeen& loading) {
  // Unused for a loading within limits. OVER_GROSS takes it as a weight, the forward and aft
  // conditions as an arm.
  const double by = exceedance(loading.outcome, loading.totals, envelope);
  // No weight (0/0) gives no CG: no distance from a limit can be said.
  if (std::isnan(loading.totals.cg) && loading.outcome.condition != LoadingCondition::OVER_GROSS) {
    // OVER_GROSS is let through to the switch, as its excess is a weight and needs no CG.
    return conditionWords(loading.outcome.condition) +
           ", as tolvane counts a loading without a CG (its weight is " +
           words.weight(loading.totals.weight) + ")";
  }
  switch (loading.outcome.condition) {
    case LoadingCondition::SAFE:
      return "within limits";
    case LoadingCondition::OVER_GROSS:
      return "over the maximum gross weight by " + words.weight(by);
    case LoadingCondition::FWD_LOADED:
      return "forward of the forward limit by " + words.arm(by);
    case LoadingCondition::AFT_LOADED:
      return "aft of the aft limit by " + words.arm(by);
  }
  // Reached only by a value that is none of the enumerators. With no default label, a compiler can
  // warn when a condition is added without its words.
  return "";
}

Verdict verdictOf(const Wording& words, const VerdictFacts& facts) {
  Verdict verdict;
  // The envelope and the takeoff loading are dereferenced unchecked, so a caller must set both.
  // The other pointers may stay null, and their checks are then skipped.
  const CgEnvelope& envelope = *facts.envelope;
  const auto add = [&verdict](VerdictWhy why, std::string text) {
    verdict.reasons.push_back({why, std::move(text)});
  };
  // Kept apart from the reasons, because notes, low weights and unplaced bounds are reasons too
  // but do not by themselves put a loading outside.
  bool outside = false;
  const LoadingSeen& takeoff = *facts.takeoff;
  if (takeoff.outcome.condition != LoadingCondition::SAFE) {
    outside = true;
    add(VerdictWhy::kTakeoffOutside,
        "the takeoff loading is " + conditionSentence(words, envelope, takeoff));
  }
  if (facts.landing != nullptr && facts.landing->outcome.condition != LoadingCondition::SAFE) {
    outside = true;
    add(VerdictWhy::kLandingOutside,
        "the landing loading is " + conditionSentence(words, envelope, *facts.landing));
  }
  const Burn* burn = facts.burn;
  // With atLanding set, the landing reason above speaks for it. This one covers a loading that
  // leaves its limits on the way.
  if (burn != nullptr && burn->leaves && !burn->leaves->atLanding) {
    outside = true;
    add(VerdictWhy::kLeavesInBurn, "the loading leaves its limits during the burn: at " +
                                       words.weight(burn->leaves->burnt) + " burnt it is " +
                                       conditionWords(burn->leaves->condition));
  }
  if (facts.checks != nullptr) {
    for (const LoadingCheck& check : *facts.checks) {
      const LoadingSeen& loading = check.loading;
      const std::string name = loadingName(check.which);
      // Takeoff and landing have their reasons above; zero fuel is checked here.
      if (check.which == LoadingCheck::kZeroFuel && check.againstEnvelope) {
        if (loading.outcome.condition != LoadingCondition::SAFE) {
          outside = true;
          add(VerdictWhy::kZeroFuelOutside,
              "the zero fuel loading is " + conditionSentence(words, envelope, loading));
        }
        // A low weight gives a reason but does not set `outside`. Zero fuel, takeoff and landing
        // can each add one, so kBelowMinimum may occur more than once.
        if (loading.belowMinimum) {
          add(VerdictWhy::kBelowMinimum,
              belowMinimumText(words, envelope, loading, "the zero fuel"));
        }
      }
      // Asked of each loading that has a maximum, whether or not it is held against the envelope:
      // a ramp weight of 1767.2 lb against 1765.0 lb is outside by this test alone.
      if (check.maxWeight && moreAsPrinted(loading.totals.weight, *check.maxWeight)) {
        outside = true;
        std::string text = "the " + name + " weight " + words.weight(loading.totals.weight);
        text += " is " + overAsPrinted(loading.totals.weight, *check.maxWeight) + " " +
                words.units().weight;
        text += " over the maximum " + name + " weight " + words.weight(*check.maxWeight);
        add(VerdictWhy::kOverMaxWeight, std::move(text));
      }
    }
  }
  if (facts.profile != nullptr && facts.stationWeights != nullptr) {
    const std::vector<Station>& stations = facts.profile->stations;
    // Weights and stations are paired by index, and the shorter list ends the loop.
    for (std::size_t i = 0; i < stations.size() && i < facts.stationWeights->size(); ++i) {
      const double weight = (*facts.stationWeights)[i];
      std::string over = stationOverText(words, stations[i], weight);
      if (!over.empty()) {
        outside = true;
        add(VerdictWhy::kStationOverMax, std::move(over));
      }
      std::string fuel = fuelOverText(words, stations[i], weight);
      if (!fuel.empty()) {
        outside = true;
        add(VerdictWhy::kFuelOverUsable, std::move(fuel));
      }
    }
  }
  if (facts.readingNotes > 0) {
    add(VerdictWhy::kReadingNotes,
        counted(static_cast<std::uint64_t>(facts.readingNotes), "note") + " on the input: check " +
            (facts.readingNotes == 1 ? "it" : "each") + " before trusting the outcome");
  }
  // Reasons keep the order they are added in, and the tests compare that order: a misread sheet
  // gives reading-notes, then below-minimum.
  if (takeoff.belowMinimum) {
    add(VerdictWhy::kBelowMinimum, belowMinimumText(words, envelope, takeoff, "the takeoff"));
  }
  if (facts.landing != nullptr && facts.landing->belowMinimum) {
    add(VerdictWhy::kBelowMinimum,
        belowMinimumText(words, envelope, *facts.landing, "the landing"));
  }
  if (burn != nullptr && burn->unplaced) {
    add(VerdictWhy::kBurnUnplaced,
        "the burn cannot be placed exactly: " + unplacedText(words, *burn->unplaced, "burnt"));
  }
  if (facts.rooms != nullptr) {
    for (const Room& room : *facts.rooms) {
      if (!room.unplaced) continue;
      add(VerdictWhy::kRoomUnplaced,
          "the room at " + words.arm(room.arm) +
              " cannot be placed exactly: " + unplacedText(words, *room.unplaced, "added"));
    }
  }
  // Outside wins over the rest: a takeoff out of limits with a note on the input is
  // OUTSIDE_LIMITS, not CHECK_INPUT. Within limits is what remains when no reason was added.
  if (outside) {
    verdict.kind = VerdictKind::kOutsideLimits;
  } else if (!verdict.reasons.empty()) {
    verdict.kind = VerdictKind::kCheckInput;
  } else {
    verdict.kind = VerdictKind::kWithinLimits;
  }
  return verdict;
}

const char* verdictText(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::kWithinLimits:
      return "WITHIN LIMITS";
    case VerdictKind::kCheckInput:
      return "CHECK INPUT";
    case VerdictKind::kOutsideLimits:
      return "OUTSIDE LIMITS";
  }
  return "";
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
  }
  return "";
}

int verdictStatus(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::kWithinLimits:
      return 0;
    case VerdictKind::kCheckInput:
      return 1;
    case VerdictKind::kOutsideLimits:
      return 3;
  }
  // A value outside the enumeration exits as CHECK_INPUT does, so it cannot pass for success.
  return 1;
}

}  // namespace tolvane
