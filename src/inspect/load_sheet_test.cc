#include "inspect/load_sheet.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assessed.h"
#include "inspect/inspect.h"
#include "inspect/options.h"
#include "test_support.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::fileText;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

const fs::path kSourceDir = TOLVANE_SOURCE_DIR;

// Sets TZ for the life of the object, and puts the zone back after.
class Zone {
 public:
  explicit Zone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Zone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// Whether `page` is well-formed: the sheet is written as XML-clean HTML, so that a strict XML
// parser finds any markup or byte that escaped the escaping. xmllint is in libxml2-utils.
::testing::AssertionResult wellFormed(const std::string& page) {
  ScratchDir scratch;
  const fs::path file = scratch.dir() / "sheet.html";
  writeFile(file, page);
  const std::string command =
      "xmllint --noout '" + file.string() + "' >'" + (scratch.dir() / "log").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  if (status == 0) return ::testing::AssertionSuccess();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    return ::testing::AssertionFailure() << "xmllint is needed (Debian: libxml2-utils)";
  }
  return ::testing::AssertionFailure() << readFile(scratch.dir() / "log");
}

// What a reader of the page sees: the text without the tags, the entities read back.
std::string shownText(const std::string& page) {
  std::string text;
  bool inTag = false;
  for (const char c : page) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, c] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, entity.size(), c);
    }
  }
  return text;
}

// The loading table's rows as a reader sees them, each cell's text after a "|".
std::vector<std::string> tableRows(const std::string& page) {
  std::vector<std::string> rows;
  const std::size_t table = page.find("<table class=\"problem\">");
  if (table == std::string::npos) return rows;
  const std::size_t end = page.find("</table>", table);
  for (std::size_t at = page.find("<tbody>", table); at < end;) {
    const std::size_t open = page.find("<tr", at);
    const std::size_t close = page.find("</tr>", open);
    if (open > end || close > end) break;
    std::string row;
    for (std::size_t cell = page.find("<td", open); cell < close;
         cell = page.find("<td", cell + 1)) {
      const std::size_t from = page.find('>', cell) + 1;
      if (cell != page.find("<td", open)) row += " | ";
      row += shownText(page.substr(from, page.find("</td>", from) - from));
    }
    rows.push_back(row);
    at = close;
  }
  return rows;
}

struct Inspected {
  int status = 0;
  std::string text;   // the console report
  std::string sheet;  // the load sheet, empty when none was written
};

Inspected inspectWithSheet(InspectOptions options, std::time_t now = 0) {
  ScratchDir out;
  options.htmlPath = (out.dir() / "sheet.html").string();
  std::FILE* console = std::tmpfile();
  Inspected got;
  got.status = inspectDirectory(options, console, now);
  got.text = fileText(console);
  std::fclose(console);
  got.sheet = readFile(options.htmlPath);
  return got;
}

InspectOptions optionsFor(const fs::path& dir, bool burn = false, double burnWeight = 0,
                          double burnArm = 0, std::vector<double> rooms = {}) {
  InspectOptions options;
  options.dir = dir.string();
  if (burn) options.asked.burns.push_back({burnWeight, burnArm, "", "", true});
  options.asked.roomArms = std::move(rooms);
  return options;
}

