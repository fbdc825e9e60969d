// The envelope chart of tolvane-inspect: an SVG in the form pilots know from the flight manual,
// CG across and weight up, with the loadings on it, drawn to be read on a kneeboard and a phone.
#ifndef TOLVANE_INSPECT_CHART_H_
#define TOLVANE_INSPECT_CHART_H_

#include <optional>
#include <string>
#include <vector>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "checks/assess.h"
#include "inspect/chart_text.h"
#include "inspect/wording.h"

namespace tolvane {

// The chart of the assessment's envelope with each loading on it (empty, zero fuel, takeoff,
// landing) in a colour and marker of its own, the burn as the curve it is, each station's room as a
// line along the weight that can be added there, labels in `units` where no other text, marker or
// line is, a legend for every line and mark, and the verdict in its colour with its first reason in
// the title. The same inputs give the same bytes. A point whose weight or CG is not a finite number
// is left off, and a note on the chart names it; any finite values fit.
std::string envelopeChart(const Assessment& assessment, const Units& units);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_CHART_H_
