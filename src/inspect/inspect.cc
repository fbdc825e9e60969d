#include "inspect/inspect.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "inspect/chart.h"
#include "report/number_format.h"
#include "report/result_file.h"
#include "run/run.h"

namespace tolvane {
namespace {

constexpr const char* kUsage = "usage: tolvane-inspect [--svg FILE] [DIR]\n";

// How much of a text a note quotes.
constexpr std::size_t kQuoteLimit = 24;

struct Place {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
};

// Lines, columns and text of one input file at byte offsets asked in increasing order: one
// pass over the file beside its reader, in constant memory.
class SourceMap {
 public:
  SourceMap() = default;
  ~SourceMap() {
    if (file_ != nullptr) std::fclose(file_);
  }
  SourceMap(const SourceMap&) = delete;
  SourceMap& operator=(const SourceMap&) = delete;

  bool open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "r");
    return file_ != nullptr;
  }

  // A line ends at LF, CRLF or a lone CR.
  Place placeAt(std::uint64_t offset) {
    while (offset_ < offset) {
      const int c = get();
      if (c == EOF) break;
      if (c == '\r' || (c == '\n' && !afterCr_)) {
        ++place_.line;
        place_.column = 1;
      } else if (c != '\n') {
        ++place_.column;
      }
      afterCr_ = c == '\r';
    }
    return place_;
  }

  // The bytes from `from` to `to`, quoted; at most kQuoteLimit of them, then "...".
  std::string quote(std::uint64_t from, std::uint64_t to) {
    placeAt(from);
    std::string text;
    for (std::uint64_t i = 0; from + i < to; ++i) {
      const int c = peek(static_cast<std::size_t>(i));
      if (c == EOF) break;
      if (i == kQuoteLimit) {
        text += "...";
        break;
      }
      text += printable(c);
    }
    return "\"" + text + "\"";
  }

  // The text at `offset` up to the next white space, quoted; "the end of the file" there.
  std::string wordAt(std::uint64_t offset) {
    placeAt(offset);
    std::uint64_t end = offset;
    for (int c = peek(0); c != EOF && !std::strchr(" \t\n\v\f\r", c) && end - offset <= kQuoteLimit;
         c = peek(static_cast<std::size_t>(end - offset))) {
      ++end;
    }
    if (end == offset) return peek(0) == EOF ? "the end of the file" : quote(offset, offset + 1);
    return quote(offset, end);
  }

  bool endsAt(std::uint64_t offset) {
    placeAt(offset);
    return peek(0) == EOF;
  }

 private:
  static std::string printable(int c) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') return std::string(1, static_cast<char>(c));
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
    return escaped;
  }
  int get() {
    ++offset_;
    if (!ahead_.empty()) {
      const int c = static_cast<unsigned char>(ahead_.front());
      ahead_.erase(0, 1);
      return c;
    }
    return std::fgetc(file_);
  }
  int peek(std::size_t i) {
    while (ahead_.size() <= i) {
      const int c = std::fgetc(file_);
      if (c == EOF) return EOF;
      ahead_ += static_cast<char>(c);
    }
    return static_cast<unsigned char>(ahead_[i]);
  }

  std::FILE* file_ = nullptr;
  std::uint64_t offset_ = 0;
  Place place_;
  bool afterCr_ = false;
  std::string ahead_;
};

// One input file: its reader, its map, and the notes printed about it.
struct Input {
  const char* name;
  NumberReader reader;
  SourceMap map;
};

class Printer {
 public:
  explicit Printer(std::FILE* out) : out_(out) {}
  void line(const std::string& text) { std::fputs((text + "\n").c_str(), out_); }
  // "FILE:LINE:COLUMN: note: TEXT", the form editors and terminals jump to.
  void note(const Input& input, Place place, const std::string& text) {
    line(location(input, place) + ": note: " + text);
    ++notes_;
  }
  static std::string location(const Input& input, Place place) {
    return std::string(input.name) + ":" + std::to_string(place.line) + ":" +
           std::to_string(place.column);
  }
  int notes() const { return notes_; }

