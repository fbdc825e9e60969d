#include "inspect/reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "balance/limits.h"
#include "inspect/hints.h"
#include "report/error_text.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// How much of a text a note quotes.
constexpr std::size_t kQuoteLimit = 24;

// How far the numbers a sheet leaves unread are counted: enough to tell "a few" from "many",
// and a bound on the time an endless or huge file can take.
constexpr std::uint64_t kMostCounted = 1000;
constexpr std::uint64_t kMostScanned = std::uint64_t{1} << 20;

// The text read from `from`, quoted: `length` bytes, or up to the next white space; at most
// kQuoteLimit of them, then "...". Only what the reader has already read is quoted, so a pipe
// is never waited on for a quote.
std::string quote(const Input& input, std::uint64_t from, std::uint64_t length = UINT64_MAX) {
  // A text that began before the bytes still kept is quoted from the first one kept.
  std::string quoted;
  const std::uint64_t kept = input.reader.keptFrom();
  if (from < kept) {
    if (length != UINT64_MAX && length <= kept - from) return "\"...\"";
    quoted = "...";
    if (length != UINT64_MAX) length -= kept - from;
    from = kept;
  }
  const std::string_view text = input.reader.text(from);
  for (std::size_t i = 0; i < text.size() && i < length && !isFormatSpace(text[i]); ++i) {
    if (i == kQuoteLimit) {
      quoted += "...";
      break;
    }
    quoted += printable(text[i]);
  }
  return "\"" + quoted + "\"";
}

// The text of the number read from `at` to where the reader is now, as far as the reader still
// keeps it: a longer text begins "...".
void numberText(const Input& input, std::uint64_t at, std::string& text) {
  const std::uint64_t end = input.reader.offset();
  const std::uint64_t kept = input.reader.keptFrom();
  text.assign(at < kept ? "..." : "");
  if (at < kept) at = kept;
  text += input.reader.text(at).substr(0, static_cast<std::size_t>(end - at));
}

// Reads one number as "%lf" does, giving where it began.
std::optional<double> readNumber(Input& input, std::uint64_t& at, TextPlace& place) {
  input.reader.skipSpace();
  at = input.reader.offset();
  place = input.reader.placeHere();
  return input.reader.readDouble();
}

// True when the input ends at `at`, where a conversion that just failed began.
bool endsAt(Input& input, std::uint64_t at) {
  return input.reader.text(at).empty() && input.reader.atEnd();
}

// The text at `at` up to the next white space, quoted; "the end of the file" there.
std::string wordAt(Input& input, std::uint64_t at) {
  return endsAt(input, at) ? "the end of the file" : quote(input, at);
}

// The hint for a note on a file that stopped being read at `at`, from the bytes around it
// that the reader still keeps: "; hint: a decimal comma? ...", or nothing.
std::string hintAt(const Input& input, std::uint64_t at) {
  const std::uint64_t kept = input.reader.keptFrom();
  const std::uint64_t from = at - kept > 64 ? at - 64 : kept;
  if (at < kept) return "";
  std::string_view before = input.reader.text(from).substr(0, static_cast<std::size_t>(at - from));
  std::string_view line = before;
  const std::size_t blank = before.find_last_of(" \t\n\v\f\r");
  if (blank != std::string_view::npos) before.remove_prefix(blank + 1);
  // The first text on its line when only blanks stand before it there.
  line.remove_suffix(before.size());
  const std::size_t lineStart = line.find_last_of("\n\r");
  if (lineStart != std::string_view::npos) line.remove_prefix(lineStart + 1);
  const bool firstOnLine = line.find_first_not_of(" \t") == std::string_view::npos &&
                           (lineStart != std::string_view::npos || from == 0);
  const std::string hint = stopHint(before, input.reader.text(at).substr(0, 64), firstOnLine);
  return hint.empty() ? "" : "; " + hint;
}

// Why reading stopped at `at`, for a note.
std::string stopText(Input& input, std::uint64_t at) {
  return endsAt(input, at) ? "the file ends" : "reading stopped at " + wordAt(input, at);
}

// What a sheet leaves unread, as a note says it, and whether that is nothing at all.
struct Leftover {
  std::string text;
  bool nothing = false;  // no further number was found
};

