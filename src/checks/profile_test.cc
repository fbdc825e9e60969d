/*
 * Feeds short TOML texts to parseProfile and compares what comes back: the faults, and the
 * stations, envelopes and maxima that were kept. faultsOf turns a ProfileRead into strings, so a
 * change in a message, a place or the order of the faults shows as a failed comparison. Two tests
 * read well-formed profiles value by value; the other four run tables of cases, where a failure
 * prints the label or name of its row. The expected lines and columns follow from how each text is
 * laid out, so an edit that adds a line or a character to a text moves the places expected after
 * it.
 */
#include "checks/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// `text` written `times` times over.
std::string repeated(const std::string& text, int times) {
  // Zero times gives an empty string. The tables below pass pieces that end in a comma, as "0,",
  // so the list they build has a comma before its closing bracket, which TOML allows.
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// "LINE:COLUMN: text" for each fault, as a note gives them.
std::vector<std::string> faultsOf(const ProfileRead& read) {
  // The faults keep the order in which parseProfile reports them, which is not the order of their
  // places: a value's fault at 3:7 comes before the fault at 1:1 that leaves out its station. The
  // tests compare whole lists, so they hold the parser to this order too.
  std::vector<std::string> faults;
  for (const ProfileFault& fault : read.faults)
    faults.push_back(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) +
                     ": " + fault.text);
  return faults;
}

const char kExample[] = R"(registration = "N4712T"
type = "Example Skyfarer"
units = "lb,in"
mac = { leading_edge = 25.9, length = 58.8 }
max_ramp_weight = 2507.0
max_landing_weight = 2450
max_zero_fuel_weight = 2300.0

[[station]]
name = "Front seats"
arm = 37.0
max = 400.0

[[station]]
name = "Fuel"
arm = 48
fuel = { density = 6.0, unit = "gal", usable = 50.0, taxi = 1.2 }

[[station]]
name = "Baggage area 1"
arm = 95.0
max = 120
)";

TEST(Profile, TheExampleReadsWhole) {
  const ProfileRead read = parseProfile(kExample, "PROFILE.toml");
  // The faults are compared before the profile is asserted: if the example stops being accepted,
  // the failure shows the fault and its place even when there is no profile to go on with.
  EXPECT_EQ(faultsOf(read), std::vector<std::string>{});
  ASSERT_TRUE(read.profile.has_value());
  const Profile& p = *read.profile;
  EXPECT_EQ(p.registration, "N4712T");
  EXPECT_EQ(p.type, "Example Skyfarer");
  // Both are optionals read through -> below; the assertion ends the test before an empty one is
  // read.
  ASSERT_TRUE(p.units && p.mac);
  EXPECT_EQ(p.units->arm, "in");
  EXPECT_EQ(p.mac->length, 58.8);
  // An optional compared with a number is unequal when it is empty, so this fails for a missing
  // weight as well as for a wrong one and needs no check before it.
  EXPECT_EQ(p.maxLandingWeight, 2450.0) << "an integer is a number too";
  // Asserted, since the indexes 0 to 2 below would run past the end of a shorter vector.
  ASSERT_EQ(p.stations.size(), 3U);
  EXPECT_EQ(p.stations[0].name, "Front seats");
  EXPECT_EQ(p.stations[2].max, 120.0);
  ASSERT_TRUE(p.stations[1].fuel.has_value());
  EXPECT_EQ(p.stations[1].fuel->unit, "gal");
  EXPECT_EQ(p.stations[1].fuel->taxi, 1.2);
  // Arms match as equal numbers, not by nearness: 48 finds the station written with arm = 48,
  // while 48.5 on the next line finds none.
  EXPECT_EQ(stationAt(p, 48)->name, "Fuel");
  EXPECT_EQ(stationAt(p, 48.5), nullptr);
  // A weight of 240 at a density of 6.0 per gallon is 40.0 gallons. The 1.2 gallons of taxi fuel
  // are not in this figure; adding them is what rampVolume is for.
  EXPECT_EQ(fuelVolume(*p.stations[1].fuel, 240), 40.0);
}

