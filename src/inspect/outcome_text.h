// The outcome that tolvane-inspect prints: the verdict with its limits and margins, and the
// landing and the room at each station when asked.
#ifndef TOLVANE_INSPECT_OUTCOME_TEXT_H_
#define TOLVANE_INSPECT_OUTCOME_TEXT_H_

#include "balance/limits.h"
#include "inspect/planner.h"
#include "inspect/printer.h"
#include "inspect/reading.h"

namespace tolvane {

// "Outcome": the gross loading, its limits, margins and condition.
void printOutcome(Printer& print, const SheetsRead& read, const Classification& outcome);

// "Landing": the loading after burning `weight` at `arm`, and whether the loading stays within
// limits at every tenth of a lb of the burn.
void printLanding(Printer& print, const SheetsRead& read, const Burn& burn, double weight,
                  double arm);

// "Room at ARM": what weight added at `arm` keeps or brings the gross loading within limits.
void printRoom(Printer& print, double arm, const Room& room);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_OUTCOME_TEXT_H_
