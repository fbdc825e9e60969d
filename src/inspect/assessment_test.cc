// The checks as tables over the one Assessment: three files and a profile read in memory, the
// assessment made and written as text and load sheet, without running the program.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "assessed.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "checks/assess.h"
#include "inspect/markup.h"
#include "inspect/phrases.h"
#include "test_support.h"

namespace tolvane {
namespace {

using test::assessed;
using test::kExamples;
using test::readFile;
using test::fs::path;

// The three files of `dir`, and its profile when `withProfile`.
std::unique_ptr<test::Assessed> assessedIn(const path& dir, const std::vector<std::string>& args,
                                           bool withProfile = true) {
  // An empty text is what the tables here pass for a run without a profile, so a directory that
  // has no PROFILE.toml and a call with `withProfile` false both come to the same run.
  std::string profile;
  // The profile is looked for before it is read, since a directory may do without one. The three
  // sheets are read with no such look, so `dir` has to hold all of them.
  if (withProfile && test::fs::exists(dir / "PROFILE.toml"))
    profile = readFile(dir / "PROFILE.toml");
  // The texts go in the order model, aircraft, flight, profile. All are plain strings, so two
  // swapped by mistake would still compile and only show as a changed verdict.
  return assessed(readFile(dir / "MODEL.dat"), readFile(dir / "AIRCRAFT.dat"),
                  readFile(dir / "FLIGHT.dat"), profile, args);
}

// One verdict, first in every form, that is green only when nothing can mislead: on files as
// pilots save them (a decimal comma, a CSV export, a comment, a thousands separator, a
// forgotten count), a weight below the envelope, the examples' outcomes and a burn that leaves
// the limits in its middle.
TEST(Verdict, OneVerdictInTextJsonSheetAndStatus) {
  // The example's own sheets, read once, let a case spoil one sheet while the others stay good, so
  // that its reasons can be put down to that sheet. The example's aircraft sheet comes to 1200 lb
  // and its flight sheet to 560 lb, 1760 lb at takeoff.
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string flight = readFile(kExamples / "FLIGHT.dat");
  // A case gives either the three texts or a directory, never both: a directory that is not empty
  // wins and the texts are then not used. The kind of verdict stands for the status, the heading
  // and the sheet's colour alike, which the loop derives from it.
  struct Case {
    const char* label;
    std::string model, aircraft, flight;  // in a scratch directory; none: `dir`
    // An empty path picks the texts above. In that branch no profile is given, so such a case has
    // no stations, zero fuel loading or maximum weights to be judged by.
    path dir;
    std::vector<std::string> args;
    VerdictKind verdict;
    // The whole list in its order, so a reason that is added, lost or moved fails the case. The
    // reason that decides the verdict comes before the lesser ones: a takeoff outside its limits
    // is named ahead of the reading notes.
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
  // The last case by its numbers: the takeoff is 2500 lb at 30.50 in, with the forward limit at 30
  // in. After 1000 lb burnt at 14.5 in it is 1500 lb at 41.17 in, with the limit at 40 in. Both
  // ends are within, but after 500 lb it is 2000 lb at 34.50 in and the limit is 35 in, so only a
  // check along the way finds it.
  for (const Case& c : cases) {
    // The examples' directories with their files alone, as the program reads them without a
    // profile given... and with it, as DIR's PROFILE.toml.
    const auto run = c.dir.empty() ? assessed(c.model, c.aircraft, c.flight, "", c.args)
                                   : assessedIn(c.dir, c.args);
    // The heading and the status are both taken from the expected kind, so the text a pilot reads
    // and the status a script reads cannot drift apart without failing here.
    const std::string text = verdictText(c.verdict);
    EXPECT_EQ(run->status, verdictStatus(c.verdict)) << c.label << "\n" << run->text;
    // `rfind` with position 0 matches at the very start alone, so nothing may come before the
    // verdict in the text. The heading may end there or go on with the words that mark it as not
    // for flight; either is accepted here, and the mark itself is tested on the sheet below.
    EXPECT_EQ(run->text.rfind("Verdict: " + text + "\n", 0) == 0 ||
                  run->text.rfind("Verdict: " + text + " - not for flight\n", 0) == 0,
              true)
        << c.label << "\n"
        << run->text;
    // Both sides are lists of the reasons' names, so a failure prints the names found beside the
    // names expected.
    EXPECT_EQ(run->reasons(), c.reasons) << c.label;
    // The sheet opens with the verdict in its colour; one that is not within limits is marked.
    const char* kind = c.verdict == VerdictKind::kWithinLimits ? "within"
                       : c.verdict == VerdictKind::kCheckInput ? "check"
                                                               : "outside";
    // The position of the first verdict box of whatever colour. The search for the box in the
    // expected colour must end at the same position, which proves that the first box is that one
    // and not a later one.
    const std::size_t box = run->sheet.find("<section class=\"overall ");
    EXPECT_EQ(run->sheet.find("<section class=\"overall " + std::string(kind) + "\""), box)
        << c.label;
    // The verdict must come before the envelope. This also catches a sheet with no verdict box:
    // both searches above would then give `npos` and agree, but `npos` is less than no position.
    EXPECT_LT(box, run->sheet.find("<h2>Envelope")) << c.label;
    // An equality of two truths tests both directions: the mark has to be there under a verdict
    // that is not within limits, and has to be absent under one that is.
    EXPECT_EQ(run->sheet.find("NOT FOR FLIGHT") != std::string::npos,
              c.verdict != VerdictKind::kWithinLimits)
        << c.label;
    // No green under a verdict that is not WITHIN LIMITS, not even a loading within its limits.
    EXPECT_EQ(run->sheet.find("class=\"box safe\"") != std::string::npos,
              c.verdict == VerdictKind::kWithinLimits)
        << c.label;
  }
}

// A burn is checked against what the sheets hold: past an empty aircraft it is refused; more
// than FLIGHT.dat loads at its arm is a note, so never within limits.
TEST(Verdict, BurnsBeyondTheLoading) {
  // The aircraft alone weighs 1760.05 lb and the flight sheet is empty. A burn of 2000 lb would
  // leave -239.95 lb, which the message gives to the tenth as -240.0 lb, and the weight before it
  // as 1760.1 lb.
  const auto refused =
      assessed(readFile(kExamples / "MODEL.dat"), "1\n1760.05 40\n", "", "", {"--burn", "2000@40"});
  EXPECT_EQ(refused->status, kInspectUsage);
  // The refusal is kept in the assessment as a value as well as told in the text, so code that
  // uses the assessment need not search the message for it.
  EXPECT_EQ(refused->assessment.refusal, Refusal::kBurnPastEmpty);
  EXPECT_NE(refused->text.find("tolvane-inspect: --burn 2000.0 lb at 40.00 in takes the weight of "
                               "1760.1 lb to -240.0 lb: a burn must leave some weight\n"),
            std::string::npos)
      << refused->text;
  // A refused burn leaves no loading to land with, so the report must not go on to a landing
  // section with a negative weight.
  EXPECT_EQ(refused->text.find("Landing"), std::string::npos) << refused->text;

  // The profile is left out on purpose: the burn is then held to what the sheet loads at its arm,
  // and a tenth of a pound too much is a note. With a profile, the same 240.1 lb from the station
  // Fuel is refused outright, as the table of burns and rooms below has it.
  const auto beyond = assessedIn(kExamples, {"--burn", "240.1@48"}, false);
  EXPECT_EQ(beyond->status, 1) << beyond->text;
  EXPECT_NE(beyond->text.find("FLIGHT.dat:4:1: note: the burn of 240.1 lb at 48.00 in is more "
                              "than the 240.0 lb that the sheet loads at 48.00 in\n"),
            std::string::npos)
      << beyond->text;
  // An assertion that ends the test, since the next line reads the first note and an empty list
  // has none.
  ASSERT_FALSE(beyond->assessment.notes.empty());
  EXPECT_EQ(beyond->assessment.notes[0].kind, NoteKind::kBurnBeyondSheet);
  // The other side of the same bound: 240 lb is exactly what the sheet loads at 48 in, so it makes
  // no note and the run is within limits.
  EXPECT_EQ(assessedIn(kExamples, {"--burn", "240@48"}, false)->status, 0);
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
  // The three sheets are the example's and stay as they are unless a case adds to or replaces the
  // flight sheet, so the changes in verdict come from the profile, the items or the options.
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string flight = readFile(kExamples / "FLIGHT.dat");
  struct Case {
    const char* label;
    // The maxima in the profile are each held against their own loading. The takeoff is 1760 lb;
    // without the 240 lb of fuel it is 1520 lb, 20 lb over a maximum of 1500 lb. With 1.2 gal to
    // taxi, 7.2 lb, the ramp is 1767.2 lb, 2.2 lb over 1765 lb. After 180 lb burnt the landing is
    // 1580 lb.
    std::string profile, flight;
    std::vector<std::string> args;
    // A station over its placard, or fuel over the usable, puts the run outside limits even when
    // the takeoff loading lies within the envelope. A fault in the profile or an item at no
    // station only asks for a check of the input.
    VerdictKind verdict;
    std::vector<std::string> reasons;
    // The usable is held at the ramp and not at takeoff: 300 lb of fuel is 50.0 gal, just what the
    // tanks hold, but the 1.2 gal to taxi make it 51.2 gal, so the case is 1.2 gal over. Units
    // only name the figures and convert nothing: 170 at 37 stays 170 and 37 when the profile says
    // kg and mm.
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
       {"item 1: 170.0 kg at 37 mm (Front seats) -> "}},
  };
  // The cases run one after another, each on its own assessment, so one that fails does not stop
  // the rest. The label in each message tells which it was.
  for (const Case& c : cases) {
    const auto run = assessed(model, aircraft, c.flight, c.profile, c.args);
    EXPECT_EQ(run->status, verdictStatus(c.verdict)) << c.label << "\n" << run->text;
    EXPECT_EQ(run->reasons(), c.reasons) << c.label;
    // The lines are parts of the text to be found anywhere in it, so their order is not tested. A
    // part that ends in a newline also proves that nothing follows on that line.
    for (const std::string& line : c.lines) {
      EXPECT_NE(run->text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                         << run->text;
      // The sheet says the same of the stations, loadings and verdict.
      const std::size_t from = line.find_first_not_of(' ');
      // The line without its indent and its closing newline, which belong to the text report's
      // layout alone. In "  Fuel at 48.00 in: ...\n" `from` is 2, and the length runs from there
      // to the last character that is not a newline.
      const std::string shown = line.substr(from, line.find_last_not_of('\n') + 1 - from);
      // Item rows and notes with a place in a file are looked for in the text only. What is left
      // is searched for as it stands, without `escaped`, so a new line here must not hold a
      // character that markup has to escape.
      if (shown.rfind("item ", 0) == 0 || shown.find(": note: ") != std::string::npos) continue;
      EXPECT_NE(run->sheet.find(shown), std::string::npos) << c.label << ": " << shown;
    }
    EXPECT_EQ(run->sheet.find("NOT FOR FLIGHT") != std::string::npos,
              c.verdict != VerdictKind::kWithinLimits)
        << c.label;
  }
}

// A metric aircraft's arms, CGs, limits and margins to the millimetre, in every form: its CG
// 2 mm inside the aft limit never reads as on it. The same aircraft in each unit, from the
// command line or the profile, and in inches with their hundredths as before.
TEST(Verdict, ArmsKeepTheirUnitsPrecision) {
  // The metric cases are one aircraft written in three units, so the same margins must come out of
  // each: 0.198 m, 19.8 cm and 198 mm aft of the forward limit. Metres keep three decimals,
  // centimetres one, millimetres none and inches two.
  struct Case {
    const char* label;
    // The limits carry one digit more than is printed, to prove the rounding. A forward limit of
    // 1.0004 m prints as 1.000, and the CG of 1.198 m lies 0.1976 m aft of it, printed as 0.198 m.
    // The aft margin is 0.002 m, which two decimals would have shown as nothing.
    std::string model, aircraft, flight, profile;
    std::vector<std::string> args;
    // The last entry is searched for in the sheet too, so the list may not be empty, and its last
    // line has to be one that both forms hold.
    std::vector<std::string> lines;  // in the text, the last in the sheet too
  } const cases[] = {
      {"metres",
       "1200 1.0004\n1600 1.0004\n2000 1.05\n1200 1.2\n2000 1.2\n2000 1.2\n",
       "1\n1240 1.198\n",
       "160 1.198\n",
       "",
       {"--units", "kg,m"},
       {"  1.000  fwdLimit (record 1, CG)",
        "item 1: 1240.0 kg at 1.198 m -> 1240.0 kg, 1485.5 kg-m, CG 1.198\n",
        "limits at 1400.0 kg: FWD 1.000 m, AFT 1.200 m\n",
        "the CG is 0.198 m aft of the forward limit, 0.002 m forward of the aft limit"}},
      {"centimetres, from the profile",
       "1200 100.04\n1600 100.04\n2000 105\n1200 120\n2000 120\n2000 120\n",
       "1\n1240 119.8\n",
       "160 119.8\n",
       "units = \"kg,cm\"\n",
       {},
       {"  100.0  fwdLimit (record 1, CG)",
        "item 1: 1240.0 kg at 119.8 cm -> 1240.0 kg, 148552.0 kg-cm, CG 119.8\n",
        "limits at 1400.0 kg: FWD 100.0 cm, AFT 120.0 cm\n",
        "the CG is 19.8 cm aft of the forward limit, 0.2 cm forward of the aft limit"}},
      {"millimetres",
       "1200 1000.4\n1600 1000.4\n2000 1050\n1200 1200\n2000 1200\n2000 1200\n",
       "1\n1240 1198\n",
       "160 1198\n",
       "",
       {"--units", "kg,mm"},
       {"  1000  fwdLimit (record 1, CG)",
        "item 1: 1240.0 kg at 1198 mm -> 1240.0 kg, 1485520.0 kg-mm, CG 1198\n",
        "limits at 1400.0 kg: FWD 1000 mm, AFT 1200 mm\n",
        "the CG is 198 mm aft of the forward limit, 2 mm forward of the aft limit"}},
      // Its CGs in mm all lie above its weights in kg, as a light aircraft's do: no slip.
      {"millimetres, a light aircraft",
       "600 1000.4\n800 1000.4\n1000 1050\n600 1200\n1000 1200\n1000 1200\n",
       "1\n620 1198\n",
       "80 1198\n",
       "",
       {"--units", "kg,mm"},
       {"limits at 700.0 kg: FWD 1000 mm, AFT 1200 mm\n",
        "the CG is 198 mm aft of the forward limit, 2 mm forward of the aft limit"}},
      {"inches",
       "1500 35.004\n1950 35.004\n2500 40.5\n1500 47\n2500 47\n2500 47\n",
       "1\n1500 46.99\n",
       "100 46.99\n",
       "",
       {},
       {"  35.00  fwdLimit (record 1, CG)",
        "item 1: 1500.0 lb at 46.99 in -> 1500.0 lb, 70485.0 lb-in, CG 46.99\n",
        "limits at 1600.0 lb: FWD 35.00 in, AFT 47.00 in\n",
        "the CG is 11.99 in aft of the forward limit, 0.01 in forward of the aft limit"}},
  };
  for (const Case& c : cases) {
    const auto run = assessed(c.model, c.aircraft, c.flight, c.profile, c.args);
    // Within limits also means that there was no note, since a note alone turns the verdict to a
    // check of the input. That is how the light aircraft's case proves that CGs above the weights
    // are not taken for swapped columns.
    EXPECT_EQ(run->status, verdictStatus(VerdictKind::kWithinLimits)) << c.label << "\n"
                                                                      << run->text;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run->text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                         << run->text;
    }
    // The margins are the figures that coarse rounding would spoil first, so they are the line
    // tested in the sheet as well.
    EXPECT_NE(run->sheet.find(c.lines.back()), std::string::npos) << c.label << "\n" << run->sheet;
  }
}

// Burns and rooms by a station's name and fuel by volume, with the profile's stations: a room
// stops at the station's maximum or its fuel's usable where those come before the envelope.
TEST(Verdict, BurnsAndRoomsByStation) {
  // The loading is the example's throughout: 320 lb on the front seats, 240 lb of fuel and no
  // baggage. The rooms in the table are what is left from there.
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string flight = readFile(kExamples / "FLIGHT.dat");
  // A second fuel station, which leaves a burn by volume without a name two stations to come from.
  // It is refused then, where the same "30gal" with one fuel station is taken from that one.
  const std::string twoTanks = std::string(kProfile) +
                               "[[station]]\nname = \"Aux\"\narm = 60\n"
                               "fuel = { density = 0.72, unit = \"L\" }\n";
  // The status is given instead of a verdict, since about half of the cases are refusals of what
  // was typed and have no verdict to compare.
  struct Case {
    const char* label;
    std::string profile;
    // A burn's volume is turned to the station's unit before it is weighed: 110 L is 29.06 gal, at
    // 6 lb each 174.4 lb. A name close to a station's brings a suggestion, as "Bagage area 1"
    // does; "Nose" and "Tip" are close to none and bring only the list.
    std::vector<std::string> args;
    int status;
    // The fuel's room is held to the usable at the tenth of a gallon it is printed to. The 240 lb
    // loaded, 7.2 lb to taxi and 53.0 lb more make 300.2 lb, 50.03 gal, which still reads as 50.0
    // gal. At arm 0 the zero fuel loading stops first: its moment of 55800 lb-in over 1594.2 lb is
    // just aft of 35 in, and over 1594.3 lb just forward.
    const char* text;
  } const cases[] = {
      {"gallons from the one fuel station",
       kProfile,
       {"--burn", "30gal"},
       0,
       "Landing (burn 30.0 gal, 180.0 lb at 48.00 in)\n"},
      {"litres into a station in gallons",
       kProfile,
       {"--burn", "110L@Fuel"},
       0,
       "Landing (burn 110.0 L, 174.4 lb at 48.00 in)\n"},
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
       "tolvane-inspect: --burn at \"Tip\": the profile has no station of that name. Its stations "
       "are \"Front seats\", \"Fuel\", \"Baggage area 1\"\n"},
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
       "Room at Fuel (48.00 in)\n  up to 53.0 lb (8.8 gal) can be added: the tanks' 50.0 gal "
       "usable stops it\n"},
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
       "the forward limit; 0.00 in is no station of the profile: an item loaded there is a note, "
       "to check\n"},
      {"a room at no station of that name",
       kProfile,
       {"--room", "Nose"},
       kInspectUsage,
       "tolvane-inspect: --room \"Nose\": the profile has no station of that name. Its stations "
       "are \"Front seats\", \"Fuel\", \"Baggage area 1\"\n"},
      {"a misspelt station's name",
       kProfile,
       {"--room", "Bagage area 1"},
       kInspectUsage,
       "tolvane-inspect: --room \"Bagage area 1\": the profile has no station of that name; did "
       "you mean \"Baggage area 1\"? Its stations are \"Front seats\", \"Fuel\", \"Baggage area "
       "1\"\n"},
  };
  for (const Case& c : cases) {
    const auto run = assessed(model, aircraft, flight, c.profile, c.args);
    EXPECT_EQ(run->status, c.status) << c.label << "\n" << run->text;
    // Reports and refusals are searched in the same text, so a refusal's message has to be written
    // there and not only be told by the status.
    EXPECT_NE(run->text.find(c.text), std::string::npos) << c.label << "\n" << run->text;
  }
}

