// tolvane-inspect: how tolvane reads the input files in a directory, with notes and a chart.
#include <cstdio>

#include "inspect/inspect.h"

int main(int argc, char** argv) {
  tolvane::guardInspectResources();
  return tolvane::inspectMain(argc, argv, stdout, stderr);
}
