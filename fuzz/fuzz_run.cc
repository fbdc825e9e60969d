// The whole run on three input files split from one fuzz input, in memory: no crash, no
// undefined behaviour, and the result file always has its eleven records, labelled and in order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "balance/number_reader.h"
#include "report/result_file.h"
#include "run/run.h"
#include "three_inputs.h"

namespace {

void check(bool condition, const char* what, const char* text) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_run: %s\n%s\n", what, text);
    std::abort();
  }
}

// A label that ends in a line feed pins its whole record; the others are prefixes, with a value
// after them.
const char* const kLabels[] = {
    "NAME: DRENVIK, Talmer\n", "FILE: loadrep.out\n",  "E-MAIL: ",
    "VERSION: 4.1\n",          "MODEL.dat: SUCCESS\n", "AIRCRAFT.dat: SUCCESS\n",
    "FLIGHT.dat: SUCCESS\n",   "EMPTY (WT, CG): ",     "GROSS (WT, CG): ",
    "LIMITS (FWD, AFT): ",     "CONDITION: ",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // splitInputs reads data[0] for the chunk size, so an empty input stops here.
  if (size < 1) return 0;
  const auto [chunk, files] = tolvane::splitInputs(data, size);

  char* resultText = nullptr;
  std::size_t resultSize = 0;
  char* consoleText = nullptr;
  std::size_t consoleSize = 0;
  std::FILE* console = open_memstream(&consoleText, &consoleSize);
  {
    tolvane::ResultWriter result(open_memstream(&resultText, &resultSize));
    result.writeHeader();
    // Nothing is opened in memory, so the three open records are written by hand to match the
    // SUCCESS labels.
    for (const char* name : {"MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"}) {
      result.writeOpenStatus(name, true);
    }
    tolvane::NumberReader model(files[0], chunk);
    tolvane::NumberReader aircraft(files[1], chunk);
    tolvane::NumberReader flight(files[2], chunk);
    check(tolvane::runPhases(model, aircraft, flight, result, console) == tolvane::kCompleted,
          "an input without read errors did not complete", "");
    // The stream sets resultText and its size on a flush or close, so this has to come before the
    // records are read.
    check(result.close(), "result not written in full", "");
  }
  std::fclose(console);

  const char* line = resultText;
  for (const char* label : kLabels) {
    // strncmp stops at a NUL, so a result that ends early fails here and is not read past its end.
    check(std::strncmp(line, label, std::strlen(label)) == 0, "record out of shape", resultText);
    const char* end = std::strchr(line, '\n');
    check(end != nullptr, "record without its line end", resultText);
    // The next label must start right after this line feed, so a missing or misplaced record shows
    // as a mismatch.
    line = end + 1;
  }
  check(*line == '\0', "more than eleven records", resultText);
  check(std::strstr(consoleText, "AIRCRAFT WEIGHT AND BALANCE REPORT") != nullptr, "no report",
        consoleText);
  // open_memstream leaves its buffers to the caller, who frees them after the last read.
  std::free(resultText);
  std::free(consoleText);
  return 0;
}
