#include "inspect/chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "report/number_format.h"

namespace tolvane {
namespace {

// The plot area inside the chart.
constexpr double kLeft = 80;
constexpr double kRight = kChartWidth - 30;
constexpr double kTop = 70;
constexpr double kBottom = kChartHeight - 60;
constexpr int kTargetTicks = 6;
// About the width of a short label, in pixels.
constexpr double kLabelRoom = 120;
// A step of at least a sixth of the widened span gives at most six gaps between ticks, and one
// more at each end where the ends round out to a step: nine ticks, and room for rounding.
constexpr int kMaxTicks = 12;
// Values closer together than this many spacings of the doubles around them are charted as
// one value. Any closer, and the round step would be finer than the doubles at the axis: the
// ticks could not be told apart, nor their labels.
constexpr double kMinSpreadSpacings = 64;
// Fixed-point tick labels show at most this many digits, all that a double holds; an axis
// that needs more, at the largest or the finest values, is labelled in scientific notation.
constexpr int kMaxFixedDigits = 17;

const char* const kGreen = "#1a7f37";
const char* const kRed = "#c62828";
const char* const kAmber = "#b26a00";

// An axis from lo to hi in round steps of 1, 2 or 5 times a power of ten.
struct Axis {
  double lo = 0;         // the value at the left or bottom edge of the plot area
  double hi = 1;         // the value at the right or top edge; lo < hi
  double step = 0.2;     // between ticks
  double firstTick = 0;  // the first tick is at firstTick * step
  int tickCount = 6;     // at most kMaxTicks
  int decimals = 1;      // of fixed-point tick labels
  int significant = 0;   // digits of scientific tick labels; 0 for fixed point
};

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

// The significant digits of scientific tick labels for `axis`, or 0 where fixed point shows
// the ticks in no more digits than a double holds, as on every ordinary chart.
int scientificDigits(const Axis& axis) {
  const int leadingDigit =
      static_cast<int>(std::floor(std::log10(std::max(std::fabs(axis.lo), std::fabs(axis.hi)))));
  if (std::max(leadingDigit + 1, 1) + axis.decimals <= kMaxFixedDigits) return 0;
  const int stepDigit = static_cast<int>(std::floor(std::log10(axis.step)));
  return std::clamp(leadingDigit - stepDigit + 1, 1, kMaxFixedDigits);
}

// The axis for `values`: every finite one on it, with a margin; the others are not charted.
Axis axisFor(std::vector<double> values) {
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
  const double margin = std::isfinite(span) ? span * 0.08 : hi * 0.08 - lo * 0.08;
  lo = finite(lo - margin);
  hi = finite(hi + margin);
  const double raw =
      std::isfinite(hi - lo) ? (hi - lo) / kTargetTicks : hi / kTargetTicks - lo / kTargetTicks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double unit = raw / power;
  const double step = power * (unit <= 1 ? 1 : unit <= 2 ? 2 : unit <= 5 ? 5 : 10);
  axis.step = step;
  axis.firstTick = std::floor(lo / step);
  const double lastTick = std::ceil(hi / step);
  axis.lo = finite(axis.firstTick * step);
  axis.hi = finite(lastTick * step);
  if (!(axis.lo < axis.hi)) return Axis{};
  axis.tickCount = static_cast<int>(std::min(lastTick - axis.firstTick, kMaxTicks - 1.0)) + 1;
  axis.decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
  axis.significant = scientificDigits(axis);
  return axis;
}

// The values of the ticks of `axis`. Each is one product of its index and the step, not a
// running sum: a sum drifts, and stops moving where the step is below the spacing of the
// doubles. A tick past an end held at the largest double is left off.
std::vector<double> ticksOf(const Axis& axis) {
  std::vector<double> ticks;
  for (int i = 0; i < axis.tickCount; ++i) {
    const double value = (axis.firstTick + i) * axis.step;
    if (value >= axis.lo && value <= axis.hi) ticks.push_back(value);
  }
  return ticks;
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

// A value in a point's label: as the report writes it, with `decimals`, up to 15 digits before
// the point; beyond, in scientific notation, so that the label stays on the chart.
std::string labelNumber(double value, int decimals) {
  if (!(std::fabs(value) >= 1e15)) return formatFixed(value, decimals);
  char label[32];
  const std::to_chars_result end =
      std::to_chars(std::begin(label), std::end(label), value, std::chars_format::scientific, 6);
  return std::string(label, end.ptr);
}

// Where `value` lies along `axis`, 0 at lo and 1 at hi. On an axis wider than the largest
// double every term is halved first: the bit a subnormal loses is far below a pixel there.
double fraction(const Axis& axis, double value) {
  if (std::isfinite(axis.hi - axis.lo)) return (value - axis.lo) / (axis.hi - axis.lo);
  return (value / 2 - axis.lo / 2) / (axis.hi / 2 - axis.lo / 2);
}

std::string num(double value) { return formatFixed(value, 1); }

class Canvas {
 public:
  Canvas(const Axis& x, const Axis& y) : x_(x), y_(y) {}
  // The axes take in every finite value, so only a rounding in the last place could put a
  // pixel off the plot area; it is held to the area all the same.
  double px(double cg) const {
    return std::clamp(kLeft + fraction(x_, cg) * (kRight - kLeft), kLeft, kRight);
  }
  double py(double weight) const {
    return std::clamp(kBottom - fraction(y_, weight) * (kBottom - kTop), kTop, kBottom);
  }
  static bool drawable(double cg, double weight) {
    return std::isfinite(cg) && std::isfinite(weight);
  }
  // A polyline through the points that can be drawn.
  std::string polyline(const std::vector<std::pair<double, double>>& points, const char* colour,
                       const char* extra) const {
    std::string list;
    for (const auto& [cg, weight] : points) {
      if (!drawable(cg, weight)) continue;
      if (!list.empty()) list += ' ';
      list += num(px(cg));
      list += ',';
      list += num(py(weight));
    }
    if (list.empty()) return "";
    return "  <polyline points=\"" + list + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"2\"" + extra + "/>\n";
  }

 private:
  Axis x_;
  Axis y_;
};

std::string text(double x, double y, const std::string& content, const char* anchor,
                 const std::string& extra = "") {
  return "  <text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\"" +
         extra + ">" + content + "</text>\n";
}

// A note naming what the chart leaves off for want of a finite weight and CG, so that a chart
// with a point missing does not pass for complete; "" when everything is drawn.
std::string notDrawnNote(const std::vector<std::pair<double, double>>& fwd,
                         const std::vector<std::pair<double, double>>& aft, const LoadTotals& empty,
                         const LoadTotals& gross, const std::optional<LoadTotals>& landing,
                         const std::vector<std::pair<double, double>>& roomEnds) {
  const auto drawn = [](const std::vector<std::pair<double, double>>& points) {
    return std::all_of(points.begin(), points.end(), [](const std::pair<double, double>& p) {
      return Canvas::drawable(p.first, p.second);
    });
  };
  std::string missing;
  const auto add = [&missing](bool isDrawn, const char* part) {
    if (isDrawn) return;
    if (!missing.empty()) missing += ", ";
    missing += part;
  };
  add(drawn(fwd) && drawn(aft), "part of the envelope");
  add(Canvas::drawable(empty.cg, empty.weight), "empty point");
  add(Canvas::drawable(gross.cg, gross.weight), "gross point");
  if (landing) add(Canvas::drawable(landing->cg, landing->weight), "landing point");
  add(drawn(roomEnds), "a station's room");
  if (missing.empty()) return "";
  return text(kLeft + 8, kTop + 18, "Not drawn (weight or CG not a finite number): " + missing,
              "start", std::string(" id=\"not-drawn\" font-size=\"12\" fill=\"") + kRed + "\"");
}

std::string verdict(LoadingCondition condition) {
  switch (condition) {
    case LoadingCondition::SAFE:
      return "Within weight and balance limits";
    case LoadingCondition::OVER_GROSS:
      return "DANGER: overloaded";
    case LoadingCondition::FWD_LOADED:
      return "DANGER: forward of the forward CG limit";
    case LoadingCondition::AFT_LOADED:
      return "DANGER: aft of the aft CG limit";
  }
  return "";
}

// The title for the run's verdict: the verdict, and the first reason for it in a few words.
std::string verdictTitle(const Verdict& verdict, LoadingCondition takeoff,
                         const std::optional<Burn>& burn) {
  std::string title = verdictText(verdict.kind);
  if (verdict.reasons.empty()) return title;
  switch (verdict.reasons.front().why) {
    case VerdictWhy::kTakeoffOutside:
      return title + ": " + conditionWords(takeoff) + " at takeoff";
    case VerdictWhy::kLandingOutside:
      return title + ": " +
             conditionWords(burn ? burn->landingOutcome.condition : LoadingCondition::SAFE) +
             " at landing";
    case VerdictWhy::kLeavesInBurn:
      return title + ": leaves the limits in the burn";
    case VerdictWhy::kBelowMinimum:
      return title + ": below the minimum gross weight";
    case VerdictWhy::kReadingNotes:
      return title + ": see the notes on how the files were read";
    case VerdictWhy::kBurnUnplaced:
    case VerdictWhy::kRoomUnplaced:
      return title + ": a bound cannot be placed exactly";
    case VerdictWhy::kStationOverMax:
      return title + ": a station over its maximum";
    case VerdictWhy::kFuelOverUsable:
      return title + ": more fuel than the tanks' usable";
    case VerdictWhy::kZeroFuelOutside:
      return title + ": the zero fuel loading is outside";
    case VerdictWhy::kOverMaxWeight:
      return title + ": over a maximum weight";
  }
  return title;
}

}  // namespace

std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const Classification& outcome) {
  ChartPlan plan;
  plan.outcome = outcome;
  return envelopeChart(envelope, empty, gross, plan, Units{});
}

std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const ChartPlan& plan, const Units& units) {
  const Classification& outcome = plan.outcome;
  // The limit lines are straight between these weights; their CGs come from the same rule
  // that classifies the loading.
  std::vector<double> weights = {envelope.minGrossWeight, envelope.maxGrossWeight};
  for (double w : {envelope.fwdBreakWeight, envelope.aftBreakWeight}) {
    if (w > envelope.minGrossWeight && w < envelope.maxGrossWeight) weights.push_back(w);
  }
  std::sort(weights.begin(), weights.end());
  const auto line = [&](const LimitSide& side) {
    std::vector<std::pair<double, double>> points;
    points.reserve(weights.size());
    for (double w : weights) {
      points.emplace_back(limitAt(w, side, envelope.maxGrossWeight), w);
    }
    return points;
  };
  const auto fwd = line(fwdSide(envelope));
  const auto aft = line(aftSide(envelope));

  // The burn path: the CG moves along a curve as the fuel burns, each point as tolvane adds
  // the burnt weight as an item.
  std::vector<std::pair<double, double>> burnPath;
  if (plan.burn) {
    constexpr int kBurnPoints = 48;
    for (int i = 0; i <= kBurnPoints; ++i) {
      const LoadTotals at =
          i == kBurnPoints ? plan.burn->landing
                           : withItem(gross, -plan.burn->weight * i / kBurnPoints, plan.burn->arm);
      burnPath.emplace_back(at.cg, at.weight);
    }
  }
  // Each station's room: from the gross point to the loading with the most weight added.
  std::vector<std::pair<std::pair<double, double>, std::string>> roomEnds;
  for (const Room& room : plan.rooms) {
    const double arm = room.arm;
    if (!room.most) continue;
    const double added = static_cast<double>(*room.most) / 10.0;
    const LoadTotals at = withItem(gross, added, arm);
    // Appended piece by piece: g++ 12 at -O3 warns falsely on "+" + std::string.
    std::string label(1, '+');
    label +=
        labelNumber(added, 1) + " " + units.weight + " at " + labelNumber(arm, 2) + " " + units.arm;
    roomEnds.push_back({{at.cg, at.weight}, label});
  }

  std::vector<double> cgs = {empty.cg, gross.cg};
  std::vector<double> ws = {empty.weight, gross.weight};
  for (const auto& [cg, w] : burnPath) {
    cgs.push_back(cg);
    ws.push_back(w);
  }
  for (const auto& end : roomEnds) {
    cgs.push_back(end.first.first);
    ws.push_back(end.first.second);
  }
  for (const auto& points : {fwd, aft}) {
    for (const auto& [cg, w] : points) {
      cgs.push_back(cg);
      ws.push_back(w);
    }
  }
  const Axis xAxis = axisFor(cgs);
  const Axis yAxis = axisFor(ws);
  const Canvas canvas(xAxis, yAxis);
  const bool safe = outcome.condition == LoadingCondition::SAFE;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kChartWidth) +
         "\" height=\"" + std::to_string(kChartHeight) + "\" viewBox=\"0 0 " +
         std::to_string(kChartWidth) + " " + std::to_string(kChartHeight) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n";
  svg += "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  std::string title;
  const char* titleColour = kRed;
  if (plan.verdict) {
    // The run's one verdict, in its colour: green only within limits.
    title = verdictTitle(*plan.verdict, outcome.condition, plan.burn);
    titleColour = plan.verdict->kind == VerdictKind::kWithinLimits ? kGreen
                  : plan.verdict->kind == VerdictKind::kCheckInput ? kAmber
                                                                   : kRed;
  } else {
    // A loading within limits at takeoff that leaves them on the way down is no safe flight:
    // the title says so, in red, though the gross point is inside.
    const bool burnLeaves = safe && plan.burn && plan.burn->leaves;
    title = !burnLeaves                    ? verdict(outcome.condition)
            : plan.burn->leaves->atLanding ? "DANGER: outside the limits at landing"
                                           : "DANGER: leaves the limits in the burn";
    if (safe && !burnLeaves) titleColour = kGreen;
  }
  svg += text(kChartWidth / 2.0, 30, title, "middle",
              std::string(" font-size=\"18\" font-weight=\"bold\" fill=\"") + titleColour + "\"");
  svg += text(kChartWidth / 2.0, 52, "CG envelope and loading", "middle", " fill=\"#555\"");

  // Grid and ticks.
  svg += "  <g stroke=\"#ddd\" stroke-width=\"1\">\n";
  const std::vector<double> xTicks = ticksOf(xAxis);
  const std::vector<double> yTicks = ticksOf(yAxis);
  for (const double v : xTicks) {
    const double x = canvas.px(v);
    svg += "    <line x1=\"" + num(x) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(x) + "\" y2=\"" +
           num(kBottom) + "\"/>\n";
  }
  for (const double v : yTicks) {
    const double y = canvas.py(v);
    svg += "    <line x1=\"" + num(kLeft) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kRight) +
           "\" y2=\"" + num(y) + "\"/>\n";
  }
  svg += "  </g>\n";
  for (const double v : xTicks) {
    svg += text(canvas.px(v), kBottom + 18, tickLabel(xAxis, v), "middle");
  }
  for (const double v : yTicks) {
    svg += text(kLeft - 8, canvas.py(v) + 4, tickLabel(yAxis, v), "end");
  }
  svg += "  <rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kRight - kLeft) +
         "\" height=\"" + num(kBottom - kTop) + "\" fill=\"none\" stroke=\"#333\"/>\n";
  svg += text((kLeft + kRight) / 2, kChartHeight - 18, "CG (" + units.arm + " aft of datum)",
              "middle");
  svg += text(20, (kTop + kBottom) / 2, "Weight (" + units.weight + ")", "middle",
              " transform=\"rotate(-90 20 " + num((kTop + kBottom) / 2) + ")\"");

  // The envelope: both limit lines, the maximum gross weight line, the minimum dashed.
  svg += "  <g id=\"envelope\">\n";
  svg += canvas.polyline(fwd, "#1f4e9c", " id=\"fwd-limit\"");
  svg += canvas.polyline(aft, "#1f4e9c", " id=\"aft-limit\"");
  svg += canvas.polyline({fwd.back(), aft.back()}, "#1f4e9c", " id=\"max-gross\"");
  svg += canvas.polyline({fwd.front(), aft.front()}, "#1f4e9c",
                         " id=\"min-gross\" stroke-dasharray=\"6 4\"");
  svg += "  </g>\n";

  // The loading: empty to gross.
  const char* colour = safe ? kGreen : kRed;
  svg += canvas.polyline({{empty.cg, empty.weight}, {gross.cg, gross.weight}}, colour,
                         " id=\"loading\" stroke-dasharray=\"3 3\"");
  if (!burnPath.empty()) {
    svg += canvas.polyline(burnPath, "#6a4c93", " id=\"burn\"");
  }
  for (std::size_t i = 0; i < roomEnds.size(); ++i) {
    const auto& [end, label] = roomEnds[i];
    const std::string id = " id=\"room-" + std::to_string(i + 1) + "\" stroke-dasharray=\"2 4\"";
    svg += canvas.polyline({{gross.cg, gross.weight}, end}, "#b26b00", id.c_str());
    if (Canvas::drawable(end.first, end.second)) {
      const double x = canvas.px(end.first);
      // Near the right edge the label reads leftwards, so that it stays on the chart.
      const bool leftwards = x > kRight - kLabelRoom;
      svg += text(leftwards ? x - 6 : x + 6, canvas.py(end.second) + 14, label,
                  leftwards ? "end" : "start", " font-size=\"11\" fill=\"#b26b00\"");
    }
  }
  struct Point {
    const char* id;
    const char* label;
    LoadTotals totals;
    const char* colour;  // of its own condition
  };
  std::vector<Point> points = {{"empty", "Empty", empty, colour},
                               {"gross", "Gross", gross, colour}};
  if (plan.burn) {
    const bool landingSafe = plan.burn->landingOutcome.condition == LoadingCondition::SAFE;
    points.push_back({"landing", "Landing", plan.burn->landing, landingSafe ? kGreen : kRed});
  }
  for (const auto& point : points) {
    if (!Canvas::drawable(point.totals.cg, point.totals.weight)) continue;
    const double x = canvas.px(point.totals.cg);
    const double y = canvas.py(point.totals.weight);
    svg += "  <circle id=\"" + std::string(point.id) + "\" cx=\"" + num(x) + "\" cy=\"" + num(y) +
           "\" r=\"5\" fill=\"" + point.colour + "\"/>\n";
    const bool leftwards = x > kRight - 2 * kLabelRoom;
    svg += text(leftwards ? x - 9 : x + 9, y - 8,
                std::string(point.label) + " " + labelNumber(point.totals.weight, 1) + " " +
                    units.weight + ", " + labelNumber(point.totals.cg, 2) + " " + units.arm,
                leftwards ? "end" : "start");
  }
  std::vector<std::pair<double, double>> ends;
  ends.reserve(roomEnds.size());
  for (const auto& end : roomEnds) ends.push_back(end.first);
  svg +=
      notDrawnNote(fwd, aft, empty, gross,
                   plan.burn ? std::optional<LoadTotals>(plan.burn->landing) : std::nullopt, ends);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tolvane
