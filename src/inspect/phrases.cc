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
  std::string line = loadingName(check.which);
  if (check.wholeSheet) line += " (no fuel station in the profile: the whole sheet)";
  line += ": " + words.weight(loading.totals.weight) + ", CG " + words.cg(loading.totals.cg);
  if (check.againstEnvelope) line += ": " + conditionSentence(words, envelope, loading);
  if (check.maxWeight) {
    const double weight = loading.totals.weight;
    const double max = *check.maxWeight;
    const std::string unit = " " + words.units().weight;
    line += (check.againstEnvelope ? "; " : ": ") +
            (moreAsPrinted(weight, max) ? overAsPrinted(weight, max) + unit + " over"
                                        : overAsPrinted(max, weight) + unit + " under") +
            " its maximum " + words.weight(max);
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

namespace {

// What stops a room: "the station's 120.0 lb maximum stops it".
std::string capText(const Wording& words, const Room& room) {
  const std::string unit = " " + words.units().weight;
  const std::string past = room.most && room.capCondition
                               ? "; " + tenthsText(*room.most + 1) + unit + " puts it " +
                                     conditionWords(*room.capCondition)
                               : std::string();
  switch (room.cappedBy) {
    case Room::Cap::kStationMax:
      return "the station's " + words.weight(room.capWeight) + " maximum stops it";
    case Room::Cap::kFuelUsable:
      return "the tanks' " + formatFixed(room.capVolume, 1) + " " + room.capUnit +
             " usable stops it";
    case Room::Cap::kZeroFuel:
      return "the zero fuel loading stops it" + past;
    case Room::Cap::kMaxZeroFuel:
      return "the maximum zero fuel weight " + words.weight(room.capWeight) + " stops it";
    case Room::Cap::kMaxRamp:
      return "the maximum ramp weight " + words.weight(room.capWeight) + " stops it";
    case Room::Cap::kLanding:
      return "the landing after the burn stops it" + past;
    case Room::Cap::kMaxLanding:
      return "the maximum landing weight " + words.weight(room.capWeight) + " stops it";
    case Room::Cap::kOtherStation:
    case Room::Cap::kNone:
      break;
  }
  return "";
}

// What stays outside whatever weight is added at the station.
std::string blockedText(const Wording& words, const Room& room) {
  const std::string condition =
      room.capCondition ? " (" + conditionWords(*room.capCondition) + ")" : std::string();
  switch (room.cappedBy) {
    case Room::Cap::kStationMax:
      return "the station stays over its " + words.weight(room.capWeight) + " maximum";
    case Room::Cap::kFuelUsable:
      return "the tanks stay over their " + formatFixed(room.capVolume, 1) + " " + room.capUnit +
             " usable";
    case Room::Cap::kZeroFuel:
      return "the zero fuel loading stays outside its limits" + condition;
    case Room::Cap::kMaxZeroFuel:
      return "the zero fuel weight stays over its maximum " + words.weight(room.capWeight);
    case Room::Cap::kMaxRamp:
      return "the ramp weight stays over its maximum " + words.weight(room.capWeight);
    case Room::Cap::kLanding:
      return "the landing after the burn stays outside its limits" + condition;
    case Room::Cap::kMaxLanding:
      return "the landing weight stays over its maximum " + words.weight(room.capWeight);
    case Room::Cap::kOtherStation:
      return room.capStation + " stays over its maximum or its usable fuel";
    case Room::Cap::kNone:
      break;
  }
  return "";
}

}  // namespace

std::string roomText(const Wording& words, const Room& room) {
  const std::string unit = " " + words.units().weight;
  if (room.unplaced) {
    return "cannot be placed exactly: from " + tenthsText(room.unplaced->first) + unit +
           " added on, only evaluating each tenth tells its condition, and there are more "
           "tenths than are evaluated";
  }
  if (!room.most || !room.least) {
    if (room.cappedBy == Room::Cap::kNone) {
      return "no weight added here brings the loading within limits";
    }
    return "no weight added here brings every loading within limits: " + blockedText(words, room);
  }
  if (room.cappedBy != Room::Cap::kNone) {
    const std::string cap = ": " + capText(words, room);
    if (room.within && *room.most == 0) return "no weight can be added here" + cap;
    if (room.within) return "up to " + tenthsText(*room.most) + unit + " can be added" + cap;
    return "adding " + tenthsText(*room.least) + unit + " to " + tenthsText(*room.most) + unit +
           " brings every loading within limits" + cap;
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
