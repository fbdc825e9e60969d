// Tolvane: weight and balance of one aircraft loading, from the three input files in the
// current directory to the console report, "loadrep.out" and the exit status.
#include <cstdio>

#include "run/process_guard.h"
#include "run/run.h"

int main(int argc, char** /*argv*/) {
  tolvane::guardResources();
  if (!tolvane::reopenClosedStandardStreams()) return tolvane::kResultNotCreated;
  tolvane::warnOfArguments(stderr, argc);
  return tolvane::run(stdout);
}