// Every fault is at its line and column, and leaves out only what it is about.
TEST(Profile, FaultsAreNotedWhereTheyAre) {
  // A row gives a text and the complete list of faults expected of it. Lines and columns count
  // from 1. In the first row the opening quote is at column 16, the six characters of the
  // registration fill 17 to 22, and the line break that cuts the string short is the fault at
  // 1:23.
  struct Case {
    const char* label;
    const char* text;
    // A faulty value is often listed twice, first for itself and then for what it leaves
    // incomplete: a density of -6 is a fault at 4:20, and the fuel table, now without a density,
    // is another at 4:8.
    std::vector<std::string> faults;
    // In these rows a station is dropped when its name or arm is missing or refused, or when it
    // clashes with an earlier station. A bad max or fuel costs only that value, so such rows still
    // expect 1. Two stations at 95 and 95.0 also give 1, because they are joined.
    std::size_t stations;  // kept
    // Only the syntax error sets this to false. A text that is valid TOML gives a profile even
    // when its values have faults, so the other rows leave the default.
    bool parsed = true;
  } const cases[] = {
      {"a syntax error",
       "registration = \"N4712T\n",
       {"1:23: the profile cannot be read, and is not used: Error while parsing string: "
        "unescaped control characters other than TAB (U+0009) are explicitly prohibited"},
       0,
       false},
      {"an unknown key", "registation = \"N4712T\"\n", {"1:1: unknown key registation"}, 0},
      {"an unknown station key",
       "[[station]]\nname = \"A\"\narm = 1\nmaximum = 3\n",
       {"4:1: unknown key maximum in a station"},
       1},
      {"a station without a name",
       "[[station]]\narm = 37\n",
       {"1:1: a station without a name is left out"},
       0},
      {"a station without an arm",
       "[[station]]\nname = \"Front seats\"\n",
       {"1:1: a station without an arm is left out"},
       0},
      {"a non-finite arm",
       "[[station]]\nname = \"A\"\narm = inf\n",
       {"3:7: arm is not a finite number", "1:1: a station without an arm is left out"},
       0},
      {"a negative maximum",
       "[[station]]\nname = \"A\"\narm = 1\nmax = -5\n",
       {"4:7: max is negative: -5.0"},
       1},
      {"a negative weight",
       "max_ramp_weight = -1\n",
       {"1:19: max_ramp_weight is negative: -1.0"},
       0},
      {"a negative density",
       "[[station]]\nname = \"F\"\narm = 48\nfuel = { density = -6, unit = \"gal\" }\n",
       {"4:20: fuel density is negative: -6.0",
        "4:8: fuel needs a density and a unit (\"gal\" or \"L\")"},
       1},
      {"an unknown fuel unit",
       "[[station]]\nname = \"F\"\narm = 48\nfuel = { density = 6, unit = \"qt\" }\n",
       {"4:30: fuel unit is \"gal\" (US) or \"L\", not \"qt\"",
        "4:8: fuel needs a density and a unit (\"gal\" or \"L\")"},
       1},
      {"stations at one arm are one station",
       "[[station]]\nname = \"A\"\narm = 95\n[[station]]\nname = \"B\"\narm = 95.0\n",
       {},
       1},
      {"fuel of two densities at one arm",
       "[[station]]\nname = \"L\"\narm = 48\nfuel = { density = 6, unit = \"gal\" }\n"
       "[[station]]\nname = \"R\"\narm = 48\nfuel = { density = 6.7, unit = \"gal\" }\n",
       {"5:1: two stations at the arm 48.00: L and R, their fuel differs in density or unit; the "
        "second is left out"},
       1},
      {"fuel in two units at one arm",
       "[[station]]\nname = \"L\"\narm = 48\nfuel = { density = 6, unit = \"gal\" }\n"
       "[[station]]\nname = \"R\"\narm = 48\nfuel = { density = 6, unit = \"L\" }\n",
       {"5:1: two stations at the arm 48.00: L and R, their fuel differs in density or unit; the "
        "second is left out"},
       1},
      {"fuel and a station without fuel at one arm",
       "[[station]]\nname = \"Seat\"\narm = 48\n"
       "[[station]]\nname = \"Tank\"\narm = 48\nfuel = { density = 6, unit = \"gal\" }\n",
       {"4:1: two stations at the arm 48.00: Seat and Tank, Tank holds fuel and Seat does not; "
        "the second is left out"},
       1},
      {"a limit over a station the profile does not have",
       "[[station]]\nname = \"A\"\narm = 1\n[[limit]]\nname = \"L\"\nstations = [\"A\", \"B\"]\n"
       "max = 10\n",
       {"6:18: the profile has no station named B", "4:1: the limit L is left out"},
       1},
      {"a limit without a max",
       "[[station]]\nname = \"A\"\narm = 1\n[[limit]]\nname = \"L\"\nstations = [\"A\"]\n",
       {"4:1: a limit without a max is left out"},
       1},
      {"a limit with a negative max",
       "[[station]]\nname = \"A\"\narm = 1\n[[limit]]\nname = \"L\"\nstations = [\"A\"]\n"
       "max = -1\n",
       {"7:7: limit max is negative: -1.0", "4:1: a limit without a max is left out"},
       1},
      {"a limit's stations not a list",
       "[[station]]\nname = \"A\"\narm = 1\n[[limit]]\nname = \"L\"\nstations = \"A\"\n"
       "max = 10\n",
       {"6:12: limit stations is a list of station names, as stations = [\"Baggage area 1\", "
        "\"Baggage area 2\"]",
        "4:1: a limit without its stations is left out"},
       1},
      {"a number in quotes",
       "[[station]]\nname = \"A\"\narm = \"95\"\n",
       {"3:7: arm is not a number", "1:1: a station without an arm is left out"},
       0},
      {"a chord of no length",
       "mac = { leading_edge = 25.9, length = 0 }\n",
       {"1:39: mac length is not above 0"},
       0},
      {"units not known",
       "units = \"st,ft\"\n",
       {"1:9: units is \"lb,in\", \"kg,mm\", \"kg,cm\" or \"kg,m\""},
       0},
      {"a fuel density of 0",
       "[[station]]\nname = \"F\"\narm = 48\nfuel = { density = 0, unit = \"gal\" }\n",
       {"4:20: fuel density is not above 0",
        "4:8: fuel needs a density and a unit (\"gal\" or \"L\")"},
       1},
      {"more taxi than usable",
       "[[station]]\nname = \"F\"\narm = 48\nfuel = { density = 6, unit = \"gal\", usable = 1, "
       "taxi = 2 }\n",
       {"4:8: fuel taxi is more than its usable"},
       1},
      {"two stations of one name",
       "[[station]]\nname = \"A\"\narm = 1\n[[station]]\nname = \"A\"\narm = 2\n",
       {"4:1: two stations named A; the second is left out"},
       1},
      {"a name of blanks",
       "[[station]]\nname = \"  \"\narm = 1\n",
       {"1:1: a station without a name is left out"},
       0},
      {"a control character in a name",
       "[[station]]\nname = \"A\\u001b[2K\"\narm = 1\n",
       {"2:8: name holds a control character", "1:1: a station without a name is left out"},
       0},
      {"a mark that turns the direction of text in a name",
       "[[station]]\nname = \"Cargo \\u202E\"\narm = 1\n",
       {"2:8: name holds a mark that turns the direction of text",
        "1:1: a station without a name is left out"},
       0},
      {"a value no aircraft has",
       "max_ramp_weight = 1e308\n",
       {"1:19: max_ramp_weight is beyond 1000000000.0: no aircraft's"},
       0},
      {"arms may be negative", "[[station]]\nname = \"Nose\"\narm = -12.5\n", {}, 1},
      // A terminal takes U+009B as ESC [, as it takes U+001B.
      {"a C1 control in a name",
       "[[station]]\nname = \"A\\u009b2K\"\narm = 1\n",
       {"2:8: name holds a control character", "1:1: a station without a name is left out"},
       0},
      {"a C1 control written as UTF-8 in the registration",
       "registration = \"N47\xC2\x85T\"\n",
       {"1:16: registration holds a control character"},
       0},
      {"the first letters past the C1 controls are text",
       "type = \"Sky\\u00a0\\u00e9\"\n[[station]]\nname = \"\xC3\x89tage\"\narm = 1\n",
       {},
       1},
      {"an array where a number is expected is one fault",
       "[[station]]\nname = \"A\"\narm = [1, 2, 3, 4]\n",
       {"3:7: arm is not a number", "1:1: a station without an arm is left out"},
       0},
  };
  // The checks in this loop are EXPECTs, so one failing row does not hide the rows after it.
  for (const Case& c : cases) {
    const ProfileRead read = parseProfile(c.text, "PROFILE.toml");
    EXPECT_EQ(faultsOf(read), c.faults) << c.label;
    EXPECT_EQ(read.profile.has_value(), c.parsed) << c.label;
    // The row with the syntax error has no profile, and reading stations through an empty optional
    // is undefined behaviour.
    if (read.profile) {
      EXPECT_EQ(read.profile->stations.size(), c.stations) << c.label;
    }
  }
}

