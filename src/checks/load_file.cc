#include "checks/load_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "balance/number_reader.h"
#include "checks/nearest.h"
#include "checks/request.h"
#include "checks/toml_guard.h"
#include "checks/toml_read.h"
#include "checks/utf8.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// How much of a name a fault quotes: a key may be as long as the file.
constexpr std::size_t kLongestNameShown = 100;

// The faults of this file, the first kMostFaults listed.
using Faults = BoundedFaults<LoadFault>;

// A name or text as a fault quotes it: cut after kLongestNameShown bytes, and with control
// characters, marks that turn the direction of text and bytes that are not UTF-8 written as
// escapes, so that the error line shows what was typed and a terminal acts on none of it.
std::string quoted(std::string_view name) {
  std::string text = "\"";
  for (std::size_t at = 0; at < name.size();) {
    if (at >= kLongestNameShown) {
      text += "...";
      break;
    }
    const Utf8Character character = utf8At(name, at);
    const char32_t code = character.code;
    char escape[12];
    if (!character.wellFormed) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
      text += escape;
    } else if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || turnsDirection(code)) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
      text += escape;
    } else {
      text += name.substr(at, character.length);
    }
    at += character.length;
  }
  return text + "\"";
}

std::string figure(double value) { return formatFixed(value, 1); }

// The weight `node` gives at `station`: a finite number of 0 or more; nothing, with a fault,
// otherwise.
std::optional<double> weightIn(const toml::node& node, const Station& station, Faults& faults) {
  const std::optional<double> weight = node.is_number() ? node.value<double>() : std::nullopt;
  if (!weight) {
    faults.add(node.source(), quoted(station.name) +
                                  " is not given a weight: a weight is a number, as 170, " +
                                  "and several at one station a list, as [190, 170]");
    return std::nullopt;
  }
  if (!std::isfinite(*weight) || *weight < 0) {
    faults.add(node.source(), quoted(station.name) + ": the weight " + figure(*weight) +
                                  " is not a finite number of 0 or more");
    return std::nullopt;
  }
  return weight;
}

// `text` without the blanks and tabs around it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A volume of fuel as written, "53 gal" or "200 L", in its unit.
struct Volume {
  double amount = 0.0;
  std::string_view unit;
};

// The volume `text` gives; nothing, with a fault at `node`, unless it is a finite number of 0
// or more, read as tolvane reads a number, and "gal" or "L".
std::optional<Volume> volumeIn(const toml::node& node, std::string_view text,
                               const Station& station, Faults& faults) {
  std::string_view amount = trimmed(text);
  Volume volume;
  for (const std::string_view unit : {std::string_view("gal"), std::string_view("L")}) {
    if (amount.size() > unit.size() && amount.substr(amount.size() - unit.size()) == unit) {
      volume.unit = unit;
      amount = trimmed(amount.substr(0, amount.size() - unit.size()));
      break;
    }
  }
  std::optional<double> value;
  if (!volume.unit.empty() && !amount.empty()) {
    NumberReader reader(amount);
    value = reader.readDouble();
    if (reader.offset() != amount.size()) value.reset();
  }
  if (!value) {
    // A decimal comma, as many flight manuals print one: say what it most likely is.
    std::string hint;
    if (const std::size_t comma = amount.find(','); comma != std::string_view::npos) {
      std::string pointed(amount);
      pointed[comma] = '.';
      hint = "; hint: a decimal comma? write it with a point: \"" + pointed + " " +
             std::string(volume.unit.empty() ? "gal" : volume.unit) + "\"";
    }
    faults.add(node.source(), quoted(station.name) + ": " + quoted(text) +
                                  " is not a volume of fuel: give it in gal or L, as \"53 gal\" "
                                  "or \"200 L\", or the weight at the ramp as a number, as 318" +
                                  hint);
    return std::nullopt;
  }
  if (!std::isfinite(*value) || *value < 0) {
    faults.add(node.source(), quoted(station.name) + ": the volume " + quoted(text) +
                                  " is not a finite number of 0 or more");
    return std::nullopt;
  }
  volume.amount = *value;
  return volume;
}

// The items `node` gives at a station without fuel: one weight, or a list of them.
void addWeights(const Station& station, const toml::node& node, std::string& sheet,
                Faults& faults) {
  const auto add = [&](const toml::node& one) {
    if (one.is_string()) {
      faults.add(one.source(), quoted(station.name) +
                                   " holds no fuel: a volume is for a fuel station; give the "
                                   "weight as a number, as 170");
      return;
    }
    if (const std::optional<double> weight = weightIn(one, station, faults)) {
      sheet += shortestFigure(*weight) + " " + shortestFigure(station.arm) + "\n";
    }
  };
  if (const toml::array* list = node.as_array()) {
    for (const toml::node& one : *list) add(one);
  } else {
    add(node);
  }
}

