#include "inspect/load_sheet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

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
h1 { font-size: 1.35rem; margin: 0; }
h2 { font-size: 1.05rem; margin: 0.7rem 0 0.25rem; }
p { margin: 0.2rem 0; }
.made, .read, .at { color: #555; }
footer.read { margin-top: 0.8rem; border-top: 1px solid #ddd; font-size: 0.85em; }
footer.read p { display: inline; margin-right: 1.2rem; }
.at { font-family: "DejaVu Sans Mono", monospace; font-size: 0.9em; }
.row { display: flex; flex-wrap: wrap; gap: 0 1.5rem; align-items: flex-start; }
.row > * { flex: 1 1 18rem; min-width: 0; }
.row > .chart { flex: 1 1 22rem; margin: 0.7rem 0 0; }
.chart svg { display: block; width: 100%; max-width: 600px; height: auto; }
ul { margin: 0.2rem 0; padding-left: 1.2rem; }
ul.lines { list-style: none; padding: 0; }
li + li { margin-top: 0.15rem; }
table { border-collapse: collapse; width: 100%; margin: 0.2rem 0; font-size: 0.92em;
  font-variant-numeric: tabular-nums; }
th, td { padding: 0.1rem 0.3rem; border-bottom: 1px solid #ddd; text-align: right;
  vertical-align: top; overflow-wrap: anywhere; }
th, td:first-child { overflow-wrap: break-word; }
td.run { overflow-wrap: anywhere; }
th:first-child, td:first-child, td.run, .limits td:nth-child(2), .limits th:nth-child(2) {
  text-align: left; }
thead th { border-bottom: 1.5px solid #111; vertical-align: bottom; }
td.run { color: #444; }
tr.total td { font-weight: bold; border-top: 1.5px solid #111; }
.box { border: 2px solid #555; border-radius: 4px; padding: 0 0.6rem 0.3rem; margin-top: 0.7rem; }
.box h2 { margin-top: 0.3rem; }
.box.safe { border-color: #1a7f37; }
.box.unsafe { border-color: #c62828; }
.verdict { font-size: 1.35rem; }
.safe .verdict { color: #1a7f37; }
.unsafe .verdict, li.unsafe, .errors { color: #c62828; }
.overall { border: 3px solid; border-radius: 4px; padding: 0.3rem 0.6rem; margin-top: 0.5rem; }
.overall p.verdict { margin: 0; font-weight: bold; font-size: 1.6rem; }
.overall ul { margin: 0.2rem 0; }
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
  footer.read, .sign p, .at { font-size: 7.5pt; }
  h2 { font-size: 1.05rem; margin-top: 0.5rem; break-after: avoid; }
  .row > .chart { flex: 0 0 98mm; margin-top: 0.4rem; }
  .box { margin-top: 0.5rem; break-inside: avoid; }
  tr { break-inside: avoid; }
  .sign { margin-top: 0.8rem; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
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

// The column heads of the item tables, with the units chosen.
std::string itemHead(const Units& units) {
  std::string head = "<thead><tr><th>Item</th>";
  add(head, {"<th>Weight (", escaped(units.weight), ")</th><th>Arm (", escaped(units.arm),
             ")</th><th>Moment (", escaped(units.moment()), ")</th></tr></thead>\n"});
  return head;
}

// A row of sheet totals: weight, CG in the arm column, and moment, as load sheets add them up.
std::string totalRow(const Wording& words, const char* label, const LoadTotals& totals) {
  std::string row = "<tr class=\"total\">";
  add(row, {element("td", label), element("td", weightText(totals.weight)),
            element("td", cgCell(words, totals.cg)), element("td", formatFixed(totals.moment, 1)),
            "</tr>\n"});
  return row;
}

// A row of items in one line of words: a stretch, a failed or repeated run, the hidden rows.
std::string runRow(const char* file, TextPlace place, const std::string& text) {
  std::string row = "<tr><td class=\"run\" colspan=\"4\">";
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

void LoadSheet::beginFile(InputFile file) {
  sheet_ = file == InputFile::kAircraft ? &aircraft_
           : file == InputFile::kFlight ? &flight_
                                        : nullptr;
  if (sheet_ != nullptr) sheet_->file = inputFileName(file);
}

void LoadSheet::envelopeNumber(const EnvelopeNumber& /*number*/) {
  // The numbers one by one are the text's: the sheet gives the envelope they make.
}

void LoadSheet::envelope(const CgEnvelope& envelope) {
  envelopeRead_ = envelope;
  const Wording& w = words();
  std::string lines = "<ul class=\"lines\">";
  for (const std::string& text : envelopeLines(w, envelope)) lines += element("li", text);
  lines += "</ul>\n";

  // The limits at the envelope's corners, lightest first, each weight once: a pilot reads a
  // loading's limits off this table as off the flight manual's.
  struct Corner {
    double weight;
    std::string names;
  };
  Corner corners[] = {{envelope.minGrossWeight, "minimum gross"},
                      {envelope.fwdBreakWeight, "forward break"},
                      {envelope.aftBreakWeight, "aft break"},
                      {envelope.maxGrossWeight, "maximum gross"}};
  std::stable_sort(std::begin(corners), std::end(corners),
                   [](const Corner& a, const Corner& b) { return a.weight < b.weight; });
  Corner shown[std::size(corners)];
  std::size_t shownCount = 0;
  for (const Corner& corner : corners) {
    // A weight that is not a number is within no range, and is left out with the others.
    if (!(corner.weight >= envelope.minGrossWeight && corner.weight <= envelope.maxGrossWeight)) {
      continue;
    }
    if (shownCount > 0 && shown[shownCount - 1].weight == corner.weight) {
      add(shown[shownCount - 1].names, {", ", corner.names});
    } else {
      shown[shownCount++] = corner;
    }
  }
  std::string rows;
  for (std::size_t i = 0; i < shownCount; ++i) {
    const double weight = shown[i].weight;
    add(rows,
        {"<tr>", element("td", weightText(weight)), element("td", shown[i].names),
         element("td", cgCell(w, limitAt(weight, fwdSide(envelope), envelope.maxGrossWeight))),
         element("td", cgCell(w, limitAt(weight, aftSide(envelope), envelope.maxGrossWeight))),
         "</tr>\n"});
  }
  envelope_ = lines;
  if (rows.empty()) {
    envelope_ += "<p>No corner weight lies between the minimum and the maximum gross weight.</p>\n";
    return;
  }
  add(envelope_,
      {"<table class=\"limits\"><thead><tr><th>Weight (", escaped(w.units().weight),
       ")</th><th>Corner</th><th>FWD limit (", escaped(w.units().arm), ")</th><th>AFT limit (",
       escaped(w.units().arm), ")</th></tr></thead>\n<tbody>\n", rows, "</tbody></table>\n"});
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
  if (sheet_ == nullptr) return;
  Sheet& sheet = *sheet_;
  // The same rows as the text's lines: the first ordinary items one by one, the rest as
  // stretches broken by whatever breaks the text's.
  if (gatherItems(sheet.stretch, items)) return;
  flushStretch(sheet);
  if (hides(sheet, items)) return;
  const Wording& w = words();
  if (items.kind == ItemsSeen::kRead) {
    // Appended, not a literal plus a string, which g++ 12 at -O3 warns on falsely.
    std::string label = std::to_string(items.first);
    if (items.station != nullptr) {
      label += ' ';
      label += stationTag(*items.station, items.item.weight);
    }
    add(sheet.rows, {"<tr>", element("td", label), element("td", weightText(items.item.weight)),
                     element("td", w.armText(items.item.arm)),
                     element("td", formatFixed(items.item.weight * items.item.arm, 1)), "</tr>\n"});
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

void LoadSheet::sheetTotals(InputFile /*sheet*/, const LoadTotals& totals) {
  if (sheet_ == nullptr) return;
  closeRows(*sheet_);
  sheet_->totals = totals;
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

void LoadSheet::landing(const Assessment& assessment, const Loading& landing, const Burn& burn) {
  const Wording& w = words();
  const bool within = burn.takeoffWithin && !burn.leaves;
  std::string line = within ? "<li>" : "<li class=\"unsafe\">";
  add(line, {escaped(burnText(w, burn)), "</li>\n"});
  // A loading that leaves its limits on the way down is no safe landing, whatever the landing
  // weight and CG give: the box says so in red.
  landing_ = loadingBox(assessment, landing, landingHeading(w, assessment), line, !within);
}

void LoadSheet::notesOn(const Assessment& assessment, LoadingKind loading) {
  for (const CheckNote& noted : assessment.notes) {
    if (noted.loading != loading) continue;
    note(noted.kind, inputFileName(noted.file), noted.place,
         checkNoteText(words(), assessment, noted));
  }
}

void LoadSheet::assessment(const Assessment& assessment) {
  if (assessment.profile != nullptr) {
    const std::vector<Station>& stations = assessment.profile->stations;
    const std::vector<double>& weights = assessment.stations.weights;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      add(stations_,
          {element("li", stationLine(words(), stations[i], i < weights.size() ? weights[i] : 0.0)),
           "\n"});
    }
    for (const CombinedLimit& limit : assessment.profile->limits) {
      const double weight = limitWeight(limit, weights);
      add(stations_, {element("li", limitLine(words(), *assessment.profile, limit, weight)), "\n"});
    }
  }
  if (assessment.refusal) return;
  outcome_ = loadingBox(assessment, assessment.takeoff, "Outcome", "", false);
  notesOn(assessment, LoadingKind::kTakeoff);
  if (assessment.burn && assessment.landing) {
    landing(assessment, *assessment.landing, *assessment.burn);
  }
  notesOn(assessment, LoadingKind::kLanding);
  for (const Room& room : assessment.rooms) {
    add(rooms_, {element("li", roomHeading(words(), room) + ": " + roomText(words(), room)), "\n"});
  }
  if (addsToOutcome(assessment.checks)) {
    for (const LoadingCheck& check : assessment.checks) {
      const std::string text = loadingCheckLine(words(), envelopeRead_, check);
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

void LoadSheet::profile(const char* /*file*/, const Profile& /*profile*/) {
  // The sheet is headed by the profile's registration and type, and shows its stations.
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
  box += "</p>\n<ul>\n";
  if (verdict.reasons.empty()) {
    box +=
        element("li", "every loading checked is within limits, and the files were read as written");
  }
  for (const VerdictReason& reason : verdict.reasons) {
    box += element("li", reasonText(words(), assessment, reason));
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

std::string LoadSheet::sheetSection(const Sheet& sheet, const char* heading, bool flight) const {
  Sheet complete = sheet;
  closeRows(complete);
  const Wording& w = words();
  std::string section = "<div>";
  add(section, {element("h2", heading), "<table>", itemHead(w.units()), "<tbody>\n"});
  if (flight && aircraft_.totals) section += totalRow(w, "Empty aircraft", *aircraft_.totals);
  section += complete.rows;
  if (complete.totals)
    section += totalRow(w, flight ? "Gross" : "Empty aircraft", *complete.totals);
  add(section, {"</tbody></table>\n</div>\n"});
  return section;
}

std::string LoadSheet::notesSection() const {
  const int total = notes();
  std::string section;
  add(section, {"<section id=\"notes\">\n<h2>Notes (", std::to_string(total), ")</h2>\n"});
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
  // The envelope, the stations and the loadings beside the chart, which is as tall as they are
  // together: the page stays one sheet of paper, with the chart large enough to read.
  add(page, {"<section class=\"row\">\n<div>\n<h2>Envelope (MODEL.dat)</h2>\n", envelope_});
  if (!stations_.empty()) {
    add(page, {"<h2>Stations</h2>\n<ul class=\"lines\">\n", stations_, "</ul>\n"});
  }
  if (!loadings_.empty()) {
    add(page, {"<h2>Loadings checked</h2>\n<ul class=\"lines\">\n", loadings_, "</ul>\n"});
  }
  page += "</div>\n";
  const std::string svg = inlineChart(chart);
  if (!svg.empty()) add(page, {"<figure class=\"chart\">\n", svg, "</figure>\n"});
  add(page, {"</section>\n<section class=\"row\">\n",
             sheetSection(aircraft_, "Aircraft sheet (AIRCRAFT.dat)", false),
             sheetSection(flight_, flightHeading(loadFile()).c_str(), true), "</section>\n"});
  add(page, {"<section class=\"row\">\n", outcome_, landing_});
  if (!rooms_.empty())
    add(page,
        {"<div class=\"box\">\n<h2>Room</h2>\n<ul class=\"lines\">\n", rooms_, "</ul></div>\n"});
  page += "</section>\n";
  if (notes() == 0) page += notesSection();
  page +=
      "<section class=\"sign\">\n<p>Pilot in command</p>\n<p>Signature</p>\n"
      "<p>Date</p>\n</section>\n";
  // How the files were read, for whoever checks the sheet: the count and where each file
  // stopped, at the foot of the page.
  add(page, {"<footer class=\"read\">\n<p>How the files were read:</p>\n", modelStop_,
             aircraft_.count, aircraft_.stop, flight_.stop, "</footer>\n</body>\n</html>\n"});
  return page;
}

}  // namespace tolvane
