#include "inspect/chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "inspect/chart_axes.h"
#include "inspect/chart_labels.h"
#include "inspect/chart_text.h"
#include "inspect/markup.h"
#include "inspect/phrases.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// The loading without its fuel, when it is a loading of its own: with a fuel station.
std::optional<LoadTotals> zeroFuelOf(const Assessment& assessment) {
  if (assessment.stations.zeroFuelIsTakeoff) return std::nullopt;
  return assessment.stations.zeroFuel;
}

using chart::Box;
using chart::Drawn;
using chart::kMarkerHalf;
using chart::Label;
using chart::Plot;
using chart::svgNumber;
using chart::Text;

// A CG and a weight, or the pixel across and down they are drawn at.
using Point = std::pair<double, double>;

constexpr double kTitleSize = 15;

// The verdict's colours, for the title only.
const char* const kGreen = "#1a7f37";
const char* const kRed = "#c62828";
const char* const kAmber = "#b26a00";
// Every other line and mark has a colour of its own, apart from the verdict's.
const char* const kEnvelopeColour = "#1f4e9c";
// Another category's envelope: the same hue, lighter, thinner and dashed.
const char* const kOtherEnvelopeColour = "#7d97c4";
const char* const kOtherEnvelopeStyle = " stroke-width=\"1\" stroke-dasharray=\"8 3 2 3\"";
const char* const kLoadingColour = "#777777";
const char* const kBurnColour = "#8d5a2b";
const char* const kRoomColour = "#ad1457";

// A value in a label: as the report writes it, with `decimals`, up to 15 digits before the
// point; beyond, in scientific notation, so that the label stays short.
std::string labelNumber(double value, int decimals) {
  if (!(std::fabs(value) >= 1e15)) return formatFixed(value, decimals);
  char label[32];
  const std::to_chars_result end =
      std::to_chars(std::begin(label), std::end(label), value, std::chars_format::scientific, 6);
  return std::string(label, end.ptr);
}