// "N numbers are not read", counting from here, stepping over any text that is not a number.
// Only a regular file is read on: a pipe or device may never end. The count reads past where
// tolvane stops: a read error there ends the count, not the inspection.
Leftover numbersLeft(Input& input, const char* after = "") {
  NumberReader& reader = input.reader;
  if (!reader.regularFile()) {
    return {std::string("what follows is not read (") + input.name + " is not a regular file)"};
  }
  const std::uint64_t start = reader.offset();
  std::uint64_t count = 0;
  for (;;) {
    reader.skipSpace();
    const std::uint64_t before = reader.offset();
    if (before - start > kMostScanned) {
      return {counted(count, "number") + after + " in the next MiB " + (count == 1 ? "is" : "are") +
              " not read, and the file goes on"};
    }
    if (reader.readDouble()) {
      if (++count > kMostCounted) {
        return {"more than " + counted(kMostCounted, "number") + after + " are not read"};
      }
    } else {
      reader.skipWord();
      if (reader.offset() == before) break;
    }
  }
  // A read error there is no end of the file: what lies beyond it is unknown, never nothing.
  return {
      counted(count, "number") + after + (count == 1 ? " is" : " are") + " not read" +
          (reader.failed() ? " (a read error ends the count: what follows cannot be read)" : ""),
      count == 0 && !reader.failed()};
}

// How many numbers beyond the range a file gets a note each for; the rest are counted, and noted
// once, so that the output stays bounded whatever the file holds.
constexpr std::uint64_t kRangeNotes = 10;

// Counts a number beyond the range; true when it gets a note of its own.
bool notedOneByOne(Input& input, bool outOfRange) {
  return outOfRange && ++input.outOfRange <= kRangeNotes;
}

// The one note for the numbers beyond the range past the first kRangeNotes.
void noteRangeRest(FindingsWriter& out, Input& input) {
  if (input.outOfRange <= kRangeNotes) return;
  out.note(NoteKind::kNumberOutOfRange, input.name, input.reader.placeHere(),
           counted(input.outOfRange - kRangeNotes, "more number") +
               " beyond the range of numbers read as inf or 0; only the first " +
               std::to_string(kRangeNotes) + " are noted");
}

// The note for a number beyond the double range, which reads as an infinity or a zero.
void noteOutOfRange(FindingsWriter& out, const Input& input, TextPlace place, std::uint64_t at,
                    double value, bool noted) {
  if (!noted) return;
  out.note(NoteKind::kNumberOutOfRange, input.name, place,
           quote(input, at) + " is beyond the range of numbers: it reads as " +
               (value == 0  ? std::string("0")
                : value > 0 ? "inf"
                            : "-inf"));
}

// The envelope ----------------------------------------------------------------------------

struct FieldState {
  int record = 0;  // the record that last set the field; 0: its built-in value
  TextPlace place;
};

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A field of the envelope as a pilot names it.
const char* fieldWords(const double CgEnvelope::*field) {
  if (field == &CgEnvelope::minGrossWeight) return "the minimum gross weight";
  if (field == &CgEnvelope::maxGrossWeight) return "the maximum gross weight";
  if (field == &CgEnvelope::fwdBreakWeight) return "the forward limit's break weight";
  if (field == &CgEnvelope::aftBreakWeight) return "the aft limit's break weight";
  if (field == &CgEnvelope::fwdLimit) return "the forward limit";
  if (field == &CgEnvelope::aftLimit) return "the aft limit";
  if (field == &CgEnvelope::fwdLimitAtMax) return "the forward limit at the maximum gross weight";
  return "the aft limit at the maximum gross weight";
}

// A field given by two records with two values. A limit that differs at its two corners below
// the break is a limit line with one corner more than MODEL.dat holds: say so, with the corners.
std::string givenTwiceText(const Wording& words, const CgEnvelope& envelope,
                           double CgEnvelope::*field, int earlier, int later, double before,
                           double value) {
  const bool weight = field == kEnvelopeRecords[later - 1].weight;
  const auto figure = [&](double v) { return weight ? words.weight(v) : words.arm(v); };
  if (field == &CgEnvelope::fwdLimit || field == &CgEnvelope::aftLimit) {
    const double from = envelope.*kEnvelopeRecords[earlier - 1].weight;
    const double to = envelope.*kEnvelopeRecords[later - 1].weight;
    return std::string(fieldWords(field)) + " has a corner at " + words.weight(from) + " (" +
           figure(before) + ", record " + std::to_string(earlier) + ") and another at " +
           words.weight(to) + " (" + figure(value) + ", record " + std::to_string(later) +
           "), but MODEL.dat's limit is level up to its break: the later, " + figure(value) +
           ", is the limit at every weight up to " + words.weight(to);
  }
  return std::string(fieldWords(field)) + " is given twice, " + figure(before) + " (record " +
         std::to_string(earlier) + ") and " + figure(value) + " (record " + std::to_string(later) +
         "): the later is used";
}

