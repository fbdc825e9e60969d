#include "inspect/inspect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "inspect/chart.h"
#include "inspect/json_report.h"
#include "inspect/load_sheet.h"
#include "inspect/output_file.h"
#include "inspect/planner.h"
#include "inspect/profile.h"
#include "inspect/reading.h"
#include "inspect/rooms.h"
#include "inspect/text_report.h"
#include "inspect/verdict.h"
#include "report/error_text.h"
#include "report/identity.h"
#include "report/number_format.h"
#include "run/process_guard.h"

namespace tolvane {
namespace {

// The input that `path` names, by any name or link, if it is one of them.
const Input* inputAt(const std::string& path, const Input (&inputs)[3]) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return nullptr;
  for (const Input& input : inputs) {
    if (input.reader.sameFile(static_cast<std::uint64_t>(status.st_dev),
                              static_cast<std::uint64_t>(status.st_ino))) {
      return &input;
    }
  }
  return nullptr;
}

// The gross or landing loading with its verdict, and its note when it lies below the minimum
// gross weight, outside what the envelope covers, though tolvane classifies it like any other.
LoadingSeen seeLoading(const char* what, const SheetsRead& read, const LoadTotals& totals,
                       const Classification& outcome) {
  return {what, totals, outcome, marginsOf(read.envelope, totals, outcome),
          totals.weight < read.envelope.minGrossWeight};
}

void noteBelowMinimum(FindingsWriter& out, const SheetsRead& read, const LoadingSeen& loading) {
  if (!loading.belowMinimum) return;
  const Wording& words = out.words();
  out.note(NoteKind::kBelowMinimum, kModelFileName, read.minGrossWeightPlace,
           std::string("the ") + loading.what + " weight " + words.weight(loading.totals.weight) +
               " is below the minimum gross weight " + words.weight(read.envelope.minGrossWeight) +
               ": the envelope does not cover it, whatever the condition says");
}

// A CG farther outside the limits than many times the envelope's width is no loading of this
// aircraft: most likely a file in other units (mm for in, kg for lb).
void noteUnits(FindingsWriter& out, const SheetsRead& read, const LoadingSeen& gross) {
  constexpr double kWidths = 10;
  if (gross.outcome.condition == LoadingCondition::OVER_GROSS) return;
  const double width = gross.outcome.limits.aft - gross.outcome.limits.fwd;
  const double outside = std::max(-gross.margins.fwd, -gross.margins.aft);
  if (!(width > 0) || !(outside > kWidths * width)) return;
  const Wording& words = out.words();
  out.note(NoteKind::kUnits, kFlightFileName, read.flightEnd,
           "the gross CG " + words.arm(gross.totals.cg) + " lies more than " +
               std::to_string(static_cast<int>(kWidths)) + " times the envelope's width (" +
               words.arm(width) +
               ") outside its limits; hint: are the three files in the same "
               "units? the envelope's, the aircraft's and the flight's weights and arms must be");
}

// A burn of more than FLIGHT.dat holds at its arm takes off weight that was never loaded there:
// most likely a typing slip in the burn or the sheet. Compared in tenths, as both are typed.
void noteBurnBeyondSheet(FindingsWriter& out, const SheetsRead& read, double weight, double arm) {
  if (!(std::round(weight * 10) > std::round(read.flightAtWatchedArm * 10))) return;
  const Wording& words = out.words();
  out.note(NoteKind::kBurnBeyondSheet, kFlightFileName, read.flightEnd,
           "the burn of " + words.weight(weight) + " at " + words.arm(arm) + " is more than the " +
               words.weight(read.flightAtWatchedArm) + " that the sheet loads at " +
               words.arm(arm));
}

// An input that is the directory's "loadrep.out", by any name or link: it holds tolvane's
// records of an earlier run, not a sheet, and tolvane counts it as a file that did not open.
bool isResultFile(const Input& input, const std::string& dir) {
  struct stat status {};
  const std::string path = dir + "/" + kResultFileName;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         input.reader.sameFile(static_cast<std::uint64_t>(status.st_dev),
                               static_cast<std::uint64_t>(status.st_ino));
}

// The burn and the rooms asked for, as weights and arms: by a station's name or a volume of fuel
// with the profile's stations, and with the station each is at, if any.
struct Asked {
  double burnWeight = 0.0;
  double burnArm = 0.0;
  const Station* burnStation = nullptr;
  std::vector<std::pair<double, const Station*>> rooms;
};

// US gallons and litres convert into each other exactly.
constexpr double kLitresPerGallon = 3.785411784;

std::size_t stationIndex(const Profile& profile, const Station& station) {
  return static_cast<std::size_t>(&station - profile.stations.data());
}

const Station* stationNamed(const Profile* profile, const std::string& name) {
  if (profile == nullptr) return nullptr;
  for (const Station& station : profile->stations) {
    if (station.name == name) return &station;
  }
  return nullptr;
}

std::optional<Asked> resolveAsked(const InspectOptions& options, const Profile* profile,
                                  std::string& problem) {
  Asked asked;
  const auto at = [profile](double arm) {
    return profile != nullptr ? stationAt(*profile, arm) : nullptr;
  };
  if (options.burn) {
    asked.burnWeight = options.burnWeight;
    asked.burnArm = options.burnArm;
    asked.burnStation = at(options.burnArm);
    if (!options.burnStation.empty()) {
      asked.burnStation = stationNamed(profile, options.burnStation);
      if (asked.burnStation == nullptr) {
        problem =
            "--burn at \"" + options.burnStation + "\": the profile has no station of that name";
        return std::nullopt;
      }
      asked.burnArm = asked.burnStation->arm;
    }
    if (!options.burnVolumeUnit.empty()) {
      if (!options.burnPlaced && profile != nullptr) {
        // A volume without a place: the one fuel station.
        const Station* only = nullptr;
        int fuelStations = 0;
        for (const Station& station : profile->stations) {
          if (station.fuel) {
            only = &station;
            ++fuelStations;
          }
        }
        if (fuelStations == 1) asked.burnStation = only;
        if (fuelStations > 1) {
          problem =
              "--burn by volume needs the fuel station's name, as --burn 30gal@NAME: the "
              "profile has " +
              std::to_string(fuelStations) + " of them";
          return std::nullopt;
        }
      }
      if (asked.burnStation == nullptr || !asked.burnStation->fuel) {
        problem = "--burn by volume needs a fuel station in the profile, with its density";
        return std::nullopt;
      }
      const FuelSpec& fuel = *asked.burnStation->fuel;
      double volume = options.burnWeight;
      if (options.burnVolumeUnit != fuel.unit) {
        volume = fuel.unit == "L" ? volume * kLitresPerGallon : volume / kLitresPerGallon;
      }
      asked.burnWeight = volume * fuel.density;
      asked.burnArm = asked.burnStation->arm;
    }
  }
  for (const double arm : options.roomArms) asked.rooms.emplace_back(arm, at(arm));
  for (const std::string& name : options.roomStations) {
    const Station* station = stationNamed(profile, name);
    if (station == nullptr) {
      problem = "--room \"" + name + "\": the profile has no station of that name";
      return std::nullopt;
    }
    asked.rooms.emplace_back(station->arm, station);
  }
  return asked;
}

// The loadings checked: takeoff and landing, and with a profile zero fuel and ramp (with a fuel
// station, and a taxi allowance for the ramp), each held to the profile's maximum weight.
std::vector<LoadingCheck> loadingChecks(const SheetsRead& read, const Profile* profile,
                                        const LoadingSeen& takeoff,
                                        const std::optional<LoadingSeen>& landing) {
  std::vector<LoadingCheck> checks;
  if (profile == nullptr) {
    checks.push_back({LoadingCheck::kTakeoff, takeoff, std::nullopt, true});
    if (landing) checks.push_back({LoadingCheck::kLanding, *landing, std::nullopt, true});
    return checks;
  }
  if (read.zeroFuel) {
    const Classification outcome = evaluateLoading(read.envelope, *read.zeroFuel);
    LoadingCheck check{LoadingCheck::kZeroFuel,
                       seeLoading("zero fuel", read, *read.zeroFuel, outcome),
                       profile->maxZeroFuelWeight, !read.zeroFuelIsTakeoff};
    check.wholeSheet = read.zeroFuelIsTakeoff;
    checks.push_back(check);
  }
  // At the ramp the tanks also hold the fuel to taxi: one more item at each fuel station.
  const std::optional<LoadTotals> taxied = rampOf(read.gross, *profile);
  if (taxied || profile->maxRampWeight) {
    const LoadTotals ramp = taxied.value_or(read.gross);
    const Classification outcome = evaluateLoading(read.envelope, ramp);
    checks.push_back({LoadingCheck::kRamp, seeLoading("ramp", read, ramp, outcome),
                      profile->maxRampWeight, false});
  }
  checks.push_back({LoadingCheck::kTakeoff, takeoff, std::nullopt, true});
  if (landing)
    checks.push_back({LoadingCheck::kLanding, *landing, profile->maxLandingWeight, true});
  return checks;
}

// The directory as the load sheet names it: its full path, since "." names no aircraft; as
// given when it has none.
std::string fullPath(const std::string& dir) {
  char* const full = realpath(dir.c_str(), nullptr);
  if (full == nullptr) return dir;
  std::string path(full);
  std::free(full);
  return path;
}

// A file by its device and inode, whatever name or link reaches it.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

FileId fileIdOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// The aircraft's profile as it reads: its name for the notes, whether a profile asked for
// could not be read at all, and the file it was read from.
struct ProfileFile {
  std::string name;
  ProfileRead read;
  bool unreadable = false;
  std::optional<FileId> id;
};

// Refuses an output file that is one of the inputs, the profile among them, by any name or
// link: writing it would destroy what the report is about, and the next run would read a chart
// as its profile. Refuses one that is where the report goes, a plain file or a pipe
// (--html /dev/stdout > report.json, --json --svg /dev/stdout | jq): renamed over the file it
// would take the report's place, and written into the pipe it would splice the chart into the
// report. A terminal the report is shown on only shows both.
bool refused(FindingsWriter& out, const std::string& path, const char* what,
             const Input (&inputs)[3], const ProfileFile& profile, std::FILE* report) {
  if (path.empty()) return false;
  const std::string output(what);
  const auto refuse = [&](const std::string& why) {
    out.error("Error: the " + output + " " + path + " is " + why + " - no " + output + "!");
    return true;
  };
  if (const Input* input = inputAt(path, inputs)) {
    return refuse("the input file " + std::string(input->name));
  }
  struct stat pathStatus {};
  if (stat(path.c_str(), &pathStatus) != 0) return false;
  if (profile.id && profile.id->device == static_cast<std::uint64_t>(pathStatus.st_dev) &&
      profile.id->inode == static_cast<std::uint64_t>(pathStatus.st_ino)) {
    return refuse("the profile " + profile.name);
  }
  struct stat reportStatus {};
  if (fstat(fileno(report), &reportStatus) != 0 || S_ISCHR(reportStatus.st_mode) ||
      pathStatus.st_dev != reportStatus.st_dev || pathStatus.st_ino != reportStatus.st_ino) {
    return false;
  }
  return refuse(S_ISREG(reportStatus.st_mode) ? "the report's own file" : "where the report goes");
}

// Reads the inputs and tells `out` all it finds, the verdict last; writes the chart and the
// load sheet when asked. Returns the exit status, but for the report itself, which goes to
// `report`.
int inspectInto(const InspectOptions& options, const ProfileFile& file, FindingsWriter& out,
                LoadSheet* sheet, std::FILE* report) {
  const Profile* profile = file.read.profile ? &*file.read.profile : nullptr;
  Input inputs[] = {{kModelFileName, {}}, {kAircraftFileName, {}}, {kFlightFileName, {}}};
  bool opened = true;
  for (Input& input : inputs) {
    const std::string path = options.dir + "/" + input.name;
    if (!input.reader.open(path.c_str()) || isResultFile(input, options.dir)) {
      input.reader.close();
      out.error(openErrorText(input.name));
      opened = false;
    }
  }
  if (!opened) return kInspectFileError;
  if (refused(out, options.svgPath, "chart", inputs, file, report) ||
      refused(out, options.htmlPath, "load sheet", inputs, file, report)) {
    return kInspectFileError;
  }

  std::string problem;
  const std::optional<Asked> asked = resolveAsked(options, profile, problem);
  if (!asked) {
    out.error("tolvane-inspect: " + problem);
    return kInspectUsage;
  }
  SheetsRead read;
  if (options.burn) read.watchedArm = asked->burnArm;
  read.profile = profile;
  if (!readInputs(inputs[0], inputs[1], inputs[2], out, read)) return kInspectFileError;
  if (profile != nullptr && !profile->stations.empty()) {
    read.stationWeights.resize(profile->stations.size());
    out.stations(*profile, read.stationWeights);
  }
  // One budget of steps for the whole run: the burn and every room asked for.
  StepBudget budget;
  std::optional<Burn> burn;
  if (options.burn) {
    burn = planBurn(read.envelope, read.gross, asked->burnWeight, asked->burnArm, budget);
    const Wording& words = out.words();
    // Fuel burnt past an empty aircraft is no landing: the burn, not the loading, is wrong.
    if (burn->landing.weight <= 0) {
      out.error("tolvane-inspect: --burn " + words.weight(asked->burnWeight) + " at " +
                words.arm(asked->burnArm) + " takes the weight of " +
                words.weight(read.gross.weight) + " to " + words.weight(burn->landing.weight) +
                ": a burn must leave some weight");
      return kInspectUsage;
    }
    // Nor is more fuel burnt than the fuel station holds.
    if (const Station* station = asked->burnStation; station != nullptr && station->fuel) {
      const double held = read.stationWeights[stationIndex(*profile, *station)];
      const FuelSpec& fuel = *station->fuel;
      // Compared in the unit the burn is given in, as printed; the other unit is shown beside
      // only where it tells the two apart.
      const bool byVolume = !options.burnVolumeUnit.empty();
      const double burnVolume = fuelVolume(fuel, asked->burnWeight);
      const double heldVolume = fuelVolume(fuel, held);
      if (byVolume ? moreAsPrinted(burnVolume, heldVolume)
                   : moreAsPrinted(asked->burnWeight, held)) {
        const bool volumesDiffer = moreAsPrinted(burnVolume, heldVolume);
        const bool weightsDiffer = moreAsPrinted(asked->burnWeight, held);
        const auto amount = [&](double weight, double volume) {
          const std::string inWeight = words.weight(weight);
          const std::string inVolume = formatFixed(volume, 1) + " " + fuel.unit;
          if (byVolume) return weightsDiffer ? inVolume + " (" + inWeight + ")" : inVolume;
          return volumesDiffer ? inWeight + " (" + inVolume + ")" : inWeight;
        };
        out.error("tolvane-inspect: --burn " + amount(asked->burnWeight, burnVolume) +
                  " is more fuel than " + station->name + " holds: " + amount(held, heldVolume));
        return kInspectUsage;
      }
    }
  }
  ChartPlan plan;
  plan.outcome = evaluateLoading(read.envelope, read.gross);
  if (!read.zeroFuelIsTakeoff) plan.zeroFuel = read.zeroFuel;
  const LoadingSeen gross = seeLoading("gross", read, read.gross, plan.outcome);
  out.outcome(read.envelope, gross);
  noteBelowMinimum(out, read, gross);
  noteUnits(out, read, gross);
  std::optional<LoadingSeen> landing;
  if (burn) {
    plan.burn = burn;
    landing = seeLoading("landing", read, burn->landing, burn->landingOutcome);
    noteBurnBeyondSheet(out, read, asked->burnWeight, asked->burnArm);
    out.landing(read.envelope, *landing, *burn);
    noteBelowMinimum(out, read, *landing);
  }
  RoomLimits limits;
  limits.envelope = read.envelope;
  limits.takeoff = read.gross;
  limits.zeroFuel = read.zeroFuel;
  limits.zeroFuelIsTakeoff = read.zeroFuelIsTakeoff;
  limits.profile = profile;
  limits.stationWeights = &read.stationWeights;
  if (burn) {
    limits.burnWeight = burn->weight;
    limits.burnArm = burn->arm;
  }
  for (const auto& [arm, station] : asked->rooms) {
    const Room room = roomFor(limits, arm, station, budget);
    out.room(room);
    plan.rooms.push_back(room);
    plan.roomNames.push_back(station != nullptr ? station->name : "");
  }

  const std::vector<LoadingCheck> checks = loadingChecks(read, profile, gross, landing);
  out.loadings(checks);

  VerdictFacts facts;
  facts.envelope = &read.envelope;
  facts.takeoff = &gross;
  facts.landing = landing ? &*landing : nullptr;
  facts.burn = burn ? &*burn : nullptr;
  facts.rooms = &plan.rooms;
  facts.readingNotes = out.readingNotes();
  facts.profile = profile;
  facts.stationWeights = &read.stationWeights;
  facts.checks = &checks;
  const Verdict verdict = verdictOf(out.words(), facts);
  out.verdict(verdict);
  plan.verdict = verdict;

  int status = verdictStatus(verdict.kind);
  if (options.svgPath.empty() && !sheet) return status;
  const std::string chart =
      envelopeChart(read.envelope, read.empty, read.gross, plan, out.words().units());
  if (!options.svgPath.empty() && !writeOutputFile(options.svgPath, chart)) {
    out.error("Error writing file: " + options.svgPath + " - no chart!");
    status = kInspectFileError;
  }
  if (sheet && !writeOutputFile(options.htmlPath, sheet->document(chart))) {
    out.error("Error writing file: " + options.htmlPath + " - no load sheet!");
    status = kInspectFileError;
  }
  return status;
}

// --profile FILE, else DIR's PROFILE.toml when there is one. Only a regular file of at most
// 1 MiB is read: a FIFO or a device named as a profile never holds the run.
ProfileFile loadProfile(const InspectOptions& options) {
  ProfileFile file;
  const bool given = !options.profilePath.empty();
  const std::string path = given ? options.profilePath : options.dir + "/" + kProfileFileName;
  file.name = given ? options.profilePath : kProfileFileName;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > (1 << 20)) {
    if (fd >= 0) close(fd);
    // Only a profile that is not there at all is no profile: one that cannot be read (no
    // permission, a link to nothing or to itself) is an error, never a run without its limits.
    struct stat entry {};
    file.unreadable = given || fd >= 0 || lstat(path.c_str(), &entry) == 0;
    return file;
  }
  file.id = fileIdOf(status);
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  if (done != text.size()) {
    file.unreadable = true;
    return file;
  }
  file.read = parseProfile(text, file.name);
  return file;
}

