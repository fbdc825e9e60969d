// tolvane-inspect: how tolvane reads the input files in a directory, with notes and a chart.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "inspect/inspect.h"

int main(int argc, char** argv) {
  // Resource limits end the inspection with an error, never with a crash: no memory is an
  // error line and status 2, and a chart past the file size limit is a failed write.
  std::set_new_handler([] {
    std::fputs("Error: out of memory - abort!\n", stdout);
    std::exit(tolvane::kInspectFileError);
  });
  std::signal(SIGXFSZ, SIG_IGN);
  return tolvane::inspectMain(argc, argv, stdout);
}
