#include "inspect/inspect.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "inspect/chart.h"
#include "inspect/outcome_text.h"
#include "inspect/planner.h"
#include "inspect/reading.h"
#include "report/number_format.h"
#include "report/result_file.h"
#include "run/run.h"

namespace tolvane {
namespace {

constexpr const char* kUsage = "usage: tolvane-inspect [--svg FILE] [--] [DIR]\n";

// Writes `text` to `path` whole or not at all: into a temporary file beside it, renamed into
// place once complete, so that a failed write never leaves a broken file or loses an earlier
// one. Returns whether the file is in place.
bool writeWhole(const std::string& path, const std::string& text) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // As an ordinary new file would be: readable by others unless the umask says otherwise.
  const mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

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

int inspectDirectory(const std::string& dir, const std::string& svgPath, std::FILE* out) {
  Input inputs[] = {{kModelFileName, {}}, {kAircraftFileName, {}}, {kFlightFileName, {}}};
  bool opened = true;
  for (Input& input : inputs) {
    const std::string path = dir + "/" + input.name;
    if (!input.reader.open(path.c_str())) {
      printOpenError(out, input.name);
      opened = false;
    }
    input.reader.trackPlaces();
  }
  if (!opened) return kInspectFileError;
  if (!svgPath.empty()) {
    if (const Input* input = inputAt(svgPath, inputs)) {
      std::fprintf(out, "Error: the chart %s is the input file %s - no chart!\n", svgPath.c_str(),
                   input->name);
      return kInspectFileError;
    }
  }

  Printer print(out, Units{});
  SheetsRead read;
  if (!readInputs(inputs[0], inputs[1], inputs[2], print, read)) return kInspectFileError;
  const Classification outcome = evaluateLoading(read.envelope, read.gross);
  printOutcome(print, read.envelope, read.gross, outcome);

  if (!svgPath.empty() &&
      !writeWhole(svgPath, envelopeChart(read.envelope, read.empty, read.gross, outcome))) {
    std::fprintf(out, "Error writing file: %s - no chart!\n", svgPath.c_str());
    return kInspectFileError;
  }
  // A report that did not reach its reader is not a success.
  if (std::fflush(out) != 0 || std::ferror(out)) return kInspectFileError;
  return print.notes() > 0 ? kInspectNotes : kInspectClean;
}

int inspectMain(int argc, const char* const* argv, std::FILE* out) {
  std::string svgPath;
  std::string dir = ".";
  bool haveDir = false;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && arg == "--help") {
      std::fputs(kUsage, out);
      std::fputs(
          "Shows how tolvane reads MODEL.dat, AIRCRAFT.dat and FLIGHT.dat in DIR (default: the\n"
          "current directory), with a FILE:LINE:COLUMN note at every surprising point, and the\n"
          "outcome with its margins. --svg FILE also charts the envelope and the loading; it\n"
          "is never one of the input files. -- ends the options, so DIR may begin with -.\n"
          "Exit status: 0 no notes, 1 notes, 2 a file could not be opened, read or written\n"
          "(the report included), 64 a bad command line.\n",
          out);
      return kInspectClean;
    }
    // An empty chart name would write nothing, and say nothing of it.
    if (options && arg == "--svg" && i + 1 < argc && argv[i + 1][0] != '\0' && svgPath.empty()) {
      svgPath = argv[++i];
    } else if (!arg.empty() && (!options || arg[0] != '-') && !haveDir) {
      dir = arg;
      haveDir = true;
    } else {
      std::fputs(kUsage, out);
      return kInspectUsage;
    }
  }
  return inspectDirectory(dir, svgPath, out);
}

}  // namespace tolvane