// Stations at one arm, as an aircraft's left and right tanks or its front seats are: one
// station for the items there, held to what they hold together; and stations held to a
// maximum together, as baggage areas are.
const char kSharedProfile[] = R"([[station]]
name = "Pilot"
arm = 37.0
max = 250.0

[[station]]
name = "Front passenger"
arm = 37.0
max = 250.0

[[station]]
name = "Left main"
arm = 48.0
fuel = { density = 6.0, unit = "gal", usable = 46.5, taxi = 0.25 }

[[station]]
name = "Right main"
arm = 48.0
fuel = { density = 6.0, unit = "gal", usable = 46.5, taxi = 0.25 }

[[station]]
name = "Baggage area 1"
arm = 95.0
max = 120.0

[[station]]
name = "Baggage area 2"
arm = 123.0
max = 50.0

[[limit]]
name = "Baggage"
stations = ["Baggage area 1", "Baggage area 2"]
max = 120.0
)";

// Items at an arm that stations share cannot be told apart, so those stations are held, named and
// given room as one, with their maxima, usable fuel and taxi allowances added up. The combined
// limit is another matter: it joins stations at different arms, and each of them keeps its own
// placard as well.
TEST(Verdict, SharedArmsAndCombinedLimits) {
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  // The same 320 lb on the seats in most cases, so that what changes is the fuel or the baggage.
  // The case that overloads the seats writes its own items.
  const std::string seats = "170 37\n150 37\n";
  struct Case {
    const char* label;
    // The seats' 260 lb and 250 lb are held to 500 lb together, so the run is 10 lb over, and it
    // is not said that one seat's 250 lb is exceeded. The baggage of 100 lb and 40 lb is within
    // 120 lb and 50 lb, but its 140 lb is 20 lb over the 120 lb for both.
    std::string flight;
    // A room or a burn by the name of one shared station is that of all at its arm: "Right main"
    // gives the room of both tanks. So 45 gal from "Left main" is allowed when the two together
    // hold 50 gal, and refused when they hold 40 gal.
    std::vector<std::string> args;
    int status;
    std::vector<std::string> reasons;
    // The room at "Baggage area 2" shows which bound comes first. Its placard leaves 50 - 30 = 20
    // lb, but the combined limit leaves 120 - 110 = 10 lb, so the line names the limit. With 555
    // lb of fuel the ramp has 3 lb more to taxi, 558 lb or 93.0 gal, exactly what both tanks hold.
    std::vector<std::string> lines;  // in the text, and in the sheet but for rows and errors
  } const cases[] = {
      {"both tanks' usable with both taxi allowances, at the gallon it is printed to",
       seats + "555 48\n",
       {},
       0,
       {},
       {"item 3: 555.0 lb at 48.00 in (Left main + Right main, 92.5 gal) -> ",
        "  Pilot + Front passenger at 37.00 in: 320.0 lb of its 500.0 lb\n",
        "  Left main + Right main at 48.00 in: 555.0 lb, 92.5 gal (93.0 gal at the ramp) of 93.0 "
        "gal usable\n",
        "  ramp: 2078.0 lb, CG 39.74 in\n"}},
      {"a gallon more than both tanks hold",
       seats + "561 48\n",
       {},
       3,
       {"fuel-over-usable"},
       {"  Left main + Right main: 94.0 gal (564.0 lb) at the ramp (with 0.5 gal to taxi), 1.0 "
        "gal over its 93.0 gal usable\n"}},
      {"the front seats over what both are placarded",
       "260 37\n250 37\n240 48\n",
       {},
       3,
       {"station-over-max"},
       {"  Pilot + Front passenger: 510.0 lb, 10.0 lb over its 500.0 lb\n"}},
      {"the baggage areas over their limit together, each within its own",
       seats + "240 48\n100 95\n40 123\n",
       {},
       3,
       {"limit-over-max"},
       {"  Baggage area 1 at 95.00 in: 100.0 lb of its 120.0 lb\n",
        "  Baggage (Baggage area 1, Baggage area 2): 140.0 lb of its 120.0 lb together: OVER, "
        "20.0 lb over\n",
        "  Baggage (Baggage area 1, Baggage area 2): 140.0 lb together, 20.0 lb over its 120.0 "
        "lb\n"}},
      {"the baggage areas within their limit, and the limit stops the room before the placard",
       seats + "240 48\n80 95\n30 123\n",
       {"--room", "Baggage area 2"},
       0,
       {},
       {"  Baggage (Baggage area 1, Baggage area 2): 110.0 lb of its 120.0 lb together\n",
        "  up to 10.0 lb can be added: the combined limit Baggage, 120.0 lb together, stops it\n"}},
      {"a limit over stays over whatever is added at a station outside it",
       seats + "240 48\n100 95\n40 123\n",
       {"--room", "Pilot"},
       3,
       {"limit-over-max"},
       {"  no weight added here brings every loading within limits: the stations of the "
        "combined limit Baggage stay over its 120.0 lb together\n"}},
      {"a room by one tank's name is both tanks' room",
       seats + "240 48\n",
       {"--room", "Right main"},
       0,
       {},
       {"Room at Left main + Right main (48.00 in)\n",
        "  up to 315.3 lb (52.5 gal) can be added: the tanks' 93.0 gal usable stops it\n"}},
      {"a room by one seat's name is both seats' room",
       seats + "240 48\n",
       {"--room", "Pilot"},
       0,
       {},
       {"  up to 180.0 lb can be added: the station's 500.0 lb maximum stops it\n"}},
      {"a burn by volume from one tank is from both",
       seats + "300 48\n",
       {"--burn", "45gal@Left main"},
       0,
       {},
       {"Landing (burn 45.0 gal, 270.0 lb at 48.00 in)\n"}},
      {"a burn from one tank of more than both hold",
       seats + "240 48\n",
       {"--burn", "45gal@Left main"},
       kInspectUsage,
       {},
       {"tolvane-inspect: --burn 45.0 gal (270.0 lb) is more fuel than Left main + Right main "
        "holds: 40.0 gal (240.0 lb)\n"}},
  };
  for (const Case& c : cases) {
    const auto run = assessed(model, aircraft, c.flight, kSharedProfile, c.args);
    EXPECT_EQ(run->status, c.status) << c.label << "\n" << run->text;
    // The shared profile must be read without a fault. A fault would add a reading note to the
    // reasons, and in the refused run, whose reasons are not compared, this is the check that
    // would tell.
    EXPECT_EQ(run->profile.faults.size(), 0U) << c.label;
    // A refused run is told by its status and its message; the reasons are compared for the runs
    // that come to a verdict.
    if (c.status != kInspectUsage) {
      EXPECT_EQ(run->reasons(), c.reasons) << c.label;
    }
    for (const std::string& line : c.lines) {
      EXPECT_NE(run->text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                         << run->text;
      const std::size_t from = line.find_first_not_of(' ');
      const std::string shown = line.substr(from, line.find_last_not_of('\n') + 1 - from);
      if (shown.rfind("item ", 0) == 0 || shown.rfind("tolvane-inspect: ", 0) == 0) continue;
      // The line is escaped as the sheet escapes its text before it is looked for, so a station's
      // name or a sentence with a character special to markup is still found.
      EXPECT_NE(run->sheet.find(escaped(shown)), std::string::npos) << c.label << ": " << shown;
    }
  }
}

// The zero fuel loading is the flight sheet without the fuel stations' items, added in sheet
// order as tolvane adds them: bit for bit what tolvane gives with the fuel lines taken out.
TEST(Verdict, ZeroFuelIsTolvanesSheetWithoutTheFuel) {
  // The first sheet has its fuel between two other items, so a zero fuel loading must skip it and
  // go on. The second has fractions that binary cannot hold exactly, where another order of
  // adding, or taking the fuel off the total, could change the last bits. The third is fuel alone,
  // which leaves the aircraft sheet's totals.
  const std::string flights[] = {"170 37\n240 48\n150 37\n", "48.1 48\n0.1 37\n0.2 95\n1e-3 37\n",
                                 "240 48\n"};
  for (const std::string& flight : flights) {
    // The profile is what makes a zero fuel loading possible: it tells that the station at 48 in
    // holds fuel. The expected value below is worked out without it.
    const auto run = assessed(readFile(kExamples / "MODEL.dat"),
                              readFile(kExamples / "AIRCRAFT.dat"), flight, kProfile);
    // tolvane's own sheet functions on the sheet without its lines at 48 in.
    std::string withoutFuel;
    // The sheet is cut line by line and the lines that stay keep their order, since the sums must
    // be added in that order to agree in each bit.
    std::istringstream lines(flight);
    for (std::string line; std::getline(lines, line);) {
      // The space in the pattern ties it to the arm: in "48.1 48" the weight opens the line and
      // has no space before it. It would also match an arm such as 480, so new sheets here should
      // keep to arms that do not begin with 48 unless they are fuel.
      if (line.find(" 48") == std::string::npos) withoutFuel += line + "\n";
    }
    const std::string aircraftText = readFile(kExamples / "AIRCRAFT.dat");
    NumberReader aircraft(aircraftText);
    // The aircraft sheet comes first and the flight sheet carries on from the same totals. Adding
    // up the flight items by themselves and joining the two sums at the end could round
    // differently.
    LoadTotals expected = addUpAircraftSheet(aircraft);
    NumberReader rest(withoutFuel);
    addUpFlightSheet(rest, expected);
    const std::optional<LoadTotals>& zeroFuel = run->assessment.stations.zeroFuel;
    // An assertion that ends the test, since the lines after it read the value, which is not there
    // for a run without a zero fuel loading.
    ASSERT_TRUE(zeroFuel.has_value()) << flight;
    // The bits are compared and not the numbers, so even a difference in the last place fails, and
    // so would a zero of the other sign, which `==` takes as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(zeroFuel->weight),
              std::bit_cast<std::uint64_t>(expected.weight))
        << flight;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(zeroFuel->cg), std::bit_cast<std::uint64_t>(expected.cg))
        << flight;
  }
}