bool drawable(double cg, double weight) { return std::isfinite(cg) && std::isfinite(weight); }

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
  const auto polygon = [&](std::initializer_list<Point> corners) {
    std::string points;
    for (const auto& [dx, dy] : corners) {
      if (!points.empty()) points += ' ';
      points += svgNumber(x + dx) + "," + svgNumber(y + dy);
    }
    return "  <polygon class=\"marker\"" + at + " points=\"" + points + "\"" + paint + "/>\n";
  };
  switch (mark) {
    case Mark::kEmpty:
      return "  <rect class=\"marker\"" + at + " x=\"" + svgNumber(x - 4.5) + "\" y=\"" +
             svgNumber(y - 4.5) + "\" width=\"9.0\" height=\"9.0\"" + paint + "/>\n";
    case Mark::kZeroFuel:
      return polygon({{0, -6}, {6, 0}, {0, 6}, {-6, 0}});
    case Mark::kTakeoff:
      return "  <circle class=\"marker\"" + at + " cx=\"" + svgNumber(x) + "\" cy=\"" +
             svgNumber(y) + "\" r=\"5.0\"" + paint + "/>\n";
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

// A station's room as the chart shows it: the line along the weight that can be added there.
struct RoomLine {
  Point from;               // CG and weight with the least weight added
  Point to;                 // with the most
  bool fromTakeoff = true;  // the least is nothing: the line starts at the takeoff point
  std::string name;         // the station, or its arm: markup
  std::string range;        // "25.6 lb to 416.6 lb", or why there is none: markup
  bool drawn = false;       // there is a line to draw
};

RoomLine roomLine(const Room& room, const std::string& station, const LoadTotals& gross,
                  const Units& units) {
  RoomLine line;
  line.name = escaped(station.empty() ? labelNumber(room.arm, armDecimals(units)) + " " + units.arm
                                      : chart::fewerMarks(station));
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

// What the chart shows, as values: the envelope's limit lines, the loadings marked, the burn's
// path and each station's room.
struct Content {
  std::vector<Point> fwd;  // the forward limit line, CG and weight, the lightest first
  std::vector<Point> aft;
  std::string flown;  // the envelope's name, of the profile's; empty for MODEL.dat's
  // The profile's other envelopes, drawn fainter, each with its name.
  struct Outline {
    std::string name;
    std::vector<Point> fwd;
    std::vector<Point> aft;
  };
  std::vector<Outline> others;
  // The loadings marked, in the order their labels are placed: the takeoff first.
  std::vector<std::pair<Mark, LoadTotals>> marks;
  // The loading as it is built: empty, then without its fuel, then at takeoff.
  std::vector<Point> built;
  std::vector<Point> burnPath;  // from the takeoff to the landing, leg after leg; none without
  std::string leavesBurnt;      // where the burn leaves the limits: "120.0 lb burnt" ("in leg 2")
  std::vector<RoomLine> rooms;
};

// The limit lines are straight between these weights; their CGs come from the same rule that
// classifies the loading.
std::vector<Point> limitLine(const Envelope& envelope, const LimitLine& line) {
  std::vector<double> weights = {envelope.minWeight, envelope.maxWeight};
  for (const LimitLine* side : {&envelope.forward, &envelope.aft}) {
    for (const LimitPoint& point : *side) {
      const double w = point.weight;
      if (w > envelope.minWeight && w < envelope.maxWeight) weights.push_back(w);
    }
  }
  std::sort(weights.begin(), weights.end());
  std::vector<Point> points;
  points.reserve(weights.size());
  for (double w : weights) points.emplace_back(limitOn(line, w), w);
  return points;
}

// The CG moves along a curve as the fuel burns: each point as tolvane adds the burnt weight as
// an item.
std::vector<Point> burnPathOf(const LoadTotals& gross, const Burn& burn) {
  constexpr int kBurnPoints = 48;
  std::vector<Point> path;
  for (int i = 0; i <= kBurnPoints; ++i) {
    const LoadTotals at =
        i == kBurnPoints ? burn.landing : withItem(gross, -burn.weight * i / kBurnPoints, burn.arm);
    path.emplace_back(at.cg, at.weight);
  }
  return path;
}

Content contentOf(const Envelope& envelope, const LoadTotals& empty, const LoadTotals& gross,
                  const Assessment& assessment, const Units& units) {
  Content content;
  content.fwd = limitLine(envelope, envelope.forward);
  content.aft = limitLine(envelope, envelope.aft);
  content.flown = envelope.name;
  for (const EnvelopeBeside& beside : assessment.beside) {
    const Envelope& other = *beside.envelope;
    content.others.push_back(
        {other.name, limitLine(other, other.forward), limitLine(other, other.aft)});
  }
  content.marks = {{Mark::kTakeoff, gross}};
  if (!assessment.burns.empty()) {
    content.marks.emplace_back(Mark::kLanding, assessment.burns.back().landing);
    LoadTotals from = gross;
    for (const Burn& burn : assessment.burns) {
      const std::vector<Point> leg = burnPathOf(from, burn);
      content.burnPath.insert(content.burnPath.end(), leg.begin(), leg.end());
      from = burn.landing;
    }
  }
  const std::optional<LoadTotals> zeroFuel = zeroFuelOf(assessment);
  if (zeroFuel) content.marks.emplace_back(Mark::kZeroFuel, *zeroFuel);
  content.marks.emplace_back(Mark::kEmpty, empty);
  // Where the plan first leaves the limits on the way: in its leg, from that leg's start.
  LoadTotals legStart = gross;
  for (std::size_t i = 0; i < assessment.burns.size(); ++i) {
    const Burn& burn = assessment.burns[i];
    if (burn.leaves && !burn.leaves->atLanding) {
      content.marks.emplace_back(Mark::kLeaves, withItem(legStart, -burn.leaves->burnt, burn.arm));
      content.leavesBurnt = labelNumber(burn.leaves->burnt, 1) + " " + units.weight + " burnt" +
                            (assessment.burns.size() > 1 ? " in leg " + std::to_string(i + 1) : "");
      break;
    }
    legStart = burn.landing;
  }
  content.built = {{empty.cg, empty.weight}};
  if (zeroFuel) content.built.emplace_back(zeroFuel->cg, zeroFuel->weight);
  content.built.emplace_back(gross.cg, gross.weight);
  for (std::size_t i = 0; i < assessment.rooms.size(); ++i) {
    const Room& room = assessment.rooms[i];
    content.rooms.push_back(
        roomLine(room, room.station != nullptr ? room.station->name : "", gross, units));
  }
  return content;
}

// Every CG and every weight the chart shows, for its axes to take in.
std::pair<std::vector<double>, std::vector<double>> chartedValues(const Content& content) {
  std::vector<double> cgs;
  std::vector<double> ws;
  const auto take = [&](const Point& point) {
    cgs.push_back(point.first);
    ws.push_back(point.second);
  };
  for (const auto& [mark, totals] : content.marks) take({totals.cg, totals.weight});
  for (const Point& point : content.burnPath) take(point);
  for (const RoomLine& room : content.rooms) {
    if (room.drawn) take(room.to);
  }
  for (const auto& points : {content.fwd, content.aft}) {
    for (const Point& point : points) take(point);
  }
  for (const Content::Outline& other : content.others) {
    for (const auto& points : {other.fwd, other.aft}) {
      for (const Point& point : points) take(point);
    }
  }
  return {cgs, ws};
}

// The first reason for the run's verdict, in a few words.
std::string verdictReason(const Verdict& verdict, LoadingCondition takeoff,
                          const std::optional<Loading>& landing) {
  if (verdict.reasons.empty()) return "";
  switch (verdict.reasons.front().why) {
    case VerdictWhy::kTakeoffOutside:
      return conditionWords(takeoff) + " at takeoff";
    case VerdictWhy::kLandingOutside:
      return conditionWords(landing ? landing->outcome.condition : LoadingCondition::SAFE) +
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
    case VerdictWhy::kLimitOverMax:
      return "stations over their combined limit";
  }
  return "";
}

// The title: the verdict, in its colour, and its first reason, each wrapped across the chart.
struct Heading {
  std::vector<Text> rows;
  double bottom = 6;  // the baseline of the last row
};

Heading headingOf(const Assessment& assessment) {
  const std::string title = verdictText(assessment.verdict.kind);
  const std::string reason =
      verdictReason(assessment.verdict, assessment.takeoff.outcome.condition, assessment.landing);
  const char* const colour = assessment.verdict.kind == VerdictKind::kWithinLimits ? kGreen
                             : assessment.verdict.kind == VerdictKind::kCheckInput ? kAmber
                                                                                   : kRed;
  Heading heading;
  for (const auto& [words, size, bold] :
       {std::tuple{title, kTitleSize, true}, std::tuple{reason, kChartTextSize, false}}) {
    if (words.empty()) continue;
    for (const std::string& row : chart::wrapped(escaped(words), size, bold, kChartWidth - 16)) {
      heading.bottom += size * 1.3;
      Text text;
      text.x = kChartWidth / 2.0;
      text.y = heading.bottom;
      text.anchor = "middle";
      text.size = size;
      text.bold = bold;
      text.markup = row;
      text.extra = std::string(" fill=\"") + colour + "\"";
      heading.rows.push_back(text);
    }
  }
  return heading;
}

std::string polyline(const Plot& plot, const std::vector<Point>& points, const char* colour,
                     const std::string& extra, Drawn& drawn) {
  std::string list;
  std::vector<Point> pixels;
  for (const auto& [cg, weight] : points) {
    if (!drawable(cg, weight)) continue;
    pixels.emplace_back(plot.px(cg), plot.py(weight));
    if (!list.empty()) list += ' ';
    list += svgNumber(pixels.back().first) + "," + svgNumber(pixels.back().second);
  }
  if (list.empty()) return "";
  chart::addSegments(drawn, pixels);
  // Two wide, unless `extra` says otherwise.
  const char* const width =
      extra.find("stroke-width") == std::string::npos ? "\" stroke-width=\"2\"" : "\"";
  return "  <polyline points=\"" + list + "\" fill=\"none\" stroke=\"" + colour + width + extra +
         "/>\n";
}

// The envelope: both limit lines, the maximum gross weight line, the minimum dashed.
std::string envelopeSvg(const Plot& plot, const Content& content, Drawn& drawn) {
  const std::vector<Point>& fwd = content.fwd;
  const std::vector<Point>& aft = content.aft;
  std::string svg = "  <g id=\"envelope\">\n";
  // The other categories first and fainter, so that the one flown is drawn over them.
  for (std::size_t i = 0; i < content.others.size(); ++i) {
    const Content::Outline& other = content.others[i];
    const std::string id = " id=\"envelope-" + std::to_string(i + 2) + "\"";
    std::vector<Point> outline = other.fwd;
    outline.insert(outline.end(), other.aft.rbegin(), other.aft.rend());
    outline.push_back(other.fwd.front());
    svg += polyline(plot, outline, kOtherEnvelopeColour, id + kOtherEnvelopeStyle, drawn);
  }
  svg += polyline(plot, fwd, kEnvelopeColour, " id=\"fwd-limit\"", drawn);
  svg += polyline(plot, aft, kEnvelopeColour, " id=\"aft-limit\"", drawn);
  svg += polyline(plot, {fwd.back(), aft.back()}, kEnvelopeColour, " id=\"max-gross\"", drawn);
  svg += polyline(plot, {fwd.front(), aft.front()}, kEnvelopeColour,
                  " id=\"min-gross\" stroke-dasharray=\"6 4\"", drawn);
  svg += "  </g>\n";
  return svg;
}

// The loading as it is built, the burn from the takeoff, and each station's room: the least
// reached from the takeoff point by a dotted line where it is more than nothing.
std::string loadingSvg(const Plot& plot, const Content& content, Drawn& drawn) {
  std::string svg =
      polyline(plot, content.built, kLoadingColour,
               " id=\"loading\" stroke-dasharray=\"2 3\" stroke-width=\"1.5\"", drawn);
  if (!content.burnPath.empty()) {
    svg += polyline(plot, content.burnPath, kBurnColour, " id=\"burn\"", drawn);
  }
  const Point takeoff = content.built.back();
  for (std::size_t i = 0; i < content.rooms.size(); ++i) {
    const RoomLine& room = content.rooms[i];
    if (!room.drawn) continue;
    const std::string id = "room-" + std::to_string(i + 1);
    if (!room.fromTakeoff) {
      svg += polyline(plot, {takeoff, room.from}, kRoomColour,
                      " id=\"" + id + "-to\" stroke-dasharray=\"1 4\" stroke-width=\"1\"", drawn);
    }
    svg += polyline(plot, {room.from, room.to}, kRoomColour,
                    " id=\"" + id + "\" stroke-dasharray=\"5 3\"", drawn);
  }
  return svg;
}

// The markers as drawn, and where each loading's is: nowhere for one not drawn.
struct Markers {
  std::string svg;
  std::vector<Point> at;  // in pixels, one for each of the content's marks
};

// The markers, the landing's and the empty's over the others where they coincide, then a ring
// at the far end of each room.
Markers markersOf(const Plot& plot, const Content& content, Drawn& drawn) {
  Markers markers;
  markers.at.resize(content.marks.size());
  for (std::size_t i = content.marks.size(); i-- > 0;) {
    const auto& [mark, totals] = content.marks[i];
    if (!drawable(totals.cg, totals.weight)) continue;
    const Point at = {plot.px(totals.cg), plot.py(totals.weight)};
    markers.at[i] = at;
    markers.svg += markerAt(mark, at.first, at.second, styleOf(mark).id);
    drawn.boxes.push_back(markerBox(at.first, at.second));
  }
  for (const RoomLine& room : content.rooms) {
    if (!room.drawn || !drawable(room.to.first, room.to.second)) continue;
    const double x = plot.px(room.to.first);
    const double y = plot.py(room.to.second);
    markers.svg += "  <circle class=\"marker\" cx=\"" + svgNumber(x) + "\" cy=\"" + svgNumber(y) +
                   "\" r=\"3.0\" fill=\"white\" stroke=\"" + kRoomColour + "\"/>\n";
    drawn.boxes.push_back({x - 4, y - 4, x + 4, y + 4});
  }
  return markers;
}

// The label of the drawn mark `i` and of every later one whose marker coincides with it, which
// it names too, and those as labelled: in one line with their weight and CG, in two, or by
// their names alone; the values only where they are the same for all.
Label pointLabel(const Content& content, const std::vector<Point>& at, std::size_t i,
                 std::vector<bool>& labelled, const Units& units) {
  const auto& marks = content.marks;
  std::string names;
  std::string values;
  bool sameValues = true;
  for (std::size_t k = i; k < marks.size(); ++k) {
    const LoadTotals& totals = marks[k].second;
    if (labelled[k] || !drawable(totals.cg, totals.weight) ||
        std::fabs(at[k].first - at[i].first) >= 4 || std::fabs(at[k].second - at[i].second) >= 4) {
      continue;
    }
    labelled[k] = true;
    const std::string these = labelNumber(totals.weight, 1) + " " + units.weight + ", " +
                              labelNumber(totals.cg, armDecimals(units)) + " " + units.arm;
    if (!names.empty()) names += ", ";
    names += styleOf(marks[k].first).name;
    if (k > i && these != values) sameValues = false;
    if (k == i) values = these;
  }
  if (marks[i].first == Mark::kLeaves) {
    values = content.leavesBurnt;
  }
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
  const MarkStyle style = styleOf(marks[i].first);
  const std::string fill =
      std::string(" fill=\"") + style.colour + "\" class=\"label-" + style.id + "\"";
  return {at[i].first, at[i].second, wordings, fill, {}};
}

// The labels to place, the takeoff's first: each drawn point's, the points that coincide under
// one, then each drawn room's at its far end.
std::vector<Label> labelsOf(const Plot& plot, const Content& content, const std::vector<Point>& at,
                            const Units& units) {
  std::vector<bool> labelled(content.marks.size(), false);
  std::vector<Label> labels;
  for (std::size_t i = 0; i < content.marks.size(); ++i) {
    const LoadTotals& totals = content.marks[i].second;
    if (labelled[i] || !drawable(totals.cg, totals.weight)) continue;
    labels.push_back(pointLabel(content, at, i, labelled, units));
  }
  for (const RoomLine& room : content.rooms) {
    if (!room.drawn || !drawable(room.to.first, room.to.second)) continue;
    labels.push_back({plot.px(room.to.first),
                      plot.py(room.to.second),
                      {{room.name + ": " + room.range}, {room.name, room.range}, {room.name}},
                      std::string(" fill=\"") + kRoomColour + "\"",
                      {}});
  }
  return labels;
}

// A note naming what the chart leaves off for want of a finite weight and CG, so that a chart
// with a point missing does not pass for complete; "" when everything is drawn.
std::string notDrawn(const Content& content) {
  const auto drawn = [](const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const Point& p) { return drawable(p.first, p.second); });
  };
  std::string missing;
  const auto add = [&missing](bool isDrawn, const std::string& part) {
    if (isDrawn) return;
    if (!missing.empty()) missing += ", ";
    missing += part;
  };
  add(drawn(content.fwd) && drawn(content.aft), "part of the envelope");
  for (const auto& [mark, totals] : content.marks) {
    std::string name = styleOf(mark).name;
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    add(drawable(totals.cg, totals.weight), name + " point");
  }
  std::vector<Point> roomEnds;
  for (const RoomLine& room : content.rooms) {
    if (room.drawn) roomEnds.push_back(room.to);
  }
  add(drawn(roomEnds), "a station's room");
  if (missing.empty()) return "";
  return "Not drawn (weight or CG not a finite number): " + missing;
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
  return "  <line x1=\"" + svgNumber(x) + "\" y1=\"" + svgNumber(y) + "\" x2=\"" +
         svgNumber(x + kSampleWidth - 4) + "\" y2=\"" + svgNumber(y) + "\" stroke=\"" +
         sample.colour + "\"" + sample.lineStyle + "/>\n";
}

