#include "inspect/text_report.h"

#include <string>
#include <utility>

#include "report/number_format.h"

namespace tolvane {
void TextReport::line(const std::string& text) { std::fputs((text + "\n").c_str(), out_); }

void TextReport::writeNote(const char* file, TextPlace place, const std::string& text) {
  flushStretch();
  line(location(file, place) + ": note: " + text);
}

void TextReport::flushStretch() {
  if (!inStretch_) return;
  inStretch_ = false;
  line("  " + location(file_, stretch_.place) + "  " + rangeLabel(stretch_.first, stretch_.last) +
       ", not listed one by one -> " + words().totals(stretch_.totals));
}

void TextReport::beginFile(const char* file) {
  if (sectionDone_) line("");
  sectionDone_ = false;
  file_ = file;
  listed_ = 0;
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
  const Wording& w = words();
  line("  gross weight " + weightText(envelope.minGrossWeight) + " to " +
       w.weight(envelope.maxGrossWeight));
  const std::pair<const char*, LimitSide> sides[] = {{"forward", fwdSide(envelope)},
                                                     {"aft", aftSide(envelope)}};
  for (const auto& [name, side] : sides) {
    if (side.breakWeight < envelope.maxGrossWeight) {
      line(std::string("  ") + name + " limit " + w.arm(side.limit) + " up to " +
           w.weight(side.breakWeight) + ", then straight to " + w.arm(side.limitAtMax) + " at " +
           w.weight(envelope.maxGrossWeight));
    } else {
      line(std::string("  ") + name + " limit " + w.arm(side.limit) +
           " at every weight (its break weight " + w.weight(side.breakWeight) +
           " is not below the maximum)");
    }
  }
  // The envelope's own notes follow; the section ends after them.
  sectionDone_ = true;
}

void TextReport::count(const CountSeen& count) {
  const char* baseName = count.base == 16 ? "hexadecimal" : count.base == 8 ? "octal" : "decimal";
  line("  " + location(file_, count.place) + "  count " + count.quoted + ": " + baseName + ", " +
       std::to_string(count.value) + (count.value == 1 ? " item" : " items"));
}

void TextReport::items(const ItemsSeen& items) {
  if (items.kind == ItemsSeen::kRead && listed_ >= kListedItems) {
    if (!inStretch_) {
      inStretch_ = true;
      stretch_.first = items.first;
      stretch_.place = items.place;
    }
    stretch_.last = items.last;
    stretch_.totals = items.totals;
    return;
  }
  flushStretch();
  std::string label;
  if (items.kind == ItemsSeen::kRead) {
    ++listed_;
    label = "item " + std::to_string(items.first);
  } else if (items.kind == ItemsSeen::kFailed && items.first == items.last) {
    label = "item " + std::to_string(items.first);
  } else {
    label = rangeLabel(items.first, items.last);
  }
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
  const Wording& w = words();
  const LoadTotals& totals = loading.totals;
  line(std::string("  ") + loading.what + " weight " + w.weight(totals.weight) + ", CG " +
       w.cg(totals.cg));
  if (loading.outcome.condition == LoadingCondition::OVER_GROSS) {
    line("  over the maximum gross weight " + w.weight(envelope.maxGrossWeight) + " by " +
         w.weight(-loading.margins.weight) + ": the CG limits are not evaluated");
  } else {
    line("  limits at " + w.weight(totals.weight) + ": FWD " + w.cg(loading.outcome.limits.fwd) +
         ", AFT " + w.cg(loading.outcome.limits.aft));
    line("  margins: " + w.arm(loading.margins.fwd) + " aft of the forward limit, " +
         w.arm(loading.margins.aft) + " forward of the aft limit");
  }
  line(loading.margins.weight >= 0
           ? "  weight that can still be added: " + w.weight(loading.margins.weight)
           : "  weight that must come off: " + w.weight(-loading.margins.weight));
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
  if (!burn.takeoffWithin) {
    line("  through the burn: not within limits at takeoff");
  } else if (!burn.leaves) {
    line("  through the burn: within limits at every tenth of a " + w.units().weight + " burnt");
  } else if (burn.leaves->atLanding) {
    line("  through the burn: within limits at every tenth of a " + w.units().weight +
         " burnt, and outside only with the whole burn, at landing: " +
         conditionName(burn.leaves->condition) + " (through " + limitName(burn.leaves->condition) +
         ")");
  } else {
    line("  through the burn: leaves the limits at " + w.weight(burn.leaves->burnt) + " burnt, " +
         conditionName(burn.leaves->condition) + " (through " + limitName(burn.leaves->condition) +
         ")");
  }
}

void TextReport::room(double arm, const Room& room) {
  line("");
  line("Room at " + words().arm(arm));
  if (!room.most) {
    line("  no weight added here brings the loading within limits");
    return;
  }
  const std::string unit = " " + words().units().weight;
  const std::string stopped = room.stoppedBy ? "; " + tenthsText(*room.most + 1) + unit + " is " +
                                                   conditionName(*room.stoppedBy) + " (" +
                                                   limitName(*room.stoppedBy) + " stops it)"
                                             : "; no limit stops it within the weights counted";
  if (room.within && *room.most == 0) {
    line("  no weight can be added here" + stopped);
  } else if (room.within) {
    line("  up to " + tenthsText(*room.most) + unit + " can be added" + stopped);
  } else {
    line("  adding " + tenthsText(*room.least) + unit + " to " + tenthsText(*room.most) + unit +
         " brings the loading within limits" + stopped);
  }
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