 private:
  std::FILE* out_;
  int notes_ = 0;
};

std::string weightText(double value) { return formatFixed(value, 1); }

// "1 item", "2 items".
std::string counted(std::uint64_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}
std::string armText(double value) { return formatFixed(value, 2); }

std::string totalsText(const LoadTotals& totals) {
  return weightText(totals.weight) + " lb, " + formatFixed(totals.moment, 1) + " lb-in, CG " +
         armText(totals.cg);
}

// Reads one number as "%lf" does, giving where it began.
std::optional<double> readNumber(Input& input, std::uint64_t& at) {
  input.reader.skipSpace();
  at = input.reader.offset();
  return input.reader.readDouble();
}

// Counts the numbers from here to the end, stepping over any text that is not one.
std::uint64_t countNumbersLeft(NumberReader& reader) {
  std::uint64_t count = 0;
  for (;;) {
    reader.skipSpace();
    const std::uint64_t before = reader.offset();
    if (reader.readDouble()) {
      ++count;
    } else {
      reader.skipWord();
      if (reader.offset() == before) return count;
    }
  }
}

// Why reading stopped at `at`, for a note.
std::string stopText(Input& input, std::uint64_t at) {
  return input.map.endsAt(at) ? "the file ends" : "reading stopped at " + input.map.wordAt(at);
}

// The envelope ----------------------------------------------------------------------------

struct FieldInfo {
  double CgEnvelope::*field;
  const char* name;
};

constexpr FieldInfo kFields[] = {
    {&CgEnvelope::minGrossWeight, "minGrossWeight"}, {&CgEnvelope::maxGrossWeight, "maxGrossWeight"},
    {&CgEnvelope::fwdBreakWeight, "fwdBreakWeight"}, {&CgEnvelope::fwdLimit, "fwdLimit"},
    {&CgEnvelope::fwdLimitAtMax, "fwdLimitAtMax"},   {&CgEnvelope::aftBreakWeight, "aftBreakWeight"},
    {&CgEnvelope::aftLimit, "aftLimit"},             {&CgEnvelope::aftLimitAtMax, "aftLimitAtMax"},
};

struct FieldState {
  int record = 0;  // the record that last set the field; 0: its built-in value
  Place place;
};

