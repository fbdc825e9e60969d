// The text of the envelope chart: how wide a line of it is drawn, where it breaks and how it is
// written, so that every label is placed by the width it is drawn to.
#ifndef TOLVANE_INSPECT_CHART_TEXT_H_
#define TOLVANE_INSPECT_CHART_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The chart is drawn in units of a CSS pixel on a canvas this wide, narrow enough that a phone
// 390 px wide shows it whole with its smallest text (kChartTextSize) at 11 px or more; its
// height grows with the legend. The file asks to be shown kChartScale times as large.
inline constexpr int kChartWidth = 390;
inline constexpr double kChartScale = 1.5;
inline constexpr double kChartTextSize = 12;

}  // namespace tolvane

namespace tolvane::chart {

// Of DejaVu Sans, in ems: how far its letters reach above and below the baseline.
inline constexpr double kAscent = 0.93;
inline constexpr double kDescent = 0.24;
// Between the rows of the legend and the lines of a label.
inline constexpr double kLineHeight = 1.25 * kChartTextSize;

// A rectangle on the chart, y downwards: what a text or a marker covers.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// `box` with `by` added on every side; a negative `by` takes it away.
Box grown(const Box& box, double by);
// Whether `a` and `b` share more than an edge.
bool overlaps(const Box& a, const Box& b);

// One line of text, its content already markup.
struct Text {
  double x = 0;
  double y = 0;                  // of the baseline
  const char* anchor = "start";  // "start", "middle" or "end", as SVG's text-anchor
  double size = kChartTextSize;
  bool bold = false;
  std::string markup;
  std::string extra;  // further attributes, each with its leading blank
};

// How wide `text` (UTF-8 markup) is drawn at `size`, bold or not: the advances of DejaVu Sans,
// the chart's first font, which are wider than those of the fonts that stand in for it. Any
// other character counts as a full em, a mark that combines with the one before it as nothing.
double textWidth(std::string_view text, double size, bool bold);
double widthOf(const Text& text);
// The box `text` covers, from its anchor, its width and the font's ascent and descent.
Box boxOf(const Text& text);
// The SVG element of `text`, on a line of its own.
std::string svgText(const Text& text);
// A coordinate or a length as the chart writes it: to a tenth, locale-free, so that the same
// inputs give the same bytes.
std::string svgNumber(double value);

// `text` with at most two combining marks after each character, as languages use them; more
// would stack over the lines above.
std::string fewerMarks(std::string_view text);
// `markup` in lines no wider than `width`: broken at blanks where it can be, else within a
// word, never between a character and its marks or within an entity.
std::vector<std::string> wrapped(const std::string& markup, double size, bool bold, double width);

}  // namespace tolvane::chart

#endif  // TOLVANE_INSPECT_CHART_TEXT_H_
