#include "inspect/text_report.h"

#include <optional>
#include <string>

#include "inspect/phrases.h"
#include "report/number_format.h"

namespace tolvane {

void TextReport::line(const std::string& text) { std::fputs((text + "\n").c_str(), out_); }

void TextReport::writeNote(const char* file, TextPlace place, const std::string& text) {
  flushStretch();
  line(location(file, place) + ": note: " + text);
}

void TextReport::flushStretch() {
  const std::optional<ItemsSeen> stretch = closeStretch(stretch_);
  if (!stretch) return;
  line("  " + location(file_, stretch->place) + "  " + rangeLabel(stretch->first, stretch->last) +
       ", not listed one by one -> " + words().totals(stretch->totals));
}

void TextReport::beginFile(const char* file) {
  if (sectionDone_) line("");
  sectionDone_ = false;
  file_ = file;
  stretch_ = {};
  const std::string name(file);
  if (name == "MODEL.dat") {
    line("Envelope (MODEL.dat)");
  } else if (name == "AIRCRAFT.dat") {
    line("Aircraft sheet (AIRCRAFT.dat)");
  } else {
    line("Flight sheet (" + name + ")");
  }
}

void TextReport::envelopeNumber(const EnvelopeNumber& number) {
  line("  " + location(file_, number.number.place) + "  " +
       formatFixed(number.number.value, number.weight ? 1 : 2) + "  " + number.field + " (record " +
       std::to_string(number.record) + ", " + (number.weight ? "weight" : "CG") + ")");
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
  if (gatherItems(stretch_, items)) return;
  flushStretch();
  const bool one = items.kind == ItemsSeen::kRead ||
                   (items.kind == ItemsSeen::kFailed && items.first == items.last);
  const std::string label =
      one ? "item " + std::to_string(items.first) : rangeLabel(items.first, items.last);
  const Wording& w = words();
  line("  " + location(file_, items.place) + "  " + label + ": " + w.weight(items.item.weight) +
       " at " + w.arm(items.item.arm) + " -> " + w.totals(items.totals));
}

void TextReport::stop(const char* /*file*/, const StopSeen& /*stop*/) {
  // The text says where a sheet stopped only where that surprises: in the notes.
  flushStretch();
}

void TextReport::sheetTotals(const char* what, const LoadTotals& totals) {
  flushStretch();
  line(std::string("  ") + what + ": " + words().totals(totals));
  sectionDone_ = true;
}

// One loading, gross or landing: its weight and CG, limits, margins and condition.
void TextReport::loading(const CgEnvelope& envelope, const LoadingSeen& loading) {
  for (const std::string& text : loadingLines(words(), envelope, loading)) line("  " + text);
  line(std::string("  condition: ") + conditionName(loading.outcome.condition) +
       (loading.belowMinimum ? " (below the minimum gross weight: outside the envelope)" : ""));
}

void TextReport::outcome(const CgEnvelope& envelope, const LoadingSeen& gross) {
  if (sectionDone_) line("");
  sectionDone_ = false;
  line("Outcome");
  loading(envelope, gross);
}

void TextReport::landing(const CgEnvelope& envelope, const LoadingSeen& landing, const Burn& burn,
                         double weight, double arm) {
  const Wording& w = words();
  line("");
  line("Landing (burn " + w.weight(weight) + " at " + w.arm(arm) + ")");
  loading(envelope, landing);
  line("  " + burnText(w, burn));
}

void TextReport::room(double arm, const Room& room) {
  line("");
  line("Room at " + words().arm(arm));
  line("  " + roomText(words(), room));
}

void TextReport::error(const std::string& text) {
  flushStretch();
  if (sectionDone_) line("");
  sectionDone_ = false;
  line(text);
}

bool TextReport::finish() {
  flushStretch();
  // A report that did not reach its reader is not a success.
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace tolvane
