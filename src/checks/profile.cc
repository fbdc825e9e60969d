#include "checks/profile.h"

#include <cmath>
#include <cstdint>
#include <string>

// toml++ in its form without exceptions, header only: its errors come back as values, as ours
// do, and no library built another way is linked.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include "checks/precision.h"
#include "checks/toml_guard.h"
#include "checks/utf8.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// The figures a fault quotes, as the report prints them.
std::string weightText(double value) { return formatFixed(value, 1); }
std::string armText(double value) { return formatFixed(value, 2); }

TextPlace placeOf(const toml::source_region& region) {
  return {region.begin.line > 0 ? region.begin.line : 1,
          region.begin.column > 0 ? region.begin.column : 1};
}

// How many faults of one profile are listed: a profile of a single huge array could otherwise
// give one per element, half a million notes from 1 MiB.
constexpr std::size_t kMostFaults = 100;

// The faults of one profile, with the names of what they are about: the first kMostFaults,
// and then the rest only counted, in one last fault that finish() adds.
class Faults {
 public:
  Faults(std::vector<ProfileFault>& faults, std::string_view file) : faults_(faults), file_(file) {}
  void add(const toml::source_region& where, std::string text) {
    add(placeOf(where), std::move(text));
  }
  void add(TextPlace place, std::string text) {
    if (faults_.size() < kMostFaults) {
      faults_.push_back({place, std::move(text)});
    } else if (notListed_++ == 0) {
      firstNotListed_ = place;
    }
  }
  void finish() {
    if (notListed_ == 0) return;
    faults_.push_back({firstNotListed_, "and " + std::to_string(notListed_) +
                                            (notListed_ == 1 ? " more fault" : " more faults") +
                                            " in " + std::string(file_) + " are not listed"});
  }

 private:
  std::vector<ProfileFault>& faults_;
  std::string_view file_;
  std::uint64_t notListed_ = 0;
  TextPlace firstNotListed_;  // where the first fault not listed is
};

// The number of `key`, an integer or a float, finite and, with `nonNegative`, not below 0;
// nothing, with a fault, otherwise.
constexpr double kLargestValue = 1e9;
// Texts are shown on every page and row: a long one or one with control characters is a slip.
constexpr std::size_t kLongestText = 100;
constexpr std::size_t kMostStations = 200;

std::optional<double> numberOf(const toml::node& node, const std::string& key, bool nonNegative,
                               Faults& faults) {
  const std::optional<double> value = node.value<double>();
  if (!node.is_number() || !value) {
    faults.add(node.source(), key + " is not a number");
    return std::nullopt;
  }
  if (!std::isfinite(*value)) {
    faults.add(node.source(), key + " is not a finite number");
    return std::nullopt;
  }
  if (nonNegative && *value < 0) {
    faults.add(node.source(), key + " is negative: " + weightText(*value));
    return std::nullopt;
  }
  // No aircraft weighs, holds or measures this much: a value past it is a slip, and would
  // overflow what is worked out from it.
  if (std::abs(*value) > kLargestValue) {
    faults.add(node.source(), key + " is beyond " + weightText(kLargestValue) + ": no aircraft's");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> textOf(const toml::node& node, const std::string& key, Faults& faults) {
  if (!node.is_string()) {
    faults.add(node.source(), key + " is not a text in quotes");
    return std::nullopt;
  }
  std::string text(node.as_string()->get());
  if (text.size() > kLongestText) {
    faults.add(node.source(), key + " is longer than " + std::to_string(kLongestText) + " bytes");
    return std::nullopt;
  }
  // C1 controls (U+0080 to U+009F) as well as C0 and DEL: a terminal acts on "\u009b" as on
  // ESC [, and a mark that sets which way text runs would turn round the numbers shown after
  // the name.
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = utf8At(text, at);
    const char32_t code = character.code;
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      faults.add(node.source(), key + " holds a control character");
      return std::nullopt;
    }
    if (turnsDirection(code)) {
      faults.add(node.source(), key + " holds a mark that turns the direction of text");
      return std::nullopt;
    }
    at += character.length;
  }
  return text;
}

void unknownKey(const toml::key& key, const std::string& where, Faults& faults) {
  faults.add(key.source(), "unknown key " + std::string(key.str()) + where);
}

