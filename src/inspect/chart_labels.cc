#include "inspect/chart_labels.h"

#include <algorithm>

namespace tolvane::chart {
namespace {

// Labels keep this far from one another and from every line.
constexpr double kClearance = 1;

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
      width = std::max(width, textWidth(line, kChartTextSize, false));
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

}  // namespace

void addSegments(Drawn& drawn, const std::vector<std::pair<double, double>>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    drawn.segments.push_back(
        {points[i - 1].first, points[i - 1].second, points[i].first, points[i].second});
  }
}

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

}  // namespace tolvane::chart