// Returns whether the file was read without error as far as tolvane reads it.
bool inspectEnvelope(Input& model, FindingsWriter& out, CgEnvelope& envelope,
                     TextPlace& minGrossWeightPlace) {
  const Wording& words = out.words();
  out.beginFile(InputFile::kModel);
  envelope = CgEnvelope{};
  FieldState states[std::size(kEnvelopeFields)];
  std::optional<TextPlace> firstStop;
  StopSeen stop;
  std::uint64_t lastFailure = UINT64_MAX;
  int record = 0;
  for (const EnvelopeRecord& r : kEnvelopeRecords) {
    ++record;
    const struct {
      double CgEnvelope::*field;
      const char* name;
      const char* part;
    } parts[] = {{r.weight, kEnvelopeFields[envelopeFieldIndex(r.weight)].name, "weight"},
                 {r.cg, kEnvelopeFields[envelopeFieldIndex(r.cg)].name, "CG"}};
    for (const auto& part : parts) {
      std::uint64_t at = 0;
      TextPlace place;
      const std::optional<double> value = readNumber(model, at, place);
      const std::string where = " (record " + std::to_string(record) + ", " + part.part + ")";
      if (!value) {
        // Quoted from where the number began: a sign or point before the failure is taken.
        const std::uint64_t failedAt = model.reader.offset();
        const bool sticky = model.reader.exhausted();
        if (!firstStop) {
          firstStop = place;
          stop = {place, (sticky ? stopText(model, at) : wordAt(model, at) + " is not a number") +
                             " at " + part.name + where};
        }
        if (failedAt != lastFailure) {
          lastFailure = failedAt;
          out.note(NoteKind::kEnvelopeStopped, model.name, place,
                   (sticky ? stopText(model, at) + " before " + part.name + where +
                                 ": it and every later field keep their values"
                           : wordAt(model, at) + " is not a number: " + part.name + where +
                                 " keeps its value") +
                       hintAt(model, at));
        }
        break;
      }
      noteOutOfRange(out, model, place, at, *value,
                     notedOneByOne(model, model.reader.lastOutOfRange()));
      FieldState& state = states[envelopeFieldIndex(part.field)];
      std::string text;
      if (out.wantsTexts()) numberText(model, at, text);
      out.envelopeNumber({{place, text, *value}, part.name, record, part.part[0] == 'w'});
      if (state.record != 0 && !sameNumber(envelope.*part.field, *value)) {
        out.note(NoteKind::kEnvelopeFieldTwice, model.name, place,
                 givenTwiceText(words, envelope, part.field, state.record, record,
                                envelope.*part.field, *value));
      }
      envelope.*part.field = *value;
      state = {record, place};
    }
  }
  if (!firstStop) stop = {model.reader.placeHere(), "all 12 numbers are read"};
  // After a read error the file did not end where reading stopped: the caller reports it.
  const bool readWhole = !model.reader.failed();
  if (readWhole) out.stop(InputFile::kModel, stop);
  // Numbers after the twelfth are never read: a seventh corner, or a record written twice, is
  // dropped without a word from tolvane.
  if (readWhole && !firstStop && model.reader.regularFile()) {
    model.reader.skipSpace();
    const TextPlace restPlace = model.reader.placeHere();
    const Leftover left = numbersLeft(model, " after the six records of the envelope");
    if (!left.nothing) {
      out.note(NoteKind::kNumbersLeft, model.name, restPlace,
               left.text + ": " + model.name + " holds six corner points, each a weight and a CG");
    }
  }
  std::string builtIn;
  int builtInCount = 0;
  for (std::size_t i = 0; i < std::size(kEnvelopeFields); ++i) {
    if (states[i].record != 0) continue;
    builtIn += std::string(builtIn.empty() ? "" : ", ") + kEnvelopeFields[i].name;
    ++builtInCount;
  }
  if (!builtIn.empty()) {
    out.note(NoteKind::kEnvelopeBuiltIn, model.name, firstStop.value_or(TextPlace{}),
             builtIn + (builtInCount == 1 ? " keeps its" : " keep their") + " built-in value" +
                 (builtInCount == 1 ? "" : "s"));
  }

  const auto placeOf = [&](double CgEnvelope::*field) {
    const FieldState& state = states[envelopeFieldIndex(field)];
    return state.record != 0 ? state.place : firstStop.value_or(TextPlace{});
  };
  out.envelope(envelope);
  // Every weight below every CG: records written as CG, then weight. Not in millimetres, where
  // a light aircraft's CGs (1000 mm and more) lie above its weights in kg as a matter of course.
  const bool inMillimetres = out.words().units().arm == "mm";
  const double heaviest = std::max({envelope.minGrossWeight, envelope.maxGrossWeight,
                                    envelope.fwdBreakWeight, envelope.aftBreakWeight});
  const double farthest = std::min(
      {envelope.fwdLimit, envelope.fwdLimitAtMax, envelope.aftLimit, envelope.aftLimitAtMax});
  if (heaviest < farthest && !inMillimetres) {
    out.note(NoteKind::kEnvelopeSwapped, model.name, placeOf(&CgEnvelope::minGrossWeight),
             "every weight (at most " + words.weight(heaviest) +
                 ") is less than every CG (at "
                 "least " +
                 words.arm(farthest) +
                 "); hint: weight and CG swapped? each record is a "
                 "weight, then a CG");
  }
  if (envelope.minGrossWeight > envelope.maxGrossWeight) {
    out.note(NoteKind::kEnvelopeWeights, model.name, placeOf(&CgEnvelope::minGrossWeight),
             "the minimum gross weight " + words.weight(envelope.minGrossWeight) +
                 " is above the maximum " + words.weight(envelope.maxGrossWeight));
  }
  // A break weight equal to the maximum is how a file says "constant"; above it, the
  // file gives a sloped segment that is never used.
  const struct {
    const char* side;
    double CgEnvelope::*breakWeight;
  } sides[] = {{"forward", &CgEnvelope::fwdBreakWeight}, {"aft", &CgEnvelope::aftBreakWeight}};
  for (const auto& side : sides) {
    if (envelope.*side.breakWeight > envelope.maxGrossWeight) {
      out.note(NoteKind::kEnvelopeWeights, model.name, placeOf(side.breakWeight),
               std::string("the ") + side.side + " break weight " +
                   words.weight(envelope.*side.breakWeight) +
                   " is above the maximum gross weight " + words.weight(envelope.maxGrossWeight) +
                   ": the " + side.side +
                   " limit is constant and its value at the maximum is not used");
    }
  }
  // Both limit lines are straight between these weights: they cross inside the range exactly
  // when the forward limit lies aft of the aft limit at one of them.
  if (envelope.minGrossWeight <= envelope.maxGrossWeight) {
    for (double weight : {envelope.minGrossWeight, envelope.fwdBreakWeight, envelope.aftBreakWeight,
                          envelope.maxGrossWeight}) {
      if (weight < envelope.minGrossWeight || weight > envelope.maxGrossWeight) continue;
      const double fwd = limitAt(weight, fwdSide(envelope), envelope.maxGrossWeight);
      const double aft = limitAt(weight, aftSide(envelope), envelope.maxGrossWeight);
      if (fwd > aft) {
        out.note(NoteKind::kEnvelopeLimitsCross, model.name, placeOf(&CgEnvelope::aftLimit),
                 "the limits cross: at " + words.weight(weight) + " the forward limit " +
                     words.arm(fwd) + " is aft of the aft limit " + words.arm(aft) +
                     ", and every CG there is aft loaded");
        break;
      }
    }
  }
  minGrossWeightPlace = placeOf(&CgEnvelope::minGrossWeight);
  return readWhole;
}