// cppcheck-suppress constParameter ; a pointer to member, not to an object
std::size_t fieldIndex(double CgEnvelope::*field) {
  std::size_t i = 0;
  while (kFields[i].field != field) ++i;
  return i;
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void describeSide(Printer& print, const char* side, double breakWeight, double limit,
                  double limitAtMax, double maxGrossWeight) {
  if (breakWeight < maxGrossWeight) {
    print.line(std::string("  ") + side + " limit " + armText(limit) + " in up to " +
               weightText(breakWeight) + " lb, then straight to " + armText(limitAtMax) +
               " in at " + weightText(maxGrossWeight) + " lb");
  } else {
    print.line(std::string("  ") + side + " limit " + armText(limit) +
               " in at every weight (its break weight " + weightText(breakWeight) +
               " lb is not below the maximum)");
  }
}

CgEnvelope inspectEnvelope(Input& model, Printer& print) {
  print.line("Envelope (MODEL.dat)");
  CgEnvelope envelope;
  FieldState states[std::size(kFields)];
  std::optional<Place> firstStop;
  std::uint64_t lastFailure = UINT64_MAX;
  int record = 0;
  for (const EnvelopeRecord& r : kEnvelopeRecords) {
    ++record;
    const struct {
      double CgEnvelope::*field;
      const char* name;
      const char* part;
    } parts[] = {{r.weight, r.weightName, "weight"}, {r.cg, r.cgName, "CG"}};
    bool complete = true;
    for (const auto& part : parts) {
      std::uint64_t at = 0;
      const std::optional<double> value = readNumber(model, at);
      const std::string where = " (record " + std::to_string(record) + ", " + part.part + ")";
      if (!value) {
        // Quoted from where the number began: a sign or point before the failure is taken.
        const std::uint64_t failedAt = model.reader.offset();
        const bool sticky = model.reader.exhausted();
        const Place place = model.map.placeAt(at);
        if (!firstStop) firstStop = place;
        if (failedAt != lastFailure) {
          lastFailure = failedAt;
          print.note(model, place,
                     sticky ? stopText(model, at) + " before " + part.name + where +
                                  ": it and every later field keep their values"
                            : model.map.wordAt(at) + " is not a number: " + part.name + where +
                                  " keeps its value");
        }
        complete = false;
        break;
      }
      const Place place = model.map.placeAt(at);
      FieldState& state = states[fieldIndex(part.field)];
      print.line("  " + Printer::location(model, place) + "  " +
                 formatFixed(*value, part.part[0] == 'w' ? 1 : 2) + "  " + part.name + where);
      if (state.record != 0 && !sameNumber(envelope.*part.field, *value)) {
        print.note(model, place,
                   std::string(part.name) + " given twice: " +
                       formatFixed(envelope.*part.field, part.part[0] == 'w' ? 1 : 2) +
                       " (record " + std::to_string(state.record) + ") and " +
                       formatFixed(*value, part.part[0] == 'w' ? 1 : 2) + " (record " +
                       std::to_string(record) + "); the later is used");
      }
      envelope.*part.field = *value;
      state = {record, place};
    }
    if (complete) model.reader.skipSpace();
  }
  std::string builtIn;
  int builtInCount = 0;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (states[i].record != 0) continue;
    builtIn += std::string(builtIn.empty() ? "" : ", ") + kFields[i].name;
    ++builtInCount;
  }
  if (!builtIn.empty()) {
    print.note(model, firstStop.value_or(Place{}),
               builtIn + (builtInCount == 1 ? " keeps its" : " keep their") + " built-in value" +
                   (builtInCount == 1 ? "" : "s"));
  }

  const auto placeOf = [&](double CgEnvelope::*field) {
    const FieldState& state = states[fieldIndex(field)];
    return state.record != 0 ? state.place : firstStop.value_or(Place{});
  };
  print.line("  gross weight " + weightText(envelope.minGrossWeight) + " to " +
             weightText(envelope.maxGrossWeight) + " lb");
  describeSide(print, "forward", envelope.fwdBreakWeight, envelope.fwdLimit,
               envelope.fwdLimitAtMax, envelope.maxGrossWeight);
  describeSide(print, "aft", envelope.aftBreakWeight, envelope.aftLimit, envelope.aftLimitAtMax,
               envelope.maxGrossWeight);
  if (envelope.minGrossWeight > envelope.maxGrossWeight) {
    print.note(model, placeOf(&CgEnvelope::minGrossWeight),
               "the minimum gross weight " + weightText(envelope.minGrossWeight) +
                   " lb is above the maximum " + weightText(envelope.maxGrossWeight) + " lb");
  }
  // A break weight equal to the maximum is how a file says "constant"; above it, the
  // file gives a sloped segment that is never used.
  const struct {
    const char* side;
    double CgEnvelope::*breakWeight;
  } sides[] = {{"forward", &CgEnvelope::fwdBreakWeight}, {"aft", &CgEnvelope::aftBreakWeight}};
  for (const auto& side : sides) {
    if (envelope.*side.breakWeight > envelope.maxGrossWeight) {
      print.note(model, placeOf(side.breakWeight),
                 std::string("the ") + side.side + " break weight " +
                     weightText(envelope.*side.breakWeight) + " lb is above the maximum gross weight " +
                     weightText(envelope.maxGrossWeight) + " lb: the " + side.side +
                     " limit is constant and its value at the maximum is not used");
    }
  }
  // Both limit lines are straight between these weights: they cross inside the range exactly
  // when the forward limit lies aft of the aft limit at one of them.
  if (envelope.minGrossWeight <= envelope.maxGrossWeight) {
    for (double weight : {envelope.minGrossWeight, envelope.fwdBreakWeight, envelope.aftBreakWeight,
                          envelope.maxGrossWeight}) {
      if (weight < envelope.minGrossWeight || weight > envelope.maxGrossWeight) continue;
      const double fwd = limitAt(weight, envelope.fwdBreakWeight, envelope.fwdLimit,
                                 envelope.fwdLimitAtMax, envelope.maxGrossWeight);
      const double aft = limitAt(weight, envelope.aftBreakWeight, envelope.aftLimit,
                                 envelope.aftLimitAtMax, envelope.maxGrossWeight);
      if (fwd > aft) {
        print.note(model, placeOf(&CgEnvelope::aftLimit),
                   "the limits cross: at " + weightText(weight) + " lb the forward limit " +
                       armText(fwd) + " in is aft of the aft limit " + armText(aft) +
                       " in, and every CG there is aft loaded");
        break;
      }
    }
  }
  print.line("");
  return envelope;
}

