// Rooms over the one Assessment: the stated room, loaded, keeps every loading the run checks
// within limits, and a tenth more does not; and the faults a hostile probe found, each with its
// sound answer.
#include "checks/rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "assessed.h"
#include "report/number_format.h"
#include "test_support.h"

namespace tolvane {
namespace {

using test::assessed;
using test::kExamples;
using test::readFile;

std::string tenths(std::int64_t value) { return formatFixed(static_cast<double>(value) / 10.0, 1); }

struct StationAt {
  const char* name;
  double arm;
};

// Asks for the room at each of `stations` on `flight` with `burnArgs`, under `profile`, and
// checks each stated room against tolvane-inspect's own verdict on the sheet with it loaded at
// the station as one more item, with the same burn: within at the stated bounds, not a tenth
// past them. Returns how many rooms were checked.
int statedRoomsHold(const std::string& profile, const std::string& flight,
                    const std::vector<std::string>& burnArgs,
                    const std::vector<StationAt>& stations) {
  const auto run = [&](const std::string& sheet, const std::vector<std::string>& args) {
    return assessed(readFile(kExamples / "MODEL.dat"), readFile(kExamples / "AIRCRAFT.dat"), sheet,
                    profile, args);
  };
  std::vector<std::string> args = burnArgs;
  for (const StationAt& station : stations) {
    args.push_back("--room");
    args.push_back(station.name);
  }
  const auto asked = run(flight, args);
  const std::vector<Room>& rooms = asked->assessment.rooms;
  EXPECT_EQ(rooms.size(), stations.size()) << asked->text;
  if (rooms.size() != stations.size()) return 0;
  int checked = 0;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    const Room& room = rooms[r];
    // Built by appending: a literal + a string gives g++ 12 at -O3 a false -Wrestrict warning.
    std::string at = " ";
    at += formatFixed(stations[r].arm, 1);
    at += "\n";
    std::string burn = "no burn";
    if (!burnArgs.empty()) {
      burn = "burn ";
      burn += burnArgs[1];
    }
    const std::string label = flight + burn + ", room at " + stations[r].name;
    const auto statusWith = [&](std::int64_t added) {
      return run(flight + tenths(added) + at, burnArgs)->status;
    };
    const std::string text = roomText(Wording(), room);
    if (room.unplaced) continue;
    EXPECT_EQ(room.least.has_value(), room.most.has_value()) << label;
    if (!room.most || !room.least) {
      EXPECT_NE(statusWith(1), 0) << label;
      continue;
    }
    const std::int64_t least = *room.least;
    const std::int64_t most = *room.most;
    EXPECT_EQ(statusWith(most), 0) << label << "\n" << text;
    if (room.stoppedBy || room.cappedBy != Room::Cap::kNone) {
      EXPECT_NE(statusWith(most + 1), 0) << label << "\n" << text;
    }
    // Within as it is, the run itself is within.
    if (room.within) {
      EXPECT_EQ(asked->status, 0) << label << "\n" << text;
    }
    if (least > 0) {
      EXPECT_EQ(statusWith(least), 0) << label << "\n" << text;
      EXPECT_NE(statusWith(least - 1), 0) << label << "\n" << text;
    }
    ++checked;
  }
  return checked;
}

// Every room stated on a loading with a burn is the weight that, loaded at the station as one
// more item, keeps every loading the run checks within limits, and one tenth more does not.
TEST(Rooms, StatedRoomLoadedIsWithinAndATenthMoreIsNot) {
  const std::vector<StationAt> stations = {
      {"Front seats", 37}, {"Rear seats", 73}, {"Fuel", 48}, {"Baggage area 1", 95}};
  const std::string profile = readFile(kExamples / "PROFILE.toml");
  std::mt19937 random(20261215);
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int checked = 0;
  for (int i = 0; i < 60; ++i) {
    // Zero fuel and landing above the envelope's minimum weight (1500 lb, the aircraft 1200 lb),
    // which would make every verdict CHECK INPUT.
    const int front = between(150, 400);
    const int rear = between(std::max(0, 320 - front), 330);
    const int fuel = between(60, 300);
    const int baggage = between(0, 120);
    const int burn = between(10, fuel);
    std::string flight = std::to_string(front) + " 37\n" + std::to_string(fuel) + " 48\n";
    if (rear > 0) flight += std::to_string(rear) + " 73\n";
    if (baggage > 0) flight += std::to_string(baggage) + " 95\n";
    // Every third burn in two legs, as a plan of two tanks is flown: the room holds the whole
    // path, leg after leg.
    std::vector<std::string> burnArgs = {"--burn", std::to_string(burn) + "@Fuel"};
    if (i % 3 == 0 && burn >= 20) {
      const int first = between(5, burn - 5);
      burnArgs = {"--burn", std::to_string(first) + "@Fuel", "--burn",
                  std::to_string(burn - first) + "@Fuel"};
    }
    checked += statedRoomsHold(profile, flight, burnArgs, stations);
  }
  EXPECT_GT(checked, 150);
}

// Where the landing after the burn is outside and weight at the room's arm mends it, the room
// is the range that brings every loading within, from its least, every point of it loaded
// within and a tenth beyond either end not: with the aft limit level and rising with weight.
TEST(Rooms, WhereOnlyTheLandingIsOutsideTheRoomBeginsWhereItIsMended) {
  const struct {
    const char* label;
    std::string model, aircraft, flight;
    std::vector<std::string> args;
    std::string arm;
  } cases[] = {
      {"the takeoff within, the landing aft",
       readFile(kExamples / "MODEL.dat"),
       "1\n1700 47.1176470588\n",
       "100 30\n",
       {"--burn", "100@30", "--room", "20"},
       " 20\n"},
      {"the takeoff aft, the aft limit rising with weight",
       "1500 35\n1950 35\n2500 40.5\n1500 47\n2000 47\n2500 50\n",
       "1\n1931.3 47.309\n",
       "309.1 60\n",
       {"--burn", "295.5@60", "--room", "0"},
       " 0\n"},
  };
  for (const auto& c : cases) {
    const auto run = assessed(c.model, c.aircraft, c.flight, "", c.args);
    ASSERT_EQ(run->assessment.rooms.size(), 1U) << c.label;
    const Room& room = run->assessment.rooms[0];
    ASSERT_TRUE(room.least && room.most) << c.label << "\n" << run->text;
    EXPECT_FALSE(room.within) << c.label;
    const std::vector<std::string> burn(c.args.begin(), c.args.begin() + 2);
    const auto statusWith = [&](std::int64_t added) {
      return assessed(c.model, c.aircraft, c.flight + tenths(added) + c.arm, "", burn)->status;
    };
    EXPECT_NE(statusWith(*room.least - 1), 0) << c.label;
    for (int i = 0; i <= 8; ++i) {
      const std::int64_t at = *room.least + (*room.most - *room.least) * i / 8;
      EXPECT_EQ(statusWith(at), 0) << c.label << " at " << tenths(at);
    }
    EXPECT_NE(statusWith(*room.most + 1), 0) << c.label;
  }
}

// The same at stations that share an arm (both tanks by one tank's name, both front seats by
// one seat's) and at stations under a combined limit: the placards, the usable fuel and the
// limit are held together, as the verdict holds them.
TEST(Rooms, StatedRoomAtSharedArmsAndUnderALimitLoadedIsWithin) {
  const std::string profile =
      "[[station]]\nname = \"Pilot\"\narm = 37.0\nmax = 250.0\n"
      "[[station]]\nname = \"Front passenger\"\narm = 37.0\nmax = 200.0\n"
      "[[station]]\nname = \"Left main\"\narm = 48.0\n"
      "fuel = { density = 6.0, unit = \"gal\", usable = 26.5, taxi = 0.3 }\n"
      "[[station]]\nname = \"Right main\"\narm = 48.0\n"
      "fuel = { density = 6.0, unit = \"gal\", usable = 26.5, taxi = 0.4 }\n"
      "[[station]]\nname = \"Baggage area 1\"\narm = 95.0\nmax = 120.0\n"
      "[[station]]\nname = \"Baggage area 2\"\narm = 110.0\nmax = 50.0\n"
      "[[limit]]\nname = \"Baggage\"\nstations = [\"Baggage area 1\", \"Baggage area 2\"]\n"
      "max = 120.0\n";
  const std::vector<StationAt> stations = {
      {"Front passenger", 37}, {"Right main", 48}, {"Baggage area 1", 95}, {"Baggage area 2", 110}};
  std::mt19937 random(20260412);
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int checked = 0;
  int stoppedByLimit = 0;
  for (int i = 0; i < 30; ++i) {
    // The zero fuel loading above the envelope's minimum weight, as above.
    const int pilot = between(170, 250);
    const int passenger = between(130, 200);
    const int fuel = between(60, 300);
    const int baggage1 = between(0, 110);
    const int baggage2 = between(0, 40);
    std::string flight = std::to_string(pilot) + " 37\n" + std::to_string(fuel) + " 48\n" +
                         std::to_string(passenger) + " 37\n";
    if (baggage1 > 0) flight += std::to_string(baggage1) + " 95\n";
    if (baggage2 > 0) flight += std::to_string(baggage2) + " 110\n";
    checked += statedRoomsHold(profile, flight, {}, stations);
    const auto asked =
        assessed(readFile(kExamples / "MODEL.dat"), readFile(kExamples / "AIRCRAFT.dat"), flight,
                 profile, {"--room", "Baggage area 2"});
    stoppedByLimit += asked->assessment.rooms.at(0).cappedBy == Room::Cap::kCombinedLimit;
  }
  EXPECT_GT(checked, 80);
  // The limit, not only the placards, is what the rooms were held to.
  EXPECT_GT(stoppedByLimit, 5);
}

// The faults a hostile probe found in the checks a profile adds, each with its sound answer.
TEST(Rooms, ProfileChecksAsAPilotReadsThem) {
  const std::string profile = readFile(kExamples / "PROFILE.toml");
  std::string lowZeroFuel = profile;
  lowZeroFuel.replace(lowZeroFuel.find("2300.0"), 6, "1620.0");
  const std::string noFuelStation =
      "max_zero_fuel_weight = 1700.0\n[[station]]\nname = \"Front seats\"\narm = 37.0\n";
  struct Case {
    const char* label;
    std::string profile, flight;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> lines;  // each in the text
  } const cases[] = {
      {"the maximum zero fuel weight with no fuel station: the zero fuel loading is the sheet",
       noFuelStation,
       "170 37\n150 37\n240 37\n",
       {},
       3,
       {"zero fuel (no fuel station in the profile: the whole sheet): 1760.0 lb, CG 36.75 in: "
        "60.0 lb over its maximum 1700.0 lb\n",
        "  the zero fuel weight 1760.0 lb is 60.0 lb over the maximum zero fuel weight 1700.0 "
        "lb\n"}},
      {"a room holds the landing after the burn to its limits",
       "",
       "170 37\n150 37\n240 48\n",
       {"--burn", "180@48", "--room", "0"},
       0,
       {"the landing after the burn stops it"}},
      {"a room at a fuel station cannot mend a zero fuel loading outside its limits",
       profile + "[[station]]\nname = \"Nose\"\narm = 10.0\n",
       "100 10\n240 48\n",
       {"--room", "Fuel"},
       3,
       {"no weight added here brings every loading within limits: the zero fuel loading stays "
        "outside its limits (forward of the forward limit)"}},
      {"a station loaded exactly to its maximum, in three items",
       profile,
       "170 37\n150 37\n240 48\n17.6 95\n47.2 95\n55.2 95\n",
       {"--room", "Baggage area 1"},
       0,
       {"Baggage area 1 at 95.00 in: 120.0 lb of its 120.0 lb\n",
        "no weight can be added here: the station's 120.0 lb maximum stops it\n"}},
      {"fuel over its usable only past the tenth of a gallon it is printed to",
       profile,
       "170 37\n150 37\n293.04 48\n",
       {},
       0,
       {"Fuel at 48.00 in: 293.0 lb, 48.8 gal (50.0 gal at the ramp) of 50.0 gal usable\n"}},
      {"fuel over its usable by a tenth",
       profile,
       "170 37\n150 37\n293.4 48\n",
       {},
       3,
       {"Fuel: 50.1 gal (300.6 lb) at the ramp (with 1.2 gal to taxi), 0.1 gal over its 50.0 gal "
        "usable\n"}},
      {"a zero fuel weight exactly at its maximum, in three items",
       lowZeroFuel,
       "170 37\n150 37\n240 48\n17.6 73\n47.2 73\n35.2 73\n",
       {"--room", "Rear seats"},
       0,
       {"zero fuel: 1620.0 lb, CG 38.95 in: within limits; 0.0 lb under its maximum 1620.0 lb\n",
        "no weight can be added here: the maximum zero fuel weight 1620.0 lb stops it\n"}},
  };
  for (const Case& c : cases) {
    const auto run = assessed(readFile(kExamples / "MODEL.dat"),
                              readFile(kExamples / "AIRCRAFT.dat"), c.flight, c.profile, c.args);
    EXPECT_EQ(run->status, c.status) << c.label << "\n" << run->text;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run->text.find(line), std::string::npos) << c.label << ": " << line << "\n"
                                                         << run->text;
    }
    for (const char* nothing : {" 0.0 lb over", " 0.0 gal over"}) {
      EXPECT_EQ(run->text.find(nothing), std::string::npos) << c.label << "\n" << run->text;
    }
  }
}

}  // namespace
}  // namespace tolvane