// The load sheets ------------------------------------------------------------------------

// Consecutive aircraft items whose reads failed the same way: one note and one line for the
// whole run, so the output grows with what happened, not with the length of the file.
struct FailedItems {
  enum Kind { kNone, kWeight, kArm };
  Kind kind = kNone;       // of the first failure; kNone: no run
  bool mixed = false;      // both weights and arms failed in the run
  std::int32_t first = 0;  // item numbers, from 1
  std::int32_t last = 0;
  TextPlace itemPlace;  // where the first item began
  TextPlace notePlace;  // where the first failure was
  TextPlace lastPlace;  // where the last failure was
  std::string word;     // what the first failure stopped at
  std::string hint;     // what the bytes there most likely are, for the note
};

// Where the items of a sheet lie on their lines. One weight and its arm to a line is how a
// sheet is written; numbers that pair across lines (a third number on a line, an arm left out)
// shift every item after them without a word from tolvane, which reads a stream of numbers.
struct ItemLayout {
  std::uint64_t lastLine = 0;  // of the arm of the item before; 0 before the first
  bool noted = false;          // once a sheet: every later item is shifted alike
};

void noteLayout(FindingsWriter& out, const Input& input, ItemLayout& layout, std::int64_t number,
                TextPlace weightPlace, TextPlace armPlace) {
  const bool sharesLine = weightPlace.line == layout.lastLine;
  const bool splitsLines = armPlace.line != weightPlace.line;
  layout.lastLine = armPlace.line;
  if (layout.noted || (!sharesLine && !splitsLines)) return;
  layout.noted = true;
  const std::string item = "item " + std::to_string(number);
  out.note(NoteKind::kItemsAcrossLines, input.name, weightPlace,
           (sharesLine ? item + " begins on the line of the item before it"
                       : item + "'s arm is on line " + std::to_string(armPlace.line) +
                             ", not on its weight's") +
               ": the numbers pair across lines, so each item from here on may be another "
               "line's weight and arm; write one weight and its arm to a line");
}

