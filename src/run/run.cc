#include "run/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "report/console_report.h"
#include "report/identity.h"
#include "report/result_file.h"

namespace tolvane {
namespace {

// addUpAircraftSheet into `totals`, then the EMPTY record. Returns false, writing no record,
// when the sheet could not be read to its end: totals from part of a sheet are not its totals.
bool readAircraftSheet(NumberReader& aircraft, LoadTotals& totals, ResultWriter& result) {
  totals = addUpAircraftSheet(aircraft);
  if (aircraft.failed()) return false;
  result.writeEmpty(totals.weight, totals.cg);
  return true;
}

// addUpFlightSheet, then the GROSS record; false, writing no record, as readAircraftSheet.
bool readFlightSheet(NumberReader& flight, LoadTotals& totals, ResultWriter& result) {
  addUpFlightSheet(flight, totals);
  if (flight.failed()) return false;
  result.writeGross(totals.weight, totals.cg);
  return true;
}

// evaluateLoading, then the LIMITS and CONDITION records.
Classification classifyLoading(const CgEnvelope& envelope, const LoadTotals& totals,
                               ResultWriter& result) {
  const Classification outcome = evaluateLoading(envelope, totals);
  result.writeLimits(outcome.condition, outcome.limits.fwd, outcome.limits.aft);
  result.writeCondition(outcome.condition);
  return outcome;
}

void printLine(std::FILE* console, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), console);
}

// Closes the result file; a file that did not receive every record is not a success.
RunStatus finish(ResultWriter& result, RunStatus status, std::FILE* console) {
  if (!result.close()) {
    printLine(console,
              std::string("Error writing file: ") + kResultFileName + " - results incomplete!\n");
    if (status == kCompleted) status = kResultNotCreated;
  }
  return status;
}

// True when "loadrep.out" is a plain file that is also one of the inputs, under another name or
// through a link: creating it would empty that input, which would then read as empty.
bool resultIsAnInput() {
  struct stat result {};
  if (stat(kResultFileName, &result) != 0 || !S_ISREG(result.st_mode)) return false;
  for (const char* name : {kModelFileName, kAircraftFileName, kFlightFileName}) {
    struct stat input {};
    if (stat(name, &input) == 0 && input.st_dev == result.st_dev && input.st_ino == result.st_ino) {
      return true;
    }
  }
  return false;
}

}  // namespace

void printCreateError(std::FILE* console, const char* fileName) {
  printLine(console, std::string("Error opening file: ") + fileName + " for writing - abort!\n");
}

void printOpenError(std::FILE* console, const char* fileName) {
  printLine(console, openErrorText(fileName) + "\n");
}

void printReadError(std::FILE* console, const char* fileName) {
  printLine(console, readErrorText(fileName) + "\n");
}

RunStatus run(std::FILE* console) {
  RunStatus status = kCompleted;
  ResultWriter result;
  if (resultIsAnInput() || !result.create()) {
    printCreateError(console, kResultFileName);
    return kResultNotCreated;
  }
  result.writeHeader();

  NumberReader model;
  NumberReader aircraft;
  NumberReader flight;
  struct Input {
    NumberReader& reader;
    const char* name;
    RunStatus failure;
  };
  // All three are tried, so the status ends as the code of the last one that failed.
  const Input inputs[] = {{model, kModelFileName, kModelNotOpened},
                          {aircraft, kAircraftFileName, kAircraftNotOpened},
                          {flight, kFlightFileName, kFlightNotOpened}};
  std::uint64_t resultDevice = 0;
  std::uint64_t resultInode = 0;
  const bool resultKnown = result.fileId(resultDevice, resultInode);
  for (const Input& input : inputs) {
    bool opened = input.reader.open(input.name);
    // An input that is the result file (a link to "loadrep.out", dangling until the file was
    // created) would read this run's own records as its sheet: it is a file that did not open.
    if (opened && resultKnown && input.reader.sameFile(resultDevice, resultInode)) {
      input.reader.close();
      opened = false;
    }
    result.writeOpenStatus(input.name, opened);
    if (!opened) {
      printOpenError(console, input.name);
      status = input.failure;
    }
  }
  if (status != kCompleted) return finish(result, status, console);
  return finish(result, runPhases(model, aircraft, flight, result, console), console);
}

RunStatus runPhases(NumberReader& model, NumberReader& aircraft, NumberReader& flight,
                    ResultWriter& result, std::FILE* console) {
  // A read error ends a sheet early: what was read of it must not pass for the whole file.
  const auto readFailure = [console](const char* fileName, RunStatus code) {
    printReadError(console, fileName);
    return code;
  };
  const CgEnvelope envelope = readEnvelope(model);
  if (model.failed()) return readFailure(kModelFileName, kModelNotOpened);
  model.close();
  ConsoleReport report(console);
  report.printBanner();
  report.printEnvelope(envelope);
  report.printReportHeading();

  LoadTotals totals;
  if (!readAircraftSheet(aircraft, totals, result)) {
    return readFailure(kAircraftFileName, kAircraftNotOpened);
  }
  aircraft.close();
  report.printEmpty(totals);

  if (!readFlightSheet(flight, totals, result))
    return readFailure(kFlightFileName, kFlightNotOpened);
  flight.close();
  report.printGross(totals);

  const Classification outcome = classifyLoading(envelope, totals, result);
  report.printOutcome(outcome, totals, envelope);
  return kCompleted;
}

void warnOfArguments(std::FILE* diagnostics, int argc) {
  if (argc <= 1) return;
  std::fputs(
      "tolvane takes no arguments: it reads MODEL.dat, AIRCRAFT.dat and FLIGHT.dat in the "
      "current directory\n",
      diagnostics);
}

}  // namespace tolvane
