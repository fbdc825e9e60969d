#include "inspect/inspect.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "inspect/reading.h"
#include "inspect/text_report.h"
#include "test_support.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::fileText;
using test::readFile;
using test::ScratchDir;

const fs::path kSourceDir = TOLVANE_SOURCE_DIR;
// The example's files, as the README shows them.
const std::string kModel = readFile(kSourceDir / "examples" / "MODEL.dat");
const std::string kAircraft = readFile(kSourceDir / "examples" / "AIRCRAFT.dat");
const std::string kFlight = readFile(kSourceDir / "examples" / "FLIGHT.dat");

struct Inspection {
  int status;
  std::string out;
};

InspectOptions optionsFor(const fs::path& dir, const std::string& svg = "") {
  InspectOptions options;
  options.dir = dir.string();
  options.svgPath = svg;
  return options;
}

Inspection inspect(const InspectOptions& options) {
  std::FILE* out = std::tmpfile();
  const int status = inspectDirectory(options, out, 0);
  const std::string text = fileText(out);
  std::fclose(out);
  return {status, text};
}

Inspection inspect(const fs::path& dir, const std::string& svg = "") {
  return inspect(optionsFor(dir, svg));
}

// The notes where the reading makes them, not as the verdict repeats them (indented).
std::vector<std::string> notesOf(const std::string& out) {
  std::vector<std::string> notes;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": note: ") != std::string::npos && line[0] != ' ') notes.push_back(line);
  }
  return notes;
}

struct NoteCase {
  const char* label;
  std::string model, aircraft, flight;
  std::vector<std::string> notes;
};

