// What a process of either program sets up before its run: standard streams that cannot be
// taken by a file it opens, and resource limits that end it with an error, never a crash.
#ifndef TOLVANE_RUN_PROCESS_GUARD_H_
#define TOLVANE_RUN_PROCESS_GUARD_H_

namespace tolvane {

// Opens `nullDevice` on each of standard input, output and error that is closed, so that no
// file the run opens can take their place and receive the report. Returns false when one of
// them stays closed: the run must not go on.
bool reopenClosedStandardStreams(const char* nullDevice = "/dev/null");

// Makes resource limits end a run cleanly: running out of memory prints "Error: out of memory
// - abort!" on standard output and exits with status 1, and a write past the file size limit,
// or to a pipe with no reader, fails (and is reported) instead of killing the process.
void guardResources();

}  // namespace tolvane

#endif  // TOLVANE_RUN_PROCESS_GUARD_H_
