/*
 * Words the verdict section of the text report: the gross loading, the landing after a burn, and
 * the room for more weight at an arm. The classifying and searching are done before these
 * functions are called; here results are subtracted to give margins and matched to sentences.
 * Gross and landing share printLoading, so both read alike and get the same note below the minimum
 * weight. Lines go to the Printer in the order of the calls.
 */
#include "inspect/outcome_text.h"

#include <string>

#include "balance/envelope.h"

namespace tolvane {
namespace {

// What stops a loading: the limit its condition names.
std::string limitName(LoadingCondition condition) {
  // SAFE leaves the switch and gets "no limit", so the function returns a text for it too.
  switch (condition) {
    case LoadingCondition::OVER_GROSS:
      return "the maximum gross weight";
    case LoadingCondition::FWD_LOADED:
      return "the forward limit";
    case LoadingCondition::AFT_LOADED:
      return "the aft limit";
    case LoadingCondition::SAFE:
      break;
  }
  return "no limit";
}

// Counts of tenths are whole numbers; dividing by 10.0 rather than 10 keeps the fraction, so 1234
// becomes 123.4.
std::string tenthsText(std::int64_t tenths) {
  return weightText(static_cast<double>(tenths) / 10.0);
}

// One loading, gross or landing: its weight and CG, limits, margins and condition. A weight
// below the minimum gross weight lies outside what the envelope covers, though tolvane
// classifies it like any other: that is noted, and said beside the condition.
void printLoading(Printer& print, const char* what, const SheetsRead& read,
                  const LoadTotals& totals, const Classification& outcome) {
  const CgEnvelope& envelope = read.envelope;
  print.line(std::string("  ") + what + " weight " + print.weight(totals.weight) + ", CG " +
             print.cg(totals.cg));
  // For a loading over gross the CG limits were not evaluated, so outcome.limits must not be
  // printed in this branch.
  if (outcome.condition == LoadingCondition::OVER_GROSS) {
    print.line("  over the maximum gross weight " + print.weight(envelope.maxGrossWeight) + " by " +
               print.weight(totals.weight - envelope.maxGrossWeight) +
               ": the CG limits are not evaluated");
  } else {
    print.line("  limits at " + print.weight(totals.weight) + ": FWD " +
               print.cg(outcome.limits.fwd) + ", AFT " + print.cg(outcome.limits.aft));
    // Both margins are positive between the limits and the one that is broken turns negative: with
    // limits 35 and 47, a CG of 40 gives 5 and 7, and a CG of 34 gives -1 and 13.
    print.line("  margins: " + print.arm(totals.cg - outcome.limits.fwd) +
               " aft of the forward limit, " + print.arm(outcome.limits.aft - totals.cg) +
               " forward of the aft limit");
  }
  // At a maximum of 2550, a weight of 2600 gives -50 and is printed as 50 that must come off.
  // Exactly at the maximum, 0 can still be added.
  const double room = envelope.maxGrossWeight - totals.weight;
  print.line(room >= 0 ? "  weight that can still be added: " + print.weight(room)
                       : "  weight that must come off: " + print.weight(-room));
  const bool belowMinimum = totals.weight < envelope.minGrossWeight;
  if (belowMinimum) {
    print.note(kModelFileName, read.minGrossWeightPlace,
               std::string("the ") + what + " weight " + print.weight(totals.weight) +
                   " is below the minimum gross weight " + print.weight(envelope.minGrossWeight) +
                   ": the envelope does not cover it, whatever the condition says");
  }
  print.line(std::string("  condition: ") + conditionName(outcome.condition) +
             (belowMinimum ? " (below the minimum gross weight: outside the envelope)" : ""));
}

}  // namespace

void printOutcome(Printer& print, const SheetsRead& read, const Classification& outcome) {
  print.line("Outcome");
  printLoading(print, "gross", read, read.gross, outcome);
}

// `weight` and `arm` serve the heading alone; the landing's figures come from `burn`.
void printLanding(Printer& print, const SheetsRead& read, const Burn& burn, double weight,
                  double arm) {
  print.line("");
  print.line("Landing (burn " + print.weight(weight) + " at " + print.arm(arm) + ")");
  printLoading(print, "landing", read, burn.landing, burn.landingOutcome);
  // The order matters: a loading already outside at takeoff is reported as that, and `leaves` must
  // be known to hold something before the later branches read it.
  if (!burn.takeoffWithin) {
    print.line("  through the burn: not within limits at takeoff");
  } else if (!burn.leaves) {
    print.line("  through the burn: within limits at every tenth of a " + print.units().weight +
               " burnt");
  } else if (burn.leaves->atLanding) {
    print.line("  through the burn: within limits at every tenth of a " + print.units().weight +
               " burnt, and outside only with the whole burn, at landing: " +
               conditionName(burn.leaves->condition) + " (through " +
               limitName(burn.leaves->condition) + ")");
  } else {
    print.line("  through the burn: leaves the limits at " + print.weight(burn.leaves->burnt) +
               " burnt, " + conditionName(burn.leaves->condition) + " (through " +
               limitName(burn.leaves->condition) + ")");
  }
}

void printRoom(Printer& print, double arm, const Room& room) {
  print.line("");
  print.line("Room at " + print.arm(arm));
  // Must return here, since the code below reads room.most without asking again.
  if (!room.most) {
    print.line("  no weight added here brings the loading within limits");
    return;
  }
  const std::string unit = " " + print.units().weight;
  // Names the first weight that fails, one tenth above the most that fits: a most of 1200 tenths
  // gives "120.1 lb is", then the condition and its limit.
  const std::string stop = room.stoppedBy ? "; " + tenthsText(*room.most + 1) + unit + " is " +
                                                conditionName(*room.stoppedBy) + " (" +
                                                limitName(*room.stoppedBy) + " stops it)"
                                          : "; no limit stops it within the weights counted";
  if (room.within && *room.most == 0) {
    print.line("  no weight can be added here" + stop);
  } else if (room.within) {
    print.line("  up to " + tenthsText(*room.most) + unit + " can be added" + stop);
  } else {
    // The loading is outside now and weight here would bring it in, between a least and a most: 50
    // and 300 tenths read as adding 5 to 30. room.least must be set whenever room.most is and
    // room.within is false.
    print.line("  adding " + tenthsText(*room.least) + unit + " to " + tenthsText(*room.most) +
               unit + " brings the loading within limits" + stop);
  }
}

}  // namespace tolvane
