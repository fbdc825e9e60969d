// The axes of the envelope chart: a grid a round 1, 2 or 5 times a power of ten apart that takes
// in every finite value, from the smallest doubles to the largest, with labels that stand apart.
#ifndef TOLVANE_INSPECT_CHART_AXES_H_
#define TOLVANE_INSPECT_CHART_AXES_H_

#include <string>
#include <vector>

#include "inspect/chart_text.h"
#include "inspect/wording.h"

namespace tolvane::chart {

// An axis from lo to hi with a grid line every step, a round 1, 2 or 5 times a power of ten,
// and a label on every labelEvery-th line, counted from zero.
struct Axis {
  double lo = 0;         // the value at the left or bottom edge of the plot area
  double hi = 1;         // the value at the right or top edge; lo < hi
  double step = 0.1;     // between grid lines
  double firstTick = 0;  // the first line is at firstTick * step
  int tickCount = 11;    // at most 30
  double labelEvery = 5;
  int decimals = 0;     // of fixed-point labels
  int significant = 0;  // digits of scientific labels; 0 for fixed point
};

// The plot area, and where values fall in it.
struct Plot {
  Axis x;    // the CG
  Axis y;    // the weight
  Box area;  // in pixels
  // The pixel of a CG across and of a weight down, held to the area: the axes take in every
  // finite value, so only a rounding in the last place could put one off it.
  double px(double cg) const;
  double py(double weight) const;
};

// The plot area with its axes, and the texts that go round it.
struct PlotLayout {
  Plot plot;
  // The weights' labels, the CGs' labels, the CG axis's title, then the weight axis's title,
  // turned a quarter to run upwards.
  std::vector<Text> texts;
  std::vector<Box> boxes;      // what each of the texts covers, in the same order
  double cgTitleBaseline = 0;  // of the lowest of the texts
};

// The plot area from `top` down, across the chart less the weights' labels, with axes that
// take in every finite one of `cgs` and `weights` with a margin, the others not charted; the
// titles name `units`.
PlotLayout layOutPlot(const std::vector<double>& cgs, const std::vector<double>& weights,
                      double top, const Units& units);

// The grid, a line at every step, darker where labelled, and the plot area's frame: SVG.
std::string gridSvg(const Plot& plot);

}  // namespace tolvane::chart

#endif  // TOLVANE_INSPECT_CHART_AXES_H_
