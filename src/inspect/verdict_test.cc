/*
 * Runs the inspector on small sets of sheets and holds its exit status, text, JSON and HTML sheet
 * to the same verdict. Most tests write a model, an aircraft and a flight sheet into a scratch
 * directory, sometimes with a profile, and pass it to inspectRun, which makes one run for text and
 * HTML and a second for JSON. Tables of cases then give the expected status, reason codes and
 * lines. Two tests work without a run: one builds the facts by hand to reach bounds the planner
 * could not place, the other checks how percentages of a chord are printed.
 */
#include "inspect/verdict.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "balance/loads.h"
#include "balance/number_reader.h"
#include "inspect/findings.h"
#include "inspect/inspect.h"
#include "inspect/phrases.h"
#include "test_support.h"

namespace tolvane {
namespace {

using test::fileText;
using test::readFile;
using test::ScratchDir;
using test::fs::path;

// The shipped examples serve as fixtures, so the expected numbers below depend on them: a change
// to a weight or an arm there changes the results here.
const path kExamples = path(TOLVANE_SOURCE_DIR) / "examples";

// `status` is that of the text and HTML run; inspectRun checks that the JSON run ends with the
// same one. The -1 is none of the statuses a verdict gives.
struct Inspected {
  int status = -1;
  std::string text;
  nlohmann::json json;
  std::string sheet;
};

// tolvane-inspect with `args` then DIR, as text, as JSON and with the load sheet.
Inspected inspectRun(const path& dir, std::vector<std::string> args) {
  Inspected run;
  // The sheet goes to a directory of its own, so the run does not add a file to the inputs it
  // inspects.
  ScratchDir out;
  // Puts the shared options first, then those of this form of output, and the directory last. What
  // the run prints ends up in `text`.
  const auto call = [&](std::vector<std::string> extra, std::string& text) {
    std::vector<std::string> all = args;
    all.insert(all.end(), extra.begin(), extra.end());
    all.push_back(dir.string());
    return test::inspectWith(all, text);
  };
  const path sheet = out.dir() / "sheet.html";
  run.status = call({"--html", sheet.string()}, run.text);
  run.sheet = readFile(sheet);
  std::string json;
  // The JSON comes from a second run on the same inputs, so this also shows that the form of
  // output does not change the status.
  EXPECT_EQ(call({"--json"}, json), run.status) << dir;
  // With exceptions off, text that is not JSON gives a discarded value instead of throwing;
  // is_object() is false for it.
  run.json = nlohmann::json::parse(json, nullptr, false);
  return run;
}

// One verdict, first in every form, that is green only when nothing can mislead: on files as
// pilots save them (a decimal comma, a CSV export, a comment, a thousands separator, a
// forgotten count), a weight below the envelope, the examples' outcomes and a burn that leaves
// the limits in its middle.
TEST(Verdict, OneVerdictInTextJsonSheetAndStatus) {
  // The cases below start from these three sheets and spoil one of them, so that a changed verdict
  // can be put down to that one change.
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string flight = readFile(kExamples / "FLIGHT.dat");
  struct Case {
    const char* label;
    // The example aircraft weighs 1200 lb, which is below the envelope's minimum, as the case with
    // an empty flight sheet shows. The CSV lines, if read as three items, would bring it to 1760
    // lb and within limits; their below-minimum reason shows that they are not read so.
    std::string model, aircraft, flight;  // in a scratch directory; none: `dir`
    path dir;
    // The burn through the middle, in numbers: takeoff is 2500 lb with a CG of 76250 / 2500 =
    // 30.5, just aft of the forward limit of 30. Landing is 1500 lb at 61750 / 1500 = 41.17, aft
    // of 40. Halfway, at 2000 lb, the CG is 69000 / 2000 = 34.5, while the limit on the line
    // between those points is 35.
    std::vector<std::string> args;
    VerdictKind verdict;
    // The codes in the order the verdict adds them. An empty list goes with kWithinLimits.
    std::vector<std::string> reasons;
  } const cases[] = {
      {"the example", "", "", "", kExamples, {"--burn", "180@48"}, VerdictKind::kWithinLimits, {}},
      {"a decimal comma",
       model,
       aircraft,
       "170,5 37\n",
       "",
       {},
       VerdictKind::kCheckInput,
       {"reading-notes", "below-minimum"}},
      {"a CSV export",
       model,
       aircraft,
       "170,37\n150,37\n240,48\n",
       "",
       {},
       VerdictKind::kCheckInput,
       {"reading-notes", "below-minimum"}},
      {"a comment line first",
       model,
       aircraft,
       "# N4712T\n" + flight,
       "",
       {},
       VerdictKind::kCheckInput,
       {"reading-notes", "below-minimum"}},
      {"a thousands separator",
       model,
       "1\n1,100 36.2\n",
       flight,
       "",
       {},
       VerdictKind::kCheckInput,
       {"reading-notes", "below-minimum"}},
      {"a forgotten count",
       model,
       "1100 36.2\n80 28\n20 95\n",
       flight,
       "",
       {},
       VerdictKind::kOutsideLimits,
       {"takeoff-outside", "reading-notes"}},
      {"below the minimum weight",
       model,
       aircraft,
       "",
       "",
       {},
       VerdictKind::kCheckInput,
       {"below-minimum"}},
      {"over gross",
       "",
       "",
       "",
       kExamples / "over_gross",
       {},
       VerdictKind::kOutsideLimits,
       {"takeoff-outside", "zero-fuel-outside"}},
      {"forward loaded",
       "",
       "",
       "",
       kExamples / "fwd_loaded",
       {},
       VerdictKind::kOutsideLimits,
       {"takeoff-outside"}},
      {"aft loaded",
       "",
       "",
       "",
       kExamples / "aft_loaded",
       {},
       VerdictKind::kOutsideLimits,
       {"takeoff-outside", "zero-fuel-outside"}},
      // The fuel burnt is not on the sheet at its arm: a note, as well.
      {"a burn that leaves the limits in its middle",
       "1500 40\n1500 40\n2500 30\n1500 47\n2500 47\n2500 47\n",
       "1\n1200 36.63\n",
       "1300 24.841538461538461\n",
       "",
       {"--burn", "1000@14.5"},
       VerdictKind::kOutsideLimits,
       {"leaves-in-burn", "reading-notes"}},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    // `dir` alone decides where the inputs come from. An empty text cannot, because an empty
    // flight sheet is a case of its own.
    if (c.dir.empty()) scratch.writeInputs(c.model, c.aircraft, c.flight);
    const Inspected run = inspectRun(c.dir.empty() ? scratch.dir() : c.dir, c.args);
    const std::string text = verdictText(c.verdict);
    EXPECT_EQ(run.status, verdictStatus(c.verdict)) << c.label << "\n" << run.text;
    // rfind from position 0 tests for a prefix, so nothing may come before the verdict. The line
    // is accepted with or without its suffix; the mark on the sheet is held to the verdict further
    // down.
    EXPECT_EQ(run.text.rfind("Verdict: " + text + "\n", 0) == 0 ||
                  run.text.rfind("Verdict: " + text + " - not for flight\n", 0) == 0,
              true)
        << c.label << "\n"
        << run.text;
    // Indexing a value that is not an object would throw, so the test ends here if the JSON did
    // not parse.
    ASSERT_TRUE(run.json.is_object()) << c.label;
    EXPECT_EQ(run.json["verdict"]["code"], verdictCode(c.verdict)) << c.label;
    std::vector<std::string> reasons;
    for (const auto& reason : run.json["verdict"]["reasons"]) reasons.push_back(reason["code"]);
    // Comparing the vectors checks the order and the number of reasons as well as the codes.
    EXPECT_EQ(reasons, c.reasons) << c.label;
    // The sheet opens with the verdict in its colour; one that is not within limits is marked.
    const char* kind = c.verdict == VerdictKind::kWithinLimits ? "within"
                       : c.verdict == VerdictKind::kCheckInput ? "check"
                                                               : "outside";
    // The first box of any kind must be the one of the expected kind. If there is no box at all,
    // both searches give npos and agree, but npos is the largest size_t, so the EXPECT_LT below
    // fails.
    const std::size_t box = run.sheet.find("<section class=\"overall ");
    EXPECT_EQ(run.sheet.find("<section class=\"overall " + std::string(kind) + "\""), box)
        << c.label;
    EXPECT_LT(box, run.sheet.find("<h2>Envelope")) << c.label;
    // Comparing two truth values tests both directions: the mark must be there for the other
    // verdicts and absent for one within limits.
    EXPECT_EQ(run.sheet.find("NOT FOR FLIGHT") != std::string::npos,
              c.verdict != VerdictKind::kWithinLimits)
        << c.label;
    // And so does the chart's title.
    EXPECT_NE(run.sheet.find("font-weight=\"bold\" fill=\"" +
                             std::string(c.verdict == VerdictKind::kWithinLimits ? "#1a7f37"
                                         : c.verdict == VerdictKind::kCheckInput ? "#b26a00"
                                                                                 : "#c62828") +
                             "\">" + text),
              std::string::npos)
        << c.label;
  }
}

// A burn is checked against what the sheets hold: past an empty aircraft it is refused; more
// than FLIGHT.dat loads at its arm is a note, so never within limits.
TEST(Verdict, BurnsBeyondTheLoading) {
  ScratchDir scratch;
  // The numbers in the message are rounded one by one: 1760.05 prints as 1760.1, and 1760.05 -
  // 2000 = -239.95 prints as -240.0.
  scratch.writeInputs(readFile(kExamples / "MODEL.dat"), "1\n1760.05 40\n", "");
  const Inspected refused = inspectRun(scratch.dir(), {"--burn", "2000@40"});
  EXPECT_EQ(refused.status, kInspectUsage);
  EXPECT_NE(refused.text.find("tolvane-inspect: --burn 2000.0 lb at 40.00 in takes the weight of "
                              "1760.1 lb to -240.0 lb: a burn must leave some weight\n"),
            std::string::npos)
      << refused.text;
  // A refused burn leaves no landing to report, and the JSON then holds null for the verdict
  // instead of a kind.
  EXPECT_EQ(refused.text.find("Landing"), std::string::npos) << refused.text;
  EXPECT_TRUE(refused.json["verdict"].is_null());

  scratch.writeInputs(readFile(kExamples / "MODEL.dat"), readFile(kExamples / "AIRCRAFT.dat"),
                      readFile(kExamples / "FLIGHT.dat"));
  // One tenth more than the 240.0 lb at this arm is enough for the note. There is no profile here;
  // with one, the same burn at a fuel station is refused as a usage error, as
  // BurnsAndRoomsByStation shows.
  const Inspected beyond = inspectRun(scratch.dir(), {"--burn", "240.1@48"});
  EXPECT_EQ(beyond.status, 1) << beyond.text;
  // The flight sheet has three lines, so 4:1 is the place just after its last item.
  EXPECT_NE(beyond.text.find("FLIGHT.dat:4:1: note: the burn of 240.1 lb at 48.00 in is more "
                             "than the 240.0 lb that the sheet loads at 48.00 in\n"),
            std::string::npos)
      << beyond.text;
  EXPECT_EQ(beyond.json["notes"][0]["kind"], "burn-beyond-sheet");
  // Burning exactly what the sheet loads is still accepted, without a note.
  EXPECT_EQ(inspectRun(scratch.dir(), {"--burn", "240@48"}).status, 0);
}

// An input that is the directory's loadrep.out, by a link, holds tolvane's records of an
// earlier run, not a sheet: it is a file that did not open, never an empty sheet read as SAFE.
TEST(Verdict, AnInputThatIsTheResultFileDidNotOpen) {
  for (const char* name : {"FLIGHT.dat", "MODEL.dat"}) {
    ScratchDir scratch;
    scratch.writeInputs(readFile(kExamples / "MODEL.dat"), readFile(kExamples / "AIRCRAFT.dat"),
                        readFile(kExamples / "FLIGHT.dat"));
    test::writeFile(scratch.dir() / "loadrep.out", readFile(kExamples / "expected.loadrep.out"));
    // The input has to go first, as create_symlink fails where a file already exists. The relative
    // target is resolved from the link's own directory, so it names the result file written above.
    test::fs::remove(scratch.dir() / name);
    test::fs::create_symlink("loadrep.out", scratch.dir() / name);
    const Inspected run = inspectRun(scratch.dir(), {});
    EXPECT_EQ(run.status, kInspectFileError) << name;
    EXPECT_NE(run.text.find(std::string("Error opening file: ") + name + " for reading - abort!"),
              std::string::npos)
        << run.text;
  }
}

const char kProfile[] = R"(registration = "N4712T"
type = "Example Skyfarer"

[[station]]
name = "Front seats"
arm = 37.0
max = 400.0

[[station]]
name = "Fuel"
arm = 48.0
fuel = { density = 6.0, unit = "gal", usable = 50.0, taxi = 1.2 }

[[station]]
name = "Baggage area 1"
arm = 95.0
max = 120.0
)";

// The profile names each flight item's station and holds each station to its placard and the
// fuel to its tanks: over either is outside limits; a fault in the profile, or an item at no
// station, is a note; the command line wins over the profile.
TEST(Verdict, StationsOfTheProfile) {
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string flight = readFile(kExamples / "FLIGHT.dat");
  struct Case {
    const char* label;
    // Front seats hold 170 + 150 = 320 lb. The fuel is 240 / 6.0 = 40.0 gal, or 41.2 gal with the
    // 1.2 gal to taxi. That taxi fuel weighs 7.2 lb, which takes the ramp weight from 1760.0 to
    // 1767.2 lb.
    std::string profile, flight;
    // Units label the numbers and do not convert them: under "kg,mm" the 170 of the sheet is shown
    // as 170.0 kg. Given on the command line, they replace those of the profile.
    std::vector<std::string> args;
    VerdictKind verdict;
    // In the case with a nose station, zero fuel is 34960 / 1500 = 23.31 in, forward of the limit
    // at 35. The 300 lb of fuel at 120 in bring the takeoff to 70960 / 1800 = 39.42 in, so zero
    // fuel is the one reason.
    std::vector<std::string> reasons;
    std::vector<std::string> lines;  // in the text
  } const cases[] = {
      {"the example's stations",
       kProfile,
       flight,
       {},
       VerdictKind::kWithinLimits,
       {},
       {"item 1: 170.0 lb at 37.00 in (Front seats) -> ",
        "item 3: 240.0 lb at 48.00 in (Fuel, 40.0 gal) -> ",
        "  Front seats at 37.00 in: 320.0 lb of its 400.0 lb\n",
        "  Fuel at 48.00 in: 240.0 lb, 40.0 gal (41.2 gal at the ramp) of 50.0 gal usable\n"}},
      {"baggage over its placard",
       kProfile,
       flight + "140 95\n",
       {},
       VerdictKind::kOutsideLimits,
       {"station-over-max"},
       {"  Baggage area 1: 140.0 lb, 20.0 lb over its 120.0 lb\n"}},
      {"more fuel than the tanks hold",
       kProfile,
       "170 37\n150 37\n300 48\n",
       {},
       VerdictKind::kOutsideLimits,
       {"fuel-over-usable"},
       {"  Fuel: 51.2 gal (307.2 lb) at the ramp (with 1.2 gal to taxi), 1.2 gal over its 50.0 "
        "gal usable\n"}},
      {"an item at no station",
       kProfile,
       flight + "20 73\n",
       {},
       VerdictKind::kCheckInput,
       {"reading-notes"},
       {"FLIGHT.dat:4:1: note: item 4 at 73.00 in is at no station of the profile: its arm is "
        "not a station's\n"}},
      {"a fault in the profile",
       std::string(kProfile) + "seats = 4\n",
       flight,
       {},
       VerdictKind::kCheckInput,
       {"reading-notes"},
       {"PROFILE.toml:18:1: note: unknown key seats in a station\n"}},
      {"a profile that cannot be parsed is a report without it",
       "registration = \"N4712T\n",
       flight,
       {},
       VerdictKind::kCheckInput,
       {"reading-notes"},
       {"item 1: 170.0 lb at 37.00 in -> "}},
      {"the command line wins over the profile",
       std::string("units = \"kg,mm\"\n") + kProfile,
       flight,
       {"--units", "lb,in"},
       VerdictKind::kWithinLimits,
       {},
       {"item 1: 170.0 lb at 37.00 in (Front seats) -> "}},
      {"over the maximum zero fuel weight",
       std::string("max_zero_fuel_weight = 1500.0\n") + kProfile,
       flight,
       {},
       VerdictKind::kOutsideLimits,
       {"over-max-weight"},
       {"  zero fuel: 1520.0 lb, CG 36.71 in: within limits; 20.0 lb over its maximum 1500.0 lb\n",
        "  the zero fuel weight 1520.0 lb is 20.0 lb over the maximum zero fuel weight 1500.0 "
        "lb\n"}},
      {"over the maximum ramp weight, which may lie above the envelope",
       std::string("max_ramp_weight = 1765.0\n") + kProfile,
       flight,
       {},
       VerdictKind::kOutsideLimits,
       {"over-max-weight"},
       {"  ramp: 1767.2 lb, CG 38.29 in: 2.2 lb over its maximum 1765.0 lb\n"}},
      {"over the maximum landing weight",
       std::string("max_landing_weight = 1500.0\n") + kProfile,
       flight,
       {"--burn", "180@48"},
       VerdictKind::kOutsideLimits,
       {"over-max-weight"},
       {"  landing: 1580.0 lb, CG 37.14 in: within limits; 80.0 lb over its maximum 1500.0 lb\n"}},
      {"the zero fuel loading outside its limits, the takeoff within",
       "[[station]]\nname = \"Nose\"\narm = -30\n[[station]]\nname = \"Aux fuel\"\narm = 120\n"
       "fuel = { density = 6.0, unit = \"gal\", usable = 60 }\n",
       "300 -30\n300 120\n",
       {},
       VerdictKind::kOutsideLimits,
       {"zero-fuel-outside"},
       {"  zero fuel: 1500.0 lb, CG 23.31 in: forward of the forward limit by 11.69 in\n",
        "  takeoff: 1800.0 lb, CG 39.42 in: within limits\n"}},
      {"the profile's units otherwise",
       std::string("units = \"kg,mm\"\n") + kProfile,
       flight,
       {},
       VerdictKind::kWithinLimits,
       {},
       {"item 1: 170.0 kg at 37.00 mm (Front seats) -> "}},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    scratch.writeInputs(model, aircraft, c.flight);
    // Under this name in the inspected directory the profile is picked up without a --profile
    // option.
    test::writeFile(scratch.dir() / "PROFILE.toml", c.profile);
    const Inspected run = inspectRun(scratch.dir(), c.args);
    EXPECT_EQ(run.status, verdictStatus(c.verdict)) << c.label << "\n" << run.text;
    std::vector<std::string> reasons;
    for (const auto& reason : run.json["verdict"]["reasons"]) reasons.push_back(reason["code"]);
    EXPECT_EQ(reasons, c.reasons) << c.label;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                        << run.text;
      // The sheet says the same of the stations, loadings and verdict.
      const std::size_t from = line.find_first_not_of(' ');
      // Indentation and line end belong to the text's layout, so they are cut before the same
      // words are looked for in the sheet.
      const std::string shown = line.substr(from, line.find_last_not_of('\n') + 1 - from);
      // Item lines and notes are checked in the text alone; the rest has to appear in the sheet
      // word for word.
      if (shown.rfind("item ", 0) == 0 || shown.find(": note: ") != std::string::npos) continue;
      EXPECT_NE(run.sheet.find(shown), std::string::npos) << c.label << ": " << shown;
    }
    EXPECT_EQ(run.sheet.find("NOT FOR FLIGHT") != std::string::npos,
              c.verdict != VerdictKind::kWithinLimits)
        << c.label;
  }
  // A profile in DIR that is there but cannot be read is an error too, never a run without it.
  {
    ScratchDir linked;
    linked.writeInputs(model, aircraft, flight);
    // The link's target does not exist. A check that follows links would report no profile here,
    // yet the run has to end with an error.
    test::fs::create_symlink("nowhere.toml", linked.dir() / "PROFILE.toml");
    EXPECT_EQ(inspectRun(linked.dir(), {}).status, kInspectFileError);
  }
  // A profile named on the command line that cannot be opened is a file error.
  ScratchDir scratch;
  scratch.writeInputs(model, aircraft, flight);
  const Inspected missing =
      inspectRun(scratch.dir(), {"--profile", (scratch.dir() / "none.toml").string()});
  EXPECT_EQ(missing.status, kInspectFileError);
}

