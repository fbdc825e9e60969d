// The outcome that tolvane-inspect prints: the verdict with its limits and margins, and the
// landing and the room at each station when asked.
#ifndef TOLVANE_INSPECT_OUTCOME_TEXT_H_
#define TOLVANE_INSPECT_OUTCOME_TEXT_H_

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "inspect/printer.h"

namespace tolvane {

void printOutcome(Printer& print, const CgEnvelope& envelope, const LoadTotals& gross,
                  const Classification& outcome);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_OUTCOME_TEXT_H_
