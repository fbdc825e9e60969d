#include "inspect/chart_axes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "inspect/markup.h"
#include "report/number_format.h"

namespace tolvane::chart {
namespace {

// The plot area's height; its width is what the weight labels leave of the chart's.
constexpr double kPlotHeight = 250;
constexpr double kRightMargin = 16;
// Where the weight axis's title stands, turned a quarter, from the chart's left edge.
constexpr double kAxisTitleX = 14;
// Grid lines an axis: about this many, a round step apart.
constexpr int kTargetLines = 25;
// A step from a fine one to 25 lines, and one more line at each end where they round out.
constexpr int kMaxLines = 30;
// Values closer together than this many spacings of the doubles around them are charted as
// one value. Any closer, and the round step would be finer than the doubles at the axis: the
// lines could not be told apart, nor their labels.
constexpr double kMinSpreadSpacings = 256;
// Fixed-point tick labels show at most this many digits, all that a double holds; an axis
// that needs more, at the largest or the finest values, is labelled in scientific notation.
constexpr int kMaxFixedDigits = 17;

// The spacing of the doubles at `magnitude` (finite, not negative): the finest difference
// the values on an axis there can show.
double spacingAt(double magnitude) {
  if (magnitude < std::numeric_limits<double>::min()) {
    return std::numeric_limits<double>::denorm_min();
  }
  return std::ldexp(std::numeric_limits<double>::epsilon(), std::ilogb(magnitude));
}

// `value` held to the finite doubles: an axis end that rounds out past the largest double
// ends at it.
double finite(double value) {
  return std::clamp(value, std::numeric_limits<double>::lowest(),
                    std::numeric_limits<double>::max());
}

// A round step of 1, 2 or 5 times a power of ten, at least `raw`.
double roundStep(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double unit = raw / power;
  return power * (unit <= 1 ? 1 : unit <= 2 ? 2 : unit <= 5 ? 5 : 10);
}

// The axis for `values`: every finite one on it, with a margin of `margin` of their span at
// each end; the others are not charted.
Axis axisFor(std::vector<double> values, double margin) {
  values.erase(
      std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
      values.end());
  Axis axis;
  if (values.empty()) return axis;
  double lo = *std::min_element(values.begin(), values.end());
  double hi = *std::max_element(values.begin(), values.end());
  double span = hi - lo;  // infinite for values further apart than the largest double
  if (span < kMinSpreadSpacings * spacingAt(std::max(std::fabs(lo), std::fabs(hi)))) {
    span = std::max(std::fabs(lo) * 0.1, 1.0);
  }
  // Where a difference would overflow, each term is scaled before it is subtracted.
  const double added = std::isfinite(span) ? span * margin : hi * margin - lo * margin;
  lo = finite(lo - added);
  hi = finite(hi + added);
  const double raw =
      std::isfinite(hi - lo) ? (hi - lo) / kTargetLines : hi / kTargetLines - lo / kTargetLines;
  const double step = roundStep(raw);
  axis.step = step;
  axis.firstTick = std::floor(lo / step);
  const double lastTick = std::ceil(hi / step);
  axis.lo = finite(axis.firstTick * step);
  axis.hi = finite(lastTick * step);
  if (!(axis.lo < axis.hi)) return Axis{};
  axis.tickCount = static_cast<int>(std::min(lastTick - axis.firstTick, kMaxLines - 1.0)) + 1;
  return axis;
}

// The values of the grid lines of `axis`. Each is one product of its index and the step, not
// a running sum: a sum drifts, and stops moving where the step is below the spacing of the
// doubles. A line past an end held at the largest double is left off.
std::vector<double> ticksOf(const Axis& axis) {
  std::vector<double> ticks;
  for (int i = 0; i < axis.tickCount; ++i) {
    const double value = (axis.firstTick + i) * axis.step;
    if (value >= axis.lo && value <= axis.hi) ticks.push_back(value);
  }
  return ticks;
}

bool isLabelled(const Axis& axis, double tick) {
  return std::fmod(std::round(tick / axis.step), axis.labelEvery) == 0;
}

// The digits of labels `labelStep` apart: fixed point where a double holds them, as on every
// ordinary chart, else scientific notation. A tick's label is its line's exact round value, not
// a figure rounded, so it shows the digits its step needs in any unit: the unit's arm decimals
// (armDecimals) are the rule for figures rounded to be printed, and here they would only pad
// "1.1" to "1.100" or print two lines alike.
void setLabelDigits(Axis& axis, double labelStep) {
  axis.decimals = labelStep >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(labelStep) - 1e-9));
  const int leadingDigit =
      static_cast<int>(std::floor(std::log10(std::max(std::fabs(axis.lo), std::fabs(axis.hi)))));
  axis.significant = 0;
  if (std::max(leadingDigit + 1, 1) + axis.decimals <= kMaxFixedDigits) return;
  const int stepDigit = static_cast<int>(std::floor(std::log10(labelStep)));
  axis.significant = std::clamp(leadingDigit - stepDigit + 1, 1, kMaxFixedDigits);
}