// The takeoff fuel that `node` gives at a fuel station, by its volume or weight at the ramp,
// with the taxi allowance taken off and written to the tenth: the sheet holds the figure a
// pilot writes, and inspect reads that figure back as tolvane will.
void addFuel(const Station& station, const toml::node& node, std::string& sheet, Faults& faults) {
  const FuelSpec& fuel = *station.fuel;
  if (node.is_array()) {
    faults.add(node.source(), quoted(station.name) +
                                  " takes one figure at the ramp, as \"53 gal\" or 318, not a "
                                  "list: its taxi allowance comes off it once");
    return;
  }
  const double taxi = fuel.taxi.value_or(0.0);
  double takeoff = 0.0;
  std::string ramp;  // the ramp figure and the allowance, as a fault would quote them
  if (const std::optional<std::string> text = node.value<std::string>()) {
    const std::optional<Volume> volume = volumeIn(node, *text, station, faults);
    if (!volume) return;
    const double atRamp = inFuelUnit(fuel, volume->amount, volume->unit);
    takeoff = (atRamp - taxi) * fuel.density;
    ramp = figure(atRamp) + " " + fuel.unit +
           " at the ramp is less than the taxi "
           "allowance, " +
           figure(taxi) + " " + fuel.unit;
  } else {
    const std::optional<double> weight = weightIn(node, station, faults);
    if (!weight) return;
    const double taxiWeight = taxi * fuel.density;
    takeoff = *weight - taxiWeight;
    ramp = "the weight " + figure(*weight) + " at the ramp is less than the taxi allowance, " +
           figure(taxiWeight) + " (" + figure(taxi) + " " + fuel.unit + ")";
  }
  std::string written = figure(takeoff);
  // Fuel at the ramp within a twentieth of the allowance leaves none for takeoff, not "-0.0".
  if (written == "-0.0") written = "0.0";
  if (written.front() == '-') {
    faults.add(node.source(), quoted(station.name) + ": " + ramp);
    return;
  }
  sheet += written + " " + shortestFigure(station.arm) + "\n";
}

// The fault for a key that names no station: the names there are, and the nearest of them when
// it is near enough to be a slip (no more edits than half the longer name).
std::string noSuchStation(std::string_view name, const Profile& profile) {
  std::string text = quoted(name) + " is no station of the profile";
  if (profile.stations.empty()) return text + ", which has no stations";
  std::vector<std::string> names;
  for (const Station& station : profile.stations) names.push_back(station.name);
  const std::string* nearest = nearestName(name, names);
  text += nearest != nullptr ? ": did you mean " + quoted(*nearest) + "?" : std::string(".");
  text += " Its stations are ";
  for (const Station& station : profile.stations) {
    if (&station != &profile.stations.front()) text += ", ";
    text += quoted(station.name);
  }
  return text;
}

}  // namespace

std::string shortestFigure(double value) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

LoadFileRead readLoadFile(std::string_view text, std::string_view name, const Profile& profile) {
  LoadFileRead read;
  Faults faults(read.faults, name);
  if (const std::optional<TomlHazard> hazard = tomlHazard(text)) {
    faults.add(hazard->place, "the load file cannot be read: \"" + hazard->character +
                                  "\" stands outside quotes; station names are written in "
                                  "quotes, as \"Front seats\" = 170");
    return read;
  }
  toml::parse_result parsed = toml::parse(text, name);
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    faults.add(error.source(), "the load file cannot be read: " + std::string(error.description()));
    return read;
  }
  // The sheet lists the stations in the load file's order, whatever the order of the keys.
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  for (auto&& [key, node] : parsed.table()) entries.emplace_back(&key, &node);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const toml::source_position& first = a.first->source().begin;
    const toml::source_position& second = b.first->source().begin;
    return first.line != second.line ? first.line < second.line : first.column < second.column;
  });
  std::string sheet;
  for (const auto& [key, node] : entries) {
    const std::string stationName(key->str());
    const Station* station = stationNamed(&profile, stationName);
    if (station == nullptr) {
      faults.add(key->source(), noSuchStation(stationName, profile));
    } else if (station->fuel) {
      addFuel(*station, *node, sheet, faults);
    } else {
      addWeights(*station, *node, sheet, faults);
    }
  }
  faults.finish();
  if (read.faults.empty()) read.flightSheet = std::move(sheet);
  return read;
}

}  // namespace tolvane