std::optional<FuelSpec> fuelOf(const toml::node& node, Faults& faults) {
  const toml::table* table = node.as_table();
  if (table == nullptr) {
    faults.add(node.source(), "fuel is not a table, as fuel = { density = 6.0, unit = \"gal\" }");
    return std::nullopt;
  }
  FuelSpec fuel;
  bool haveDensity = false;
  bool haveUnit = false;
  for (auto&& [key, value] : *table) {
    const std::string name(key.str());
    if (name == "density") {
      std::optional<double> density = numberOf(value, "fuel density", true, faults);
      if (density && !(*density > 0)) {
        faults.add(value.source(), "fuel density is not above 0");
        density.reset();
      }
      if (density) fuel.density = *density;
      haveDensity = density.has_value();
    } else if (name == "unit") {
      const std::optional<std::string> unit = textOf(value, "fuel unit", faults);
      if (unit && *unit != "gal" && *unit != "L") {
        faults.add(value.source(), "fuel unit is \"gal\" (US) or \"L\", not \"" + *unit + "\"");
      } else if (unit) {
        fuel.unit = *unit;
        haveUnit = true;
      }
    } else if (name == "usable") {
      fuel.usable = numberOf(value, "fuel usable", true, faults);
    } else if (name == "taxi") {
      fuel.taxi = numberOf(value, "fuel taxi", true, faults);
    } else {
      unknownKey(key, " in fuel", faults);
    }
  }
  if (!haveDensity || !haveUnit) {
    faults.add(node.source(), "fuel needs a density and a unit (\"gal\" or \"L\")");
    return std::nullopt;
  }
  if (fuel.usable && fuel.taxi && *fuel.taxi > *fuel.usable) {
    faults.add(node.source(), "fuel taxi is more than its usable");
    return std::nullopt;
  }
  return fuel;
}

// Reads one station into `profile`. `full` is set once a station past kMostStations is left
// out, so that the fault is given once for all of them.
void readStation(const toml::node& node, Profile& profile, bool& full, Faults& faults) {
  const toml::table* table = node.as_table();
  if (table == nullptr) {
    faults.add(node.source(), "a station is not a table: write it as [[station]]");
    return;
  }
  Station station;
  station.place = placeOf(node.source());
  bool named = false;
  bool placed = false;
  bool sound = true;
  for (auto&& [key, value] : *table) {
    const std::string name(key.str());
    if (name == "name") {
      const std::optional<std::string> text = textOf(value, "name", faults);
      const bool armLike = text && readsAsArm(*text);
      if (armLike) {
        faults.add(value.source(), "station name \"" + *text +
                                       "\" begins with a digit, sign or point: the command line "
                                       "would read it as an arm; begin it with a letter");
      }
      named = text && !armLike && text->find_first_not_of(' ') != std::string::npos;
      if (named) station.name = *text;
    } else if (name == "arm") {
      const std::optional<double> arm = numberOf(value, "arm", false, faults);
      placed = arm.has_value();
      if (arm) station.arm = *arm;
    } else if (name == "max") {
      station.max = numberOf(value, "max", true, faults);
      sound = sound && station.max.has_value();
    } else if (name == "fuel") {
      station.fuel = fuelOf(value, faults);
      sound = sound && station.fuel.has_value();
    } else {
      unknownKey(key, " in a station", faults);
    }
  }
  if (!named || !placed) {
    const char* missing = named ? "an arm" : placed ? "a name" : "a name or an arm";
    faults.add(node.source(), std::string("a station without ") + missing + " is left out");
    return;
  }
  for (const Station& other : profile.stations) {
    if (other.name != station.name) continue;
    faults.add(node.source(), "two stations named " + station.name + "; the second is left out");
    return;
  }
  if (profile.stations.size() >= kMostStations) {
    if (!full) {
      faults.add(node.source(), "more than " + std::to_string(kMostStations) +
                                    " stations: this one and the rest are left out");
    }
    full = true;
    return;
  }
  if (stationAt(profile, station.arm) != nullptr) {
    faults.add(node.source(), "two stations at the arm " + armText(station.arm) + ": " +
                                  stationAt(profile, station.arm)->name + " and " + station.name +
                                  "; the second is left out");
    return;
  }
  // A station with a fault in its maximum or fuel still names its items; it checks nothing.
  if (!sound) {
    station.max.reset();
    station.fuel.reset();
  }
  profile.stations.push_back(std::move(station));
}

}  // namespace