// Locale-free either way, so that the same inputs give the same bytes.
std::string tickLabel(const Axis& axis, double value) {
  if (axis.significant == 0) return formatFixed(value, axis.decimals);
  char label[32];
  const std::to_chars_result end =
      std::to_chars(std::begin(label), std::end(label), value, std::chars_format::scientific,
                    axis.significant - 1);
  return std::string(label, end.ptr);
}

// Where `value` lies along `axis`, 0 at lo and 1 at hi. On an axis wider than the largest
// double every term is halved first: the bit a subnormal loses is far below a pixel there.
double fraction(const Axis& axis, double value) {
  if (std::isfinite(axis.hi - axis.lo)) return (value - axis.lo) / (axis.hi - axis.lo);
  return (value / 2 - axis.lo / 2) / (axis.hi / 2 - axis.lo / 2);
}

// The labels of an axis: on every grid line a multiple of labelEvery away from zero, the
// multiple the first, from a sequence of round steps, whose labels stand apart; when no
// multiple does, on the first and the last line. `place` gives a label's text at a value.
template <typename Place>
std::vector<Text> axisLabels(Axis& axis, const Place& place) {
  // Labels 1, 2 or 5 times a power of ten apart, counted in lines: on a grid of 1, every 5,
  // 10, 20, 50... lines; of 2, every 5, 10, 25, 50...; of 5, every 4, 10, 20, 40...
  const double unit = axis.step / std::pow(10.0, std::floor(std::log10(axis.step)));
  const double bases[3] = {unit < 3.5 ? 5.0 : 4.0, 10, unit > 1.5 && unit < 3.5 ? 25.0 : 20.0};
  const std::vector<double> ticks = ticksOf(axis);
  for (int j = 0;; ++j) {
    const double every = bases[j % 3] * std::pow(10.0, j / 3);
    const bool ends = every >= axis.tickCount;
    axis.labelEvery = every;
    setLabelDigits(axis, ends ? axis.step : axis.step * every);
    std::vector<Text> labels;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const bool end = i == 0 || i + 1 == ticks.size();
      if (ends ? end : isLabelled(axis, ticks[i])) {
        labels.push_back(place(ticks[i], tickLabel(axis, ticks[i])));
      }
    }
    bool apart = labels.size() >= 2;
    for (std::size_t i = 1; i < labels.size(); ++i) {
      if (overlaps(grown(boxOf(labels[i - 1]), 2), boxOf(labels[i]))) apart = false;
    }
    if (apart || ends) {
      if (ends) axis.labelEvery = std::numeric_limits<double>::infinity();
      return labels;
    }
  }
}

// The weights' labels, each beside its grid line; they stand at x 0 until the plot area's
// left edge is known from the widest of them.
std::vector<Text> weightLabels(Plot& plot) {
  return axisLabels(plot.y, [&](double value, std::string label) {
    Text text;
    text.y = plot.py(value) + 0.35 * kChartTextSize;
    text.anchor = "end";
    text.markup = std::move(label);
    text.extra = " class=\"y-tick\"";
    return text;
  });
}

// The CGs' labels, each under its grid line.
struct CgLabels {
  std::vector<Text> texts;
  double lowered = 0;  // how far the second is below the first, where they would meet
};

CgLabels cgLabels(Plot& plot) {
  CgLabels labels;
  labels.texts = axisLabels(plot.x, [&](double value, std::string label) {
    Text text;
    text.x = plot.px(value);
    text.y = plot.area.bottom + 20;
    text.anchor = "middle";
    text.markup = std::move(label);
    text.extra = " class=\"x-tick\"";
    // A label wider than the margin at an end of the axis ends there, on the chart.
    const Box box = boxOf(text);
    if (box.right > kChartWidth - 2) {
      text.anchor = "end";
      text.x = kChartWidth - 2;
    } else if (box.left < 2) {
      text.anchor = "start";
      text.x = 2;
    }
    return text;
  });
  // Only the two ends of an axis of the longest numbers can be so wide that they meet: the
  // second then goes a row lower.
  std::vector<Text>& texts = labels.texts;
  if (texts.size() == 2 && overlaps(grown(boxOf(texts[0]), 2), boxOf(texts[1]))) {
    labels.lowered = kLineHeight;
    texts[1].y += labels.lowered;
  }
  return labels;
}