const NoteCase kNoteCases[] = {
    {"the example has nothing to note", kModel, kAircraft, kFlight, {}},
    {"a field given twice with different values",
     "1500 35\n1950 35.5\n2500 40.5\n1400 47\n2500 47\n2500 47\n",
     kAircraft,
     kFlight,
     {"MODEL.dat:2:6: note: the forward limit has a corner at 1500.0 lb (35.00 in, record 1) and "
      "another at 1950.0 lb (35.50 in, record 2), but MODEL.dat's limit is level up to its break: "
      "the later, 35.50 in, is the limit at every weight up to 1950.0 lb",
      "MODEL.dat:4:1: note: the minimum gross weight is given twice, 1500.0 lb (record 1) and "
      "1400.0 lb (record 4): the later is used"}},
    {"envelope stops at a word",
     "1500 35\n1950 35\nabc 40.5\n",
     kAircraft,
     kFlight,
     {"MODEL.dat:3:1: note: reading stopped at \"abc\" before maxGrossWeight (record 3, weight): "
      "it and every later field keep their values",
      "MODEL.dat:3:1: note: maxGrossWeight, fwdLimitAtMax, aftBreakWeight, aftLimit, "
      "aftLimitAtMax keep their built-in values"}},
    {"envelope file ends early",
     "1500 35 1950 35 2500 40.5 1500 47 2500 47 2500",
     kAircraft,
     kFlight,
     {"MODEL.dat:1:47: note: the file ends before aftLimitAtMax (record 6, CG): it and every "
      "later field keep their values",
      "MODEL.dat:1:47: note: aftLimitAtMax keeps its built-in value"}},
    // The numbers after it shift into the next record's fields.
    {"a lone sign fails one number only",
     "1500 35 1950 35 - 2500 40.5 1500 47 2500 47 2500 47",
     kAircraft,
     kFlight,
     {"MODEL.dat:1:17: note: \"-\" is not a number: maxGrossWeight (record 3, weight) keeps its "
      "value",
      "MODEL.dat:1:19: note: the minimum gross weight is given twice, 1500.0 lb (record 1) and "
      "2500.0 lb (record 4): the later is used",
      "MODEL.dat:1:34: note: the aft limit has a corner at 2500.0 lb (40.50 in, record 4) and "
      "another at 1500.0 lb (47.00 in, record 5), but MODEL.dat's limit is level up to its break: "
      "the later, 47.00 in, is the limit at every weight up to 1500.0 lb",
      "MODEL.dat:1:17: note: fwdLimitAtMax keeps its built-in value",
      "MODEL.dat:1:19: note: the gross weight 1760.0 lb is below the minimum gross weight 2500.0 "
      "lb: the envelope does not cover it, whatever the condition says"}},
    {"break weight above the maximum",
     "1500 35\n2600 35\n2500 40.5\n1500 47\n2500 47\n2500 47\n",
     kAircraft,
     kFlight,
     {"MODEL.dat:2:1: note: the forward break weight 2600.0 lb is above the maximum gross weight "
      "2500.0 lb: the forward limit is constant and its value at the maximum is not used"}},
    {"limits that cross",
     "1500 35\n1950 35\n2500 48\n1500 47\n2500 47\n2500 47\n",
     kAircraft,
     kFlight,
     {"MODEL.dat:5:6: note: the limits cross: at 2500.0 lb the forward limit 48.00 in is aft of "
      "the aft limit 47.00 in, and every CG there is aft loaded"}},
    {"minimum above the maximum",
     "2600 35\n1950 35\n2500 40.5\n2600 47\n2500 47\n2500 47\n",
     kAircraft,
     kFlight,
     {"MODEL.dat:4:1: note: the minimum gross weight 2600.0 lb is above the maximum 2500.0 lb",
      "MODEL.dat:4:1: note: the gross weight 1760.0 lb is below the minimum gross weight 2600.0 "
      "lb: the envelope does not cover it, whatever the condition says"}},
    {"octal count",
     kModel,
     "010 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
     kFlight,
     {"AIRCRAFT.dat:1:1: note: the count \"010\" is octal: 8 items",
      "AIRCRAFT.dat:1:9: note: item 2 begins on the line of the item before it: the numbers "
      "pair across lines, so each item from here on may be another line's weight and arm; write "
      "one weight and its arm to a line",
      "MODEL.dat:4:1: note: the gross weight 568.0 lb is below the minimum gross weight 1500.0 lb: "
      "the envelope does not cover it, whatever the condition says"}},
    {"hexadecimal count that wraps",
     kModel,
     "0x100000001 1100 36.2",
     kFlight,
     {"AIRCRAFT.dat:1:1: note: the count \"0x100000001\" is hexadecimal: 1 item",
      "AIRCRAFT.dat:1:1: note: the count \"0x100000001\" does not fit in 32 bits and wraps to 1"}},
    {"count of zero",
     kModel,
     "0 1100 36.2",
     kFlight,
     {"AIRCRAFT.dat:1:1: note: a count of 0 reads no item",
      "AIRCRAFT.dat:1:3: note: 2 numbers are not read: the count asks for 0 items",
      "MODEL.dat:4:1: note: the gross weight 560.0 lb is below the minimum gross weight 1500.0 lb: "
      "the envelope does not cover it, whatever the condition says"}},
    {"missing count",
     kModel,
     "",
     kFlight,
     {"AIRCRAFT.dat:1:1: note: the item count is missing (the file ends): no item is read",
      "MODEL.dat:4:1: note: the gross weight 560.0 lb is below the minimum gross weight 1500.0 lb: "
      "the envelope does not cover it, whatever the condition says"}},
    {"count beyond the pairs, summarised",
     kModel,
     "2147483647\n1100 36.2\n80 28\n",
     kFlight,
     {"AIRCRAFT.dat:4:1: note: the file ends after 2 of 2147483647 items: the other 2147483645 "
      "repeat item 2 (80.0 lb at 28.00 in)"}},
    {"an arm that does not convert",
     kModel,
     "2 100 10 50 x",
     kFlight,
     {"AIRCRAFT.dat:1:13: note: item 2's arm does not convert at \"x\": the arm 10.00 before it "
      "is used",
      "MODEL.dat:4:1: note: the gross weight 710.0 lb is below the minimum gross weight 1500.0 lb: "
      "the envelope does not cover it, whatever the condition says"}},
    {"numbers after the counted items",
     kModel,
     "1 1100 36.2 80 28 x 20",
     kFlight,
     {"AIRCRAFT.dat:1:13: note: 3 numbers are not read: the count asks for 1 item"}},
    {"flight sheet stops at a word",
     kModel,
     kAircraft,
     "170 37\nbags 150 37\n",
     {"FLIGHT.dat:2:1: note: reading stopped at \"bags\": the sheet ends here; 2 numbers after it "
      "are not read",
      "MODEL.dat:4:1: note: the gross weight 1370.0 lb is below the minimum gross weight 1500.0 "
      "lb: the envelope does not cover it, whatever the condition says"}},
    {"lone last flight number",
     kModel,
     kAircraft,
     "170 37\n150",
     {"FLIGHT.dat:2:1: note: the lone last number 150.0 is not added",
      "MODEL.dat:4:1: note: the gross weight 1370.0 lb is below the minimum gross weight 1500.0 "
      "lb: the envelope does not cover it, whatever the condition says"}},
    {"a byte-order mark is invisible",
     "\xEF\xBB\xBF" + std::string(kModel),
     kAircraft,
     kFlight,
     {}},
    {"a long octal count that wraps",
     kModel,
     "00000000000000000000000040000000001 1100 36.2",
     kFlight,
     {"AIRCRAFT.dat:1:1: note: the count \"000000000000000000000000...\" is octal: 1 item",
      "AIRCRAFT.dat:1:1: note: the count \"000000000000000000000000...\" does not fit in 32 bits "
      "and wraps to 1"}},
    {"numbers beyond the range",
     kModel,
     kAircraft,
     "1e999 37\n170 -1e-400\n",
     {"FLIGHT.dat:1:1: note: \"1e999\" is beyond the range of numbers: it reads as inf",
      "FLIGHT.dat:2:5: note: \"-1e-400\" is beyond the range of numbers: it reads as 0"}},
    // Hints where the bytes show the cause: a file as a pilot saves it.
    {"a seat number after each item",
     kModel,
     kAircraft,
     "170 37 1\n150 37 2\n240 48\n",
     {"FLIGHT.dat:1:8: note: item 2 begins on the line of the item before it: the numbers pair "
      "across lines, so each item from here on may be another line's weight and arm; write one "
      "weight and its arm to a line"}},
    {"a forgotten count",
     kModel,
     "1100 36.2\n80 28\n20 95\n",
     "",
     {"AIRCRAFT.dat:1:6: note: item 1's arm is on line 2, not on its weight's: the numbers pair "
      "across lines, so each item from here on may be another line's weight and arm; write one "
      "weight and its arm to a line",
      "AIRCRAFT.dat:4:1: note: item 3's arm does not convert at the end of the file: the arm "
      "20.00 before it is used",
      "AIRCRAFT.dat:4:1: note: the file ends after 3 of 1100 items: the other 1097 repeat item 3 "
      "(95.0 lb at 20.00 in); hint: a forgotten count? the count has a number beside it on its "
      "line, as an item's weight has its arm: the first number is how many items follow"}},
    {"a decimal comma in the aircraft sheet",
     kModel,
     "3\n1100 36,2\n80 28\n20 95\n",
     kFlight,
     {"AIRCRAFT.dat:2:8: note: reading stopped at \",2\" after 1 of 3 items: the other 2 repeat "
      "item 1 (1100.0 lb at 36.00 in); hint: a decimal comma? write it with a point: 36.2",
      "AIRCRAFT.dat:2:8: note: 4 numbers are not read: the count asks for 3 items"}},
    {"weight and CG swapped",
     "35 1500\n35 1950\n40.5 2500\n47 1500\n47 2500\n47 2500\n",
     kAircraft,
     kFlight,
     {"MODEL.dat:2:4: note: the forward limit has a corner at 35.0 lb (1500.00 in, record 1) and "
      "another at 35.0 lb (1950.00 in, record 2), but MODEL.dat's limit is level up to its break: "
      "the later, 1950.00 in, is the limit at every weight up to 35.0 lb",
      "MODEL.dat:4:1: note: the minimum gross weight is given twice, 35.0 lb (record 1) and 47.0 "
      "lb (record 4): the later is used",
      "MODEL.dat:5:4: note: the aft limit has a corner at 47.0 lb (1500.00 in, record 4) and "
      "another at 47.0 lb (2500.00 in, record 5), but MODEL.dat's limit is level up to its break: "
      "the later, 2500.00 in, is the limit at every weight up to 47.0 lb",
      "MODEL.dat:6:1: note: the maximum gross weight is given twice, 40.5 lb (record 3) and 47.0 "
      "lb (record 6): the later is used",
      "MODEL.dat:4:1: note: every weight (at most 47.0 lb) is less than every CG (at least "
      "1950.00 in); hint: weight and CG swapped? each record is a weight, then a CG"}},
    {"sheets in mm with the envelope in inches",
     kModel,
     "3\n1100 919\n80 711\n20 2413\n",
     "77 940\n68 940\n109 1219\n",
     {"MODEL.dat:4:1: note: the gross weight 1454.0 lb is below the minimum gross weight 1500.0 "
      "lb: the envelope does not cover it, whatever the condition says",
      "FLIGHT.dat:4:1: note: the gross CG 952.69 in lies more than 10 times the envelope's width "
      "(12.00 in) outside its limits; hint: are the three files in the same units? the "
      "envelope's, the aircraft's and the flight's weights and arms must be"}},
    // A run of items that fail the same way is one note, however long the run.
    {"failed items summarised",
     kModel,
     "5 100 10 + + + x",
     kFlight,
     {"AIRCRAFT.dat:1:10: note: \"+\" is not a number, nor is what follows it: items 2 to 4 (3), "
      "through 1:14, each repeat the item before them",
      "AIRCRAFT.dat:1:16: note: reading stopped at \"x\" after 4 of 5 items: the other 1 repeat "
      "item 4 (100.0 lb at 10.00 in)",
      "MODEL.dat:4:1: note: the gross weight 1060.0 lb is below the minimum gross weight 1500.0 "
      "lb: the envelope does not cover it, whatever the condition says"}},
};

