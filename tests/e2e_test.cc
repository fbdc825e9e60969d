// Runs the built program in scratch directories and compares what a user sees, byte for byte:
// standard output, "loadrep.out" and the exit status. Standard input is always a pipe that
// stays open, so a run that read it would never finish.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "balance/envelope.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "checks/planner.h"
#include "report/number_format.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using tolvane::test::inspectWith;
using tolvane::test::readFile;
using tolvane::test::ScratchDir;
using tolvane::test::writeFile;

const fs::path kSourceDir = TOLVANE_SOURCE_DIR;
const char* const kProgram = TOLVANE_PROGRAM;
const char* const kInputNames[] = {"MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"};

// What a case does to the scratch directory or the process before the run.
enum Setup : unsigned {
  kPlain = 0,
  kResultIsDirectory = 1U << 0,     // "loadrep.out" cannot be created
  kStaleResult = 1U << 1,           // an earlier run's "loadrep.out" is there
  kResultOnFullDisk = 1U << 2,      // every write to "loadrep.out" fails
  kModelIsDirectory = 1U << 3,      // opening "MODEL.dat" for reading meets a directory
  kStandardClosed = 1U << 4,        // standard input, output and error closed at start
  kArguments = 1U << 5,             // command-line arguments, which change nothing
  kResultIsDevNull = 1U << 6,       // "loadrep.out" is a link to /dev/null
  kInputsAreFifos = 1U << 7,        // each input is a FIFO whose writer stays open to the end
  kNoFileSize = 1U << 8,            // a file size limit of 0: every write to a file fails
  kFlightReadError = 1U << 9,       // "FLIGHT.dat" opens, and its first read fails (EIO)
  kResultIsFifo = 1U << 10,         // "loadrep.out" is a FIFO that no one reads
  kResultLinksToInput = 1U << 11,   // "loadrep.out" is a symbolic link to "FLIGHT.dat"
  kResultIsInput = 1U << 12,        // "loadrep.out" is a hard link to "FLIGHT.dat"
  kFlightLinksToResult = 1U << 13,  // "FLIGHT.dat" is a link to "loadrep.out", not yet there
  kModelLinksToResult = 1U << 14,   // "MODEL.dat" is a link to "loadrep.out", not yet there
};

