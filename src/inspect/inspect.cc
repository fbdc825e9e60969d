/*
 * Runs one inspection from the command line to the exit status. inspectMain deals with bad
 * options, help, version and a bad DIR; inspectDirectory loads the profile, settles units and
 * chord and picks the writers; inspectInto opens and reads the inputs, has them assessed and
 * writes the files asked for. Within inspectDirectory, findings and errors go through one
 * FindingsWriter, and the console report is finished with the status inspectInto returns. Output
 * paths are checked before readInputs runs, and the outputs are written after the assessment.
 */
#include "inspect/inspect.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "checks/assess.h"
#include "checks/exit_status.h"
#include "checks/load_file.h"
#include "checks/request.h"
#include "inspect/chart.h"
#include "inspect/files.h"
#include "inspect/json_report.h"
#include "inspect/load_sheet.h"
#include "inspect/output_file.h"
#include "inspect/phrases.h"
#include "inspect/reading.h"
#include "inspect/text_report.h"
#include "inspect/what_if_page.h"
#include "report/error_text.h"
#include "report/identity.h"
#include "run/process_guard.h"

namespace tolvane {
namespace {

// Reads the inputs and tells `out` all it finds, the assessment last; writes the flight sheet of
// a load file, the chart and the load sheet when asked. Returns the exit status, but for the
// report itself, which goes to `report`.
int inspectInto(const InspectOptions& options, const ProfileFile& file, FindingsWriter& out,
                LoadSheet* sheet, std::FILE* report) {
  const Profile* profile = file.read.profile ? &*file.read.profile : nullptr;
  // With a load file, the flight sheet is the text it makes, read as tolvane reads FLIGHT.dat.
  const bool loaded = !options.loadPath.empty();
  LoadFile load;
  std::string flight;
  if (loaded) {
    load = readLoadFileAt(options.loadPath);
    if (const std::optional<int> status = flightFromLoadFile(load, profile, out, flight)) {
      return *status;
    }
  }
  // The order counts: readInputs takes these by index, and the third is the one not opened when a
  // load file has already made its text.
  Input inputs[] = {{kModelFileName, {}},
                    {kAircraftFileName, {}},
                    {kFlightFileName, loaded ? NumberReader(flight) : NumberReader()}};
  bool opened = true;
  // Does not stop at the first failure, so that with two files missing both are named in one run.
  for (Input& input : inputs) {
    if (loaded && &input == &inputs[2]) continue;
    const std::string path = options.dir + "/" + input.name;
    if (!input.reader.open(path.c_str()) || isResultFile(input, options.dir)) {
      input.reader.close();
      out.error(openErrorText(input.name));
      opened = false;
    }
  }
  if (!opened) return kInspectFileError;
  for (const auto& [path, what] :
       {std::pair{&options.svgPath, "chart"}, std::pair{&options.htmlPath, "load sheet"},
        std::pair{&options.flightPath, "flight sheet"}, std::pair{&options.pagePath, "page"}}) {
    // With a load file, inputs[2] is the text made from it, not DIR's FLIGHT.dat, so the path of
    // that file is passed separately.
    const std::string refusal =
        outputRefusal(*path, what, inputs, file, loaded ? &load : nullptr,
                      loaded ? options.dir + "/" + kFlightFileName : "", report);
    if (refusal.empty()) continue;
    out.error(refusal);
    return kInspectFileError;
  }

  // Comes after the opens, so a run with both a missing file and a faulty request ends with
  // kInspectFileError.
  const Resolved resolved = resolveRequest(options.asked, profile);
  if (!resolved.request) {
    out.error(requestFaultText(resolved.fault));
    return kInspectUsage;
  }
  const Request& request = *resolved.request;
  SheetsRead read;
  // One arm per burn, in the order of the burns, with a zero to match each: burns at 48 and 95
  // give {48, 95} and {0.0, 0.0}. Both must be set before readInputs.
  for (const BurnAsked& burn : request.burns) read.watchedArms.push_back(burn.arm);
  read.flightAtWatchedArms.assign(read.watchedArms.size(), 0.0);
  read.profile = profile;
  read.profileName = file.name;
  if (!readInputs(inputs[0], inputs[1], inputs[2], out, read)) return kInspectFileError;

  // readingNotes() is asked for after readInputs, so that it counts the notes on the profile and
  // on the three files; a weight below the minimum is not among them.
  const Assessment assessment = assess(read, request, out.readingNotes());
  out.assessment(assessment);
  if (assessment.refusal) {
    out.error(refusalText(out.words(), assessment));
    return kInspectUsage;
  }
  // Starts from the verdict. A failed write replaces it with kInspectFileError, the later outputs
  // are still tried, and nothing sets it back.
  int status = verdictStatus(assessment.verdict.kind);
  if (!options.flightPath.empty() && !writeOutputFile(options.flightPath, flight)) {
    out.error("Error writing file: " + options.flightPath + " - no flight sheet!");
    status = kInspectFileError;
  }
  if (!options.pagePath.empty()) {
    const std::string failure = writePage(options, file, loaded ? &flight : nullptr);
    if (!failure.empty()) {
      out.error(failure);
      status = kInspectFileError;
    }
  }
  if (options.svgPath.empty() && !sheet) return status;
  const std::string chart = envelopeChart(assessment, out.words().units());
  if (!options.svgPath.empty() && !writeOutputFile(options.svgPath, chart)) {
    out.error("Error writing file: " + options.svgPath + " - no chart!");
    status = kInspectFileError;
  }
  // Made last: the sheet is also behind `out`, so by now it has been told of any output that
  // failed before it.
  if (sheet && !writeOutputFile(options.htmlPath, sheet->document(chart))) {
    out.error("Error writing file: " + options.htmlPath + " - no load sheet!");
    status = kInspectFileError;
  }
  return status;
}

// "--json" among the options, for a command line that could not be parsed: its error is then a
// JSON document too, so that a script reading the report never meets text.
bool asksForJson(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // What follows "--" is no option, so "-- --json" does not ask for JSON.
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

}  // namespace

// `flight` is set only when the load file has no fault; on every earlier return it and the
// writer's loadFile() stay as they were.
std::optional<int> flightFromLoadFile(const LoadFile& load, const Profile* profile,
                                      FindingsWriter& out, std::string& flight) {
  if (profile == nullptr) {
    out.error(
        "tolvane-inspect: --load needs the aircraft's profile (PROFILE.toml in DIR, or --profile "
        "FILE): its stations give the load file's names their arms");
    return kInspectUsage;
  }
  if (load.unreadable) {
    out.error(openErrorText(load.name.c_str()));
    return kInspectFileError;
  }
  LoadFileRead read = readLoadFile(load.text, load.name, *profile);
  for (const LoadFault& fault : read.faults) {
    out.error(location(load.name.c_str(), fault.place) + ": error: " + fault.text);
  }
  if (!read.faults.empty()) return kInspectUsage;
  flight = std::move(read.flightSheet);
  out.flightFrom(load.name);
  return std::nullopt;
}

int inspectDirectory(const InspectOptions& options, std::FILE* out, std::time_t now) {
  const ProfileFile file = loadProfile(options);
  const Profile* profile = file.read.profile ? &*file.read.profile : nullptr;
  // The command line wins over the profile, which wins over the defaults.
  const Units units =
      options.unitsGiven || profile == nullptr || !profile->units ? options.units : *profile->units;
  // A chord that is set was given, so the optional alone decides; units hold a value either way
  // and need unitsGiven. With no --units and a profile in kg, the report is in kg.
  const std::optional<Chord> mac = options.mac || profile == nullptr ? options.mac : profile->mac;
  const Wording words(units, mac);
  TextReport text(out, words, options.dir);
  JsonReport json(out, words, options.dir);
  FindingsWriter* const console = options.json ? static_cast<FindingsWriter*>(&json) : &text;
  // The sheet is headed by the aircraft's registration and type, or its directory.
  std::string heading = profile != nullptr ? aircraftName(*profile) : "";
  if (heading.empty()) heading = options.htmlPath.empty() ? options.dir : fullPath(options.dir);
  LoadSheet sheet(words, heading, now);
  BothWriters both(*console, sheet);
  const bool withSheet = !options.htmlPath.empty();
  FindingsWriter& writer = withSheet ? static_cast<FindingsWriter&>(both) : *console;
  // Stands when the profile is unreadable, the one path that does not reach inspectInto.
  int status = kInspectFileError;
  if (file.unreadable) {
    writer.error(openErrorText(file.name.c_str()));
  } else {
    // Faults in a profile are notes, not errors as a load file's are: they count as reading notes
    // and the run goes on, without a profile if none came of it.
    for (const ProfileFault& fault : file.read.faults) {
      writer.note(NoteKind::kProfile, file.name.c_str(), fault.place, fault.text);
    }
    if (profile != nullptr) writer.profile(file.name.c_str(), *profile);
    status = inspectInto(options, file, writer, withSheet ? &sheet : nullptr, out);
  }
  // A report that did not reach its reader is not a success.
  const bool written = options.json ? json.finish(status) : text.finish();
  // Replaces the verdict's status whatever it was, even one outside the limits.
  if (!written) status = kInspectFileError;
  return status;
}

void guardInspectResources() {
  // Must come before set_new_handler, which keeps just the last handler it is given.
  guardResources();
  // tolvane's status 1 for no memory means "notes" here.
  std::set_new_handler([] {
    // A new handler that returns makes operator new try again, so this one exits. The line is a
    // literal, so building it asks for no memory.
    std::fputs("Error: out of memory - abort!\n", stdout);
    std::exit(kInspectFileError);
  });
}

int inspectMain(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  std::string error;
  const std::optional<InspectOptions> options = parseOptions(argc, argv, error);
  if (!options) {
    std::fputs(error.c_str(), err);
    // The options did not parse, so the arguments themselves are searched for --json, and the
    // document is made with default options.
    if (asksForJson(argc, argv)) jsonError(out, InspectOptions{}, error, kInspectUsage);
    return kInspectUsage;
  }
  // Help and version are answered before DIR is looked at, so a bad DIR does not stop them; with
  // both asked for, help wins.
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
