// The envelope chart of any envelope and loading: it ends, stays small, every coordinate it
// writes is a finite number on the canvas, and no text lies on another, on a marker or under a
// line.
//
// Input: two bytes of mask, one base double, then the twelve chart values in order (the eight
// envelope fields, then the empty and the gross weight and CG). A value whose mask bit is set
// takes one byte: a step of -8 to +7 ulps from the base, so that values an ulp or two apart,
// where tick steps fall below the spacing of the doubles, come up often. Any other value takes
// eight bytes, bit for bit. Values the input runs out before keep their defaults.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "chart_geometry.h"
#include "inspect/chart.h"

namespace {

constexpr std::size_t kMaxChartBytes = 1 << 20;
// Two title lines (the verdict and its reason), twelve labels an axis, two axis titles, two point
// labels of two lines, the legend's seven entries and the note in four lines.
constexpr int kMaxTexts = 45;
// Thirty grid lines an axis, and two legend samples.
constexpr int kMaxLines = 62;

void check(bool condition, const char* what, const std::string& svg) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_chart: %s\n%s\n", what, svg.c_str());
    std::abort();
  }
}

int count(const std::string& svg, std::string_view what) {
  int n = 0;
  for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
  return n;
}

// A plain decimal ("-12.5", "100%"), not "inf", "nan" or an exponent, between 0 and `limit`.
bool onCanvas(std::string_view text, double limit) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  if (text.empty() || text.find_first_not_of("-.0123456789") != std::string_view::npos) {
    return false;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= limit;
}

// Every number of every coordinate attribute of `svg`, below its opening tag.
void checkCoordinates(const std::string& svg, double width, double height) {
  static constexpr std::string_view kAttributes[] = {
      " x=\"",  " y=\"",  " x1=\"",    " y1=\"",     " x2=\"",    " y2=\"",
      " cx=\"", " cy=\"", " width=\"", " height=\"", " points=\""};
  for (const std::string_view attribute : kAttributes) {
    const bool isPoints = attribute == " points=\"";
    for (std::size_t at = svg.find(attribute, svg.find('>', svg.find("<svg")));
         at != std::string::npos; at = svg.find(attribute, at + 1)) {
      const std::size_t begin = at + attribute.size();
      const std::size_t end = svg.find('"', begin);
      check(end != std::string::npos, "attribute without its closing quote", svg);
      bool across =
          isPoints || attribute.find('x') != std::string_view::npos || attribute == " width=\"";
      std::size_t from = begin;
      while (from < end) {
        const std::size_t stop = std::min(svg.find_first_of(" ,", from), end);
        check(onCanvas(std::string_view(svg).substr(from, stop - from), across ? width : height),
              "coordinate not a finite number on the canvas", svg);
        if (isPoints) across = !across;
        from = stop + 1;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolvane::CgEnvelope envelope;
  tolvane::LoadTotals empty;
  tolvane::LoadTotals gross;
  double* const fields[] = {&envelope.minGrossWeight,
                            &envelope.maxGrossWeight,
                            &envelope.fwdBreakWeight,
                            &envelope.fwdLimit,
                            &envelope.fwdLimitAtMax,
                            &envelope.aftBreakWeight,
                            &envelope.aftLimit,
                            &envelope.aftLimitAtMax,
                            &empty.weight,
                            &empty.cg,
                            &gross.weight,
                            &gross.cg};
  if (size < 10) return 0;
  const unsigned mask = data[0] | static_cast<unsigned>(data[1]) << 8;
  double base;
  std::memcpy(&base, data + 2, sizeof base);
  std::size_t at = 10;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if ((mask & 1U << i) != 0) {
      if (at + 1 > size) break;
      const int ulps = data[at++] % 16 - 8;
      double value = base;
      for (int k = 0; k < std::abs(ulps); ++k) value = std::nextafter(value, ulps * HUGE_VAL);
      *fields[i] = value;
    } else {
      if (at + sizeof(double) > size) break;
      std::memcpy(fields[i], data + at, sizeof(double));
      at += sizeof(double);
    }
  }

  const std::string svg =
      tolvane::envelopeChart(tolvane::test::loadingPlan(envelope, empty, gross), tolvane::Units{});
  check(svg.size() <= kMaxChartBytes, "chart larger than a megabyte", "");
  check(svg.rfind("</svg>\n") == svg.size() - 7, "chart not closed", svg);
  check(count(svg, "<text") <= kMaxTexts, "too many labels", svg);
  check(count(svg, "<line") <= kMaxLines, "too many grid lines", svg);
  const tolvane::test::ChartGeometry geometry = tolvane::test::chartGeometry(svg);
  check(geometry.width == tolvane::kChartWidth && geometry.height > 0, "no canvas", svg);
  checkCoordinates(svg, geometry.width, geometry.height);
  const std::string fault = tolvane::test::chartFault(svg);
  check(fault.empty(), fault.c_str(), svg);
  return 0;
}
