#include "inspect/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace tolvane {
namespace {

struct Chart {
  std::string svg;
  std::map<double, double> xTicks;  // CG value -> x pixel
  std::map<double, double> yTicks;  // weight value -> y pixel (text baseline, 4 px below)
};

Chart chartOf(const CgEnvelope& envelope, const std::vector<LoadItem>& emptyItems,
              const std::vector<LoadItem>& flightItems) {
  LoadTotals totals;
  for (const LoadItem& item : emptyItems) addItem(totals, item);
  const LoadTotals empty = totals;
  for (const LoadItem& item : flightItems) addItem(totals, item);
  Chart chart{envelopeChart(envelope, empty, totals, evaluateLoading(envelope, totals)), {}, {}};
  const std::regex xTick(R"re(<text x="([-0-9.]+)" y="498.0" text-anchor="middle">([-0-9.]+)<)re");
  const std::regex yTick(R"re(<text x="72.0" y="([-0-9.]+)" text-anchor="end">([-0-9.]+)<)re");
  for (std::sregex_iterator m(chart.svg.begin(), chart.svg.end(), xTick), end; m != end; ++m) {
    chart.xTicks[std::stod((*m)[2])] = std::stod((*m)[1]);
  }
  for (std::sregex_iterator m(chart.svg.begin(), chart.svg.end(), yTick), end; m != end; ++m) {
    chart.yTicks[std::stod((*m)[2])] = std::stod((*m)[1]) - 4;
  }
  return chart;
}

// Where a value falls between two ticks of an axis.
double pixel(const std::map<double, double>& ticks, double value) {
  const auto& [v0, p0] = *ticks.begin();
  const auto& [v1, p1] = *ticks.rbegin();
  return p0 + (value - v0) / (v1 - v0) * (p1 - p0);
}

std::vector<std::pair<double, double>> pointsOf(const std::string& svg, const std::string& id) {
  const std::regex polyline("<polyline points=\"([^\"]+)\"[^>]*id=\"" + id + "\"");
  std::smatch m;
  std::vector<std::pair<double, double>> points;
  if (!std::regex_search(svg, m, polyline)) return points;
  const std::string list = m[1];
  const std::regex point(R"(([-0-9.]+),([-0-9.]+))");
  for (std::sregex_iterator p(list.begin(), list.end(), point), end; p != end; ++p) {
    points.emplace_back(std::stod((*p)[1]), std::stod((*p)[2]));
  }
  return points;
}

const std::vector<LoadItem> kEmpty = {{1100, 36.2}, {80, 28}, {20, 95}};
const std::vector<LoadItem> kFlight = {{170, 37}, {150, 37}, {240, 48}};

TEST(EnvelopeChart, PointsAndLinesSitWhereTheInputsPutThem) {
  const Chart chart = chartOf(CgEnvelope{}, kEmpty, kFlight);
  ASSERT_GE(chart.xTicks.size(), 3U);
  ASSERT_GE(chart.yTicks.size(), 3U);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      chart.svg, m, std::regex(R"re(<circle id="gross" cx="([-0-9.]+)" cy="([-0-9.]+)")re")));
  EXPECT_NEAR(std::stod(m[1]), pixel(chart.xTicks, 67320.0 / 1760.0), 0.11);
  EXPECT_NEAR(std::stod(m[2]), pixel(chart.yTicks, 1760.0), 0.11);
  EXPECT_NE(chart.svg.find("Gross 1760.0 lb, 38.25 in"), std::string::npos);
  EXPECT_NE(chart.svg.find("Empty 1200.0 lb, 36.63 in"), std::string::npos);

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
}

TEST(EnvelopeChart, VerdictColourAndSameBytes) {
  const Chart safe = chartOf(CgEnvelope{}, kEmpty, kFlight);
  EXPECT_NE(safe.svg.find("fill=\"#1a7f37\">Within weight and balance limits<"), std::string::npos);
  const Chart aft = chartOf(CgEnvelope{}, kEmpty, {{200, 130}});
  EXPECT_NE(aft.svg.find("fill=\"#c62828\">DANGER: aft of the aft CG limit<"), std::string::npos);
  EXPECT_EQ(chartOf(CgEnvelope{}, kEmpty, kFlight).svg, safe.svg);
}

