/*
 * Turns the results of an assessment (loadings, limits, burns, rooms, verdict reasons, ways back
 * and refused requests) into English text, returned as strings; nothing here prints or changes
 * what it is given. Weights and arms go through Wording, which supplies the units, while amounts
 * counted in tenths go through tenthsText. Longer texts are built from shorter ones: reasonText,
 * for one, calls conditionSentence, stationOverText and limitOverText. An empty string or list
 * means that there is nothing to say, and some callers test for it. Many functions use an index or
 * an optional that a kind field vouches for, so a reason, note or way must come from the very
 * assessment passed with it.
 */
#include "inspect/phrases.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "balance/limits.h"
#include "report/number_format.h"

namespace tolvane {

// Gives three lines: the weight range, then the forward and the aft limit. Both limits pass
// through one loop, so their wording cannot drift apart.
std::vector<std::string> envelopeLines(const Wording& words, const CgEnvelope& envelope) {
  std::vector<std::string> lines;
  lines.reserve(3);
  lines.push_back("gross weight " + weightText(envelope.minGrossWeight) + " to " +
                  words.weight(envelope.maxGrossWeight));
  const std::pair<const char*, LimitSide> sides[] = {{"forward", fwdSide(envelope)},
                                                     {"aft", aftSide(envelope)}};
  for (const auto& [name, side] : sides) {
    std::string line = std::string(name) + " limit " + words.arm(side.limit);
    // A side holds one limit up to its break weight and then runs straight to another at the
    // maximum. With a maximum of 2400, a break at 2000 gives both parts; a break at 2400 or more
    // leaves no sloping part to describe, so the limit is said to hold at every weight.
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

std::string flightHeading(const std::string& loadFile) {
  if (loadFile.empty()) return "Flight sheet (FLIGHT.dat)";
  return "Flight sheet (from " + loadFile + ")";
}

// The quoted count stands beside its value because the base changes what the digits mean: a count
// read in base 8 with the value 8 ends in "octal, 8 items". A base other than 16 or 8 is named
// decimal, and zero takes the plural.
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
  // The sign picks the side and is then dropped. A margin of exactly zero counts as inside. A NaN
  // margin would fail this test and read as inside too, so callers must deal with a missing CG
  // first, as loadingLines and nearerLimitText do.
  if (margin < 0) return words.arm(-margin) + outside;
  return words.arm(margin) + inside;
}

}  // namespace

// The names are lower case and carry no "weight" or "loading", because callers put them in
// mid-sentence and add that word themselves.
const char* loadingName(LoadingKind kind) {
  switch (kind) {
    case LoadingKind::kZeroFuel:
      return "zero fuel";
    case LoadingKind::kRamp:
      return "ramp";
    case LoadingKind::kTakeoff:
      return "takeoff";
    case LoadingKind::kLanding:
      return "landing";
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added. This return serves a value outside the enumeration.
  return "";
}

namespace {

// The loading's weight as its box and notes name it: the takeoff's is the "gross weight", as
// tolvane's own report says.
std::string weightName(LoadingKind kind) {
  // Only the takeoff differs from loadingName. reasonText and outsideText use loadingName
  // directly, so there the same weight is called the "takeoff weight".
  return kind == LoadingKind::kTakeoff ? "gross" : loadingName(kind);
}

// The maximum weight the profile sets for the loading `kind`, if it sets one.
std::optional<double> maximumWeightOf(const Assessment& assessment, LoadingKind kind) {
  // The first check of the kind decides, even when it has no maximum. An empty result therefore
  // means either no such check or a check without a maximum.
  for (const LoadingCheck& check : assessment.checks) {
    if (check.loading.kind == kind) return check.maxWeight;
  }
  return std::nullopt;
}

}  // namespace

// Gives three or four lines: the weight with its CG, the limits at that weight, the margins and,
// for some loadings, the weight left under a maximum. A loading over the gross weight takes a
// shorter way out, with the excess in place of limits and margins.
std::vector<std::string> loadingLines(const Wording& words, const Assessment& assessment,
                                      const Loading& loading) {
  const Envelope& envelope = assessment.envelope;
  const LoadTotals& totals = loading.totals;
  const Margins& margins = loading.margins;
  std::vector<std::string> lines;
  lines.reserve(4);
  lines.push_back(weightName(loading.kind) + " weight " + words.weight(totals.weight) + ", CG " +
                  words.cg(totals.cg));
  // The weight margin is negative here and is negated for print: a margin of -100 reads as over by
  // 100. The return matters, since the CG limits have not been evaluated for such a loading and
  // must not be printed.
  if (loading.outcome.condition == LoadingCondition::OVER_GROSS) {
    lines.push_back("over the maximum gross weight by " + words.weight(-margins.weight) +
                    " (the maximum is " + words.weight(envelope.maxWeight) +
                    "): the CG limits are not evaluated");
    lines.push_back("weight that must come off: " + words.weight(-margins.weight));
    return lines;
  }
  lines.push_back("limits at " + words.weight(totals.weight) + ": FWD " +
                  words.cg(loading.outcome.limits.fwd) + ", AFT " +
                  words.cg(loading.outcome.limits.aft));
  // A loading without weight has no CG (0/0), and its margins say nothing. The limits above are
  // still given, as they depend on the weight alone.
  if (std::isnan(totals.cg)) {
    lines.push_back("no CG, so no margin to the limits");
  } else {
    lines.push_back("the CG is " + marginText(words, margins.fwd, true) + ", " +
                    marginText(words, margins.aft, false));
  }
  // How far a loading within its limits lies under its maximum weight, named for what it is:
  // the rooms say what can be added. Nothing is added in flight: the landing's is the margin
  // under its own maximum, when the profile sets one.
  if (loading.outcome.condition == LoadingCondition::SAFE) {
    // Zero fuel, ramp and takeoff loadings are measured against the envelope's maximum. A landing
    // is measured against its own, and without one it gets no line at all.
    if (loading.kind != LoadingKind::kLanding) {
      lines.push_back("weight under the maximum gross weight: " + words.weight(margins.weight));
    } else if (const std::optional<double> max = maximumWeightOf(assessment, loading.kind)) {
      lines.push_back("weight under the maximum landing weight " + words.weight(*max) + ": " +
                      words.weight(*max - totals.weight));
    }
  }
  return lines;
}

// Builds one line from clauses that may be absent: the loading with its weight and CG, its
// condition when it is checked against the envelope, and its distance from its own maximum when it
// has one.
std::string loadingCheckLine(const Wording& words, const Envelope& envelope,
                             const LoadingCheck& check) {
  const Loading& loading = check.loading;
  std::string line = loadingName(loading.kind);
  if (check.wholeSheet) line += " (no fuel station in the profile: the whole sheet)";
  line += ": " + words.weight(loading.totals.weight) + ", CG " + words.cg(loading.totals.cg);
  if (check.againstEnvelope) line += ": " + conditionSentence(words, envelope, loading);
  // The separator depends on whether a condition came before. The larger weight goes first into
  // overAsPrinted, so the difference is never negative: 2410 against a maximum of 2420 swaps the
  // arguments and reads as 10 under, while 2430 reads as 10 over.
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

// Gives one margin where loadingLines gives both, for places with room for a single phrase.
std::string nearerLimitText(const Wording& words, const Assessment& assessment,
                            const Loading& loading) {
  // In these two cases there is no CG margin to compare, so the condition is told instead.
  if (loading.outcome.condition == LoadingCondition::OVER_GROSS || std::isnan(loading.totals.cg)) {
    return conditionSentence(words, assessment.envelope, loading);
  }
  // The smaller margin is the nearer limit inside, and the one crossed outside.
  const Margins& margins = loading.margins;
  // Comparing signed margins covers both situations. Inside, a forward margin of 2.14 and an aft
  // one of 1.10 pick the aft limit. Outside, -0.93 and 6.00 pick the forward limit, which is the
  // one crossed. A tie goes to the forward limit.
  return margins.fwd <= margins.aft ? marginText(words, margins.fwd, true)
                                    : marginText(words, margins.aft, false);
}

const char* lineMarkText(LineMark mark) {
  switch (mark) {
    case LineMark::kWithin:
      return "\u2713";
    case LineMark::kFwd:
      return "\u2717 FWD";
    case LineMark::kAft:
      return "\u2717 AFT";
    case LineMark::kOver:
      return "\u2717 over";
    case LineMark::kLeaves:
      return "\u2717 leaves";
    case LineMark::kCheck:
      return "! check";
    // No mark is empty text, the same as for a value outside the enumeration.
    case LineMark::kNone:
      break;
  }
  return "";
}

// A fuel item gets its volume beside the name: with a density of 6, a weight of 120 adds "20.0"
// and the tank's unit. The volume is that of this item, not of all the fuel at the station.
std::string stationTag(const Station& station, double itemWeight) {
  if (!station.fuel) return station.name;
  return station.name + ", " + formatFixed(fuelVolume(*station.fuel, itemWeight), 1) + " " +
         station.fuel->unit;
}

// Describes the weight on a station in every case, and ends with an OVER clause when a limit is
// exceeded. The volume comes from the takeoff weight on the sheet; with taxi fuel the ramp volume
// follows in brackets, since the usable limit applies to that larger amount.
std::string stationLine(const Wording& words, const Station& station, double weight) {
  std::string line = station.name + " at " + words.arm(station.arm) + ": " + words.weight(weight);
  if (station.fuel) {
    const FuelSpec& fuel = *station.fuel;
    const std::string unit = " " + fuel.unit;
    line += ", " + formatFixed(fuelVolume(fuel, weight), 1) + unit;
    if (fuel.taxi) {
      line += " (" + formatFixed(rampVolume(fuel, weight), 1) + unit + " at the ramp)";
    }
    if (fuel.usable) line += " of " + formatFixed(*fuel.usable, 1) + unit + " usable";
  }
  if (station.max) line += " of its " + words.weight(*station.max);
  // The station's own maximum comes first, and the usable fuel is looked at only when that one
  // holds. A station over both is therefore reported here by its weight alone.
  std::string over = stationOverText(words, station, weight);
  if (over.empty()) over = fuelOverText(words, station, weight);
  // Both texts start with the station's name and ": ", which this line already gave, so that many
  // characters are cut: for a name of 4 letters, 6. Changing the start of stationOverText or
  // fuelOverText means changing this cut as well.
  if (!over.empty()) line += ": OVER, " + over.substr(station.name.size() + 2);
  return line;
}

// The limit's stations are indices into profile.stations and are not checked, so the limit must
// belong to this profile. Two stations A and B give "NAME (A, B)".
std::string limitLabel(const Profile& profile, const CombinedLimit& limit) {
  std::string label = limit.name + " (";
  for (std::size_t i = 0; i < limit.stations.size(); ++i) {
    if (i > 0) label += ", ";
    label += profile.stations[limit.stations[i]].name;
  }
  return label + ")";
}

// Empty unless the stations together are over. The test and the printed excess come from the same
// pair of helpers as in limitLine, so the two texts agree on whether the limit is exceeded.
std::string limitOverText(const Wording& words, const Profile& profile, const CombinedLimit& limit,
                          double weight) {
  if (!moreAsPrinted(weight, limit.max)) return "";
  return limitLabel(profile, limit) + ": " + words.weight(weight) + " together, " +
         overAsPrinted(weight, limit.max) + " " + words.units().weight + " over its " +
         words.weight(limit.max);
}

// Unlike limitOverText, this gives a line whether or not the limit holds, and adds the excess at
// its end.
std::string limitLine(const Wording& words, const Profile& profile, const CombinedLimit& limit,
                      double weight) {
  std::string line = limitLabel(profile, limit) + ": " + words.weight(weight) + " of its " +
                     words.weight(limit.max) + " together";
  if (moreAsPrinted(weight, limit.max)) {
    line += ": OVER, " + overAsPrinted(weight, limit.max) + " " + words.units().weight + " over";
  }
  return line;
}

// The cases run from the least known to the most: a start already outside, a burn that could not
// be followed to its end, a burn within limits all along, one that is outside just at landing, and
// one that leaves earlier. An empty `leg` means a single burn, whose start is the takeoff itself.
std::string burnText(const Wording& words, const Burn& burn, const std::string& leg) {
  std::string text = leg.empty() ? "through the burn: " : "through " + leg + ": ";
  if (!burn.takeoffWithin) {
    return text + (leg.empty() ? "not within limits at takeoff" : "not within limits at its start");
  }
  // Must come before the test of `leaves`: an unplaced burn may have no leaving point, and would
  // otherwise be called within limits at every tenth. `first` counts tenths, so 1357 reads "up to
  // 135.6 burnt; from 135.7 on", the first figure being the last amount known to be within.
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
  // The whole burn need not be a round number of tenths. A burn of 180.04 can be within limits at
  // 180.0 and outside at its very end, and then no tenth can be named as the point of leaving.
  if (burn.leaves->atLanding) {
    return text + everyTenth + ", and outside only with the whole burn, at landing: " + how;
  }
  return text + "leaves the limits at " + words.weight(burn.leaves->burnt) + " burnt: " + how;
}

namespace {

// What stops a room: "the station's 120.0 lb maximum stops it".
std::string capText(const Wording& words, const Room& room) {
  const std::string unit = " " + words.units().weight;
  // Tells what one tenth more than the room would do: with `most` at 1356, what 135.7 makes of the
  // loading. It is joined to the zero fuel and landing caps, where a condition says which limit is
  // crossed; the caps on a weight or volume name their maximum instead.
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
    case Room::Cap::kCombinedLimit:
      return "the combined limit " + room.capLimit + ", " + words.weight(room.capWeight) +
             " together, stops it";
    case Room::Cap::kOtherStation:
    case Room::Cap::kNone:
      break;
  }
  return "";
}

// What stays outside whatever weight is added at the station.
std::string blockedText(const Wording& words, const Room& room) {
  // The condition is put in brackets for the zero fuel and landing loadings, the two that can fail
  // on the CG. For the others the maximum already says what is exceeded.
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
    case Room::Cap::kCombinedLimit:
      return "the stations of the combined limit " + room.capLimit + " stay over its " +
             words.weight(room.capWeight) + " together";
    case Room::Cap::kNone:
      break;
  }
  return "";
}

}  // namespace

namespace {
// Declared ahead so that roomText can call it. Blocks of the unnamed namespace in one source file
// are the same namespace, so this matches the definition further down.
std::string roomAnswer(const Wording& words, const Room& room);
}  // namespace

// Adds the warning about an arm without a station after the answer, whichever answer that is, so
// roomAnswer need not repeat it at each of its returns.
std::string roomText(const Wording& words, const Room& room) {
  std::string text = roomAnswer(words, room);
  if (room.atNoStation) {
    text += "; " + words.arm(room.arm) +
            " is no station of the profile: an item loaded there is a note, to check";
  }
  return text;
}

namespace {

// Settles first whether the room is known, then whether there is one at all, and last what ends
// it. The loading's present state picks the wording: a loading already within limits has room "up
// to" an amount, while one outside needs a range that brings it back.
std::string roomAnswer(const Wording& words, const Room& room) {
  const std::string unit = " " + words.units().weight;
  if (room.unplaced) {
    return "cannot be placed exactly: from " + tenthsText(room.unplaced->first) + unit +
           " added on, only evaluating each tenth tells its condition, and there are more "
           "tenths than are evaluated";
  }
  // A room needs both ends. Without a cap the loading itself cannot be helped from this place;
  // with one, some other check fails whatever is added, and blockedText names it.
  if (!room.most || !room.least) {
    if (room.cappedBy == Room::Cap::kNone) {
      return "no weight added here brings the loading within limits";
    }
    return "no weight added here brings every loading within limits: " + blockedText(words, room);
  }
  // A weight of fuel with its volume beside it, in the tanks' unit, to the tenth that keeps the
  // room: the least rounded up, the most down, so that the volume loaded is within as well.
  const FuelSpec* fuel =
      room.station != nullptr && room.station->fuel ? &*room.station->fuel : nullptr;
  // Rounding goes towards the inside of the range. With a density of 6, a weight of 100.0 is 16.67
  // in volume: as the most it shows 16.6, which weighs 99.6, and as the least it shows 16.7, which
  // weighs 100.2. Rounding to the nearest would give 16.7 for the most as well, and that volume is
  // too heavy.
  const auto amount = [&](std::int64_t tenths, bool up) {
    std::string text = tenthsText(tenths) + unit;
    // Nothing is added for other stations, nor for a weight of zero.
    if (fuel == nullptr || tenths == 0) return text;
    const double volume = fuelVolume(*fuel, static_cast<double>(tenths) / 10.0) * 10;
    const double shown = (up ? std::ceil(volume) : std::floor(volume)) / 10;
    return text + " (" + formatFixed(shown, 1) + " " + fuel->unit + ")";
  };
  // This text and the range below are both built before the choice between them, which reads both
  // ends of the room. The test above has made sure that both are set.
  const std::string upTo = "up to " + amount(*room.most, false) + " can be added";
  const std::string range =
      "adding " + amount(*room.least, true) + " to " + amount(*room.most, false) + " brings";
  if (room.cappedBy != Room::Cap::kNone) {
    const std::string cap = ": " + capText(words, room);
    // Zero has to be caught before "up to", which would otherwise offer to add nothing. A loading
    // outside its limits falls through to the range: a least of 50 and a most of 356 read as
    // adding 5.0 to 35.6.
    if (room.within && *room.most == 0) return "no weight can be added here" + cap;
    if (room.within) return upTo + cap;
    return range + " every loading within limits" + cap;
  }
  // No other check caps the room here, so the end is either a limit of the loading itself, crossed
  // one tenth past `most`, or the end of the weights that were counted. The second is not a claim
  // that more would be allowed.
  const std::string stopped = room.stoppedBy ? "; " + tenthsText(*room.most + 1) + unit +
                                                   " puts it " + conditionWords(*room.stoppedBy)
                                             : "; no limit stops it within the weights counted";
  if (room.within && *room.most == 0) return "no weight can be added here" + stopped;
  if (room.within) return upTo + stopped;
  return range + " the loading within limits" + stopped;
}

}  // namespace

// Gives a phrase without a capital or full stop, as callers put it after "is" or a colon.
std::string conditionSentence(const Wording& words, const Envelope& envelope,
                              const Loading& loading) {
  // One number serves three cases and its unit depends on the condition: a weight when over gross,
  // an arm when forward or aft of a limit. The switch below therefore has to choose between
  // words.weight and words.arm.
  const double by = exceedance(loading.outcome, loading.totals, envelope.maxWeight);
  // No weight (0/0) gives no CG: no distance from a limit can be said.
  if (std::isnan(loading.totals.cg) && loading.outcome.condition != LoadingCondition::OVER_GROSS) {
    // Without a CG the condition is passed on as classified, with the weight as the explanation.
    // An over gross loading is kept out of this branch, since its excess is a weight and needs no
    // CG.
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
  return "";
}

namespace {

// A leg's amount and place: "30.0 gal, 180.0 lb at 48.00 in"; a burn asked by volume is given by
// its volume, as asked, and its weight.
std::string legAmount(const Wording& words, const Assessment& assessment, std::size_t i) {
  const Burn& burn = assessment.burns[i];
  std::string amount = words.weight(burn.weight);
  // burnsAsked runs parallel to the burns. The bounds test lets a burn without an entry there be
  // told by its weight alone.
  if (i < assessment.burnsAsked.size() && assessment.burnsAsked[i].byVolume) {
    const BurnAsked& asked = assessment.burnsAsked[i];
    amount = formatFixed(asked.volume, 1) + " " + asked.unit + ", " + amount;
  }
  return amount + " at " + words.arm(burn.arm);
}

}  // namespace

// Joins the legs in the order they are flown, for example "Landing (burn 30.0 gal, 180.0 lb at
// 48.00 in; then 60.0 lb at 95.00 in)".
std::string landingHeading(const Wording& words, const Assessment& assessment) {
  std::string legs;
  for (std::size_t i = 0; i < assessment.burns.size(); ++i) {
    legs += (i == 0 ? "" : "; then ") + legAmount(words, assessment, i);
  }
  return "Landing (burn " + legs + ")";
}

std::vector<std::string> burnLines(const Wording& words, const Assessment& assessment) {
  const std::vector<Burn>& burns = assessment.burns;
  // A single burn is not called a leg. With several, burnsAsked must hold an entry for each burn,
  // because the loop reads the station's name from it; legs are numbered from 1 in the text and
  // from 0 in the index.
  if (burns.size() == 1) return {burnText(words, burns.front())};
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < burns.size(); ++i) {
    const BurnAsked& asked = assessment.burnsAsked[i];
    const std::string from = asked.station != nullptr ? " from " + asked.station->name : "";
    lines.push_back(burnText(words, burns[i], "leg " + std::to_string(i + 1) + from));
  }
  return lines;
}

std::string roomHeading(const Wording& words, const Room& room) {
  if (room.station == nullptr) return "Room at " + words.arm(room.arm);
  return "Room at " + room.station->name + " (" + words.arm(room.arm) + ")";
}

// Empty when the station has no maximum or is not over it; stationLine relies on that to decide
// whether to go on to the fuel.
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
  const double ramp = rampVolume(fuel, weight);
  // The weight passed in is the takeoff fuel, yet the text is about the ramp. With a density of 6,
  // a weight of 282 is a volume of 47.0; taxi fuel of 1.5 makes 48.5, which weighs 291 and is 0.5
  // over a usable 48.0, although the takeoff fuel alone would fit.
  if (!fuelOverUsable(fuel, weight)) return "";
  const std::string unit = " " + fuel.unit;
  return station.name + ": " + formatFixed(ramp, 1) + unit + " (" +
         words.weight(ramp * fuel.density) + ") at the ramp" +
         (fuel.taxi ? " (with " + formatFixed(*fuel.taxi, 1) + unit + " to taxi)" : "") + ", " +
         overAsPrinted(ramp, *fuel.usable) + unit + " over its " + formatFixed(*fuel.usable, 1) +
         unit + " usable";
}

