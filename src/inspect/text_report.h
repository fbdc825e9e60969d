// The text of tolvane-inspect: each number with its place and the field it went to, the items
// with their running totals, notes in the form editors jump to, and the outcome.
#ifndef TOLVANE_INSPECT_TEXT_REPORT_H_
#define TOLVANE_INSPECT_TEXT_REPORT_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "inspect/findings.h"
#include "inspect/listing.h"

namespace tolvane {

class TextReport : public FindingsWriter {
 public:
  // The report on the files of `directory`, as given, on `out`.
  TextReport(std::FILE* out, Wording words, std::string directory)
      : FindingsWriter(std::move(words)), out_(out), directory_(std::move(directory)) {}

  void beginFile(InputFile file) override;
  void envelopeNumber(const EnvelopeNumber& number) override;
  void envelope(const CgEnvelope& envelope) override;
  void count(const CountSeen& count) override;
  void items(const ItemsSeen& items) override;
  void stop(InputFile file, const StopSeen& stop) override;
  void sheetTotals(InputFile sheet, const LoadTotals& totals) override;
  void error(const std::string& text) override;
  void profile(const char* file, const Profile& profile) override;
  void assessment(const Assessment& assessment) override;
  // Writes the report, the verdict first. Returns false when the text did not reach its reader in
  // full (> /dev/full).
  bool finish();

 protected:
  void writeNote(NoteKind kind, const char* file, TextPlace place,
                 const std::string& text) override;

 private:
  void line(const std::string& text);
  // Prints the stretch of items not listed one by one, if there is one: before any other line.
  void flushStretch();
  void loading(const Assessment& assessment, const Loading& loading);
  // The sections of the assessment, in the order they are printed.
  void stations(const Assessment& assessment);
  // The profile's envelopes, the one flown marked, and how MODEL.dat's compares.
  void envelopes(const Assessment& assessment);
  void notesOn(const Assessment& assessment, LoadingKind loading);
  void loadings(const Assessment& assessment);
  void verdict(const Assessment& assessment);

  std::FILE* out_;
  std::string directory_;
  std::string verdict_;  // its lines, once known
  // The first notes on the reading, shown again with the verdict.
  static constexpr std::size_t kNotesWithVerdict = 5;
  std::vector<std::string> firstNotes_;
  std::string body_;          // the report after the verdict: its size is bounded, as items beyond
                              // the first are gathered into stretches
  const char* file_ = "";     // being read
  bool sectionDone_ = false;  // a section ended: a blank line comes before the next
  ItemStretch stretch_;       // the items of this sheet not listed one by one
};

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_TEXT_REPORT_H_
