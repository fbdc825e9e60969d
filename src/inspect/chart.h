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
#include "inspect/planner.h"
#include "inspect/verdict.h"
#include "inspect/wording.h"

namespace tolvane {

// The chart is drawn in units of a CSS pixel on a canvas this wide, narrow enough that a phone
// 390 px wide shows it whole with its smallest text (kChartTextSize) at 11 px or more; its
// height grows with the legend. The file asks to be shown kChartScale times as large.
inline constexpr int kChartWidth = 390;
inline constexpr double kChartScale = 1.5;
inline constexpr double kChartTextSize = 12;

// What the planner and the profile add to the chart.
struct ChartPlan {
  Classification outcome;  // of the gross loading
  std::optional<Burn> burn;
  std::vector<Room> rooms;  // each station's room, which knows its arm
  // The station's name of each room, "" for a room asked for at an arm alone.
  std::vector<std::string> roomNames;
  std::optional<LoadTotals> zeroFuel;  // the loading without its fuel, with a profile
  Verdict verdict;                     // the run's overall verdict, for the title
};

// The chart of `envelope` with each loading on it (empty, zero fuel, takeoff, landing) in a
// colour and marker of its own, the burn as the curve it is, each station's room as a line along
// the weight that can be added there, labels in `units` where no other text, marker or line is,
// a legend for every line and mark, and the verdict in its colour with its first reason in the
// title. The same inputs give the same bytes. A point whose weight or CG is not a finite number
// is left off, and a note on the chart names it; any finite values fit.
std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const ChartPlan& plan, const Units& units);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_CHART_H_
