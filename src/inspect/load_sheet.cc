#include "inspect/load_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "checks/precision.h"
#include "inspect/chart.h"
#include "inspect/markup.h"
#include "inspect/phrases.h"
#include "report/identity.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// The page is also well-formed XML (every element closed, no entity but the five XML ones), so
// that any XML parser can check it, and no character in it needs a script or a network to show.
// The style has neither "<" nor "&": it stays text to both HTML and XML readers.
const char* const kStyle = R"(:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0 auto; padding: 0.8rem; max-width: 62rem; color: #111; background: #fff;
  font: 15px/1.4 "DejaVu Sans", Arial, sans-serif; overflow-wrap: anywhere; }
header { display: flex; flex-wrap: wrap; align-items: baseline; gap: 0 1rem; }
h1 { font-size: 1.35rem; margin: 0; flex: 1 1 auto; }
h2 { font-size: 1.05rem; margin: 0.7rem 0 0.25rem; }
p { margin: 0.2rem 0; }
.made, .read, .at { color: #555; }
.made { font-size: 0.9em; }
footer.read { margin-top: 0.8rem; border-top: 1px solid #ddd; font-size: 0.85em; }
footer.read p { display: inline; margin-right: 1.2rem; }
.at { font-family: "DejaVu Sans Mono", monospace; font-size: 0.9em; }
/* The table, the chart and what the checks found: one under the other on a phone, the table
   beside the chart on a wider screen and on paper. */
.sheet { display: grid; grid-template-columns: minmax(0, 1fr); gap: 0 1.5rem;
  grid-template-areas: "table" "chart" "details"; align-items: start; }
.loading-table { grid-area: table; }
.chart { grid-area: chart; margin: 0.7rem 0 0; }
.details { grid-area: details; }
.chart svg { display: block; width: 100%; max-width: 600px; height: auto; }
/* Laid out by the width the page has: a phone's, a screen's or a paper's, whatever the
   browser's print settings say. */
body { container-type: inline-size; }
@media screen {
  /* On a phone the table's six columns take its width with no figure broken. */
  @container (max-width: 30rem) {
    .problem { font-size: 0.75em; }
    #key { grid-template-columns: repeat(3, minmax(0, max-content)); }
    #key span.margin { grid-column: 2 / -1; }
  }
  @container (min-width: 50rem) {
    .sheet { grid-template-columns: minmax(0, 1fr) minmax(0, 26rem);
      grid-template-areas: "table chart" "details details"; }
  }
}
ul { margin: 0.2rem 0; padding-left: 1.2rem; }
ul.lines { list-style: none; padding: 0; }
li + li { margin-top: 0.15rem; }
table { border-collapse: collapse; width: 100%; margin: 0.2rem 0; font-size: 0.92em;
  font-variant-numeric: tabular-nums; }
th, td { padding: 0.1rem 0.3rem; border-bottom: 1px solid #ddd; text-align: right;
  vertical-align: top; overflow-wrap: anywhere; }
th, td:first-child { overflow-wrap: break-word; }
th:first-child, td:first-child, td.run { text-align: left; }
thead th { border-bottom: 1.5px solid #111; vertical-align: bottom; }
td.run { color: #444; }
.problem th, .problem td { padding: 0.05rem 0.2rem; }
.problem th { overflow-wrap: normal; }
/* The columns are as wide as their figures: the item's name takes the rest. */
.problem { table-layout: fixed; }
.problem td.mark, .problem th.mark { text-align: left; white-space: nowrap; }
.problem tr.loading td { font-weight: bold; border-top: 1.5px solid #111; }
td.mark.pass { color: #444; }
.within td.mark.pass { color: #1a7f37; }
td.mark.fail, tr.fail td { color: #c62828; }
td.mark.check { color: #8a5200; }
.box { border: 2px solid #555; border-radius: 4px; padding: 0 0.6rem 0.3rem; margin-top: 0.7rem; }
.box h2 { margin-top: 0.3rem; }
.box.safe { border-color: #1a7f37; }
.box.unsafe { border-color: #c62828; }
.verdict { font-size: 1.35rem; }
.safe .verdict { color: #1a7f37; }
.unsafe .verdict, li.unsafe, .errors { color: #c62828; }
/* What the checks found flows in balanced columns, each box whole in one. */
.details { column-width: 17rem; column-gap: 1.2rem; }
.details > .box { break-inside: avoid; margin: 0 0 0.5rem; }
.details { margin-top: 0.7rem; }
.overall { border: 3px solid; border-radius: 4px; padding: 0.3rem 0.6rem; margin-top: 0.5rem; }
.overall p.verdict { margin: 0; font-weight: bold; font-size: 1.6rem; }
.overall ul { margin: 0.2rem 0; }
footer.read #notes, footer.read #notes > * { display: inline; margin-right: 0.6rem;
  font-size: 1em; }
/* The takeoff and landing figures in columns; on a phone the margin goes under the CG. */
#key { display: grid; grid-template-columns: repeat(3, minmax(0, max-content)) minmax(0, 1fr);
  gap: 0.05rem 0.8rem; margin: 0.3rem 0 0.1rem; }
#key > p { display: contents; }
#key .fail { color: #c62828; }
.overall.within { border-color: #1a7f37; background: #e9f6ec; }
.overall.within p.verdict { color: #1a7f37; }
.overall.check { border-color: #b26a00; background: #fff4e0; }
.overall.check p.verdict { color: #8a5200; }
.overall.outside { border-color: #c62828; background: #fdecea; }
.overall.outside p.verdict { color: #c62828; }
.nogo { display: inline-block; margin-left: 0.6rem; padding: 0 0.4rem; border: 2px solid #c62828;
  color: #c62828; font-size: 1.1rem; letter-spacing: 0.05em; vertical-align: middle; }
.sign { display: flex; flex-wrap: wrap; gap: 0.4rem 1.5rem; margin-top: 1.2rem;
  break-inside: avoid; }
.sign p { flex: 1 1 12rem; margin: 0; color: #555; font-size: 0.85em; }
.sign p::before { content: ""; display: block; height: 2.2rem; border-bottom: 1px solid #111; }
@page { size: auto; margin: 12mm; }
@media print {
  html { font-size: 8pt; }
  body { padding: 0; max-width: none; font-size: 8pt; line-height: 1.25; }
  h1 { font-size: 1.3rem; }
  /* Nothing printed smaller than 7 pt, that a pilot reads in a dim cockpit. */
  footer.read, .sign p, .at, .made { font-size: 7.5pt; }
  h2 { font-size: 1.05rem; margin-top: 0.5rem; break-after: avoid; break-inside: avoid; }
  .overall { margin-top: 0.3rem; }
  .overall p.verdict { font-size: 1.45rem; }
  /* Beside the table, the chart at the width that keeps its 11-unit text at 7 pt and more. */
  .sheet { grid-template-columns: minmax(0, 1fr) 90mm; gap: 0 4mm;
    grid-template-areas: "table chart" "details details"; }
  .chart { margin-top: 0.4rem; }
  .box { margin-top: 0.4rem; padding: 0 0.4rem 0.2rem; border-width: 1.5px; break-inside: avoid; }
  .verdict { font-size: 1.1rem; }
  /* What the checks found in three balanced columns, each box whole in one. */
  .details { column-count: 3; column-gap: 4mm; margin-top: 0.4rem; font-size: 7.2pt;
    line-height: 1.15; }
  .details > .box { margin: 0 0 0.3rem; }
  .details .box h2 { margin-top: 0.2rem; }
  .details .verdict { font-size: 1em; }
  .details li { break-inside: avoid; }
  .details li + li { margin-top: 0.05rem; }
  tr { break-inside: avoid; }
  .problem { line-height: 1.15; }
  .problem th, .problem td { padding-top: 0; padding-bottom: 0; }
  .loading-table { break-inside: avoid; }
  .sign { margin-top: 0.6rem; }
  .sign p::before { height: 1.8rem; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
/* A kneeboard's half page: the table, what the checks found, then the chart, one under the
   other, so that the first page is full before the chart takes the second. */
@media print {
  @container (max-width: 150mm) {
    .sheet { grid-template-columns: minmax(0, 1fr); grid-template-areas: "table" "details" "chart"; }
    .chart { width: 90mm; }
    /* A box may go on in the next column or page, each part in its own frame: the first page
       is full before the chart takes the second. */
    .details { column-count: 2; }
    .details > .box { break-inside: auto; -webkit-box-decoration-break: clone;
      box-decoration-break: clone; }
  }
}
)";

// Appends the pieces as they are: whatever is page text comes through escaped() first.
void add(std::string& out, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) out += piece;
}

// "<tag>text</tag>", the text escaped.
std::string element(std::string_view tag, std::string_view text) {
  std::string out;
  add(out, {"<", tag, ">", escaped(text), "</", tag, ">"});
  return out;
}

// A place as a note gives it, in the muted face of places.
std::string placeSpan(const char* file, TextPlace place) {
  std::string out;
  add(out, {"<span class=\"at\">", escaped(location(file, place)), "</span>"});
  return out;
}

// A CG in a table whose head gives the unit: Wording::cg without the unit, so that a chord's
// percentage is the same as in the text.
std::string cgCell(const Wording& words, double cg) {
  std::string text = words.cg(cg);
  text.erase(words.armText(cg).size(), 1 + words.units().arm.size());
  return text;
}

// The column heads of the loading table, with the units chosen.
std::string tableHead(const Units& units) {
  std::string head = "<thead><tr><th>Item</th>";
  add(head, {"<th>Weight<br/>(", escaped(units.weight), ")</th><th>Arm,\u00a0CG<br/>(",
             escaped(units.arm), ")</th><th>Moment<br/>(", escaped(units.moment()),
             ")</th><th>Moment<br/>/1000</th><th class=\"mark\">Check</th></tr></thead>\n"});
  return head;
}

// The columns of the loading table: each figure's as wide as the widest figure it holds (and
// its head), the item's name the rest. A figure wider than kWidestFigure, a sheet's slip, is
// broken across lines rather than widen the table past the page; and the figures together
// leave the name at least a fifth of a phone's width or of the table's half of a page, which
// hold about 52 digits: past kFiguresTenths the widest columns give way first.
std::string tableColumns(const LoadSheet::FigureWidths& widest) {
  constexpr std::size_t kWidestFigure = 12;
  constexpr std::size_t kFiguresTenths = 420;
  // In tenths of the width of a digit: the words of each head, "Weight", "Arm, CG", "Moment",
  // "Moment" and "Check", in bold.
  constexpr std::size_t kHeads[] = {70, 80, 75, 75, 60};
  std::size_t tenths[std::size(kHeads)];
  std::size_t total = 0;
  for (std::size_t i = 0; i < std::size(kHeads); ++i) {
    // One digit more for the cell's padding.
    tenths[i] = std::max(kHeads[i], 10 * (std::min(widest[i], kWidestFigure) + 1));
    total += tenths[i];
  }
  for (; total > kFiguresTenths; --total) --*std::max_element(std::begin(tenths), std::end(tenths));
  std::string columns = "<colgroup><col/>";
  for (const std::size_t width : tenths) {
    add(columns,
        {"<col style=\"width: ", formatFixed(static_cast<double>(width) / 10, 1), "ch\"/>"});
  }
  columns += "</colgroup>\n";
  return columns;
}

// One line of the loading table, as a flight manual's loading problem prints it.
struct TableLine {
  std::string label;  // as it reads, escaped when written
  double weight = 0.0;
  double arm = 0.0;  // an item's or a station's arm; a loading's CG
  double moment = 0.0;
  bool loading = false;  // a loading: its CG in the arm column, and a rule above it
  LineMark mark = LineMark::kNone;
};

// How many characters `text` shows: its bytes less those that continue a UTF-8 character.
std::size_t shownChars(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The row of `line`, widening `widest`, the widest figure of each column so far, to take its.
std::string tableRow(const Wording& words, const TableLine& line, LoadSheet::FigureWidths& widest) {
  const char* const markClass = line.mark == LineMark::kNone     ? ""
                                : line.mark == LineMark::kWithin ? " pass"
                                : line.mark == LineMark::kCheck  ? " check"
                                                                 : " fail";
  const std::string figures[] = {
      weightText(line.weight), line.loading ? cgCell(words, line.arm) : words.armText(line.arm),
      formatFixed(line.moment, 1), perThousandText(line.moment), lineMarkText(line.mark)};
  std::string row = line.loading ? "<tr class=\"loading\">" : "<tr>";
  row += element("td", line.label);
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    // A CG's percentage of the chord goes on the line under it; a loading's figures are bold,
    // and so wider.
    const std::string_view figure = figures[i];
    const std::size_t chars = shownChars(i == 1 ? figure.substr(0, figure.find(' ')) : figure);
    widest[i] = std::max(widest[i], line.loading ? chars + (chars + 9) / 10 : chars);
    if (i + 1 < std::size(figures)) {
      row += "<td>";
    } else {
      add(row, {"<td class=\"mark", markClass, "\">"});
    }
    add(row, {escaped(figures[i]), "</td>"});
  }
  row += "</tr>\n";
  return row;
}

// The mark of a loading held to the envelope (when `againstEnvelope`) and to `maxWeight`, as
// its check holds it; nothing when neither holds it.
// (A pointer rather than an optional: g++ 12 at -O3 falsely warns that an optional chosen by a
// condition may be read uninitialized.)
LineMark loadingMark(const Loading& loading, bool againstEnvelope, const double* maxWeight) {
  if (againstEnvelope) {
    switch (loading.outcome.condition) {
      case LoadingCondition::OVER_GROSS:
        return LineMark::kOver;
      case LoadingCondition::FWD_LOADED:
        return LineMark::kFwd;
      case LoadingCondition::AFT_LOADED:
        return LineMark::kAft;
      case LoadingCondition::SAFE:
        break;
    }
  }
  if (maxWeight && moreAsPrinted(loading.totals.weight, *maxWeight)) return LineMark::kOver;
  if (againstEnvelope && loading.belowMinimum) return LineMark::kCheck;
  return againstEnvelope || maxWeight ? LineMark::kWithin : LineMark::kNone;
}

// The mark of a station loaded with `weight`: over its placard or, for fuel, its usable at the
// ramp, as the verdict holds them; nothing when the profile gives neither.
LineMark stationMark(const Station& station, double weight) {
  bool held = false;
  if (station.max) {
    if (moreAsPrinted(weight, *station.max)) return LineMark::kOver;
    held = true;
  }
  if (station.fuel && station.fuel->usable) {
    if (fuelOverUsable(*station.fuel, weight)) return LineMark::kOver;
    held = true;
  }
  return held ? LineMark::kWithin : LineMark::kNone;
}

// The check of the loading `kind`, if the run makes it.
const LoadingCheck* checkOf(const Assessment& assessment, LoadingKind kind) {
  for (const LoadingCheck& check : assessment.checks) {
    if (check.loading.kind == kind) return &check;
  }
  return nullptr;
}

// A loading as a line of the table names it: "Zero fuel", as the checks name it, capitalised.
std::string loadingLabel(LoadingKind kind) {
  std::string label = loadingName(kind);
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

// A volume of fuel as the rows give it: "41.2 gal".
std::string volumeText(const FuelSpec& fuel, double volume) {
  return formatFixed(volume, 1) + " " + fuel.unit;
}

// A row of items in one line of words: a stretch, a failed or repeated run, the hidden rows.
std::string runRow(const char* file, TextPlace place, const std::string& text) {
  std::string row = "<tr><td class=\"run\" colspan=\"6\">";
  add(row, {placeSpan(file, place), " ", escaped(text), "</td></tr>\n"});
  return row;
}

// The chart's SVG element, to be drawn inline: without the XML declaration or document type
// that only a file of its own has. Its viewBox lets CSS scale it to the page.
// Nothing when `chart` is not an SVG document.
std::string inlineChart(const std::string& chart) {
  std::string_view rest(chart);
  const auto skipSpace = [&rest] {
    while (!rest.empty() &&
           (rest[0] == ' ' || rest[0] == '\n' || rest[0] == '\r' || rest[0] == '\t')) {
      rest.remove_prefix(1);
    }
  };
  const auto skipPrologue = [&rest, &skipSpace](std::string_view open, std::string_view close) {
    skipSpace();
    if (rest.substr(0, open.size()) != open) return;
    const std::size_t end = rest.find(close);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + close.size());
  };
  skipPrologue("<?xml", "?>");
  skipPrologue("<!DOCTYPE", ">");
  skipSpace();
  if (rest.substr(0, 4) != "<svg") return "";
  return std::string(rest);
}

}  // namespace

LoadSheet::LoadSheet(Wording words, std::string directory, std::time_t madeAt)
    : FindingsWriter(std::move(words)), directory_(std::move(directory)), madeAt_(madeAt) {}

std::string madeAtText(std::time_t time) {
  // The months by name, not by the locale's LC_TIME: the sheet reads the same on every machine.
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr || utc.tm_mon < 0 || utc.tm_mon > 11) {
    return std::to_string(time) + " s after 01 Jan 1970 00:00 UTC";
  }
  const auto twoDigits = [](int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
  };
  std::string text = twoDigits(utc.tm_mday);
  add(text, {" ", kMonths[utc.tm_mon], " ", std::to_string(std::int64_t{utc.tm_year} + 1900), " ",
             twoDigits(utc.tm_hour), ":", twoDigits(utc.tm_min), " UTC"});
  return text;
}

std::string perThousandText(double moment) {
  if (!std::isfinite(moment)) return formatFixed(moment, 2);
  // Every digit of the moment that formatFixed reads: its 17 significant ones, then zeros.
  std::string digits = formatFixed(moment, 20);
  const bool negative = digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  if (whole.size() < 4) whole.insert(0, 4 - whole.size(), '0');
  // The point three places to the left: the whole part loses three digits, and the decimals
  // shown are its last three but one; the next digit rounds, as formatFixed's does.
  std::string kept = whole.substr(0, whole.size() - 1);
  const char next = whole.back();
  if (next >= '5') {
    std::size_t at = kept.size();
    while (at > 0 && kept[at - 1] == '9') kept[--at] = '0';
    if (at == 0) {
      kept.insert(0, 1, '1');
    } else {
      ++kept[at - 1];
    }
  }
  const std::size_t lead = std::min(kept.find_first_not_of('0'), kept.size() - 3);
  std::string text = negative ? "-" : "";
  add(text, {std::string_view(kept).substr(lead, kept.size() - 2 - lead), ".",
             std::string_view(kept).substr(kept.size() - 2)});
  return text;
}

void LoadSheet::beginFile(InputFile file) {
  sheet_ = file == InputFile::kAircraft ? &aircraft_
           : file == InputFile::kFlight ? &flight_
                                        : nullptr;
  if (sheet_ != nullptr) sheet_->file = inputFileName(file);
}

void LoadSheet::envelopeNumber(const EnvelopeNumber& /*number*/) {
  // The numbers one by one are the text's: the sheet gives the envelope they make.
}

void LoadSheet::envelope(const CgEnvelope& /*envelope*/) {
  // The chart draws the envelope, and each loading's box gives the limits at its weight.
}

void LoadSheet::count(const CountSeen& count) {
  if (sheet_ == nullptr) return;
  sheet_->count.clear();
  add(sheet_->count, {"<p class=\"read\">", escaped(countText(count)), " ",
                      placeSpan(sheet_->file, count.place), "</p>\n"});
}

bool LoadSheet::hides(Sheet& sheet, const ItemsSeen& items) {
  if (sheet.rowsShown < kMostRows) {
    ++sheet.rowsShown;
    return false;
  }
  if (sheet.rowsHidden++ == 0) {
    sheet.hidden.first = items.first;
    sheet.hidden.place = items.place;
  }
  sheet.hidden.last = items.last;
  sheet.hidden.totals = items.totals;
  return true;
}

void LoadSheet::flushStretch(Sheet& sheet) const {
  const std::optional<ItemsSeen> stretch = closeStretch(sheet.stretch);
  if (!stretch || hides(sheet, *stretch)) return;
  std::string text = rangeLabel(stretch->first, stretch->last);
  add(text, {", not listed one by one \u2192 ", words().totals(stretch->totals)});
  sheet.rows += runRow(sheet.file, stretch->place, text);
}

void LoadSheet::closeRows(Sheet& sheet) const {
  flushStretch(sheet);
  if (sheet.rowsHidden == 0) return;
  std::string text = rangeLabel(sheet.hidden.first, sheet.hidden.last);
  add(text,
      {" in ", counted(static_cast<std::uint64_t>(sheet.rowsHidden), "more row"),
       ", not shown here (--json lists every item) \u2192 ", words().totals(sheet.hidden.totals)});
  sheet.rows += runRow(sheet.file, sheet.hidden.place, text);
  sheet.rowsHidden = 0;
}

void LoadSheet::items(const ItemsSeen& items) {
  // The aircraft sheet is its total on the table's first line: its items are the text's.
  if (sheet_ != &flight_) return;
  Sheet& sheet = *sheet_;
  const Wording& w = words();
  if (byStation_) {
    // The stations' rows give what the sheet loads; an item at no station is a row of its
    // own, before the zero fuel loading that adds it in.
    if (items.kind != ItemsSeen::kRead || items.station != nullptr || hides(sheet, items)) return;
    sheet.rows +=
        tableRow(w,
                 {std::to_string(items.first) + " (at no station)", items.item.weight,
                  items.item.arm, items.item.weight * items.item.arm, false, LineMark::kCheck},
                 widest_);
    return;
  }
  // The same rows as the text's lines: the first ordinary items one by one, the rest as
  // stretches broken by whatever breaks the text's.
  if (gatherItems(sheet.stretch, items)) return;
  flushStretch(sheet);
  if (hides(sheet, items)) return;
  if (items.kind == ItemsSeen::kRead) {
    // Appended, not a literal plus a string, which g++ 12 at -O3 warns on falsely.
    std::string label = std::to_string(items.first);
    if (items.station != nullptr) {
      label += ' ';
      label += stationTag(*items.station, items.item.weight);
    }
    sheet.rows += tableRow(w,
                           {label, items.item.weight, items.item.arm,
                            items.item.weight * items.item.arm, false, LineMark::kNone},
                           widest_);
    return;
  }
  const bool one = items.first == items.last;
  std::string text = one ? std::string("item ") + std::to_string(items.first)
                         : rangeLabel(items.first, items.last);
  if (items.kind == ItemsSeen::kFailed) {
    add(text, {" not read in full (see the notes): ", one ? "" : "the last "});
  } else {
    add(text, {" past the end of the sheet, each repeating "});
  }
  add(text, {w.weight(items.item.weight), " at ", w.arm(items.item.arm), " \u2192 ",
             w.totals(items.totals)});
  sheet.rows += runRow(sheet.file, items.place, text);
}

void LoadSheet::stop(InputFile file, const StopSeen& stop) {
  std::string line = "<p class=\"read\">stopped: ";
  add(line, {escaped(stop.how), " ", placeSpan(inputFileName(file), stop.place), "</p>\n"});
  if (sheet_ == nullptr) {
    modelStop_ = line;
    return;
  }
  flushStretch(*sheet_);
  sheet_->stop = line;
}

void LoadSheet::sheetTotals(InputFile /*sheet*/, const LoadTotals& /*totals*/) {
  // The sheet's total is the table's zero fuel and takeoff lines: its rows are complete.
  if (sheet_ != nullptr) closeRows(*sheet_);
}

std::string LoadSheet::loadingBox(const Assessment& assessment, const Loading& loading,
                                  const std::string& title, const std::string& more,
                                  bool flagged) const {
  const bool safe = loading.outcome.condition == LoadingCondition::SAFE && !flagged;
  // Green only under a verdict of WITHIN LIMITS: a loading within its limits on a sheet that is
  // not for flight is shown plain, never as a go.
  const bool go = safe && assessment.verdict.kind == VerdictKind::kWithinLimits;
  std::string box = !safe ? "<div class=\"box unsafe\">"
                    : go  ? "<div class=\"box safe\">"
                          : "<div class=\"box\">";
  add(box, {element("h2", title), "<p>condition: <strong class=\"verdict\">",
            escaped(conditionSentence(words(), assessment.envelope, loading)), "</strong>",
            loading.belowMinimum ? " (below the minimum gross weight: outside the envelope)" : "",
            "</p>\n<ul class=\"lines\">\n"});
  for (const std::string& text : loadingLines(words(), assessment, loading)) {
    box += element("li", text);
  }
  add(box, {more, "</ul></div>\n"});
  return box;
}

void LoadSheet::landing(const Assessment& assessment, const Loading& landing) {
  const Wording& w = words();
  bool within = true;
  for (const Burn& burn : assessment.burns) within = within && burn.takeoffWithin && !burn.leaves;
  std::string line;
  for (const std::string& text : burnLines(w, assessment)) {
    add(line, {within ? "<li>" : "<li class=\"unsafe\">", escaped(text), "</li>\n"});
  }
  // A loading that leaves its limits on the way down is no safe landing, whatever the landing
  // weight and CG give: the box says so in red.
  landing_ = loadingBox(assessment, landing, landingHeading(w, assessment), line, !within);
}

void LoadSheet::notesOn(const Assessment& assessment, LoadingKind loading) {
  for (const CheckNote& noted : assessment.notes) {
    if (noted.loading != loading) continue;
    note(noted.kind, checkNoteFile(assessment, noted), noted.place,
         checkNoteText(words(), assessment, noted));
  }
}

std::string LoadSheet::legRows(const Assessment& assessment, const Leg& leg) {
  const Wording& w = words();
  const BurnAsked* const asked = leg.asked;
  const Burn& burn = *leg.burn;
  const Station* station = asked != nullptr ? asked->station : nullptr;
  std::string label = "Burn";
  if (leg.number > 0) add(label, {" ", std::to_string(leg.number)});
  if (station != nullptr) add(label, {" from ", station->name});
  if (asked != nullptr && asked->byVolume) {
    add(label, {", ", formatFixed(asked->volume, 1), " ", asked->unit});
  } else if (station != nullptr && station->fuel) {
    add(label, {", ", volumeText(*station->fuel, fuelVolume(*station->fuel, burn.weight))});
  }
  // The burn's mark is the whole way from takeoff to landing: the landing's own is its line's.
  const LineMark through = !burn.takeoffWithin ? LineMark::kNone
                           : burn.unplaced     ? LineMark::kCheck
                           : burn.leaves       ? LineMark::kLeaves
                                               : LineMark::kWithin;
  // The item the planner adds for the burn: -weight at its arm.
  const double burnt = -burn.weight;
  std::string rows =
      tableRow(w, {label, burnt, burn.arm, burnt * burn.arm, false, through}, widest_);
  const LoadingCheck* check = checkOf(assessment, LoadingKind::kLanding);
  // Only the landing is held to the maximum landing weight: a leg before it ends in flight.
  const double* const max =
      check != nullptr && leg.last && check->maxWeight ? &*check->maxWeight : nullptr;
  std::string ends = loadingLabel(LoadingKind::kLanding);
  if (!leg.last) ends = "After burn " + std::to_string(leg.number);
  rows += tableRow(w,
                   {ends, leg.landing->totals.weight, leg.landing->totals.cg,
                    leg.landing->totals.moment, leg.last, loadingMark(*leg.landing, true, max)},
                   widest_);
  return rows;
}

void LoadSheet::loadingTable(const Assessment& assessment) {
  const Wording& w = words();
  // The profile whose stations are rows, if they are.
  const Profile* const stationRows = byStation_ ? assessment.profile : nullptr;
  const std::vector<double>& weights = assessment.stations.weights;
  const auto heldAt = [&weights](std::size_t i) { return i < weights.size() ? weights[i] : 0.0; };
  const LoadTotals& empty = assessment.empty;
  table_ = tableRow(
      w, {"Empty aircraft", empty.weight, empty.cg, empty.moment, true, LineMark::kNone}, widest_);
  // Each station as the manual lists it, the fuel apart: it comes after the zero fuel loading.
  if (stationRows != nullptr) {
    for (std::size_t i = 0; i < stationRows->stations.size(); ++i) {
      const Station& station = stationRows->stations[i];
      if (station.fuel) continue;
      const double weight = heldAt(i);
      table_ += tableRow(w,
                         {station.name, weight, station.arm, weight * station.arm, false,
                          stationMark(station, weight)},
                         widest_);
    }
  }
  // The flight sheet's rows, complete even where reading stopped before its total.
  closeRows(flight_);
  table_ += flight_.rows;
  const auto loadingRow = [&](const LoadingCheck& check) {
    const LoadTotals& totals = check.loading.totals;
    table_ +=
        tableRow(w,
                 {loadingLabel(check.loading.kind), totals.weight, totals.cg, totals.moment, true,
                  loadingMark(check.loading, check.againstEnvelope,
                              check.maxWeight ? &*check.maxWeight : nullptr)},
                 widest_);
  };
  if (const LoadingCheck* zeroFuel = checkOf(assessment, LoadingKind::kZeroFuel)) {
    loadingRow(*zeroFuel);
  }
  // The fuel at the ramp with what taxiing burns, then the allowance taken off again: the ramp
  // loading adds the allowance to the takeoff's, one item at each fuel station.
  int taxiing = 0;
  if (stationRows != nullptr) {
    for (std::size_t i = 0; i < stationRows->stations.size(); ++i) {
      const Station& station = stationRows->stations[i];
      if (!station.fuel) continue;
      const FuelSpec& fuel = *station.fuel;
      const double volume = rampVolume(fuel, heldAt(i));
      const double weight = volume * fuel.density;
      table_ +=
          tableRow(w,
                   {station.name + " at the ramp, " + volumeText(fuel, volume), weight, station.arm,
                    weight * station.arm, false, stationMark(station, heldAt(i))},
                   widest_);
      taxiing += fuel.taxi ? 1 : 0;
    }
  }
  if (const LoadingCheck* ramp = checkOf(assessment, LoadingKind::kRamp)) loadingRow(*ramp);
  if (stationRows != nullptr) {
    for (const Station& station : stationRows->stations) {
      if (!station.fuel || !station.fuel->taxi) continue;
      const FuelSpec& fuel = *station.fuel;
      const double weight = -(*fuel.taxi * fuel.density);
      std::string label = "Taxi allowance";
      if (taxiing > 1) add(label, {", ", station.name});
      add(label, {", ", volumeText(fuel, *fuel.taxi)});
      table_ += tableRow(
          w, {label, weight, station.arm, weight * station.arm, false, LineMark::kNone}, widest_);
    }
  }
  const Loading& takeoff = assessment.takeoff;
  table_ += tableRow(w,
                     {loadingLabel(LoadingKind::kTakeoff), takeoff.totals.weight, takeoff.totals.cg,
                      takeoff.totals.moment, true, loadingMark(takeoff, true, nullptr)},
                     widest_);
  const std::vector<Burn>& burns = assessment.burns;
  if (burns.empty() || !assessment.landing) return;
  // The burn plan leg by leg, each burnt from the landing of the one before, the last to the
  // landing.
  const bool several = burns.size() > 1;
  for (std::size_t i = 0; i < burns.size(); ++i) {
    const bool last = i + 1 == burns.size();
    // A leg before the last ends in flight, where the envelope still holds it.
    const Loading after =
        last ? *assessment.landing
             : loadingOf(LoadingKind::kLanding, assessment.envelope, burns[i].landing);
    const BurnAsked* asked = i < assessment.burnsAsked.size() ? &assessment.burnsAsked[i] : nullptr;
    table_ += legRows(assessment, {asked, &burns[i], &after, several ? i + 1 : 0, last});
  }
  bool beyond = false;
  for (const CheckNote& noted : assessment.notes) {
    beyond = beyond || noted.kind == NoteKind::kBurnBeyondSheet;
  }
  // What the plan leaves of what the sheet loads at each arm it burns from, once an arm, after
  // every leg there.
  for (std::size_t i = 0; i < burns.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i; ++j) seen = seen || burns[j].arm == burns[i].arm;
    if (seen) continue;
    double left = i < assessment.sheetAtBurnArms.size() ? assessment.sheetAtBurnArms[i] : 0.0;
    for (std::size_t j = i; j < burns.size(); ++j) {
      if (burns[j].arm == burns[i].arm) left = left - burns[j].weight;
    }
    std::string label = "Fuel left at landing";
    const BurnAsked* asked = i < assessment.burnsAsked.size() ? &assessment.burnsAsked[i] : nullptr;
    const Station* station = asked != nullptr ? asked->station : nullptr;
    if (station != nullptr && several) add(label, {", ", station->name});
    if (station != nullptr && station->fuel) {
      add(label, {", ", volumeText(*station->fuel, fuelVolume(*station->fuel, left))});
    }
    const double arm = burns[i].arm;
    table_ += tableRow(
        w, {label, left, arm, left * arm, false, beyond ? LineMark::kCheck : LineMark::kNone},
        widest_);
  }
}

std::string LoadSheet::keyFigures(const Assessment& assessment) const {
  const Wording& w = words();
  std::string key = "<div id=\"key\">\n";
  const auto line = [&](const Loading& loading, bool flagged) {
    const bool within = loading.outcome.condition == LoadingCondition::SAFE && !flagged;
    add(key, {within ? "<p>" : "<p class=\"fail\">", element("b", loadingLabel(loading.kind)), " ",
              element("span", w.weight(loading.totals.weight)), " ",
              element("span", "CG " + w.cg(loading.totals.cg)), " <span class=\"margin\">",
              escaped(nearerLimitText(w, assessment, loading)), "</span></p>\n"});
  };
  line(assessment.takeoff, false);
  if (!assessment.burns.empty() && assessment.landing) {
    bool leaves = false;
    for (const Burn& burn : assessment.burns) {
      leaves = leaves || !burn.takeoffWithin || burn.leaves.has_value();
    }
    line(*assessment.landing, leaves);
  }
  key += "</div>\n";
  return key;
}

void LoadSheet::assessment(const Assessment& assessment) {
  if (assessment.profile != nullptr) {
    // What each station holds against its placard and usable, and each combined limit.
    const std::vector<Station>& stations = assessment.profile->stations;
    const std::vector<double>& weights = assessment.stations.weights;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const double weight = i < weights.size() ? weights[i] : 0.0;
      add(stations_,
          {stationMark(stations[i], weight) == LineMark::kOver ? "<li class=\"unsafe\">" : "<li>",
           escaped(stationLine(words(), stations[i], weight)), "</li>\n"});
    }
    for (const CombinedLimit& limit : assessment.profile->limits) {
      add(stations_,
          {limitOver(limit, weights) ? "<li class=\"unsafe\">" : "<li>",
           escaped(limitLine(words(), *assessment.profile, limit, limitWeight(limit, weights))),
           "</li>\n"});
    }
  }
  if (assessment.refusal) return;
  within_ = assessment.verdict.kind == VerdictKind::kWithinLimits;
  loadingTable(assessment);
  outcome_ = loadingBox(assessment, assessment.takeoff, "Outcome", "", false);
  notesOn(assessment, LoadingKind::kTakeoff);
  if (!assessment.burns.empty() && assessment.landing) {
    landing(assessment, *assessment.landing);
  }
  notesOn(assessment, LoadingKind::kLanding);
  for (const Room& room : assessment.rooms) {
    add(rooms_, {element("li", roomHeading(words(), room) + ": " + roomText(words(), room)), "\n"});
  }
  if (addsToOutcome(assessment.checks)) {
    for (const LoadingCheck& check : assessment.checks) {
      const std::string text = loadingCheckLine(words(), assessment.envelope, check);
      add(loadings_,
          {checkPasses(check) ? "<li>" : "<li class=\"unsafe\">", escaped(text), "</li>\n"});
    }
  }
  verdict(assessment);
}

void LoadSheet::error(const std::string& line) {
  if (sheet_ != nullptr) flushStretch(*sheet_);
  if (errorsSeen_++ < kMostNotes) add(errors_, {element("li", line), "\n"});
}

void LoadSheet::profile(const char* /*file*/, const Profile& profile) {
  // The sheet is headed by the profile's registration and type, and lists its stations.
  byStation_ = !profile.stations.empty();
}

void LoadSheet::verdict(const Assessment& assessment) {
  const Verdict& verdict = assessment.verdict;
  const char* kind = verdict.kind == VerdictKind::kWithinLimits ? "within"
                     : verdict.kind == VerdictKind::kCheckInput ? "check"
                                                                : "outside";
  std::string box;
  add(box, {"<section class=\"overall ", kind, "\" id=\"verdict\">\n<p class=\"verdict\">",
            verdictText(verdict.kind)});
  // The mark prints with the page: a sheet that is not within limits is never flown by.
  if (verdict.kind != VerdictKind::kWithinLimits)
    box += "<span class=\"nogo\">NOT FOR FLIGHT</span>";
  // The figures a pilot looks for first, right under the verdict, where a phone's first screen
  // shows them however many reasons and ways follow.
  add(box, {"</p>\n", keyFigures(assessment), "<ul>\n"});
  if (verdict.reasons.empty()) {
    box +=
        element("li", "every loading checked is within limits, and the files were read as written");
  }
  if (const std::string category = categoryText(words(), assessment); !category.empty()) {
    box += element("li", category);
  }
  for (const VerdictReason& reason : verdict.reasons) {
    box += element("li", reasonText(words(), assessment, reason));
  }
  if (const std::string tighter = tighterText(assessment); !tighter.empty()) {
    box += element("li", tighter);
  }
  // The three smallest ways back within limits, under their heading.
  const std::vector<std::string> ways = waysBackLines(words(), assessment);
  if (!ways.empty()) {
    box += "<li class=\"ways\">" + escaped(ways.front());
    if (ways.size() > 1) {
      box += "<ul>\n";
      for (std::size_t i = 1; i < ways.size(); ++i) box += element("li", ways[i]);
      box += "</ul>";
    }
    box += "</li>\n";
  }
  box += "</ul>\n</section>\n";
  verdict_ = std::move(box);
}

void LoadSheet::writeNote(NoteKind /*kind*/, const char* file, TextPlace place,
                          const std::string& text) {
  // A note breaks a stretch in the text: so it does here, and the rows stay the text's lines.
  if (sheet_ != nullptr) flushStretch(*sheet_);
  if (notesKept_ >= kMostNotes) return;
  ++notesKept_;
  add(notes_, {"<li>", placeSpan(file, place), " ", escaped(text), "</li>\n"});
}

std::string LoadSheet::notesSection() const {
  const int total = notes();
  std::string section;
  add(section, {"<section id=\"notes\"", total == 0 ? " class=\"none\"" : "", ">\n<h2>Notes (",
                std::to_string(total), ")</h2>\n"});
  if (total == 0) {
    section += "<p>No notes.</p>\n";
  } else {
    add(section, {"<ul>\n", notes_, "</ul>\n"});
    if (total > notesKept_) {
      add(section, {"<p>and ", counted(static_cast<std::uint64_t>(total - notesKept_), "more note"),
                    ", not kept here: the text report lists them all</p>\n"});
    }
  }
  section += "</section>\n";
  return section;
}

std::string LoadSheet::document(const std::string& chart) const {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n";
  add(page, {"<title>Load sheet: ", escaped(directory_), "</title>\n<style>\n", kStyle,
             "</style>\n</head>\n<body>\n<header>\n<h1>Load sheet: ", escaped(directory_),
             "</h1>\n<p class=\"made\">Made by tolvane-inspect ", versionText(), ", ",
             escaped(madeAtText(madeAt_)), "</p>\n</header>\n"});
  page += verdict_;
  // The notes that make the verdict one to check come with it, before anything else.
  if (notes() > 0) page += notesSection();
  if (errorsSeen_ > 0) {
    add(page, {"<section class=\"errors\">\n<h2>Errors</h2>\n<ul>\n", errors_, "</ul>\n"});
    if (errorsSeen_ > kMostNotes) {
      add(page,
          {"<p>and ", counted(static_cast<std::uint64_t>(errorsSeen_ - kMostNotes), "more error"),
           "</p>\n"});
    }
    page += "</section>\n";
  }
  // The loading table beside the chart, which is about as tall: the page stays one sheet of
  // paper, with the chart large enough to read.
  page += "<section class=\"sheet\">\n";
  if (!table_.empty()) {
    add(page, {"<div class=\"loading-table", within_ ? " within" : "", "\">\n",
               element("h2", flightHeading(loadFile())), "<table class=\"problem\">",
               tableColumns(widest_), tableHead(words().units()), "<tbody>\n", table_,
               "</tbody></table>\n</div>\n"});
  }
  const std::string svg = inlineChart(chart);
  if (!svg.empty()) add(page, {"<figure class=\"chart\">\n", svg, "</figure>\n"});
  // What the checks found, line by line as the text says it.
  add(page, {"<section class=\"details\">\n", outcome_, landing_});
  if (!rooms_.empty()) {
    add(page,
        {"<div class=\"box\">\n<h2>Room</h2>\n<ul class=\"lines\">\n", rooms_, "</ul></div>\n"});
  }
  if (!loadings_.empty()) {
    add(page, {"<div class=\"box\">\n<h2>Loadings checked</h2>\n<ul class=\"lines\">\n", loadings_,
               "</ul></div>\n"});
  }
  if (!stations_.empty()) {
    add(page, {"<div class=\"box\">\n<h2>Stations</h2>\n<ul class=\"lines\">\n", stations_,
               "</ul></div>\n"});
  }
  page += "</section>\n</section>\n";
  page +=
      "<section class=\"sign\">\n<p>Pilot in command</p>\n<p>Signature</p>\n"
      "<p>Date</p>\n</section>\n";
  // How the files were read, for whoever checks the sheet: that no note was made, the count
  // and where each file stopped, at the foot of the page.
  add(page, {"<footer class=\"read\">\n", notes() == 0 ? notesSection() : "",
             "<p>How the files were read:</p>\n", modelStop_, aircraft_.count, aircraft_.stop,
             flight_.stop, "</footer>\n</body>\n</html>\n"});
  return page;
}

}  // namespace tolvane