TEST(InspectNotes, Table) {
  for (const NoteCase& c : kNoteCases) {
    ScratchDir scratch(c.model, c.aircraft, c.flight);
    const Inspection got = inspect(scratch.dir());
    EXPECT_EQ(notesOf(got.out), c.notes) << c.label << "\n" << got.out;
    // A note on the reading, or a weight below the envelope, is never a verdict within limits.
    EXPECT_EQ(got.status == kInspectWithin, c.notes.empty()) << c.label;
    EXPECT_NE(got.status, kInspectFileError) << c.label;
  }
}

// The whole text for the example: items, running totals, outcome and margins.
TEST(Inspect, ExampleReportIsExact) {
  const Inspection got = inspect(kSourceDir / "examples");
  EXPECT_EQ(got.status, kInspectWithin);
  std::string expected = readFile(kSourceDir / "tests/inspect/example.expected");
  const std::string source = "Files read in SOURCE/";
  expected.replace(expected.find(source), source.size(),
                   "Files read in " + (kSourceDir / "").string());
  EXPECT_EQ(got.out, expected);
}

TEST(Inspect, MarginsOfAnUnsafeLoading) {
  const Inspection got = inspect(kSourceDir / "examples/fwd_loaded");
  // Pilot words: the side of the limit the CG is on, never a negative distance; no weight to
  // add to a loading outside its limits.
  EXPECT_NE(got.out.find("  limits at 2200.0 lb: FWD 37.50 in, AFT 47.00 in\n"
                         "  the CG is 2.28 in forward of the forward limit, 11.78 in forward of "
                         "the aft limit\n"
                         "  condition: forward of the forward limit by 2.28 in\n"),
            std::string::npos)
      << got.out;
  const Inspection over = inspect(kSourceDir / "examples/over_gross");
  EXPECT_NE(over.out.find("  over the maximum gross weight by 50.0 lb (the maximum is 2500.0 lb): "
                          "the CG limits are not evaluated\n  weight that must come off: 50.0 "
                          "lb\n  condition: over the maximum gross weight by 50.0 lb\n"),
            std::string::npos)
      << over.out;
  const Inspection aft = inspect(kSourceDir / "examples/aft_loaded");
  EXPECT_NE(aft.out.find(" aft of the aft limit\n  condition: aft of the aft limit by "),
            std::string::npos)
      << aft.out;
}

// The rest of the line after `label`; for the totals lines of tolvane-inspect, "W lb, M lb-in,
// CG C" is given as the result file writes it, "W, C".
std::string lineAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return "(no " + label + ")";
  std::string rest = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
  const std::size_t lb = rest.find(" lb, ");
  const std::size_t cg = rest.find(", CG ");
  if (lb != std::string::npos && cg != std::string::npos) {
    rest = rest.substr(0, lb) + ", " + rest.substr(cg + 5);
  }
  return rest;
}