namespace {

// Points keep the order of the line, as in "40.00 in at 1500.0 lb, 42.00 in at 2400.0 lb". A line
// without points gives empty text.
std::string pointsText(const Wording& words, const LimitLine& line) {
  std::string text;
  for (const LimitPoint& point : line) {
    text += (text.empty() ? "" : ", ") + words.arm(point.cg) + " at " + words.weight(point.weight);
  }
  return text;
}

// How far apart two limits are; never "0.00 in" for limits that differ.
std::string apart(const Wording& words, double by) {
  const std::string text = words.arm(by);
  // Comparing the printed texts catches any difference that rounds to zero at the precision in
  // use. With two decimals, 0.003 prints like zero and becomes "less than 0.01".
  return text == words.arm(0.0)
             ? "less than " + words.arm(std::pow(10.0, -armDecimals(words.units())))
             : text;
}

// Why the loadings are outside an envelope beside the one flown: the first check that fails.
std::string outsideText(const Wording& words, const EnvelopeBeside& beside) {
  // The takeoff first, as the verdict gives it, then the other loadings in flight order.
  std::vector<const LoadingCheck*> checks;
  // The takeoff is put in front and the others are appended, so zero fuel, ramp, takeoff, landing
  // becomes takeoff, zero fuel, ramp, landing. The list holds pointers into `beside.checks`, which
  // outlives it.
  for (const LoadingCheck& check : beside.checks) {
    if (check.loading.kind == LoadingKind::kTakeoff) checks.insert(checks.begin(), &check);
    if (check.loading.kind != LoadingKind::kTakeoff) checks.push_back(&check);
  }
  for (const LoadingCheck* const checked : checks) {
    const LoadingCheck& check = *checked;
    const Loading& loading = check.loading;
    const std::string name = loadingName(loading.kind);
    const double weight = loading.totals.weight;
    // An excess over the envelope's maximum weight is told as a weight, before the CG conditions.
    // The loading's own maximum comes last and is reached when the envelope is satisfied or does
    // not apply to this check.
    if (check.againstEnvelope && loading.outcome.condition == LoadingCondition::OVER_GROSS) {
      return "the " + name + " weight " + words.weight(weight) + " is " +
             overAsPrinted(weight, beside.envelope->maxWeight) + " " + words.units().weight +
             " over its " + words.weight(beside.envelope->maxWeight);
    }
    if (check.againstEnvelope && loading.outcome.condition != LoadingCondition::SAFE) {
      return "the " + name + " loading is " + conditionSentence(words, *beside.envelope, loading);
    }
    if (check.maxWeight && moreAsPrinted(weight, *check.maxWeight)) {
      std::string text = "the " + name + " weight " + words.weight(weight) + " is " +
                         overAsPrinted(weight, *check.maxWeight) + " " + words.units().weight;
      text += " over its maximum " + name;
      text += " weight " + words.weight(*check.maxWeight);
      return text;
    }
  }
  // Reached when no check fails. categoryText asks for a reason only after one has failed.
  return "";
}

}  // namespace