// The titles of both axes, the CG's under its labels and the weight's turned a quarter left of
// them, with the boxes of all the layout's texts.
void addAxisTitles(PlotLayout& layout, double lowered, const Units& units) {
  const Box& area = layout.plot.area;
  Text cgTitle;
  cgTitle.x = (area.left + area.right) / 2;
  cgTitle.y = area.bottom + 38 + lowered;
  cgTitle.anchor = "middle";
  cgTitle.markup = escaped("CG (" + units.arm + " aft of datum)");
  cgTitle.extra = " fill=\"#333\"";
  layout.texts.push_back(cgTitle);
  layout.cgTitleBaseline = cgTitle.y;
  Text weightTitle;
  const double middle = (area.top + area.bottom) / 2;
  weightTitle.x = kAxisTitleX;
  weightTitle.y = middle;
  weightTitle.anchor = "middle";
  weightTitle.markup = escaped("Weight (" + units.weight + ")");
  weightTitle.extra = " fill=\"#333\" transform=\"rotate(-90 " + svgNumber(kAxisTitleX) + " " +
                      svgNumber(middle) + ")\"";
  for (const Text& text : layout.texts) layout.boxes.push_back(boxOf(text));
  // Turned a quarter: as high as the text is wide.
  const double titleWidth = widthOf(weightTitle);
  layout.boxes.push_back({kAxisTitleX - kAscent * kChartTextSize, middle - titleWidth / 2,
                          kAxisTitleX + kDescent * kChartTextSize, middle + titleWidth / 2});
  layout.texts.push_back(weightTitle);
}

}  // namespace

double Plot::px(double cg) const {
  return std::clamp(area.left + fraction(x, cg) * (area.right - area.left), area.left, area.right);
}

double Plot::py(double weight) const {
  return std::clamp(area.bottom - fraction(y, weight) * (area.bottom - area.top), area.top,
                    area.bottom);
}

PlotLayout layOutPlot(const std::vector<double>& cgs, const std::vector<double>& weights,
                      double top, const Units& units) {
  PlotLayout layout;
  Plot& plot = layout.plot;
  plot.area.top = top;
  plot.area.bottom = plot.area.top + kPlotHeight;
  // Above the heaviest point and below the lightest, room for a label of two lines.
  plot.y = axisFor(weights, 0.12);
  plot.x = axisFor(cgs, 0.06);
  // The weights' labels first: how wide they are sets how much room the plot area leaves.
  const std::vector<Text> labels = weightLabels(plot);
  double widest = 0;
  for (const Text& label : labels) widest = std::max(widest, widthOf(label));
  plot.area.left = kAxisTitleX + kDescent * kChartTextSize + 6 + widest + 6;
  plot.area.right = kChartWidth - kRightMargin;
  const CgLabels below = cgLabels(plot);
  for (Text label : labels) {
    label.x = plot.area.left - 6;
    layout.texts.push_back(label);
  }
  layout.texts.insert(layout.texts.end(), below.texts.begin(), below.texts.end());
  addAxisTitles(layout, below.lowered, units);
  return layout;
}

std::string gridSvg(const Plot& plot) {
  std::string svg = "  <g id=\"grid\" stroke-width=\"1\">\n";
  const Box& area = plot.area;
  for (const double v : ticksOf(plot.x)) {
    const double x = plot.px(v);
    svg += "    <line x1=\"" + svgNumber(x) + "\" y1=\"" + svgNumber(area.top) + "\" x2=\"" +
           svgNumber(x) + "\" y2=\"" + svgNumber(area.bottom) + "\" stroke=\"" +
           (isLabelled(plot.x, v) ? "#bdbdbd" : "#e8e8e8") + "\"/>\n";
  }
  for (const double v : ticksOf(plot.y)) {
    const double y = plot.py(v);
    svg += "    <line x1=\"" + svgNumber(area.left) + "\" y1=\"" + svgNumber(y) + "\" x2=\"" +
           svgNumber(area.right) + "\" y2=\"" + svgNumber(y) + "\" stroke=\"" +
           (isLabelled(plot.y, v) ? "#bdbdbd" : "#e8e8e8") + "\"/>\n";
  }
  svg += "  </g>\n";
  svg += "  <rect x=\"" + svgNumber(area.left) + "\" y=\"" + svgNumber(area.top) + "\" width=\"" +
         svgNumber(area.right - area.left) + "\" height=\"" + svgNumber(area.bottom - area.top) +
         "\" fill=\"none\" stroke=\"#333\"/>\n";
  return svg;
}

}  // namespace tolvane::chart
