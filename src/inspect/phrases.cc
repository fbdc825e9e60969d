#include "inspect/phrases.h"

#include <utility>

#include "balance/limits.h"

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

std::vector<std::string> loadingLines(const Wording& words, const CgEnvelope& envelope,
                                      const LoadingSeen& loading) {
  const LoadTotals& totals = loading.totals;
  const Margins& margins = loading.margins;
  std::vector<std::string> lines;
  lines.reserve(4);
  lines.push_back(std::string(loading.what) + " weight " + words.weight(totals.weight) + ", CG " +
                  words.cg(totals.cg));
  if (loading.outcome.condition == LoadingCondition::OVER_GROSS) {
    lines.push_back("over the maximum gross weight " + words.weight(envelope.maxGrossWeight) +
                    " by " + words.weight(-margins.weight) + ": the CG limits are not evaluated");
  } else {
    lines.push_back("limits at " + words.weight(totals.weight) + ": FWD " +
                    words.cg(loading.outcome.limits.fwd) + ", AFT " +
                    words.cg(loading.outcome.limits.aft));
    lines.push_back("margins: " + words.arm(margins.fwd) + " aft of the forward limit, " +
                    words.arm(margins.aft) + " forward of the aft limit");
  }
  lines.push_back(margins.weight >= 0
                      ? "weight that can still be added: " + words.weight(margins.weight)
                      : "weight that must come off: " + words.weight(-margins.weight));
  return lines;
}

std::string burnText(const Wording& words, const Burn& burn) {
  std::string text = "through the burn: ";
  if (!burn.takeoffWithin) return text + "not within limits at takeoff";
  const std::string everyTenth =
      "within limits at every tenth of a " + words.units().weight + " burnt";
  if (!burn.leaves) return text + everyTenth;
  const std::string how = conditionName(burn.leaves->condition) + std::string(" (through ") +
                          limitName(burn.leaves->condition) + ")";
  if (burn.leaves->atLanding) {
    return text + everyTenth + ", and outside only with the whole burn, at landing: " + how;
  }
  return text + "leaves the limits at " + words.weight(burn.leaves->burnt) + " burnt, " + how;
}

std::string roomText(const Wording& words, const Room& room) {
  if (!room.most) return "no weight added here brings the loading within limits";
  const std::string unit = " " + words.units().weight;
  const std::string stopped = room.stoppedBy ? "; " + tenthsText(*room.most + 1) + unit + " is " +
                                                   conditionName(*room.stoppedBy) + " (" +
                                                   limitName(*room.stoppedBy) + " stops it)"
                                             : "; no limit stops it within the weights counted";
  if (room.within && *room.most == 0) return "no weight can be added here" + stopped;
  if (room.within) return "up to " + tenthsText(*room.most) + unit + " can be added" + stopped;
  return "adding " + tenthsText(*room.least) + unit + " to " + tenthsText(*room.most) + unit +
         " brings the loading within limits" + stopped;
}

}  // namespace tolvane
