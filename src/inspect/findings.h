// What tolvane-inspect finds in the input files, fact by fact in reading order, and the writer
// that each form of its report implements: the text, the load sheet and the JSON document are
// written from the same facts, so they can never disagree.
#ifndef TOLVANE_INSPECT_FINDINGS_H_
#define TOLVANE_INSPECT_FINDINGS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/text_place.h"
#include "inspect/planner.h"
#include "inspect/profile.h"
#include "inspect/verdict.h"
#include "inspect/wording.h"

namespace tolvane {

// One number as a file gives it.
struct NumberSeen {
  TextPlace place;        // where it begins
  std::string_view text;  // as written, when the writer asks for texts (wantsTexts); valid only
                          // during the call. A text longer than the reader keeps begins "..."
  double value = 0.0;
};

// A number of MODEL.dat and the envelope field it went to.
struct EnvelopeNumber {
  NumberSeen number;
  const char* field = "";  // as CgEnvelope names it: "minGrossWeight"
  int record = 0;          // from 1
  bool weight = false;     // the record's weight, else its CG
};

// The item count of AIRCRAFT.dat as read.
struct CountSeen {
  TextPlace place;
  std::string quoted;  // the text, quoted as a note quotes it: "\"010\""
  int base = 10;       // 8, 10 or 16
  std::int32_t value = 0;
  bool wrapped = false;  // did not fit in 32 bits
};

// Items of a sheet read alike: one item read in full, or a run of items that reused the
// weight or arm before them.
struct ItemsSeen {
  enum Kind {
    kRead,      // one item, both numbers read
    kFailed,    // items whose weight or arm did not convert: each keeps what was before it
    kRepeated,  // the sheet ended before the count did: each repeats the last item
  };
  Kind kind = kRead;
  std::int64_t first = 1;  // item numbers, from 1
  std::int64_t last = 1;
  TextPlace place;                   // where the first of them begins
  LoadItem item;                     // the weight and arm of the last of them
  LoadTotals totals;                 // after the last
  NumberSeen weight;                 // kRead only
  NumberSeen arm;                    // kRead only
  const Station* station = nullptr;  // a flight item's station in the profile, if it has one
};

// Where a file stopped being read, and why, in words: "the file ends", "reading stopped at
// \"bags\"", "all 3 items are read".
struct StopSeen {
  TextPlace place;
  std::string how;
};

// The three input files, in the order they are read.
enum class InputFile { kModel, kAircraft, kFlight };
// "MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"
const char* inputFileName(InputFile file);

// What a note is about: a code that stays the same whatever its words, for scripts ("kind" in
// the JSON document). DO NOT CHANGE a code's text: scripts act on them.
enum class NoteKind {
  kNumberOutOfRange,     // "number-out-of-range": a number beyond the double range
  kEnvelopeStopped,      // "envelope-stopped": MODEL.dat stops being read before a field
  kEnvelopeFieldTwice,   // "envelope-field-twice": a later record gives a field again
  kEnvelopeBuiltIn,      // "envelope-built-in": a field keeps its built-in value
  kEnvelopeWeights,      // "envelope-weights": the minimum above the maximum, or a break
                         // weight above it
  kEnvelopeLimitsCross,  // "envelope-limits-cross": the forward limit aft of the aft limit
  kEnvelopeSwapped,      // "envelope-swapped": every weight below every CG
  kUnits,                // "units": a CG many envelope widths outside every limit
  kCountNotRead,         // "count-not-read": AIRCRAFT.dat has no count
  kCountBase,            // "count-base": the count is octal or hexadecimal
  kCountWrapped,         // "count-wrapped": the count does not fit in 32 bits
  kCountReadsNoItem,     // "count-reads-no-item": a count of 0 or less
  kItemsNotRead,         // "items-not-read": aircraft items whose numbers do not convert
  kItemsRepeated,        // "items-repeated": the sheet ends before the count does
  kItemsAcrossLines,     // "items-across-lines": an item's numbers on two lines, or two
                         // items on one
  kNumbersLeft,          // "numbers-left": numbers after the envelope's six records or
                         // the counted items
  kLoneNumber,           // "lone-number": FLIGHT.dat ends in a weight without an arm
  kSheetStopped,         // "sheet-stopped": FLIGHT.dat stops at what is not a number
  kBurnBeyondSheet,      // "burn-beyond-sheet": more is burnt than the sheet holds there
  kProfile,              // "profile": a fault in PROFILE.toml
  kItemNoStation,        // "item-no-station": a flight item at no station of the profile
  kBelowMinimum,         // "below-minimum": a loading below the minimum gross weight
};
const char* noteKindCode(NoteKind kind);

// A loading, gross or landing, with its verdict.
struct LoadingSeen {
  const char* what = "gross";  // or "landing"
  LoadTotals totals;
  Classification outcome;
  Margins margins;
  bool belowMinimum = false;  // below the minimum gross weight: outside what the envelope covers
};

// A loading the profile asks to check, with the weight limit it sets for it: zero fuel (the
// loading without the fuel stations' items), ramp (takeoff and the fuel to taxi), takeoff and
// landing.
struct LoadingCheck {
  enum Which { kZeroFuel, kRamp, kTakeoff, kLanding };
  Which which = kTakeoff;
  LoadingSeen loading;
  std::optional<double> maxWeight;  // the profile's maximum for this loading, if it sets one
  bool againstEnvelope = true;      // false for the ramp, which may lie above the envelope
  // Zero fuel without a fuel station in the profile: the whole sheet, held only to its maximum
  // (the takeoff's check holds it to the envelope).
  bool wholeSheet = false;
};
// "zero fuel", "ramp", "takeoff", "landing"; and the JSON's "zeroFuel", ...
const char* loadingName(LoadingCheck::Which which);
const char* loadingKey(LoadingCheck::Which which);
// Whether the check passes: within the envelope where held to it, and not over its maximum.
bool checkPasses(const LoadingCheck& check);
// Whether the checks say more than the takeoff and landing boxes do: a zero fuel or ramp
// loading, or a maximum weight.
bool addsToOutcome(const std::vector<LoadingCheck>& checks);

// The writer of one form of the report. The reading calls it in reading order; a file that is
// not read to its end ends the calls with error(). Each writer has its own way to complete.
class FindingsWriter {
 public:
  explicit FindingsWriter(Wording words) : words_(std::move(words)) {}
  virtual ~FindingsWriter() = default;
  FindingsWriter(const FindingsWriter&) = delete;
  FindingsWriter& operator=(const FindingsWriter&) = delete;