// The load sheets ------------------------------------------------------------------------

// The value of a count's digits, saturated: whether the count was wrapped into 32 bits.
bool countWraps(const std::string& quoted, int base) {
  std::uint64_t value = 0;
  bool negative = false;
  std::size_t i = 1;  // past the opening quote
  if (quoted[i] == '+' || quoted[i] == '-') negative = quoted[i++] == '-';
  if (base == 16) i += 2;
  for (; i + 1 < quoted.size() && std::isxdigit(static_cast<unsigned char>(quoted[i])); ++i) {
    const int digit = std::isdigit(static_cast<unsigned char>(quoted[i]))
                          ? quoted[i] - '0'
                          : (std::tolower(static_cast<unsigned char>(quoted[i])) - 'a' + 10);
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > (std::uint64_t{1} << 32)) return true;
  }
  return negative ? value > (std::uint64_t{1} << 31) : value > INT32_MAX;
}

std::string itemLine(const Input& input, Place place, const char* label, const LoadItem& item,
                     const LoadTotals& totals) {
  return "  " + Printer::location(input, place) + "  " + label + ": " + weightText(item.weight) +
         " lb at " + armText(item.arm) + " in -> " + totalsText(totals);
}

void inspectAircraft(Input& aircraft, LoadTotals& totals, Printer& print) {
  print.line("Aircraft sheet (AIRCRAFT.dat)");
  totals = LoadTotals{};
  aircraft.reader.skipSpace();
  const std::uint64_t countAt = aircraft.reader.offset();
  const std::optional<std::int32_t> read = aircraft.reader.readInt();
  const Place countPlace = aircraft.map.placeAt(countAt);
  std::int32_t count = 0;
  if (!read) {
    print.note(aircraft, aircraft.map.placeAt(aircraft.reader.offset()),
               "the item count is missing (" + stopText(aircraft, aircraft.reader.offset()) +
                   "): no item is read");
  } else {
    count = *read;
    const std::string text = aircraft.map.quote(countAt, aircraft.reader.offset());
    const std::size_t digits = text[1] == '+' || text[1] == '-' ? 2 : 1;
    const int base = text.size() > digits + 2 && text[digits] == '0'
                         ? ((text[digits + 1] == 'x' || text[digits + 1] == 'X') ? 16 : 8)
                         : 10;
    const char* baseName = base == 16 ? "hexadecimal" : base == 8 ? "octal" : "decimal";
    const std::string items = std::to_string(count) + (count == 1 ? " item" : " items");
    print.line("  " + Printer::location(aircraft, countPlace) + "  count " + text + ": " +
               baseName + ", " + items);
    if (base != 10) {
      print.note(aircraft, countPlace, "the count " + text + " is " + baseName + ": " + items);
    }
    if (countWraps(text, base)) {
      print.note(aircraft, countPlace,
                 "the count " + text + " does not fit in 32 bits and wraps to " +
                     std::to_string(count));
    }
    if (count <= 0) {
      print.note(aircraft, countPlace, "a count of " + std::to_string(count) + " reads no item");
    }
    aircraft.reader.skipSpace();
  }
  LoadItem item;
  for (std::int32_t i = 0; i < count; ++i) {
    if (aircraft.reader.exhausted()) {
      const std::uint64_t at = aircraft.reader.offset();
      const auto repeats = static_cast<std::uint64_t>(count - i);
      addItemRepeatedly(totals, item, repeats);
      const Place place = aircraft.map.placeAt(at);
      print.line(itemLine(aircraft, place,
                          ("items " + std::to_string(i + 1) + " to " + std::to_string(count) +
                           " (" + std::to_string(repeats) + ")")
                              .c_str(),
                          item, totals));
      print.note(aircraft, place,
                 stopText(aircraft, at) + " after " + std::to_string(i) + " of " +
                     counted(static_cast<std::uint64_t>(count), "item") + ": " +
                     (i == 0 ? "all are items of weight and arm 0"
                             : "the other " + std::to_string(repeats) + " repeat item " +
                                   std::to_string(i) + " (" + weightText(item.weight) + " lb at " +
                                   armText(item.arm) + " in)"));
      break;
    }
    std::uint64_t weightAt = 0;
    std::uint64_t armAt = 0;
    const std::string label = "item " + std::to_string(i + 1);
    const std::optional<double> weight = readNumber(aircraft, weightAt);
    const Place place = aircraft.map.placeAt(weightAt);
    if (weight) {
      item.weight = *weight;
      if (const std::optional<double> arm = readNumber(aircraft, armAt)) {
        item.arm = *arm;
        aircraft.reader.skipSpace();
      } else {
        print.note(aircraft, aircraft.map.placeAt(armAt),
                   label + "'s arm does not convert at " + aircraft.map.wordAt(armAt) +
                       ": the arm " + armText(item.arm) + " before it is used");
      }
    } else {
      print.note(aircraft, place,
                 aircraft.map.wordAt(weightAt) + " is not a number: " + label +
                     " repeats the item before it");
    }
    addItem(totals, item);
    print.line(itemLine(aircraft, place, label.c_str(), item, totals));
  }
  aircraft.reader.skipSpace();
  const std::uint64_t restAt = aircraft.reader.offset();
  const std::uint64_t left = countNumbersLeft(aircraft.reader);
  if (left > 0) {
    print.note(aircraft, aircraft.map.placeAt(restAt),
               counted(left, "number") + (left == 1 ? " is" : " are") +
                   " not read: the count asks for " +
                   counted(static_cast<std::uint64_t>(count < 0 ? 0 : count), "item"));
  }
  print.line("  empty: " + totalsText(totals));
  print.line("");
}

