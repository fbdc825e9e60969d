// The report that a completed run prints on the console, in four pieces printed as the run
// reaches them: introduction, empty line, gross line, outcome.
#ifndef TOLVANE_REPORT_CONSOLE_REPORT_H_
#define TOLVANE_REPORT_CONSOLE_REPORT_H_

#include <cstdio>
#include <string>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"

namespace tolvane {

// Prints to one stream and keeps nothing between calls; failed writes are not looked at.
class ConsoleReport {
 public:
  explicit ConsoleReport(std::FILE* out) : out_(out) {}

  // The rule, version, programmer and date lines.
  void printBanner();
  // The gross weight range and the forward and aft limit lines, each side in its two-line
  // (constant) or four-line (with a sloped segment) form.
  void printEnvelope(const CgEnvelope& envelope);
  // "AIRCRAFT WEIGHT AND BALANCE REPORT" between rules.
  void printReportHeading();
  // "Your empty CG is ..." and "Your gross CG is ...", each followed by a blank line.
  void printEmpty(const LoadTotals& totals);
  void printGross(const LoadTotals& totals);
  // The limits line or the overload message, the condition block and the trailer.
  void printOutcome(const Classification& outcome, const LoadTotals& totals,
                    const CgEnvelope& envelope);

 private:
  void print(const std::string& text);
  void printLimitSide(const char* name, const LimitSide& side, double maxGrossWeight,
                      const char* betweenWord);

  std::FILE* out_;
};

}  // namespace tolvane

#endif  // TOLVANE_REPORT_CONSOLE_REPORT_H_