std::string envelopeText(const Wording& words, const Envelope& envelope) {
  return envelope.name + ": forward " + pointsText(words, envelope.forward) + "; aft " +
         pointsText(words, envelope.aft) + "; maximum takeoff weight " +
         words.weight(envelope.maxWeight);
}

std::string categoryText(const Wording& words, const Assessment& assessment) {
  // Without named envelopes in a profile there is no category to speak of, and the empty text says
  // so.
  if (assessment.profile == nullptr || assessment.profile->envelopes.empty()) return "";
  std::string text = "flown as " + assessment.envelope.name;
  for (const EnvelopeBeside& beside : assessment.beside) {
    // Every check has to pass for an envelope to count as also within; a single failure turns the
    // phrase into "outside", with the reason from outsideText.
    bool within = true;
    for (const LoadingCheck& check : beside.checks) within = within && checkPasses(check);
    text += within ? "; also within " + beside.envelope->name
                   : "; outside " + beside.envelope->name + ": " + outsideText(words, beside);
  }
  return text;
}

// modelComparison must be set and `index` must be within its `looser` list, as neither is checked
// here. A kModelLooser note brings the index through checkNoteText.
std::string looserText(const Wording& words, const Assessment& assessment, std::size_t index) {
  const Looser& looser = assessment.modelComparison->looser[index];
  const std::string& name = assessment.profile->envelopes.front().name;
  const std::string risk = ": tolvane can call SAFE a loading that " + name + " does not allow";
  switch (looser.where) {
    case Looser::Where::kForward:
      // The forward limit is the looser one when it lies at a smaller arm, so the difference is
      // flown minus model: 40.00 and 39.50 give 0.50.
      return "MODEL.dat's forward limit at " + words.weight(looser.weight) + " is " +
             words.arm(looser.model) + ", " + apart(words, looser.flown - looser.model) +
             " forward of " + name + "'s " + words.arm(looser.flown) + risk;
    case Looser::Where::kAft:
      // At the aft end the looser limit lies at the larger arm, and the subtraction turns round:
      // 48.20 in the model and 47.90 flown give 0.30.
      return "MODEL.dat's aft limit at " + words.weight(looser.weight) + " is " +
             words.arm(looser.model) + ", " + apart(words, looser.model - looser.flown) +
             " aft of " + name + "'s " + words.arm(looser.flown) + risk;
    case Looser::Where::kMaxWeight:
      return "MODEL.dat's maximum gross weight " + words.weight(looser.model) + " is " +
             overAsPrinted(looser.model, looser.flown) + " " + words.units().weight + " above " +
             name + "'s maximum takeoff weight " + words.weight(looser.flown) + risk;
  }
  return "";
}

