#include "inspect/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart_geometry.h"
#include "inspect/chart_text.h"
#include "report/number_format.h"
#include "test_support.h"

namespace tolvane {
namespace {

struct Chart {
  std::string svg;
  std::map<double, double> xTicks;  // CG value -> x pixel
  std::map<double, double> yTicks;  // weight value -> y pixel
};

// The chart's labelled ticks, read from its labels: a CG's is centred on its line, a weight's
// baseline lies 0.35 of the text's size below its line.
Chart parsed(std::string svg) {
  Chart chart{std::move(svg), {}, {}};
  for (test::SvgElement& e : test::svgElements(chart.svg)) {
    if (e.name != "text") continue;
    if (e.attributes["class"] == "x-tick" && e.attributes["text-anchor"] == "middle") {
      chart.xTicks[std::stod(e.content)] = std::stod(e.attributes["x"]);
    } else if (e.attributes["class"] == "y-tick") {
      chart.yTicks[std::stod(e.content)] = std::stod(e.attributes["y"]) - 0.35 * kChartTextSize;
    }
  }
  return chart;
}

Chart chartOf(const CgEnvelope& envelope, const std::vector<LoadItem>& emptyItems,
              const std::vector<LoadItem>& flightItems) {
  LoadTotals totals;
  for (const LoadItem& item : emptyItems) addItem(totals, item);
  const LoadTotals empty = totals;
  for (const LoadItem& item : flightItems) addItem(totals, item);
  return parsed(envelopeChart(test::loadingPlan(envelope, empty, totals), Units{}));
}

// Where a value falls between two ticks of an axis.
double pixel(const std::map<double, double>& ticks, double value) {
  const auto& [v0, p0] = *ticks.begin();
  const auto& [v1, p1] = *ticks.rbegin();
  return p0 + (value - v0) / (v1 - v0) * (p1 - p0);
}

std::vector<std::pair<double, double>> pointsOf(const std::string& svg, const std::string& id) {
  std::vector<std::pair<double, double>> points;
  for (test::SvgElement& e : test::svgElements(svg)) {
    if (e.name != "polyline" || e.attributes["id"] != id) continue;
    const std::vector<double> p = test::numbersOf(e.attributes["points"]);
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) points.emplace_back(p[i], p[i + 1]);
  }
  return points;
}

// The centre of the marker `id`.
std::optional<std::pair<double, double>> markerOf(const std::string& svg, const std::string& id) {
  for (const test::ChartBox& box : test::chartGeometry(svg).markers) {
    if (box.what == id) return std::pair{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  return std::nullopt;
}

// The texts of `svg`, as markup.
std::vector<std::string> textsOf(const std::string& svg) {
  std::vector<std::string> texts;
  for (const test::ChartBox& box : test::chartGeometry(svg).texts) texts.push_back(box.what);
  return texts;
}

bool hasText(const std::string& svg, const std::string& text) {
  const std::vector<std::string> texts = textsOf(svg);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const std::vector<LoadItem> kEmpty = {{1100, 36.2}, {80, 28}, {20, 95}};
const std::vector<LoadItem> kFlight = {{170, 37}, {150, 37}, {240, 48}};

// The example's empty and gross totals, added as tolvane adds them.
std::pair<LoadTotals, LoadTotals> exampleTotals() {
  LoadTotals empty;
  for (const LoadItem& item : kEmpty) addItem(empty, item);
  LoadTotals gross = empty;
  for (const LoadItem& item : kFlight) addItem(gross, item);
  return {empty, gross};
}

TEST(EnvelopeChart, PointsAndLinesSitWhereTheInputsPutThem) {
  const Chart chart = chartOf(CgEnvelope{}, kEmpty, kFlight);
  ASSERT_GE(chart.xTicks.size(), 3U);
  ASSERT_GE(chart.yTicks.size(), 3U);
  const auto takeoff = markerOf(chart.svg, "takeoff");
  ASSERT_TRUE(takeoff);
  EXPECT_NEAR(takeoff->first, pixel(chart.xTicks, 67320.0 / 1760.0), 0.11);
  EXPECT_NEAR(takeoff->second, pixel(chart.yTicks, 1760.0), 0.11);
  EXPECT_TRUE(hasText(chart.svg, "Takeoff 1760.0 lb, 38.25 in")) << chart.svg;
  EXPECT_TRUE(hasText(chart.svg, "Empty 1200.0 lb, 36.63 in")) << chart.svg;

  // Forward limit: 35 in from 1500 lb to the break at 1950 lb, then 40.5 in at 2500 lb.
  const auto fwd = pointsOf(chart.svg, "fwd-limit");
  const std::pair<double, double> corners[] = {{35, 1500}, {35, 1950}, {40.5, 2500}};
  ASSERT_EQ(fwd.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(fwd[i].first, pixel(chart.xTicks, corners[i].first), 0.11) << i;
    EXPECT_NEAR(fwd[i].second, pixel(chart.yTicks, corners[i].second), 0.11) << i;
  }
  const auto maxGross = pointsOf(chart.svg, "max-gross");
  ASSERT_EQ(maxGross.size(), 2U);
  EXPECT_NEAR(maxGross[1].first, pixel(chart.xTicks, 47), 0.11);
  EXPECT_NEAR(maxGross[1].second, pixel(chart.yTicks, 2500), 0.11);

  // A grid a pilot reads values by: a line every inch and every 100 lb, labels every 5 in and
  // every 500 lb.
  EXPECT_EQ(
      (std::vector<double>{35, 40, 45}),
      (std::vector<double>{chart.xTicks.begin()->first, std::next(chart.xTicks.begin())->first,
                           std::prev(chart.xTicks.end())->first}));
  EXPECT_EQ(chart.yTicks.begin()->first, 1000);
  EXPECT_EQ(std::next(chart.yTicks.begin())->first, 1500);
  std::set<double> across;
  std::set<double> up;
  for (test::SvgElement& e : test::svgElements(chart.svg)) {
    if (e.name == "line" || chart.svg.find("<g id=\"grid\"") == std::string::npos) continue;
  }
  const std::size_t grid = chart.svg.find("<g id=\"grid\"");
  const std::string lines = chart.svg.substr(grid, chart.svg.find("</g>", grid) - grid);
  const std::regex line(
      R"re(<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
  for (std::sregex_iterator m(lines.begin(), lines.end(), line), end; m != end; ++m) {
    if ((*m)[1] == (*m)[3]) across.insert(std::stod((*m)[1]));
    if ((*m)[2] == (*m)[4]) up.insert(std::stod((*m)[2]));
  }
  const double inch = pixel(chart.xTicks, 36) - pixel(chart.xTicks, 35);
  const double hundred = pixel(chart.yTicks, 1600) - pixel(chart.yTicks, 1500);
  ASSERT_GE(across.size(), 10U);
  ASSERT_LE(across.size(), 25U);
  ASSERT_GE(up.size(), 10U);
  ASSERT_LE(up.size(), 25U);
  EXPECT_NEAR(*std::next(across.begin()) - *across.begin(), inch, 0.11);
  EXPECT_NEAR(*std::next(up.begin()) - *up.begin(), -hundred, 0.11);
}

TEST(EnvelopeChart, VerdictColourAndSameBytes) {
  const Chart safe = chartOf(CgEnvelope{}, kEmpty, kFlight);
  EXPECT_NE(safe.svg.find("fill=\"#1a7f37\">WITHIN LIMITS<"), std::string::npos);
  const Chart aft = chartOf(CgEnvelope{}, kEmpty, {{200, 130}});
  EXPECT_NE(aft.svg.find("fill=\"#c62828\">OUTSIDE LIMITS<"), std::string::npos);
  EXPECT_NE(aft.svg.find("fill=\"#c62828\">aft of the aft limit at takeoff<"), std::string::npos);
  EXPECT_EQ(chartOf(CgEnvelope{}, kEmpty, kFlight).svg, safe.svg);
  // The verdict's colour is the title's alone: the takeoff point is the same on both.
  const auto fill = [](const std::string& svg) {
    const std::size_t at = svg.find("id=\"takeoff\"");
    return svg.substr(svg.find("fill=", at), 16);
  };
  EXPECT_EQ(fill(safe.svg), fill(aft.svg));
}

TEST(EnvelopeChart, ValuesThatAreNotNumbersAreLeftOff) {
  const Chart chart = chartOf(CgEnvelope{}, {}, {});  // no item: CG not a number
  EXPECT_EQ(chart.svg.find("id=\"takeoff\""), std::string::npos);
  EXPECT_NE(chart.svg.find("id=\"fwd-limit\""), std::string::npos);
  EXPECT_EQ(chart.svg.find("nan\""), std::string::npos);
}

// The first coordinate of `svg` that is not a finite number on the canvas, or "" when all are.
std::string offCanvas(const std::string& svg) {
  const test::ChartGeometry chart = test::chartGeometry(svg);
  const std::regex attribute(R"re(\s(x|y|x1|y1|x2|y2|cx|cy|width|height|points)="([^"]*)")re");
  const std::regex number(R"(-?[0-9]+(\.[0-9]+)?%?)");
  const std::string body = svg.substr(svg.find('>', svg.find("<svg")));
  for (std::sregex_iterator m(body.begin(), body.end(), attribute), end; m != end; ++m) {
    const std::string name = (*m)[1];
    std::string list = (*m)[2];
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream values(list);
    const bool isPoints = name == "points";  // x,y pairs
    bool across = isPoints || name == "width" || name.find('x') != std::string::npos;
    for (std::string value; values >> value;) {
      const double limit = across ? chart.width : chart.height;
      if (!std::regex_match(value, number) || !(std::stod(value) >= 0) ||
          !(std::stod(value) <= limit)) {
        return (*m).str();
      }
      if (isPoints) across = !across;
    }
  }
  return "";
}

// The note of what is not drawn, joined from the rows it is wrapped in.
std::string notDrawnOf(const std::string& svg) {
  std::string note;
  for (test::SvgElement& e : test::svgElements(svg)) {
    if (e.attributes["class"] != "not-drawn") continue;
    if (!note.empty()) note += ' ';
    note += e.content;
  }
  return note;
}

// Checks that a chart can be read: every coordinate on the canvas, no text on another or
// crossed by a line, both axes with labels that go one way and differ, and a marker for each
// loading that has one.
void expectReadable(const std::string& svg, int points) {
  EXPECT_EQ(offCanvas(svg), "");
  EXPECT_EQ(test::chartFault(svg), "");
  std::vector<double> xs;
  std::vector<double> ys;
  std::set<std::string> xLabels;
  std::set<std::string> yLabels;
  for (test::SvgElement& e : test::svgElements(svg)) {
    if (e.attributes["class"] == "x-tick") {
      xs.push_back(std::stod(e.attributes["x"]));
      xLabels.insert(e.content);
    } else if (e.attributes["class"] == "y-tick") {
      ys.push_back(-std::stod(e.attributes["y"]));
      yLabels.insert(e.content);
    }
  }
  for (const auto& [positions, labels] : {std::pair{xs, xLabels}, std::pair{ys, yLabels}}) {
    EXPECT_GE(positions.size(), 2U);
    EXPECT_LE(positions.size(), 12U);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end());
    EXPECT_EQ(labels.size(), positions.size());
  }
  int marked = 0;
  for (const test::ChartBox& marker : test::chartGeometry(svg).markers) {
    marked += marker.what == "empty" || marker.what == "takeoff";
  }
  EXPECT_EQ(marked, points);
}

TEST(EnvelopeChart, ExtremeAndDegenerateInputsGiveAReadableChart) {
  const double above100 = std::nextafter(100.0, 200.0);
  const double below100 = std::nextafter(100.0, 0.0);
  const double above2000 = std::nextafter(2000.0, 3000.0);
  const double big = 1e300;
  const double aboveBig = std::nextafter(big, DBL_MAX);
  const double tiny = DBL_TRUE_MIN;
  const double max = DBL_MAX;
  const double inf = INFINITY;
  const double nan = NAN;
  // Envelope fields in order: minimum and maximum gross weight, forward break weight, limit and
  // limit at the maximum, aft break weight, limit and limit at the maximum.
  const CgEnvelope limits100{1500, 2500, 1950, 100, 100, 2500, 100, 100};
  const struct {
    const char* label;
    CgEnvelope envelope;
    LoadTotals empty;  // weight, moment, cg
    LoadTotals gross;
    const char* notDrawn = "";  // what the note names as not drawn; "": no note
  } cases[] = {
      {"all values equal",
       {100, 100, 100, 100, 100, 100, 100, 100},
       {100, 1e4, 100},
       {100, 1e4, 100}},
      {"one item an ulp aft of limits all at 100", limits100, {1200, 0, 100}, {1800, 0, above100}},
      {"empty CG an ulp forward of the limits", limits100, {1200, 0, below100}, {1800, 0, 100}},
      {"CGs and weights within an ulp",
       {2000, above2000, 2000, 100, above100, 2000, 100, above100},
       {2000, 0, below100},
       {above2000, 0, above100}},
      {"all within an ulp of 1e300",
       {big, aboveBig, big, big, aboveBig, big, big, aboveBig},
       {big, 0, big},
       {aboveBig, 0, aboveBig}},
      {"zeros of both signs", {0, -0.0, 0, -0.0, 0, 0, -0.0, 0}, {-0.0, 0, 0}, {0, 0, -0.0}},
      {"subnormals an ulp apart",
       {tiny, 2 * tiny, 0, tiny, 2 * tiny, 0, 2 * tiny, tiny},
       {tiny, 0, tiny},
       {2 * tiny, 0, 0}},
      {"envelope of +-1e308",
       {-1e308, 1e308, 0, -1e308, -1e308, 0, 1e308, 1e308},
       {-1e308, 0, -1e308},
       {1e308, 0, 1e308}},
      {"everything at the largest double",
       {max, max, max, max, max, max, max, max},
       {max, 0, max},
       {max, 0, max}},
      {"everything at the lowest double",
       {-max, -max, -max, -max, -max, -max, -max, -max},
       {-max, 0, -max},
       {-max, 0, -max}},
      {"largest and lowest doubles: the sloped limit overflows",
       {-max, max, -max, -max, max, max, max, -max},
       {-max, 0, max},
       {max, 0, -max},
       "part of the envelope"},
      {"ordinary envelope, gross at the largest double",
       CgEnvelope{},
       {1200, 0, 36.6},
       {max, 0, max}},
      {"subnormals beside 1e308",
       {tiny, 1e308, -tiny, tiny, -1e308, 0, 1e308, -tiny},
       {-tiny, 0, tiny},
       {1e308, 0, -1e-308}},
      {"values of 18 digits",
       {1e17, 3e17, 2e17, 1e17, 2e17, 2e17, 3e17, 3e17},
       {1e17, 0, 1e17},
       {2e17, 0, 2e17}},
      {"crossed envelope, breaks outside",
       {2500, 1500, 3000, 47, 40.5, 100, 35, 35},
       {1200, 0, 36.6},
       {1760, 0, 38.2}},
      {"gross weight infinite", CgEnvelope{}, {1200, 0, 36.6}, {inf, 0, 36.6}, "takeoff point"},
      {"forward limit not a number",
       {1500, 2500, 1950, nan, 40.5, 2500, 47, 47},
       {1200, 0, 36.6},
       {1760, 0, 38.2},
       "part of the envelope"},
      {"infinite envelope, ulp-close loading",
       {-inf, inf, 0, -inf, inf, 0, inf, -inf},
       {100, 0, 100},
       {above100, 0, above100},
       "part of the envelope"},
      {"infinities and NaN beside 1e308",
       {1e308, -1e308, nan, inf, -1e308, -inf, 1e308, nan},
       {-inf, 0, 1e308},
       {1e308, 0, nan},
       "part of the envelope, takeoff point, empty point"},
      {"nothing a number",
       {nan, nan, nan, nan, nan, nan, nan, nan},
       {nan, nan, nan},
       {nan, nan, nan},
       "part of the envelope, takeoff point, empty point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string svg = envelopeChart(test::loadingPlan(c.envelope, c.empty, c.gross), Units{});
    const auto drawable = [](const LoadTotals& t) {
      return std::isfinite(t.cg) && std::isfinite(t.weight);
    };
    expectReadable(svg, drawable(c.empty) + drawable(c.gross));
    EXPECT_EQ(notDrawnOf(svg),
              *c.notDrawn == '\0'
                  ? ""
                  : "Not drawn (weight or CG not a finite number): " + std::string(c.notDrawn));
  }
}

TEST(EnvelopeChart, UlpCloseAndHugeValuesSitInPlace) {
  // Every limit at 100 and the gross CG an ulp aft: the point sits on the limit line, on an
  // ordinary axis around 100.
  const CgEnvelope limits100{1500, 2500, 1950, 100, 100, 2500, 100, 100};
  const LoadTotals gross{1800, 0, std::nextafter(100.0, 200.0)};
  const Chart ulp =
      parsed(envelopeChart(test::loadingPlan(limits100, LoadTotals{}, gross), Units{}));
  EXPECT_LT(ulp.xTicks.begin()->first, 100);
  EXPECT_GT(ulp.xTicks.rbegin()->first, 100);
  EXPECT_GT(ulp.xTicks.begin()->first, 90);
  EXPECT_LT(ulp.xTicks.rbegin()->first, 110);
  const auto takeoff = markerOf(ulp.svg, "takeoff");
  ASSERT_TRUE(takeoff);
  EXPECT_EQ(pointsOf(ulp.svg, "fwd-limit").at(0).first, takeoff->first);

  // An envelope from -1e308 to 1e308 has its middle in the middle of the plot area.
  const CgEnvelope huge{-1e308, 1e308, 0, -1e308, -1e308, 0, 1e308, 1e308};
  const LoadTotals middle{0, 0, 0};
  const Chart chart = parsed(envelopeChart(test::loadingPlan(huge, middle, middle), Units{}));
  const auto centre = markerOf(chart.svg, "takeoff");
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->first, chart.xTicks.at(0), 0.11);
  EXPECT_NEAR(centre->second, chart.yTicks.at(0), 0.11);
  EXPECT_NE(chart.svg.find(">-1.0e+308</text>"), std::string::npos) << chart.svg;
}

// The planner on the chart: the burn as a curve from the takeoff point to the landing point,
// and each station's room as a line along the weight that can be added there, all in the
// units asked for.
TEST(EnvelopeChart, BurnPathLandingAndRooms) {
  const auto [empty, gross] = exampleTotals();
  const CgEnvelope envelope;
  Assessment plan = test::loadingPlan(envelope, empty, gross);
  test::addBurn(plan, planBurn(envelopeOf(envelope), gross, 180, 48));
  Station baggage;
  baggage.name = "Baggage <aft> & tail";
  plan.rooms = {roomAt(envelopeOf(envelope), gross, 95), roomAt(envelopeOf(envelope), gross, 0)};
  plan.rooms[0].station = &baggage;
  const std::string svg = envelopeChart(plan, Units{"kg", "mm"});
  expectReadable(svg, 2);
  const auto burn = pointsOf(svg, "burn");
  ASSERT_GE(burn.size(), 10U) << "a curve, not a straight line";
  const auto takeoff = pointsOf(svg, "loading").back();
  EXPECT_NEAR(burn.front().first, takeoff.first, 0.11);
  EXPECT_NEAR(burn.front().second, takeoff.second, 0.11);
  const auto landing = markerOf(svg, "landing");
  ASSERT_TRUE(landing);
  EXPECT_NEAR(burn.back().first, landing->first, 0.11);
  EXPECT_NEAR(burn.back().second, landing->second, 0.8);  // the triangle's box is not centred
  // Each room's line runs from the takeoff point to the most that can be added.
  for (const char* id : {"room-1", "room-2"}) {
    const auto line = pointsOf(svg, id);
    ASSERT_EQ(line.size(), 2U) << id;
    EXPECT_NEAR(line.front().first, takeoff.first, 0.11) << id;
  }
  EXPECT_TRUE(hasText(svg, "Room at Baggage &lt;aft&gt; &amp; tail: 0.0 kg to 320.8 kg")) << svg;
  EXPECT_TRUE(hasText(svg, "Room at 0 mm: 0.0 kg to 163.4 kg")) << svg;
  EXPECT_TRUE(hasText(svg, "Weight (kg)"));
  EXPECT_EQ(svg.find(" lb"), std::string::npos);

  // A room for a loading outside its limits is the range that brings it within: a line from
  // the least to the most, reached from the takeoff point by a dotted one.
  LoadTotals forward = empty;
  addItem(forward, {400, 30});
  Assessment outside = test::loadingPlan(envelope, empty, forward);
  ASSERT_EQ(outside.takeoff.outcome.condition, LoadingCondition::FWD_LOADED);
  outside.rooms = {roomAt(envelopeOf(envelope), forward, 95)};
  ASSERT_TRUE(outside.rooms[0].least && outside.rooms[0].most);
  const std::string range = envelopeChart(outside, Units{});
  expectReadable(range, 2);
  EXPECT_EQ(pointsOf(range, "room-1-to").size(), 2U);
  EXPECT_TRUE(hasText(
      range,
      "Room at 95.00 in: " + formatFixed(static_cast<double>(*outside.rooms[0].least) / 10, 1) +
          " lb to " + formatFixed(static_cast<double>(*outside.rooms[0].most) / 10, 1) + " lb"))
      << range;

  // A landing that cannot be drawn is named, not silently left off.
  test::addBurn(plan,
                planBurn(envelopeOf(envelope), gross, std::numeric_limits<double>::infinity(), 48));
  const std::string endless = envelopeChart(plan, Units{});
  EXPECT_EQ(offCanvas(endless), "");
  EXPECT_NE(notDrawnOf(endless).find("landing point"), std::string::npos) << endless;

  // Labels of huge values stay short enough to stay on the chart.
  LoadTotals huge;
  addItem(huge, {1e300, 40});
  const std::string big = envelopeChart(test::loadingPlan(envelope, huge, huge), Units{});
  expectReadable(big, 2);
  EXPECT_NE(big.find(">1.000000e+300 lb, 40.00 in<"), std::string::npos) << big;
}

// The chart's figures of arms and CGs, in a point's label and a room's, have the decimals of
// the arm's unit, as the text's; the labels still stand apart on a chart that is read, and the
// tick labels stay the grid lines' exact values, the same in every unit.
TEST(EnvelopeChart, LabelsUseTheDecimalsOfTheArmUnit) {
  const auto [empty, gross] = exampleTotals();
  const CgEnvelope envelope;
  Assessment plan = test::loadingPlan(envelope, empty, gross);
  plan.rooms = {roomAt(envelopeOf(envelope), gross, 12.3456)};
  const struct Case {
    Units units;
    std::string empty;  // the empty point's values, CG 36.6333...
    std::string room;   // the legend's row of the room at 12.3456, as far as its range
  } cases[] = {
      {{"lb", "in"}, "1200.0 lb, 36.63 in", "Room at 12.35 in: "},
      {{"kg", "m"}, "1200.0 kg, 36.633 m", "Room at 12.346 m: "},
      {{"kg", "cm"}, "1200.0 kg, 36.6 cm", "Room at 12.3 cm: "},
      {{"kg", "mm"}, "1200.0 kg, 37 mm", "Room at 12 mm: "},
  };
  std::vector<std::string> inches;  // the CG's tick labels of the first case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units.arm);
    const std::string svg = envelopeChart(plan, c.units);
    expectReadable(svg, 2);
    const std::vector<std::string> texts = textsOf(svg);
    const auto endsWith = [](const std::string& text, const std::string& end) {
      return text.size() >= end.size() &&
             text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return endsWith(t, c.empty);
    })) << svg;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.rfind(c.room, 0) == 0;
    })) << svg;
    std::vector<std::string> ticks;
    for (test::SvgElement& e : test::svgElements(svg)) {
      if (e.attributes["class"] == "x-tick") ticks.push_back(e.content);
    }
    if (inches.empty()) inches = ticks;
    EXPECT_EQ(ticks, inches) << "a tick is its line's value, not a figure rounded to the unit";
  }
}

