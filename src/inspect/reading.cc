#include "inspect/reading.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "balance/limits.h"
#include "report/number_format.h"
#include "run/run.h"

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
  return {counted(count, "number") + after + (count == 1 ? " is" : " are") + " not read" +
              (reader.failed() ? " (a read error ends the count)" : ""),
          count == 0};
}

// How many numbers beyond the range a file gets a note each for; the rest are counted, and noted
// once, so that the output stays bounded whatever the file holds.
constexpr std::uint64_t kRangeNotes = 10;

// Counts a number beyond the range; true when it gets a note of its own.
bool notedOneByOne(Input& input, bool outOfRange) {
  return outOfRange && ++input.outOfRange <= kRangeNotes;
}

// The one note for the numbers beyond the range past the first kRangeNotes.
void noteRangeRest(Printer& print, Input& input) {
  if (input.outOfRange <= kRangeNotes) return;
  print.note(input.name, input.reader.placeHere(),
             counted(input.outOfRange - kRangeNotes, "more number") +
                 " beyond the range of numbers read as inf or 0; only the first " +
                 std::to_string(kRangeNotes) + " are noted");
}

// The note for a number beyond the double range, which reads as an infinity or a zero.
void noteOutOfRange(Printer& print, const Input& input, TextPlace place, std::uint64_t at,
                    double value, bool noted) {
  if (!noted) return;
  print.note(input.name, place,
             quote(input, at) + " is beyond the range of numbers: it reads as " +
                 (value == 0  ? std::string("0")
                  : value > 0 ? "inf"
                              : "-inf"));
}

// The envelope ----------------------------------------------------------------------------

struct FieldInfo {
  double CgEnvelope::*field;
  const char* name;
};

constexpr FieldInfo kFields[] = {
    {&CgEnvelope::minGrossWeight, "minGrossWeight"},
    {&CgEnvelope::maxGrossWeight, "maxGrossWeight"},
    {&CgEnvelope::fwdBreakWeight, "fwdBreakWeight"},
    {&CgEnvelope::fwdLimit, "fwdLimit"},
    {&CgEnvelope::fwdLimitAtMax, "fwdLimitAtMax"},
    {&CgEnvelope::aftBreakWeight, "aftBreakWeight"},
    {&CgEnvelope::aftLimit, "aftLimit"},
    {&CgEnvelope::aftLimitAtMax, "aftLimitAtMax"},
};

struct FieldState {
  int record = 0;  // the record that last set the field; 0: its built-in value
  TextPlace place;
};

