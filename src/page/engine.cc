// The page's engine: tolvane-inspect and tolvane themselves, compiled to WebAssembly and called
// by the page's script (api.js) over a directory it has written into the module's memory file
// system. Each run is the program's own run: the same options, files and bytes out. The entry
// points are exported by name (engine.cmake), so that nothing here needs emscripten's headers.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "checks/load_file.h"
#include "checks/profile.h"
#include "checks/units.h"
#include "inspect/inspect.h"
#include "inspect/markup.h"
#include "inspect/wording.h"
#include "report/number_format.h"
#include "run/run.h"

namespace {

// Each run starts as a shell starts a program, with the usual umask: the module's own is 0777,
// which would leave every file the run writes (a chart, a load sheet) unreadable.
void startAsAShellDoes() { umask(022); }

// `text` in memory the script takes over and frees: the one way a text leaves the engine.
char* handedOver(const std::string& text) {
  char* const copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

// tolvane-inspect with the command line `argv` (argv[0] its name), in the current directory:
// what it prints on standard output goes to the file `out`, on standard error to `err`.
// Returns its exit status; 2 when either file cannot be created.
int tolvane_inspect(int argc, const char* const* argv, const char* out, const char* err) {
  startAsAShellDoes();
  std::FILE* const report = std::fopen(out, "wb");
  std::FILE* const diagnostics = std::fopen(err, "wb");
  int status = tolvane::kInspectFileError;
  if (report != nullptr && diagnostics != nullptr) {
    status = tolvane::inspectMain(argc, argv, report, diagnostics);
  }
  if (report != nullptr) std::fclose(report);
  if (diagnostics != nullptr) std::fclose(diagnostics);
  return status;
}

// tolvane in the current directory: its console goes to the file `console`, its records to
// loadrep.out beside the inputs. Returns its exit status; 1 when `console` cannot be created.
int tolvane_run(const char* console) {
  startAsAShellDoes();
  std::FILE* const report = std::fopen(console, "wb");
  if (report == nullptr) return tolvane::kResultNotCreated;
  const int status = tolvane::run(report);
  std::fclose(report);
  return status;
}

// `text` as the load sheet and the chart show a text from the files: markup, controls and bytes
// that are not UTF-8 escaped, so that a name in a profile is shown as text, never as markup.
char* tolvane_escaped(const char* text) { return handedOver(tolvane::escaped(text)); }

// A number as tolvane-inspect words it in `units` ("lb,in", "kg,mm", ...): `kind` "weight"
// ("1760.0 lb"), "arm" ("38.25 in", with the decimals of the arm's unit), "tenths" (one
// decimal, no unit: a volume) or "shortest" (the fewest digits that read back as the same
// double, as a load file's flight sheet writes an arm). Empty for units or a kind it does not
// know.
char* tolvane_words(const char* units, const char* kind, double value) {
  const std::optional<tolvane::Units> named = tolvane::unitsNamed(units);
  const std::string_view asked(kind);
  if (!named) return handedOver("");
  const tolvane::Wording words(*named);
  if (asked == "weight") return handedOver(words.weight(value));
  if (asked == "arm") return handedOver(words.arm(value));
  if (asked == "tenths") return handedOver(tolvane::formatFixed(value, 1));
  if (asked == "shortest") return handedOver(tolvane::shortestFigure(value));
  return handedOver("");
}

// The volume of fuel at the ramp that gives `weight` at takeoff, to the tenth, as the stations
// of the report give it ("41.2" of "40.0 gal (41.2 gal at the ramp)"): the figure a load file
// takes for that fuel.
char* tolvane_ramp_volume(double weight, double density, double taxi) {
  tolvane::FuelSpec fuel;
  fuel.density = density;
  fuel.taxi = taxi;
  return handedOver(tolvane::formatFixed(tolvane::rampVolume(fuel, weight), 1));
}

}  // extern "C"