std::string tighterText(const Assessment& assessment) {
  const std::optional<Comparison>& comparison = assessment.modelComparison;
  // A single looser place silences this text, even when the model is tighter elsewhere, because
  // "lies within" would then be false. looserText covers that case.
  if (!comparison || !comparison->looser.empty() || !comparison->tighter) return "";
  const std::string& name = assessment.profile->envelopes.front().name;
  return "MODEL.dat's envelope lies within " + name +
         "'s: tolvane may call a loading outside that " + name + " allows";
}

const char* checkNoteFile(const Assessment& assessment, const CheckNote& note) {
  // For a note on the profile the pointer leads into the assessment's own string. It holds only
  // while the assessment lives and its profileName is unchanged.
  return note.inProfile ? assessment.profileName.c_str() : inputFileName(note.file);
}

std::string checkNoteText(const Wording& words, const Assessment& assessment,
                          const CheckNote& note) {
  // Notes are about the takeoff unless they are marked as the landing's. A landing note falls back
  // to the takeoff when there is no landing, so the reference is valid in every case.
  const Loading& loading = note.loading == LoadingKind::kLanding && assessment.landing
                               ? *assessment.landing
                               : assessment.takeoff;
  switch (note.kind) {
    case NoteKind::kBelowMinimum:
      return "the " + weightName(loading.kind) + " weight " + words.weight(loading.totals.weight) +
             " is below the minimum gross weight " + words.weight(assessment.envelope.minWeight) +
             ": the envelope does not cover it, whatever the condition says";
    case NoteKind::kUnits: {
      // The width is taken at this loading's own weight, since the limits change with weight. For
      // limits at 40.00 and 45.00 it is 5.00, and the sentence then speaks of a CG more than 50
      // outside them.
      const double width = loading.outcome.limits.aft - loading.outcome.limits.fwd;
      return "the gross CG " + words.arm(loading.totals.cg) +
             " lies more than 10 times the envelope's width (" + words.arm(width) +
             ") outside its limits; hint: are the three files in the same units? the "
             "envelope's, the aircraft's and the flight's weights and arms must be";
    }
    case NoteKind::kBurnBeyondSheet: {
      const BurnAsked& burn = assessment.burnsAsked[note.index];
      // Legs at one arm draw on the same load, so they are counted together. Legs of 60 and 50 at
      // an arm where the sheet loads 100 would each fit alone, but read as burns of 110 together,
      // more than 100. note.index counts in both burnsAsked and sheetAtBurnArms.
      const auto [burnt, legs] = legsAtArm(assessment.burnsAsked, note.index);
      return (legs > 1 ? "the burns of " + words.weight(burnt) + " together"
                       : "the burn of " + words.weight(burnt)) +
             " at " + words.arm(burn.arm) + " " + (legs > 1 ? "are" : "is") + " more than the " +
             words.weight(assessment.sheetAtBurnArms[note.index]) + " that the sheet loads at " +
             words.arm(burn.arm);
    }
    case NoteKind::kModelLooser:
      return looserText(words, assessment, note.index);
    // Kinds without a sentence here give empty text.
    default:
      break;
  }
  return "";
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

namespace {

// "from 120.0 lb to 135.7 lb burnt": where the rounding alone decides.
std::string unplacedText(const Wording& words, const Unplaced& unplaced, const char* done) {
  // Both ends count tenths, and `done` supplies the verb, "burnt" for a burn and "added" for a
  // room. The upper end is a bound on the doubtful stretch, hence "at the most".
  return "from " + tenthsText(unplaced.first) + " " + words.units().weight + " " + done +
         " on (to " + tenthsText(unplaced.last) + " " + words.units().weight +
         " at the most) only evaluating each tenth tells its condition (the CG lies within the "
         "rounding of a limit, or the numbers are too large to bound it), and there are more "
         "tenths than inspect evaluates";
}

// Finds the loading that a reason speaks of: the landing first, then the one in the checks, and
// the takeoff when neither is there. It returns a reference into the assessment, so the assessment
// must outlive its use.
const Loading& loadingIn(const Assessment& assessment, LoadingKind kind) {
  if (kind == LoadingKind::kLanding && assessment.landing) return *assessment.landing;
  for (const LoadingCheck& check : assessment.checks) {
    if (check.loading.kind == kind) return check.loading;
  }
  return assessment.takeoff;
}

}  // namespace

// The sentence for one reason behind the verdict. What `reason.index` counts depends on `why`:
// burns for the burn reasons, stations for the station and fuel reasons, combined limits or rooms
// for theirs. A reason that needs no index leaves it unread.
std::string reasonText(const Wording& words, const Assessment& assessment,
                       const VerdictReason& reason) {
  const Envelope& envelope = assessment.envelope;
  const Loading& loading = loadingIn(assessment, reason.loading);
  const std::string name = loadingName(reason.loading);
  // This and the next are functions rather than values, because the index is a station's in just
  // two of the cases. Evaluated up front, they would read the wrong entry, or follow a null
  // profile, for the other reasons.
  const auto station = [&]() -> const Station& {
    return assessment.profile->stations[reason.index];
  };
  const auto stationWeight = [&] { return assessment.stations.weights[reason.index]; };
  switch (reason.why) {
    case VerdictWhy::kTakeoffOutside:
    case VerdictWhy::kLandingOutside:
    case VerdictWhy::kZeroFuelOutside:
      // Three reasons share this sentence, as the name and the loading both come from
      // `reason.loading`.
      return "the " + name + " loading is " + conditionSentence(words, envelope, loading);
    case VerdictWhy::kLeavesInBurn: {
      // The reason vouches for `leaves`, which is read without a test. The leg is named just when
      // there are several.
      const Burn& burn = assessment.burns[reason.index];
      return std::string("the loading leaves its limits during the burn") +
             (assessment.burns.size() > 1 ? ", in leg " + std::to_string(reason.index + 1) : "") +
             ": at " + words.weight(burn.leaves->burnt) + " burnt it is " +
             conditionWords(burn.leaves->condition);
    }
    case VerdictWhy::kOverMaxWeight: {
      // Looked up again because the reason carries no maximum. The zero stands in for an empty
      // optional, which a reason of this kind should not meet.
      const double max = maximumWeightOf(assessment, reason.loading).value_or(0.0);
      return "the " + name + " weight " + words.weight(loading.totals.weight) + " is " +
             overAsPrinted(loading.totals.weight, max) + " " + words.units().weight +
             " over the maximum " + name + " weight " + words.weight(max);
    }
    case VerdictWhy::kBelowMinimum:
      return "the " + name + " weight " + words.weight(loading.totals.weight) +
             " is below the envelope's minimum gross weight " + words.weight(envelope.minWeight) +
             ": the envelope does not cover it";
    case VerdictWhy::kStationOverMax:
      return stationOverText(words, station(), stationWeight());
    case VerdictWhy::kFuelOverUsable:
      return fuelOverText(words, station(), stationWeight());
    case VerdictWhy::kLimitOverMax: {
      const Profile& profile = *assessment.profile;
      const CombinedLimit& limit = profile.limits[reason.index];
      // The weight is summed again from the sheet's station weights, so the text needs no total
      // from the caller.
      return limitOverText(words, profile, limit, limitWeight(limit, assessment.stations.weights));
    }
    case VerdictWhy::kReadingNotes:
      return counted(static_cast<std::uint64_t>(reason.count), "note") + " on the input: check " +
             (reason.count == 1 ? "it" : "each") + " before trusting the outcome";
    case VerdictWhy::kBurnUnplaced:
      return std::string("the burn cannot be placed exactly") +
             (assessment.burns.size() > 1 ? ", in leg " + std::to_string(reason.index + 1) : "") +
             ": " + unplacedText(words, *assessment.burns[reason.index].unplaced, "burnt");
    case VerdictWhy::kRoomUnplaced: {
      const Room& room = assessment.rooms[reason.index];
      return "the room at " + words.arm(room.arm) +
             " cannot be placed exactly: " + unplacedText(words, *room.unplaced, "added");
    }
  }
  return "";
}

namespace {

// The ways back the verdict shows: the smallest, as a pilot weighs a few.
constexpr std::size_t kWaysShown = 3;

// A place of a way: the station's name, or the arm without stations.
std::string placeName(const Wording& words, const WayPlace& place) {
  return place.station != nullptr ? place.station->name : words.arm(place.arm);
}

// What stays outside, "stays" so when it was before the change, "is then" so when the change
// makes it.
std::string staysText(const Wording& words, const Assessment& assessment, const Stays& stays) {
  // The difference tells the user whether the change failed to cure something or caused it.
  const std::string is = stays.before ? " stays " : " is then ";
  const auto overMax = [&](LoadingKind kind) {
    const std::string name = loadingName(kind);
    return "the " + name + " weight" + is + "over its maximum " +
           words.weight(maximumWeightOf(assessment, kind).value_or(0.0));
  };
  const Profile* profile = assessment.profile;
  switch (stays.what) {
    // For the takeoff the text says just "the loading", as a way back changes what is loaded and
    // this is the loading it sets out to mend.
    case Outside::kTakeoff:
      return "the loading" + is + conditionWords(stays.condition);
    case Outside::kZeroFuel:
      return "the zero fuel loading" + is + conditionWords(stays.condition);
    case Outside::kLanding:
      // The landing has two forms of failure: the loading may cross a limit on the way, or be
      // outside at the end. The first also needs "still" or "then" in place of `is`, because its
      // verb is "leaves".
      if (stays.duringBurn) {
        return std::string("the loading ") + (stays.before ? "still" : "then") +
               " leaves its limits during the burn: " + conditionWords(stays.condition);
      }
      return "the landing after the burn" + is + conditionWords(stays.condition);
    case Outside::kBurn: {
      // With several legs the plan is named as a whole and no leg is singled out. Otherwise
      // front() is read, so there must be a burn for this case.
      if (assessment.burnsAsked.size() > 1) return "the burn plan takes more than would be left";
      const BurnAsked& burn = assessment.burnsAsked.front();
      return "the burn of " + words.weight(burn.weight) + " takes more than would be left at " +
             (burn.station != nullptr ? burn.station->name : words.arm(burn.arm));
    }
    case Outside::kMaxZeroFuel:
      return overMax(LoadingKind::kZeroFuel);
    case Outside::kMaxRamp:
      return overMax(LoadingKind::kRamp);
    case Outside::kMaxLanding:
      return overMax(LoadingKind::kLanding);
    case Outside::kStationMax: {
      // `stays.index` counts stations here and for the usable fuel, but combined limits further
      // down. The profile is not tested for null, so these cases need one.
      const Station& station = profile->stations[stays.index];
      return station.name + is + "over its " + words.weight(station.max.value_or(0.0)) + " maximum";
    }
    case Outside::kFuelUsable: {
      const Station& station = profile->stations[stays.index];
      const FuelSpec& fuel = *station.fuel;
      return station.name + is + "over its " + formatFixed(fuel.usable.value_or(0.0), 1) + " " +
             fuel.unit + " usable";
    }
    case Outside::kCombinedLimit: {
      const CombinedLimit& limit = profile->limits[stays.index];
      return limitLabel(*profile, limit) + is + "over its " + words.weight(limit.max) + " together";
    }
  }
  return "";
}

// The way's places: "at Rear seats", or for a move "from Rear seats to Front seats".
std::string wayPlaces(const Wording& words, const WayBack& way) {
  if (!way.to) return "at " + placeName(words, way.from);
  return "from " + placeName(words, way.from) + " to " + placeName(words, *way.to);
}

}  // namespace

// A known obstacle is given before an unfinished search. The text is empty when there is neither,
// as for a way that has its amount.
std::string wayBackReason(const Wording& words, const Assessment& assessment, const WayBack& way) {
  if (way.stays) return staysText(words, assessment, *way.stays);
  if (!way.unplacedFrom) return "";
  const std::string ranOut = "the steps a run evaluates ran out";
  // Zero means that the search never began, so nothing can be claimed about any amount. Otherwise
  // the tenths below that point were tried without success: 250 reads "no amount below 25.0 does".
  if (*way.unplacedFrom == 0) return "not searched: " + ranOut;
  return "no amount below " + tenthsText(*way.unplacedFrom) + " " + words.units().weight +
         " does; from there on it was not searched: " + ranOut;
}

// A way has three possible endings: the search was cut short, no amount works, or an amount was
// found. A destination in `to` makes it a move; without one it is an off-load.
std::string wayBackText(const Wording& words, const Assessment& assessment, const WayBack& way) {
  // Comes before the test for an amount, since a way cut short has not shown that no amount works
  // and must not be worded as if it had.
  if (way.unplacedFrom) {
    const std::string action = way.to ? "move " : "off-load ";
    return action + wayPlaces(words, way) + ": " + wayBackReason(words, assessment, way);
  }
  if (!way.tenths) {
    const std::string amount = way.to ? "no amount moved " : "no amount ";
    return amount + wayPlaces(words, way) + " does: " + wayBackReason(words, assessment, way);
  }
  const std::string unit = " " + words.units().weight;
  // A move is told by weight alone, even from a fuel station; the volume below is for off-loads.
  if (way.to) {
    return "move " + tenthsText(*way.tenths) + unit + " from " + placeName(words, way.from) +
           " to " + placeName(words, *way.to);
  }
  std::string amount = tenthsText(*way.tenths) + unit;
  // Fuel is drained by volume: the volume, and the weight it takes off.
  if (way.volumeTenths && way.from.station != nullptr && way.from.station->fuel) {
    // The weight in brackets is that of the printed volume, not the amount in `tenths`, so that
    // the two figures belong together: at a density of 6, a volume of 5.2 goes with 31.2.
    amount = tenthsText(*way.volumeTenths) + " " + way.from.station->fuel->unit + " (" +
             tenthsText(way.volumeWeight) + unit + ")";
  }
  if (way.from.station == nullptr) return "off-load " + amount + " at " + words.arm(way.from.arm);
  return "off-load " + amount + " of " + way.from.station->name;
}

std::vector<std::string> waysBackLines(const Wording& words, const Assessment& assessment) {
  const std::vector<WayBack>& ways = assessment.waysBack;
  std::vector<std::string> lines;
  if (ways.empty()) return lines;
  // Those with an amount come first, smallest first.
  if (!ways.front().tenths) {
    // One search cut short is enough to weaken the claim from "no way does" to "none of those
    // searched does".
    const bool searched =
        std::none_of(ways.begin(), ways.end(), [](const WayBack& way) { return way.unplacedFrom; });
    lines.push_back(searched ? "no off-load at one station nor move brings every loading within "
                               "limits"
                             : "no off-load at one station nor move searched brings every "
                               "loading within limits, and not every one was searched to the end");
    return lines;
  }
  lines.emplace_back("ways back within limits:");
  // Stops at the first way without an amount as well as at the third way. Five ways of which two
  // have amounts give the heading and two lines.
  for (std::size_t i = 0; i < ways.size() && i < kWaysShown && ways[i].tenths; ++i) {
    lines.push_back(wayBackText(words, assessment, ways[i]));
  }
  return lines;
}

// Words the two refusals of a burn. Whatever is not kBurnPastEmpty is taken as more fuel than the
// station holds, so this must not be called for an assessment that was not refused.
std::string refusalText(const Wording& words, const Assessment& assessment) {
  const std::size_t leg = assessment.refusedLeg;
  const Burn& burn = assessment.burns[leg];
  if (assessment.refusal == Refusal::kBurnPastEmpty) {
    // A later leg starts from what the leg before it left. From a takeoff weight of 1500, a first
    // leg of 900 leaves 600; a second of 700 is then told as taking 600 to -100.
    const double before =
        leg == 0 ? assessment.takeoff.totals.weight : assessment.burns[leg - 1].landing.weight;
    return "tolvane-inspect: --burn " + words.weight(burn.weight) + " at " + words.arm(burn.arm) +
           " takes the weight of " + words.weight(before) + " to " +
           words.weight(burn.landing.weight) + ": a burn must leave some weight";
  }
  const BurnAsked& asked = assessment.burnsAsked[leg];
  const Station& station = *asked.station;
  const FuelSpec& fuel = *station.fuel;
  // The station's place in the list is found by subtracting pointers, which is defined just when
  // asked.station points into assessment.profile->stations. A copy of the station would not do.
  const double held =
      assessment.stations
          .weights[static_cast<std::size_t>(&station - assessment.profile->stations.data())];
  // The plan's legs from this station up to this one, together.
  const auto [burnt, legs] = legsFromStation(assessment.burnsAsked, leg);
  const double burnVolume = fuelVolume(fuel, burnt);
  const double heldVolume = fuelVolume(fuel, held);
  // In the unit the burn is asked in; the other unit beside it only where it tells the two
  // apart.
  const bool volumesDiffer = moreAsPrinted(burnVolume, heldVolume);
  // With a density of 6, a burn of 120.2 asked by weight against 120.0 held gives volumes that
  // both print as 20.0. Showing them would make the refusal look wrong, so the volume is left out.
  // For a burn asked by volume the same is done with the weights.
  const bool weightsDiffer = moreAsPrinted(burnt, held);
  // Both amounts in the sentence go through this, so they appear in the same form and can be
  // compared.
  const auto amount = [&](double weight, double volume) {
    const std::string inWeight = words.weight(weight);
    const std::string inVolume = formatFixed(volume, 1) + " " + fuel.unit;
    if (asked.byVolume) return weightsDiffer ? inVolume + " (" + inWeight + ")" : inVolume;
    return volumesDiffer ? inWeight + " (" + inVolume + ")" : inWeight;
  };
  return "tolvane-inspect: --burn " + amount(burnt, burnVolume) +
         (legs > 1 ? " (its legs from " + station.name + " together) is" : " is") +
         " more fuel than " + station.name + " holds: " + amount(held, heldVolume);
}

namespace {

// A name as typed on the command line, quoted: a control byte (an escape sequence would drive
// the terminal) as "\xHH", the rest as typed.
std::string typedName(const std::string& name) {
  std::string text = "\"";
  for (const char c : name) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for control
    // bytes below 0x20. Through unsigned char they are 0x80 and above and stay as typed.
    const auto byte = static_cast<unsigned char>(c);
    text += byte < 0x20 || byte == 0x7f ? printable(c) : std::string(1, c);
  }
  return text + "\"";
}

// The names there are, after the one most likely meant.
std::string namesText(const RequestFault& fault, const char* which) {
  // The text continues the caller's sentence, which has no full stop yet. With a suggestion the
  // question mark has ended it, so a space is enough before "Its"; without one the full stop is
  // added here. No suggestion and no names leave the sentence as it is.
  std::string text;
  if (!fault.suggestion.empty()) text += "; did you mean \"" + fault.suggestion + "\"?";
  if (!fault.names.empty()) {
    text += (fault.suggestion.empty() ? ". Its " : " Its ") + std::string(which) + " are ";
    for (std::size_t i = 0; i < fault.names.size(); ++i) {
      text += (i == 0 ? "\"" : ", \"") + fault.names[i] + "\"";
    }
  }
  return text;
}

}  // namespace

