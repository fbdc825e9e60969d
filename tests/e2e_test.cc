// Runs the built program in scratch directories and compares what a user sees, byte for byte:
// standard output, "loadrep.out" and the exit status. Standard input is always a pipe that
// stays open, so a run that read it would never finish.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TOLVANE_SOURCE_DIR;
const char* const kProgram = TOLVANE_PROGRAM;
const char* const kInputNames[] = {"MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"};

// What a case does to the scratch directory or the process before the run.
enum Setup : unsigned {
  kPlain = 0,
  kResultIsDirectory = 1U << 0,   // "loadrep.out" cannot be created
  kStaleResult = 1U << 1,         // an earlier run's "loadrep.out" is there
  kResultOnFullDisk = 1U << 2,    // every write to "loadrep.out" fails
  kModelIsDirectory = 1U << 3,    // opening "MODEL.dat" for reading meets a directory
  kStandardClosed = 1U << 4,      // standard input, output and error closed at start
  kArguments = 1U << 5,           // command-line arguments, which change nothing
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the program in `dir`; gives up (and fails) after ten seconds.
Outcome runIn(const fs::path& dir, unsigned setup) {
  const fs::path out = dir.parent_path() / "stdout";
  const fs::path err = dir.parent_path() / "stderr";
  int input[2];
  if (pipe(input) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (setup & kStandardClosed) {
      close(0);
      close(1);
      close(2);
    } else {
      dup2(input[0], 0);
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    }
    close(input[0]);
    close(input[1]);
    if (setup & kArguments) {
      execl(kProgram, kProgram, "--help", "-v", "FLIGHT.dat", static_cast<char*>(nullptr));
    } else {
      execl(kProgram, kProgram, static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(input[0]);  // the write end stays open until the run is over
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(input[1]);
      ADD_FAILURE() << "the run did not finish";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(input[1]);
  Outcome outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!(setup & kStandardClosed)) {
    outcome.out = readFile(out);
    outcome.err = readFile(err);
  }
  return outcome;
}

// Inputs too large to check in, written into the scratch directory before the run.
void noInput(const fs::path&) {}
void hugeToken(const fs::path& dir) {
  writeFile(dir / "FLIGHT.dat", "170." + std::string(20'000'000, '0') + " 37\n150 37\n");
}
void millionBlankLines(const fs::path& dir) {
  writeFile(dir / "AIRCRAFT.dat", "3" + std::string(1'000'000, '\n') + "1100 36.2 80 28 20 95\n");
}

struct EndToEndCase {
  const char* fixture;  // directory below the source tree: inputs and expected.* files
  unsigned setup;
  int status;
  void (*generate)(const fs::path& dir) = noInput;
};

const EndToEndCase kCases[] = {
    // The four outcomes; each ends with status 0.
    {"examples", kPlain, 0},
    {"examples/over_gross", kPlain, 0},
    {"examples/fwd_loaded", kPlain, 0},
    {"examples/aft_loaded", kPlain, 0},
    {"examples", kArguments, 0},
    {"examples", kStaleResult, 0},
    // Files that do not open: the status is the code of the last one.
    {"tests/e2e/model_missing", kPlain, 2},
    {"tests/e2e/aircraft_missing", kPlain, 3},
    {"tests/e2e/model_and_aircraft_missing", kPlain, 3},
    {"tests/e2e/model_and_flight_missing", kPlain, 4},
    {"tests/e2e/all_missing", kPlain, 4},
    {"tests/e2e/model_missing", kStaleResult, 2},
    {"tests/e2e/model_is_directory", kModelIsDirectory, 2},
    {"tests/e2e/result_not_created", kResultIsDirectory, 1},
    {"tests/e2e/result_on_full_disk", kResultOnFullDisk, 1},
    // What the input files can say.
    {"tests/e2e/initial_envelope", kPlain, 0},
    {"tests/e2e/constant_limits", kPlain, 0},
    {"tests/e2e/no_items", kPlain, 0},
    {"tests/e2e/weights_cancel", kPlain, 0},
    {"tests/e2e/at_max_gross", kPlain, 0},
    {"tests/e2e/slope_first", kPlain, 0},
    {"tests/e2e/crossed_limits", kPlain, 0},
    {"tests/e2e/huge_over_gross", kPlain, 0},
    {"tests/e2e/repeated_items", kPlain, 0},
    // Hostile inputs: each is taken as it comes, and none takes more than a moment.
    {"tests/e2e/hostile_binary_garbage", kPlain, 0},
    {"tests/e2e/hostile_huge_token", kPlain, 0, hugeToken},
    {"tests/e2e/hostile_blank_lines", kPlain, 0, millionBlankLines},
    {"tests/e2e/hostile_white_space_only", kPlain, 0},
    {"tests/e2e/hostile_cr_line_ends", kPlain, 0},
    {"tests/e2e/hostile_hex_count", kPlain, 0},
    {"tests/e2e/hostile_long_exponents", kPlain, 0},
    {"tests/e2e/hostile_pairs_missing", kPlain, 0},
    {"tests/e2e/hostile_infinite_envelope", kPlain, 0},
};

class EndToEnd : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEnd, OutputsMatchByteForByte) {
  const EndToEndCase& c = GetParam();
  const fs::path fixture = kSourceDir / c.fixture;
  char pattern[] = "/tmp/tolvane-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path scratch = pattern;
  const fs::path dir = scratch / "run";
  fs::create_directory(dir);
  for (const char* name : kInputNames) {
    if (fs::exists(fixture / name)) fs::copy_file(fixture / name, dir / name);
  }
  if (c.setup & kResultIsDirectory) fs::create_directory(dir / "loadrep.out");
  if (c.setup & kStaleResult) writeFile(dir / "loadrep.out", std::string(5000, 'x') + "\n");
  if (c.setup & kResultOnFullDisk) fs::create_symlink("/dev/full", dir / "loadrep.out");
  if (c.setup & kModelIsDirectory) fs::create_directory(dir / "MODEL.dat");
  c.generate(dir);

  const Outcome got = runIn(dir, c.setup);

  EXPECT_EQ(got.status, c.status);
  EXPECT_EQ(got.err, "") << "nothing is ever written to standard error";
  EXPECT_EQ(got.out, readFile(fixture / "expected.stdout"));
  const fs::path result = dir / "loadrep.out";
  if (c.setup & kResultIsDirectory) {
    EXPECT_TRUE(fs::is_empty(result));
  } else if (c.setup & kResultOnFullDisk) {
    EXPECT_TRUE(fs::is_symlink(result));
  } else if (fs::exists(fixture / "expected.loadrep.out")) {
    EXPECT_EQ(readFile(result), readFile(fixture / "expected.loadrep.out"));
  } else {
    EXPECT_FALSE(fs::exists(result));
  }
  fs::remove_all(scratch);
}

std::string caseName(const ::testing::TestParamInfo<EndToEndCase>& info) {
  std::string name = info.param.fixture;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(kCases), caseName);

// With standard output closed at start, the result file takes the lowest free descriptor; the
// report must not end up in it.
TEST(EndToEndStreams, ClosedStandardStreamsKeepTheReportOutOfTheResultFile) {
  char pattern[] = "/tmp/tolvane-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = fs::path(pattern) / "run";
  fs::create_directory(dir);
  for (const char* name : kInputNames) fs::copy_file(kSourceDir / "examples" / name, dir / name);
  const Outcome got = runIn(dir, kStandardClosed);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(readFile(dir / "loadrep.out"), readFile(kSourceDir / "examples/expected.loadrep.out"));
  fs::remove_all(pattern);
}

}  // namespace
