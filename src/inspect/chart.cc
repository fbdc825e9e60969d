#include "inspect/chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "inspect/markup.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// The plot area's height; its width is what the weight labels leave of the chart's.
constexpr double kPlotHeight = 250;
constexpr double kRightMargin = 16;
constexpr double kTitleSize = 15;
// Half the side of the box every marker is drawn in.
constexpr double kMarkerHalf = 6;
// Between the rows of the legend and the lines of a label.
constexpr double kLineHeight = 1.25 * kChartTextSize;
// Of DejaVu Sans, in ems: how far its letters reach above and below the baseline.
constexpr double kAscent = 0.93;
constexpr double kDescent = 0.24;
// Labels keep this far from one another and from every line.
constexpr double kClearance = 1;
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

// The verdict's colours, for the title only.
const char* const kGreen = "#1a7f37";
const char* const kRed = "#c62828";
const char* const kAmber = "#b26a00";
// Every other line and mark has a colour of its own, apart from the verdict's.
const char* const kEnvelopeColour = "#1f4e9c";
const char* const kLoadingColour = "#777777";
const char* const kBurnColour = "#8d5a2b";
const char* const kRoomColour = "#ad1457";

// Advances from " " to "~", in thousandths of an em, regular and bold: of DejaVu Sans, the
// chart's first font, or of Liberation Sans (Arial's widths), where it stands in, whichever is
// wider.
constexpr unsigned short kAdvance[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361,  318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 556, 1015, 684, 686, 722, 770, 667,
    611, 778, 752, 295, 500, 667, 557, 863, 748, 787, 667, 787, 722, 667,  611, 732, 684, 989, 685,
    667, 685, 390, 337, 390, 838, 556, 500, 613, 635, 550, 635, 615, 352,  635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592,  525, 636, 337, 636, 838};
constexpr unsigned short kBoldAdvance[95] = {
    348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 611,
    1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 556, 775, 637, 995,  837, 850,
    733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 556,
    500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
    716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838};
// Kerning widens a pair of letters by at most 55 thousandths ("-J"): each letter is given half
// of that and a little more.
constexpr unsigned kKerning = 30;
// A character that is not ASCII is counted a full em, and drawn to its estimated width.
constexpr unsigned kOtherAdvance = 1000;
// Marks that combine with the letter before them, at most this many to a letter, as languages
// use them; more are left off, as they would stack over the lines above.
constexpr int kMostMarks = 2;

