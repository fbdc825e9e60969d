// The report of tolvane-inspect as one JSON document, for scripts and flight-bag apps: the same
// facts as the text, as data. Numbers are JSON numbers that read back to the same double; a
// value that is not finite is null, with its text ("nan", "inf", "-inf") beside it.
#ifndef TOLVANE_INSPECT_JSON_REPORT_H_
#define TOLVANE_INSPECT_JSON_REPORT_H_

#include <cstdio>
#include <string>

#include "inspect/findings.h"

namespace tolvane {

class JsonReport : public FindingsWriter {
 public:
  // Writes on `out` as the facts arrive, so that memory does not grow with a sheet.
  JsonReport(std::FILE* out, Wording words, std::string directory);

  bool wantsTexts() const override { return true; }
  void beginFile(const char* file) override;
  void envelopeNumber(const EnvelopeNumber& number) override;
  void envelope(const CgEnvelope& envelope) override;
  void count(const CountSeen& count) override;
  void items(const ItemsSeen& items) override;
  void stop(const char* file, const StopSeen& stop) override;
  void sheetTotals(const char* what, const LoadTotals& totals) override;
  void outcome(const CgEnvelope& envelope, const LoadingSeen& gross) override;
  void landing(const CgEnvelope& envelope, const LoadingSeen& landing, const Burn& burn,
               double weight, double arm) override;
  void room(double arm, const Room& room) override;
  void error(const std::string& line) override;
  // Completes the document, whatever was written so far, with the exit status. Returns false
  // when it did not reach its reader in full.
  bool finish(int status);

 protected:
  void writeNote(const char* file, TextPlace place, const std::string& text) override;

 private:
  std::FILE* out_;
  std::string directory_;
};

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_JSON_REPORT_H_