// Burns and rooms by a station's name and fuel by volume, with the profile's stations: a room
// stops at the station's maximum or its fuel's usable where those come before the envelope.
TEST(Verdict, BurnsAndRoomsByStation) {
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string flight = readFile(kExamples / "FLIGHT.dat");
  // A second station with fuel makes a volume without a name ambiguous, since the two differ in
  // density and unit.
  const std::string twoTanks = std::string(kProfile) +
                               "[[station]]\nname = \"Aux\"\narm = 60\n"
                               "fuel = { density = 0.72, unit = \"L\" }\n";
  struct Case {
    const char* label;
    std::string profile;
    // A volume becomes a weight by the station's density: 30 gal * 6.0 = 180.0 lb. Litres are
    // first turned into the station's unit: 110 L is 29.06 gal, which gives 174.4 lb.
    std::vector<std::string> args;
    // A plain number and not a VerdictKind, because a refused option ends the run with
    // kInspectUsage and no verdict.
    int status;
    // The tanks' limit is applied to the volume as printed. Another 53.0 lb makes 293 / 6.0 + 1.2
    // = 50.03 gal, shown as 50.0, although 52.8 lb would fill them exactly. At arm 0 the zero fuel
    // moment stays 55800, and 55800 / 35 = 1594.29 lb leaves 74.2 lb above the 1520 lb.
    const char* text;
  } const cases[] = {
      {"gallons from the one fuel station",
       kProfile,
       {"--burn", "30gal"},
       0,
       "Landing (burn 180.0 lb at 48.00 in)\n"},
      {"litres into a station in gallons",
       kProfile,
       {"--burn", "110L@Fuel"},
       0,
       "Landing (burn 174.4 lb at 48.00 in)\n"},
      {"a weight at a station by name",
       kProfile,
       {"--burn", "60@Fuel"},
       0,
       "Landing (burn 60.0 lb at 48.00 in)\n"},
      {"more fuel than the station holds",
       kProfile,
       {"--burn", "60gal"},
       kInspectUsage,
       "tolvane-inspect: --burn 60.0 gal (360.0 lb) is more fuel than Fuel holds: 40.0 gal (240.0 "
       "lb)\n"},
      {"a tenth of a pound more than the station holds, the same volume as printed",
       kProfile,
       {"--burn", "240.1@Fuel"},
       kInspectUsage,
       "tolvane-inspect: --burn 240.1 lb is more fuel than Fuel holds: 240.0 lb\n"},
      {"two fuel stations and no name",
       twoTanks,
       {"--burn", "30gal"},
       kInspectUsage,
       "tolvane-inspect: --burn by volume needs the fuel station's name"},
      {"a station that is not there",
       kProfile,
       {"--burn", "30gal@Tip"},
       kInspectUsage,
       "tolvane-inspect: --burn at \"Tip\": the profile has no station of that name\n"},
      {"a volume without a profile",
       "",
       {"--burn", "30gal"},
       kInspectUsage,
       "tolvane-inspect: --burn by volume needs a fuel station in the profile"},
      {"the baggage placard stops the room",
       kProfile,
       {"--room", "Baggage area 1"},
       0,
       "  up to 120.0 lb can be added: the station's 120.0 lb maximum stops it\n"},
      {"a room by arm at a station",
       kProfile,
       {"--room", "95"},
       0,
       "  up to 120.0 lb can be added: the station's 120.0 lb maximum stops it\n"},
      {"the tanks stop the fuel's room",
       kProfile,
       {"--room", "Fuel"},
       0,
       "  up to 53.0 lb can be added: the tanks' 50.0 gal usable stops it\n"},
      {"the envelope first where it stops first",
       kProfile,
       {"--room", "Front seats"},
       0,
       "  up to 80.0 lb can be added: the station's 400.0 lb maximum stops it\n"},
      {"the zero fuel loading stops a room where no fuel is",
       kProfile,
       {"--room", "0"},
       0,
       "  up to 74.2 lb can be added: the zero fuel loading stops it; 74.3 lb puts it forward of "
       "the forward limit\n"},
      {"a room at no station of that name",
       kProfile,
       {"--room", "Nose"},
       kInspectUsage,
       "tolvane-inspect: --room \"Nose\": the profile has no station of that name\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    scratch.writeInputs(model, aircraft, flight);
    // An empty profile text means no file at all, which is what the case of a volume without a
    // profile needs.
    if (!c.profile.empty()) test::writeFile(scratch.dir() / "PROFILE.toml", c.profile);
    const Inspected run = inspectRun(scratch.dir(), c.args);
    EXPECT_EQ(run.status, c.status) << c.label << "\n" << run.text;
    EXPECT_NE(run.text.find(c.text), std::string::npos) << c.label << "\n" << run.text;
  }
}

// The zero fuel loading is the flight sheet without the fuel stations' items, added in sheet
// order as tolvane adds them: bit for bit what tolvane gives with the fuel lines taken out.
TEST(Verdict, ZeroFuelIsTolvanesSheetWithoutTheFuel) {
  // Fuel between other items, weights that binary fractions cannot hold exactly, and nothing but
  // fuel. Subtracting the fuel from the full total could differ in the last bits, so these tell it
  // from adding up the other items.
  const std::string flights[] = {"170 37\n240 48\n150 37\n", "48.1 48\n0.1 37\n0.2 95\n1e-3 37\n",
                                 "240 48\n"};
  for (const std::string& flight : flights) {
    ScratchDir scratch;
    scratch.writeInputs(readFile(kExamples / "MODEL.dat"), readFile(kExamples / "AIRCRAFT.dat"),
                        flight);
    test::writeFile(scratch.dir() / "PROFILE.toml", kProfile);
    const Inspected run = inspectRun(scratch.dir(), {});
    // tolvane's own sheet functions on the sheet without its lines at 48 in.
    std::string withoutFuel;
    std::istringstream lines(flight);
    for (std::string line; std::getline(lines, line);) {
      // The space keeps the match to the arm: in "48.1 48" it is the second number that marks the
      // line as fuel, not the weight at its start.
      if (line.find(" 48") == std::string::npos) withoutFuel += line + "\n";
    }
    const std::string aircraftText = readFile(kExamples / "AIRCRAFT.dat");
    NumberReader aircraft(aircraftText);
    LoadTotals expected = addUpAircraftSheet(aircraft);
    NumberReader rest(withoutFuel);
    // Adds on to the aircraft's totals, so the order of additions is the aircraft first, then the
    // flight items.
    addUpFlightSheet(rest, expected);
    const auto& zeroFuel = run.json["loadings"]["zeroFuel"];
    ASSERT_TRUE(zeroFuel.is_object()) << flight;
    // Comparing bit patterns allows no tolerance, so the JSON has to carry each double with enough
    // digits to read back as the same value.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(zeroFuel["weight"].get<double>()),
              std::bit_cast<std::uint64_t>(expected.weight))
        << flight;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(zeroFuel["cg"].get<double>()),
              std::bit_cast<std::uint64_t>(expected.cg))
        << flight;
  }
}