// Flight items at no station of the profile: the first is noted where it is, the rest counted.
struct NoStation {
  std::int64_t items = 0;
  TextPlace first;
};

// The station of a flight item, its weight added to the station's; at none, a note the first
// time, so that a sheet of millions of items stays a report of a few lines.
const Station* stationOf(FindingsWriter& out, const Input& flight, SheetsRead& read,
                         NoStation& noStation, std::int64_t number, TextPlace place,
                         const LoadItem& item) {
  const Station* station = addFlightItem(read.stations, read.profile, item);
  if (station != nullptr || read.profile == nullptr || read.profile->stations.empty()) {
    return station;
  }
  if (noStation.items++ == 0) {
    noStation.first = place;
    out.note(NoteKind::kItemNoStation, flight.name, place,
             "item " + std::to_string(number) + " at " + out.words().arm(item.arm) +
                 " is at no station of the profile: its arm is not a station's");
  }
  return nullptr;
}

void notedMoreAtNoStation(FindingsWriter& out, const Input& flight, const NoStation& noStation) {
  if (noStation.items < 2) return;
  out.note(NoteKind::kItemNoStation, flight.name, noStation.first,
           "and " + counted(static_cast<std::uint64_t>(noStation.items - 1), "more item") +
               " at no station of the profile");
}

// Tells of a run of failed items, with the item and totals after its last item, and empties it.
void writeFailedItems(FindingsWriter& out, const Input& aircraft, FailedItems& run,
                      const LoadItem& item, const LoadTotals& totals) {
  if (run.kind == FailedItems::kNone) return;
  const bool one = run.first == run.last;
  const std::string label =
      one ? "item " + std::to_string(run.first) : rangeLabel(run.first, run.last);
  const std::string through = one ? "" : ", through " + placeText(run.lastPlace) + ",";
  if (run.mixed) {
    out.note(NoteKind::kItemsNotRead, aircraft.name, run.notePlace,
             label + through + " do not read in full (the first at " + run.word +
                 "): each keeps the weight or arm of the item before it" + run.hint);
  } else if (run.kind == FailedItems::kWeight) {
    out.note(NoteKind::kItemsNotRead, aircraft.name, run.notePlace,
             (one ? run.word + " is not a number: " + label + " repeats the item before it"
                  : run.word + " is not a number, nor is what follows it: " + label + through +
                        " each repeat the item before them") +
                 run.hint);
  } else {
    out.note(NoteKind::kItemsNotRead, aircraft.name, run.notePlace,
             (one ? label + "'s arm does not convert at " + run.word + ": the arm " +
                        out.words().armText(item.arm) + " before it is used"
                  : "the arms of " + label + through + " do not convert (the first at " + run.word +
                        "): the arm " + out.words().armText(item.arm) + " before them is used") +
                 run.hint);
  }
  ItemsSeen seen;
  seen.kind = ItemsSeen::kFailed;
  seen.first = run.first;
  seen.last = run.last;
  seen.place = run.itemPlace;
  seen.item = item;
  seen.totals = totals;
  out.items(seen);
  run = {};
}

// The facts of the items of a sheet read in full, in one object for the whole sheet, so that a
// sheet of millions of items is told item by item at little more cost than reading it.
struct ItemFacts {
  explicit ItemFacts(const FindingsWriter& out) : texts(out.wantsTexts()) {}
  bool texts;  // the writer wants the numbers' texts
  ItemsSeen seen;
  std::string weightText;
  std::string armText;
};

// Keeps the text of the weight just read from `at`, when wanted, before reading moves on.
void keepWeightText(ItemFacts& facts, const Input& input, std::uint64_t at) {
  if (facts.texts) numberText(input, at, facts.weightText);
}