// The legend as drawn: its samples, its texts and where it ends.
struct Legend {
  std::string svg;  // the samples
  std::vector<Text> texts;
  double bottom = 0;  // the baseline of its last row
};

struct Entry {
  Sample sample;
  std::string markup;
};

// A sample of each mark and line on the chart, with its name.
std::vector<Entry> legendEntries(const Content& content) {
  std::vector<Entry> entries;
  for (const Mark mark :
       {Mark::kEmpty, Mark::kZeroFuel, Mark::kTakeoff, Mark::kLanding, Mark::kLeaves}) {
    if (std::any_of(content.marks.begin(), content.marks.end(),
                    [mark](const auto& m) { return m.first == mark; })) {
      entries.push_back({{styleOf(mark).colour, "", mark}, styleOf(mark).name});
    }
  }
  entries.push_back(
      {{kLoadingColour, " stroke-width=\"1.5\" stroke-dasharray=\"2 3\"", Mark::kTakeoff},
       "Loading"});
  if (!content.burnPath.empty()) {
    entries.push_back({{kBurnColour, " stroke-width=\"2\"", Mark::kTakeoff}, "Fuel burn"});
  }
  entries.push_back({{kEnvelopeColour, " stroke-width=\"2\"", Mark::kTakeoff},
                     content.flown.empty() ? "CG limits" : escaped(content.flown) + " (flown)"});
  for (const Content::Outline& other : content.others) {
    entries.push_back(
        {{kOtherEnvelopeColour, kOtherEnvelopeStyle, Mark::kTakeoff}, escaped(other.name)});
  }
  entries.push_back(
      {{kEnvelopeColour, " stroke-width=\"2\" stroke-dasharray=\"6 4\"", Mark::kTakeoff},
       "Minimum weight"});
  return entries;
}

