/*
 * Turns the command line into one InspectOptions, or into a one-line error and no options.
 * parseOptions walks the arguments once, from left to right, and the first bad one ends the walk.
 * Numbers go through numberOf, which accepts a text only when the whole of it is one number;
 * parseBurn and twoNumbers split their text first and hand it the pieces. Rules that tie two
 * options together wait until the walk is over, because options may come in any order. The text of
 * the usage line and of --help stands here too, apart from the code that does the parsing.
 */
#include "inspect/options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "balance/number_reader.h"
#include "checks/nearest.h"
#include "inspect/output_file.h"
#include "inspect/page_template.h"

namespace tolvane {

// Adjacent literals join into one string without anything between them, so each piece carries its
// own trailing space where one is needed.
const char* const kInspectUsageLine =
    "usage: tolvane-inspect [--svg FILE] [--html FILE] [--page FILE] [--json] [--burn "
    "WEIGHT@ARM|AMOUNT@NAME] "
    "[--room ARM|NAME]... [--category NAME] [--units W,A] [--mac LEMAC,LENGTH] [--profile FILE] "
    "[--load FILE [--write-flight FILE]] [--version] [--] [DIR]\n";

const char* const kInspectHelp =
    "Shows how tolvane reads MODEL.dat, AIRCRAFT.dat and FLIGHT.dat in DIR (default: the\n"
    "current directory), with a FILE:LINE:COLUMN note at every surprising point, and the\n"
    "outcome with its margins.\n"
    "\n"
    "  --svg FILE         also chart the envelope and the loading as SVG (never over an\n"
    "                     input file):                    --svg chart.svg\n"
    "  --html FILE        also write the load sheet: one page to print, sign and keep, with\n"
    "                     every item, the chart and the verdict:  --html sheet.html\n"
    "  --page FILE        also write the what-if page: one HTML file holding the files and\n"
    "                     the program, to change the loading and see the verdict at once,\n"
    "                     offline, and take FLIGHT.dat away:  --page n4712t.html\n"
    "  --json             the same facts as one JSON document on standard output, instead\n"
    "                     of this text (see tolvane-inspect(1) for its fields)\n"
    "  --burn WEIGHT@ARM  the landing after burning WEIGHT at ARM, and whether the loading\n"
    "                     stays within limits all through the burn:   --burn 180@48\n"
    "                     at a station of the profile by name, fuel by volume (gal or L;\n"
    "                     without a name, the one fuel station):  --burn 60@Fuel,\n"
    "                     --burn 30gal@Fuel, --burn 110L; given again, the next leg of\n"
    "                     a plan:  --burn 20gal@Mains --burn 10gal@Aux\n"
    "  --room ARM         the most weight that can still be added at ARM, and which limit\n"
    "                     stops it (repeatable):          --room 95 --room 140\n"
    "                     or at a station of the profile:  --room \"Baggage area 1\"\n"
    "  --category NAME    the profile's envelope to fly (default: its first), the others\n"
    "                     reported beside it:             --category Utility\n"
    "  --units W,A        the labels of weights and arms: lb,in (the default), kg,mm,\n"
    "                     kg,cm or kg,m; the numbers stay the files' own:  --units kg,mm\n"
    "  --mac LEMAC,LENGTH also show CGs in percent of the mean aerodynamic chord that\n"
    "                     begins at LEMAC:                --mac 25.9,58.8\n"
    "  --profile FILE     the aircraft's profile (stations, maximums, fuel), instead of\n"
    "                     DIR's PROFILE.toml:                --profile n4712t.toml\n"
    "  --load FILE        the loading by station name, instead of FLIGHT.dat: each\n"
    "                     station of the profile with its weights, fuel by its volume\n"
    "                     at the ramp (\"Fuel\" = \"53 gal\"), less the taxi allowance\n"
    "  --write-flight FILE  also write the FLIGHT.dat that the loading makes, for\n"
    "                     tolvane (never over another input):  --write-flight FLIGHT.dat\n"
    "  --version          print the version and exit\n"
    "  --                 ends the options, so DIR may begin with -\n"
    "\n"
    "Numbers are read as tolvane reads them, so a weight typed here and in FLIGHT.dat is\n"
    "the same. The report begins with the verdict; the exit status is its: 0 WITHIN\n"
    "LIMITS, 1 CHECK INPUT, 3 OUTSIDE LIMITS; 2 a file could not be opened, read or written\n"
    "(the report included), 64 a bad command line. An option's value may follow an = sign.\n";

namespace {

// The whole of `text` as one number, as tolvane reads it from a file; nothing otherwise.
std::optional<double> numberOf(std::string_view text) {
  // An empty text has no front() to look at, so that test must come first. Leading white space is
  // refused here, before the reader is given the text.
  if (text.empty() || isFormatSpace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  NumberReader reader(text);
  const std::optional<double> value = reader.readDouble();
  // A number followed by anything else is refused: the reader must have stopped exactly at the
  // end, so "12x" is nothing rather than 12.
  if (!value || reader.offset() != text.size()) return std::nullopt;
  return value;
}

// A value as an error line quotes it: one line whatever it holds.
std::string quoted(const std::string& value) {
  // Each byte goes through printable on its own, so a line break in an argument cannot split the
  // error, which is promised to be one line.
  std::string text = "\"";
  for (const char c : value) text += printable(c);
  return text + "\"";
}

// "A<separator>B" as two numbers.
bool twoNumbers(std::string_view text, char separator, double& first, double& second) {
  // The split is at the first separator. In "25.9,58.8,1" the second piece is "58.8,1", which is
  // not one number, so a third value is refused rather than dropped.
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  const std::optional<double> a = numberOf(text.substr(0, at));
  const std::optional<double> b = numberOf(text.substr(at + 1));
  if (!a || !b) return false;
  // The results are written after both pieces have been read, so a failure leaves the caller's
  // values untouched.
  first = *a;
  second = *b;
  return true;
}

// Whether `text` begins as a number does: a text like "1,5" is a mistyped number, not a name.
// "180@48", "30gal", "30gal@48", "110L@Fuel", "60@Fuel": the weight or volume, and the arm or
// the station's name.
bool parseBurn(std::string_view text, AskedBurn& burn) {
  // Traced for "110L@Fuel": the amount is "110L", the unit L is taken off it, 110 becomes the
  // weight field, and "Fuel", being no number, becomes the station. With a unit given, the weight
  // field therefore holds a volume. On failure the burn may be half filled, so the caller must
  // drop it.
  const std::size_t at = text.find('@');
  // Without an @, `at` is npos and substr takes the whole text, so "30gal" is all amount.
  std::string_view amount = text.substr(0, at);
  for (const char* unit : {"gal", "L"}) {
    const std::string_view suffix(unit);
    // The amount must be longer than the unit, so a bare "gal" keeps its letters and is then
    // refused as no number.
    if (amount.size() > suffix.size() && amount.substr(amount.size() - suffix.size()) == suffix) {
      burn.volumeUnit = unit;
      amount.remove_suffix(suffix.size());
      break;
    }
  }
  const std::optional<double> weight = numberOf(amount);
  // Written as !(x >= 0) so that a NaN, for which every comparison is false, is refused along with
  // negative weights. Zero is allowed.
  if (!weight || !(*weight >= 0) || !std::isfinite(*weight)) return false;
  burn.weight = *weight;
  if (at == std::string_view::npos) {
    // With no place given, a volume is accepted and a plain weight is not: "30gal" passes, "60"
    // fails.
    burn.placed = false;
    return !burn.volumeUnit.empty();
  }
  const std::string_view where = text.substr(at + 1);
  // A number is tried before a name, so a station whose name is itself a number cannot be reached
  // by that name; the text is taken as an arm.
  if (const std::optional<double> arm = numberOf(where)) {
    burn.arm = *arm;
    return std::isfinite(*arm);
  }
  // "180@" has nothing after the @ and is refused, as is a text that starts like a number but is
  // not one, rather than being looked up as a station later.
  if (where.empty() || readsAsArm(where)) return false;
  burn.station = std::string(where);
  return true;
}

bool isDirectory(const std::string& path) {
  // A failed stat counts as "not a directory": an output file usually does not exist yet, and that
  // must not be an error here. stat follows symbolic links, so a link to a directory counts as
  // one.
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The option a mistyped one most likely meant ("--brun": "--burn"), by the fewest letters
// changed, added, dropped or swapped; empty when none is close.
std::string nearestOption(const std::string& typed) {
  static constexpr const char* kOptions[] = {
      "--svg",  "--html",    "--json",    "--burn", "--room",         "--mac",      "--units",
      "--help", "--version", "--profile", "--load", "--write-flight", "--category", "--page"};
  std::string nearest;
  std::size_t best = 3;  // more changes than this is another word
  for (const char* option : kOptions) {
    const std::string known(option);
    const std::size_t distance = editDistance(typed, known);
    // Strictly less, so of two options equally near the one earlier in the list is suggested.
    // Starting from 3, a distance of 1 or 2 is close enough and 3 is not.
    if (distance < best) {
      best = distance;
      nearest = known;
    }
  }
  return nearest;
}

}  // namespace

// Neither --help nor --version ends the walk, so a bad argument after them still makes the whole
// command line bad. `error` is written on failure and otherwise left as it was.
std::optional<InspectOptions> parseOptions(int argc, const char* const* argv, std::string& error) {
  InspectOptions options;
  bool haveDir = false;
  bool optionsEnd = false;
  // Sets the error and gives back nullopt, so that `return bad(...)` does both in one statement.
  const auto bad = [&error](const std::string& reason) {
    error = "tolvane-inspect: " + reason + " (see --help)\n";
    return std::nullopt;
  };
  // Starts at 1 to pass over the program's name. The body moves `i` once more when an option takes
  // its value from the next argument.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The test for an empty argument must come before arg[0] is compared; an empty one is then
    // treated as a DIR and refused below. A lone "-" is not a DIR unless "--" came before it.
    if (optionsEnd || arg.empty() || arg[0] != '-') {
      // A flag, not a comparison with the default ".", so that giving "." and then another DIR is
      // still noticed.
      if (haveDir) return bad("more than one DIR: " + quoted(arg));
      // An empty name would make the inputs "/MODEL.dat" and so on: the root directory's.
      if (arg.empty()) return bad("DIR is empty; the current directory is .");
      options.dir = arg;
      haveDir = true;
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--json") {
      options.json = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    // "--burn=180@48" as "--burn 180@48", as most programs take it.
    std::optional<std::string> joined;
    // The first = splits, so "--load=a=b.toml" has the value "a=b.toml". The options without a
    // value were compared whole above, so "--json=1" did not match there and is refused below.
    if (const std::size_t equals = arg.find('=');
        arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      joined = arg.substr(equals + 1);
      arg.resize(equals);
    }
    // An option that takes a value must be named here, in the usage and help texts, in
    // nearestOption's list, and have its own branch below. Without a branch it would fall into the
    // last else and be read as --mac.
    const bool takesValue = arg == "--svg" || arg == "--html" || arg == "--page" ||
                            arg == "--burn" || arg == "--room" || arg == "--units" ||
                            arg == "--mac" || arg == "--profile" || arg == "--load" ||
                            arg == "--write-flight" || arg == "--category";
    if (!takesValue) {
      if (joined && (arg == "--json" || arg == "--help" || arg == "--version")) {
        return bad(arg + " takes no value");
      }
      const std::string near = nearestOption(arg);
      return bad("unknown option " + quoted(arg) +
                 (near.empty() ? std::string() : ": did you mean " + near + "?"));
    }
    // "--burn=" has a value, an empty one, so it passes this test and is left to the option's own
    // check.
    if (!joined && i + 1 >= argc) return bad(arg + " needs a value");
    // The next argument is taken whatever it begins with, so that a negative arm such as -5 can
    // follow --room.
    const std::string value = joined ? *joined : argv[++i];
    if (arg == "--burn" || arg == "--category" || arg == "--units" || arg == "--mac") {
      // Kept as separate option and value even when typed with =, so "--burn=180@48" becomes
      // "--burn", "180@48". Repeats stay in the order given. It is stored before the value is
      // checked, which does no harm: a bad value returns without any options.
      options.pageArgs.insert(options.pageArgs.end(), {arg, value});
    }
    if (arg == "--svg") {
      // An empty chart name would write nothing, and say nothing of it.
      if (value.empty() || !options.svgPath.empty()) return bad("--svg needs one FILE name");
      // Asked now, while nothing has been computed, instead of failing when the chart is to be
      // written.
      if (isDirectory(value)) return bad(quoted(value) + " is a directory: --svg needs a FILE");
      options.svgPath = value;
    } else if (arg == "--html") {
      if (value.empty() || !options.htmlPath.empty()) return bad("--html needs one FILE name");
      // Refused before reading, not after a whole report.
      if (isDirectory(value)) return bad(quoted(value) + " is a directory: --html needs a FILE");
      options.htmlPath = value;
    } else if (arg == "--page") {
      if (value.empty() || !options.pagePath.empty()) return bad("--page needs one FILE name");
      if (isDirectory(value)) return bad(quoted(value) + " is a directory: --page needs a FILE");
      // The page holds the engine, which only make page builds into the program.
      if (pageTemplate().empty()) {
        // Refused while parsing, so that a program without the page says so instead of writing an
        // empty one.
        return bad("this tolvane-inspect was built without the page: make page builds it with it");
      }
      options.pagePath = value;
    } else if (arg == "--profile") {
      if (value.empty() || !options.profilePath.empty()) {
        return bad("--profile needs one FILE name");
      }
      options.profilePath = value;
    } else if (arg == "--category") {
      if (value.empty() || !options.asked.category.empty()) {
        return bad("--category needs one envelope's NAME");
      }
      options.asked.category = value;
    } else if (arg == "--load") {
      if (value.empty() || !options.loadPath.empty()) return bad("--load needs one FILE name");
      options.loadPath = value;
    } else if (arg == "--write-flight") {
      if (value.empty() || !options.flightPath.empty()) {
        return bad("--write-flight needs one FILE name");
      }
      if (isDirectory(value)) {
        return bad(quoted(value) + " is a directory: --write-flight needs a FILE");
      }
      options.flightPath = value;
    } else if (arg == "--burn") {
      // Given again, a burn is the next leg of the plan: mains, then auxiliary.
      if (options.asked.burns.size() >= kMostBurns) {
        // Tested before the new burn is added: with 20 legs held, the 21st is refused.
        return bad("--burn given more than " + std::to_string(kMostBurns) +
                   " times: no flight has so many legs");
      }
      AskedBurn burn;
      if (!parseBurn(value, burn)) {
        return bad(
            "--burn needs WEIGHT@ARM, a weight of 0 or more and a finite arm, as --burn "
            "180@48, or a volume of fuel (gal or L) at a station of the profile, as --burn "
            "30gal or --burn 110L@Fuel: " +
            quoted(value));
      }
      options.asked.burns.push_back(burn);
    } else if (arg == "--room") {
      // An endless arm is no station: nothing added there is a weight at a place. A text that
      // is no number names a station of the profile.
      const std::optional<double> arm = numberOf(value);
      if (arm && !std::isfinite(*arm)) {
        return bad("--room needs a finite ARM, as --room 95: " + quoted(value));
      }
      // Three cases: a whole number is an arm, a text that merely starts like one is refused, and
      // the rest is a station's name. Whether the profile has that station is not checked here.
      if (!arm && !readsAsArm(value)) {
        options.asked.roomStations.push_back(value);
        continue;
      }
      if (!arm) return bad("--room needs a finite ARM or a station's name: " + quoted(value));
      options.asked.roomArms.push_back(*arm);
    } else if (arg == "--units") {
      const std::optional<Units> units = unitsNamed(value);
      if (!units) return bad(std::string("--units is ") + kUnitsList + ": " + quoted(value));
      // Given again, the last --units wins, unlike the file options, where a second one is
      // refused.
      options.units = *units;
      options.unitsGiven = true;
    } else {
      // This is --mac, the one option left. The chord may begin at any finite arm, zero or
      // negative included, but a percentage of it needs a length above 0; !(length > 0) also
      // refuses a NaN.
      Chord chord;
      if (!twoNumbers(value, ',', chord.leadingEdge, chord.length) ||
          !std::isfinite(chord.leadingEdge) || !(chord.length > 0) ||
          !std::isfinite(chord.length)) {
        return bad("--mac needs LEMAC,LENGTH, a length above 0, as --mac 25.9,58.8: " +
                   quoted(value));
      }
      options.mac = chord;
    }
  }
  // Both written to one file, the chart would be lost without a word: compared as files, so
  // that "a.svg" and "./a.svg" are one.
  if (!options.svgPath.empty() && !options.htmlPath.empty() &&
      sameOutputFile(options.svgPath, options.htmlPath)) {
    return bad("--svg and --html name the same FILE: " + quoted(options.svgPath));
  }
  // Pointers, so the pairs do not copy the paths, each with the name its error uses. An empty path
  // means that output was not asked for and is skipped. With the check above and the loop below,
  // all six pairings of the four output files are compared.
  for (const auto& [other, name] :
       {std::pair{&options.svgPath, "--svg"}, std::pair{&options.htmlPath, "--html"}}) {
    if (!options.flightPath.empty() && !other->empty() &&
        sameOutputFile(options.flightPath, *other)) {
      return bad(std::string("--write-flight and ") + name +
                 " name the same FILE: " + quoted(options.flightPath));
    }
  }
  for (const auto& [other, name] :
       {std::pair{&options.svgPath, "--svg"}, std::pair{&options.htmlPath, "--html"},
        std::pair{&options.flightPath, "--write-flight"}}) {
    if (!options.pagePath.empty() && !other->empty() && sameOutputFile(options.pagePath, *other)) {
      return bad(std::string("--page and ") + name +
                 " name the same FILE: " + quoted(options.pagePath));
    }
  }
  // Without a loading there is no sheet to write: FLIGHT.dat is already the one tolvane reads.
  if (!options.flightPath.empty() && options.loadPath.empty()) {
    // Tested after the walk, so --load may come before or after --write-flight.
    return bad("--write-flight needs --load: it writes the flight sheet that a load file makes");
  }
  return options;
}

}  // namespace tolvane