// The JSON document, version 2: the three files as named members, the profile, its stations and
// every loading checked, and what made the document.
TEST(Verdict, JsonVersionTwoWithAProfile) {
  // This uses the examples' own profile, not kProfile, so the fuel is the third station here. The
  // burn of 30 gal is 180 lb, which takes 1760 lb to the landing weight of 1580, and --mac is what
  // adds cgMac to the loadings.
  const Inspected run = inspectRun(kExamples, {"--burn", "30gal", "--mac", "25.9,58.8"});
  const nlohmann::json& doc = run.json;
  EXPECT_EQ(doc["schemaVersion"], 2);
  EXPECT_EQ(doc["generator"]["name"], "tolvane-inspect");
  EXPECT_EQ(doc["generator"]["version"], "4.1");
  for (const char* file : {"model", "aircraft", "flight"}) EXPECT_TRUE(doc.contains(file)) << file;
  EXPECT_FALSE(doc.contains("files"));
  EXPECT_EQ(doc["profile"]["registration"], "N4712T");
  EXPECT_EQ(doc["profile"]["maxZeroFuelWeight"], 2300.0);
  EXPECT_EQ(doc["stations"][2]["name"], "Fuel");
  EXPECT_EQ(doc["stations"][2]["fuel"]["volume"], 40.0);
  EXPECT_EQ(doc["flight"]["items"][2]["station"], "Fuel");
  const nlohmann::json& loadings = doc["loadings"];
  for (const char* which : {"zeroFuel", "ramp", "takeoff", "landing"}) {
    ASSERT_TRUE(loadings.contains(which)) << which;
    EXPECT_EQ(loadings[which]["within"], true) << which;
    EXPECT_TRUE(loadings[which].contains("cgMac")) << which;
  }
  EXPECT_EQ(loadings["zeroFuel"]["weight"], 1520.0);
  // The ramp loading is reported as within although it is not held against the envelope; this flag
  // tells a reader of the JSON so.
  EXPECT_EQ(loadings["ramp"]["againstEnvelope"], false);
  EXPECT_EQ(loadings["landing"]["weight"], 1580.0);
}