// A bound the planner cannot place claims nothing past where it stops, and the verdict says so.
TEST(Verdict, UnplacedBoundsAreNeverWithinLimits) {
  // The assessment is put together by hand, without files, so that its burn and its room can be
  // left unplaced while the loadings themselves are within limits. Whatever the verdict then holds
  // against the run comes from the unplaced bounds alone.
  Assessment assessment;
  assessment.envelope = envelopeOf(CgEnvelope{});
  LoadTotals gross;
  // One item with the totals of the example's takeoff, 1760 lb at 38.25 in, in place of adding up
  // two sheets.
  addItem(gross, {1760, 38.25});
  assessment.takeoff = loadingOf(LoadingKind::kTakeoff, assessment.envelope, gross);
  // The burn is planned in earnest, so its landing is a true one: 1580 lb at 37.14 in. Only the
  // mark that it could not be placed is set afterwards.
  Burn burn = planBurn(assessment.envelope, gross, 180, 48);
  // Bounds are counted in tenths of a pound: 1201 is 120.1 lb and 1800 the whole burn of 180.0 lb.
  // The words must therefore claim nothing beyond 120.0 lb.
  burn.unplaced = Unplaced{1201, 1800};
  assessment.landing = loadingOf(LoadingKind::kLanding, assessment.envelope, burn.landing);
  assessment.burns = {burn};
  // The legs as asked stand beside the legs as planned, one for one, so the list is brought to the
  // same length and given the same weight and arm as the burn.
  assessment.burnsAsked.resize(1);
  assessment.burnsAsked[0].weight = burn.weight;
  assessment.burnsAsked[0].arm = burn.arm;
  Room room = roomAt(assessment.envelope, gross, 95);
  // The most that can be added and what stops it are cleared, since a room that could not be
  // placed has neither. Left in, they would be a finished answer beside the mark that there is
  // none.
  room.most.reset();
  room.stoppedBy.reset();
  room.unplaced = Unplaced{3000, 9000};
  assessment.rooms = {room};
  const Verdict verdict = verdictOf(assessment, 0);
  // Not outside limits, as no loading was found there, and not within, as part of the burn and the
  // room is unknown: the verdict asks for a check.
  EXPECT_EQ(verdict.kind, VerdictKind::kCheckInput);
  // The size is asserted before the two reasons are read by index. Exactly two also proves that
  // the takeoff and the landing give no reason of their own.
  ASSERT_EQ(verdict.reasons.size(), 2U);
  EXPECT_EQ(verdict.reasons[0].why, VerdictWhy::kBurnUnplaced);
  EXPECT_EQ(verdict.reasons[1].why, VerdictWhy::kRoomUnplaced);
  const Wording words;
  const std::string burnWords = burnText(words, burn);
  // "Every tenth" belongs to the sentence for a burn that was checked all the way, which this one
  // was not.
  EXPECT_EQ(burnWords.find("every tenth"), std::string::npos) << burnWords;
  EXPECT_NE(burnWords.find("within limits up to 120.0 lb burnt; from 120.1 lb on"),
            std::string::npos)
      << burnWords;
  const std::string roomWords = roomText(words, room);
  // "Up to" would promise an amount that can be added. The room has only the weight from which
  // nothing is known, 3000 tenths, printed as 300.0 lb.
  EXPECT_EQ(roomWords.find("up to"), std::string::npos) << roomWords;
  EXPECT_NE(roomWords.find("cannot be placed exactly: from 300.0 lb added on"), std::string::npos)
      << roomWords;
}