// A text of the legend's at the left margin, or right of a sample there.
Text legendText(double x, double y, std::string markup) {
  Text text;
  text.x = x;
  text.y = y;
  text.markup = std::move(markup);
  return text;
}

// The legend, from the baseline `top`: a sample of each mark and line, in rows as they fit,
// then a row for each room with its range, and what could not be drawn.
Legend legendOf(const Content& content, double top, Drawn& drawn) {
  Legend legend{"  <g id=\"legend\">\n", {}, top};
  double& y = legend.bottom;
  double x = 8;
  for (const Entry& entry : legendEntries(content)) {
    const double width = kSampleWidth + chart::textWidth(entry.markup, kChartTextSize, false);
    if (x > 8 && x + width > kChartWidth - 8) {
      x = 8;
      y += chart::kLineHeight;
    }
    legend.svg += sampleAt(entry.sample, x, y, drawn);
    // A name too long for the row (an envelope's) wraps under its sample, on rows of its own.
    const std::vector<std::string> rows =
        chart::wrapped(entry.markup, kChartTextSize, false, kChartWidth - 16 - kSampleWidth);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) y += chart::kLineHeight;
      legend.texts.push_back(legendText(x + kSampleWidth, y, rows[r]));
    }
    x = rows.size() > 1 ? kChartWidth : x + width + 12;
  }
  for (const RoomLine& room : content.rooms) {
    y += chart::kLineHeight;
    // A room with no line on the chart has none in the legend.
    if (room.drawn) {
      legend.svg +=
          sampleAt({kRoomColour, " stroke-width=\"2\" stroke-dasharray=\"5 3\""}, 8, y, drawn);
    }
    const std::vector<std::string> rows =
        chart::wrapped("Room at " + room.name + ": " + room.range, kChartTextSize, false,
                       kChartWidth - 16 - kSampleWidth);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) y += chart::kLineHeight;
      legend.texts.push_back(legendText(8 + kSampleWidth, y, rows[r]));
    }
  }
  const std::string missing = notDrawn(content);
  if (!missing.empty()) {
    for (const std::string& row :
         chart::wrapped(missing, kChartTextSize, false, kChartWidth - 16)) {
      y += chart::kLineHeight;
      Text text = legendText(8, y, row);
      text.extra = std::string(" class=\"not-drawn\" fill=\"") + kRed + "\"";
      legend.texts.push_back(text);
    }
  }
  legend.svg += "  </g>\n";
  return legend;
}