// tolvane-inspect and tolvane must never disagree: on every end-to-end fixture, the empty and
// gross totals and the condition match the result file tolvane wrote.
TEST(Inspect, AgreesWithTheResultFileOnEveryFixture) {
  std::vector<fs::path> dirs = {kSourceDir / "examples"};
  for (const auto& entry : fs::directory_iterator(kSourceDir / "examples")) {
    if (entry.is_directory()) dirs.push_back(entry.path());
  }
  for (const auto& entry : fs::directory_iterator(kSourceDir / "tests/e2e")) dirs.push_back(entry);
  int compared = 0;
  for (const fs::path& dir : dirs) {
    const std::string expected = readFile(dir / "expected.loadrep.out");
    // Completed runs whose inputs are all checked in (some large ones are made by the test).
    if (expected.find("CONDITION: ") == std::string::npos || !fs::exists(dir / "MODEL.dat") ||
        !fs::exists(dir / "AIRCRAFT.dat") || !fs::exists(dir / "FLIGHT.dat")) {
      continue;
    }
    const std::string out = inspect(dir).out;
    EXPECT_EQ(lineAfter(out, "  empty: "), lineAfter(expected, "EMPTY (WT, CG): ")) << dir;
    EXPECT_EQ(lineAfter(out, "  gross: "), lineAfter(expected, "GROSS (WT, CG): ")) << dir;
    const std::string token = lineAfter(expected, "CONDITION: ");
    std::string words = "(no condition)";
    for (const LoadingCondition condition :
         {LoadingCondition::SAFE, LoadingCondition::OVER_GROSS, LoadingCondition::FWD_LOADED,
          LoadingCondition::AFT_LOADED}) {
      if (token == conditionName(condition)) words = conditionWords(condition);
    }
    EXPECT_EQ(lineAfter(out, "  condition: ").substr(0, words.size()), words) << dir;
    ++compared;
  }
  EXPECT_GE(compared, 20);
}

TEST(Inspect, ExitStatuses) {
  ScratchDir missing("", "", "");
  fs::remove(missing.dir() / "AIRCRAFT.dat");
  const Inspection got = inspect(missing.dir());
  EXPECT_EQ(got.status, kInspectFileError);
  EXPECT_EQ(got.out, "Files read in " + missing.dir().string() +
                         "\n\nError opening file: AIRCRAFT.dat for reading - abort!\n");

  struct Case {
    std::vector<const char*> args;
    int status;
    const char* start;
  } const cases[] = {
      {{"tolvane-inspect", "--help"},
       kInspectWithin,
       "usage: tolvane-inspect [--svg FILE] [--html"},
      {{"tolvane-inspect", "--bogus"},
       kInspectUsage,
       "tolvane-inspect: unknown option \"--bogus\""},
      {{"tolvane-inspect", "a", "b"}, kInspectUsage, "tolvane-inspect: more than one DIR"},
      {{"tolvane-inspect", "--svg"}, kInspectUsage, "tolvane-inspect: --svg needs a value"},
      {{"tolvane-inspect", "--svg", ""}, kInspectUsage, "tolvane-inspect: --svg needs one FILE"},
      {{"tolvane-inspect", "--svg", "a", "--html", "a"},
       kInspectUsage,
       "tolvane-inspect: --svg and --html name the same FILE"},
      {{"tolvane-inspect", ""}, kInspectUsage, "tolvane-inspect: DIR is empty"},
      {{"tolvane-inspect", "--html", ""}, kInspectUsage, "tolvane-inspect: --html needs one FILE"},
      {{"tolvane-inspect", "--html", "a", "--html", "b"},
       kInspectUsage,
       "tolvane-inspect: --html needs one FILE"},
      {{"tolvane-inspect", "--", "a", "b"}, kInspectUsage, "tolvane-inspect: more than one DIR"},
      {{"tolvane-inspect", "--burn", "60"}, kInspectUsage, "tolvane-inspect: --burn needs"},
      {{"tolvane-inspect", "--burn", "x@48"}, kInspectUsage, "tolvane-inspect: --burn needs"},
      {{"tolvane-inspect", "--burn", "60@48x"}, kInspectUsage, "tolvane-inspect: --burn needs"},
      {{"tolvane-inspect", "--room"}, kInspectUsage, "tolvane-inspect: --room needs a value"},
      {{"tolvane-inspect", "--room", "1,5"}, kInspectUsage, "tolvane-inspect: --room needs"},
      {{"tolvane-inspect", "--units", "parsec"}, kInspectUsage, "tolvane-inspect: --units is"},
      {{"tolvane-inspect", "--mac", "25,0"}, kInspectUsage, "tolvane-inspect: --mac needs"},
      // Non-finite arms are no station; one file named twice, however spelt, is one file.
      {{"tolvane-inspect", "--room", "1e999"}, kInspectUsage, "tolvane-inspect: --room needs"},
      {{"tolvane-inspect", "--burn", "60@-1e999"}, kInspectUsage, "tolvane-inspect: --burn needs"},
      {{"tolvane-inspect", "--svg", "/tmp/a.svg", "--html", "/tmp/../tmp/./a.svg"},
       kInspectUsage,
       "tolvane-inspect: --svg and --html name the same FILE"},
      // After "--", a DIR may begin with "-": here one that does not exist.
      {{"tolvane-inspect", "--", "-flights"},
       kInspectFileError,
       "tolvane-inspect: -flights does not exist: DIR must be a directory holding MODEL.dat, "
       "AIRCRAFT.dat and FLIGHT.dat"},
      {{"tolvane-inspect", TOLVANE_SOURCE_DIR "/examples/MODEL.dat"},
       kInspectFileError,
       "tolvane-inspect: " TOLVANE_SOURCE_DIR "/examples/MODEL.dat is a file, not a directory"},
      // What a newcomer types.
      {{"tolvane-inspect", "--brun", "180@48"},
       kInspectUsage,
       "tolvane-inspect: unknown option \"--brun\": did you mean --burn?"},
      {{"tolvane-inspect", "--Json"},
       kInspectUsage,
       "tolvane-inspect: unknown option \"--Json\": did you mean --json?"},
      {{"tolvane-inspect", "--burn=180@48", TOLVANE_SOURCE_DIR "/examples"},
       kInspectWithin,
       "Verdict: WITHIN LIMITS"},
      {{"tolvane-inspect", "--json=yes"}, kInspectUsage, "tolvane-inspect: --json takes no value"},
      {{"tolvane-inspect", "--version"}, kInspectWithin, "tolvane-inspect 4.1\n"},
      {{"tolvane-inspect", "--svg", "/tmp"},
       kInspectUsage,
       "tolvane-inspect: \"/tmp\" is a directory: --svg needs a FILE"},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(inspectMain(static_cast<int>(c.args.size()), c.args.data(), out, err), c.status);
    // A bad command line or DIR is said on standard error; help, version and reports go out.
    const bool said = c.status == kInspectUsage || c.status == kInspectFileError;
    std::rewind(said ? err : out);
    char line[256] = {};
    EXPECT_NE(std::fgets(line, sizeof line, said ? err : out), nullptr);
    EXPECT_EQ(std::string(line).rfind(c.start, 0), 0U) << c.args[1] << ": " << line;
    std::fclose(out);
    std::fclose(err);
  }
}