ProfileRead parseProfile(std::string_view text, std::string_view name) {
  ProfileRead read;
  Faults faults(read.faults, name);
  if (const std::optional<TomlHazard> hazard = tomlHazard(text)) {
    faults.add(hazard->place, "the profile cannot be read, and is not used: \"" +
                                  hazard->character +
                                  "\" stands outside quotes; names and texts are written in "
                                  "quotes, keys in ASCII letters");
    return read;
  }
  toml::parse_result parsed = toml::parse(text, name);
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    faults.add(error.source(),
               "the profile cannot be read, and is not used: " + std::string(error.description()));
    return read;
  }
  Profile profile;
  const toml::table& table = parsed.table();
  // Stations first, in file order, whatever the order of the keys.
  if (const toml::node* stations = table.get("station")) {
    if (const toml::array* list = stations->as_array()) {
      bool full = false;
      for (const toml::node& station : *list) readStation(station, profile, full, faults);
    } else {
      faults.add(stations->source(), "station is not a list: write each as [[station]]");
    }
  }
  for (auto&& [key, value] : table) {
    const std::string field(key.str());
    if (field == "station") continue;
    if (field == "registration" || field == "type") {
      const std::optional<std::string> words = textOf(value, field, faults);
      if (words) (field == "type" ? profile.type : profile.registration) = *words;
    } else if (field == "units") {
      const std::optional<std::string> units = textOf(value, field, faults);
      if (!units) continue;
      if (const std::optional<Units> named = unitsNamed(*units)) {
        profile.units = named;
      } else {
        faults.add(value.source(), "units is \"lb,in\", \"kg,mm\", \"kg,cm\" or \"kg,m\"");
      }
    } else if (field == "mac") {
      const toml::table* mac = value.as_table();
      const toml::node* edge = mac != nullptr ? mac->get("leading_edge") : nullptr;
      const toml::node* length = mac != nullptr ? mac->get("length") : nullptr;
      if (edge == nullptr || length == nullptr || mac->size() != 2) {
        faults.add(value.source(), "mac is { leading_edge = 25.9, length = 58.8 }");
        continue;
      }
      const std::optional<double> leading = numberOf(*edge, "mac leading_edge", false, faults);
      const std::optional<double> chord = numberOf(*length, "mac length", true, faults);
      if (chord && !(*chord > 0)) faults.add(length->source(), "mac length is not above 0");
      if (leading && chord && *chord > 0) profile.mac = Chord{*leading, *chord};
    } else if (field == "max_ramp_weight") {
      profile.maxRampWeight = numberOf(value, field, true, faults);
    } else if (field == "max_landing_weight") {
      profile.maxLandingWeight = numberOf(value, field, true, faults);
    } else if (field == "max_zero_fuel_weight") {
      profile.maxZeroFuelWeight = numberOf(value, field, true, faults);
    } else {
      unknownKey(key, "", faults);
    }
  }
  faults.finish();
  read.profile = std::move(profile);
  return read;
}

bool readsAsArm(std::string_view name) {
  return !name.empty() &&
         std::string_view("0123456789+-.").find(name.front()) != std::string_view::npos;
}

double inFuelUnit(const FuelSpec& fuel, double volume, std::string_view unit) {
  constexpr double kLitresPerGallon = 3.785411784;
  if (unit == fuel.unit) return volume;
  return fuel.unit == "L" ? volume * kLitresPerGallon : volume / kLitresPerGallon;
}

double fuelVolume(const FuelSpec& fuel, double weight) { return weight / fuel.density; }

double rampVolume(const FuelSpec& fuel, double weight) {
  return fuelVolume(fuel, weight) + fuel.taxi.value_or(0.0);
}

bool fuelOverUsable(const FuelSpec& fuel, double weight) {
  if (!fuel.usable) return false;
  return moreAsPrinted(rampVolume(fuel, weight), *fuel.usable);
}

const Station* stationAt(const Profile& profile, double arm) {
  for (const Station& station : profile.stations) {
    if (station.arm == arm) return &station;
  }
  return nullptr;
}

}  // namespace tolvane