// A station's name is for --room NAME and --burn AMOUNT@NAME: one the command line would read
// as an arm, or refuse, is a fault, and every other name reaches the command line as a name.
TEST(Profile, StationNamesAreNamesOnTheCommandLine) {
  // The first character alone decides. "2nd row" is a fault although it is no number, and "Baggage
  // 95" is none although it ends in one. "inf" passes because it begins with a letter, even though
  // TOML has a number written that way.
  struct Case {
    const char* name;
    bool fault;
  } const cases[] = {
      {"95", true},  {"2nd row", true}, {"-x", true},       {"+1", true},
      {".5", true},  {"Row 2", false},  {"inf", false},     {"Baggage 95", false},
      {"#3", false}, {"_aft", false},   {"(spare)", false},
  };
  for (const Case& c : cases) {
    const std::string text = "[[station]]\nname = \"" + std::string(c.name) + "\"\narm = 95\n";
    const ProfileRead read = parseProfile(text, "PROFILE.toml");
    // A refused name gives two faults: its own, and then that of the station, which is left
    // without a name. An accepted name gives none.
    const std::vector<std::string> expected =
        c.fault ? std::vector<std::string>{"2:8: station name \"" + std::string(c.name) +
                                               "\" begins with a digit, sign or point: the "
                                               "command line would read it as an arm; begin it "
                                               "with a letter",
                                           "1:1: a station without a name is left out"}
                : std::vector<std::string>{};
    EXPECT_EQ(faultsOf(read), expected) << c.name;
    // The command line's own rule, so that a name the profile takes is one --room takes.
    EXPECT_EQ(readsAsArm(c.name), c.fault) << c.name;
  }
}