// Over gross, no limit is evaluated: the JSON says null, not a plausible number.
TEST(Verdict, OverGrossLimitsAreNull) {
  const Inspected run = inspectRun(kExamples / "over_gross", {});
  const auto& outcome = run.json["outcome"];
  EXPECT_TRUE(outcome["limits"]["fwd"].is_null());
  EXPECT_TRUE(outcome["margins"]["aft"].is_null());
  EXPECT_EQ(outcome["limits"]["evaluated"], false);
  // Negative means over the limit: the loading is 50 lb above the maximum gross weight. This
  // margin needs no CG limit, so it stays a number while the others are null.
  EXPECT_EQ(outcome["margins"]["weight"], -50.0);
}

// A bound the planner cannot place claims nothing past where it stops, and the verdict says so.
TEST(Verdict, UnplacedBoundsAreNeverWithinLimits) {
  const CgEnvelope envelope;
  LoadTotals gross;
  // The example's takeoff totals as a single item, within the default envelope, so that the
  // unplaced bounds set below are the one thing left to keep the verdict from being within limits.
  addItem(gross, {1760, 38.25});
  const Classification outcome = evaluateLoading(envelope, gross);
  const LoadingSeen takeoff{"gross", gross, outcome, marginsOf(envelope, gross, outcome), false};
  Burn burn = planBurn(envelope, gross, 180, 48);
  // Set by hand on a burn that was planned normally. In tenths this is 120.1 to 180.0 lb, the end
  // of the whole burn.
  burn.unplaced = Unplaced{1201, 1800};
  Room room = roomAt(envelope, gross, 95);
  // The bound and what stopped it are cleared too, since an unplaced room must not claim either of
  // them.
  room.most.reset();
  room.stoppedBy.reset();
  room.unplaced = Unplaced{3000, 9000};
  const std::vector<Room> rooms = {room};
  const LoadingSeen landing{"landing", burn.landing, burn.landingOutcome,
                            marginsOf(envelope, burn.landing, burn.landingOutcome), false};
  const Wording words;
  // The facts after the 0 for the reading notes keep their null defaults, so no station or profile
  // check takes part.
  const Verdict verdict = verdictOf(words, {&envelope, &takeoff, &landing, &burn, &rooms, 0});
  EXPECT_EQ(verdict.kind, VerdictKind::kCheckInput);
  ASSERT_EQ(verdict.reasons.size(), 2U);
  EXPECT_EQ(verdict.reasons[0].why, VerdictWhy::kBurnUnplaced);
  EXPECT_EQ(verdict.reasons[1].why, VerdictWhy::kRoomUnplaced);
  const std::string burnWords = burnText(words, burn);
  EXPECT_EQ(burnWords.find("every tenth"), std::string::npos) << burnWords;
  // Within limits is claimed up to 120.0 lb, the last tenth before the unplaced stretch starts at
  // 1201.
  EXPECT_NE(burnWords.find("within limits up to 120.0 lb burnt; from 120.1 lb on"),
            std::string::npos)
      << burnWords;
  const std::string roomWords = roomText(words, room);
  EXPECT_EQ(roomWords.find("up to"), std::string::npos) << roomWords;
  EXPECT_NE(roomWords.find("cannot be placed exactly: from 300.0 lb added on"), std::string::npos)
      << roomWords;
}

// A chord so short that a CG is millions of chords away prints a bounded percentage, not 300
// digits or "inf".
TEST(Verdict, PercentagesOfATinyChordAreBounded) {
  // Dividing 38.25 by 1e-320 overflows to infinity, by 1e-300 it gives a finite number of some 300
  // digits, and by 1e-3 one that is merely too large to be useful. The three have to print alike.
  for (const double length : {1e-320, 1e-300, 1e-3}) {
    const Wording words(Units{}, Chord{0, length});
    EXPECT_EQ(words.cg(38.25), "38.25 in (beyond 9999.9 % MAC)") << length;
    EXPECT_EQ(words.cg(-38.25), "-38.25 in (beyond -9999.9 % MAC)") << length;
  }
  // An ordinary chord still gives its real percentage: (38.25 - 25.9) / 58.8 = 0.210.
  EXPECT_EQ(Wording(Units{}, Chord{25.9, 58.8}).cg(38.25), "38.25 in (21.0 % MAC)");
}

}  // namespace
}  // namespace tolvane
