// The command line of tolvane-inspect.
#ifndef TOLVANE_INSPECT_OPTIONS_H_
#define TOLVANE_INSPECT_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "inspect/wording.h"

namespace tolvane {

// What the command line asks for.
struct InspectOptions {
  std::string dir = ".";    // where the three input files are
  std::string svgPath;      // the chart to write; empty for none
  std::string htmlPath;     // the load sheet to write; empty for none
  std::string profilePath;  // the aircraft's profile; empty: DIR's PROFILE.toml, if there is one
  bool json = false;        // the report as JSON instead of text
  bool help = false;
  bool version = false;
  Units units;
  bool unitsGiven = false;   // on the command line, which wins over the profile's
  std::optional<Chord> mac;  // the mean aerodynamic chord, to show CGs in % MAC
  // A fuel burn: `burnWeight` lb taken off at `burnArm`, from takeoff to landing.
  bool burn = false;
  double burnWeight = 0.0;
  double burnArm = 0.0;
  // A burn by volume ("30gal", "110L"): `burnWeight` is the volume, in this unit, to be
  // weighed with the fuel station's density; and a burn at a station of the profile by name.
  std::string burnVolumeUnit;    // "gal" or "L"; empty for a weight
  std::string burnStation;       // empty: at `burnArm`, or the one fuel station for a volume
  bool burnPlaced = true;        // an arm or a station given; false only for a volume
  std::vector<double> roomArms;  // stations at which to state the room left
  std::vector<std::string> roomStations;  // and stations of the profile, by name
};

// "tolvane-inspect [--svg FILE] [--html FILE] [--json] [--burn WEIGHT@ARM] [--room ARM]...
// [--units W,A] [--mac LEMAC,LENGTH] [--] [DIR]". Numbers are read as tolvane reads them from a
// file, so that a value typed here and in FLIGHT.dat is the same double. Returns nothing for a bad
// command line, with the reason in `error`, one line.
std::optional<InspectOptions> parseOptions(int argc, const char* const* argv, std::string& error);

// The usage line and the text of --help.
extern const char* const kInspectUsageLine;
extern const char* const kInspectHelp;

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_OPTIONS_H_