// cppcheck-suppress constParameter ; a pointer to member, not to an object
std::size_t fieldIndex(double CgEnvelope::*field) {
  std::size_t i = 0;
  while (kFields[i].field != field) ++i;
  return i;
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void describeSide(Printer& print, const char* name, const LimitSide& side, double maxGrossWeight) {
  if (side.breakWeight < maxGrossWeight) {
    print.line(std::string("  ") + name + " limit " + print.arm(side.limit) + " up to " +
               print.weight(side.breakWeight) + ", then straight to " + print.arm(side.limitAtMax) +
               " at " + print.weight(maxGrossWeight));
  } else {
    print.line(std::string("  ") + name + " limit " + print.arm(side.limit) +
               " at every weight (its break weight " + print.weight(side.breakWeight) +
               " is not below the maximum)");
  }
}

CgEnvelope inspectEnvelope(Input& model, Printer& print, TextPlace& minGrossWeightPlace) {
  print.line("Envelope (MODEL.dat)");
  CgEnvelope envelope;
  FieldState states[std::size(kFields)];
  std::optional<TextPlace> firstStop;
  std::uint64_t lastFailure = UINT64_MAX;
  int record = 0;
  for (const EnvelopeRecord& r : kEnvelopeRecords) {
    ++record;
    const struct {
      double CgEnvelope::*field;
      const char* name;
      const char* part;
    } parts[] = {{r.weight, r.weightName, "weight"}, {r.cg, r.cgName, "CG"}};
    for (const auto& part : parts) {
      std::uint64_t at = 0;
      TextPlace place;
      const std::optional<double> value = readNumber(model, at, place);
      const std::string where = " (record " + std::to_string(record) + ", " + part.part + ")";
      if (!value) {
        // Quoted from where the number began: a sign or point before the failure is taken.
        const std::uint64_t failedAt = model.reader.offset();
        const bool sticky = model.reader.exhausted();
        if (!firstStop) firstStop = place;
        if (failedAt != lastFailure) {
          lastFailure = failedAt;
          print.note(model.name, place,
                     sticky ? stopText(model, at) + " before " + part.name + where +
                                  ": it and every later field keep their values"
                            : wordAt(model, at) + " is not a number: " + part.name + where +
                                  " keeps its value");
        }
        break;
      }
      noteOutOfRange(print, model, place, at, *value,
                     notedOneByOne(model, model.reader.lastOutOfRange()));
      FieldState& state = states[fieldIndex(part.field)];
      print.line("  " + Printer::location(model.name, place) + "  " +
                 formatFixed(*value, part.part[0] == 'w' ? 1 : 2) + "  " + part.name + where);
      if (state.record != 0 && !sameNumber(envelope.*part.field, *value)) {
        print.note(model.name, place,
                   std::string(part.name) + " given twice: " +
                       formatFixed(envelope.*part.field, part.part[0] == 'w' ? 1 : 2) +
                       " (record " + std::to_string(state.record) + ") and " +
                       formatFixed(*value, part.part[0] == 'w' ? 1 : 2) + " (record " +
                       std::to_string(record) + "); the later is used");
      }
      envelope.*part.field = *value;
      state = {record, place};
    }
  }
  std::string builtIn;
  int builtInCount = 0;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (states[i].record != 0) continue;
    builtIn += std::string(builtIn.empty() ? "" : ", ") + kFields[i].name;
    ++builtInCount;
  }
  if (!builtIn.empty()) {
    print.note(model.name, firstStop.value_or(TextPlace{}),
               builtIn + (builtInCount == 1 ? " keeps its" : " keep their") + " built-in value" +
                   (builtInCount == 1 ? "" : "s"));
  }

  const auto placeOf = [&](double CgEnvelope::*field) {
    const FieldState& state = states[fieldIndex(field)];
    return state.record != 0 ? state.place : firstStop.value_or(TextPlace{});
  };
  print.line("  gross weight " + weightText(envelope.minGrossWeight) + " to " +
             print.weight(envelope.maxGrossWeight));
  describeSide(print, "forward", fwdSide(envelope), envelope.maxGrossWeight);
  describeSide(print, "aft", aftSide(envelope), envelope.maxGrossWeight);
  if (envelope.minGrossWeight > envelope.maxGrossWeight) {
    print.note(model.name, placeOf(&CgEnvelope::minGrossWeight),
               "the minimum gross weight " + print.weight(envelope.minGrossWeight) +
                   " is above the maximum " + print.weight(envelope.maxGrossWeight));
  }
  // A break weight equal to the maximum is how a file says "constant"; above it, the
  // file gives a sloped segment that is never used.
  const struct {
    const char* side;
    double CgEnvelope::*breakWeight;
  } sides[] = {{"forward", &CgEnvelope::fwdBreakWeight}, {"aft", &CgEnvelope::aftBreakWeight}};
  for (const auto& side : sides) {
    if (envelope.*side.breakWeight > envelope.maxGrossWeight) {
      print.note(model.name, placeOf(side.breakWeight),
                 std::string("the ") + side.side + " break weight " +
                     print.weight(envelope.*side.breakWeight) +
                     " is above the maximum gross weight " + print.weight(envelope.maxGrossWeight) +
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
        print.note(model.name, placeOf(&CgEnvelope::aftLimit),
                   "the limits cross: at " + print.weight(weight) + " the forward limit " +
                       print.arm(fwd) + " is aft of the aft limit " + print.arm(aft) +
                       ", and every CG there is aft loaded");
        break;
      }
    }
  }
  print.line("");
  minGrossWeightPlace = placeOf(&CgEnvelope::minGrossWeight);
  return envelope;
}

