// The envelope chart of tolvane-inspect: an SVG in the form pilots know from the flight manual,
// CG across and weight up, with the loadings on it, drawn to be read on a kneeboard and a phone.
#ifndef TOLVANE_INSPECT_CHART_H_
#define TOLVANE_INSPECT_CHART_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// How wide `text` (UTF-8) is drawn at `size`, bold or not: the advances of DejaVu Sans, the
// chart's first font, which are wider than those of the fonts that stand in for it. Any other
// character counts as a full em. Every label is placed by this width.
double chartTextWidth(std::string_view text, double size, bool bold);

// The chart of `envelope` with the `empty` and `gross` points joined, the condition of `outcome`
// in the title (green within limits, red otherwise). The same inputs give the same bytes.
// A point whose weight or CG is not a finite number is left off the chart, and a note on the
// chart names what is missing. Any finite values fit: the axes reach to the largest doubles.
std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const Classification& outcome);

// What the planner and the profile add to the chart.
struct ChartPlan {
  Classification outcome;  // of the gross loading
  std::optional<Burn> burn;
  std::vector<Room> rooms;  // each station's room, which knows its arm
  // The station's name of each room, "" for a room asked for at an arm alone.
  std::vector<std::string> roomNames;
  std::optional<LoadTotals> zeroFuel;  // the loading without its fuel, with a profile
  // The run's overall verdict, for the title; without it, the title is the gross loading's.
  std::optional<Verdict> verdict;
};

// The chart as above, with each loading (empty, zero fuel, takeoff, landing) in a colour and
// marker of its own, the burn path drawn as the curve it is from the takeoff point to the
// landing point, and for each station a line along the weight that can be added there; labels
// in `units`, placed where no other text, marker or line is; a legend for every line and mark.
std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const ChartPlan& plan, const Units& units);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_CHART_H_
