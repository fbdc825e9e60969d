#include "inspect/json_report.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "balance/limits.h"
#include "checks/planner.h"
#include "checks/rooms.h"
#include "inspect/inspect.h"
#include "inspect/reading.h"
#include "inspect/text_report.h"
#include "test_support.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::fileText;
using test::ScratchDir;
using Json = nlohmann::json;
using Pointer = Json::json_pointer;

const fs::path kSourceDir = TOLVANE_SOURCE_DIR;

struct Inspection {
  int status;
  std::string out;
};

Inspection inspect(InspectOptions options, bool json) {
  options.json = json;
  std::FILE* out = std::tmpfile();
  const int status = inspectDirectory(options, out, 0);
  const std::string text = fileText(out);
  std::fclose(out);
  return {status, text};
}

InspectOptions optionsFor(const fs::path& dir) {
  InspectOptions options;
  options.dir = dir.string();
  return options;
}

// The document, or a discarded value when the text is not one JSON document.
Json parsed(const std::string& text) { return Json::parse(text, nullptr, false); }

// The report of `options` as JSON, checked to be one document whose status is the text form's.
Json jsonReport(const InspectOptions& options) {
  const Inspection text = inspect(options, false);
  const Inspection json = inspect(options, true);
  EXPECT_EQ(json.status, text.status) << options.dir;
  const Json doc = parsed(json.out);
  EXPECT_FALSE(doc.is_discarded()) << json.out;
  if (doc.is_discarded()) return Json::object();
  EXPECT_EQ(doc.value("status", -1), json.status) << options.dir;
  return doc;
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The number at `at`, bit for bit; a value that is not finite is null, its text beside it.
void expectNumber(const Json& doc, const std::string& at, double expected,
                  const std::string& context = "") {
  const Pointer pointer(at);
  ASSERT_TRUE(doc.contains(pointer)) << context << " " << at;
  if (std::isfinite(expected)) {
    ASSERT_TRUE(doc[pointer].is_number_float()) << context << " " << at << ": " << doc[pointer];
    EXPECT_EQ(bits(doc[pointer].get<double>()), bits(expected))
        << context << " " << at << ": " << doc[pointer] << " for " << expected;
    EXPECT_FALSE(doc.contains(Pointer(at + "Text"))) << context << " " << at;
  } else {
    EXPECT_TRUE(doc[pointer].is_null()) << context << " " << at;
    const Pointer text(at + "Text");
    ASSERT_TRUE(doc.contains(text)) << context << " " << at;
    EXPECT_EQ(doc[text], std::isnan(expected) ? "nan"
                         : expected > 0       ? "inf"
                                              : "-inf")
        << context << " " << at;
  }
}

// The number at `at`, or the value its text names when it is not finite.
double valueAt(const Json& doc, const std::string& at) {
  const Json& value = doc[Pointer(at)];
  if (value.is_number()) return value.get<double>();
  const Json& text = doc[Pointer(at + "Text")];
  return text == "nan" ? std::nan("") : text == "inf" ? INFINITY : -INFINITY;
}

void expectTotals(const Json& doc, const std::string& at, const LoadTotals& totals,
                  const std::string& context) {
  expectNumber(doc, at + "/weight", totals.weight, context);
  expectNumber(doc, at + "/moment", totals.moment, context);
  expectNumber(doc, at + "/cg", totals.cg, context);
}

// What the library itself gives for the inputs in `dir`: the sheets as the text form reads them.
struct Computed {
  bool readWhole = false;
  SheetsRead read;
  Classification outcome;
};

Computed compute(const fs::path& dir) {
  Input inputs[] = {{kModelFileName, {}}, {kAircraftFileName, {}}, {kFlightFileName, {}}};
  for (Input& input : inputs) {
    EXPECT_TRUE(input.reader.open((dir / input.name).c_str())) << dir;
  }
  std::FILE* sink = std::tmpfile();
  TextReport text(sink, Wording{}, "");
  Computed computed;
  computed.readWhole = readInputs(inputs[0], inputs[1], inputs[2], text, computed.read);
  std::fclose(sink);
  computed.outcome = evaluateLoading(computed.read.envelope, computed.read.gross);
  return computed;
}

// Every fixture directory: those whose three inputs are regular files are compared bit for bit
// with the library's own computation; the rest (files missing, or made FIFOs and links by the
// end-to-end test) must still give one document with the text form's status.
TEST(JsonReport, FixturesMatchTheLibraryBitForBit) {
  std::vector<fs::path> dirs = {kSourceDir / "examples"};
  for (const fs::path& root : {kSourceDir / "examples", kSourceDir / "tests/e2e"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
      if (entry.is_directory()) dirs.push_back(entry.path());
    }
  }
  int compared = 0;
  for (const fs::path& dir : dirs) {
    Json doc = jsonReport(optionsFor(dir));
    const std::string name = dir.filename().string();
    bool regular = true;
    for (const char* file : {kModelFileName, kAircraftFileName, kFlightFileName}) {
      regular = regular && fs::is_regular_file(dir / file);
    }
    if (!regular) {
      EXPECT_FALSE(doc["errors"].empty()) << name;
      continue;
    }
    ++compared;
    const Computed c = compute(dir);
    ASSERT_TRUE(c.readWhole) << name;
    const CgEnvelope& e = c.read.envelope;
    for (const EnvelopeField& field : kEnvelopeFields) {
      expectNumber(doc, std::string("/model/envelope/") + field.name, e.*field.field, name);
    }
    expectTotals(doc, "/aircraft/empty", c.read.empty, name);
    expectTotals(doc, "/flight/gross", c.read.gross, name);
    expectTotals(doc, "/outcome", c.read.gross, name);
    const Margins margins = marginsOf(e.maxGrossWeight, c.read.gross, c.outcome);
    if (c.outcome.condition == LoadingCondition::OVER_GROSS) {
      // No limit is evaluated over gross: nothing plausible stands in for one.
      for (const char* at : {"/outcome/limits/fwd", "/outcome/limits/aft", "/outcome/margins/fwd",
                             "/outcome/margins/aft"}) {
        EXPECT_TRUE(doc[Pointer(at)].is_null()) << name << " " << at;
        EXPECT_FALSE(doc.contains(Pointer(std::string(at) + "Text"))) << name << " " << at;
      }
    } else {
      expectNumber(doc, "/outcome/limits/fwd", c.outcome.limits.fwd, name);
      expectNumber(doc, "/outcome/limits/aft", c.outcome.limits.aft, name);
      expectNumber(doc, "/outcome/margins/fwd", margins.fwd, name);
      expectNumber(doc, "/outcome/margins/aft", margins.aft, name);
    }
    expectNumber(doc, "/outcome/margins/weight", margins.weight, name);
    EXPECT_EQ(doc["outcome"]["condition"], conditionName(c.outcome.condition)) << name;
    EXPECT_EQ(doc["outcome"]["limits"]["evaluated"],
              c.outcome.condition != LoadingCondition::OVER_GROSS)
        << name;

    // Each item read in full, added up again from the numbers the document gives for it, lands
    // on the document's running totals: every number reads back to its double. A run of items
    // is the library's to add; the sheet's totals above check it.
    LoadTotals totals;
    for (const std::string sheet : {"/aircraft/items", "/flight/items"}) {
      if (sheet == "/flight/items") totals = c.read.empty;
      if (!doc.contains(Pointer(sheet))) continue;
      for (std::size_t i = 0; i < doc[Pointer(sheet)].size(); ++i) {
        const std::string at = sheet + "/" + std::to_string(i);
        if (doc[Pointer(at + "/kind")] == "read") {
          addItem(totals, {valueAt(doc, at + "/weight/value"), valueAt(doc, at + "/arm/value")});
          expectTotals(doc, at + "/totals", totals, name);
        } else {
          totals = {valueAt(doc, at + "/totals/weight"), valueAt(doc, at + "/totals/moment"),
                    valueAt(doc, at + "/totals/cg")};
        }
      }
    }
  }
  EXPECT_GE(compared, 20);
}

// Doubles whose shortest text is hard to find: each reads back bit for bit, and is written as
// std::to_chars writes it, with a point added where it would read as an integer.
TEST(JsonReport, NumbersAreTheShortestTextOfTheirDouble) {
  const struct {
    const char* file;  // as MODEL.dat gives it
    const char* json;  // as the document must give it
  } cases[] = {
      {"0.1", "0.1"},
      {"0.30000000000000004", "0.30000000000000004"},
      {"5e-324", "5e-324"},                                    // the least subnormal, 2^-1074
      {"4.9406564584124654e-324", "5e-324"},                   // the same, written long
      {"2.2250738585072014e-308", "2.2250738585072014e-308"},  // the least normal
      {"1.7976931348623157e308", "1.7976931348623157e+308"},   // the greatest
      {"1e23", "1e+23"},  // Grisu2 alone gives 9.999999999999999e+22
      {"-0", "-0.0"},     // keeps its sign: "-0" reads back as the integer 0
      {"1500", "1500.0"},
      {"123456789012345680000", "1.2345678901234568e+20"},  // shorter than "...0000.0"
      {"1e999", "null"},
      {"-1e999", "null"},
  };
  std::string model;
  for (const auto& c : cases) model += std::string(c.file) + "\n";
  const ScratchDir scratch(model, "0", "");
  const Inspection got = inspect(optionsFor(scratch.dir()), true);
  Json doc = parsed(got.out);
  ASSERT_FALSE(doc.is_discarded()) << got.out;
  const Json& numbers = doc["model"]["numbers"];
  ASSERT_EQ(numbers.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string file = cases[i].file;
    double expected = 0;
    std::from_chars(file.data(), file.data() + file.size(), expected);
    if (file.find("e999") != std::string::npos) expected = file[0] == '-' ? -INFINITY : INFINITY;
    std::string at = "/model/numbers/";
    at += std::to_string(i);
    expectNumber(doc, at + "/value", expected, file);
    std::string written = "\"text\":\"";
    written += file;
    written += "\",\"value\":";
    written += cases[i].json;
    EXPECT_NE(got.out.find(written), std::string::npos) << file;
  }
  // No item: the CG of no weight is not a number.
  expectNumber(doc, "/aircraft/empty/cg", std::nan(""));
}

// The example's files, as the README shows them.
const std::string kModel = test::readFile(kSourceDir / "examples" / "MODEL.dat");
const std::string kAircraft = test::readFile(kSourceDir / "examples" / "AIRCRAFT.dat");
const std::string kFlight = test::readFile(kSourceDir / "examples" / "FLIGHT.dat");

// Bytes a document must carry as text, whatever they are: it stays one valid document, the
// same status as the text, and strings that read back as they were (a byte that is not UTF-8
// as U+FFFD).
TEST(JsonReport, HostileInputsGiveOneValidDocument) {
  const struct {
    const char* label;
    std::string dir, model, aircraft, flight;
  } cases[] = {
      {"markup and quotes in the directory", "<script>alert(\"x\")", kModel, kAircraft, kFlight},
      {"backslashes and control bytes", "a\\b\x01\x1f\t\x7f", kModel, kAircraft, kFlight},
      {"bytes that are not UTF-8", "\xff\xfe\xc3(", kModel, kAircraft, kFlight},
      {"a sheet of them", "d", kModel, "2 <script> \"\\\x01\xff\n", "\xc3\x28 \"\\ </script>"},
      {"an envelope beyond the range, and a word", "d", "1500 1e999\n1950 -1e999\nnan 47",
       kAircraft, kFlight},
      {"NUL bytes", "d", std::string("1500\0 35", 8), std::string("1\0 2", 4), kFlight},
  };
  for (const auto& c : cases) {
    const ScratchDir scratch;
    const fs::path dir = scratch.subdir(c.dir);
    test::writeInputs(dir, c.model, c.aircraft, c.flight);
    Json doc = jsonReport(optionsFor(dir));
    std::string directory = dir.string();
    if (c.dir == "\xff\xfe\xc3(") {
      directory.replace(directory.size() - 4, 3, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    }
    EXPECT_EQ(doc["directory"], directory) << c.label;
    EXPECT_TRUE(doc.contains("model") && doc.contains("aircraft") && doc.contains("flight"))
        << c.label;
  }
}

// An error ends the facts wherever it comes, and the document is still whole: open errors
// before any fact, a read error in the middle of a sheet, and a report that cannot be written.
TEST(JsonReport, ErrorsStillGiveOneValidDocument) {
  const ScratchDir empty;
  Json doc = jsonReport(optionsFor(empty.dir()));
  EXPECT_FALSE(doc.contains("model"));
  EXPECT_EQ(doc["generator"]["name"], "tolvane-inspect");
  EXPECT_EQ(doc["schemaVersion"], 3);
  EXPECT_EQ(doc["errors"].size(), 3U);
  EXPECT_EQ(doc["errors"][0], "Error opening file: MODEL.dat for reading - abort!");
  EXPECT_EQ(doc["status"], kInspectFileError);

  // The aircraft sheet fails after its first item, as a failing disk does.
  Input model{"MODEL.dat", NumberReader(kModel)};
  Input aircraft{"AIRCRAFT.dat", NumberReader("3 1100 36.2 80 28", 7, true)};
  Input flight{"FLIGHT.dat", NumberReader(kFlight)};
  std::FILE* out = std::tmpfile();
  JsonReport report(out, Wording{}, "d");
  SheetsRead read;
  EXPECT_FALSE(readInputs(model, aircraft, flight, report, read));
  EXPECT_TRUE(report.finish(kInspectFileError));
  const std::string text = fileText(out);
  std::fclose(out);
  doc = parsed(text);
  ASSERT_FALSE(doc.is_discarded()) << text;
  EXPECT_EQ(doc["errors"], Json::array({"Error reading file: AIRCRAFT.dat - abort!"}));
  EXPECT_TRUE(doc.contains("aircraft") && !doc.contains("flight")) << text;
  EXPECT_FALSE(doc["aircraft"].contains("empty")) << text;
  EXPECT_FALSE(doc.contains("outcome")) << text;
  EXPECT_EQ(doc["status"], kInspectFileError);

  InspectOptions options = optionsFor(kSourceDir / "examples");
  options.json = true;
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(inspectDirectory(options, full, 0), kInspectFileError);
  std::fclose(full);
}

// Every item read is listed, however long the sheet; a run of failed or repeated items is one
// object however long; past kListedNotes, notes are counted.
TEST(JsonReport, EveryItemIsListedAndNotesAreBounded) {
  // Each "-" fails one item, with a note of its own: more notes than are listed.
  const std::int64_t pairs = JsonReport::kListedNotes + 5;
  std::string aircraft = std::to_string(2 * pairs) + "\n";
  for (std::int64_t i = 0; i < pairs; ++i) aircraft += "1 1 - ";
  const ScratchDir many(kModel, aircraft, kFlight);
  const InspectOptions options = optionsFor(many.dir());
  Json doc = jsonReport(options);
  const Json& items = doc["aircraft"]["items"];
  ASSERT_EQ(items.size(), static_cast<std::size_t>(2 * pairs));
  EXPECT_EQ(items[0]["kind"], "read");
  EXPECT_EQ(items[0]["item"], 1);
  EXPECT_EQ(items[1]["kind"], "failed");
  EXPECT_EQ(items[1]["first"], 2);
  EXPECT_EQ(items[1]["last"], 2);
  EXPECT_EQ(items.back()["totals"]["weight"], static_cast<double>(2 * pairs));
  const std::string text = inspect(options, false).out;
  std::size_t notes = 0;
  for (std::size_t at = text.find(": note: "); at != std::string::npos;
       at = text.find(": note: ", at + 1)) {
    // The notes the verdict repeats, indented, are counted where the reading made them.
    if (text[text.rfind('\n', at) + 1] != ' ') ++notes;
  }
  EXPECT_EQ(doc["notes"].size(), JsonReport::kListedNotes);
  EXPECT_EQ(doc["notesNotListed"], notes - JsonReport::kListedNotes);
  EXPECT_EQ(doc["notes"][0],
            Json({{"kind", "items-not-read"},
                  {"file", "AIRCRAFT.dat"},
                  {"line", 2},
                  {"column", 5},
                  {"text", "\"-\" is not a number: item 2 repeats the item before it"}}));

  // 2^31 - 1 items from two pairs: the rest is one object.
  const ScratchDir repeated(kModel, "2147483647 1100 36.2 80 28", kFlight);
  doc = jsonReport(optionsFor(repeated.dir()));
  const Json& run = doc["aircraft"]["items"];
  ASSERT_EQ(run.size(), 3U);
  EXPECT_EQ(run[2]["kind"], "repeated");
  EXPECT_EQ(run[2]["first"], 3);
  EXPECT_EQ(run[2]["last"], 2147483647);
  EXPECT_EQ(run[2]["weight"]["value"], 80.0);
  EXPECT_EQ(doc["aircraft"]["count"]["value"], 2147483647);
  expectTotals(doc, "/aircraft/items/2/totals", compute(repeated.dir()).read.empty, "repeated");
}

// The landing, its burn and the rooms, as the planner gives them; units and chord as chosen.
TEST(JsonReport, LandingAndRoomsAreThePlanners) {
  const struct {
    const char* label;
    std::string model, aircraft, flight;
    double burnWeight, burnArm, roomArm;
  } cases[] = {
      {"within all through", kModel, kAircraft, kFlight, 180, 48, 95},
      {"leaves in the middle, no room", "1000 30\n2500 30\n2500 30\n1000 40\n1500 40\n2500 50\n",
       "0", "2400 48\n", 1200, 58.5, 20},
  };
  for (const auto& c : cases) {
    const ScratchDir scratch(c.model, c.aircraft, c.flight);
    InspectOptions options = optionsFor(scratch.dir());
    options.asked.burns.push_back({c.burnWeight, c.burnArm, "", "", true});
    options.asked.roomArms = {c.roomArm};
    options.units = {"kg", "mm"};
    options.mac = Chord{25.9, 58.8};
    Json doc = jsonReport(options);
    const Computed computed = compute(scratch.dir());
    const Burn burn =
        planBurn(envelopeOf(computed.read.envelope), computed.read.gross, c.burnWeight, c.burnArm);
    expectTotals(doc, "/landing", burn.landing, c.label);
    EXPECT_EQ(doc["landing"]["condition"], conditionName(burn.landingOutcome.condition));
    EXPECT_EQ(doc["landing"]["takeoffWithin"], burn.takeoffWithin) << c.label;
    EXPECT_EQ(doc["landing"].contains("leaves"), burn.leaves.has_value()) << c.label;
    if (burn.leaves) {
      expectNumber(doc, "/landing/leaves/burnt", burn.leaves->burnt, c.label);
      EXPECT_EQ(doc["landing"]["leaves"]["condition"], conditionName(burn.leaves->condition));
    }
    // A room holds the landing after the burn and the burn itself too.
    RoomLimits limits;
    limits.envelope = envelopeOf(computed.read.envelope);
    limits.takeoff = computed.read.gross;
    limits.legs = {{c.burnWeight, c.burnArm}};
    StepBudget budget;
    const Room room = roomFor(limits, c.roomArm, nullptr, budget);
    const Json& got = doc["rooms"][0];
    EXPECT_EQ(got["within"], room.within) << c.label;
    EXPECT_EQ(got.contains("most"), room.most.has_value()) << c.label;
    if (room.most) {
      expectNumber(doc, "/rooms/0/most", static_cast<double>(*room.most) / 10, c.label);
    }
    EXPECT_EQ(got.contains("stoppedBy"), room.stoppedBy.has_value()) << c.label;
    EXPECT_EQ(got.value("cappedBy", ""), roomCapCode(room.cappedBy)) << c.label;
    EXPECT_EQ(doc["units"], Json({{"weight", "kg"}, {"arm", "mm"}, {"moment", "kg-mm"}}));
    expectNumber(doc, "/mac/leadingEdge", 25.9);
  }
}

// The JSON document, version 2: the three files as named members, the profile, its stations and
// every loading checked, and what made the document.
TEST(JsonReport, VersionTwoWithAProfile) {
  InspectOptions options = optionsFor(kSourceDir / "examples");
  options.asked.burns.push_back({30, 0, "gal", "", false});
  options.mac = Chord{25.9, 58.8};
  const Json doc = jsonReport(options);
  EXPECT_EQ(doc["schemaVersion"], 3);
  EXPECT_EQ(doc["generator"]["name"], "tolvane-inspect");
  EXPECT_EQ(doc["generator"]["version"], "4.1");
  for (const char* file : {"model", "aircraft", "flight"}) EXPECT_TRUE(doc.contains(file)) << file;
  EXPECT_FALSE(doc.contains("files"));
  EXPECT_EQ(doc["profile"]["registration"], "N4712T");
  EXPECT_EQ(doc["profile"]["maxZeroFuelWeight"], 2300.0);
  EXPECT_EQ(doc["stations"][2]["name"], "Fuel");
  EXPECT_EQ(doc["stations"][2]["fuel"]["volume"], 40.0);
  EXPECT_EQ(doc["flight"]["items"][2]["station"], "Fuel");
  const Json& loadings = doc["loadings"];
  for (const char* which : {"zeroFuel", "ramp", "takeoff", "landing"}) {
    ASSERT_TRUE(loadings.contains(which)) << which;
    EXPECT_EQ(loadings[which]["within"], true) << which;
    EXPECT_TRUE(loadings[which].contains("cgMac")) << which;
  }
  EXPECT_EQ(loadings["zeroFuel"]["weight"], 1520.0);
  EXPECT_EQ(loadings["ramp"]["againstEnvelope"], false);
  EXPECT_EQ(loadings["landing"]["weight"], 1580.0);
}

// Stations that share an arm are one entry, with the names the profile gives them; a combined
// limit is listed with its load, and names itself where it stops a room.
TEST(JsonReport, SharedStationsAndLimits) {
  const test::ScratchDir scratch(kModel, kAircraft, "170 37\n150 37\n100 95\n40 110\n");
  test::writeFile(scratch.dir() / "PROFILE.toml",
                  "[[station]]\nname = \"Pilot\"\narm = 37\nmax = 250\n"
                  "[[station]]\nname = \"Passenger\"\narm = 37\nmax = 250\n"
                  "[[station]]\nname = \"Baggage 1\"\narm = 95\nmax = 120\n"
                  "[[station]]\nname = \"Baggage 2\"\narm = 110\nmax = 50\n"
                  "[[limit]]\nname = \"Baggage\"\nstations = [\"Baggage 1\", \"Baggage 2\"]\n"
                  "max = 120\n");
  InspectOptions options = optionsFor(scratch.dir());
  options.asked.roomStations = {"Baggage 2"};
  const Json doc = jsonReport(options);
  EXPECT_EQ(doc["stations"][0]["name"], "Pilot + Passenger");
  EXPECT_EQ(doc["stations"][0]["stations"], Json({"Pilot", "Passenger"}));
  EXPECT_EQ(doc["stations"][0]["max"], 500.0);
  EXPECT_FALSE(doc["stations"][1].contains("stations"));
  EXPECT_EQ(doc["limits"], Json::parse(R"([{"name":"Baggage","stations":["Baggage 1","Baggage 2"],
      "max":120.0,"weight":140.0,"over":true}])"));
  EXPECT_EQ(doc["rooms"][0]["cappedBy"], "combined-limit");
  EXPECT_EQ(doc["rooms"][0]["capLimit"], "Baggage");
  EXPECT_EQ(doc["verdict"]["reasons"][0]["code"], "limit-over-max");
}

// Over gross, no limit is evaluated: the JSON says null, not a plausible number.
TEST(JsonReport, OverGrossLimitsAreNull) {
  const Json doc = jsonReport(optionsFor(kSourceDir / "examples" / "over_gross"));
  const Json& outcome = doc["outcome"];
  EXPECT_TRUE(outcome["limits"]["fwd"].is_null());
  EXPECT_TRUE(outcome["margins"]["aft"].is_null());
  EXPECT_EQ(outcome["limits"]["evaluated"], false);
  EXPECT_EQ(outcome["margins"]["weight"], -50.0);
}

// Every way back, smallest first: a station by name (an arm without stations), fuel with its
// volume, a move with where it goes, and a way no amount does with its reason; none within.
TEST(JsonReport, WaysBack) {
  const ScratchDir fuel(kModel, kAircraft, "170 37\n150 37\n300 48\n");
  test::writeFile(fuel.dir() / "PROFILE.toml",
                  test::readFile(kSourceDir / "examples" / "PROFILE.toml"));
  const Json ways = jsonReport(optionsFor(fuel.dir()))["waysBack"];
  ASSERT_EQ(ways.size(), 3U) << ways;
  EXPECT_EQ(ways[0], Json::parse(R"({"action":"offload","from":"Fuel","to":null,"weight":7.0,
      "volume":1.2,"unit":"gal","volumeWeight":7.2,"text":"off-load 1.2 gal (7.2 lb) of Fuel"})"));
  EXPECT_TRUE(ways[1]["weight"].is_null());
  EXPECT_EQ(ways[1]["reason"], "Fuel stays over its 50.0 gal usable");
  EXPECT_EQ(ways[2]["action"], "move");

  const ScratchDir arms(kModel, kAircraft, "400 37\n400 73\n300 48\n220 95\n");
  const Json atArms = jsonReport(optionsFor(arms.dir()))["waysBack"];
  ASSERT_FALSE(atArms.empty());
  EXPECT_EQ(atArms[0]["from"], Json::parse(R"({"arm":95.0})"));
  EXPECT_EQ(atArms[0]["weight"], 100.5);
  const Json& move = atArms[atArms.size() - 2];
  EXPECT_EQ(move["to"], Json::parse(R"({"arm":37.0})")) << atArms;

  EXPECT_EQ(jsonReport(optionsFor(kSourceDir / "examples"))["waysBack"], Json::array());
}

}  // namespace
}  // namespace tolvane
