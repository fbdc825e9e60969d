// tolvane-inspect: reads the three input files exactly as tolvane does and shows how they were
// read, with a note at every point a pilot might not expect, and optionally charts the envelope.
#ifndef TOLVANE_INSPECT_INSPECT_H_
#define TOLVANE_INSPECT_INSPECT_H_

#include <cstdio>
#include <string>

namespace tolvane {

// Exit statuses of tolvane-inspect. DO NOT CHANGE THESE VALUES: scripts act on them.
inline constexpr int kInspectClean = 0;         // nothing surprising in the input
inline constexpr int kInspectNotes = 1;         // at least one note was printed
inline constexpr int kInspectFileError = 2;     // an input file did not open, or the chart
                                                // could not be written
inline constexpr int kInspectUsage = 64;        // a bad command line

// Inspects "MODEL.dat", "AIRCRAFT.dat" and "FLIGHT.dat" in `dir`, printing on `out`; writes
// the envelope chart to `svgPath` unless it is empty. Writes nothing in `dir`. Returns the
// exit status.
int inspectDirectory(const std::string& dir, const std::string& svgPath, std::FILE* out);

// The command line: "tolvane-inspect [--svg FILE] [DIR]", "--help". Returns the exit status.
int inspectMain(int argc, const char* const* argv, std::FILE* out);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_INSPECT_H_
