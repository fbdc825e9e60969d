// tolvane-inspect: reads the three input files exactly as tolvane does and shows how they were
// read, with a note at every point a pilot might not expect, and optionally charts the envelope.
#ifndef TOLVANE_INSPECT_INSPECT_H_
#define TOLVANE_INSPECT_INSPECT_H_

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "checks/exit_status.h"
#include "checks/profile.h"
#include "inspect/files.h"
#include "inspect/findings.h"
#include "inspect/options.h"

namespace tolvane {

// Inspects "MODEL.dat", "AIRCRAFT.dat" and "FLIGHT.dat" in the options' directory, printing
// the text or JSON report on `out`, with the landing and rooms the options ask for; writes the
// chart and the load sheet (made at `now`) when asked, never over an input. Returns the exit
// status.
int inspectDirectory(const InspectOptions& options, std::FILE* out, std::time_t now);

// The flight sheet that the load file `load` makes against `profile` (nothing without one), into
// `flight`, with `out` told where the sheet comes from; each fault of the load file an error
// line at FILE:LINE:COLUMN. Returns the exit status of a run that ends there, or nothing.
std::optional<int> flightFromLoadFile(const LoadFile& load, const Profile* profile,
                                      FindingsWriter& out, std::string& flight);

// Makes resource limits and lost readers end the inspection with an error, never a crash: no
// memory is an error line and kInspectFileError; a write past the file size limit, or to a pipe
// whose reader has gone, is a failed write. For main(), once.
void guardInspectResources();

// The command line (see parseOptions), "--help" and "--version": the report on `out`, and a
// bad command line or DIR on `err` (with --json, also as a document on `out`). Returns the exit
// status.
int inspectMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_INSPECT_H_
