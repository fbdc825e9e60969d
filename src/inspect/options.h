// The command line of tolvane-inspect.
#ifndef TOLVANE_INSPECT_OPTIONS_H_
#define TOLVANE_INSPECT_OPTIONS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "checks/request.h"
#include "inspect/wording.h"

namespace tolvane {

// What the command line asks for.
// The legs of a burn plan a command line may give: more than any flight has tanks to burn from,
// and few enough that every leg's search stays within one run's budget of steps.
inline constexpr std::size_t kMostBurns = 20;

struct InspectOptions {
  std::string dir = ".";    // where the three input files are
  std::string svgPath;      // the chart to write; empty for none
  std::string htmlPath;     // the load sheet to write; empty for none
  std::string profilePath;  // the aircraft's profile; empty: DIR's PROFILE.toml, if there is one
  std::string loadPath;     // a loading by station name, used instead of FLIGHT.dat; empty: none
  std::string flightPath;   // the flight sheet that the loading makes, to write; empty for none
  std::string pagePath;     // the what-if page to write; empty for none
  // The options a page starts from, as given: --burn, --category, --units and --mac with their
  // values, which the page asks its engine with every change.
  std::vector<std::string> pageArgs;
  bool json = false;  // the report as JSON instead of text
  bool help = false;
  bool version = false;
  Units units;
  bool unitsGiven = false;   // on the command line, which wins over the profile's
  std::optional<Chord> mac;  // the mean aerodynamic chord, to show CGs in % MAC
  // A fuel burn and rooms at stations: what the checks are asked beside the report.
  Asked asked;
};

// "tolvane-inspect [--svg FILE] [--html FILE] [--page FILE] [--json] [--burn WEIGHT@ARM] [--room
// ARM]...
// [--units W,A] [--mac LEMAC,LENGTH] [--profile FILE] [--load FILE [--write-flight FILE]] [--]
// [DIR]". Numbers are read as tolvane reads them from a
// file, so that a value typed here and in FLIGHT.dat is the same double. Returns nothing for a bad
// command line, with the reason in `error`, one line.
std::optional<InspectOptions> parseOptions(int argc, const char* const* argv, std::string& error);

// The usage line and the text of --help.
extern const char* const kInspectUsageLine;
extern const char* const kInspectHelp;

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_OPTIONS_H_
