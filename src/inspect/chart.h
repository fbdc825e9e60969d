// The envelope chart of tolvane-inspect: an SVG in the form pilots know from the flight manual,
// CG across and weight up, with the empty and the gross loading on it.
#ifndef TOLVANE_INSPECT_CHART_H_
#define TOLVANE_INSPECT_CHART_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "inspect/planner.h"
#include "inspect/verdict.h"
#include "inspect/wording.h"

namespace tolvane {

// Chart size in pixels, fixed so that every chart reads the same at 100 % zoom.
inline constexpr int kChartWidth = 720;
inline constexpr int kChartHeight = 540;

// The chart of `envelope` with the `empty` and `gross` points joined, the condition of `outcome`
// in the title (green within limits, red otherwise). The same inputs give the same bytes.
// A point whose weight or CG is not a finite number is left off the chart, and a note on the
// chart names what is missing. Any finite values fit: the axes reach to the largest doubles.
std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const Classification& outcome);

// What the planner adds to the chart.
struct ChartPlan {
  Classification outcome;  // of the gross loading
  std::optional<Burn> burn;
  std::vector<Room> rooms;  // each station's room, which knows its arm
  // The run's overall verdict, for the title; without it, the title is the gross loading's.
  std::optional<Verdict> verdict;
};

// The chart as above, with the burn path drawn as the curve it is from the gross point to the
// landing point, and for each station a line from the gross point to the loading with the most
// weight added there; labels in `units`.
std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const ChartPlan& plan, const Units& units);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_CHART_H_