void inspectFlight(Input& flight, LoadTotals& totals, Printer& print) {
  print.line("Flight sheet (FLIGHT.dat)");
  for (int i = 1;; ++i) {
    std::uint64_t weightAt = 0;
    std::uint64_t armAt = 0;
    const std::optional<double> weight = readNumber(flight, weightAt);
    std::optional<double> arm;
    if (weight) arm = readNumber(flight, armAt);
    if (weight && arm) {
      const LoadItem item{*weight, *arm};
      addItem(totals, item);
      print.line(itemLine(flight, flight.map.placeAt(weightAt),
                          ("item " + std::to_string(i)).c_str(), item, totals));
      continue;
    }
    // Quoted from where the failed number began: a sign or point before the failure is taken.
    const std::uint64_t stopAt = weight ? armAt : weightAt;
    const Place weightPlace = flight.map.placeAt(weightAt);
    if (flight.map.endsAt(stopAt)) {
      if (weight) {
        print.note(flight, weightPlace,
                   "the lone last number " + formatFixed(*weight, 1) + " is not added");
      }
      break;
    }
    const Place place = flight.map.placeAt(stopAt);
    const std::string word = flight.map.wordAt(stopAt);
    const std::uint64_t left = countNumbersLeft(flight.reader);
    print.note(flight, place,
               "reading stopped at " + word + ": the sheet ends here" +
                   (weight ? ", and the weight " + formatFixed(*weight, 1) + " before it is not added"
                           : "") +
                   "; " + counted(left, "number") + " after it " + (left == 1 ? "is" : "are") +
                   " not read");
    break;
  }
  print.line("  gross: " + totalsText(totals));
  print.line("");
}