// With --json, whatever stops the run before reading still gives one document on standard
// output, so that a script reading it never meets text.
TEST(Inspect, JsonEvenForABadCommandLineOrDir) {
  struct Case {
    std::vector<const char*> args;
    int status;
  } const cases[] = {
      {{"tolvane-inspect", "--json", "--bogus"}, kInspectUsage},
      {{"tolvane-inspect", "--json", "--room", "1e999"}, kInspectUsage},
      {{"tolvane-inspect", "--json", "/nonexistent"}, kInspectFileError},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(inspectMain(static_cast<int>(c.args.size()), c.args.data(), out, err), c.status);
    const std::string text = fileText(out);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << c.args[2] << "\n" << text;
    EXPECT_EQ(doc["status"], c.status) << c.args[2];
    EXPECT_EQ(doc["errors"].size(), 1U) << c.args[2];
    EXPECT_TRUE(doc["verdict"].is_null()) << c.args[2];
    std::fclose(out);
    std::fclose(err);
  }
}

// Output grows with what happened, not with the size of the input.
TEST(Inspect, OutputIsBoundedOnHugeFailingSheets) {
  std::string signs;
  for (int i = 0; i < 200000; ++i) signs += "+ ";
  ScratchDir scratch(kModel, "2147483647 1100 36.2 " + signs, "170 37 bags " + signs);
  const Inspection got = inspect(scratch.dir());
  EXPECT_LT(got.out.size(), 6000U) << got.out.substr(0, 3000);
  EXPECT_NE(got.out.find("items 2 to 200001 (200000)"), std::string::npos) << got.out;

  // Weights and arms that fail in turn are still one run.
  std::string mixed;
  for (int i = 0; i < 100000; ++i) mixed += "5 + + ";
  ScratchDir alternating(kModel, "2147483647 1100 36.2 " + mixed, kFlight);
  const Inspection turns = inspect(alternating.dir());
  EXPECT_LT(turns.out.size(), 6000U) << turns.out.substr(0, 3000);

  // Numbers beyond the range: the first few are noted one by one, the rest once.
  std::string beyond;
  for (int i = 0; i < 100000; ++i) beyond += "1e-400 40\n";
  ScratchDir tiny(kModel, kAircraft, beyond);
  const Inspection ranges = inspect(tiny.dir());
  EXPECT_LT(ranges.out.size(), 9000U) << ranges.out.substr(0, 3000);
  EXPECT_NE(ranges.out.find("99990 more numbers beyond the range"), std::string::npos)
      << ranges.out.substr(0, 3000);
}

// The chart never replaces an input, under any name, and is written whole or not at all.
TEST(Inspect, ChartIsNeverWrittenOverAnInputNorLeftBroken) {
  ScratchDir scratch(kModel, kAircraft, kFlight);
  const fs::path dir = scratch.dir();
  fs::create_hard_link(dir / "AIRCRAFT.dat", dir / "link.svg");
  fs::create_symlink(dir / "FLIGHT.dat", dir / "symlink.svg");
  for (const char* name : {"MODEL.dat", "link.svg", "symlink.svg"}) {
    const Inspection got = inspect(dir, (dir / name).string());
    EXPECT_EQ(got.status, kInspectFileError) << name;
    EXPECT_NE(got.out.find("is the input file"), std::string::npos) << got.out;
  }
  EXPECT_EQ(readFile(dir / "MODEL.dat"), kModel);
  EXPECT_EQ(readFile(dir / "AIRCRAFT.dat"), kAircraft);
  EXPECT_EQ(readFile(dir / "FLIGHT.dat"), kFlight);

  // A write that fails (here: past a file size limit) keeps the earlier chart as it was.
  const fs::path chart = dir / "chart.svg";
  std::ofstream(chart) << "earlier chart";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    guardInspectResources();
    const rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
    std::FILE* out = std::fopen("/dev/null", "w");
    _exit(inspectDirectory(optionsFor(dir, chart.string()), out, 0));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kInspectFileError) << status;
  EXPECT_EQ(readFile(chart), "earlier chart");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 6) << "a temporary file was left behind";

  EXPECT_EQ(inspect(dir, chart.string()).status, kInspectWithin);
  EXPECT_EQ(readFile(chart).rfind("<?xml", 0), 0U);
}