// A loading by station name (--load) is read as the flight sheet it makes, with the limits the
// profile sets: full tanks by volume at the ramp are within the usable once the taxi allowance
// is taken off for takeoff, and a name that is no station's ends the run before any reading.
TEST(LoadFile, TheSheetItMakesIsTheFlightSheet) {
  // No flight sheet is read in this test: the items come from the load text, which names stations
  // and gives weights or volumes.
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  // The usable of 53 gal and the 1.4 gal to taxi are what the fuel cases turn on. A volume in the
  // load is the fuel at the ramp, so the item made for takeoff is less: 53 - 1.4 = 51.6 gal, at 6
  // lb each 309.6 lb.
  const std::string profile = R"(
[[station]]
name = "Pilot and front passenger"
arm = 37.0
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
  const std::string pilots = "\"Pilot and front passenger\" = [190, 170]\n";
  struct Case {
    const char* label;
    // Volumes in another unit are turned to the station's first: 200 L is 52.83 gal, less 1.4 gal
    // to taxi 51.43 gal, or 308.6 lb. With 54 gal the tanks are over at the ramp, although 52.6
    // gal at takeoff would fit.
    std::string load, profile;
    int status;
    std::vector<std::string> reasons;
    std::vector<std::string> said;  // in the text report
  } const cases[] = {
      {"full tanks by volume",
       pilots + "\"Fuel\" = \"53 gal\"\n\"Baggage area 1\" = 30\n",
       profile,
       kInspectWithin,
       {},
       {"Flight sheet (from load.toml)",
        "FLIGHT.dat:3:1  item 3: 309.6 lb at 48.00 in (Fuel, 51.6 gal)", "gross: 1899.6 lb"}},
      {"litres into a gallon station",
       pilots + "\"Fuel\" = \"200 L\"\n",
       profile,
       kInspectWithin,
       {},
       {"item 3: 308.6 lb at 48.00 in (Fuel"}},
      {"a gallon over the usable",
       pilots + "\"Fuel\" = \"54 gal\"\n",
       profile,
       kInspectOutside,
       {"fuel-over-usable"},
       {}},
      {"a station over its maximum",
       pilots + "\"Baggage area 1\" = [100, 30]\n",
       profile,
       kInspectOutside,
       {"station-over-max"},
       {}},
      {"a slip in a name",
       pilots + "\"Bagage area 1\" = 30\n",
       profile,
       kInspectUsage,
       {},
       {"load.toml:2:1: error: \"Bagage area 1\" is no station of the profile: did you mean "
        "\"Baggage area 1\"?"}},
      {"no profile to name the stations",
       pilots,
       "",
       kInspectUsage,
       {},
       {"--load needs the aircraft's profile"}},
  };
  for (const Case& c : cases) {
    // The flight text is empty, and the load goes in as the last argument to take its place. No
    // options are given, so the outcome rests on the load and the profile.
    const auto run = assessed(model, aircraft, "", c.profile, {}, c.load);
    EXPECT_EQ(run->status, c.status) << c.label << "\n" << run->text;
    // Compared for the refused runs as well: they end before a verdict, so their list of reasons
    // has to be empty.
    EXPECT_EQ(run->reasons(), c.reasons) << c.label;
    for (const std::string& words : c.said) {
      EXPECT_NE(run->text.find(words), std::string::npos) << c.label << ": " << words << "\n"
                                                          << run->text;
    }
  }
}