// A memory limit for the run, in bytes; 0 for none.
struct Limits {
  rlim_t memory = 0;
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Everything a pipe's writers send until they close it.
std::string drain(int fd) {
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs the program in `dir`; gives up (and fails) after ten seconds. Its output goes to pipes,
// which no file size limit touches.
Outcome runIn(const fs::path& dir, unsigned setup, Limits limits = {}) {
  int input[2];
  int out[2];
  int err[2];
  if (pipe(input) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (setup & kStandardClosed) {
      close(0);
      close(1);
      close(2);
    } else {
      dup2(input[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
    }
    for (int fd : {input[0], input[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (setup & kNoFileSize) {
      const rlimit none{0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
    }
    if (limits.memory != 0) {
      const rlimit memory{limits.memory, limits.memory};
      setrlimit(RLIMIT_AS, &memory);
    }
    if (setup & kArguments) {
      execl(kProgram, kProgram, "--help", "-v", "FLIGHT.dat", static_cast<char*>(nullptr));
    } else {
      execl(kProgram, kProgram, static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(input[0]);  // the write end stays open until the run is over
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  std::thread outReader([&] { outcome.out = drain(out[0]); });
  std::thread errReader([&] { outcome.err = drain(err[0]); });
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool finished = true;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      finished = false;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(input[1]);
  outReader.join();
  errReader.join();
  if (!finished) {
    ADD_FAILURE() << "the run did not finish";
    return {};
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

// Puts a FIFO in place of each input and a writer on it that sends the file, then keeps the
// FIFO open until the run is over, as a program that produces a sheet may.
class FifoWriters {
 public:
  explicit FifoWriters(const fs::path& dir) {
    for (const char* name : kInputNames) {
      const fs::path path = dir / name;
      paths_.push_back(path);
      const std::string text = readFile(path);
      fs::remove(path);
      mkfifo(path.c_str(), 0644);
      writers_.emplace_back([this, path, text] {
        const int fd = open(path.c_str(), O_WRONLY);
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return over_; });
        close(fd);
      });
    }
  }
  ~FifoWriters() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    done_.notify_all();
    // A writer whose FIFO the run never opened still waits for a reader: give it one.
    std::vector<int> readers;
    for (const fs::path& path : paths_)
      readers.push_back(open(path.c_str(), O_RDONLY | O_NONBLOCK));
    for (std::thread& writer : writers_) writer.join();
    for (int fd : readers) close(fd);
  }

 private:
  std::vector<fs::path> paths_;
  std::vector<std::thread> writers_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
};

const EndToEndCase kCases[] = {
    // The four outcomes; each ends with status 0.
    {"examples", kPlain, 0},
    {"examples/over_gross", kPlain, 0},
    {"examples/fwd_loaded", kPlain, 0},
    {"examples/aft_loaded", kPlain, 0},
    {"examples/twin", kPlain, 0},
    {"examples/single", kPlain, 0},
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
    {"tests/e2e/result_not_created", kResultIsFifo, 1},
    // Creating the result file would empty an input, which would then read as empty.
    {"tests/e2e/result_is_an_input", kResultLinksToInput, 1},
    {"tests/e2e/result_is_an_input", kResultIsInput, 1},
    // An input that is the result file would read the run's own records as its sheet.
    {"tests/e2e/flight_is_the_result", kFlightLinksToResult, 4},
    {"tests/e2e/model_is_the_result", kModelLinksToResult, 2},
    {"tests/e2e/result_on_full_disk", kResultOnFullDisk, 1},
    {"tests/e2e/result_on_full_disk", kNoFileSize, 1},
    {"examples", kResultIsDevNull, 0},
    // Input taken as it comes: a FIFO is read only as far as the sheets need.
    {"tests/e2e/fifo_inputs", kInputsAreFifos, 0},
    {"tests/e2e/byte_order_mark", kPlain, 0},
    // A read error is not the end of a sheet: no result is computed from part of one.
    {"tests/e2e/flight_read_error", kFlightReadError, 4},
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
  const ScratchDir scratch;
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path dir = scratch.subdir("run");
  for (const char* name : kInputNames) {
    if (fs::exists(fixture / name)) fs::copy_file(fixture / name, dir / name);
  }
  if (c.setup & kResultIsDirectory) fs::create_directory(dir / "loadrep.out");
  if (c.setup & kStaleResult) writeFile(dir / "loadrep.out", std::string(5000, 'x') + "\n");
  if (c.setup & kResultOnFullDisk) fs::create_symlink("/dev/full", dir / "loadrep.out");
  if (c.setup & kModelIsDirectory) fs::create_directory(dir / "MODEL.dat");
  if (c.setup & kResultIsDevNull) fs::create_symlink("/dev/null", dir / "loadrep.out");
  // Reading the process's own memory at address 0 fails with EIO: a real read error.
  if (c.setup & kFlightReadError) fs::create_symlink("/proc/self/mem", dir / "FLIGHT.dat");
  if (c.setup & kResultIsFifo) mkfifo((dir / "loadrep.out").c_str(), 0644);
  if (c.setup & kResultLinksToInput) fs::create_symlink("FLIGHT.dat", dir / "loadrep.out");
  if (c.setup & kResultIsInput) fs::create_hard_link(dir / "FLIGHT.dat", dir / "loadrep.out");
  if (c.setup & kFlightLinksToResult) fs::create_symlink("loadrep.out", dir / "FLIGHT.dat");
  if (c.setup & kModelLinksToResult) fs::create_symlink("loadrep.out", dir / "MODEL.dat");
  c.generate(dir);

  Outcome got;
  if (c.setup & kInputsAreFifos) {
    const FifoWriters writers(dir);
    got = runIn(dir, c.setup);
  } else {
    got = runIn(dir, c.setup);
  }

  EXPECT_EQ(got.status, c.status);
  // Standard output and the result file are the report's; arguments, which change nothing,
  // are said so on standard error, and nothing else ever is.
  EXPECT_EQ(got.err, c.setup & kArguments ? "tolvane takes no arguments: it reads MODEL.dat, "
                                            "AIRCRAFT.dat and FLIGHT.dat in the current "
                                            "directory\n"
                                          : "");
  EXPECT_EQ(got.out, readFile(fixture / "expected.stdout"));
  const fs::path result = dir / "loadrep.out";
  if (c.setup & (kResultLinksToInput | kResultIsInput)) {
    EXPECT_EQ(readFile(dir / "FLIGHT.dat"), readFile(fixture / "FLIGHT.dat"));
  } else if (c.setup & kResultIsFifo) {
    EXPECT_TRUE(fs::is_fifo(result));
  } else if (c.setup & kResultIsDirectory) {
    EXPECT_TRUE(fs::is_empty(result));
  } else if (c.setup & (kResultOnFullDisk | kResultIsDevNull)) {
    EXPECT_TRUE(fs::is_symlink(result));
  } else if (c.setup & kNoFileSize) {
    EXPECT_EQ(fs::file_size(result), 0U);
  } else if (fs::exists(fixture / "expected.loadrep.out")) {
    EXPECT_EQ(readFile(result), readFile(fixture / "expected.loadrep.out"));
  } else {
    EXPECT_FALSE(fs::exists(result));
  }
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
  const ScratchDir scratch;
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path dir = scratch.subdir("run");
  for (const char* name : kInputNames) fs::copy_file(kSourceDir / "examples" / name, dir / name);
  const Outcome got = runIn(dir, kStandardClosed);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(readFile(dir / "loadrep.out"), readFile(kSourceDir / "examples/expected.loadrep.out"));
}

#if !defined(__SANITIZE_ADDRESS__)
// Under any memory limit a run gives the whole right answer, or an error line and a non-zero
// status: never a crash, never a partial report that passes for a result. The sweep goes down
// from ample memory until the program can no longer be started at all (the kernel then kills
// it at exec, which is not the program's doing). The sanitizers need far more address space.
TEST(EndToEndLimits, AnyMemoryLimitGivesTheAnswerOrAnError) {
  const ScratchDir scratch;
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path dir = scratch.subdir("run");
  for (const char* name : kInputNames) fs::copy_file(kSourceDir / "examples" / name, dir / name);
  const std::string expected = readFile(kSourceDir / "examples/expected.stdout");
  int completed = 0;
  int refused = 0;
  for (rlim_t limit = 3 << 20; limit > (64 << 10); limit -= 8 << 10) {
    const Outcome got = runIn(dir, kPlain, {limit});
    if (got.status == 128 + SIGSEGV || got.status == 128 + SIGKILL || got.status == 127) break;
    if (got.status == 0) {
      ++completed;
      ASSERT_EQ(got.out, expected) << "limit " << limit;
      ASSERT_EQ(readFile(dir / "loadrep.out"),
                readFile(kSourceDir / "examples/expected.loadrep.out"));
    } else {
      ++refused;
      ASSERT_LT(got.status, 128) << "limit " << limit << ": killed\n" << got.out;
      ASSERT_EQ(got.out.rfind("Error", 0), 0U) << "limit " << limit << "\n" << got.out;
      ASSERT_EQ(got.out.find("SAFE"), std::string::npos) << "limit " << limit;
    }
  }
  EXPECT_GT(completed, 0);
  EXPECT_GT(refused, 0) << "the sweep never reached a limit the run refuses";
}
#endif

// The planner's bounds, checked by tolvane itself: each stated weight, typed into FLIGHT.dat as
// one more item with one decimal, gives the stated condition; one tenth more gives the other.
struct PlanCase {
  const char* label;
  const char* model;
  const char* flight;
  const char* arm;    // the station, or the burn's arm
  const char* burnt;  // the burn's weight; nullptr for a room
};

const char kSlopedModel[] = "1500 35\n1950 35\n2500 40.5\n1500 47\n2000 45\n2500 50.5\n";
const char kConstantModel[] = "1500 35\n2500 35\n2500 35\n1500 47\n2500 47\n2500 47\n";
// Aft limit 40 in up to 1500 lb, then 50 in at 2500 lb: a burn at an aft arm bends the CG aft
// of it in the middle of the burn while both ends stay within.
const char kBentModel[] = "1000 30\n2500 30\n2500 30\n1000 40\n1500 40\n2500 50\n";

const PlanCase kPlanCases[] = {
    {"room aft of the aft limit, sloped", kSlopedModel, "170 37\n150 37\n240 48\n", "140", nullptr},
    {"room forward of the forward limit", kSlopedModel, "170 37\n150 37\n240 48\n", "0", nullptr},
    {"room at the CG", kSlopedModel, "170 37\n150 37\n240 48\n", "38.25", nullptr},
    {"room, constant limits", kConstantModel, "170 37\n150 37\n240 48\n", "47", nullptr},
    {"room for a loading forward of its limit", kConstantModel, "900 20\n", "120", nullptr},
    {"room for a loading already over gross", kConstantModel, "1500 40\n", "40", nullptr},
    {"room at a huge arm", kSlopedModel, "170 37\n", "1e300", nullptr},
    {"burn within all the way", kSlopedModel, "170 37\n150 37\n240 48\n", "48", "180"},
    {"burn that leaves in the middle", kBentModel, "1200 48\n", "58.5", "1200"},
    {"burn of more than the aircraft", kSlopedModel, "170 37\n", "48", "1e12"},
};

// The condition word tolvane writes with `extra` appended to the flight sheet.
std::string conditionWithExtraItem(const fs::path& dir, const PlanCase& c,
                                   const std::string& extra) {
  writeFile(dir / "MODEL.dat", c.model);
  writeFile(dir / "AIRCRAFT.dat", "3\n1100 36.2\n80 28\n20 95\n");
  writeFile(dir / "FLIGHT.dat", std::string(c.flight) + extra + "\n");
  const Outcome got = runIn(dir, kPlain);
  const std::string records = readFile(dir / "loadrep.out");
  const std::size_t at = records.find("CONDITION: ");
  if (got.status != 0 || at == std::string::npos) return "(no condition)";
  return records.substr(at + 11, records.find('\n', at) - at - 11);
}

double numberOf(const char* text) { return *tolvane::NumberReader(text).readDouble(); }

std::string tenths(std::int64_t value) {
  return tolvane::formatFixed(static_cast<double>(value) / 10.0, 1);
}

// The weight of a burn item, which takes `value` tenths off. Built by appending: "-" + a string
// gives g++ 12 at -O3 a false -Wrestrict warning.
std::string minusTenths(std::int64_t value) {
  std::string text = "-";
  text += tenths(value);
  return text;
}

TEST(EndToEndPlanner, BoundsHoldInTolvane) {
  const ScratchDir scratch;
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path dir = scratch.subdir("run");
  for (const PlanCase& c : kPlanCases) {
    tolvane::NumberReader model(c.model);
    tolvane::NumberReader aircraft("3\n1100 36.2\n80 28\n20 95\n");
    tolvane::NumberReader flight(c.flight);
    const tolvane::CgEnvelope envelope = tolvane::readEnvelope(model);
    tolvane::LoadTotals gross = tolvane::addUpAircraftSheet(aircraft);
    tolvane::addUpFlightSheet(flight, gross);
    const double arm = numberOf(c.arm);
    const std::string at = std::string(" ") + c.arm;
    if (c.burnt == nullptr) {
      const tolvane::Room room = tolvane::roomAt(tolvane::envelopeOf(envelope), gross, arm);
      if (!room.most) {
        EXPECT_NE(conditionWithExtraItem(dir, c, "0.1" + at), "SAFE") << c.label;
        continue;
      }
      EXPECT_EQ(conditionWithExtraItem(dir, c, tenths(*room.most) + at), "SAFE") << c.label;
      if (room.stoppedBy) {
        EXPECT_EQ(conditionWithExtraItem(dir, c, tenths(*room.most + 1) + at),
                  tolvane::conditionName(*room.stoppedBy))
            << c.label;
      }
      if (!room.within) {
        EXPECT_NE(conditionWithExtraItem(dir, c, tenths(*room.least - 1) + at), "SAFE") << c.label;
        EXPECT_EQ(conditionWithExtraItem(dir, c, tenths(*room.least) + at), "SAFE") << c.label;
      }
    } else {
      const tolvane::Burn burn =
          tolvane::planBurn(tolvane::envelopeOf(envelope), gross, numberOf(c.burnt), arm);
      EXPECT_EQ(conditionWithExtraItem(dir, c, std::string("-") + c.burnt + at),
                tolvane::conditionName(burn.landingOutcome.condition))
          << c.label;
      if (burn.leaves) {
        const auto step = static_cast<std::int64_t>(burn.leaves->burnt * 10 + 0.5);
        EXPECT_EQ(conditionWithExtraItem(dir, c, minusTenths(step) + at),
                  tolvane::conditionName(burn.leaves->condition))
            << c.label;
        EXPECT_EQ(conditionWithExtraItem(dir, c, minusTenths(step - 1) + at), "SAFE") << c.label;
      }
    }
  }
}

// A loading by station name, written out by tolvane-inspect --write-flight and run through
// tolvane: tolvane's gross weight, CG and condition are those inspect shows, as the record
// prints them, fuel by volume included, for loadings within and outside the envelope.
TEST(EndToEndLoad, WrittenFlightSheetGivesWhatInspectShows) {
  const ScratchDir scratch;
  ASSERT_FALSE(scratch.dir().empty());
  const fs::path dir = scratch.dir();
  const std::string seatsProfile = R"(
[[station]]
name = "Pilot and front passenger"
arm = 37.0
max = 400.0

[[station]]
name = "Rear seats"
arm = 73.0
max = 400.0

[[station]]
name = "Fuel"
arm = 48.0
fuel = { density = 6.0, unit = "gal", usable = 53.0, taxi = 1.4 }

[[station]]
name = "Baggage area 1"
arm = 95.0
max = 120.0
)";
  const std::string single = (kSourceDir / "examples" / "single").string();
  struct Case {
    const char* label;
    const char* example;  // the example's directory whose files it runs on; nullptr: the seats'
    std::string load;
    const char* condition;  // inspect's and tolvane's; nullptr: refused
    std::string written;    // lines of the FLIGHT.dat written, or what the refusal says
  } const cases[] = {
      {"full tanks by volume: (53 - 1.4) x 6", nullptr,
       "\"Pilot and front passenger\" = [190, 170]\n\"Fuel\" = \"53 gal\"\n", "SAFE", "309.6 48\n"},
      {"litres into a gallon station", nullptr, "\"Fuel\" = \"150 L\"\n\"Baggage area 1\" = 30\n",
       "SAFE", "229.4 48\n"},
      {"a list at one station, aft of the aft limit", nullptr,
       "\"Pilot and front passenger\" = [200, 200]\n\"Rear seats\" = [200, 200]\n"
       "\"Fuel\" = \"53 gal\"\n\"Baggage area 1\" = 120\n",
       "AFT_LOADED", "200 73\n200 73\n"},
      {"an unknown name", nullptr, "\"Fule\" = \"53 gal\"\n", nullptr,
       "did you mean \\\"Fuel\\\"?"},
      {"the single example: its FLIGHT.dat is the one its load file makes", single.c_str(),
       readFile(fs::path(single) / "load.toml"), "SAFE", readFile(fs::path(single) / "FLIGHT.dat")},
      {"the single with three adults and 20 gal at the ramp: (20 - 1.4) x 6", single.c_str(),
       "\"Pilot and front passenger\" = [190, 170]\n\"Fuel\" = \"20 gal\"\n\"Baggage area 1\" = "
       "30\n",
       "SAFE", "111.6 48\n"},
  };
  for (const Case& c : cases) {
    const fs::path from = c.example != nullptr ? fs::path(c.example) : kSourceDir / "examples";
    writeFile(dir / "MODEL.dat", readFile(from / "MODEL.dat"));
    writeFile(dir / "AIRCRAFT.dat", readFile(from / "AIRCRAFT.dat"));
    writeFile(dir / "PROFILE.toml",
              c.example != nullptr ? readFile(from / "PROFILE.toml") : seatsProfile);
    fs::remove(dir / "FLIGHT.dat");
    fs::remove(dir / "loadrep.out");
    writeFile(dir / "load.toml", c.load);
    std::string report;
    const int status = inspectWith({"--json", "--load", (dir / "load.toml").string(),
                                    "--write-flight", (dir / "FLIGHT.dat").string(), dir.string()},
                                   report);
    if (c.condition == nullptr) {
      EXPECT_EQ(status, 64) << c.label;
      EXPECT_NE(report.find(c.written), std::string::npos) << c.label << "\n" << report;
      EXPECT_FALSE(fs::exists(dir / "FLIGHT.dat")) << c.label;
      continue;
    }
    const nlohmann::json json = nlohmann::json::parse(report, nullptr, false);
    ASSERT_TRUE(json.contains("outcome")) << c.label << "\n" << report;
    const nlohmann::json& outcome = json["outcome"];
    EXPECT_EQ(json["flight"]["loadFile"], (dir / "load.toml").string()) << c.label;
    EXPECT_EQ(outcome["condition"], c.condition) << c.label;
    const std::string flight = readFile(dir / "FLIGHT.dat");
    EXPECT_NE(flight.find(c.written), std::string::npos) << c.label << "\n" << flight;

    const Outcome run = runIn(dir, kPlain);
    EXPECT_EQ(run.status, 0) << c.label;
    const std::string records = readFile(dir / "loadrep.out");
    const std::string gross =
        "GROSS (WT, CG): " + tolvane::formatFixed(outcome["weight"].get<double>(), 1) + ", " +
        tolvane::formatFixed(outcome["cg"].get<double>(), 2) + "\n";
    EXPECT_NE(records.find(gross), std::string::npos) << c.label << ": " << gross << records;
    EXPECT_NE(records.find(std::string("CONDITION: ") + c.condition + "\n"), std::string::npos)
        << c.label << "\n"
        << records;
  }
}

}  // namespace
