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
#include "checks/assess.h"
#include "checks/notes.h"
#include "checks/profile.h"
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

// "empty" and "gross": the totals of AIRCRAFT.dat and FLIGHT.dat, as the text and the JSON
// document name them.
const char* totalsName(InputFile sheet);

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
  // The flight sheet is made from the load file `name` (--load), not read from FLIGHT.dat:
  // told before the files are read, for the forms that name where the sheet comes from.
  virtual void flightFrom(const std::string& name) { loadFile_ = name; }
  // The load file the flight sheet is made from; empty when it is FLIGHT.dat.
  const std::string& loadFile() const { return loadFile_; }

  // `file` is now read.
  virtual void beginFile(InputFile file) = 0;
  virtual void envelopeNumber(const EnvelopeNumber& number) = 0;
  // The envelope as read, once MODEL.dat has given every number it has.
  virtual void envelope(const CgEnvelope& envelope) = 0;
  virtual void count(const CountSeen& count) = 0;
  virtual void items(const ItemsSeen& items) = 0;
  // Where the file being read stopped; for a sheet, its totals (totalsName).
  virtual void stop(InputFile file, const StopSeen& stop) = 0;
  virtual void sheetTotals(InputFile sheet, const LoadTotals& totals) = 0;
  // An error line, as tolvane prints it: "Error reading file: FLIGHT.dat - abort!".
  virtual void error(const std::string& line) = 0;
  // The aircraft's profile, as read from `file`, before the input files.
  virtual void profile(const char* file, const Profile& profile) = 0;
  // What the checks find once the files are read: what each station holds, the takeoff, the
  // landing, the rooms, the loadings checked with the notes they call for, and the overall
  // verdict, which comes first in what a pilot reads. With a refused burn, only the stations.
  virtual void assessment(const Assessment& assessment) = 0;

 protected:
  virtual void writeNote(NoteKind kind, const char* file, TextPlace place,
                         const std::string& text) = 0;

 private:
  Wording words_;
  std::string loadFile_;
  int notes_ = 0;
  int readingNotes_ = 0;
};

// Every fact to two writers: the text or JSON on the console, and the load sheet beside it.
class BothWriters : public FindingsWriter {
 public:
  BothWriters(FindingsWriter& first, FindingsWriter& second)
      : FindingsWriter(first.words()), first_(first), second_(second) {}
  bool wantsTexts() const override { return first_.wantsTexts() || second_.wantsTexts(); }
  void flightFrom(const std::string& name) override;
  void beginFile(InputFile file) override;
  void envelopeNumber(const EnvelopeNumber& number) override;
  void envelope(const CgEnvelope& envelope) override;
  void count(const CountSeen& count) override;
  void items(const ItemsSeen& items) override;
  void stop(InputFile file, const StopSeen& stop) override;
  void sheetTotals(InputFile sheet, const LoadTotals& totals) override;
  void error(const std::string& line) override;
  void profile(const char* file, const Profile& profile) override;
  void assessment(const Assessment& assessment) override;

 protected:
  void writeNote(NoteKind kind, const char* file, TextPlace place,
                 const std::string& text) override;

 private:
  FindingsWriter& first_;
  FindingsWriter& second_;
};

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_FINDINGS_H_
