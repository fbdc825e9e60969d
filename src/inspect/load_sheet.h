// The load sheet of tolvane-inspect: one self-contained HTML page to print, sign and keep with
// the flight, with every item, the totals, the chart and the verdict.
#ifndef TOLVANE_INSPECT_LOAD_SHEET_H_
#define TOLVANE_INSPECT_LOAD_SHEET_H_

#include <ctime>
#include <string>

#include "inspect/findings.h"

namespace tolvane {

class LoadSheet : public FindingsWriter {
 public:
  // The sheet of the aircraft in `directory`, made at `madeAt`, as the local time says it.
  LoadSheet(Wording words, std::string directory, std::time_t madeAt);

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
  // The whole page, with `chart`, an SVG document, drawn inline.
  std::string document(const std::string& chart) const;

 protected:
  void writeNote(const char* file, TextPlace place, const std::string& text) override;

 private:
  std::string directory_;
  std::time_t madeAt_;
};

// "2026-12-15T11:47:49+01:00": `time` in the local time zone, with its offset (ISO 8601).
std::string localTimeText(std::time_t time);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_LOAD_SHEET_H_