// The load sheets ------------------------------------------------------------------------

std::string itemLine(const Printer& print, const Input& input, TextPlace place,
                     const std::string& label, const LoadItem& item, const LoadTotals& totals) {
  return "  " + Printer::location(input.name, place) + "  " + label + ": " +
         print.weight(item.weight) + " at " + print.arm(item.arm) + " -> " + print.totals(totals);
}

// The lines of a sheet's ordinary items: one each for the first kListedItems, then one for each
// stretch of items after them. A sheet of millions of items is then inspected about as fast as
// tolvane reads it, and its text stays short enough to read.
class ItemLines {
 public:
  static constexpr std::int64_t kListedItems = 50;

  ItemLines(Printer& print, const Input& input) : print_(print), input_(input) {}
  ~ItemLines() { flush(); }
  ItemLines(const ItemLines&) = delete;
  ItemLines& operator=(const ItemLines&) = delete;

  // Item `number`, read at `place`, with the totals after it.
  void item(std::int64_t number, TextPlace place, const LoadItem& item, const LoadTotals& totals) {
    if (listed_ < kListedItems) {
      ++listed_;
      print_.line(itemLine(print_, input_, place, "item " + std::to_string(number), item, totals));
      return;
    }
    if (first_ == 0) {
      first_ = number;
      place_ = place;
    }
    last_ = number;
    totals_ = totals;
  }
  // Prints the stretch of items not listed one by one, if there is one: before any other line.
  void flush() {
    if (first_ == 0) return;
    print_.line("  " + Printer::location(input_.name, place_) + "  items " +
                std::to_string(first_) + " to " + std::to_string(last_) + " (" +
                std::to_string(last_ - first_ + 1) + "), not listed one by one -> " +
                print_.totals(totals_));
    first_ = 0;
  }

 private:
  Printer& print_;
  const Input& input_;
  std::int64_t listed_ = 0;
  std::int64_t first_ = 0;  // of the stretch not yet printed; 0 for none
  std::int64_t last_ = 0;
  TextPlace place_;
  LoadTotals totals_;
};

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
};

// Prints a run of failed items with the item and totals after its last item, and empties it.
void printFailedItems(Printer& print, const Input& aircraft, FailedItems& run, const LoadItem& item,
                      const LoadTotals& totals) {
  if (run.kind == FailedItems::kNone) return;
  const bool one = run.first == run.last;
  const std::string label =
      one ? "item " + std::to_string(run.first)
          : "items " + std::to_string(run.first) + " to " + std::to_string(run.last) + " (" +
                std::to_string(static_cast<std::int64_t>(run.last) - run.first + 1) + ")";
  const std::string through = one ? "" : ", through " + placeText(run.lastPlace) + ",";
  if (run.mixed) {
    print.note(aircraft.name, run.notePlace,
               label + through + " do not read in full (the first at " + run.word +
                   "): each keeps the weight or arm of the item before it");
  } else if (run.kind == FailedItems::kWeight) {
    print.note(aircraft.name, run.notePlace,
               one ? run.word + " is not a number: " + label + " repeats the item before it"
                   : run.word + " is not a number, nor is what follows it: " + label + through +
                         " each repeat the item before them");
  } else {
    print.note(aircraft.name, run.notePlace,
               one ? label + "'s arm does not convert at " + run.word + ": the arm " +
                         armText(item.arm) + " before it is used"
                   : "the arms of " + label + through + " do not convert (the first at " +
                         run.word + "): the arm " + armText(item.arm) + " before them is used");
  }
  print.line(itemLine(print, aircraft, run.itemPlace, label, item, totals));
  run = {};
}

