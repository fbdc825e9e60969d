/*
 * Builds each line of the console report as a string and hands it to print, which writes it to the
 * stream given at construction. runPhases calls the methods in page order: banner, envelope and
 * heading once the envelope is read, then the empty line, the gross line and the outcome as each
 * becomes known. A sheet that cannot be read therefore leaves the earlier pieces already printed.
 */
#include "report/console_report.h"

#include <string>

#include "report/identity.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

const char* const kRule = "===============================================================\n";

}  // namespace

// Writes the bytes by their count and adds no line end, so each caller supplies its own; a percent
// sign in the text has no special meaning.
void ConsoleReport::print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out_);
}

void ConsoleReport::printBanner() {
  print(kRule);
  print("Tolvane Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
        "\n");
  print(std::string("Programmer: ") + kProgrammerName + "\n");
  print(std::string("Date of Last Mod: ") + kLastModified + "\n");
  print(kRule);
  print("\n");
}

// The limit is constant up to breakWeight, then runs straight to limitAtMax at maxGrossWeight.
// With a break at 1950 and a maximum of 2500 the text says below 1950.0, then between 1950.0 and
// 2500.0. A break at or above the maximum leaves no sloped part, so only the first two lines
// appear, naming 2500.0.
void ConsoleReport::printLimitSide(const char* name, const LimitSide& side, double maxGrossWeight,
                                   const char* betweenWord) {
  const bool sloped = side.breakWeight < maxGrossWeight;
  print("  For Aircraft Gross Weights below " +
        formatFixed(sloped ? side.breakWeight : maxGrossWeight, 1) + " lb:\n");
  print(std::string("    ") + name + " CG Limit is " + formatFixed(side.limit, 2) +
        "\" aft of the datum.\n");
  if (!sloped) return;
  print(std::string("  For Aircraft Gross ") + betweenWord + " between " +
        formatFixed(side.breakWeight, 1) + " lb and " + formatFixed(maxGrossWeight, 1) + " lb:\n");
  print(std::string("    ") + name + " CG Limit moves linearly from " + formatFixed(side.limit, 2) +
        "\" to " + formatFixed(side.limitAtMax, 2) + "\".\n");
}

void ConsoleReport::printEnvelope(const CgEnvelope& envelope) {
  print("This program computes the weight and balance for an aircraft\n");
  print("described by the following CG Envelope:\n");
  print("\n");
  print("Gross Weight Limitations:\n");
  print("  The minimum aircraft gross weight is " + formatFixed(envelope.minGrossWeight, 1) +
        " pounds.\n");
  print("  The maximum aircraft gross weight is " + formatFixed(envelope.maxGrossWeight, 1) +
        " pounds.\n");
  print("\n");
  print("Forward CG Limitations:\n");
  // The forward side's sloped line says "Weight" where the aft side's says "Weights".
  printLimitSide("FWD", fwdSide(envelope), envelope.maxGrossWeight, "Weight");
  print("\n");
  print("Aft CG Limitations:\n");
  printLimitSide("AFT", aftSide(envelope), envelope.maxGrossWeight, "Weights");
  print("\n");
}

void ConsoleReport::printReportHeading() {
  print(kRule);
  print("AIRCRAFT WEIGHT AND BALANCE REPORT                             \n");
  print(kRule);
  print("\n");
}

// The widths 5 and 6 are minimums: a CG of 7.5 is padded to " 7.50" and a weight of 950 to "
// 950.0", while longer numbers take the room they need.
void ConsoleReport::printEmpty(const LoadTotals& totals) {
  print("Your empty CG is " + formatFixed(totals.cg, 2, 5) + "\" at a gross weight of " +
        formatFixed(totals.weight, 1, 6) + " lb.\n");
  print("\n");
}

void ConsoleReport::printGross(const LoadTotals& totals) {
  print("Your gross CG is " + formatFixed(totals.cg, 2, 5) + "\" at a gross weight of " +
        formatFixed(totals.weight, 1, 6) + " lb.\n");
  print("\n");
}

void ConsoleReport::printOutcome(const Classification& outcome, const LoadTotals& totals,
                                 const CgEnvelope& envelope) {
  // Printed as pounds for OVER_GROSS and as inches for FWD_LOADED and AFT_LOADED; the SAFE case
  // does not use it.
  const double excess = exceedance(outcome, totals, envelope.maxGrossWeight);
  if (outcome.condition == LoadingCondition::OVER_GROSS) {
    print("*** DANGER *** OVERLOADED!\n");
    print("\n");
    print("Aircraft exceeds the max allowable gross weight by " + formatFixed(excess, 1, 6) +
          " lb.\n");
  } else {
    print("At this weight your CG Limits are FWD: " + formatFixed(outcome.limits.fwd, 2, 5) +
          "\" and AFT: " + formatFixed(outcome.limits.aft, 2, 5) + "\"\n");
  }
  print("\n");
  switch (outcome.condition) {
    case LoadingCondition::SAFE:
      print("*** SAFE ***\n");
      print("\n");
      print("Aircraft loaded within allowed weight and balance limits.\n");
      break;
    case LoadingCondition::FWD_LOADED:
      print("*** DANGER *** FORWARD LOADED!\n");
      print("\n");
      print("Aircraft exceeds the forward CG limit by " + formatFixed(excess, 2) + "\".\n");
      break;
    case LoadingCondition::AFT_LOADED:
      print("*** DANGER *** AFT LOADED!\n");
      print("\n");
      print("Aircraft exceeds the aft CG limit by " + formatFixed(excess, 2) + "\".\n");
      break;
    // The overload message was printed above in place of the limits line, so only the shared
    // trailer remains.
    case LoadingCondition::OVER_GROSS:
      break;
  }
  print("\n");
  print(kRule);
  print("\n");
}

}  // namespace tolvane
