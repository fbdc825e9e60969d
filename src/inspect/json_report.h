// The report of tolvane-inspect as one JSON document, for scripts and flight-bag apps: the same
// facts as the text, as data. Numbers are JSON numbers that read back to the same double; a
// value that is not finite is null, with its text ("nan", "inf", "-inf") beside it.
#ifndef TOLVANE_INSPECT_JSON_REPORT_H_
#define TOLVANE_INSPECT_JSON_REPORT_H_

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/findings.h"

namespace tolvane {

// Written with nlohmann/json, one value at a time: each number, item, envelope, outcome, note
// and string is the library's own serialization; only the brackets and commas that hold them
// together are written here. The fields are documented in tolvane-inspect(1).
class JsonReport : public FindingsWriter {
 public:
  // The version of the document's fields, "schemaVersion". DO NOT CHANGE a field's meaning
  // without raising it: scripts read the document by these names.
  static constexpr int kSchemaVersion = 3;
  // The notes listed in "notes"; the rest are only counted, in "notesNotListed", so that a
  // file made of millions of surprises still has a report of bounded memory.
  static constexpr std::size_t kListedNotes = 10000;

  // Writes on `out` as the facts arrive, so that memory does not grow with a sheet.
  JsonReport(std::FILE* out, Wording words, std::string directory);

  bool wantsTexts() const override { return true; }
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
  // Completes the document, whatever was written so far, with the exit status. Returns false
  // when it did not reach its reader in full.
  bool finish(int status);

 protected:
  void writeNote(NoteKind kind, const char* file, TextPlace place,
                 const std::string& text) override;

 private:
  // An object or array of the document not yet closed.
  struct Open {
    char closer;           // '}' or ']'
    bool filled;           // has a member or element: the next one follows a comma
    std::string_view key;  // the member it is the value of; a string literal
  };

  void write(std::string_view text);
  // Writes the document's first members, once.
  void begin();
  // Closes what is open deeper than `depth`; depth 0 is the document itself.
  void closeTo(std::size_t depth);
  // Starts the member `key` of the object open at `depth`: its value is written next.
  void member(std::size_t depth, std::string_view key);
  // Starts the next element of the array `key`, a member of the object at `depth`: opened by
  // its first element, and closed by the next member of that object.
  void element(std::size_t depth, std::string_view key);
  // Whether a file of "files" is open: the facts of a file have their place only there.
  bool inFile() const;
  // The members of the assessment, in the document's order.
  void stations(const Assessment& assessment);
  void limits(const Assessment& assessment);
  void outcome(const Loading& takeoff);
  // The landing after the burn plan, and "burns", its legs.
  void landing(const Assessment& assessment);
  void room(const Room& room);
  void loadings(const std::vector<LoadingCheck>& checks);
  // The profile's envelopes, each with the loadings against it, and MODEL.dat's against the
  // first.
  void envelopes(const Assessment& assessment);
  void verdict(const Assessment& assessment);
  // Every way back within limits, smallest first: written whenever the verdict is.
  void waysBack(const Assessment& assessment);

  std::FILE* out_;
  std::string directory_;
  std::vector<Open> open_;  // from the document inward: at most four deep
  bool begun_ = false;
  bool filesBegun_ = false;
  std::vector<std::string> listedNotes_;  // each already serialized
  std::vector<std::string> errors_;       // each already serialized
  std::string verdict_;                   // serialized, once known
};

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_JSON_REPORT_H_
