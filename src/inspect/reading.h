// How tolvane-inspect reads the three input files: exactly as tolvane does, finding each
// number with its place and a note at every point a pilot might not expect.
#ifndef TOLVANE_INSPECT_READING_H_
#define TOLVANE_INSPECT_READING_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "balance/envelope.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "checks/assess.h"
#include "inspect/findings.h"

namespace tolvane {

// One input file: its reader, which also gives the line and column of what it reads.
struct Input {
  const char* name;
  NumberReader reader;
  std::uint64_t outOfRange = 0;  // numbers read so far that lie beyond the double range
};

// Reads MODEL.dat, AIRCRAFT.dat and FLIGHT.dat, already open (and read from no further than
// the reader's start), telling `out` what it finds with each fact's place.
// Returns false, after tolvane's error line, when a file could not be read to its end.
bool readInputs(Input& model, Input& aircraft, Input& flight, FindingsWriter& out,
                SheetsRead& read);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_READING_H_