// However many faults a profile of 1 MiB holds, the first 100 are listed and the rest counted
// in one.
TEST(Profile, FaultsAreBounded) {
  // A text with more than 100 faults gives 101 entries: the first 100, and one that counts the
  // others. For 1000 elements that are no tables, the last entry counts 900. With exactly 100
  // faults there is no such entry.
  struct Case {
    const char* label;
    std::string text;
    std::size_t faults;
    // The first element of the list is at column 12 and each takes two characters with its comma,
    // so element n is at 12 + 2 * (n - 1). The 100th is at 210; the 101st, the first one not
    // listed, is at 212, and the counting fault takes that place.
    std::string last;
    std::size_t stations;
  } const cases[] = {
      {"an array of 1000 stations that are no tables", "station = [" + repeated("0,", 1000) + "]\n",
       101, "1:212: and 900 more faults in PROFILE.toml are not listed", 0},
      {"100 faults are all listed", "station = [" + repeated("0,", 100) + "]\n", 100,
       "1:210: a station is not a table: write it as [[station]]", 0},
      {"stations past the 200th are one fault",
       [&] {
         std::string text;
         for (int i = 0; i < 300; ++i) {
           text += "[[station]]\nname = \"S" + std::to_string(i) +
                   "\"\narm = " + std::to_string(i) + "\n";
         }
         return text;
       }(),
       1, "601:1: more than 200 stations: this one and the rest are left out", 200},
  };
  for (const Case& c : cases) {
    const ProfileRead read = parseProfile(c.text, "PROFILE.toml");
    const std::vector<std::string> faults = faultsOf(read);
    // The count is asserted because back() on an empty vector is undefined. Unlike an EXPECT, a
    // failure here ends the test and skips the rows that follow.
    ASSERT_EQ(faults.size(), c.faults) << c.label;
    EXPECT_EQ(faults.back(), c.last) << c.label;
    // Going past a limit does not cost the profile: the row of 300 stations still gives one, with
    // the first 200 in it.
    ASSERT_TRUE(read.profile.has_value()) << c.label;
    EXPECT_EQ(read.profile->stations.size(), c.stations) << c.label;
  }
}