// "--json" among the options, for a command line that could not be parsed: its error is then a
// JSON document too, so that a script reading the report never meets text.
bool asksForJson(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") return false;
    if (arg == "--json") return true;
  }
  return false;
}

// The document of a run that ends before reading: the error line and the status.
void jsonError(std::FILE* out, const InspectOptions& options, std::string line, int status) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  JsonReport json(out, Wording(options.units, options.mac), options.dir);
  json.error(line);
  json.finish(status);
}

// Why `dir` cannot hold the three files, as a line that says what DIR must be; empty when it
// is a directory.
std::string directoryProblem(const std::string& dir) {
  struct stat status {};
  const std::string must =
      ": DIR must be a directory holding MODEL.dat, AIRCRAFT.dat and FLIGHT.dat\n";
  if (stat(dir.c_str(), &status) != 0) {
    return "tolvane-inspect: " + dir + " does not exist" + must;
  }
  if (!S_ISDIR(status.st_mode)) {
    return "tolvane-inspect: " + dir + " is a file, not a directory" + must;
  }
  return "";
}

}  // namespace

int inspectDirectory(const InspectOptions& options, std::FILE* out, std::time_t now) {
  const ProfileFile file = loadProfile(options);
  const Profile* profile = file.read.profile ? &*file.read.profile : nullptr;
  // The command line wins over the profile, which wins over the defaults.
  const Units units =
      options.unitsGiven || profile == nullptr || !profile->units ? options.units : *profile->units;
  const std::optional<Chord> mac = options.mac || profile == nullptr ? options.mac : profile->mac;
  const Wording words(units, mac);
  TextReport text(out, words, options.dir);
  JsonReport json(out, words, options.dir);
  FindingsWriter* const console = options.json ? static_cast<FindingsWriter*>(&json) : &text;
  // The sheet is headed by the aircraft's registration and type, or its directory.
  std::string heading = options.htmlPath.empty() ? options.dir : fullPath(options.dir);
  if (profile != nullptr && !(profile->registration + profile->type).empty()) {
    heading = profile->registration +
              (profile->registration.empty() || profile->type.empty() ? "" : ", ") + profile->type;
  }
  LoadSheet sheet(words, heading, now);
  BothWriters both(*console, sheet);
  const bool withSheet = !options.htmlPath.empty();
  FindingsWriter& writer = withSheet ? static_cast<FindingsWriter&>(both) : *console;
  int status = kInspectFileError;
  if (file.unreadable) {
    writer.error(openErrorText(file.name.c_str()));
  } else {
    for (const ProfileFault& fault : file.read.faults) {
      writer.note(NoteKind::kProfile, file.name.c_str(), fault.place, fault.text);
    }
    if (profile != nullptr) writer.profile(file.name.c_str(), *profile);
    status = inspectInto(options, file, writer, withSheet ? &sheet : nullptr, out);
  }
  // A report that did not reach its reader is not a success.
  const bool written = options.json ? json.finish(status) : text.finish();
  if (!written) status = kInspectFileError;
  return status;
}

void guardInspectResources() {
  guardResources();
  // tolvane's status 1 for no memory means "notes" here.
  std::set_new_handler([] {
    std::fputs("Error: out of memory - abort!\n", stdout);
    std::exit(kInspectFileError);
  });
}

int inspectMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  std::string error;
  const std::optional<InspectOptions> options = parseOptions(argc, argv, error);
  if (!options) {
    std::fputs(error.c_str(), err);
    if (asksForJson(argc, argv)) jsonError(out, InspectOptions{}, error, kInspectUsage);
    return kInspectUsage;
  }
  if (options->help) {
    std::fputs(kInspectUsageLine, out);
    std::fputs(kInspectHelp, out);
    return kInspectWithin;
  }
  if (options->version) {
    std::fputs(("tolvane-inspect " + versionText() + "\n").c_str(), out);
    return kInspectWithin;
  }
  const std::string problem = directoryProblem(options->dir);
  if (!problem.empty()) {
    std::fputs(problem.c_str(), err);
    if (options->json) jsonError(out, *options, problem, kInspectFileError);
    return kInspectFileError;
  }
  return inspectDirectory(*options, out, std::time(nullptr));
}

}  // namespace tolvane
