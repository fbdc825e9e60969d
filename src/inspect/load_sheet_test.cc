#include "inspect/load_sheet.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
  options.asked.burn = burn;
  options.asked.burnWeight = burnWeight;
  options.asked.burnArm = burnArm;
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
      // The envelope in words and its corners.
      "<li>forward limit 35.00 in up to 1950.0 lb, then straight to 40.50 in at 2500.0 lb</li>",
      "<tr><td>1500.0</td><td>minimum gross</td><td>35.00</td><td>47.00</td></tr>",
      "<tr><td>1950.0</td><td>forward break</td><td>35.00</td><td>47.00</td></tr>",
      "<tr><td>2500.0</td><td>aft break, maximum gross</td><td>40.50</td><td>47.00</td></tr>",
      // The chart, inline, without the declaration of a file of its own.
      "<figure class=\"chart\">\n<svg xmlns=\"http://www.w3.org/2000/svg\"",
      // Every item with its moment, the count and where each sheet stopped.
      "<th>Weight (lb)</th><th>Arm (in)</th><th>Moment (lb-in)</th>",
      "count &quot;3&quot;: decimal, 3 items <span class=\"at\">AIRCRAFT.dat:1:1</span>",
      "<tr><td>1</td><td>1100.0</td><td>36.20</td><td>39820.0</td></tr>",
      "<tr><td>2</td><td>80.0</td><td>28.00</td><td>2240.0</td></tr>",
      "<tr><td>3</td><td>20.0</td><td>95.00</td><td>1900.0</td></tr>",
      // Each flight row names its station, fuel with its volume.
      "<tr><td>1 Front seats</td><td>170.0</td><td>37.00</td><td>6290.0</td></tr>",
      "<tr><td>2 Front seats</td><td>150.0</td><td>37.00</td><td>5550.0</td></tr>",
      "<tr><td>3 Fuel, 40.0 gal</td><td>240.0</td><td>48.00</td><td>11520.0</td></tr>",
      "stopped: the file ends <span class=\"at\">FLIGHT.dat:4:1</span>",
      // The totals.
      "<tr class=\"total\"><td>Empty aircraft</td><td>1200.0</td><td>36.63</td><td>43960.0</td>",
      "<tr class=\"total\"><td>Gross</td><td>1760.0</td><td>38.25</td><td>67320.0</td>",
      // The verdicts, coloured, and the rooms.
      ("<div class=\"box safe\"><h2>Outcome</h2><p>condition: <strong class=\"verdict\">within "
       "limits"),
      "<li>the CG is 3.25 in aft of the forward limit, 8.75 in forward of the aft limit</li>",
      "<h2>Landing (burn 180.0 lb at 48.00 in)</h2>",
      // The baggage area's placard stops the room before the envelope does.
      "<li>Room at Baggage area 1 (95.00 in): up to 120.0 lb can be added: the station&#39;s 120.0 "
      "lb maximum stops it",
      "<h2>Notes (0)</h2>",
      "<section class=\"sign\">\n<p>Pilot in command</p>\n<p>Signature</p>\n<p>Date</p>",
  };
  for (const char* part : parts) EXPECT_NE(page.find(part), std::string::npos) << part;
  EXPECT_EQ(page.find("<?xml"), std::string::npos);
  EXPECT_EQ(page.find("+01:00"), std::string::npos) << "a local time";
  EXPECT_TRUE(wellFormed(page));
  // The same facts give the same bytes.
  EXPECT_EQ(inspectWithSheet(options, 1797331669).sheet, page);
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
TEST(LoadSheet, RowsAndNotesStayBounded) {
  LoadSheet sheet(Wording{}, "dir", 0);
  sheet.beginFile(InputFile::kAircraft);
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
      sheet.note(NoteKind::kItemsNotRead, "AIRCRAFT.dat", {},
                 "item " + std::to_string(i) + " failed");
  }
  sheet.stop(InputFile::kAircraft, {{}, "all items are read"});
  sheet.sheetTotals(InputFile::kAircraft, totals);
  const std::string page = sheet.document("");
  EXPECT_LT(page.size(), 200'000u);
  // The first 50 ordinary items and the failed ones between them have rows of their own; from
  // there on, each ordinary item is a stretch of one, broken by the note of the failed one.
  EXPECT_NE(page.find("<tr><td>99</td><td>1.0</td><td>2.00</td><td>2.0</td></tr>"),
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