// The chart tolvane-inspect writes for DIR with `args`.
std::string chartOfRun(const std::filesystem::path& dir, std::vector<std::string> args) {
  const test::ScratchDir out;
  const std::string svg = (out.dir() / "chart.svg").string();
  std::vector<std::string> all = {"--svg", svg};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(dir.string());
  std::string text;
  test::inspectWith(all, text);
  return test::readFile(svg);
}

// On every chart a run can draw, no label lies on another, on a marker or under a line, and
// every text stays on the canvas: the examples with their burns and rooms, files as pilots
// save them, points that coincide, a burn that leaves the limits in its middle, rooms at both
// ends of the envelope and past them, and station names as long and odd as a profile allows.
TEST(EnvelopeChart, NoLabelOnAnotherOrUnderALineInAnyRun) {
  const std::filesystem::path examples = std::filesystem::path(TOLVANE_SOURCE_DIR) / "examples";
  const std::string model = test::readFile(examples / "MODEL.dat");
  const std::string aircraft = test::readFile(examples / "AIRCRAFT.dat");
  const std::string flight = test::readFile(examples / "FLIGHT.dat");
  const std::string name(90, 'W');
  const std::string profile = "registration = \"N1\"\n[[station]]\nname = \"" + name +
                              " <&>\"\narm = 95.0\nmax = 120.0\n[[station]]\nname = \"Fuel " +
                              name +
                              "\"\narm = 48.0\nfuel = { density = 6.0, unit = \"gal\", "
                              "usable = 50.0 }\n";
  const struct Case {
    const char* label;
    std::string model, aircraft, flight, profile;  // in a scratch directory; none: `dir`
    std::filesystem::path dir;
    std::vector<std::string> args;
    std::vector<std::string> texts;  // that the chart must show whole
  } cases[] = {
      {"the example",
       "",
       "",
       "",
       "",
       examples,
       {"--burn", "180@48", "--room", "95", "--room", "0"},
       {"Takeoff 1760.0 lb, 38.25 in", "Room at Baggage area 1: 0.0 lb to 120.0 lb",
        "Room at 0.00 in: 0.0 lb to 74.2 lb", "Empty", "Zero fuel", "Takeoff", "Landing", "Loading",
        "Fuel burn", "CG limits", "Minimum weight"}},
      {"over gross",
       "",
       "",
       "",
       "",
       examples / "over_gross",
       {"--burn", "180@48", "--room", "95"},
       {}},
      {"forward loaded", "", "", "", "", examples / "fwd_loaded", {"--room", "95"}, {}},
      {"aft loaded",
       "",
       "",
       "",
       "",
       examples / "aft_loaded",
       {"--burn", "30gal", "--room", "Fuel"},
       {}},
      {"in kg and mm",
       "",
       "",
       "",
       "",
       examples,
       {"--units", "kg,mm", "--burn", "180@48"},
       {"Weight (kg)", "CG (mm aft of datum)"}},
      {"a decimal comma: empty, takeoff and landing coincide",
       model,
       aircraft,
       "170,5 37\n",
       "",
       "",
       {"--burn", "0.1@37"},
       {"Takeoff, Landing, Empty"}},
      {"a burn that leaves the limits in its middle",
       "1500 40\n1500 40\n2500 30\n1500 47\n2500 47\n2500 47\n",
       "1\n1200 36.63\n",
       "1300 24.841538461538461\n",
       "",
       "",
       {"--burn", "1000@14.5"},
       {"Leaves limits"}},
      {"rooms at both ends and past them",
       "",
       "",
       "",
       "",
       examples,
       {"--room", "0", "--room", "35", "--room", "47", "--room", "200", "--room", "-100", "--room",
        "37", "--room", "73", "--room", "48"},
       {"Room at 200.00 in: 0.0 lb to 100.6 lb", "Room at Front seats: 0.0 lb to 80.0 lb"}},
      {"long station names",
       model,
       aircraft,
       flight,
       profile,
       "",
       {"--room", name + " <&>", "--room", "Fuel " + name, "--burn", "10gal"},
       {}},
      {"two envelopes, the other's name too long for a row",
       "",
       "",
       "",
       "",
       examples / "single",
       {"--burn", "10gal", "--room", "Baggage area 2"},
       {"Normal (flown)", "Utility"}},
      {"flown as the smaller envelope, the larger's name long with markup",
       test::readFile(examples / "single" / "MODEL.dat"),
       test::readFile(examples / "single" / "AIRCRAFT.dat"),
       test::readFile(examples / "single" / "FLIGHT.dat"),
       [&] {
         std::string text = test::readFile(examples / "single" / "PROFILE.toml");
         text.replace(text.find("\"Normal\""), 8, "\"Normal <&> " + name + "\"");
         return text;
       }(),
       "",
       {"--category", "Utility"},
       {"Utility (flown)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::ScratchDir scratch;
    if (c.dir.empty()) {
      scratch.writeInputs(c.model, c.aircraft, c.flight);
      if (!c.profile.empty()) test::writeFile(scratch.dir() / "PROFILE.toml", c.profile);
    }
    const std::string svg = chartOfRun(c.dir.empty() ? scratch.dir() : c.dir, c.args);
    ASSERT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(offCanvas(svg), "");
    EXPECT_EQ(test::chartFault(svg), "") << svg;
    for (const std::string& text : c.texts) {
      EXPECT_TRUE(hasText(svg, text)) << text << "\n" << svg;
    }
  }
}

// A name in any script is drawn to the width its label was placed by, whatever its font
// makes of it; combining marks stay with their letter, three or more to a letter are cut to two,
// and a wrapped legend row never begins with a mark.
TEST(EnvelopeChart, NamesInAnyScriptKeepTheirPlace) {
  const auto [empty, gross] = exampleTotals();
  const CgEnvelope envelope;
  const std::string acute = "\xCC\x81";  // U+0301, a combining acute accent
  std::string marked = "e";
  for (int i = 0; i < 20; ++i) marked += acute;
  std::string long_;
  for (int i = 0; i < 40; ++i) long_ += "e" + acute;
  Assessment plan = test::loadingPlan(envelope, empty, gross);
  Station siege;
  siege.name = "Si\xC3\xA8ge \xEF\xB7\xBD " + marked;
  Station longName;
  longName.name = long_;
  plan.rooms = {roomAt(envelopeOf(envelope), gross, 95), roomAt(envelopeOf(envelope), gross, 0)};
  plan.rooms[0].station = &siege;
  plan.rooms[1].station = &longName;
  const std::string svg = envelopeChart(plan, Units{});
  expectReadable(svg, 2);
  EXPECT_EQ(svg.find("e" + acute + acute + acute), std::string::npos);
  EXPECT_NE(svg.find("e" + acute + acute), std::string::npos) << svg;
  int rows = 0;
  for (test::SvgElement& e : test::svgElements(svg)) {
    if (e.name != "text" || e.content.find('\xCC') == std::string::npos) continue;
    ++rows;
    EXPECT_EQ(e.attributes["lengthAdjust"], "spacingAndGlyphs") << e.content;
    EXPECT_NEAR(std::stod(e.attributes["textLength"]),
                chart::textWidth(e.content, kChartTextSize, false), 0.06)
        << e.content;
    EXPECT_NE(e.content.rfind("\xCC\x81", 0), 0U) << "a row begins with a mark";
  }
  EXPECT_GE(rows, 3) << "the long name wraps over rows";
}

// A real renderer reads the chart: it parses as XML and draws.
TEST(EnvelopeChart, RendersToPng) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  }
  const test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.dir();
  test::writeFile(dir / "chart.svg", chartOf(CgEnvelope{}, kEmpty, kFlight).svg);
  const std::string command = "rsvg-convert " + (dir / "chart.svg").string() + " -o " +
                              (dir / "chart.png").string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_GT(std::filesystem::file_size(dir / "chart.png"), 1000U);
}

}  // namespace
}  // namespace tolvane