// One item read in full: its numbers, with their texts when the writer wants them.
void writeItem(FindingsWriter& out, ItemFacts& facts, const Input& input, std::int64_t number,
               TextPlace place, std::uint64_t armAt, TextPlace armPlace, const LoadItem& item,
               const LoadTotals& totals) {
  ItemsSeen& seen = facts.seen;
  seen.first = number;
  seen.last = number;
  seen.place = place;
  seen.item = item;
  seen.totals = totals;
  seen.weight.place = place;
  seen.weight.value = item.weight;
  seen.arm.place = armPlace;
  seen.arm.value = item.arm;
  if (facts.texts) {
    numberText(input, armAt, facts.armText);
    seen.weight.text = facts.weightText;
    seen.arm.text = facts.armText;
  }
  out.items(seen);
}

// Returns whether the sheet was read without error as far as tolvane reads it.
// The aircraft sheet's item count as read, where reading stops if it reads no item, and the
// hint for a sheet that ends early when the count looks like a forgotten one.
struct AircraftCount {
  std::int32_t count = 0;
  StopSeen stop;
  std::string forgotten;
};

AircraftCount readCount(Input& aircraft, FindingsWriter& out) {
  AircraftCount result;
  NumberReader& reader = aircraft.reader;
  reader.skipSpace();
  const std::uint64_t countAt = reader.offset();
  const TextPlace countPlace = reader.placeHere();
  IntText seen;
  const std::optional<std::int32_t> read = reader.readInt(&seen);
  if (!read) {
    result.stop = {reader.placeHere(),
                   "the item count is missing (" + stopText(aircraft, reader.offset()) + ")"};
    out.note(NoteKind::kCountNotRead, aircraft.name, result.stop.place,
             result.stop.how + ": no item is read" + hintAt(aircraft, reader.offset()));
    return result;
  }
  const std::int32_t count = *read;
  result.count = count;
  const std::string text = quote(aircraft, countAt, reader.offset() - countAt);
  // One number beside the count on a line of its own, as an arm is beside a weight: the
  // first line may be an item, its count forgotten.
  const std::string_view rest = reader.text(reader.offset()).substr(0, 64);
  const std::size_t end = rest.find_first_of("\n\r");
  if (end != std::string_view::npos) {
    std::string_view line = rest.substr(0, end);
    const std::size_t from = line.find_first_not_of(" \t");
    if (from != std::string_view::npos) line.remove_prefix(from);
    line = line.substr(0, line.find_last_not_of(" \t") + 1);
    if (!line.empty() && line.find_first_of(" \t") == std::string_view::npos &&
        line.find_first_not_of("0123456789+-.eE") == std::string_view::npos) {
      result.forgotten =
          "; hint: a forgotten count? the count has a number beside it on its line, as an "
          "item's weight has its arm: the first number is how many items follow";
    }
  }
  const char* baseName = seen.base == 16 ? "hexadecimal" : seen.base == 8 ? "octal" : "decimal";
  const std::string items = std::to_string(count) + (count == 1 ? " item" : " items");
  out.count({countPlace, text, seen.base, count, seen.wrapped});
  // A lone "0" is octal to the reader, but means the same in every base.
  if (seen.base == 16 || (seen.base == 8 && seen.digits > 0)) {
    out.note(NoteKind::kCountBase, aircraft.name, countPlace,
             "the count " + text + " is " + baseName + ": " + items);
  }
  if (seen.wrapped) {
    out.note(
        NoteKind::kCountWrapped, aircraft.name, countPlace,
        "the count " + text + " does not fit in 32 bits and wraps to " + std::to_string(count));
  }
  if (count <= 0) {
    out.note(NoteKind::kCountReadsNoItem, aircraft.name, countPlace,
             "a count of " + std::to_string(count) + " reads no item");
    result.stop = {reader.placeHere(), "the count reads no item"};
  }
  return result;
}