// One stamp, in UTC whatever the zone, to the minute a pilot files it.
TEST(MadeAtText, IsUtcToTheMinute) {
  const struct {
    std::time_t time;
    const char* expected;
  } cases[] = {
      {1797331669, "15 Dec 2026 10:47 UTC"},  // 10:47:49Z
      {0, "01 Jan 1970 00:00 UTC"},
      {-1, "31 Dec 1969 23:59 UTC"},
      // The last second of a year stays in it: cut to the minute, never rounded up.
      {1798761599, "31 Dec 2026 23:59 UTC"},
      {1835438400, "29 Feb 2028 12:00 UTC"},
      {253402300799, "31 Dec 9999 23:59 UTC"},
      {253402300800, "01 Jan 10000 00:00 UTC"},
  };
  // Zones whose local date or minute differs from UTC's, summer time among them.
  for (const char* tz :
       {"UTC0", "XXX-01:00", "NPT-05:45", "AAA-14", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
    const Zone zone(tz);
    for (const auto& c : cases) EXPECT_EQ(madeAtText(c.time), c.expected) << tz << " " << c.time;
  }
  // A time the calendar cannot hold is still one stamp, in seconds.
  const std::time_t far = std::numeric_limits<std::time_t>::max();
  EXPECT_EQ(madeAtText(far), std::to_string(far) + " s after 01 Jan 1970 00:00 UTC");
}

// Moment / 1000 is rounded once from the moment's decimal digits, as a pilot divides the
// printed moment, not from the binary quotient.
TEST(PerThousandText, RoundsTheMomentsOwnDigits) {
  const struct {
    double moment;
    const char* expected;
  } cases[] = {
      {43965.0, "43.97"},  // 43965 / 1000 is 43.964999... in binary
      {43964.96, "43.96"},
      {67320.0, "67.32"},
      {-8640.0, "-8.64"},
      {-8645.0, "-8.65"},  // half away from zero
      {5.0, "0.01"},
      {4.99, "0.00"},
      {-4.0, "-0.00"},  // a negative value keeps its sign, as formatFixed's
      {-0.0, "0.00"},
      {999995.0, "1000.00"},  // the carry runs through every digit
      {1e21, "1000000000000000000.00"},
      {0.1, "0.00"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(perThousandText(c.moment), c.expected) << c.moment;
}

// Each text of the page, written through an error line: what must come out.
TEST(LoadSheet, EscapesEveryTextOfTheFiles) {
  const struct {
    const char* label;
    std::string in;
    std::string out;
  } cases[] = {
      {"markup", "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"an entity stays text", "&amp;", "&amp;amp;"},
      {"quotes", "\"'", "&quot;&#39;"},
      {"tab and newline stay", "a\tb\nc", "a\tb\nc"},
      {"controls", std::string("\x01\x1F\x7F\r", 4), "\\x01\\x1F\\x7F\\x0D"},
      {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
      {"UTF-8 stays", "\xC3\x84 \xF0\x9F\x9B\xA9", "\xC3\x84 \xF0\x9F\x9B\xA9"},
      {"a lone high byte", "\xFF", "\\xFF"},
      {"a sequence cut short", "\xE2\x82", "\\xE2\\x82"},
      {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"a C1 control", "\xC2\x85", "\\xC2\\x85"},
      {"a noncharacter", "\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},
      {"a right-to-left override", "\xE2\x80\xAE", "\\xE2\\x80\\xAE"},
  };
  LoadSheet all(Wording{}, "all", 0);
  for (const auto& c : cases) {
    LoadSheet sheet(Wording{}, c.in, 0);
    sheet.error(c.in);
    all.error(c.in);
    const std::string page = sheet.document("");
    EXPECT_NE(page.find("<li>" + c.out + "</li>"), std::string::npos) << c.label;
    EXPECT_NE(page.find("<h1>Load sheet: " + c.out + "</h1>"), std::string::npos) << c.label;
  }
  EXPECT_TRUE(wellFormed(all.document("")));
}

// Hostile files and directory names, through the whole reading: all of it stays text.
TEST(LoadSheet, HostileInputsStayText) {
  const std::string model = readFile(kSourceDir / "examples/MODEL.dat");
  const std::string aircraft = readFile(kSourceDir / "examples/AIRCRAFT.dat");
  const std::string flight = readFile(kSourceDir / "examples/FLIGHT.dat");
  const struct {
    const char* label;
    std::string dirName;
    std::string model, aircraft, flight;
    std::string shown;  // in the page, escaped
  } cases[] = {
      {"a script in the flight sheet", "plain", model, aircraft,
       flight + "<script>alert(1)</script>\n", "&quot;&lt;script&gt;alert(1)&lt;/script...&quot;"},
      {"an entity in the envelope", "plain", "1500 &amp; 35\n", aircraft, flight,
       "reading stopped at &quot;&amp;amp;&quot;"},
      {"quotes as the item count", "plain", model, "\"'3\n", flight,
       "reading stopped at &quot;\\x22&#39;3&quot;"},
      {"control bytes and high bytes", "plain", model, aircraft, flight + "\x01\x7F\xFF\xC3\xA4\n",
       "&quot;\\x01\\x7F\\xFF\\xC3\\xA4&quot;"},
      {"a directory name with markup and bytes", "a<script>&amp;\"'\x01\xFF\xC3\x84", model,
       aircraft, flight, "a&lt;script&gt;&amp;amp;&quot;&#39;\\x01\\xFF\xC3\x84"},
  };
  for (const auto& c : cases) {
    ScratchDir scratch;
    const fs::path dir = scratch.subdir(c.dirName);
    test::writeInputs(dir, c.model, c.aircraft, c.flight);
    const Inspected got = inspectWithSheet(optionsFor(dir, true, 180, 48, {95}));
    ASSERT_FALSE(got.sheet.empty()) << c.label << "\n" << got.text;
    EXPECT_EQ(got.sheet.find("<script"), std::string::npos) << c.label;
    EXPECT_NE(got.sheet.find(c.shown), std::string::npos) << c.label << "\n" << got.sheet;
    EXPECT_TRUE(wellFormed(got.sheet)) << c.label;
  }
}

// An error that arrives before the page is made, as a chart that cannot be written does.
TEST(LoadSheet, ShowsErrorLines) {
  InspectOptions options = optionsFor(kSourceDir / "examples");
  options.svgPath = "/nonexistent/<b>&/chart.svg";
  const Inspected got = inspectWithSheet(options);
  EXPECT_EQ(got.status, kInspectFileError);
  EXPECT_NE(got.sheet.find("<h2>Errors</h2>\n<ul>\n<li>Error writing file: "
                           "/nonexistent/&lt;b&gt;&amp;/chart.svg - no chart!</li>"),
            std::string::npos)
      << got.sheet;
  EXPECT_TRUE(wellFormed(got.sheet));
}

TEST(LoadSheet, ExampleSheetHasEveryPart) {
  const Zone zone("XXX-01:00");
  const InspectOptions options = optionsFor(kSourceDir / "examples", true, 180, 48, {95, 0});
  const Inspected got = inspectWithSheet(options, 1797331669);
  ASSERT_EQ(got.status, kInspectWithin);
  const std::string& page = got.sheet;
  const char* const parts[] = {
      "<h1>Load sheet: ",
      // One stamp, in UTC, though the machine's zone is an hour east.
      "<p class=\"made\">Made by tolvane-inspect ",
      ", 15 Dec 2026 10:47 UTC</p>",
      // Under the verdict, the takeoff and landing with the margin to the nearer limit.
      "<p><b>Takeoff</b> <span>1760.0 lb</span> <span>CG 38.25 in</span> <span "
      "class=\"margin\">3.25 in aft of the forward limit</span></p>",
      "<p><b>Landing</b> <span>1580.0 lb</span> <span>CG 37.14 in</span> <span "
      "class=\"margin\">2.14 in aft of the forward limit</span></p>",
      // The table's heads, with the units.
      "<th>Weight<br/>(lb)</th><th>Arm,\u00a0CG<br/>(in)</th><th>Moment<br/>(lb-in)</th>"
      "<th>Moment<br/>/1000</th><th class=\"mark\">Check</th>",
      // The chart, inline, without the declaration of a file of its own.
      "<figure class=\"chart\">\n<svg xmlns=\"http://www.w3.org/2000/svg\"",
      // The boxes of what the checks found.
      ("<div class=\"box safe\"><h2>Outcome</h2><p>condition: <strong class=\"verdict\">within "
       "limits"),
      "<li>the CG is 3.25 in aft of the forward limit, 8.75 in forward of the aft limit</li>",
      "<h2>Landing (burn 180.0 lb at 48.00 in)</h2>",
      // The baggage area's placard stops the room before the envelope does.
      "<li>Room at Baggage area 1 (95.00 in): up to 120.0 lb can be added: the station&#39;s 120.0 "
      "lb maximum stops it",
      "<li>Fuel at 48.00 in: 240.0 lb, 40.0 gal (41.2 gal at the ramp) of 50.0 gal usable</li>",
      "<h2>Notes (0)</h2>",
      "<section class=\"sign\">\n<p>Pilot in command</p>\n<p>Signature</p>\n<p>Date</p>",
      "count &quot;3&quot;: decimal, 3 items <span class=\"at\">AIRCRAFT.dat:1:1</span>",
      "stopped: the file ends <span class=\"at\">FLIGHT.dat:4:1</span>",
  };
  for (const char* part : parts) EXPECT_NE(page.find(part), std::string::npos) << part;
  EXPECT_EQ(page.find("<?xml"), std::string::npos);
  EXPECT_EQ(page.find("+01:00"), std::string::npos) << "a local time";
  EXPECT_TRUE(wellFormed(page));
  // The same facts give the same bytes.
  EXPECT_EQ(inspectWithSheet(options, 1797331669).sheet, page);
}

// The loading table lists what a flight manual's loading problem does, in its order, each figure
// as the checks add it up: the ramp is the takeoff with the taxi allowance, the zero fuel
// loading the sheet without its fuel. Without a profile its rows are FLIGHT.dat's items.
TEST(LoadSheet, TableIsTheLoadingProblem) {
  const fs::path examples = kSourceDir / "examples";
  const std::string model = readFile(examples / "MODEL.dat");
  const std::string aircraft = readFile(examples / "AIRCRAFT.dat");
  const std::string flight = readFile(examples / "FLIGHT.dat");
  const std::string profile = readFile(examples / "PROFILE.toml");
  const struct {
    const char* label;
    std::string profile;
    std::vector<std::string> args;
    std::vector<std::string> rows;
  } cases[] = {
      {"by station, the burn asked by volume",
       profile,
       {"--burn", "30gal@Fuel"},
       {
           "Empty aircraft | 1200.0 | 36.63 | 43960.0 | 43.96 | ",
           "Front seats | 320.0 | 37.00 | 11840.0 | 11.84 | \u2713",
           "Rear seats | 0.0 | 73.00 | 0.0 | 0.00 | \u2713",
           "Baggage area 1 | 0.0 | 95.00 | 0.0 | 0.00 | \u2713",
           "Zero fuel | 1520.0 | 36.71 | 55800.0 | 55.80 | \u2713",
           "Fuel at the ramp, 41.2 gal | 247.2 | 48.00 | 11865.6 | 11.87 | \u2713",
           "Ramp | 1767.2 | 38.29 | 67665.6 | 67.67 | \u2713",
           "Taxi allowance, 1.2 gal | -7.2 | 48.00 | -345.6 | -0.35 | ",
           "Takeoff | 1760.0 | 38.25 | 67320.0 | 67.32 | \u2713",
           "Burn from Fuel, 30.0 gal | -180.0 | 48.00 | -8640.0 | -8.64 | \u2713",
           "Landing | 1580.0 | 37.14 | 58680.0 | 58.68 | \u2713",
           "Fuel left at landing, 10.0 gal | 60.0 | 48.00 | 2880.0 | 2.88 | ",
       }},
      {"without a profile: the items, and no zero fuel or ramp",
       "",
       {"--burn", "180@48"},
       {
           "Empty aircraft | 1200.0 | 36.63 | 43960.0 | 43.96 | ",
           "1 | 170.0 | 37.00 | 6290.0 | 6.29 | ",
           "2 | 150.0 | 37.00 | 5550.0 | 5.55 | ",
           "3 | 240.0 | 48.00 | 11520.0 | 11.52 | ",
           "Takeoff | 1760.0 | 38.25 | 67320.0 | 67.32 | \u2713",
           "Burn | -180.0 | 48.00 | -8640.0 | -8.64 | \u2713",
           "Landing | 1580.0 | 37.14 | 58680.0 | 58.68 | \u2713",
           "Fuel left at landing | 60.0 | 48.00 | 2880.0 | 2.88 | ",
       }},
      {"a maximum ramp weight without a taxi allowance, and no burn",
       "max_ramp_weight = 1800.0\n[[station]]\nname = \"Seats\"\narm = 37.0\n",
       {},
       {
           "Empty aircraft | 1200.0 | 36.63 | 43960.0 | 43.96 | ",
           "Seats | 320.0 | 37.00 | 11840.0 | 11.84 | ",
           "3 (at no station) | 240.0 | 48.00 | 11520.0 | 11.52 | ! check",
           "Ramp | 1760.0 | 38.25 | 67320.0 | 67.32 | \u2713",
           "Takeoff | 1760.0 | 38.25 | 67320.0 | 67.32 | \u2713",
       }},
  };
  for (const auto& c : cases) {
    const auto run = test::assessed(model, aircraft, flight, c.profile, c.args);
    EXPECT_EQ(tableRows(run->sheet), c.rows) << c.label << "\n" << run->sheet;
  }
}

// Each line's mark says what its check found, and a mark that passes is green only under a
// verdict of WITHIN LIMITS: nothing on a sheet not for flight looks like a go.
TEST(LoadSheet, EachLineHasItsMark) {
  const fs::path examples = kSourceDir / "examples";
  const std::string model = readFile(examples / "MODEL.dat");
  const std::string aircraft = readFile(examples / "AIRCRAFT.dat");
  const std::string flight = readFile(examples / "FLIGHT.dat");
  const std::string profile = readFile(examples / "PROFILE.toml");
  const fs::path fwd = examples / "fwd_loaded";
  std::string lowLanding = profile;
  const std::string landingMax = "max_landing_weight = 2450.0";
  lowLanding.replace(lowLanding.find(landingMax), landingMax.size(), "max_landing_weight = 1500.0");
  const struct {
    const char* label;
    std::string model, flight, profile;
    std::vector<std::string> args;
    std::string row;  // the row that shows the mark
    VerdictKind verdict;
  } cases[] = {
      {"within limits",
       model,
       flight,
       profile,
       {},
       "Takeoff | 1760.0 | 38.25 | 67320.0 | 67.32 | \u2713",
       VerdictKind::kWithinLimits},
      {"a station over its placard",
       model,
       flight + "140 95\n",
       profile,
       {},
       "Baggage area 1 | 140.0 | 95.00 | 13300.0 | 13.30 | \u2717 over",
       VerdictKind::kOutsideLimits},
      {"fuel over the usable at the ramp",
       model,
       "170 37\n150 37\n300 48\n",
       profile,
       {},
       "Fuel at the ramp, 51.2 gal | 307.2 | 48.00 | 14745.6 | 14.75 | \u2717 over",
       VerdictKind::kOutsideLimits},
      {"forward of the forward limit",
       readFile(fwd / "MODEL.dat"),
       readFile(fwd / "FLIGHT.dat"),
       readFile(fwd / "PROFILE.toml"),
       {},
       "Takeoff | 2200.0 | 35.22 | 77494.0 | 77.49 | \u2717 FWD",
       VerdictKind::kOutsideLimits},
      {"over the maximum landing weight",
       model,
       flight,
       lowLanding,
       {"--burn", "180@48"},
       "Landing | 1580.0 | 37.14 | 58680.0 | 58.68 | \u2717 over",
       VerdictKind::kOutsideLimits},
      {"a burn that leaves the limits between takeoff and landing",
       "1500 40\n1500 40\n2500 30\n1500 47\n2500 47\n2500 47\n",
       "1300 24.841538461538461\n",
       "",
       {"--burn", "1000@14.5"},
       "Burn | -1000.0 | 14.50 | -14500.0 | -14.50 | \u2717 leaves",
       VerdictKind::kOutsideLimits},
      {"below the envelope's minimum weight: within its limits, to check",
       model,
       "",
       profile,
       {},
       "Takeoff | 1200.0 | 36.63 | 43960.0 | 43.96 | ! check",
       VerdictKind::kCheckInput},
  };
  for (const auto& c : cases) {
    const auto run = test::assessed(c.model, aircraft, c.flight, c.profile, c.args);
    ASSERT_EQ(run->assessment.verdict.kind, c.verdict) << c.label << "\n" << run->text;
    const std::vector<std::string> rows = tableRows(run->sheet);
    EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end())
        << c.label << "\n"
        << testing::PrintToString(rows);
    const bool within = c.verdict == VerdictKind::kWithinLimits;
    EXPECT_EQ(run->sheet.find("<div class=\"loading-table within\">") != std::string::npos, within)
        << c.label;
    EXPECT_EQ(run->sheet.find("box safe") != std::string::npos, within) << c.label;
  }
}

// Under the verdict, where a phone's first screen shows them: the takeoff and landing weight, CG
// and margin to the nearer limit, or how far past it.
TEST(LoadSheet, KeyFiguresGiveTheNearerLimit) {
  const fs::path examples = kSourceDir / "examples";
  const struct {
    const char* label;
    fs::path dir;
    std::vector<std::string> args;
    std::string key;
  } cases[] = {
      {"the aft limit nearer",
       kSourceDir / "tests/load_sheet/twelve_items",
       {"--burn", "40gal@Main tanks"},
       "Takeoff 3532.0 lb CG 93.76 in 1.74 in forward of the aft limit\n"
       "Landing 3292.0 lb CG 93.77 in 1.73 in forward of the aft limit\n"},
      {"aft of the aft limit",
       examples / "aft_loaded",
       {},
       "Takeoff 1960.0 lb CG 47.61 in 0.61 in aft of the aft limit\n"},
      {"over the maximum gross weight",
       examples / "over_gross",
       {},
       "Takeoff 2550.0 lb CG 39.30 in over the maximum gross weight by 50.0 lb\n"},
  };
  for (const auto& c : cases) {
    const auto run =
        test::assessed(readFile(c.dir / "MODEL.dat"), readFile(c.dir / "AIRCRAFT.dat"),
                       readFile(c.dir / "FLIGHT.dat"), readFile(c.dir / "PROFILE.toml"), c.args);
    const std::size_t key = run->sheet.find("<div id=\"key\">");
    ASSERT_NE(key, std::string::npos) << c.label;
    const std::size_t end = run->sheet.find("</div>", key);
    EXPECT_EQ(shownText(run->sheet.substr(key, end - key)), "\n" + c.key) << c.label;
  }
}

// The verdict, landing and room are worded as the text words them, and the items not listed one
// by one make the same stretches: the two can never tell a pilot different things.
TEST(LoadSheet, SaysWhatTheTextSays) {
  const fs::path examples = kSourceDir / "examples";
  std::string longFlight;
  for (int i = 1; i <= 130; ++i) longFlight += i == 80 ? "1 1e999\n" : "1 40\n";
  ScratchDir scratch(readFile(examples / "MODEL.dat"), readFile(examples / "AIRCRAFT.dat"),
                     longFlight);
  const struct {
    const char* label;
    InspectOptions options;
    int stretches = 0;  // of items not listed one by one
  } cases[] = {
      {"safe, with a burn and rooms", optionsFor(examples, true, 180, 48, {95, 0})},
      {"a burn that leaves forward, to a landing below the minimum",
       optionsFor(examples, true, 600, 47.5)},
      {"a burn that leaves aft", optionsFor(examples, true, 1000, 20, {200})},
      {"forward loaded", optionsFor(examples / "fwd_loaded", true, 10, 40, {95, 0})},
      {"aft loaded", optionsFor(examples / "aft_loaded", false, 0, 0, {95, 0})},
      {"over the maximum gross weight", optionsFor(examples / "over_gross", true, 100, 40, {95})},
      {"stretches broken by a note", optionsFor(scratch.dir()), 2},
  };
  for (const auto& c : cases) {
    const Inspected got = inspectWithSheet(c.options);
    const std::string shown = shownText(got.sheet);
    std::istringstream lines(got.text);
    bool verdicts = false;
    int stretches = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line == "Outcome") verdicts = true;
      const std::size_t stretch = line.find(", not listed one by one -> ");
      if (stretch != std::string::npos) {
        ++stretches;
        // The label after the place, then the totals after the stretch.
        const std::string head = line.substr(0, stretch);
        const std::string label = head.substr(head.rfind("  ") + 2);
        const std::string totals = line.substr(stretch + 27);
        EXPECT_NE(shown.find(label + ", not listed one by one \u2192 " + totals), std::string::npos)
            << c.label << ": " << line;
      }
      if (!verdicts || line.empty() || line.find(": note: ") != std::string::npos) continue;
      EXPECT_NE(shown.find(line.substr(line.find_first_not_of(' '))), std::string::npos)
          << c.label << ": " << line;
    }
    EXPECT_TRUE(verdicts) << c.label;
    EXPECT_EQ(stretches, c.stretches) << c.label;
  }
}

// Within limits at takeoff and at landing but not in between is no safe flight: the landing box
// and the chart's title say so in red, as the text's "leaves the limits" line does.
TEST(LoadSheet, ABurnThatLeavesTheLimitsIsNoSafeLanding) {
  ScratchDir scratch("1500 40\n1500 40\n2500 30\n1500 47\n2500 47\n2500 47\n", "1\n1200 36.63\n",
                     "1300 24.841538461538461\n");
  const Inspected got = inspectWithSheet(optionsFor(scratch.dir(), true, 1000, 14.5));
  ASSERT_NE(got.text.find("through the burn: leaves the limits at 157.8 lb burnt"),
            std::string::npos)
      << got.text;
  const std::size_t landing = got.sheet.find("Landing (burn");
  ASSERT_NE(landing, std::string::npos);
  EXPECT_EQ(got.sheet.rfind("<div class=\"box unsafe\">", landing),
            got.sheet.rfind("<div class=\"box", landing))
      << "the landing box is not red";
  EXPECT_NE(got.sheet.find(">OUTSIDE LIMITS</text>"), std::string::npos);
  EXPECT_NE(got.sheet.find(">leaves the limits in the burn</text>"), std::string::npos);
}

// A hostile sheet of millions of rows and notes still makes a page to print.
// The flight sheet's rows are the table's without a profile.
TEST(LoadSheet, RowsAndNotesStayBounded) {
  LoadSheet sheet(Wording{}, "dir", 0);
  sheet.beginFile(InputFile::kFlight);
  constexpr std::int64_t kItems = 400'000;
  LoadTotals totals;
  for (std::int64_t i = 1; i <= kItems; ++i) {
    ItemsSeen items;
    items.kind = i % 2 == 0 ? ItemsSeen::kFailed : ItemsSeen::kRead;
    items.first = i;
    items.last = i;
    items.item = {1.0, 2.0};
    totals.weight += 1.0;
    items.totals = totals;
    sheet.items(items);
    if (i % 2 == 0)
      sheet.note(NoteKind::kItemsNotRead, "FLIGHT.dat", {},
                 "item " + std::to_string(i) + " failed");
  }
  sheet.stop(InputFile::kFlight, {{}, "the file ends"});
  sheet.sheetTotals(InputFile::kFlight, totals);
  sheet.assessment(Assessment{});
  const std::string page = sheet.document("");
  EXPECT_LT(page.size(), 200'000u);
  // The first 50 ordinary items and the failed ones between them have rows of their own; from
  // there on, each ordinary item is a stretch of one, broken by the note of the failed one.
  EXPECT_NE(page.find("<tr><td>99</td><td>1.0</td><td>2.00</td><td>2.0</td><td>0.00</td><td "
                      "class=\"mark\"></td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("items 101 to 101 (1), not listed one by one"), std::string::npos);
  const std::int64_t firstHidden = 1 + LoadSheet::kMostRows;
  EXPECT_NE(page.find("items " + std::to_string(firstHidden) + " to 400000 (" +
                      std::to_string(kItems - firstHidden + 1) + ") in " +
                      std::to_string(kItems - LoadSheet::kMostRows) +
                      " more rows, not shown here (--json lists every item) \u2192 400000.0 lb"),
            std::string::npos);
  EXPECT_NE(page.find("<h2>Notes (200000)</h2>"), std::string::npos);
  EXPECT_NE(page.find("<p>and " + std::to_string(200'000 - LoadSheet::kMostNotes) +
                      " more notes, not kept here: the text report lists them all</p>"),
            std::string::npos);
  EXPECT_TRUE(wellFormed(page));
}

TEST(LoadSheet, InlinesTheChartScalable) {
  const struct {
    const char* label;
    std::string chart;
    std::string inlined;  // empty: no chart on the page
  } cases[] = {
      {"declaration and document type dropped",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg width=\"720\" viewBox=\"0 0 1 1\"></svg>",
       "<svg width=\"720\" viewBox=\"0 0 1 1\"></svg>"},
      {"not an SVG document", "<script>alert(1)</script>", ""},
      {"no chart", "", ""},
  };
  for (const auto& c : cases) {
    const std::string page = LoadSheet(Wording{}, "dir", 0).document(c.chart);
    if (c.inlined.empty()) {
      EXPECT_EQ(page.find("<figure"), std::string::npos) << c.label;
      EXPECT_EQ(page.find("<script"), std::string::npos) << c.label;
    } else {
      EXPECT_NE(page.find("<figure class=\"chart\">\n" + c.inlined + "</figure>"),
                std::string::npos)
          << c.label << "\n"
          << page;
    }
  }
}

}  // namespace
}  // namespace tolvane
