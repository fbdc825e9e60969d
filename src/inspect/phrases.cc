#include "inspect/phrases.h"

#include <cmath>
#include <utility>

#include "balance/limits.h"
#include "inspect/verdict.h"
#include "report/number_format.h"

namespace tolvane {

std::vector<std::string> envelopeLines(const Wording& words, const CgEnvelope& envelope) {
  std::vector<std::string> lines;
  lines.reserve(3);
  lines.push_back("gross weight " + weightText(envelope.minGrossWeight) + " to " +
                  words.weight(envelope.maxGrossWeight));
  const std::pair<const char*, LimitSide> sides[] = {{"forward", fwdSide(envelope)},
                                                     {"aft", aftSide(envelope)}};
  for (const auto& [name, side] : sides) {
    std::string line = std::string(name) + " limit " + words.arm(side.limit);
    if (side.breakWeight < envelope.maxGrossWeight) {
      line += " up to " + words.weight(side.breakWeight) + ", then straight to " +
              words.arm(side.limitAtMax) + " at " + words.weight(envelope.maxGrossWeight);
    } else {
      line += " at every weight (its break weight " + words.weight(side.breakWeight) +
              " is not below the maximum)";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string countText(const CountSeen& count) {
  const char* baseName = count.base == 16 ? "hexadecimal" : count.base == 8 ? "octal" : "decimal";
  return "count " + count.quoted + ": " + baseName + ", " + std::to_string(count.value) +
         (count.value == 1 ? " item" : " items");
}

namespace {

// "2.14 in aft of the forward limit", "0.93 in forward of the forward limit": a margin as the
// side of the limit the CG is on, never a negative distance.
std::string marginText(const Wording& words, double margin, bool fwdLimit) {
  const char* inside = fwdLimit ? " aft of the forward limit" : " forward of the aft limit";
  const char* outside = fwdLimit ? " forward of the forward limit" : " aft of the aft limit";
  if (margin < 0) return words.arm(-margin) + outside;
  return words.arm(margin) + inside;
}

}  // namespace

std::vector<std::string> loadingLines(const Wording& words, const CgEnvelope& envelope,
                                      const LoadingSeen& loading) {
  const LoadTotals& totals = loading.totals;
  const Margins& margins = loading.margins;
  std::vector<std::string> lines;
  lines.reserve(4);
  lines.push_back(std::string(loading.what) + " weight " + words.weight(totals.weight) + ", CG " +
                  words.cg(totals.cg));
  if (loading.outcome.condition == LoadingCondition::OVER_GROSS) {
    lines.push_back("over the maximum gross weight by " + words.weight(-margins.weight) +
                    " (the maximum is " + words.weight(envelope.maxGrossWeight) +
                    "): the CG limits are not evaluated");
    lines.push_back("weight that must come off: " + words.weight(-margins.weight));
    return lines;
  }
  lines.push_back("limits at " + words.weight(totals.weight) + ": FWD " +
                  words.cg(loading.outcome.limits.fwd) + ", AFT " +
                  words.cg(loading.outcome.limits.aft));
  if (std::isnan(totals.cg)) {
    lines.push_back("no CG, so no margin to the limits");
  } else {
    lines.push_back("the CG is " + marginText(words, margins.fwd, true) + ", " +
                    marginText(words, margins.aft, false));
  }
  // Weight added to a loading outside its limits does not make it safe to fly: only say how
  // much may be added to one within them.
  if (loading.outcome.condition == LoadingCondition::SAFE) {
    lines.push_back("weight that can still be added: " + words.weight(margins.weight));
  }
  return lines;
}

std::string loadingCheckLine(const Wording& words, const CgEnvelope& envelope,
                             const LoadingCheck& check) {
  const LoadingSeen& loading = check.loading;
  std::string line = std::string(loadingName(check.which)) + ": " +
                     words.weight(loading.totals.weight) + ", CG " + words.cg(loading.totals.cg);
  if (check.againstEnvelope) line += ": " + conditionSentence(words, envelope, loading);
  if (check.maxWeight) {
    const double under = *check.maxWeight - loading.totals.weight;
    line += (check.againstEnvelope ? "; " : ": ") +
            (under >= 0 ? words.weight(under) + " under" : words.weight(-under) + " over") +
            " its maximum " + words.weight(*check.maxWeight);
  }
  return line;
}

std::string stationTag(const Station& station, double itemWeight) {
  if (!station.fuel) return station.name;
  return station.name + ", " + formatFixed(fuelVolume(*station.fuel, itemWeight), 1) + " " +
         station.fuel->unit;
}

std::string stationLine(const Wording& words, const Station& station, double weight) {
  std::string line = station.name + " at " + words.arm(station.arm) + ": " + words.weight(weight);
  if (station.fuel) {
    const FuelSpec& fuel = *station.fuel;
    const std::string unit = " " + fuel.unit;
    line += ", " + formatFixed(fuelVolume(fuel, weight), 1) + unit;
    if (fuel.taxi) {
      line += " (" + formatFixed(fuelVolume(fuel, weight) + *fuel.taxi, 1) + unit + " at the ramp)";
    }
    if (fuel.usable) line += " of " + formatFixed(*fuel.usable, 1) + unit + " usable";
  }
  if (station.max) line += " of its " + words.weight(*station.max);
  std::string over = stationOverText(words, station, weight);
  if (over.empty()) over = fuelOverText(words, station, weight);
  if (!over.empty()) line += ": OVER, " + over.substr(station.name.size() + 2);
  return line;
}

std::string burnText(const Wording& words, const Burn& burn) {
  std::string text = "through the burn: ";
  if (!burn.takeoffWithin) return text + "not within limits at takeoff";
  if (burn.unplaced) {
    return text + "within limits up to " + tenthsText(burn.unplaced->first - 1) + " " +
           words.units().weight + " burnt; from " + tenthsText(burn.unplaced->first) + " " +
           words.units().weight +
           " on, only evaluating each tenth tells its condition, and "
           "there are more tenths than are evaluated: it cannot be placed exactly";
  }
  const std::string everyTenth =
      "within limits at every tenth of a " + words.units().weight + " burnt";
  if (!burn.leaves) return text + everyTenth;
  const std::string how = conditionWords(burn.leaves->condition);
  if (burn.leaves->atLanding) {
    return text + everyTenth + ", and outside only with the whole burn, at landing: " + how;
  }
  return text + "leaves the limits at " + words.weight(burn.leaves->burnt) + " burnt: " + how;
}

std::string roomText(const Wording& words, const Room& room) {
  const std::string unit = " " + words.units().weight;
  if (room.unplaced) {
    return "cannot be placed exactly: from " + tenthsText(room.unplaced->first) + unit +
           " added on, only evaluating each tenth tells its condition, and there are more "
           "tenths than are evaluated";
  }
  if (!room.most) return "no weight added here brings the loading within limits";
  if (room.cappedBy != Room::Cap::kNone) {
    std::string cap;
    switch (room.cappedBy) {
      case Room::Cap::kStationMax:
        cap = ": the station's " + words.weight(room.capWeight) + " maximum stops it";
        break;
      case Room::Cap::kFuelUsable:
        cap = ": the station's " + words.weight(room.capWeight) + " of usable fuel stops it";
        break;
      case Room::Cap::kZeroFuel:
        cap = ": the zero fuel loading stops it; " + tenthsText(*room.most + 1) + unit +
              " puts it " + conditionWords(room.capCondition.value_or(LoadingCondition::SAFE));
        break;
      case Room::Cap::kMaxZeroFuel:
        cap = ": the maximum zero fuel weight " + words.weight(room.capWeight) + " stops it";
        break;
      case Room::Cap::kMaxRamp:
        cap = ": the maximum ramp weight " + words.weight(room.capWeight) + " stops it";
        break;
      case Room::Cap::kNone:
        break;
    }
    if (room.within) return "up to " + tenthsText(*room.most) + unit + " can be added" + cap;
    return "adding " + tenthsText(*room.least) + unit + " to " + tenthsText(*room.most) + unit +
           " brings the loading within limits" + cap;
  }
  const std::string stopped = room.stoppedBy ? "; " + tenthsText(*room.most + 1) + unit +
                                                   " puts it " + conditionWords(*room.stoppedBy)
                                             : "; no limit stops it within the weights counted";
  if (room.within && *room.most == 0) return "no weight can be added here" + stopped;
  if (room.within) return "up to " + tenthsText(*room.most) + unit + " can be added" + stopped;
  return "adding " + tenthsText(*room.least) + unit + " to " + tenthsText(*room.most) + unit +
         " brings the loading within limits" + stopped;
}

}  // namespace tolvane