// The items from `first` on, past the end of the sheet: each repeats `item`, as tolvane adds
// them; one row and one note for all of them. Returns where reading stopped.
StopSeen repeatToCount(Input& aircraft, FindingsWriter& out, const AircraftCount& header,
                       std::int32_t first, const LoadItem& item, LoadTotals& totals) {
  const Wording& words = out.words();
  NumberReader& reader = aircraft.reader;
  const std::int32_t count = header.count;
  const std::uint64_t at = reader.offset();
  const TextPlace place = reader.placeHere();
  // What the bytes where the sheet ends most likely are (a decimal comma, a word), as for the
  // flight sheet.
  const std::string hint = hintAt(aircraft, at);
  const auto repeats = static_cast<std::uint64_t>(count - first);
  addItemRepeatedly(totals, item, repeats);
  ItemsSeen repeated;
  repeated.kind = ItemsSeen::kRepeated;
  repeated.first = first + 1;
  repeated.last = count;
  repeated.place = place;
  repeated.item = item;
  repeated.totals = totals;
  out.items(repeated);
  StopSeen stop{place, stopText(aircraft, at) + " after " + std::to_string(first) + " of " +
                           counted(static_cast<std::uint64_t>(count), "item")};
  out.note(NoteKind::kItemsRepeated, aircraft.name, place,
           stop.how + ": " +
               (first == 0 ? "all are items of weight and arm 0"
                           : "the other " + std::to_string(repeats) + " repeat item " +
                                 std::to_string(first) + " (" + words.weight(item.weight) + " at " +
                                 words.arm(item.arm) + ")") +
               header.forgotten + hint);
  return stop;
}

bool inspectAircraft(Input& aircraft, LoadTotals& totals, FindingsWriter& out) {
  out.beginFile(InputFile::kAircraft);
  totals = LoadTotals{};
  NumberReader& reader = aircraft.reader;
  const AircraftCount header = readCount(aircraft, out);
  const std::int32_t count = header.count;
  StopSeen stop = header.stop;
  LoadItem item;
  FailedItems failed;
  ItemFacts facts(out);
  ItemLayout layout;
  for (std::int32_t i = 0; i < count; ++i) {
    if (reader.exhausted()) {
      writeFailedItems(out, aircraft, failed, item, totals);
      stop = repeatToCount(aircraft, out, header, i, item, totals);
      break;
    }
    std::uint64_t weightAt = 0;
    std::uint64_t armAt = 0;
    TextPlace place;
    TextPlace armPlace;
    const std::optional<double> weight = readNumber(aircraft, weightAt, place);
    const bool weightOutOfRange = reader.lastOutOfRange();
    if (weight) keepWeightText(facts, aircraft, weightAt);
    std::optional<double> arm;
    if (weight) arm = readNumber(aircraft, armAt, armPlace);
    const FailedItems::Kind kind = !weight ? FailedItems::kWeight
                                   : !arm  ? FailedItems::kArm
                                           : FailedItems::kNone;
    // Consecutive failures make one run, whatever failed: one note however long the run.
    if (kind == FailedItems::kNone) writeFailedItems(out, aircraft, failed, item, totals);
    const bool noteWeight = weight && notedOneByOne(aircraft, weightOutOfRange);
    const bool noteArm = arm && notedOneByOne(aircraft, reader.lastOutOfRange());
    if (weight) {
      item.weight = *weight;
      noteOutOfRange(out, aircraft, place, weightAt, *weight, noteWeight);
    }
    if (arm) {
      item.arm = *arm;
      noteOutOfRange(out, aircraft, armPlace, armAt, *arm, noteArm);
    }
    addItem(totals, item);
    if (kind == FailedItems::kNone) {
      noteLayout(out, aircraft, layout, i + 1, place, armPlace);
      writeItem(out, facts, aircraft, i + 1, place, armAt, armPlace, item, totals);
    } else if (failed.kind != FailedItems::kNone) {
      failed.mixed = failed.mixed || kind != failed.kind;
      failed.last = i + 1;
      failed.lastPlace = kind == FailedItems::kWeight ? place : armPlace;
    } else {
      const std::uint64_t at = kind == FailedItems::kWeight ? weightAt : armAt;
      const TextPlace notePlace = kind == FailedItems::kWeight ? place : armPlace;
      failed = {kind,
                false,
                i + 1,
                i + 1,
                place,
                notePlace,
                notePlace,
                wordAt(aircraft, at),
                hintAt(aircraft, at)};
    }
  }
  writeFailedItems(out, aircraft, failed, item, totals);
  if (count > 0 && stop.how.empty()) {
    stop = {reader.placeHere(), "all " + counted(static_cast<std::uint64_t>(count), "item") +
                                    (count == 1 ? " is read" : " are read")};
  }
  const bool readWhole = !reader.failed();
  if (!readWhole) return false;
  out.stop(InputFile::kAircraft, stop);
  if (reader.regularFile()) {
    reader.skipSpace();
    const TextPlace restPlace = reader.placeHere();
    const Leftover left = numbersLeft(aircraft);
    if (!left.nothing) {
      out.note(NoteKind::kNumbersLeft, aircraft.name, restPlace,
               left.text + ": the count asks for " +
                   counted(static_cast<std::uint64_t>(count < 0 ? 0 : count), "item"));
    }
  }
  return true;
}

