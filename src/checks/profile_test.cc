#include "checks/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// "LINE:COLUMN: text" for each fault, as a note gives them.
std::vector<std::string> faultsOf(const ProfileRead& read) {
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
  EXPECT_EQ(faultsOf(read), std::vector<std::string>{});
  ASSERT_TRUE(read.profile.has_value());
  const Profile& p = *read.profile;
  EXPECT_EQ(p.registration, "N4712T");
  EXPECT_EQ(p.type, "Example Skyfarer");
  ASSERT_TRUE(p.units && p.mac);
  EXPECT_EQ(p.units->arm, "in");
  EXPECT_EQ(p.mac->length, 58.8);
  EXPECT_EQ(p.maxLandingWeight, 2450.0) << "an integer is a number too";
  ASSERT_EQ(p.stations.size(), 3U);
  EXPECT_EQ(p.stations[0].name, "Front seats");
  EXPECT_EQ(p.stations[2].max, 120.0);
  ASSERT_TRUE(p.stations[1].fuel.has_value());
  EXPECT_EQ(p.stations[1].fuel->unit, "gal");
  EXPECT_EQ(p.stations[1].fuel->taxi, 1.2);
  EXPECT_EQ(stationAt(p, 48)->name, "Fuel");
  EXPECT_EQ(stationAt(p, 48.5), nullptr);
  EXPECT_EQ(fuelVolume(*p.stations[1].fuel, 240), 40.0);
}

// Every fault is at its line and column, and leaves out only what it is about.
TEST(Profile, FaultsAreNotedWhereTheyAre) {
  struct Case {
    const char* label;
    const char* text;
    std::vector<std::string> faults;
    std::size_t stations;  // kept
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
  for (const Case& c : cases) {
    const ProfileRead read = parseProfile(c.text, "PROFILE.toml");
    EXPECT_EQ(faultsOf(read), c.faults) << c.label;
    EXPECT_EQ(read.profile.has_value(), c.parsed) << c.label;
    if (read.profile) {
      EXPECT_EQ(read.profile->stations.size(), c.stations) << c.label;
    }
  }
}

// A station's name is for --room NAME and --burn AMOUNT@NAME: one the command line would read
// as an arm, or refuse, is a fault, and every other name reaches the command line as a name.
TEST(Profile, StationNamesAreNamesOnTheCommandLine) {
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
  const auto repeated = [](const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  struct Case {
    const char* label;
    std::string text;
    std::size_t faults;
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
    ASSERT_EQ(faults.size(), c.faults) << c.label;
    EXPECT_EQ(faults.back(), c.last) << c.label;
    ASSERT_TRUE(read.profile.has_value()) << c.label;
    EXPECT_EQ(read.profile->stations.size(), c.stations) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
