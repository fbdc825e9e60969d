/*
 * Reads short load files against one shared profile and compares what comes back as text: the
 * whole flight sheet where a load is good, the beginning of the first fault where it is not. A
 * table covers units, the taxi allowance, item order and slips of the pen, and a second test
 * counts faults in files that hold several. The expected texts follow from the arms, densities and
 * allowances in the profile text, so a change to a station there changes rows of the table.
 */
#include "checks/load_file.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// A fuel station of 53 gal usable with 1.4 gal to taxi at 6 lb/gal, as a flight manual gives
// it, and stations at arms whose shortest texts are not the profile's ("142.550").
const char kProfile[] = R"(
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
arm = 142.550
max = 120.0

[[station]]
name = "Tip tanks"
arm = 40
fuel = { density = 0.72, unit = "L" }
)";

// Parsed on the first call and kept, so the reference stays good for every case. The result is
// dereferenced unchecked, so kProfile has to parse.
const Profile& profile() {
  static const Profile read = *parseProfile(kProfile, "PROFILE.toml").profile;
  return read;
}

// Each row sets one of `sheet` and `fault` and leaves the other null. An empty sheet is not a null
// one: a load file with no station must give no fault and no lines.
struct Case {
  const char* label;
  const char* load;
  const char* sheet;  // the flight sheet made, or nullptr for a fault
  const char* fault;  // the first fault as "LINE:COLUMN: text", or its beginning
};

// Fault columns count from 1 and point at the value, or at the key when the name is wrong: "Fuel"
// in its quotes and " = " take 9 columns, so its value is at 1:10. Ten gallons at the tip tanks
// are 37.854 L, times 0.72 is 27.255, written 27.3.
const Case kCases[] = {
    {"full fuel by volume: (53 - 1.4) x 6", R"("Fuel" = "53 gal")", "309.6 48\n", nullptr},
    {"the same without a blank", R"("Fuel" = "53gal")", "309.6 48\n", nullptr},
    {"litres into a gallon station: (200 / 3.785411784 - 1.4) x 6", R"("Fuel" = "200 L")",
     "308.6 48\n", nullptr},
    {"gallons into a litre station, with no taxi allowance", R"("Tip tanks" = "10 gal")",
     "27.3 40\n", nullptr},
    {"a ramp weight less the taxi weight, 318 - 8.4", R"("Fuel" = 318)", "309.6 48\n", nullptr},
    {"fuel only to taxi leaves none", R"("Fuel" = "1.4 gal")", "0.0 48\n", nullptr},
    {"a list at one station, in the load file's order, each arm to the last bit",
     "\"Baggage area 1\" = 30\n\"Pilot and front passenger\" = [190, 170.25]\n",
     "30 142.55\n190 37\n170.25 37\n", nullptr},
    {"no station loaded", "", "", nullptr},
    {"a slip of two letters", R"("Fule" = "53 gal")", nullptr,
     "1:1: \"Fule\" is no station of the profile: did you mean \"Fuel\"? Its stations are "
     "\"Pilot and front passenger\", \"Fuel\", \"Baggage area 1\", \"Tip tanks\""},
    {"a name like none", R"("Cargo" = 10)", nullptr,
     "1:1: \"Cargo\" is no station of the profile. Its stations"},
    {"a name with an escape", "\"Fu\\u001bel\" = 10", nullptr,
     "1:1: \"Fu\\u001Bel\" is no station"},
    {"a negative weight", R"("Baggage area 1" = -5)", nullptr,
     "1:20: \"Baggage area 1\": the weight -5.0 is not a finite number of 0 or more"},
    {"an endless weight in a list", R"("Pilot and front passenger" = [190, inf])", nullptr,
     "1:37: \"Pilot and front passenger\": the weight inf is not"},
    {"a negative volume", R"("Fuel" = "-5 gal")", nullptr,
     "1:10: \"Fuel\": the volume \"-5 gal\" is not a finite number of 0 or more"},
    {"a volume beyond the double range", R"("Fuel" = "1e999 gal")", nullptr,
     "1:10: \"Fuel\": the volume \"1e999 gal\" is not a finite number"},
    {"a volume at a station without fuel", R"("Baggage area 1" = "30 gal")", nullptr,
     "1:20: \"Baggage area 1\" holds no fuel"},
    {"a decimal comma, as a flight manual may print it", R"("Fuel" = "53,5 gal")", nullptr,
     "1:10: \"Fuel\": \"53,5 gal\" is not a volume of fuel: give it in gal or L, as \"53 gal\" or "
     "\"200 L\", or the weight at the ramp as a number, as 318; hint: a decimal comma? write it "
     "with a point: \"53.5 gal\""},
    {"a unit that is no volume's", R"("Fuel" = "53 lb")", nullptr,
     "1:10: \"Fuel\": \"53 lb\" is not a volume of fuel"},
    {"fuel as a list", R"("Fuel" = ["26.5 gal", "26.5 gal"])", nullptr,
     "1:10: \"Fuel\" takes one figure at the ramp"},
    {"less at the ramp than the taxi allowance", R"("Fuel" = "1 gal")", nullptr,
     "1:10: \"Fuel\": 1.0 gal at the ramp is less than the taxi allowance, 1.4 gal"},
    {"a weight that is no number", R"("Baggage area 1" = true)", nullptr,
     "1:20: \"Baggage area 1\" is not given a weight"},
    {"a key given twice", "\"Fuel\" = 10\n\"Fuel\" = 20\n", nullptr,
     "2:10: the load file cannot be read: "},
    {"a letter beyond ASCII outside quotes", "Fuél = 10\n", nullptr,
     "1:3: the load file cannot be read: \"é\" stands outside quotes"},
};