// A rectangle on the chart, y downwards.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
struct Segment {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

Box grown(const Box& box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool within(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Whether any part of `segment` lies in `box`: the segment clipped to the box's four sides
// (Liang and Barsky) keeps some length, or a point.
bool crosses(const Segment& segment, const Box& box) {
  const double dx = segment.x2 - segment.x1;
  const double dy = segment.y2 - segment.y1;
  double enter = 0;
  double leave = 1;
  const double sides[4][2] = {{-dx, segment.x1 - box.left},
                              {dx, box.right - segment.x1},
                              {-dy, segment.y1 - box.top},
                              {dy, box.bottom - segment.y1}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return false;  // parallel to this side and outside it
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

// Everything drawn so far that a label must keep clear of, and where labels may go.
struct Drawn {
  std::vector<Box> boxes;  // texts and markers
  std::vector<Segment> segments;
  std::vector<std::vector<Box>> labels;  // each label's lines, which may yet move
};

// Whether `box` keeps clear of everything drawn, the label `moving` aside.
bool isFree(const Drawn& drawn, const Box& box, std::size_t moving) {
  const Box clear = grown(box, kClearance);
  const auto apart = [&clear](const Box& b) { return !overlaps(clear, b); };
  for (std::size_t i = 0; i < drawn.labels.size(); ++i) {
    if (i != moving && !std::all_of(drawn.labels[i].begin(), drawn.labels[i].end(), apart)) {
      return false;
    }
  }
  return std::all_of(drawn.boxes.begin(), drawn.boxes.end(), apart) &&
         std::none_of(drawn.segments.begin(), drawn.segments.end(),
                      [&clear](const Segment& s) { return crosses(s, clear); });
}

void addSegments(Drawn& drawn, const std::vector<std::pair<double, double>>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    drawn.segments.push_back(
        {points[i - 1].first, points[i - 1].second, points[i].first, points[i].second});
  }
}

std::string num(double value) { return formatFixed(value, 1); }

// One line of text, its content already markup.
struct Text {
  double x = 0;
  double y = 0;  // of the baseline
  const char* anchor = "start";
  double size = kChartTextSize;
  bool bold = false;
  std::string markup;
  std::string extra;  // further attributes
};

double widthOf(const Text& text) { return chartTextWidth(text.markup, text.size, text.bold); }

Box boxOf(const Text& text) {
  const double width = widthOf(text);
  const std::string_view anchor(text.anchor);
  const double left = anchor == "start"    ? text.x
                      : anchor == "middle" ? text.x - width / 2
                                           : text.x - width;
  return {left, text.y - kAscent * text.size, left + width, text.y + kDescent * text.size};
}

std::string svgText(const Text& text) {
  std::string element = "  <text x=\"";
  element += num(text.x) + "\" y=\"" + num(text.y) + "\"";
  if (std::string_view(text.anchor) != "start") {
    element += " text-anchor=\"";
    element += text.anchor;
    element += '"';
  }
  if (text.size != kChartTextSize) element += " font-size=\"" + num(text.size) + "\"";
  if (text.bold) element += " font-weight=\"bold\"";
  // A character that is not ASCII may be drawn wider than the em it is counted: it is drawn to
  // the width its label was placed by.
  if (std::any_of(text.markup.begin(), text.markup.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    element += " textLength=\"" + num(widthOf(text)) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  element += text.extra + ">" + text.markup + "</text>\n";
  return element;
}

// A mark that combines with the character before it and takes no room of its own: combining
// diacritics, the joiner, variation selectors and skin tones.
bool combines(char32_t code) {
  return (code >= 0x300 && code <= 0x36F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
         (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
         (code >= 0xFE20 && code <= 0xFE2F) || (code >= 0xFE00 && code <= 0xFE0F) ||
         code == 0x200D || (code >= 0x1F3FB && code <= 0x1F3FF) ||
         (code >= 0xE0100 && code <= 0xE01EF);
}

// The index just past the character at `at` with the marks that combine with it, or past the
// entity that stands for one.
std::size_t nextCharacter(std::string_view markup, std::size_t at) {
  if (markup[at] == '&') {
    const std::size_t end = markup.find(';', at);
    if (end != std::string_view::npos) return end + 1;
  }
  std::size_t next = at + utf8At(markup, at).length;
  while (next < markup.size()) {
    const Utf8Character character = utf8At(markup, next);
    if (!combines(character.code)) break;
    next += character.length;
  }
  return next;
}

// `text` with at most kMostMarks combining marks after each character.
std::string fewerMarks(std::string_view text) {
  std::string kept;
  int marks = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = utf8At(text, at);
    marks = combines(character.code) ? marks + 1 : 0;
    if (marks <= kMostMarks) kept += text.substr(at, character.length);
    at += character.length;
  }
  return kept;
}

// `markup` in lines no wider than `width`: broken at blanks where it can be, else within a word.
std::vector<std::string> wrapped(const std::string& markup, double size, bool bold, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < markup.size()) {
    std::size_t end = markup.find(' ', at);
    if (end == std::string::npos) end = markup.size();
    const std::string word = markup.substr(at, end - at);
    std::string joined = line;
    if (!joined.empty()) joined += ' ';
    joined += word;
    if (chartTextWidth(joined, size, bold) <= width) {
      line = joined;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word wider than a line goes a character at a time.
      for (std::size_t c = 0; c < word.size();) {
        const std::size_t next = nextCharacter(word, c);
        const std::string piece = word.substr(c, next - c);
        if (!line.empty() && chartTextWidth(line + piece, size, bold) > width) {
          lines.push_back(line);
          line.clear();
        }
        line += piece;
        c = next;
      }
    }
    at = end + 1;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// An axis from lo to hi with a grid line every step, a round 1, 2 or 5 times a power of ten,
// and a label on every labelEvery-th line, counted from zero.
struct Axis {
  double lo = 0;         // the value at the left or bottom edge of the plot area
  double hi = 1;         // the value at the right or top edge; lo < hi
  double step = 0.1;     // between grid lines
  double firstTick = 0;  // the first line is at firstTick * step
  int tickCount = 11;    // at most kMaxLines
  double labelEvery = 5;
  int decimals = 0;     // of fixed-point labels
  int significant = 0;  // digits of scientific labels; 0 for fixed point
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
// ordinary chart, else scientific notation.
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

// The plot area, and where values fall in it.
struct Plot {
  Axis x;
  Axis y;
  Box area;
  // The axes take in every finite value, so only a rounding in the last place could put a
  // pixel off the plot area; it is held to the area all the same.
  double px(double cg) const {
    return std::clamp(area.left + fraction(x, cg) * (area.right - area.left), area.left,
                      area.right);
  }
  double py(double weight) const {
    return std::clamp(area.bottom - fraction(y, weight) * (area.bottom - area.top), area.top,
                      area.bottom);
  }
};

bool drawable(double cg, double weight) { return std::isfinite(cg) && std::isfinite(weight); }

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

// A value in a label: as the report writes it, with `decimals`, up to 15 digits before the
// point; beyond, in scientific notation, so that the label stays short.
std::string labelNumber(double value, int decimals) {
  if (!(std::fabs(value) >= 1e15)) return formatFixed(value, decimals);
  char label[32];
  const std::to_chars_result end =
      std::to_chars(std::begin(label), std::end(label), value, std::chars_format::scientific, 6);
  return std::string(label, end.ptr);
}

// The loadings marked on the chart, each with its colour and marker.
enum class Mark { kEmpty, kZeroFuel, kTakeoff, kLanding, kLeaves };

struct MarkStyle {
  const char* id;
  const char* name;
  const char* colour;
};

MarkStyle styleOf(Mark mark) {
  switch (mark) {
    case Mark::kEmpty:
      return {"empty", "Empty", "#555555"};
    case Mark::kZeroFuel:
      return {"zero-fuel", "Zero fuel", "#00838f"};
    case Mark::kTakeoff:
      return {"takeoff", "Takeoff", "#111111"};
    case Mark::kLanding:
      return {"landing", "Landing", "#6a1b9a"};
    case Mark::kLeaves:
      return {"leaves", "Leaves limits", kBurnColour};
  }
  return {"", "", ""};
}

// The marker of `mark` centred on (x, y), in the box kMarkerHalf around it: a square, a
// diamond, a disc, a triangle or a cross, so that they differ without their colours too.
std::string markerAt(Mark mark, double x, double y, const std::string& id) {
  const MarkStyle style = styleOf(mark);
  const std::string at = id.empty() ? "" : " id=\"" + id + "\"";
  const std::string paint = std::string(" fill=\"") + style.colour + "\" stroke=\"white\"";
  const auto polygon = [&](std::initializer_list<std::pair<double, double>> corners) {
    std::string points;
    for (const auto& [dx, dy] : corners) {
      if (!points.empty()) points += ' ';
      points += num(x + dx) + "," + num(y + dy);
    }
    return "  <polygon class=\"marker\"" + at + " points=\"" + points + "\"" + paint + "/>\n";
  };
  switch (mark) {
    case Mark::kEmpty:
      return "  <rect class=\"marker\"" + at + " x=\"" + num(x - 4.5) + "\" y=\"" + num(y - 4.5) +
             "\" width=\"9.0\" height=\"9.0\"" + paint + "/>\n";
    case Mark::kZeroFuel:
      return polygon({{0, -6}, {6, 0}, {0, 6}, {-6, 0}});
    case Mark::kTakeoff:
      return "  <circle class=\"marker\"" + at + " cx=\"" + num(x) + "\" cy=\"" + num(y) +
             "\" r=\"5.0\"" + paint + "/>\n";
    case Mark::kLanding:
      return polygon({{0, -6}, {5.5, 4.5}, {-5.5, 4.5}});
    case Mark::kLeaves:
      return polygon({{-5, -3},
                      {-3, -5},
                      {0, -2},
                      {3, -5},
                      {5, -3},
                      {2, 0},
                      {5, 3},
                      {3, 5},
                      {0, 2},
                      {-3, 5},
                      {-5, 3},
                      {-2, 0}});
  }
  return "";
}

Box markerBox(double x, double y) {
  return {x - kMarkerHalf, y - kMarkerHalf, x + kMarkerHalf, y + kMarkerHalf};
}

// A label that may be worded several ways, the fullest first, at the point (x, y).
struct Label {
  double x = 0;
  double y = 0;
  std::vector<std::vector<std::string>> wordings;  // each in one or more lines of markup
  std::string extra;
  std::vector<Text> lines;  // as placed; none while it has no place
};

// The lines of the first of `wordings` that finds a free spot around (x, y), the label
// `moving` aside; none where no wording does.
std::vector<Text> placed(const Drawn& drawn, const Box& area, const Label& label,
                         const std::vector<std::vector<std::string>>& wordings,
                         std::size_t moving) {
  const double x = label.x;
  const double y = label.y;
  for (const auto& lines : wordings) {
    double width = 0;
    for (const std::string& line : lines) {
      width = std::max(width, chartTextWidth(line, kChartTextSize, false));
    }
    const double height = (static_cast<double>(lines.size()) - 1) * kLineHeight +
                          (kAscent + kDescent) * kChartTextSize;
    for (const double away : {kMarkerHalf + 3, kMarkerHalf + 17}) {
      // Right, left, above and below of the point, then at its corners, then beside it a
      // little higher or lower.
      const double right = x + away;
      const double left = x - away - width;
      const double lefts[12] = {
          right,           left,  x - width / 2, x - width / 2, x + 3, x + 3, left + away - 3,
          left + away - 3, right, right,         left,          left};
      const double above = y - away - height;
      const double high = y - height + kMarkerHalf - 2;
      const double low = y - kMarkerHalf + 2;
      const double tops[12] = {y - height / 2, y - height / 2, above, y + away, above, y + away,
                               above,          y + away,       high,  low,      high,  low};
      for (int spot = 0; spot < 12; ++spot) {
        const Box box{lefts[spot], tops[spot], lefts[spot] + width, tops[spot] + height};
        if (!within(grown(box, kClearance), area) || !isFree(drawn, box, moving)) continue;
        std::vector<Text> texts;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          Text text;
          text.x = box.left;
          text.y = box.top + kAscent * kChartTextSize + static_cast<double>(i) * kLineHeight;
          text.markup = lines[i];
          text.extra = label.extra;
          texts.push_back(text);
        }
        return texts;
      }
    }
  }
  return {};
}

// Every label placed: the first, the takeoff's, in its fullest wording that finds a place;
// then each other in its shortest, so that every point that can have a name has one; then
// each in turn, in order, moved to the fullest wording that finds a place.
void placeLabels(Drawn& drawn, const Box& area, std::vector<Label>& labels) {
  const std::size_t first = drawn.labels.size();
  drawn.labels.resize(first + labels.size());
  const auto take = [&](std::size_t i, std::vector<Text> texts) {
    drawn.labels[first + i].clear();
    for (const Text& text : texts) drawn.labels[first + i].push_back(boxOf(text));
    labels[i].lines = std::move(texts);
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    take(i, placed(drawn, area, labels[i],
                   i == 0 ? labels[i].wordings
                          : std::vector<std::vector<std::string>>{labels[i].wordings.back()},
                   first + i));
  }
  for (std::size_t i = 1; i < labels.size(); ++i) {
    std::vector<std::vector<std::string>> fuller = labels[i].wordings;
    if (!labels[i].lines.empty()) fuller.pop_back();
    std::vector<Text> texts = placed(drawn, area, labels[i], fuller, first + i);
    if (!texts.empty()) take(i, std::move(texts));
  }
}

// A note naming what the chart leaves off for want of a finite weight and CG, so that a chart
// with a point missing does not pass for complete; "" when everything is drawn.
std::string notDrawn(const std::vector<std::pair<double, double>>& envelope,
                     const std::vector<std::pair<Mark, LoadTotals>>& marks,
                     const std::vector<std::pair<double, double>>& roomEnds) {
  const auto drawn = [](const std::vector<std::pair<double, double>>& points) {
    return std::all_of(points.begin(), points.end(), [](const std::pair<double, double>& p) {
      return tolvane::drawable(p.first, p.second);
    });
  };
  std::string missing;
  const auto add = [&missing](bool isDrawn, const std::string& part) {
    if (isDrawn) return;
    if (!missing.empty()) missing += ", ";
    missing += part;
  };
  add(drawn(envelope), "part of the envelope");
  for (const auto& [mark, totals] : marks) {
    std::string name = styleOf(mark).name;
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    add(drawable(totals.cg, totals.weight), name + " point");
  }
  add(drawn(roomEnds), "a station's room");
  if (missing.empty()) return "";
  return "Not drawn (weight or CG not a finite number): " + missing;
}

std::string conditionTitle(LoadingCondition condition) {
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

// The first reason for the run's verdict, in a few words.
std::string verdictReason(const Verdict& verdict, LoadingCondition takeoff,
                          const std::optional<Burn>& burn) {
  if (verdict.reasons.empty()) return "";
  switch (verdict.reasons.front().why) {
    case VerdictWhy::kTakeoffOutside:
      return conditionWords(takeoff) + " at takeoff";
    case VerdictWhy::kLandingOutside:
      return conditionWords(burn ? burn->landingOutcome.condition : LoadingCondition::SAFE) +
             " at landing";
    case VerdictWhy::kLeavesInBurn:
      return "leaves the limits in the burn";
    case VerdictWhy::kBelowMinimum:
      return "below the minimum gross weight";
    case VerdictWhy::kReadingNotes:
      return "see the notes on how the files were read";
    case VerdictWhy::kBurnUnplaced:
    case VerdictWhy::kRoomUnplaced:
      return "a bound cannot be placed exactly";
    case VerdictWhy::kStationOverMax:
      return "a station over its maximum";
    case VerdictWhy::kFuelOverUsable:
      return "more fuel than the tanks' usable";
    case VerdictWhy::kZeroFuelOutside:
      return "the zero fuel loading is outside";
    case VerdictWhy::kOverMaxWeight:
      return "over a maximum weight";
  }
  return "";
}

// A station's room as the chart shows it: the line along the weight that can be added there.
struct RoomLine {
  std::pair<double, double> from;  // CG and weight with the least weight added
  std::pair<double, double> to;    // with the most
  bool fromTakeoff = true;         // the least is nothing: the line starts at the takeoff point
  std::string name;                // the station, or its arm: markup
  std::string range;               // "25.6 lb to 416.6 lb", or why there is none: markup
  bool drawn = false;              // there is a line to draw
};

RoomLine roomLine(const Room& room, const std::string& station, const LoadTotals& gross,
                  const Units& units) {
  RoomLine line;
  line.name =
      escaped(station.empty() ? labelNumber(room.arm, 2) + " " + units.arm : fewerMarks(station));
  if (!room.most) {
    line.range = room.unplaced ? "cannot be placed exactly" : "no weight brings it within limits";
    return line;
  }
  const double least = room.within ? 0.0 : static_cast<double>(room.least.value_or(0)) / 10.0;
  const double most = static_cast<double>(*room.most) / 10.0;
  const LoadTotals from = withItem(gross, least, room.arm);
  const LoadTotals to = withItem(gross, most, room.arm);
  line.from = {from.cg, from.weight};
  line.to = {to.cg, to.weight};
  line.fromTakeoff = least == 0;
  line.range = escaped(labelNumber(least, 1) + " " + units.weight + " to " + labelNumber(most, 1) +
                       " " + units.weight);
  line.drawn = true;
  return line;
}

std::string polyline(const Plot& plot, const std::vector<std::pair<double, double>>& points,
                     const char* colour, const std::string& extra, Drawn& drawn) {
  std::string list;
  std::vector<std::pair<double, double>> pixels;
  for (const auto& [cg, weight] : points) {
    if (!drawable(cg, weight)) continue;
    pixels.emplace_back(plot.px(cg), plot.py(weight));
    if (!list.empty()) list += ' ';
    list += num(pixels.back().first) + "," + num(pixels.back().second);
  }
  if (list.empty()) return "";
  addSegments(drawn, pixels);
  // Two wide, unless `extra` says otherwise.
  const char* const width =
      extra.find("stroke-width") == std::string::npos ? "\" stroke-width=\"2\"" : "\"";
  return "  <polyline points=\"" + list + "\" fill=\"none\" stroke=\"" + colour + width + extra +
         "/>\n";
}

// A legend entry's sample: a line in the style drawn on the chart, or a marker.
struct Sample {
  const char* colour = "";
  const char* lineStyle = "";  // stroke-dasharray and width of a line; "" for a marker
  Mark mark = Mark::kTakeoff;
};

constexpr double kSampleWidth = 22;

std::string sampleAt(const Sample& sample, double x, double baseline, Drawn& drawn) {
  const double y = baseline - 0.35 * kChartTextSize;
  if (*sample.lineStyle == '\0') {
    drawn.boxes.push_back(markerBox(x + kSampleWidth / 2, y));
    return markerAt(sample.mark, x + kSampleWidth / 2, y, "");
  }
  drawn.segments.push_back({x, y, x + kSampleWidth - 4, y});
  return "  <line x1=\"" + num(x) + "\" y1=\"" + num(y) + "\" x2=\"" + num(x + kSampleWidth - 4) +
         "\" y2=\"" + num(y) + "\" stroke=\"" + sample.colour + "\"" + sample.lineStyle + "/>\n";
}

}  // namespace

double chartTextWidth(std::string_view text, double size, bool bold) {
  const unsigned short* const advance = bold ? kBoldAdvance : kAdvance;
  double thousandths = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t entityEnd = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    if (entityEnd != std::string_view::npos) {
      thousandths += 838 + kKerning;  // an entity: "&", "<", ">" or a quote, "<" and ">" the widest
      at = entityEnd + 1;
      continue;
    }
    const Utf8Character character = utf8At(text, at);
    if (character.code >= 32 && character.code < 127) {
      thousandths += advance[character.code - 32] + kKerning;
    } else if (!combines(character.code)) {
      thousandths += kOtherAdvance;
    }
    at += character.length;
  }
  return thousandths * size / 1000;
}

std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const Classification& outcome) {
  ChartPlan plan;
  plan.outcome = outcome;
  return envelopeChart(envelope, empty, gross, plan, Units{});
}

std::string envelopeChart(const CgEnvelope& envelope, const LoadTotals& empty,
                          const LoadTotals& gross, const ChartPlan& plan, const Units& units) {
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

  // The loadings marked, in the order their labels are placed: the takeoff first.
  std::vector<std::pair<Mark, LoadTotals>> marks = {{Mark::kTakeoff, gross}};
  std::vector<std::pair<double, double>> burnPath;
  if (plan.burn) {
    marks.emplace_back(Mark::kLanding, plan.burn->landing);
    // The burn path: the CG moves along a curve as the fuel burns, each point as tolvane adds
    // the burnt weight as an item.
    constexpr int kBurnPoints = 48;
    for (int i = 0; i <= kBurnPoints; ++i) {
      const LoadTotals at =
          i == kBurnPoints ? plan.burn->landing
                           : withItem(gross, -plan.burn->weight * i / kBurnPoints, plan.burn->arm);
      burnPath.emplace_back(at.cg, at.weight);
    }
  }
  if (plan.zeroFuel) marks.emplace_back(Mark::kZeroFuel, *plan.zeroFuel);
  marks.emplace_back(Mark::kEmpty, empty);
  if (plan.burn && plan.burn->leaves && !plan.burn->leaves->atLanding) {
    marks.emplace_back(Mark::kLeaves, withItem(gross, -plan.burn->leaves->burnt, plan.burn->arm));
  }
  std::vector<RoomLine> rooms;
  for (std::size_t i = 0; i < plan.rooms.size(); ++i) {
    rooms.push_back(
        roomLine(plan.rooms[i], i < plan.roomNames.size() ? plan.roomNames[i] : "", gross, units));
  }

  std::vector<double> cgs;
  std::vector<double> ws;
  const auto take = [&](const std::pair<double, double>& point) {
    cgs.push_back(point.first);
    ws.push_back(point.second);
  };
  for (const auto& [mark, totals] : marks) take({totals.cg, totals.weight});
  for (const auto& point : burnPath) take(point);
  for (const RoomLine& room : rooms) {
    if (room.drawn) take(room.to);
  }
  for (const auto& points : {fwd, aft}) {
    for (const auto& point : points) take(point);
  }

  // The title: the verdict, in its colour, and its first reason.
  const bool safe = plan.outcome.condition == LoadingCondition::SAFE;
  std::string title;
  std::string reason;
  const char* titleColour = kRed;
  if (plan.verdict) {
    title = verdictText(plan.verdict->kind);
    reason = verdictReason(*plan.verdict, plan.outcome.condition, plan.burn);
    titleColour = plan.verdict->kind == VerdictKind::kWithinLimits ? kGreen
                  : plan.verdict->kind == VerdictKind::kCheckInput ? kAmber
                                                                   : kRed;
  } else {
    // A loading within limits at takeoff that leaves them on the way down is no safe flight:
    // the title says so, in red, though the takeoff point is inside.
    const bool burnLeaves = safe && plan.burn && plan.burn->leaves;
    title = !burnLeaves                    ? conditionTitle(plan.outcome.condition)
            : plan.burn->leaves->atLanding ? "DANGER: outside the limits at landing"
                                           : "DANGER: leaves the limits in the burn";
    if (safe && !burnLeaves) titleColour = kGreen;
  }
  Drawn drawn;
  std::vector<Text> texts;
  const double lineWidth = kChartWidth - 16;
  double y = 6;
  for (const auto& [words, size, bold] :
       {std::tuple{title, kTitleSize, true}, std::tuple{reason, kChartTextSize, false}}) {
    if (words.empty()) continue;
    for (const std::string& row : wrapped(escaped(words), size, bold, lineWidth)) {
      y += size * 1.3;
      Text text;
      text.x = kChartWidth / 2.0;
      text.y = y;
      text.anchor = "middle";
      text.size = size;
      text.bold = bold;
      text.markup = row;
      text.extra = std::string(" fill=\"") + titleColour + "\"";
      texts.push_back(text);
    }
  }

  // The axes: the weights' first, whose labels set how much room the plot area leaves.
  Plot plot;
  plot.area.top = y + 14;
  plot.area.bottom = plot.area.top + kPlotHeight;
  // Above the heaviest point and below the lightest, room for a label of two lines.
  plot.y = axisFor(ws, 0.12);
  plot.x = axisFor(cgs, 0.06);
  const double axisTitleX = 14;
  const std::vector<Text> weightLabels = axisLabels(plot.y, [&](double value, std::string label) {
    Text text;
    text.y = plot.py(value) + 0.35 * kChartTextSize;
    text.anchor = "end";
    text.markup = std::move(label);
    text.extra = " class=\"y-tick\"";
    return text;
  });
  double widest = 0;
  for (const Text& label : weightLabels) widest = std::max(widest, widthOf(label));
  plot.area.left = axisTitleX + kDescent * kChartTextSize + 6 + widest + 6;
  plot.area.right = kChartWidth - kRightMargin;
  std::vector<Text> cgLabels = axisLabels(plot.x, [&](double value, std::string label) {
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
  for (Text label : weightLabels) {
    label.x = plot.area.left - 6;
    texts.push_back(label);
  }
  // Only the two ends of an axis of the longest numbers can be so wide that they meet: the
  // second then goes a row lower.
  double lowered = 0;
  if (cgLabels.size() == 2 && overlaps(grown(boxOf(cgLabels[0]), 2), boxOf(cgLabels[1]))) {
    lowered = kLineHeight;
    cgLabels[1].y += lowered;
  }
  texts.insert(texts.end(), cgLabels.begin(), cgLabels.end());
  Text cgTitle;
  cgTitle.x = (plot.area.left + plot.area.right) / 2;
  cgTitle.y = plot.area.bottom + 38 + lowered;
  cgTitle.anchor = "middle";
  cgTitle.markup = escaped("CG (" + units.arm + " aft of datum)");
  cgTitle.extra = " fill=\"#333\"";
  texts.push_back(cgTitle);
  Text weightTitle;
  const double middle = (plot.area.top + plot.area.bottom) / 2;
  weightTitle.x = axisTitleX;
  weightTitle.y = middle;
  weightTitle.anchor = "middle";
  weightTitle.markup = escaped("Weight (" + units.weight + ")");
  weightTitle.extra =
      " fill=\"#333\" transform=\"rotate(-90 " + num(axisTitleX) + " " + num(middle) + ")\"";
  for (const Text& text : texts) drawn.boxes.push_back(boxOf(text));
  // Turned a quarter: as high as the text is wide.
  const double titleWidth = widthOf(weightTitle);
  drawn.boxes.push_back({axisTitleX - kAscent * kChartTextSize, middle - titleWidth / 2,
                         axisTitleX + kDescent * kChartTextSize, middle + titleWidth / 2});
  texts.push_back(weightTitle);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  std::string body;
  // Grid: a line at every step, darker where labelled.
  body += "  <g id=\"grid\" stroke-width=\"1\">\n";
  const Box& area = plot.area;
  for (const double v : ticksOf(plot.x)) {
    const double x = plot.px(v);
    body += "    <line x1=\"" + num(x) + "\" y1=\"" + num(area.top) + "\" x2=\"" + num(x) +
            "\" y2=\"" + num(area.bottom) + "\" stroke=\"" +
            (isLabelled(plot.x, v) ? "#bdbdbd" : "#e8e8e8") + "\"/>\n";
  }
  for (const double v : ticksOf(plot.y)) {
    const double yAt = plot.py(v);
    body += "    <line x1=\"" + num(area.left) + "\" y1=\"" + num(yAt) + "\" x2=\"" +
            num(area.right) + "\" y2=\"" + num(yAt) + "\" stroke=\"" +
            (isLabelled(plot.y, v) ? "#bdbdbd" : "#e8e8e8") + "\"/>\n";
  }
  body += "  </g>\n";
  body += "  <rect x=\"" + num(area.left) + "\" y=\"" + num(area.top) + "\" width=\"" +
          num(area.right - area.left) + "\" height=\"" + num(area.bottom - area.top) +
          "\" fill=\"none\" stroke=\"#333\"/>\n";

  // The envelope: both limit lines, the maximum gross weight line, the minimum dashed.
  body += "  <g id=\"envelope\">\n";
  body += polyline(plot, fwd, kEnvelopeColour, " id=\"fwd-limit\"", drawn);
  body += polyline(plot, aft, kEnvelopeColour, " id=\"aft-limit\"", drawn);
  body += polyline(plot, {fwd.back(), aft.back()}, kEnvelopeColour, " id=\"max-gross\"", drawn);
  body += polyline(plot, {fwd.front(), aft.front()}, kEnvelopeColour,
                   " id=\"min-gross\" stroke-dasharray=\"6 4\"", drawn);
  body += "  </g>\n";

  // The loading as it is built: empty, then without its fuel, then at takeoff.
  std::vector<std::pair<double, double>> built = {{empty.cg, empty.weight}};
  if (plan.zeroFuel) built.emplace_back(plan.zeroFuel->cg, plan.zeroFuel->weight);
  built.emplace_back(gross.cg, gross.weight);
  body += polyline(plot, built, kLoadingColour,
                   " id=\"loading\" stroke-dasharray=\"2 3\" stroke-width=\"1.5\"", drawn);
  if (!burnPath.empty()) body += polyline(plot, burnPath, kBurnColour, " id=\"burn\"", drawn);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const RoomLine& room = rooms[i];
    if (!room.drawn) continue;
    const std::string id = "room-" + std::to_string(i + 1);
    if (!room.fromTakeoff) {
      body += polyline(plot, {{gross.cg, gross.weight}, room.from}, kRoomColour,
                       " id=\"" + id + "-to\" stroke-dasharray=\"1 4\" stroke-width=\"1\"", drawn);
    }
    body += polyline(plot, {room.from, room.to}, kRoomColour,
                     " id=\"" + id + "\" stroke-dasharray=\"5 3\"", drawn);
  }

  // The markers, the landing's and the empty's over the others where they coincide.
  std::vector<std::pair<double, double>> at(marks.size());
  for (std::size_t i = marks.size(); i-- > 0;) {
    const auto& [mark, totals] = marks[i];
    if (!drawable(totals.cg, totals.weight)) continue;
    at[i] = {plot.px(totals.cg), plot.py(totals.weight)};
    body += markerAt(mark, at[i].first, at[i].second, styleOf(mark).id);
    drawn.boxes.push_back(markerBox(at[i].first, at[i].second));
  }
  for (const RoomLine& room : rooms) {
    if (!room.drawn || !drawable(room.to.first, room.to.second)) continue;
    const double x = plot.px(room.to.first);
    const double yAt = plot.py(room.to.second);
    body += "  <circle class=\"marker\" cx=\"" + num(x) + "\" cy=\"" + num(yAt) +
            "\" r=\"3.0\" fill=\"white\" stroke=\"" + kRoomColour + "\"/>\n";
    drawn.boxes.push_back({x - 4, yAt - 4, x + 4, yAt + 4});
  }

  // The labels, the takeoff's first: each where it is free, the points that coincide under one.
  const Box labelArea = grown(area, -1);
  std::vector<bool> labelled(marks.size(), false);
  std::vector<Label> labels;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (labelled[i] || !drawable(marks[i].second.cg, marks[i].second.weight)) continue;
    std::string names;
    std::string values;
    bool sameValues = true;
    for (std::size_t k = i; k < marks.size(); ++k) {
      const LoadTotals& totals = marks[k].second;
      if (labelled[k] || !drawable(totals.cg, totals.weight) ||
          std::fabs(at[k].first - at[i].first) >= 4 ||
          std::fabs(at[k].second - at[i].second) >= 4) {
        continue;
      }
      labelled[k] = true;
      const std::string these = labelNumber(totals.weight, 1) + " " + units.weight + ", " +
                                labelNumber(totals.cg, 2) + " " + units.arm;
      if (!names.empty()) names += ", ";
      names += styleOf(marks[k].first).name;
      if (k > i && these != values) sameValues = false;
      if (k == i) values = these;
    }
    if (marks[i].first == Mark::kLeaves)
      values = labelNumber(plan.burn->leaves->burnt, 1) + " " + units.weight + " burnt";
    std::vector<std::vector<std::string>> wordings;
    const std::string shownNames = escaped(names);
    const std::string shownValues = escaped(values);
    if (sameValues) {
      std::string oneLine = shownNames;
      oneLine += ' ';
      oneLine += shownValues;
      wordings.push_back({oneLine});
      wordings.push_back({shownNames, shownValues});
    }
    wordings.push_back({shownNames});
    const std::string fill = std::string(" fill=\"") + styleOf(marks[i].first).colour +
                             "\" class=\"label-" + styleOf(marks[i].first).id + "\"";
    labels.push_back({at[i].first, at[i].second, wordings, fill, {}});
  }
  for (const RoomLine& room : rooms) {
    if (!room.drawn || !drawable(room.to.first, room.to.second)) continue;
    labels.push_back({plot.px(room.to.first),
                      plot.py(room.to.second),
                      {{room.name + ": " + room.range}, {room.name, room.range}, {room.name}},
                      std::string(" fill=\"") + kRoomColour + "\"",
                      {}});
  }
  placeLabels(drawn, labelArea, labels);
  for (const Label& label : labels)
    texts.insert(texts.end(), label.lines.begin(), label.lines.end());

  // The legend, under the axis title: a sample of each mark and line, in rows as they fit,
  // then a row for each room with its range, and what could not be drawn.
  struct Entry {
    Sample sample;
    const char* markup;
  };
  std::vector<Entry> entries;
  for (const Mark mark :
       {Mark::kEmpty, Mark::kZeroFuel, Mark::kTakeoff, Mark::kLanding, Mark::kLeaves}) {
    if (std::any_of(marks.begin(), marks.end(),
                    [mark](const auto& m) { return m.first == mark; })) {
      entries.push_back({{styleOf(mark).colour, "", mark}, styleOf(mark).name});
    }
  }
  entries.push_back(
      {{kLoadingColour, " stroke-width=\"1.5\" stroke-dasharray=\"2 3\"", Mark::kTakeoff},
       "Loading"});
  if (!burnPath.empty()) {
    entries.push_back({{kBurnColour, " stroke-width=\"2\"", Mark::kTakeoff}, "Fuel burn"});
  }
  entries.push_back({{kEnvelopeColour, " stroke-width=\"2\"", Mark::kTakeoff}, "CG limits"});
  entries.push_back(
      {{kEnvelopeColour, " stroke-width=\"2\" stroke-dasharray=\"6 4\"", Mark::kTakeoff},
       "Minimum weight"});
  std::string legend = "  <g id=\"legend\">\n";
  double x = 8;
  y = cgTitle.y + kLineHeight + 6;
  for (const Entry& entry : entries) {
    const double width = kSampleWidth + chartTextWidth(entry.markup, kChartTextSize, false);
    if (x > 8 && x + width > kChartWidth - 8) {
      x = 8;
      y += kLineHeight;
    }
    legend += sampleAt(entry.sample, x, y, drawn);
    Text text;
    text.x = x + kSampleWidth;
    text.y = y;
    text.markup = entry.markup;
    texts.push_back(text);
    x += width + 12;
  }
  const double textWidth = kChartWidth - 16 - kSampleWidth;
  for (const RoomLine& room : rooms) {
    y += kLineHeight;
    // A room with no line on the chart has none in the legend.
    if (room.drawn) {
      legend +=
          sampleAt({kRoomColour, " stroke-width=\"2\" stroke-dasharray=\"5 3\""}, 8, y, drawn);
    }
    const std::vector<std::string> rows =
        wrapped("Room at " + room.name + ": " + room.range, kChartTextSize, false, textWidth);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) y += kLineHeight;
      Text text;
      text.x = 8 + kSampleWidth;
      text.y = y;
      text.markup = rows[r];
      texts.push_back(text);
    }
  }
  std::vector<std::pair<double, double>> envelopePoints = fwd;
  envelopePoints.insert(envelopePoints.end(), aft.begin(), aft.end());
  std::vector<std::pair<double, double>> roomEnds;
  for (const RoomLine& room : rooms) {
    if (room.drawn) roomEnds.push_back(room.to);
  }
  const std::string missing = notDrawn(envelopePoints, marks, roomEnds);
  if (!missing.empty()) {
    for (const std::string& row : wrapped(missing, kChartTextSize, false, kChartWidth - 16)) {
      y += kLineHeight;
      Text text;
      text.x = 8;
      text.y = y;
      text.markup = row;
      text.extra = std::string(" class=\"not-drawn\" fill=\"") + kRed + "\"";
      texts.push_back(text);
    }
  }
  legend += "  </g>\n";
  const double height = std::ceil(y + kDescent * kChartTextSize + 10);

  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kChartWidth * kChartScale) +
         "\" height=\"" + num(height * kChartScale) + "\" viewBox=\"0 0 " +
         std::to_string(kChartWidth) + " " + num(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"" + num(kChartTextSize) +
         "\">\n";
  svg += "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += body + legend;
  for (const Text& text : texts) svg += svgText(text);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tolvane
