// Where the envelope chart's labels go: beside the point each names, on a spot kept clear of
// every text, marker and line already drawn, in the fullest wording that finds one.
#ifndef TOLVANE_INSPECT_CHART_LABELS_H_
#define TOLVANE_INSPECT_CHART_LABELS_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "inspect/chart_text.h"

namespace tolvane::chart {

// Half the side of the box every marker is drawn in: a label starts this far from its point
// and a little more.
inline constexpr double kMarkerHalf = 6;

// A straight piece of a line drawn on the chart, in pixels.
struct Segment {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

// Everything drawn so far that a label must keep clear of, and where labels may go.
struct Drawn {
  std::vector<Box> boxes;  // texts and markers
  std::vector<Segment> segments;
  std::vector<std::vector<Box>> labels;  // each label's lines, which may yet move
};

// Adds the segments between each pair of neighbours of `points`, in pixels.
void addSegments(Drawn& drawn, const std::vector<std::pair<double, double>>& points);

// A label that may be worded several ways, the fullest first, at the point (x, y).
struct Label {
  double x = 0;
  double y = 0;
  std::vector<std::vector<std::string>> wordings;  // each in one or more lines of markup
  std::string extra;                               // attributes of each line's text
  std::vector<Text> lines;                         // as placed; none while it has no place
};

// Places every label within `area`, each clear of `drawn` and of the others, and adds them to
// `drawn`: the first, the takeoff's, in its fullest wording that finds a place; then each other
// in its shortest, so that every point that can have a name has one; then each in turn, in
// order, moved to the fullest wording that finds a place. A label with no place has no lines.
void placeLabels(Drawn& drawn, const Box& area, std::vector<Label>& labels);

}  // namespace tolvane::chart

#endif  // TOLVANE_INSPECT_CHART_LABELS_H_