// The profile is an input too: a chart or sheet written over it, by any name or link, would
// leave the next run without its stations and maximums. And an output where the report goes, a
// pipe as much as a plain file, would splice the chart into the report.
TEST(Inspect, NoOutputOverTheProfileNorIntoTheReport) {
  ScratchDir scratch(kModel, kAircraft, kFlight);
  const fs::path dir = scratch.dir();
  const std::string profile = "registration = \"N1\"\n";
  test::writeFile(dir / "PROFILE.toml", profile);
  test::writeFile(dir / "other.toml", profile);
  fs::create_symlink(dir / "other.toml", dir / "other-link.svg");
  struct Case {
    const char* label;
    std::string profilePath, svg, html;
  } const cases[] = {
      {"the sheet over DIR's profile", "", "", (dir / "PROFILE.toml").string()},
      {"the chart over DIR's profile by another spelling", "",
       (dir / "." / "PROFILE.toml").string(), ""},
      {"the chart through a link to --profile", (dir / "other.toml").string(),
       (dir / "other-link.svg").string(), ""},
  };
  for (const Case& c : cases) {
    InspectOptions options = optionsFor(dir, c.svg);
    options.htmlPath = c.html;
    options.profilePath = c.profilePath;
    const Inspection got = inspect(options);
    EXPECT_EQ(got.status, kInspectFileError) << c.label << "\n" << got.out;
    EXPECT_NE(got.out.find("is the profile"), std::string::npos) << c.label << "\n" << got.out;
    EXPECT_EQ(readFile(dir / "PROFILE.toml"), profile) << c.label;
    EXPECT_EQ(readFile(dir / "other.toml"), profile) << c.label;
  }

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::FILE* out = fdopen(ends[1], "w");
  ASSERT_NE(out, nullptr);
  std::future<std::string> read = std::async(std::launch::async, [&ends] {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  });
  InspectOptions options = optionsFor(dir, "/proc/self/fd/" + std::to_string(ends[1]));
  options.json = true;
  const int status = inspectDirectory(options, out, 0);
  std::fclose(out);
  const std::string report = read.get();
  close(ends[0]);
  EXPECT_EQ(status, kInspectFileError);
  EXPECT_EQ(report.find("<svg"), std::string::npos);
  EXPECT_NE(report.find("is where the report goes"), std::string::npos) << report;
  EXPECT_FALSE(nlohmann::json::parse(report, nullptr, false).is_discarded()) << report;
}

// The flight sheet a loading makes may replace FLIGHT.dat, which a run with --load does not
// read, but no other input: not MODEL.dat through a link, the profile nor the load file.
TEST(Inspect, FlightSheetOverNoInputButFlightDat) {
  ScratchDir scratch(kModel, kAircraft, kFlight);
  const fs::path dir = scratch.dir();
  const std::string profile = readFile(kSourceDir / "examples" / "PROFILE.toml");
  const std::string load = readFile(kSourceDir / "examples" / "load.toml");
  test::writeFile(dir / "PROFILE.toml", profile);
  test::writeFile(dir / "load.toml", load);
  fs::create_symlink(dir / "MODEL.dat", dir / "model-link.dat");
  struct Case {
    const char* label;
    const char* flight;
    const char* refusal;
  } const cases[] = {
      {"through a link to MODEL.dat", "model-link.dat", "is the input file MODEL.dat"},
      {"over the profile", "PROFILE.toml", "is the profile PROFILE.toml"},
      {"over the load file by another spelling", "./load.toml", "is the load file"},
  };
  InspectOptions options = optionsFor(dir);
  options.loadPath = (dir / "load.toml").string();
  for (const Case& c : cases) {
    options.flightPath = (dir / c.flight).string();
    const Inspection got = inspect(options);
    EXPECT_EQ(got.status, kInspectFileError) << c.label << "\n" << got.out;
    EXPECT_NE(got.out.find(c.refusal), std::string::npos) << c.label << "\n" << got.out;
    EXPECT_EQ(readFile(dir / "MODEL.dat"), kModel) << c.label;
    EXPECT_EQ(readFile(dir / "PROFILE.toml"), profile) << c.label;
    EXPECT_EQ(readFile(dir / "load.toml"), load) << c.label;
  }
  options.flightPath = (dir / "FLIGHT.dat").string();
  EXPECT_EQ(inspect(options).status, kInspectWithin);
  EXPECT_EQ(readFile(dir / "FLIGHT.dat"), "170 37\n150 37\n240.0 48\n30 95\n");

  // The chart is no flight sheet: FLIGHT.dat, unread, is still the pilot's sheet.
  options.flightPath.clear();
  options.svgPath = (dir / "FLIGHT.dat").string();
  const Inspection chart = inspect(options);
  EXPECT_EQ(chart.status, kInspectFileError) << chart.out;
  EXPECT_NE(chart.out.find("is the input file FLIGHT.dat"), std::string::npos) << chart.out;
  EXPECT_EQ(readFile(dir / "FLIGHT.dat"), "170 37\n150 37\n240.0 48\n30 95\n");

  std::string out;
  EXPECT_EQ(test::inspectWith({"--write-flight", "FLIGHT.dat", dir.string()}, out), kInspectUsage);
}

TEST(Inspect, ReportThatCannotBeWrittenIsAnError) {
  ScratchDir scratch(kModel, kAircraft, kFlight);
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(inspectDirectory(optionsFor(scratch.dir()), full, 0), kInspectFileError);
  std::fclose(full);

  // A reader that has gone (a closed pipe) is a failed write, not a death by SIGPIPE.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    guardInspectResources();
    InspectOptions options = optionsFor(scratch.dir());
    options.json = true;
    _exit(inspectDirectory(options, fdopen(ends[1], "w"), 0));
  }
  close(ends[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kInspectFileError) << status;

  // A load sheet named as the report's own file (--html /dev/stdout > report) is refused:
  // renamed over it, it would take the report's place, and the report would be lost.
  const fs::path report = scratch.dir() / "report.txt";
  std::FILE* own = std::fopen(report.c_str(), "w");
  ASSERT_NE(own, nullptr);
  InspectOptions options = optionsFor(scratch.dir());
  options.htmlPath = "/dev/fd/" + std::to_string(fileno(own));
  EXPECT_EQ(inspectDirectory(options, own, 0), kInspectFileError);
  std::fclose(own);
  EXPECT_NE(readFile(report).find("is the report's own file - no load sheet!"), std::string::npos)
      << readFile(report);
}

