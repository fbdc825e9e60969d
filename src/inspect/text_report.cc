/*
 * Builds the plain text report of an inspection from the calls it receives as the input files are
 * read and the loadings assessed. Lines gather in a body buffer and the verdict in a buffer of its
 * own; nothing reaches the output stream until the finishing call. Runs of items may be held back
 * as one pending stretch, so calls that write something positioned after the items close that
 * stretch first. A flag marks a finished section, and the blank line it calls for is written only
 * once something follows.
 */
#include "inspect/text_report.h"

#include <optional>
#include <string>

#include "inspect/phrases.h"
#include "report/number_format.h"

namespace tolvane {

void TextReport::line(const std::string& text) {
  body_ += text;
  body_ += '\n';
}

// The pending stretch goes out first, so the note stands after the items read before it. The
// earliest notes, up to kNotesWithVerdict, are also kept whole for quoting under the verdict; a
// kBelowMinimum note appears in the body but is not kept.
void TextReport::writeNote(NoteKind kind, const char* file, TextPlace place,
                           const std::string& text) {
  flushStretch();
  const std::string noted = location(file, place) + ": note: " + text;
  line(noted);
  if (kind != NoteKind::kBelowMinimum && firstNotes_.size() < kNotesWithVerdict) {
    firstNotes_.push_back(noted);
  }
}

// Does nothing when no stretch is pending, so callers may call it unconditionally. The place comes
// from the stretch but the file from file_, so a stretch must be written before file_ moves on to
// the next file.
void TextReport::flushStretch() {
  const std::optional<ItemsSeen> stretch = closeStretch(stretch_);
  if (!stretch) return;
  line("  " + location(file_, stretch->place) + "  " + rangeLabel(stretch->first, stretch->last) +
       ", not listed one by one -> " + words().totals(stretch->totals));
}

void TextReport::beginFile(InputFile file) {
  // The gap is written here and not at the end of the section before, so that notes arriving after
  // that section still sit directly under it.
  if (sectionDone_) line("");
  sectionDone_ = false;
  file_ = inputFileName(file);
  stretch_ = {};
  switch (file) {
    case InputFile::kModel:
      line("Envelope (MODEL.dat)");
      break;
    case InputFile::kAircraft:
      line("Aircraft sheet (AIRCRAFT.dat)");
      break;
    case InputFile::kFlight:
      line(flightHeading(loadFile()));
      break;
  }
}

void TextReport::envelopeNumber(const EnvelopeNumber& number) {
  line("  " + location(file_, number.number.place) + "  " +
       (number.weight ? weightText(number.number.value) : words().armText(number.number.value)) +
       "  " + number.field + " (record " + std::to_string(number.record) + ", " +
       (number.weight ? "weight" : "CG") + ")");
}

void TextReport::envelope(const CgEnvelope& envelope) {
  for (const std::string& text : envelopeLines(words(), envelope)) line("  " + text);
  // The envelope's own notes follow; the section ends after them.
  sectionDone_ = true;
}

void TextReport::count(const CountSeen& count) {
  line("  " + location(file_, count.place) + "  " + countText(count));
}

void TextReport::items(const ItemsSeen& items) {
  // A true result means the stretch has taken these items in, and their row comes later from
  // flushStretch. Otherwise the older stretch is written before this row, which keeps the rows in
  // reading order.
  if (gatherItems(stretch_, items)) return;
  flushStretch();
  // A failed entry may cover several items: with first 7 and last 7 it is labelled "item 7", with
  // first 7 and last 9 it gets a range label.
  const bool one = items.kind == ItemsSeen::kRead ||
                   (items.kind == ItemsSeen::kFailed && items.first == items.last);
  const std::string label =
      one ? "item " + std::to_string(items.first) : rangeLabel(items.first, items.last);
  const Wording& w = words();
  const std::string station =
      items.station != nullptr ? " (" + stationTag(*items.station, items.item.weight) + ")" : "";
  line("  " + location(file_, items.place) + "  " + label + ": " + w.weight(items.item.weight) +
       " at " + w.arm(items.item.arm) + station + " -> " + w.totals(items.totals));
}

void TextReport::stop(InputFile /*file*/, const StopSeen& /*stop*/) {
  // The text says where a sheet stopped only where that surprises: in the notes.
  flushStretch();
}

void TextReport::sheetTotals(InputFile sheet, const LoadTotals& totals) {
  flushStretch();
  line(std::string("  ") + totalsName(sheet) + ": " + words().totals(totals));
  sectionDone_ = true;
}

// One loading, gross or landing: its weight and CG, limits, margins and condition.
void TextReport::loading(const Assessment& assessment, const Loading& loading) {
  for (const std::string& text : loadingLines(words(), assessment, loading)) line("  " + text);
  line("  condition: " + conditionSentence(words(), assessment.envelope, loading) +
       (loading.belowMinimum ? " (below the minimum gross weight: outside the envelope)" : ""));
}

void TextReport::error(const std::string& text) {
  flushStretch();
  if (sectionDone_) line("");
  sectionDone_ = false;
  line(text);
}

// Ends with its own blank line and leaves sectionDone_ alone, unlike the file sections.
void TextReport::profile(const char* file, const Profile& profile) {
  std::string heading =
      std::string("Profile (") + file + "): " + counted(stationsWritten(profile), "station");
  const std::string aircraft = aircraftName(profile);
  if (!aircraft.empty()) heading += " of " + aircraft;
  line(heading);
  line("");
}

void TextReport::stations(const Assessment& assessment) {
  if (assessment.profile == nullptr || assessment.profile->stations.empty()) return;
  const std::vector<Station>& stations = assessment.profile->stations;
  const std::vector<double>& weights = assessment.stations.weights;
  flushStretch();
  line("");
  line("Stations");
  for (std::size_t i = 0; i < stations.size(); ++i) {
    // The weights may be fewer than the stations: with three stations and two weights, the third
    // is shown with 0.0 and nothing is read past the end.
    line("  " + stationLine(words(), stations[i], i < weights.size() ? weights[i] : 0.0));
  }
  for (const CombinedLimit& limit : assessment.profile->limits) {
    line("  " + limitLine(words(), *assessment.profile, limit, limitWeight(limit, weights)));
  }
  sectionDone_ = true;
}

void TextReport::envelopes(const Assessment& assessment) {
  if (assessment.profile == nullptr || assessment.profile->envelopes.empty()) return;
  flushStretch();
  line("");
  line("Envelopes");
  for (const Envelope& given : assessment.profile->envelopes) {
    // The flown envelope is recognised by name alone.
    const bool flown = given.name == assessment.envelope.name;
    line("  " + envelopeText(words(), given) + (flown ? " (flown)" : ""));
  }
  if (const std::string tighter = tighterText(assessment); !tighter.empty()) line("  " + tighter);
  sectionDone_ = true;
}

// Writes just the notes of one kind of loading, so that each stands under the loading it concerns.
void TextReport::notesOn(const Assessment& assessment, LoadingKind loading) {
  for (const CheckNote& noted : assessment.notes) {
    if (noted.loading != loading) continue;
    note(noted.kind, checkNoteFile(assessment, noted), noted.place,
         checkNoteText(words(), assessment, noted));
  }
}

void TextReport::loadings(const Assessment& assessment) {
  if (!addsToOutcome(assessment.checks)) return;
  line("");
  line("Loadings checked");
  for (const LoadingCheck& check : assessment.checks) {
    line("  " + loadingCheckLine(words(), assessment.envelope, check));
  }
}

// Stations and envelopes are shown even for a refused assessment, which then gets no outcome and
// leaves verdict_ empty. The verdict is built last because it quotes the notes kept so far, and a
// note written after it would be missing there.
void TextReport::assessment(const Assessment& assessment) {
  stations(assessment);
  envelopes(assessment);
  if (assessment.refusal) return;
  const Wording& w = words();
  if (sectionDone_) line("");
  sectionDone_ = false;
  line("Outcome");
  loading(assessment, assessment.takeoff);
  notesOn(assessment, LoadingKind::kTakeoff);
  // The landing is optional, so it is tested before being dereferenced, and it is shown only when
  // a burn was asked for.
  if (!assessment.burns.empty() && assessment.landing) {
    line("");
    line(landingHeading(w, assessment));
    loading(assessment, *assessment.landing);
    for (const std::string& text : burnLines(w, assessment)) line("  " + text);
    notesOn(assessment, LoadingKind::kLanding);
  }
  for (const Room& room : assessment.rooms) {
    line("");
    line(roomHeading(w, room));
    line("  " + roomText(w, room));
  }
  loadings(assessment);
  verdict(assessment);
}

// Writes to verdict_ and not through line(), since this text is printed ahead of the body.
void TextReport::verdict(const Assessment& assessment) {
  const Verdict& verdict = assessment.verdict;
  std::string head = std::string("Verdict: ") + verdictText(verdict.kind);
  if (verdict.kind != VerdictKind::kWithinLimits) head += " - not for flight";
  verdict_ = head + "\n";
  if (verdict.reasons.empty()) {
    verdict_ += "  every loading checked is within limits, and the files were read as written\n";
  }
  if (const std::string category = categoryText(words(), assessment); !category.empty()) {
    verdict_ += "  " + category + "\n";
  }
  for (const VerdictReason& reason : verdict.reasons) {
    verdict_ += "  " + reasonText(words(), assessment, reason) + "\n";
    if (reason.why != VerdictWhy::kReadingNotes) continue;
    // The notes that make the verdict one to check, where they are seen first.
    for (const std::string& noted : firstNotes_) verdict_ += "    " + noted + "\n";
    // The comparison also keeps the unsigned subtraction below from wrapping round. With 12 notes
    // counted and 5 quoted, the line speaks of 7 more; with all of them quoted, it is left out.
    if (static_cast<std::size_t>(readingNotes()) > firstNotes_.size()) {
      verdict_ +=
          "    and " +
          counted(static_cast<std::uint64_t>(readingNotes()) - firstNotes_.size(), "more note") +
          ", below\n";
    }
  }
  const std::vector<std::string> ways = waysBackLines(words(), assessment);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    // The ways under their heading, one step further in.
    verdict_ += i == 0 ? "  " : "    ";
    verdict_ += ways[i];
    verdict_ += '\n';
  }
  verdict_ += "\n";
}

// Flushes the last stretch into body_ before printing it. A refused run has an empty verdict_, so
// its report opens with the directory line. The fflush result catches a failure in writing out
// what is still buffered, and ferror one that an earlier write already met.
bool TextReport::finish() {
  flushStretch();
  // The verdict comes first, though it is known only at the end: the report is kept until then.
  std::fputs(verdict_.c_str(), out_);
  std::fputs(("Files read in " + directory_ + "\n\n").c_str(), out_);
  std::fputs(body_.c_str(), out_);
  // A report that did not reach its reader is not a success.
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace tolvane