void printOutcome(Printer& print, const CgEnvelope& envelope, const LoadTotals& gross,
                  const Classification& outcome) {
  print.line("Outcome");
  print.line("  gross weight " + weightText(gross.weight) + " lb, CG " + armText(gross.cg) +
             " in");
  if (outcome.condition == LoadingCondition::OVER_GROSS) {
    print.line("  over the maximum gross weight " + weightText(envelope.maxGrossWeight) +
               " lb by " + weightText(gross.weight - envelope.maxGrossWeight) +
               " lb: the CG limits are not evaluated");
  } else {
    print.line("  limits at " + weightText(gross.weight) + " lb: FWD " +
               armText(outcome.limits.fwd) + " in, AFT " + armText(outcome.limits.aft) + " in");
    print.line("  margins: " + armText(gross.cg - outcome.limits.fwd) +
               " in aft of the forward limit, " + armText(outcome.limits.aft - gross.cg) +
               " in forward of the aft limit");
  }
  print.line("  weight that can still be added: " +
             weightText(envelope.maxGrossWeight - gross.weight) + " lb");
  print.line(std::string("  condition: ") + conditionName(outcome.condition));
}

}  // namespace

int inspectDirectory(const std::string& dir, const std::string& svgPath, std::FILE* out) {
  Input inputs[] = {{kModelFileName, {}, {}}, {kAircraftFileName, {}, {}}, {kFlightFileName, {}, {}}};
  bool opened = true;
  for (Input& input : inputs) {
    const std::string path = dir + "/" + input.name;
    if (!input.reader.open(path.c_str()) || !input.map.open(path)) {
      printOpenError(out, input.name);
      opened = false;
    }
  }
  if (!opened) return kInspectFileError;

  Printer print(out);
  const CgEnvelope envelope = inspectEnvelope(inputs[0], print);
  LoadTotals totals;
  inspectAircraft(inputs[1], totals, print);
  const LoadTotals empty = totals;
  inspectFlight(inputs[2], totals, print);
  const Classification outcome = evaluateLoading(envelope, totals);
  printOutcome(print, envelope, totals, outcome);

  if (!svgPath.empty()) {
    const std::string svg = envelopeChart(envelope, empty, totals, outcome);
    std::FILE* file = std::fopen(svgPath.c_str(), "w");
    const bool written = file != nullptr &&
                         std::fwrite(svg.data(), 1, svg.size(), file) == svg.size() &&
                         std::fclose(file) == 0;
    if (!written) {
      std::fprintf(out, "Error writing file: %s - no chart!\n", svgPath.c_str());
      return kInspectFileError;
    }
  }
  return print.notes() > 0 ? kInspectNotes : kInspectClean;
}

int inspectMain(int argc, const char* const* argv, std::FILE* out) {
  std::string svgPath;
  std::string dir = ".";
  bool haveDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, out);
      std::fputs(
          "Shows how tolvane reads MODEL.dat, AIRCRAFT.dat and FLIGHT.dat in DIR (default: the\n"
          "current directory), with a FILE:LINE:COLUMN note at every surprising point, and the\n"
          "outcome with its margins. --svg FILE also charts the envelope and the loading.\n"
          "Exit status: 0 no notes, 1 notes, 2 a file could not be opened or written,\n"
          "64 a bad command line.\n",
          out);
      return kInspectClean;
    }
    if (arg == "--svg" && i + 1 < argc && svgPath.empty()) {
      svgPath = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && !haveDir) {
      dir = arg;
      haveDir = true;
    } else {
      std::fputs(kUsage, out);
      return kInspectUsage;
    }
  }
  return inspectDirectory(dir, svgPath, out);
}

}  // namespace tolvane
