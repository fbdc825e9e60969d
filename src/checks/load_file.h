// A loading by station name, the load file that tolvane-inspect --load reads: each station of the
// profile with the weights it holds, and fuel as its volume or weight at the ramp, as a flight
// manual's loading problem lists them. It is made into the flight sheet text that tolvane reads,
// and inspect reads that text as it reads FLIGHT.dat, so that its figures are tolvane's for the
// sheet written out.
#ifndef TOLVANE_CHECKS_LOAD_FILE_H_
#define TOLVANE_CHECKS_LOAD_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "balance/text_place.h"
#include "checks/profile.h"

namespace tolvane {

// A fault in the load file, as an error gives it at FILE:LINE:COLUMN.
struct LoadFault {
  TextPlace place;
  std::string text;
};

// The load file as read: the flight sheet it makes, or the faults that keep it from making one.
struct LoadFileRead {
  // One "WEIGHT ARM" line per item, in the load file's order, each at its station's arm. A
  // weight is written in the fewest digits that read back as the same double; the fuel is its
  // takeoff weight to the tenth, the taxi allowance taken off the ramp figure. Empty with any
  // fault.
  std::string flightSheet;
  std::vector<LoadFault> faults;  // the first 100 of them, and a last one counting the rest
};

// Reads the load file `text` (named `name`) against `profile`, whose stations its keys name.
// A key that names no station, a weight or volume that is not a finite number of 0 or more, a
// volume at a station without fuel or in a unit other than "gal" or "L", and fuel at the ramp
// below its taxi allowance are faults.
[[nodiscard]] LoadFileRead readLoadFile(std::string_view text, std::string_view name,
                                        const Profile& profile);

// A figure as the flight sheet made from a load file holds it: the fewest digits that read back
// as the same double, so that an item's arm is its station's arm to the last bit.
[[nodiscard]] std::string shortestFigure(double value);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_LOAD_FILE_H_