// Returns whether the sheet was read without error as far as tolvane reads it.
bool inspectAircraft(Input& aircraft, LoadTotals& totals, Printer& print) {
  print.line("Aircraft sheet (AIRCRAFT.dat)");
  totals = LoadTotals{};
  NumberReader& reader = aircraft.reader;
  reader.skipSpace();
  const std::uint64_t countAt = reader.offset();
  const TextPlace countPlace = reader.placeHere();
  IntText seen;
  const std::optional<std::int32_t> read = reader.readInt(&seen);
  std::int32_t count = 0;
  if (!read) {
    print.note(
        aircraft.name, reader.placeHere(),
        "the item count is missing (" + stopText(aircraft, reader.offset()) + "): no item is read");
  } else {
    count = *read;
    const std::string text = quote(aircraft, countAt, reader.offset() - countAt);
    const char* baseName = seen.base == 16 ? "hexadecimal" : seen.base == 8 ? "octal" : "decimal";
    const std::string items = std::to_string(count) + (count == 1 ? " item" : " items");
    print.line("  " + Printer::location(aircraft.name, countPlace) + "  count " + text + ": " +
               baseName + ", " + items);
    // A lone "0" is octal to the reader, but means the same in every base.
    if (seen.base == 16 || (seen.base == 8 && seen.digits > 0)) {
      print.note(aircraft.name, countPlace, "the count " + text + " is " + baseName + ": " + items);
    }
    if (seen.wrapped) {
      print.note(
          aircraft.name, countPlace,
          "the count " + text + " does not fit in 32 bits and wraps to " + std::to_string(count));
    }
    if (count <= 0) {
      print.note(aircraft.name, countPlace,
                 "a count of " + std::to_string(count) + " reads no item");
    }
  }
  LoadItem item;
  FailedItems failed;
  ItemLines lines(print, aircraft);
  for (std::int32_t i = 0; i < count; ++i) {
    if (reader.exhausted()) {
      lines.flush();
      printFailedItems(print, aircraft, failed, item, totals);
      const std::uint64_t at = reader.offset();
      const TextPlace place = reader.placeHere();
      const auto repeats = static_cast<std::uint64_t>(count - i);
      addItemRepeatedly(totals, item, repeats);
      print.line(itemLine(print, aircraft, place,
                          "items " + std::to_string(i + 1) + " to " + std::to_string(count) + " (" +
                              std::to_string(repeats) + ")",
                          item, totals));
      print.note(aircraft.name, place,
                 stopText(aircraft, at) + " after " + std::to_string(i) + " of " +
                     counted(static_cast<std::uint64_t>(count), "item") + ": " +
                     (i == 0 ? "all are items of weight and arm 0"
                             : "the other " + std::to_string(repeats) + " repeat item " +
                                   std::to_string(i) + " (" + print.weight(item.weight) + " at " +
                                   print.arm(item.arm) + ")"));
      break;
    }
    std::uint64_t weightAt = 0;
    std::uint64_t armAt = 0;
    TextPlace place;
    TextPlace armPlace;
    const std::optional<double> weight = readNumber(aircraft, weightAt, place);
    const bool weightOutOfRange = reader.lastOutOfRange();
    std::optional<double> arm;
    if (weight) arm = readNumber(aircraft, armAt, armPlace);
    const FailedItems::Kind kind = !weight ? FailedItems::kWeight
                                   : !arm  ? FailedItems::kArm
                                           : FailedItems::kNone;
    // Consecutive failures make one run, whatever failed: one note however long the run.
    if (kind == FailedItems::kNone) printFailedItems(print, aircraft, failed, item, totals);
    const bool noteWeight = weight && notedOneByOne(aircraft, weightOutOfRange);
    const bool noteArm = arm && notedOneByOne(aircraft, reader.lastOutOfRange());
    if (noteWeight || noteArm) lines.flush();
    if (weight) {
      item.weight = *weight;
      noteOutOfRange(print, aircraft, place, weightAt, *weight, noteWeight);
    }
    if (arm) {
      item.arm = *arm;
      noteOutOfRange(print, aircraft, armPlace, armAt, *arm, noteArm);
    }
    addItem(totals, item);
    if (kind == FailedItems::kNone) {
      lines.item(i + 1, place, item, totals);
    } else if (failed.kind != FailedItems::kNone) {
      failed.mixed = failed.mixed || kind != failed.kind;
      failed.last = i + 1;
      failed.lastPlace = kind == FailedItems::kWeight ? place : armPlace;
    } else {
      const std::uint64_t at = kind == FailedItems::kWeight ? weightAt : armAt;
      const TextPlace notePlace = kind == FailedItems::kWeight ? place : armPlace;
      lines.flush();
      failed = {kind, false, i + 1, i + 1, place, notePlace, notePlace, wordAt(aircraft, at)};
    }
  }
  lines.flush();
  printFailedItems(print, aircraft, failed, item, totals);
  const bool readWhole = !reader.failed();
  if (readWhole && reader.regularFile()) {
    reader.skipSpace();
    const TextPlace restPlace = reader.placeHere();
    const Leftover left = numbersLeft(aircraft);
    if (!left.nothing) {
      print.note(aircraft.name, restPlace,
                 left.text + ": the count asks for " +
                     counted(static_cast<std::uint64_t>(count < 0 ? 0 : count), "item"));
    }
  }
  return readWhole;
}