// These faults lie in how the request names things, so the text is built from the fault alone,
// without Wording or an assessment.
std::string requestFaultText(const RequestFault& fault) {
  switch (fault.why) {
    case RequestFault::Why::kNoSuchStation:
      return std::string("tolvane-inspect: ") + (fault.room ? "--room " : "--burn at ") +
             typedName(fault.name) + ": the profile has no station of that name" +
             namesText(fault, "stations");
    case RequestFault::Why::kNoSuchCategory:
      // An empty list means that there is no name to offer, so the answer explains which envelope
      // applies instead of asking for another spelling.
      if (fault.names.empty()) {
        return "tolvane-inspect: --category " + typedName(fault.name) +
               ": the profile gives no envelope by name; MODEL.dat's is the one flown";
      }
      return "tolvane-inspect: --category " + typedName(fault.name) +
             ": the profile has no envelope of that name" + namesText(fault, "envelopes");
    // A volume needs a density to become a weight, and each fuel station has its own. The count
    // tells the user why a name is needed; the case below is for a profile with no fuel station to
    // take it from.
    case RequestFault::Why::kVolumeNeedsName:
      return "tolvane-inspect: --burn by volume needs the fuel station's name, as --burn "
             "30gal@NAME: the profile has " +
             std::to_string(fault.fuelStations) + " of them";
    case RequestFault::Why::kVolumeNeedsFuel:
      return "tolvane-inspect: --burn by volume needs a fuel station in the profile, with its "
             "density";
  }
  return "";
}

}  // namespace tolvane