TEST(EnvelopeChart, ValuesThatAreNotNumbersAreLeftOff) {
  const Chart chart = chartOf(CgEnvelope{}, {}, {});  // no item: CG not a number
  EXPECT_EQ(chart.svg.find("<circle"), std::string::npos);
  EXPECT_NE(chart.svg.find("id=\"fwd-limit\""), std::string::npos);
  EXPECT_EQ(chart.svg.find("nan\""), std::string::npos);
}

// The first coordinate of `svg` that is not a finite number on the canvas, or "" when all are.
std::string offCanvas(const std::string& svg) {
  const std::regex attribute(R"re(\s(x|y|x1|y1|x2|y2|cx|cy|width|height|points)="([^"]*)")re");
  const std::regex number(R"(-?[0-9]+(\.[0-9]+)?%?)");
  for (std::sregex_iterator m(svg.begin(), svg.end(), attribute), end; m != end; ++m) {
    const std::string name = (*m)[1];
    std::string list = (*m)[2];
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream values(list);
    const bool isPoints = name == "points";  // x,y pairs
    bool across = isPoints || name == "width" || name.find('x') != std::string::npos;
    for (std::string value; values >> value;) {
      const double limit = across ? kChartWidth : kChartHeight;
      if (!std::regex_match(value, number) || !(std::stod(value) >= 0) ||
          !(std::stod(value) <= limit)) {
        return (*m).str();
      }
      if (isPoints) across = !across;
    }
  }
  return "";
}

// Checks that a chart can be read: every coordinate on the canvas, both axes with a few
// ticks that go one way and are labelled apart, and a point for each loading that has one.
void expectReadable(const std::string& svg, int points) {
  EXPECT_EQ(offCanvas(svg), "");
  const std::regex xTick(R"re(<text x="([-0-9.]+)" y="498.0" text-anchor="middle">([^<]+)<)re");
  const std::regex yTick(R"re(<text x="72.0" y="([-0-9.]+)" text-anchor="end">([^<]+)<)re");
  for (const auto& [tick, sign] : {std::pair{xTick, 1.0}, std::pair{yTick, -1.0}}) {
    std::vector<double> positions;
    std::set<std::string> labels;
    for (std::sregex_iterator m(svg.begin(), svg.end(), tick), end; m != end; ++m) {
      positions.push_back(sign * std::stod((*m)[1]));
      labels.insert((*m)[2]);
    }
    EXPECT_GE(positions.size(), 2U);
    EXPECT_LE(positions.size(), 12U);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end());
    EXPECT_EQ(labels.size(), positions.size());
  }
  std::ptrdiff_t circles = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos;
       at = svg.find("<circle", at + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, points);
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
      {"gross weight infinite", CgEnvelope{}, {1200, 0, 36.6}, {inf, 0, 36.6}, "gross point"},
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
       "part of the envelope, empty point, gross point"},
      {"nothing a number",
       {nan, nan, nan, nan, nan, nan, nan, nan},
       {nan, nan, nan},
       {nan, nan, nan},
       "part of the envelope, empty point, gross point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string svg =
        envelopeChart(c.envelope, c.empty, c.gross, evaluateLoading(c.envelope, c.gross));
    const auto drawable = [](const LoadTotals& t) {
      return std::isfinite(t.cg) && std::isfinite(t.weight);
    };
    expectReadable(svg, drawable(c.empty) + drawable(c.gross));
    const std::string note =
        "Not drawn (weight or CG not a finite number): " + std::string(c.notDrawn) + "<";
    if (*c.notDrawn == '\0') {
      EXPECT_EQ(svg.find("Not drawn"), std::string::npos);
    } else {
      EXPECT_NE(svg.find(note), std::string::npos);
    }
  }
}