// The flight manual's envelopes: a three-point line read as written, the maxima each sets and
// those it leaves to the aircraft.
TEST(Profile, EnvelopesAreRead) {
  const ProfileRead read = parseProfile(R"([[envelope]]
name = "Normal"
forward = [[2780, 80.7], [3400, 82.0], [4000, 86.4]]
aft = [[2780, 94.6], [4000.0, 94.6]]

[[envelope]]
name = "Utility"
forward = [[2200, 80.7], [3300, 82.5]]
aft = [[2200, 90.0], [3300, 90.0]]
max_takeoff_weight = 3100.5
max_landing_weight = 3000
max_ramp_weight = 3120.0
max_zero_fuel_weight = 2900.0
)",
                                        "PROFILE.toml");
  EXPECT_EQ(faultsOf(read), std::vector<std::string>{});
  ASSERT_TRUE(read.profile.has_value());
  const std::vector<Envelope>& envelopes = read.profile->envelopes;
  ASSERT_EQ(envelopes.size(), 2U);
  const Envelope& normal = envelopes[0];
  EXPECT_EQ(normal.name, "Normal");
  ASSERT_EQ(normal.forward.size(), 3U);
  // The middle point has to survive as its own corner. A straight line from (2780, 80.7) to (4000,
  // 86.4) would pass 3400 at about 83.6, not at 82.0, so losing the point would move the limit.
  EXPECT_EQ(normal.forward[1].weight, 3400.0);
  EXPECT_EQ(normal.forward[1].cg, 82.0);
  ASSERT_EQ(normal.aft.size(), 2U);
  EXPECT_EQ(normal.aft[1].weight, 4000.0);
  // The profile has no key for the lowest weight; it is taken from the points at which the lines
  // begin.
  EXPECT_EQ(normal.minWeight, 2780.0);
  EXPECT_EQ(normal.maxWeight, 4000.0) << "without max_takeoff_weight, the highest point";
  // Maxima the envelope does not give stay empty; they are not filled in from its highest weight
  // of 4000.
  EXPECT_FALSE(normal.maxLandingWeight || normal.maxRampWeight || normal.maxZeroFuelWeight);
  EXPECT_EQ(normal.place.line, 1);
  const Envelope& utility = envelopes[1];
  EXPECT_EQ(utility.minWeight, 2200.0);
  // When max_takeoff_weight is given it is the envelope's highest weight, even below the last
  // point of the lines: 3100.5 here, while the lines run up to 3300.
  EXPECT_EQ(utility.maxWeight, 3100.5);
  EXPECT_EQ(utility.maxLandingWeight, 3000.0);
  EXPECT_EQ(utility.maxRampWeight, 3120.0);
  EXPECT_EQ(utility.maxZeroFuelWeight, 2900.0);
  EXPECT_EQ(utility.place.line, 6);
  EXPECT_FALSE(read.profile->maxLandingWeight) << "an envelope's maximum is not the aircraft's";
}