// Each input is opened once and read only as far as tolvane reads it, plus a bounded count of
// what it leaves: a FIFO whose writer stays open, or an endless device, still finishes.
TEST(Inspect, FinishesOnFifosAndEndlessDevices) {
  ScratchDir scratch("", "", "");
  const fs::path dir = scratch.dir();
  const std::string texts[] = {kModel, kAircraft, "170 37\n150 37\n240 48\nbags\n"};
  const char* const names[] = {"MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"};
  std::vector<std::thread> writers;
  std::promise<void> over;
  std::shared_future<void> done = over.get_future().share();
  for (int i = 0; i < 3; ++i) {
    fs::remove(dir / names[i]);
    ASSERT_EQ(mkfifo((dir / names[i]).c_str(), 0644), 0);
    writers.emplace_back([path = dir / names[i], text = texts[i], done] {
      const int fd = open(path.c_str(), O_WRONLY);
      if (write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) done.wait();
      close(fd);
    });
  }
  const Inspection fifos = inspect(dir);
  over.set_value();
  // A writer whose FIFO was never opened still waits for a reader: give it one.
  std::vector<int> readers;
  for (const char* name : names) {
    readers.push_back(open((dir / name).c_str(), O_RDONLY | O_NONBLOCK));
  }
  for (std::thread& writer : writers) writer.join();
  for (int fd : readers) close(fd);
  EXPECT_NE(fifos.out.find("  gross: 1760.0 lb"), std::string::npos) << fifos.out;
  EXPECT_NE(fifos.out.find("what follows is not read (FLIGHT.dat is not a regular file)"),
            std::string::npos)
      << fifos.out;

  for (const char* name : names) {
    fs::remove(dir / name);
    fs::create_symlink("/dev/zero", dir / name);
  }
  const Inspection zeros = inspect(dir);
  EXPECT_NE(zeros.status, kInspectWithin);
  EXPECT_NE(zeros.status, kInspectFileError);
  EXPECT_NE(zeros.out.find("condition: "), std::string::npos) << zeros.out;
}

// A read error counts where tolvane would meet it, and only there: past the last counted item
// inspect reads on only to count what is left, and an error there ends the count, not the run.
TEST(Inspect, ReadErrorsOnlyWhereTolvaneReads) {
  struct Case {
    const char* aircraft;
    bool readWhole;
    const char* text;
  } const cases[] = {
      {"1 1100 36.2 5 5 5 5 5 5", true,
       "(a read error ends the count: what follows cannot be read)"},
      // Nothing counted before the error is still no "nothing left": the note is made.
      {"1 1100 36.2 x", true, "0 numbers are not read (a read error ends the count"},
      {"3 1100 36.2 80 28", false, "Error reading file: AIRCRAFT.dat - abort!"},
  };
  for (const Case& c : cases) {
    Input model{"MODEL.dat", NumberReader(kModel)};
    Input aircraft{"AIRCRAFT.dat", NumberReader(c.aircraft, 7, true)};
    Input flight{"FLIGHT.dat", NumberReader(kFlight)};
    std::FILE* out = std::tmpfile();
    TextReport report(out, Wording{}, "");
    SheetsRead read;
    EXPECT_EQ(readInputs(model, aircraft, flight, report, read), c.readWhole) << c.aircraft;
    report.finish();
    const std::string text = fileText(out);
    std::fclose(out);
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
  }
}

// The planner in words, on the example, in the units and chord asked for.
TEST(Inspect, LandingAndRoomText) {
  InspectOptions options = optionsFor(kSourceDir / "examples");
  options.asked.burns.push_back({180, 48, "", "", true});
  options.asked.roomArms = {95};
  options.units = {"kg", "mm"};
  options.unitsGiven = true;
  options.mac = Chord{25.9, 58.8};
  const Inspection got = inspect(options);
  EXPECT_EQ(got.status, kInspectWithin) << got.out;
  const std::string expected =
      "Landing (burn 180.0 kg at 48 mm)\n"
      "  landing weight 1580.0 kg, CG 37 mm (19.1 % MAC)\n"
      "  limits at 1580.0 kg: FWD 35 mm (15.5 % MAC), AFT 47 mm (35.9 % MAC)\n"
      "  the CG is 2 mm aft of the forward limit, 10 mm forward of the aft limit\n"
      "  weight under the maximum landing weight 2450.0 kg: 870.0 kg\n"
      "  condition: within limits\n"
      "  through the burn: within limits at every tenth of a kg burnt\n"
      "\n"
      "Room at Baggage area 1 (95 mm)\n"
      "  up to 120.0 kg can be added: the station's 120.0 kg maximum stops it\n";
  EXPECT_NE(got.out.find(expected), std::string::npos) << got.out;

  // A burn that leaves the limits in its middle, and a loading no added weight can save.
  ScratchDir bent("1000 30\n2500 30\n2500 30\n1000 40\n1500 40\n2500 50\n", "0", "2400 48\n");
  options = optionsFor(bent.dir());
  options.asked.burns.push_back({1200, 58.5, "", "", true});
  options.asked.roomArms = {20};
  const Inspection bentRun = inspect(options);
  const std::string& text = bentRun.out;
  EXPECT_EQ(bentRun.status, kInspectOutside);
  EXPECT_NE(text.find("  condition: within limits\n  through the burn: leaves the limits at "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" burnt: aft of the aft limit\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("Verdict: OUTSIDE LIMITS - not for flight\n  the loading leaves its limits "
                       "during the burn: at ",
                       0),
            0U)
      << text;
}