TEST(EnvelopeChart, UlpCloseAndHugeValuesSitInPlace) {
  // Every limit at 100 and the gross CG an ulp aft: the point sits on the limit line, on an
  // ordinary axis around 100.
  const CgEnvelope limits100{1500, 2500, 1950, 100, 100, 2500, 100, 100};
  const LoadTotals gross{1800, 0, std::nextafter(100.0, 200.0)};
  const std::string ulp =
      envelopeChart(limits100, LoadTotals{}, gross, evaluateLoading(limits100, gross));
  EXPECT_NE(ulp.find(">99.0</text>"), std::string::npos);
  EXPECT_NE(ulp.find(">101.0</text>"), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(ulp, m, std::regex(R"re(<circle id="gross" cx="([-0-9.]+)")re")));
  EXPECT_EQ(pointsOf(ulp, "fwd-limit").at(0).first, std::stod(m[1]));

  // An envelope from -1e308 to 1e308 has its middle in the middle of the plot area.
  const CgEnvelope huge{-1e308, 1e308, 0, -1e308, -1e308, 0, 1e308, 1e308};
  const LoadTotals middle{0, 0, 0};
  const std::string svg = envelopeChart(huge, middle, middle, evaluateLoading(huge, middle));
  EXPECT_NE(svg.find("<circle id=\"gross\" cx=\"385.0\" cy=\"275.0\""), std::string::npos);
  EXPECT_NE(svg.find(">-1.5e+308</text>"), std::string::npos);
}

// The planner on the chart: the burn as a curve from the gross point to the landing point, and
// each station's room as a line from the gross point, all in the units asked for.
TEST(EnvelopeChart, BurnPathLandingAndRooms) {
  LoadTotals empty;
  for (const LoadItem& item : kEmpty) addItem(empty, item);
  LoadTotals gross = empty;
  for (const LoadItem& item : kFlight) addItem(gross, item);
  const CgEnvelope envelope;
  ChartPlan plan;
  plan.outcome = evaluateLoading(envelope, gross);
  plan.burn = planBurn(envelope, gross, 180, 48);
  plan.rooms = {roomAt(envelope, gross, 95), roomAt(envelope, gross, 0)};
  const std::string svg = envelopeChart(envelope, empty, gross, plan, Units{"kg", "mm"});
  EXPECT_EQ(offCanvas(svg), "");
  const auto burn = pointsOf(svg, "burn");
  ASSERT_GE(burn.size(), 10U) << "a curve, not a straight line";
  const auto grossPoint = pointsOf(svg, "loading").back();
  EXPECT_NEAR(burn.front().first, grossPoint.first, 0.11);
  EXPECT_NEAR(burn.front().second, grossPoint.second, 0.11);
  std::smatch landing;
  ASSERT_TRUE(std::regex_search(
      svg, landing, std::regex(R"re(<circle id="landing" cx="([-0-9.]+)" cy="([-0-9.]+)")re")));
  EXPECT_NEAR(burn.back().first, std::stod(landing[1]), 0.11);
  EXPECT_NEAR(burn.back().second, std::stod(landing[2]), 0.11);
  EXPECT_NE(svg.find("Landing 1580.0 kg, 37.14 mm"), std::string::npos);
  EXPECT_EQ(pointsOf(svg, "room-1").size(), 2U);
  EXPECT_EQ(pointsOf(svg, "room-2").size(), 2U);
  EXPECT_NE(svg.find("+320.8 kg at 95.00 mm"), std::string::npos);
  EXPECT_NE(svg.find("Weight (kg)"), std::string::npos);
  EXPECT_EQ(svg.find(" lb"), std::string::npos);

  // A landing that cannot be drawn is named, not silently left off.
  plan.burn = planBurn(envelope, gross, std::numeric_limits<double>::infinity(), 48);
  const std::string endless = envelopeChart(envelope, empty, gross, plan, Units{});
  EXPECT_EQ(offCanvas(endless), "");
  EXPECT_NE(endless.find("landing point"), std::string::npos);

  // Labels of huge values stay short enough to stay on the chart.
  LoadTotals huge;
  addItem(huge, {1e300, 40});
  const std::string big = envelopeChart(envelope, huge, huge, evaluateLoading(envelope, huge));
  EXPECT_NE(big.find("Gross 1.000000e+300 lb, 40.00 in"), std::string::npos) << big;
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