// The whole file: the canvas as high as the legend reaches, the drawing, then every text over
// it.
std::string document(const std::string& body, const Legend& legend,
                     const std::vector<Text>& texts) {
  const double height = std::ceil(legend.bottom + chart::kDescent * kChartTextSize + 10);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         svgNumber(kChartWidth * kChartScale) + "\" height=\"" + svgNumber(height * kChartScale) +
         "\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " + svgNumber(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"" +
         svgNumber(kChartTextSize) + "\">\n";
  svg += "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += body + legend.svg;
  for (const Text& text : texts) svg += chart::svgText(text);
  svg += "</svg>\n";
  return svg;
}

}  // namespace

std::string envelopeChart(const Assessment& assessment, const Units& units) {
  const Envelope& envelope = assessment.envelope;
  const LoadTotals& empty = assessment.empty;
  const LoadTotals& gross = assessment.takeoff.totals;
  const Content content = contentOf(envelope, empty, gross, assessment, units);
  const Heading heading = headingOf(assessment);
  const auto [cgs, weights] = chartedValues(content);
  const chart::PlotLayout layout = chart::layOutPlot(cgs, weights, heading.bottom + 14, units);
  const Plot& plot = layout.plot;

  // Everything drawn before the labels is what they must keep clear of.
  Drawn drawn;
  std::vector<Text> texts = heading.rows;
  for (const Text& text : heading.rows) drawn.boxes.push_back(chart::boxOf(text));
  texts.insert(texts.end(), layout.texts.begin(), layout.texts.end());
  drawn.boxes.insert(drawn.boxes.end(), layout.boxes.begin(), layout.boxes.end());
  std::string body = chart::gridSvg(plot);
  body += envelopeSvg(plot, content, drawn);
  body += loadingSvg(plot, content, drawn);
  const Markers markers = markersOf(plot, content, drawn);
  body += markers.svg;

  std::vector<Label> labels = labelsOf(plot, content, markers.at, units);
  chart::placeLabels(drawn, chart::grown(plot.area, -1), labels);
  for (const Label& label : labels) {
    texts.insert(texts.end(), label.lines.begin(), label.lines.end());
  }

  const Legend legend = legendOf(content, layout.cgTitleBaseline + chart::kLineHeight + 6, drawn);
  texts.insert(texts.end(), legend.texts.begin(), legend.texts.end());
  return document(body, legend, texts);
}

}  // namespace tolvane