// A burn plan of two tanks, leg after leg: the landing is after both, and the check at every
// tenth runs along the whole path; the leg that leaves the limits is named, and where it does
// is tolvane's own answer, with that weight burnt as items of the sheet.
TEST(Verdict, BurnPlanLegAfterLeg) {
  // The forward limit is 38 in up to 1950 lb, so all the loadings on the way of these burns meet
  // the same limit. It is placed so that the aft tank, once burnt, takes the CG forward across it.
  const std::string model = "1500 38\n1950 38\n2500 40.5\n1500 47\n2500 47\n2500 47\n";
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  // With the aircraft's 1200 lb the takeoff is 1620 lb with a moment of 66340 lb-in, 40.95 in.
  // After the mains it is 1560 lb and 63460 lb-in. Then x lb from 140 in stays within while 63460
  // - 140x is at least 38 times 1560 - x, so while x is at most 40.98: 40.9 lb is within and 41.0
  // lb is not.
  const std::string flight = "300 37\n60 48\n60 140\n";
  // Two fuel stations, so each leg has to name its own. Neither has a taxi allowance, and the zero
  // fuel loading is the sheet without both: 1500 lb at 36.71 in, forward of 38 in whatever is
  // burnt. That is why both plans that run end outside limits.
  const std::string profile =
      "[[station]]\nname = \"Front seats\"\narm = 37.0\n"
      "[[station]]\nname = \"Mains\"\narm = 48.0\n"
      "fuel = { density = 6.0, unit = \"gal\", usable = 50.0 }\n"
      "[[station]]\nname = \"Aux\"\narm = 140.0\n"
      "fuel = { density = 6.0, unit = \"gal\", usable = 20.0 }\n";
  struct Case {
    const char* label;
    // The order of the options is the order of the legs. Legs from one station are also added up
    // against what it holds: 6 gal and 5 gal from the mains would each fit, but their 11 gal is
    // more than the 10 gal loaded.
    std::vector<std::string> args;
    int status;
    std::vector<std::string> reasons;
    // The weight at which the limits are left is counted within its leg: 41.0 lb of leg 2, not the
    // 101.0 lb burnt since takeoff.
    std::vector<std::string> lines;
  } const cases[] = {
      {"mains, then the aft tank, which leaves the limits in its 41st lb",
       {"--burn", "10gal@Mains", "--burn", "10gal@Aux"},
       3,
       {"landing-outside", "leaves-in-burn", "zero-fuel-outside"},
       {"Landing (burn 10.0 gal, 60.0 lb at 48.00 in; then 10.0 gal, 60.0 lb at 140.00 in)\n",
        "  through leg 1 from Mains: within limits at every tenth of a lb burnt\n",
        "  through leg 2 from Aux: leaves the limits at 41.0 lb burnt: forward of the forward "
        "limit\n",
        "  the loading leaves its limits during the burn, in leg 2: at 41.0 lb burnt it is forward "
        "of the forward limit\n"}},
      {"the aft tank's first 20 lb, then the mains: the burn within all the way (the zero fuel "
       "loading, without either tank, is not)",
       {"--burn", "20@Aux", "--burn", "10gal@Mains"},
       3,
       {"zero-fuel-outside"},
       {"  through leg 2 from Mains: within limits at every tenth of a lb burnt\n"}},
      {"two legs from one tank, together more than it holds",
       {"--burn", "6gal@Mains", "--burn", "5gal@Mains"},
       kInspectUsage,
       {},
       {"tolvane-inspect: --burn 11.0 gal (66.0 lb) (its legs from Mains together) is more fuel "
        "than Mains holds: 10.0 gal (60.0 lb)\n"}},
  };
  for (const Case& c : cases) {
    const auto run = assessed(model, aircraft, flight, profile, c.args);
    EXPECT_EQ(run->status, c.status) << c.label << "\n" << run->text;
    if (c.status != kInspectUsage) {
      EXPECT_EQ(run->reasons(), c.reasons) << c.label << "\n" << run->text;
    }
    for (const std::string& line : c.lines) {
      EXPECT_NE(run->text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                         << run->text;
    }
  }
  // tolvane's own answer: the mains burnt, then 41.0 lb of the aft tank is forward of the
  // limit, 40.9 lb is not.
  for (const auto& [burnt, status] : {std::pair{"-41.0", 3}, std::pair{"-40.9", 0}}) {
    // The burnt fuel is written as items of negative weight at the tanks' arms, after the loaded
    // ones. The profile is left out, since with it the zero fuel loading is outside limits and
    // both amounts would end with the same status.
    const auto sheet = assessed(model, aircraft, flight + "-60 48\n" + burnt + " 140\n", "");
    EXPECT_EQ(sheet->status, status) << burnt << "\n" << sheet->text;
  }
}

// The flight manual's envelopes in the profile, worked by hand from the published figures: a
// twin's forward limit of three points on each side of its middle point, MODEL.dat tighter and
// looser than it, and a single's normal and utility categories with their own maxima.
TEST(Verdict, EnvelopesOfTheProfile) {
  // Each directory holds an aircraft's files. From the twin's only the model is used here, while
  // its envelope and its loadings are written out in the test.
  const path twin = kExamples / "twin";
  const path single = kExamples / "single";
  const std::string tightModel = readFile(twin / "MODEL.dat");  // 82.0 in up to 3400 lb
  // The forward limit stays at 80.7 in up to 3400 lb, where the profile's has gone aft to 82.0 in.
  // A loading between the two lines is one that tolvane passes and the profile does not.
  const std::string looseModel =
      "2780 80.7\n3400 80.7\n4000 86.4\n2780 94.6\n4000 94.6\n4000 94.6\n";
  // The twin's envelope alone: its whole loading is on the aircraft sheet.
  const std::string twinProfile =
      "[[envelope]]\nname = \"Normal\"\nforward = [[2780, 80.7], [3400, 82.0], [4000, 86.4]]\n"
      "aft = [[2780, 94.6], [4000, 94.6]]\n";
  // This load goes with the single's own profile, since its stations are given by name. At 2266.6
  // lb it is within the normal category but 66.6 lb over the 2200 lb of the utility category.
  const std::string singleLoad = readFile(single / "load.toml");
  // Four adults less the rear one, 20 gal at the ramp: 1996.6 lb at 39.98 in.
  const std::string lightLoad =
      "\"Pilot and front passenger\" = [190, 170]\n\"Fuel\" = \"20 gal\"\n\"Baggage area 1\" = "
      "30\n";
  // A case tells two answers apart: the verdict, held to the profile's envelope that is flown, and
  // tolvane's own, held to MODEL.dat. The twin's cases have them disagree in both directions.
  struct Case {
    const char* label;
    std::string model;
    std::string aircraft;  // the whole loading, with an empty flight sheet; or the single's
    std::string profile;
    // Nothing here means that the empty flight sheet is used as it is, which is not the same as a
    // load text that is empty.
    std::optional<std::string> load;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> reasons;
    // At 3200 lb and 81.98 in this is `FWD_LOADED`, as MODEL.dat asks for 82.0 in, while the
    // profile's line is at 81.58 in and the run is within limits. The refused cases carry a value
    // too, but it is not compared.
    LoadingCondition tolvane;        // what tolvane makes of MODEL.dat
    // The landing is held to the maximum of the category flown: 1996.6 lb less 10 gal, 60 lb, is
    // 1936.6 lb, which is 263.4 lb under utility's 2200 lb. A category's name is repeated with its
    // control bytes written out, as \x1B for the escape byte.
    std::vector<std::string> lines;  // in the text
  } const cases[] = {
      {"legal by the type data, forward of MODEL.dat's tighter limit: 80.7 + 420 x 1.3 / 620",
       tightModel,
       "1\n3200 81.98\n",
       twinProfile,
       {},
       {},
       0,
       {},
       LoadingCondition::FWD_LOADED,
       {"  limits at 3200.0 lb: FWD 81.58 in, AFT 94.60 in\n",
        "  MODEL.dat's envelope lies within Normal's: tolvane may call a loading outside that "
        "Normal allows\n",
        "  flown as Normal\n"}},
      {"forward of the line below the middle point",
       tightModel,
       "1\n3200 81.50\n",
       twinProfile,
       {},
       {},
       3,
       {"takeoff-outside"},
       LoadingCondition::FWD_LOADED,
       {"  condition: forward of the forward limit by 0.08 in\n"}},
      {"forward of the line above it: 82.0 + 200 x 4.4 / 600",
       tightModel,
       "1\n3600 83.40\n",
       twinProfile,
       {},
       {},
       3,
       {"takeoff-outside"},
       LoadingCondition::FWD_LOADED,
       {"  limits at 3600.0 lb: FWD 83.47 in, AFT 94.60 in\n"}},
      {"within it",
       tightModel,
       "1\n3600 83.50\n",
       twinProfile,
       {},
       {},
       0,
       {},
       LoadingCondition::SAFE,
       {}},
      {"MODEL.dat looser: 80.7 in up to 3400 lb",
       looseModel,
       "1\n3000 85\n",
       twinProfile,
       {},
       {},
       1,
       {"reading-notes"},
       LoadingCondition::SAFE,
       {"MODEL.dat's forward limit at 3400.0 lb is 80.70 in, 1.30 in forward of Normal's "
        "82.00 in: tolvane can call SAFE a loading that Normal does not allow"}},
      {"MODEL.dat looser lets through what the type data does not",
       looseModel,
       "1\n3200 81.0\n",
       twinProfile,
       {},
       {},
       3,
       {"takeoff-outside", "reading-notes"},
       LoadingCondition::SAFE,
       {"  condition: forward of the forward limit by 0.58 in\n"}},
      {"four adults: normal, and over the utility category's 2200 lb",
       readFile(single / "MODEL.dat"),
       readFile(single / "AIRCRAFT.dat"),
       readFile(single / "PROFILE.toml"),
       singleLoad,
       {},
       0,
       {},
       LoadingCondition::SAFE,
       {"  flown as Normal; outside Utility: the takeoff weight 2266.6 lb is 66.6 lb over its "
        "2200.0 lb\n"}},
      {"the same flown as utility",
       readFile(single / "MODEL.dat"),
       readFile(single / "AIRCRAFT.dat"),
       readFile(single / "PROFILE.toml"),
       singleLoad,
       {"--category", "Utility"},
       3,
       {"takeoff-outside", "zero-fuel-outside"},
       LoadingCondition::SAFE,
       {"  flown as Utility; also within Normal\n",
        "  over the maximum gross weight by 66.6 lb (the maximum is 2200.0 lb): the CG limits are "
        "not evaluated\n"}},
      {"three adults as utility, landing held to utility's own maximum",
       readFile(single / "MODEL.dat"),
       readFile(single / "AIRCRAFT.dat"),
       readFile(single / "PROFILE.toml"),
       lightLoad,
       {"--category", "Utility", "--burn", "10gal"},
       0,
       {},
       LoadingCondition::SAFE,
       {"  limits at 1996.6 lb: FWD 35.47 in, AFT 40.50 in\n",
        "  weight under the maximum landing weight 2200.0 lb: 263.4 lb\n"}},
      {"a category misspelt",
       readFile(single / "MODEL.dat"),
       readFile(single / "AIRCRAFT.dat"),
       readFile(single / "PROFILE.toml"),
       singleLoad,
       {"--category", "Utilty"},
       kInspectUsage,
       {},
       LoadingCondition::SAFE,
       {"tolvane-inspect: --category \"Utilty\": the profile has no envelope of that name; did "
        "you mean \"Utility\"? Its envelopes are \"Normal\", \"Utility\""}},
      {"a category typed with control bytes is quoted, never sent to the terminal",
       readFile(single / "MODEL.dat"),
       readFile(single / "AIRCRAFT.dat"),
       readFile(single / "PROFILE.toml"),
       singleLoad,
       {"--category", "Nor\x01mal\x1b[31m"},
       kInspectUsage,
       {},
       LoadingCondition::SAFE,
       {"tolvane-inspect: --category \"Nor\\x01mal\\x1B[31m\": the profile has no envelope"}},
  };
  for (const Case& c : cases) {
    // The twin's cases load everything through the aircraft sheet and the single's through the
    // load text, so the flight text is empty for both.
    const auto run = assessed(c.model, c.aircraft, "", c.profile, c.args, c.load);
    EXPECT_EQ(run->status, c.status) << c.label << "\n" << run->text;
    // Also for the refused runs, where it proves that the profile was read in full and that the
    // category's name alone was the cause.
    EXPECT_EQ(run->profile.faults.size(), 0U) << c.label;
    if (c.status != kInspectUsage) {
      EXPECT_EQ(run->reasons(), c.reasons) << c.label << "\n" << run->text;
      // The takeoff as MODEL.dat judges it is kept apart from the loading held to the profile, so
      // choosing an envelope must not change it: flown as utility the run is outside limits and
      // this is still `SAFE`.
      EXPECT_EQ(run->assessment.modelTakeoff.outcome.condition, c.tolvane) << c.label;
    }
    for (const std::string& line : c.lines) {
      EXPECT_NE(run->text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                         << run->text;
      // The category and how MODEL.dat compares are on the sheet's verdict too.
      const std::size_t from = line.find_first_not_of(' ');
      const std::string shown = line.substr(from, line.find_last_not_of('\n') + 1 - from);
      // Of the lines listed, only those that open with these words are looked for on the sheet.
      // The note on a looser MODEL.dat opens with its forward limit instead, so it is tested in
      // the text alone.
      if (shown.rfind("flown as", 0) == 0 || shown.rfind("MODEL.dat's envelope", 0) == 0) {
        EXPECT_NE(run->sheet.find(escaped(shown)), std::string::npos) << c.label << ": " << shown;
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
