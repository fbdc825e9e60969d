// Ways back over the one Assessment: each stated amount, typed into FLIGHT.dat as the way's
// items, gives a run within limits and a tenth less does not, both by the checks' own re-run and
// by tolvane-inspect's verdict on the changed sheet; a way no amount does is outside with all
// there is taken; and a run whose budget runs out says so rather than guess.
#include "checks/ways_back.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "assessed.h"
#include "inspect/markup.h"
#include "report/number_format.h"
#include "test_support.h"

namespace tolvane {
namespace {

using test::assessed;
using test::kExamples;
using test::readFile;
using test::fs::path;

// The items as FLIGHT.dat lines: the weight to the tenth, the arm in the shortest text that
// reads back as the same number.
std::string sheetLines(const std::vector<LoadItem>& items) {
  std::string text;
  for (const LoadItem& item : items) {
    char arm[32];
    const auto end = std::to_chars(arm, arm + sizeof arm, item.arm).ptr;
    text += formatFixed(item.weight, 1);
    text += ' ';
    text.append(arm, end);
    text += '\n';
  }
  return text;
}

// The most tenths that can be taken from `held`, as FLIGHT.dat would take them.
std::int64_t mostTenths(double held) {
  std::int64_t tenths = 0;
  while (static_cast<double>(tenths + 1) / 10.0 <= held) ++tenths;
  return tenths;
}

double heldAt(const Assessment& assessment, const WayPlace& place) {
  if (place.station != nullptr) {
    return assessment.stations
        .weights[static_cast<std::size_t>(place.station - assessment.profile->stations.data())];
  }
  for (const ArmLoad& load : assessment.stations.arms.loads) {
    if (load.arm == place.arm) return load.weight;
  }
  return 0.0;
}

struct Files {
  std::string model, aircraft, flight, profile;
  std::vector<std::string> args;
};

// Whether tolvane-inspect, on the sheet with `items` added at its end, gives WITHIN LIMITS.
bool sheetWithin(const Files& files, const std::vector<LoadItem>& items) {
  const auto run = assessed(files.model, files.aircraft, files.flight + sheetLines(items),
                            files.profile, files.args);
  return run->status == kInspectWithin;
}

// Whether the checks' own re-run of the assessed run with `items` is within.
bool rerunWithin(const Assessment& assessment, const std::vector<LoadItem>& items) {
  StepBudget budget;
  return rerunWith(runOf(assessment), items, budget).within;
}

// Each way of `assessment` (of `files`) holds: its amount is within and a tenth less is not,
// the volume of fuel stated is within, and with all there is taken a way no amount does is not.
void waysHold(const std::string& label, const Files& files, const Assessment& assessment) {
  for (const WayBack& way : assessment.waysBack) {
    const std::string text = label + ": " + wayBackText(Wording(), assessment, way);
    if (way.tenths) {
      const std::vector<LoadItem> at = wayItems(way, *way.tenths);
      const std::vector<LoadItem> less = wayItems(way, *way.tenths - 1);
      EXPECT_TRUE(rerunWithin(assessment, at)) << text;
      EXPECT_TRUE(sheetWithin(files, at)) << text;
      EXPECT_FALSE(rerunWithin(assessment, less)) << text;
      EXPECT_FALSE(sheetWithin(files, less)) << text;
      if (way.volumeTenths) {
        const std::vector<LoadItem> drained = wayItems(way, way.volumeWeight);
        EXPECT_GE(way.volumeWeight, *way.tenths) << text;
        EXPECT_TRUE(sheetWithin(files, drained)) << text;
      }
    } else if (way.stays) {
      const std::vector<LoadItem> all = wayItems(way, mostTenths(heldAt(assessment, way.from)));
      EXPECT_FALSE(rerunWithin(assessment, all)) << text;
      EXPECT_FALSE(sheetWithin(files, all)) << text;
    } else if (!way.unplacedFrom) {
      ADD_FAILURE() << text << ": neither an amount nor a reason";
    }
  }
}

// A profile whose fuel is forward of the loading: the zero fuel loading lies aft of the takeoff.
const char* const kFuelForward =
    "[[station]]\nname = \"Front seats\"\narm = 37.0\nmax = 400.0\n"
    "[[station]]\nname = \"Rear seats\"\narm = 73.0\nmax = 400.0\n"
    "[[station]]\nname = \"Fuel\"\narm = 30.0\n"
    "fuel = { density = 6.0, unit = \"gal\", usable = 50.0 }\n"
    "[[station]]\nname = \"Baggage\"\narm = 95.0\nmax = 120.0\n";

// Two baggage areas held to 120 lb together.
const char* const kBaggageLimit =
    "[[station]]\nname = \"Front seats\"\narm = 37.0\nmax = 400.0\n"
    "[[station]]\nname = \"Fuel\"\narm = 48.0\n"
    "fuel = { density = 6.0, unit = \"gal\", usable = 50.0 }\n"
    "[[station]]\nname = \"Baggage area 1\"\narm = 95.0\nmax = 120.0\n"
    "[[station]]\nname = \"Baggage area 2\"\narm = 110.0\nmax = 50.0\n"
    "[[limit]]\nname = \"Baggage\"\nstations = [\"Baggage area 1\", \"Baggage area 2\"]\n"
    "max = 120.0\n";

// Each loading outside limits in its own way, with the ways the verdict shows (the three
// smallest, in order) and every way confirmed.
TEST(WaysBack, EachStatedWayIsWithinAndATenthLessIsNot) {
  const std::string model = readFile(kExamples / "MODEL.dat");
  const std::string aircraft = readFile(kExamples / "AIRCRAFT.dat");
  const std::string profile = readFile(kExamples / "PROFILE.toml");
  std::string lowRamp = profile;
  lowRamp.replace(lowRamp.find("2507.0"), 6, "2100.0");
  // The aft limit falls with the weight: the landing after a burn lies aft of it.
  const std::string fallingAft = "1500 35\n1950 35\n2500 40.5\n1500 44\n1500 44\n2500 47\n";
  const auto example = [](const char* name) {
    const path dir = kExamples / name;
    return Files{readFile(dir / "MODEL.dat"),
                 readFile(dir / "AIRCRAFT.dat"),
                 readFile(dir / "FLIGHT.dat"),
                 readFile(dir / "PROFILE.toml"),
                 {}};
  };
  const struct {
    const char* label;
    Files files;
    std::vector<std::string> shown;  // the verdict's lines of ways, in order
    std::string among;               // one of the ways no amount does, in words
  } cases[] = {
      {"aft of the aft limit",
       example("aft_loaded"),
       {"move 13.0 lb from Baggage area 2 to Front seats", "off-load 14.5 lb of Baggage area 2"},
       "no amount at Fuel does: the loading stays aft of the aft limit"},
      {"forward of the forward limit",
       example("fwd_loaded"),
       {"off-load 180.8 lb of Front seats", "off-load 233.2 lb of Middle bench"},
       "no amount moved from Middle bench to Front seats does: the loading stays forward of the "
       "forward limit"},
      {"over the maximum gross weight, the zero fuel loading forward",
       example("over_gross"),
       {"off-load 155.3 lb of Front seats", "off-load 161.5 lb of Cargo pod",
        "off-load 225.6 lb of Rear seats"},
       "no amount at Fuel does: the loading is then forward of the forward limit"},
      {"over the maximum gross weight, without a profile: the arms",
       {model, aircraft, "400 37\n400 73\n300 48\n220 95\n", "", {}},
       {"off-load 100.5 lb at 95.00 in", "off-load 185.4 lb at 73.00 in"},
       "no amount moved from 95.00 in to 37.00 in does: the loading stays over the maximum gross "
       "weight"},
      {"the zero fuel loading aft, the takeoff within",
       {model, aircraft, "170 37\n340 73\n120 95\n240 30\n", kFuelForward, {}},
       {"move 8.0 lb from Baggage to Front seats", "off-load 9.6 lb of Baggage",
        "off-load 17.7 lb of Rear seats"},
       "no amount at Fuel does: the zero fuel loading stays aft of the aft limit"},
      {"over the maximum ramp weight",
       {model, aircraft, "170 37\n150 37\n240 48\n215 73\n120 95\n", lowRamp, {}},
       {"off-load 2.2 lb of Front seats", "off-load 2.2 lb of Rear seats",
        "off-load 0.4 gal (2.4 lb) of Fuel"},
       "no amount moved from Baggage area 1 to Front seats does: the ramp weight stays over its "
       "maximum 2100.0 lb"},
      {"a station over its maximum",
       {model, aircraft, "170 37\n150 37\n240 48\n140 95\n", profile, {}},
       {"off-load 20.0 lb of Baggage area 1", "move 20.0 lb from Baggage area 1 to Front seats"},
       "no amount at Fuel does: Baggage area 1 stays over its 120.0 lb maximum"},
      {"fuel over its usable",
       {model, aircraft, "170 37\n150 37\n300 48\n", profile, {}},
       {"off-load 1.2 gal (7.2 lb) of Fuel"},
       "no amount at Front seats does: Fuel stays over its 50.0 gal usable"},
      {"two stations over their maximum together",
       {model, aircraft, "170 37\n150 37\n240 48\n100 95\n40 110\n", kBaggageLimit, {}},
       {"off-load 20.0 lb of Baggage area 1", "off-load 20.0 lb of Baggage area 2",
        "move 20.0 lb from Baggage area 2 to Front seats"},
       "no amount at Fuel does: Baggage (Baggage area 1, Baggage area 2) stays over its 120.0 lb "
       "together"},
      {"the landing after the burn aft, without a profile",
       {fallingAft, aircraft, "170 37\n240 48\n200 73\n110 95\n", "", {"--burn", "230@48"}},
       {"move 7.9 lb from 95.00 in to 37.00 in", "off-load 10.1 lb at 95.00 in",
        "off-load 19.6 lb at 73.00 in"},
       "no amount at 48.00 in does: the burn of 230.0 lb takes more than would be left at "
       "48.00 in"},
  };
  for (const auto& c : cases) {
    const Files& files = c.files;
    const auto run = assessed(files.model, files.aircraft, files.flight, files.profile, files.args);
    ASSERT_EQ(run->status, kInspectOutside) << c.label << "\n" << run->text;
    const Assessment& assessment = run->assessment;
    ASSERT_FALSE(assessment.waysBack.empty()) << c.label;
    // The checks' re-run without a change is the verdict's.
    EXPECT_FALSE(rerunWithin(assessment, {})) << c.label;
    waysHold(c.label, files, assessment);
    for (const std::string& line : c.shown) {
      EXPECT_NE(run->text.find("    " + line + "\n"), std::string::npos)
          << c.label << ": " << line << "\n"
          << run->text;
      // The sheet's verdict box shows the same ways.
      EXPECT_NE(run->sheet.find("<li>" + escaped(line) + "</li>"), std::string::npos)
          << c.label << ": " << line;
    }
    if (c.among.empty()) continue;
    bool found = false;
    for (const WayBack& way : assessment.waysBack) {
      found = found || wayBackText(Wording(), assessment, way) == c.among;
    }
    EXPECT_TRUE(found) << c.label << ": " << c.among;
  }
}

// A budget that runs out leaves a way unplaced from where it stopped, never a guess: every
// amount it states still holds, none below where it stopped does, and the verdict says that
// not every way was searched to the end.
TEST(WaysBack, ABudgetSpentIsSaidNotGuessed) {
  const Files files{"1500 35\n1950 35\n2500 40.5\n1500 44\n1500 44\n2500 47\n",
                    readFile(kExamples / "AIRCRAFT.dat"),
                    "170 37\n240 48\n200 73\n110 95\n",
                    "",
                    {"--burn", "230@48"}};
  auto run = assessed(files.model, files.aircraft, files.flight, files.profile, files.args);
  Assessment& assessment = run->assessment;
  bool unplaced = false;
  for (const std::int64_t steps : {0, 200, 2000}) {
    StepBudget budget{steps};
    assessment.waysBack = waysBack(runOf(assessment), budget);
    for (const WayBack& way : assessment.waysBack) {
      if (!way.unplacedFrom) continue;
      unplaced = true;
      EXPECT_FALSE(way.tenths || way.stays);
      if (*way.unplacedFrom > 0) {
        EXPECT_FALSE(sheetWithin(files, wayItems(way, *way.unplacedFrom - 1)));
      }
    }
    waysHold("a budget of " + std::to_string(steps), files, assessment);
    if (steps == 0) {
      EXPECT_EQ(waysBackLines(Wording(), assessment),
                std::vector<std::string>{"no off-load at one station nor move searched brings "
                                         "every loading within limits, and not every one was "
                                         "searched to the end"});
    }
  }
  EXPECT_TRUE(unplaced);
}

}  // namespace
}  // namespace tolvane