// Every fault in an envelope is at its line and column, and leaves that envelope out whole.
TEST(Profile, EnvelopeFaultsLeaveTheEnvelopeOut) {
  const std::string name = "[[envelope]]\nname = \"Normal\"\n";
  const std::string lines = name +
                            "forward = [[2780, 80.7], [3400, 82.0], [4000, 86.4]]\n"
                            "aft = [[2780, 94.6], [4000, 94.6]]\n";
  // Named differently from the envelope above, so that it is kept when it follows a faulty one and
  // is not taken for a second of the same name.
  const std::string good =
      "[[envelope]]\nname = \"Utility\"\nforward = [[1, 1], [2, 1]]\n"
      "aft = [[1, 2], [2, 2]]\n";
  // The row whose lines cross shows how a limit between two points is found: at 3400, forward from
  // (2780, 80) to (4000, 90) is 80 + 620 / 1220 * 10 = 85.08, which is aft of the aft line's own
  // point at 84.
  struct Case {
    const char* label;
    std::string text;
    // Two weights compared in a message are expected with the same number of decimals, enough to
    // tell them apart: 3399.96 stands beside 3400.00, but 4000.0 beside 3900.0.
    std::vector<std::string> faults;
    // A station can stay without its faulty max, but an envelope goes whole for one bad point, key
    // or maximum. A row with faults therefore expects 0 unless it also holds an envelope without
    // any.
    std::size_t envelopes;  // kept
  } const cases[] = {
      {"not a list",
       "envelope = 3\n",
       {"1:12: envelope is not a list: write each as [[envelope]]"},
       0},
      {"not a table",
       "envelope = [1]\n",
       {"1:13: an envelope is not a table: write it as [[envelope]]"},
       0},
      {"without a name",
       "[[envelope]]\nforward = [[1, 1], [2, 1]]\naft = [[1, 2], [2, 2]]\n",
       {"1:1: an envelope without a name is left out"},
       0},
      {"a name of blanks beside a faulty line",
       "[[envelope]]\nname = \" \"\nforward = 3\naft = [[1, 2], [2, 2]]\n",
       {"3:11: forward is a list of [weight, CG] points, as forward = [[2780, 80.7], [4000, "
        "86.4]]",
        "1:1: an envelope without a name is left out"},
       0},
      {"without an aft line",
       name + "forward = [[1, 1], [2, 1]]\n",
       {"1:1: an envelope without an aft line is left out"},
       0},
      {"an unknown key, a misspelt maximum",
       lines + "max_takeof_weight = 3000\n",
       {"5:1: unknown key max_takeof_weight in an envelope",
        "1:1: the envelope Normal is left out"},
       0},
      {"a point of one number",
       name + "forward = [[1, 1], [2]]\naft = [[1, 2], [2, 2]]\n",
       {"3:20: forward: point 2 is not a [weight, CG] pair, as [2780, 80.7]",
        "1:1: the envelope Normal is left out"},
       0},
      // Keys are read in toml++'s order of their names, aft before forward.
      {"faults of numbers, each given",
       name + "forward = [[0, 1], [\"2\", nan]]\naft = [[-1, 2], [1e10, 2]]\n",
       {"4:9: aft: the weight of point 1 is negative: -1.0",
        "4:18: aft: the weight of point 2 is beyond 1000000000.0: no aircraft's",
        "3:13: forward: the weight of point 1 is not above 0",
        "3:21: forward: the weight of point 2 is not a number",
        "3:26: forward: the CG of point 2 is not a finite number",
        "1:1: the envelope Normal is left out"},
       0},
      {"a line of one point",
       name + "forward = [[1, 1]]\naft = [[1, 2], [2, 2]]\n",
       {"3:11: forward has 1 point: a limit line needs at least 2",
        "1:1: the envelope Normal is left out"},
       0},
      {"a line of too many points",
       name + "forward = [" + repeated("[1, 1], ", 101) + "]\naft = [[1, 2], [2, 2]]\n",
       {"3:11: forward has more than 100 points: no limit line has so many",
        "1:1: the envelope Normal is left out"},
       0},
      {"100 points are a line",
       name + "forward = [" +
           [] {
             // Gives [1, 1] up to [100, 1], with rising weights, so that nothing but the number of
             // points is tried; the row before it has 101. The aft line of this row has to run
             // from 1 to 100 as well, since both lines must cover the same weights.
             std::string points;
             // Built by appending: a literal + a string gives g++ 12 at -O3 a false -Wrestrict
             // warning.
             for (int i = 1; i <= 100; ++i) {
               points += '[';
               points += std::to_string(i);
               points += ", 1], ";
             }
             return points;
           }() +
           "]\naft = [[1, 2], [100, 2]]\n",
       {},
       1},
      {"weights not rising",
       name + "forward = [[2780, 80.7], [3400, 82.0], [3400, 84.0], [3399.96, 86.4]]\n"
              "aft = [[2780, 94.6], [4000, 94.6]]\n",
       {"3:40: forward: point 3 at 3400.0 is not above point 2 at 3400.0",
        "3:54: forward: point 4 at 3399.96 is not above point 3 at 3400.00",
        "1:1: the envelope Normal is left out"},
       0},
      {"points too close for a line between them",
       name + "forward = [[1e-300, 0], [2e-300, 0]]\naft = [[1e-300, 0], [2e-300, 1e9]]\n",
       {"4:21: aft: point 2 is too close above point 1 for a line between them",
        "1:1: the envelope Normal is left out"},
       0},
      {"lines over different weights",
       name + "forward = [[2780, 80.7], [4000, 86.4]]\naft = [[2780.01, 94.6], [3900, 94.6]]\n",
       {"1:1: forward runs from 2780.00 to 4000.0 and aft from 2780.01 to 3900.0: both lines run "
        "from the envelope's lowest weight to its highest",
        "1:1: the envelope Normal is left out"},
       0},
      // The lines cross only at a point of the aft line: a check at forward's points alone
      // passes this one.
      {"forward aft of aft at a point of the other line",
       name + "forward = [[2780, 80], [4000, 90]]\naft = [[2780, 95], [3400, 84], [4000, 95]]\n",
       {"1:1: at 3400.0 the forward limit 85.08 is aft of the aft limit 84.00",
        "1:1: the envelope Normal is left out"},
       0},
      // Computed from each line's own slope, the forward limit at 1050 is 30.12 and the aft
      // 30.119999999999997: drawn to one point, the envelope is still not crossed there.
      {"lines drawn to one point at the top",
       name + "forward = [[1000, 30.1], [1050, 30.12]]\naft = [[1000, 44.9], [1050, 30.12]]\n",
       {},
       1},
      {"limits that meet are not crossed",
       name + "forward = [[2780, 80], [4000, 94.6]]\naft = [[2780, 94.6], [4000, 94.6]]\n",
       {},
       1},
      {"max_takeoff_weight above the highest point",
       lines + "max_takeoff_weight = 4000.04\n",
       {"5:22: max_takeoff_weight 4000.04 is above the envelope's highest weight, 4000.00",
        "1:1: the envelope Normal is left out"},
       0},
      {"max_takeoff_weight below the lowest point",
       lines + "max_takeoff_weight = 2000\n",
       {"5:22: max_takeoff_weight 2000.0 is below the envelope's lowest weight, 2780.0",
        "1:1: the envelope Normal is left out"},
       0},
      {"max_takeoff_weight at the lowest point", lines + "max_takeoff_weight = 2780\n", {}, 1},
      {"a negative maximum of its own",
       lines + "max_landing_weight = -1\n",
       {"5:22: max_landing_weight is negative: -1.0", "1:1: the envelope Normal is left out"},
       0},
      {"two envelopes of one name",
       lines + lines,
       {"5:1: two envelopes named Normal; the second is left out"},
       1},
      {"a faulty envelope leaves the next one whole",
       name + "forward = [[1, 1], [2, 1]]\n" + good,
       {"1:1: an envelope without an aft line is left out"},
       1},
      {"envelopes past the 20th are one fault",
       [] {
         std::string text;
         for (int i = 0; i < 25; ++i) {
           text += "[[envelope]]\nname = \"E" + std::to_string(i) +
                   "\"\nforward = [[1, 1], [2, 1]]\naft = [[1, 2], [2, 2]]\n";
         }
         return text;
       }(),
       {"81:1: more than 20 envelopes: this one and the rest are left out"},
       20},
  };
  for (const Case& c : cases) {
    const ProfileRead read = parseProfile(c.text, "PROFILE.toml");
    EXPECT_EQ(faultsOf(read), c.faults) << c.label;
    // No row here is a syntax error, so a profile is expected even when its only envelope is left
    // out. The assertion also keeps the next line from reading an empty optional.
    ASSERT_TRUE(read.profile.has_value()) << c.label;
    EXPECT_EQ(read.profile->envelopes.size(), c.envelopes) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
