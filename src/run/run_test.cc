#include "run/run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "run/process_guard.h"
#include "test_support.h"

namespace tolvane {
namespace {

const char kModel[] = "1500 35\n1950 35\n2500 40.5\n1500 47\n2500 47\n2500 47\n";
const char kAircraft[] = "3\n1100 36.2\n80 28\n20 95\n";
// Over gross, but only once the last item has been read.
const char kFlight[] = "170 37\n150 37\n240 48\n900 40\n";

struct Phases {
  RunStatus status;
  std::string console;
  std::string records;  // what runPhases wrote to the result file
};

// The phases on in-memory files, served 7 bytes per read; `failing` (0 to 2) names the input
// whose read fails halfway through the file, -1 none.
Phases runOn(int failing) {
  const auto input = [failing](std::string_view text, int which) {
    return which == failing ? text.substr(0, text.size() / 2) : text;
  };
  NumberReader model(input(kModel, 0), 7, failing == 0);
  NumberReader aircraft(input(kAircraft, 1), 7, failing == 1);
  NumberReader flight(input(kFlight, 2), 7, failing == 2);
  std::FILE* console = std::tmpfile();
  std::FILE* records = std::tmpfile();
  ResultWriter result(records);
  const RunStatus status = runPhases(model, aircraft, flight, result, console);
  Phases phases{status, test::fileText(console), test::fileText(records)};
  std::fclose(console);
  return phases;
}

// A read error ends the run after that file's phase with the file's own code, and no record is
// computed from a sheet that was not read to its end.
TEST(RunPhases, ReadErrorStopsTheRunWithTheFilesCode) {
  struct Case {
    int failing;
    RunStatus status;
    const char* lastConsoleLine;
    const char* records;
  } const cases[] = {
      {-1, kCompleted, "\n", "CONDITION: OVER_GROSS\n"},
      {0, kModelNotOpened, "Error reading file: MODEL.dat - abort!\n", ""},
      {1, kAircraftNotOpened, "Error reading file: AIRCRAFT.dat - abort!\n", ""},
      {2, kFlightNotOpened, "Error reading file: FLIGHT.dat - abort!\n",
       "EMPTY (WT, CG): 1200.0, 36.63\n"},
  };
  for (const Case& c : cases) {
    const Phases got = runOn(c.failing);
    EXPECT_EQ(got.status, c.status) << c.failing;
    const std::string last =
        got.console.substr(got.console.rfind('\n', got.console.size() - 2) + 1);
    EXPECT_EQ(last, c.lastConsoleLine) << c.failing;
    if (c.failing < 0) {
      EXPECT_NE(got.records.find(c.records), std::string::npos) << got.records;
    } else {
      EXPECT_EQ(got.records, c.records) << c.failing;
      EXPECT_EQ(got.console.find("DANGER"), std::string::npos) << c.failing;
      EXPECT_EQ(got.console.find("SAFE"), std::string::npos) << c.failing;
    }
  }
  EXPECT_EQ(runOn(0).console, "Error reading file: MODEL.dat - abort!\n")
      << "nothing is printed before the envelope is known";
}

// Runs `body` in a child process and returns its exit status, or 128 + the signal.
template <typename Body>
int inChild(Body body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(StandardStreams, ClosedOnesAreReopenedOrTheRunDoesNotStart) {
  // With standard output closed, the result file would take its place and the report with it.
  EXPECT_EQ(inChild([] {
              close(1);
              return reopenClosedStandardStreams() && fcntl(1, F_GETFD) != -1 ? 0 : 1;
            }),
            0);
  EXPECT_EQ(inChild([] {
              close(1);
              return reopenClosedStandardStreams("/nonexistent/null") ? 0 : 1;
            }),
            1);
  EXPECT_EQ(inChild([] { return reopenClosedStandardStreams("/nonexistent/null") ? 0 : 1; }), 0)
      << "nothing to reopen: the device is not needed";
}

// A pipe whose reader has gone fails the write, which is reported; it never kills the run.
TEST(GuardResources, WriteToAPipeWithoutReaderFails) {
  EXPECT_EQ(inChild([] {
              guardResources();
              int ends[2];
              if (pipe(ends) != 0) return 2;
              close(ends[0]);
              return write(ends[1], "x", 1) == -1 && errno == EPIPE ? 0 : 3;
            }),
            0);
}

#if !defined(__SANITIZE_ADDRESS__)
// Running out of memory is an error line and status 1, never an uncaught exception (abort).
TEST(GuardResources, OutOfMemoryEndsTheRunWithStatusOne) {
  EXPECT_EQ(inChild([] {
              if (std::freopen("/dev/null", "w", stdout) == nullptr) return 2;
              guardResources();
              // More than any machine has. Read at run time: clang refuses a constant size this
              // large when compiling, and the allocation must be made to fail while running.
              const volatile std::size_t huge = std::size_t{1} << 62;
              char* volatile memory = new char[huge];
              return memory != nullptr ? 3 : 4;
            }),
            kResultNotCreated);
}
#endif

}  // namespace
}  // namespace tolvane
