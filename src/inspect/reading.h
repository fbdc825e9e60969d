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
#include "inspect/findings.h"

namespace tolvane {

// One input file: its reader, which also gives the line and column of what it reads.
struct Input {
  const char* name;
  NumberReader reader;
  std::uint64_t outOfRange = 0;  // numbers read so far that lie beyond the double range
};

// What the three files gave.
struct SheetsRead {
  CgEnvelope envelope;
  LoadTotals empty;               // after the aircraft sheet
  LoadTotals gross;               // after the flight sheet
  TextPlace minGrossWeightPlace;  // where MODEL.dat gave the minimum gross weight
  // Given before reading: the arm whose flight items are added up (a burn's); then their
  // weight, and where FLIGHT.dat stopped being read.
  std::optional<double> watchedArm;
  double flightAtWatchedArm = 0.0;
  TextPlace flightEnd;
  // Given before reading: the profile, whose stations name the flight items; then the weight
  // the flight sheet loads at each of its stations, in the profile's order, added in sheet order.
  const Profile* profile = nullptr;
  std::vector<double> stationWeights;
  // With a fuel station or a maximum zero fuel weight in the profile: the loading without the
  // fuel stations' items, added in sheet order as tolvane adds items. Without a fuel station it
  // is the whole sheet, and zeroFuelIsTakeoff says so.
  std::optional<LoadTotals> zeroFuel;
  bool zeroFuelIsTakeoff = false;
};

// Reads MODEL.dat, AIRCRAFT.dat and FLIGHT.dat, already open (and read from no further than
// the reader's start), telling `out` what it finds with each fact's place.
// Returns false, after tolvane's error line, when a file could not be read to its end.
bool readInputs(Input& model, Input& aircraft, Input& flight, FindingsWriter& out,
                SheetsRead& read);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_READING_H_