// Returns whether the sheet was read without error as far as tolvane reads it.
bool inspectFlight(Input& flight, LoadTotals& totals, Printer& print) {
  print.line("Flight sheet (FLIGHT.dat)");
  ItemLines lines(print, flight);
  for (std::int64_t i = 1;; ++i) {
    std::uint64_t weightAt = 0;
    std::uint64_t armAt = 0;
    TextPlace place;
    TextPlace armPlace;
    const std::optional<double> weight = readNumber(flight, weightAt, place);
    if (weight && notedOneByOne(flight, flight.reader.lastOutOfRange())) {
      lines.flush();
      noteOutOfRange(print, flight, place, weightAt, *weight, true);
    }
    std::optional<double> arm;
    if (weight) arm = readNumber(flight, armAt, armPlace);
    if (weight && arm) {
      if (notedOneByOne(flight, flight.reader.lastOutOfRange())) {
        lines.flush();
        noteOutOfRange(print, flight, armPlace, armAt, *arm, true);
      }
      const LoadItem item{*weight, *arm};
      addItem(totals, item);
      lines.item(i, place, item, totals);
      continue;
    }
    lines.flush();
    // Quoted from where the failed number began: a sign or point before the failure is taken.
    const std::uint64_t stopAt = weight ? armAt : weightAt;
    if (endsAt(flight, stopAt)) {
      if (weight) {
        print.note(flight.name, place,
                   "the lone last number " + formatFixed(*weight, 1) + " is not added");
      }
      break;
    }
    if (flight.reader.failed()) break;
    const std::string word = wordAt(flight, stopAt);
    print.note(
        flight.name, weight ? armPlace : place,
        "reading stopped at " + word + ": the sheet ends here" +
            (weight ? ", and the weight " + formatFixed(*weight, 1) + " before it is not added"
                    : "") +
            "; " + numbersLeft(flight, " after it").text);
    return true;
  }
  return !flight.reader.failed();
}

}  // namespace

bool readInputs(Input& model, Input& aircraft, Input& flight, Printer& print, SheetsRead& read) {
  // A read error ends a sheet early: what was read of it must not pass for the whole file.
  const auto readFailed = [&print](const Input& input, bool readWhole) {
    if (readWhole) return false;
    printReadError(print.stream(), input.name);
    return true;
  };
  read.envelope = inspectEnvelope(model, print, read.minGrossWeightPlace);
  if (readFailed(model, !model.reader.failed())) return false;
  if (readFailed(aircraft, inspectAircraft(aircraft, read.empty, print))) return false;
  noteRangeRest(print, aircraft);
  print.line("  empty: " + print.totals(read.empty));
  print.line("");
  read.gross = read.empty;
  if (readFailed(flight, inspectFlight(flight, read.gross, print))) return false;
  noteRangeRest(print, flight);
  print.line("  gross: " + print.totals(read.gross));
  print.line("");
  return true;
}

}  // namespace tolvane