TEST(LoadFile, Table) {
  for (const Case& c : kCases) {
    const LoadFileRead read = readLoadFile(c.load, "load.toml", profile());
    if (c.sheet != nullptr) {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(read.faults.empty()) << c.label << ": " << read.faults.front().text;
      EXPECT_EQ(read.flightSheet, c.sheet) << c.label;
      continue;
    }
    // ASSERT, not EXPECT, since front() below needs an entry; a failure here ends the test and
    // leaves the later rows unrun.
    ASSERT_FALSE(read.faults.empty()) << c.label;
    const LoadFault& fault = read.faults.front();
    const std::string got = std::to_string(fault.place.line) + ":" +
                            std::to_string(fault.place.column) + ": " + fault.text;
    // rfind from position 0 can match only at the start, so a row may give just the beginning of a
    // long fault.
    EXPECT_EQ(got.rfind(c.fault, 0), 0U) << c.label << "\n  got: " << got;
    EXPECT_EQ(read.flightSheet, "") << c.label;
  }
}

// Every fault is found, not the first alone, and a file of thousands is listed in a hundred.
TEST(LoadFile, FaultsAreAllFoundAndBounded) {
  // The good third line does not hide the two faults before it, which come in the file's order.
  const LoadFileRead two = readLoadFile(
      "\"Fuel\" = \"53 lb\"\n\"Cargo\" = 10\n\"Baggage area 1\" = 30\n", "load.toml", profile());
  ASSERT_EQ(two.faults.size(), 2U);
  EXPECT_EQ(two.faults[1].place.line, 2);

  // Every -1 in the list is a fault of its own, 5000 in all: 100 are listed and one more entry
  // counts the other 4900, hence 101. TOML allows the comma left before the closing bracket.
  std::string many = "\"Baggage area 1\" = [";
  for (int i = 0; i < 5000; ++i) many += "-1, ";
  const LoadFileRead read = readLoadFile(many + "]\n", "load.toml", profile());
  ASSERT_EQ(read.faults.size(), 101U);
  EXPECT_EQ(read.faults.back().text, "and 4900 more faults in load.toml are not listed");
}

}  // namespace
}  // namespace tolvane