  const Wording& words() const { return words_; }
  // The notes so far: a surprising point at `place` of `file`.
  int notes() const { return notes_; }
  // The notes on how the files were read: all but those on a loading's weight.
  int readingNotes() const { return readingNotes_; }
  void note(NoteKind kind, const char* file, TextPlace place, const std::string& text) {
    ++notes_;
    if (kind != NoteKind::kBelowMinimum) ++readingNotes_;
    writeNote(kind, file, place, text);
  }
  // Whether NumberSeen texts are wanted: the reader keeps them only while they are asked for.
  virtual bool wantsTexts() const { return false; }

  // `file` is now read.
  virtual void beginFile(InputFile file) = 0;
  virtual void envelopeNumber(const EnvelopeNumber& number) = 0;
  // The envelope as read, once MODEL.dat has given every number it has.
  virtual void envelope(const CgEnvelope& envelope) = 0;
  virtual void count(const CountSeen& count) = 0;
  virtual void items(const ItemsSeen& items) = 0;
  // Where the file being read stopped; for a sheet, its totals ("empty" or "gross").
  virtual void stop(const char* file, const StopSeen& stop) = 0;
  virtual void sheetTotals(const char* what, const LoadTotals& totals) = 0;
  virtual void outcome(const CgEnvelope& envelope, const LoadingSeen& gross) = 0;
  virtual void landing(const CgEnvelope& envelope, const LoadingSeen& landing,
                       const Burn& burn) = 0;
  virtual void room(const Room& room) = 0;
  // An error line, as tolvane prints it: "Error reading file: FLIGHT.dat - abort!".
  virtual void error(const std::string& line) = 0;
  // The aircraft's profile, as read from `file`, before the input files.
  virtual void profile(const char* file, const Profile& profile) = 0;
  // The loadings the profile asks to check, once the planner has the landing.
  virtual void loadings(const std::vector<LoadingCheck>& checks) = 0;
  // The weight the flight sheet loads at each station of the profile, once it is read.
  virtual void stations(const Profile& profile, const std::vector<double>& weights) = 0;
  // The overall verdict of the run, once every loading is checked: it comes first in what a
  // pilot reads.
  virtual void verdict(const Verdict& verdict) = 0;

 protected:
  virtual void writeNote(NoteKind kind, const char* file, TextPlace place,
                         const std::string& text) = 0;

 private:
  Wording words_;
  int notes_ = 0;
  int readingNotes_ = 0;
};

// Every fact to two writers: the text or JSON on the console, and the load sheet beside it.
class BothWriters : public FindingsWriter {
 public:
  BothWriters(FindingsWriter& first, FindingsWriter& second)
      : FindingsWriter(first.words()), first_(first), second_(second) {}
  bool wantsTexts() const override { return first_.wantsTexts() || second_.wantsTexts(); }
  void beginFile(InputFile file) override;
  void envelopeNumber(const EnvelopeNumber& number) override;
  void envelope(const CgEnvelope& envelope) override;
  void count(const CountSeen& count) override;
  void items(const ItemsSeen& items) override;
  void stop(const char* file, const StopSeen& stop) override;
  void sheetTotals(const char* what, const LoadTotals& totals) override;
  void outcome(const CgEnvelope& envelope, const LoadingSeen& gross) override;
  void landing(const CgEnvelope& envelope, const LoadingSeen& landing, const Burn& burn) override;
  void room(const Room& room) override;
  void error(const std::string& line) override;
  void profile(const char* file, const Profile& profile) override;
  void stations(const Profile& profile, const std::vector<double>& weights) override;
  void loadings(const std::vector<LoadingCheck>& checks) override;
  void verdict(const Verdict& verdict) override;

 protected:
  void writeNote(NoteKind kind, const char* file, TextPlace place,
                 const std::string& text) override;

 private:
  FindingsWriter& first_;
  FindingsWriter& second_;
};

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_FINDINGS_H_
