// The geometry of a chart as its SVG draws it: the box of each text from its position, anchor,
// size and characters, the box of each marker, and each line drawn (the grid aside). A chart
// reads only when every text is on the canvas, apart from every other text and every marker,
// and crossed by no line. Shared by the chart's tests and its fuzz target, with the plan they
// chart a loading by.
#ifndef TOLVANE_TESTS_CHART_GEOMETRY_H_
#define TOLVANE_TESTS_CHART_GEOMETRY_H_

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "balance/limits.h"
#include "inspect/chart.h"
#include "inspect/chart_text.h"
#include "inspect/wording.h"

namespace tolvane::test {

// The assessment of a run that charts `gross` on `empty` with no burn, room or profile: its
// takeoff, and the verdict it gives, within limits when the takeoff is and else outside with the
// takeoff's condition as the reason.
inline Assessment loadingPlan(const CgEnvelope& envelope, const LoadTotals& empty,
                              const LoadTotals& gross) {
  Assessment assessment;
  assessment.envelope = envelopeOf(envelope);
  assessment.empty = empty;
  assessment.takeoff = loadingOf(LoadingKind::kTakeoff, assessment.envelope, gross);
  assessment.modelTakeoff = assessment.takeoff;
  if (assessment.takeoff.outcome.condition == LoadingCondition::SAFE) {
    assessment.verdict.kind = VerdictKind::kWithinLimits;
  } else {
    assessment.verdict.kind = VerdictKind::kOutsideLimits;
    assessment.verdict.reasons.push_back({VerdictWhy::kTakeoffOutside});
  }
  return assessment;
}

// The same with `burn` planned from its takeoff.
inline void addBurn(Assessment& assessment, const Burn& burn) {
  assessment.burns = {burn};
  assessment.burnsAsked.resize(1);
  assessment.burnsAsked[0].weight = burn.weight;
  assessment.burnsAsked[0].arm = burn.arm;
  assessment.landing = loadingOf(LoadingKind::kLanding, assessment.envelope, burn.landing);
}

struct ChartBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  std::string what;  // the text, or the marker's element
};

struct ChartSegment {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  std::string what;
};

struct ChartGeometry {
  double width = 0;
  double height = 0;
  std::vector<ChartBox> texts;
  std::vector<ChartBox> markers;
  std::vector<ChartSegment> segments;
};

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string content;  // of a text element, as markup
};

// The elements of `svg` in order, with the grid's lines left out.
inline std::vector<SvgElement> svgElements(std::string_view svg) {
  std::vector<SvgElement> elements;
  bool inGrid = false;
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    if (end == std::string_view::npos) break;
    std::string_view tag = svg.substr(at + 1, end - at - 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      if (tag == "/g") inGrid = false;
      continue;
    }
    SvgElement element;
    std::size_t i = 0;
    while (i < tag.size() && tag[i] != ' ' && tag[i] != '/') element.name += tag[i++];
    while (i < tag.size()) {
      const std::size_t equals = tag.find("=\"", i);
      if (equals == std::string_view::npos) break;
      std::string_view name = tag.substr(i, equals - i);
      name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
      const std::size_t close = tag.find('"', equals + 2);
      element.attributes[std::string(name)] =
          std::string(tag.substr(equals + 2, close - equals - 2));
      i = close + 1;
    }
    if (element.name == "g" && element.attributes["id"] == "grid") inGrid = true;
    if (element.name == "text") {
      element.content = std::string(svg.substr(end + 1, svg.find('<', end) - end - 1));
    }
    if (!(inGrid && element.name == "line")) elements.push_back(std::move(element));
  }
  return elements;
}

inline std::vector<double> numbersOf(std::string list) {
  std::replace(list.begin(), list.end(), ',', ' ');
  std::istringstream in(list);
  std::vector<double> numbers;
  for (double value; in >> value;) numbers.push_back(value);
  return numbers;
}