// MODEL.dat holds twelve numbers: what follows them is noted as AIRCRAFT.dat's numbers after its
// items are, counted only past where tolvane reads, where a read error ends the count, not the
// run.
TEST(InspectNotes, NumbersAfterTheEnvelope) {
  const NoteCase cases[] = {
      {"two numbers after the six records",
       std::string(kModel) + "2500 47\n",
       kAircraft,
       kFlight,
       {"MODEL.dat:7:1: note: 2 numbers after the six records of the envelope are not read: "
        "MODEL.dat holds six corner points, each a weight and a CG"}},
      {"a word after the six records is no number",
       std::string(kModel) + "end\n",
       kAircraft,
       kFlight,
       {}},
  };
  for (const NoteCase& c : cases) {
    ScratchDir scratch(c.model, c.aircraft, c.flight);
    const Inspection got = inspect(scratch.dir());
    EXPECT_EQ(notesOf(got.out), c.notes) << c.label << "\n" << got.out;
    EXPECT_EQ(got.status == kInspectWithin, c.notes.empty()) << c.label;
  }
  // The example's twelve numbers, and a read error past them, where tolvane never reads.
  Input model{"MODEL.dat", NumberReader(kModel, 7, true)};
  Input aircraft{"AIRCRAFT.dat", NumberReader(kAircraft)};
  Input flight{"FLIGHT.dat", NumberReader(kFlight)};
  std::FILE* out = std::tmpfile();
  TextReport report(out, Wording{}, "");
  SheetsRead read;
  EXPECT_TRUE(readInputs(model, aircraft, flight, report, read));
  report.finish();
  const std::string text = fileText(out);
  std::fclose(out);
  EXPECT_NE(text.find("MODEL.dat:7:1: note: 0 numbers after the six records of the envelope are "
                      "not read (a read error ends the count: what follows cannot be read)"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Error reading file"), std::string::npos) << text;
}

// An input that is the directory's loadrep.out, by a link, holds tolvane's records of an
// earlier run, not a sheet: it is a file that did not open, never an empty sheet read as SAFE.
// A profile that is there but cannot be read, in DIR or named, is an error too, never a run
// without its limits.
TEST(Inspect, InputsThatCannotBeReadAsWhatTheyAreAreErrors) {
  const fs::path examples = kSourceDir / "examples";
  for (const char* name : {"FLIGHT.dat", "MODEL.dat"}) {
    ScratchDir scratch(readFile(examples / "MODEL.dat"), readFile(examples / "AIRCRAFT.dat"),
                       readFile(examples / "FLIGHT.dat"));
    test::writeFile(scratch.dir() / "loadrep.out", readFile(examples / "expected.loadrep.out"));
    fs::remove(scratch.dir() / name);
    fs::create_symlink("loadrep.out", scratch.dir() / name);
    const Inspection run = inspect(scratch.dir());
    EXPECT_EQ(run.status, kInspectFileError) << name;
    EXPECT_NE(run.out.find(std::string("Error opening file: ") + name + " for reading - abort!"),
              std::string::npos)
        << run.out;
  }
  ScratchDir linked(kModel, kAircraft, kFlight);
  fs::create_symlink("nowhere.toml", linked.dir() / "PROFILE.toml");
  EXPECT_EQ(inspect(linked.dir()).status, kInspectFileError);
  ScratchDir scratch(kModel, kAircraft, kFlight);
  InspectOptions options = optionsFor(scratch.dir());
  options.profilePath = (scratch.dir() / "none.toml").string();
  EXPECT_EQ(inspect(options).status, kInspectFileError);
}

// One verdict in every form the program writes: the text's first line, the JSON's code, the
// sheet's box and the chart's title in its colour, and the exit status.
TEST(Inspect, OneVerdictInEveryForm) {
  const fs::path examples = kSourceDir / "examples";
  const struct {
    fs::path dir;
    const char* code;
    const char* text;
    const char* colour;
    int status;
  } cases[] = {
      {examples, "WITHIN_LIMITS", "WITHIN LIMITS", "#1a7f37", kInspectWithin},
      {examples / "over_gross", "OUTSIDE_LIMITS", "OUTSIDE LIMITS", "#c62828", kInspectOutside},
  };
  ScratchDir out;
  for (const auto& c : cases) {
    InspectOptions options = optionsFor(c.dir);
    options.htmlPath = (out.dir() / "sheet.html").string();
    const Inspection text = inspect(options);
    EXPECT_EQ(text.status, c.status) << c.dir;
    EXPECT_EQ(text.out.rfind(std::string("Verdict: ") + c.text, 0), 0U) << text.out;
    const std::string sheet = readFile(options.htmlPath);
    EXPECT_NE(sheet.find(std::string("font-weight=\"bold\" fill=\"") + c.colour + "\">" + c.text),
              std::string::npos)
        << c.dir;
    options.htmlPath.clear();
    options.json = true;
    const Inspection json = inspect(options);
    EXPECT_EQ(json.status, c.status) << c.dir;
    const nlohmann::json doc = nlohmann::json::parse(json.out, nullptr, false);
    EXPECT_EQ(doc["verdict"]["code"], c.code) << c.dir;
  }
  // Percentages of a chord so short that a CG is millions of chords away are bounded, not 300
  // digits or "inf".
  for (const double length : {1e-320, 1e-300, 1e-3}) {
    const Wording words(Units{}, Chord{0, length});
    EXPECT_EQ(words.cg(38.25), "38.25 in (beyond 9999.9 % MAC)") << length;
    EXPECT_EQ(words.cg(-38.25), "-38.25 in (beyond -9999.9 % MAC)") << length;
  }
  EXPECT_EQ(Wording(Units{}, Chord{25.9, 58.8}).cg(38.25), "38.25 in (21.0 % MAC)");
}

}  // namespace
}  // namespace tolvane