// Returns whether the sheet was read without error as far as tolvane reads it.
bool inspectFlight(Input& flight, SheetsRead& read, FindingsWriter& out) {
  LoadTotals& totals = read.gross;
  out.beginFile(InputFile::kFlight);
  ItemFacts facts(out);
  ItemLayout layout;
  NoStation noStation;
  for (std::int64_t i = 1;; ++i) {
    std::uint64_t weightAt = 0;
    std::uint64_t armAt = 0;
    TextPlace place;
    TextPlace armPlace;
    const std::optional<double> weight = readNumber(flight, weightAt, place);
    if (weight && notedOneByOne(flight, flight.reader.lastOutOfRange())) {
      noteOutOfRange(out, flight, place, weightAt, *weight, true);
    }
    if (weight) keepWeightText(facts, flight, weightAt);
    std::optional<double> arm;
    if (weight) arm = readNumber(flight, armAt, armPlace);
    if (weight && arm) {
      if (notedOneByOne(flight, flight.reader.lastOutOfRange())) {
        noteOutOfRange(out, flight, armPlace, armAt, *arm, true);
      }
      const LoadItem item{*weight, *arm};
      addItem(totals, item);
      for (std::size_t w = 0; w < read.watchedArms.size(); ++w) {
        if (*arm == read.watchedArms[w]) read.flightAtWatchedArms[w] += *weight;
      }
      noteLayout(out, flight, layout, i, place, armPlace);
      facts.seen.station = stationOf(out, flight, read, noStation, i, place, item);
      writeItem(out, facts, flight, i, place, armAt, armPlace, item, totals);
      continue;
    }
    // Quoted from where the failed number began: a sign or point before the failure is taken.
    const std::uint64_t stopAt = weight ? armAt : weightAt;
    const TextPlace stopPlace = weight ? armPlace : place;
    // A read error looks like the end of the file, but is not one: the caller reports it.
    if (flight.reader.failed()) break;
    read.flightEnd = stopPlace;
    if (endsAt(flight, stopAt)) {
      out.stop(InputFile::kFlight,
               {stopPlace, weight ? "the file ends after a lone last number" : "the file ends"});
      if (weight) {
        out.note(NoteKind::kLoneNumber, flight.name, place,
                 "the lone last number " + formatFixed(*weight, 1) + " is not added");
      }
      break;
    }
    const std::string word = wordAt(flight, stopAt);
    out.stop(InputFile::kFlight, {stopPlace, "reading stopped at " + word});
    // The hint is taken before the count reads on past the bytes it looks at.
    const std::string hint = hintAt(flight, stopAt);
    std::string text = "reading stopped at " + word + ": the sheet ends here";
    if (weight) text += ", and the weight " + formatFixed(*weight, 1) + " before it is not added";
    text += "; ";
    text += numbersLeft(flight, " after it").text;
    text += hint;
    out.note(NoteKind::kSheetStopped, flight.name, stopPlace, text);
    notedMoreAtNoStation(out, flight, noStation);
    return true;
  }
  notedMoreAtNoStation(out, flight, noStation);
  return !flight.reader.failed();
}

}  // namespace

bool readInputs(Input& model, Input& aircraft, Input& flight, FindingsWriter& out,
                SheetsRead& read) {
  // Every fact is told with its place in the file.
  for (Input* input : {&model, &aircraft, &flight}) input->reader.trackPlaces();
  // A read error ends a sheet early: what was read of it must not pass for the whole file.
  const auto readFailed = [&out](const Input& input, bool readWhole) {
    if (readWhole) return false;
    out.error(readErrorText(input.name));
    return true;
  };
  if (readFailed(model, inspectEnvelope(model, out, read.envelope, read.minGrossWeightPlace))) {
    return false;
  }
  if (readFailed(aircraft, inspectAircraft(aircraft, read.empty, out))) return false;
  noteRangeRest(out, aircraft);
  out.sheetTotals(InputFile::kAircraft, read.empty);
  read.gross = read.empty;
  read.stations = stationLoadsOf(read.profile, read.empty);
  if (readFailed(flight, inspectFlight(flight, read, out))) return false;
  noteRangeRest(out, flight);
  out.sheetTotals(InputFile::kFlight, read.gross);
  return true;
}

}  // namespace tolvane