inline ChartGeometry chartGeometry(std::string_view svg) {
  ChartGeometry chart;
  double fontSize = kChartTextSize;
  for (SvgElement& e : svgElements(svg)) {
    auto& a = e.attributes;
    const auto number = [&a](const char* name) { return std::atof(a[name].c_str()); };
    if (e.name == "svg") {
      const std::vector<double> box = numbersOf(a["viewBox"]);
      if (box.size() == 4) {
        chart.width = box[2];
        chart.height = box[3];
      }
      if (a.count("font-size") != 0) fontSize = number("font-size");
    } else if (e.name == "text") {
      const double size = a.count("font-size") != 0 ? number("font-size") : fontSize;
      const double width = tolvane::chart::textWidth(e.content, size, a["font-weight"] == "bold");
      const double x = number("x");
      const double y = number("y");
      const std::string anchor = a.count("text-anchor") != 0 ? a["text-anchor"] : "start";
      const double left = anchor == "start" ? x : anchor == "middle" ? x - width / 2 : x - width;
      ChartBox box{left, y - 0.93 * size, left + width, y + 0.24 * size, e.content};
      if (a["transform"].rfind("rotate(-90 ", 0) == 0) {
        // A quarter turn back about (x, y): the line of text runs upwards.
        box = {x - 0.93 * size, y - (left + width - x), x + 0.24 * size, y + (x - left), e.content};
      }
      chart.texts.push_back(box);
    } else if (e.name == "polyline") {
      const std::vector<double> p = numbersOf(a["points"]);
      for (std::size_t i = 2; i + 1 < p.size(); i += 2) {
        chart.segments.push_back({p[i - 2], p[i - 1], p[i], p[i + 1], a["id"]});
      }
    } else if (e.name == "line") {
      chart.segments.push_back({number("x1"), number("y1"), number("x2"), number("y2"), "line"});
    } else if (a["class"] == "marker") {
      if (e.name == "circle") {
        const double r = number("r");
        chart.markers.push_back(
            {number("cx") - r, number("cy") - r, number("cx") + r, number("cy") + r, a["id"]});
      } else if (e.name == "rect") {
        chart.markers.push_back({number("x"), number("y"), number("x") + number("width"),
                                 number("y") + number("height"), a["id"]});
      } else if (e.name == "polygon") {
        const std::vector<double> p = numbersOf(a["points"]);
        ChartBox box{1e300, 1e300, -1e300, -1e300, a["id"]};
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
          box = {std::min(box.left, p[i]), std::min(box.top, p[i + 1]), std::max(box.right, p[i]),
                 std::max(box.bottom, p[i + 1]), box.what};
        }
        chart.markers.push_back(box);
      }
    } else if (e.name == "rect" && a["fill"] == "none") {
      // The plot area's frame.
      const double l = number("x");
      const double t = number("y");
      const double r = l + number("width");
      const double b = t + number("height");
      chart.segments.push_back({l, t, r, t, "frame"});
      chart.segments.push_back({r, t, r, b, "frame"});
      chart.segments.push_back({r, b, l, b, "frame"});
      chart.segments.push_back({l, b, l, t, "frame"});
    }
  }
  return chart;
}

inline bool boxesOverlap(const ChartBox& a, const ChartBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment has a point strictly inside the box: an end inside, or a crossing of
// one of the box's sides, each found by which side of the other each pair of ends lies on.
inline bool segmentEnters(const ChartSegment& s, const ChartBox& box) {
  const auto inside = [&box](double x, double y) {
    return x > box.left && x < box.right && y > box.top && y < box.bottom;
  };
  if (inside(s.x1, s.y1) || inside(s.x2, s.y2)) return true;
  const auto side = [](double ax, double ay, double bx, double by, double px, double py) {
    const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    return (cross > 0) - (cross < 0);
  };
  const double corners[4][2] = {
      {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  for (int i = 0; i < 4; ++i) {
    const double* p = corners[i];
    const double* q = corners[(i + 1) % 4];
    if (side(s.x1, s.y1, s.x2, s.y2, p[0], p[1]) * side(s.x1, s.y1, s.x2, s.y2, q[0], q[1]) < 0 &&
        side(p[0], p[1], q[0], q[1], s.x1, s.y1) * side(p[0], p[1], q[0], q[1], s.x2, s.y2) < 0) {
      return true;
    }
  }
  // Through two opposite corners, or along a diagonal: the middle is inside.
  return inside((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
}

// The first fault of `svg`'s geometry in words, or "" when it has none. Coordinates are
// written to a tenth: a box is taken that much smaller so that a rounding does not count.
inline std::string chartFault(std::string_view svg) {
  const ChartGeometry chart = chartGeometry(svg);
  const auto shrunk = [](ChartBox box) {
    box.left += 0.1;
    box.top += 0.1;
    box.right -= 0.1;
    box.bottom -= 0.1;
    return box;
  };
  for (std::size_t i = 0; i < chart.texts.size(); ++i) {
    const ChartBox text = shrunk(chart.texts[i]);
    const std::string name = "\"" + text.what + "\"";
    if (text.left < 0 || text.top < 0 || text.right > chart.width || text.bottom > chart.height) {
      return name + " is off the canvas";
    }
    for (std::size_t k = i + 1; k < chart.texts.size(); ++k) {
      if (boxesOverlap(text, chart.texts[k])) {
        return name + " overlaps \"" + chart.texts[k].what + "\"";
      }
    }
    for (const ChartBox& marker : chart.markers) {
      if (boxesOverlap(text, marker)) return name + " covers a marker " + marker.what;
    }
    for (const ChartSegment& segment : chart.segments) {
      if (segmentEnters(segment, text)) return name + " is crossed by " + segment.what;
    }
  }
  return "";
}

}  // namespace tolvane::test

#endif  // TOLVANE_TESTS_CHART_GEOMETRY_H_
