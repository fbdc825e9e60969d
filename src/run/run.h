// The run: one pass from creating the result file to the exit status.
#ifndef TOLVANE_RUN_RUN_H_
#define TOLVANE_RUN_RUN_H_

#include <cstdio>
#include <string>

#include "balance/number_reader.h"
#include "report/error_text.h"
#include "report/result_file.h"

namespace tolvane {

// The exit status of a run.
// DO NOT CHANGE THESE VALUES: scripts around the program act on them.
// An input that opened but could not be read to its end ends the run with its own code too.
using RunStatus = int;
inline constexpr RunStatus kCompleted = 0;          // whatever the loading condition
inline constexpr RunStatus kResultNotCreated = 1;   // also: the result file is incomplete, or
                                                    // memory ran out
inline constexpr RunStatus kModelNotOpened = 2;     // and neither later input failed
inline constexpr RunStatus kAircraftNotOpened = 3;  // and "FLIGHT.dat" opened
inline constexpr RunStatus kFlightNotOpened = 4;

// Runs the program in the current directory, printing the report on `console`.
RunStatus run(std::FILE* console);

// The phases of a run whose files all opened: reads the envelope and the two sheets, closing
// each when read, prints the report on `console` and writes the records from EMPTY on.
// Returns kCompleted, or the code of an input that could not be read to its end: the run then
// stops after that file's phase, and writes no record computed from it.
RunStatus runPhases(NumberReader& model, NumberReader& aircraft, NumberReader& flight,
                    ResultWriter& result, std::FILE* console);

// "Error opening file: <name> for writing - abort!" and "... for reading - abort!", each a
// line of its own.
void printCreateError(std::FILE* console, const char* fileName);
void printOpenError(std::FILE* console, const char* fileName);
// "Error reading file: <name> - abort!"
void printReadError(std::FILE* console, const char* fileName);

// Arguments change nothing: the run reads its three files in the current directory whatever
// they say. With any, says so on `diagnostics` (standard error), where the report and the
// result file cannot take it, so that "tolvane flights" does not pass for a report on flights.
void warnOfArguments(std::FILE* diagnostics, int argc);

}  // namespace tolvane

#endif  // TOLVANE_RUN_RUN_H_
