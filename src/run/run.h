// The run: one pass from creating the result file to the exit status.
#ifndef TOLVANE_RUN_RUN_H_
#define TOLVANE_RUN_RUN_H_

#include <cstdio>

#include "balance/number_reader.h"
#include "report/result_file.h"

namespace tolvane {

// The exit status of a run.
// DO NOT CHANGE THESE VALUES: scripts around the program act on them.
using RunStatus = int;
inline constexpr RunStatus kCompleted = 0;           // whatever the loading condition
inline constexpr RunStatus kResultNotCreated = 1;    // also: the result file is incomplete
inline constexpr RunStatus kModelNotOpened = 2;      // and neither later input failed
inline constexpr RunStatus kAircraftNotOpened = 3;   // and "FLIGHT.dat" opened
inline constexpr RunStatus kFlightNotOpened = 4;

// Runs the program in the current directory, printing the report on `console`.
RunStatus run(std::FILE* console);

// The phases of a run whose files all opened: reads the envelope and the two sheets, closing
// each when read, prints the report on `console` and writes the records from EMPTY on.
void runPhases(NumberReader& model, NumberReader& aircraft, NumberReader& flight,
               ResultWriter& result, std::FILE* console);

// "Error opening file: <name> for writing - abort!" and "... for reading - abort!".
void printCreateError(std::FILE* console, const char* fileName);
void printOpenError(std::FILE* console, const char* fileName);

// Opens /dev/null on each of standard input, output and error that is closed, so that no file
// the run opens can take their place and receive the report.
void reopenClosedStandardStreams();

}  // namespace tolvane

#endif  // TOLVANE_RUN_RUN_H_
