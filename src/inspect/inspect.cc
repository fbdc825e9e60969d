#include "inspect/inspect.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "inspect/chart.h"
#include "inspect/outcome_text.h"
#include "inspect/output_file.h"
#include "inspect/planner.h"
#include "inspect/reading.h"
#include "run/run.h"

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

}  // namespace

int inspectDirectory(const InspectOptions& options, std::FILE* out) {
  Input inputs[] = {{kModelFileName, {}}, {kAircraftFileName, {}}, {kFlightFileName, {}}};
  bool opened = true;
  for (Input& input : inputs) {
    const std::string path = options.dir + "/" + input.name;
    if (!input.reader.open(path.c_str())) {
      printOpenError(out, input.name);
      opened = false;
    }
    input.reader.trackPlaces();
  }
  if (!opened) return kInspectFileError;
  const std::string& svgPath = options.svgPath;
  if (!svgPath.empty()) {
    if (const Input* input = inputAt(svgPath, inputs)) {
      std::fprintf(out, "Error: the chart %s is the input file %s - no chart!\n", svgPath.c_str(),
                   input->name);
      return kInspectFileError;
    }
  }

  Printer print(out, options.units, options.mac);
  SheetsRead read;
  if (!readInputs(inputs[0], inputs[1], inputs[2], print, read)) return kInspectFileError;
  ChartPlan plan;
  plan.outcome = evaluateLoading(read.envelope, read.gross);
  printOutcome(print, read, plan.outcome);
  if (options.burn) {
    plan.burn = planBurn(read.envelope, read.gross, options.burnWeight, options.burnArm);
    plan.burnWeight = options.burnWeight;
    plan.burnArm = options.burnArm;
    printLanding(print, read, *plan.burn, options.burnWeight, options.burnArm);
  }
  for (const double arm : options.roomArms) {
    const Room room = roomAt(read.envelope, read.gross, arm);
    printRoom(print, arm, room);
    plan.rooms.push_back({arm, room});
  }

  if (!svgPath.empty() &&
      !writeOutputFile(svgPath, envelopeChart(read.envelope, read.empty, read.gross, plan, print.units()))) {
    std::fprintf(out, "Error writing file: %s - no chart!\n", svgPath.c_str());
    return kInspectFileError;
  }
  // A report that did not reach its reader is not a success.
  if (std::fflush(out) != 0 || std::ferror(out)) return kInspectFileError;
  return print.notes() > 0 ? kInspectNotes : kInspectClean;
}

int inspectMain(int argc, const char* const* argv, std::FILE* out) {
  std::string error;
  const std::optional<InspectOptions> options = parseOptions(argc, argv, error);
  if (!options) {
    std::fputs(error.c_str(), out);
    return kInspectUsage;
  }
  if (options->help) {
    std::fputs(kInspectUsageLine, out);
    std::fputs(kInspectHelp, out);
    return kInspectClean;
  }
  return inspectDirectory(*options, out);
}

}  // namespace tolvane
