#include "checks/profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "checks/precision.h"
#include "checks/toml_guard.h"
#include "checks/toml_read.h"
#include "checks/utf8.h"
#include "report/number_format.h"

namespace tolvane {
namespace {

// The figures a fault quotes, as the report prints them.
std::string weightText(double value) { return formatFixed(value, 1); }
std::string armText(double value) { return formatFixed(value, 2); }

// The faults of this file, the first kMostFaults listed.
using Faults = BoundedFaults<ProfileFault>;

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

// The maximum weights for the loadings other than takeoff, which the aircraft and each of its
// envelopes give with the same keys: `field` read into `holder`'s maximum of that name. The
// maximum it was read into (empty after a fault); nothing when `field` names none of them.
template <typename Holder>
const std::optional<double>* readMaxWeight(const std::string& field, const toml::node& value,
                                           Holder& holder, Faults& faults) {
  std::optional<double>* maximum = field == "max_ramp_weight"        ? &holder.maxRampWeight
                                   : field == "max_landing_weight"   ? &holder.maxLandingWeight
                                   : field == "max_zero_fuel_weight" ? &holder.maxZeroFuelWeight
                                                                     : nullptr;
  if (maximum != nullptr) *maximum = numberOf(value, field, true, faults);
  return maximum;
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

// A station as the profile gives it, before those at one arm are made one.
struct Written {
  Station station;
  bool sound = true;  // no fault in its maximum or fuel
};

// Reads one station into `written`. `full` is set once a station past kMostStations is left
// out, so that the fault is given once for all of them.
void readStation(const toml::node& node, std::vector<Written>& written, bool& full,
                 Faults& faults) {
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
  for (const Written& other : written) {
    if (other.station.name != station.name) continue;
    faults.add(node.source(), "two stations named " + station.name + "; the second is left out");
    return;
  }
  if (written.size() >= kMostStations) {
    if (!full) {
      faults.add(node.source(), "more than " + std::to_string(kMostStations) +
                                    " stations: this one and the rest are left out");
    }
    full = true;
    return;
  }
  station.names = {station.name};
  written.push_back({std::move(station), sound});
}

// Why a station cannot join the one already at its arm: a flight item there is either fuel or
// not, and its volume is read with one density in one unit. Empty when it can.
std::string mismatchOf(const Station& at, const Station& joining) {
  if (at.fuel.has_value() != joining.fuel.has_value()) {
    const std::string& fuel = at.fuel ? at.name : joining.name;
    const std::string& other = at.fuel ? joining.name : at.name;
    return fuel + " holds fuel and " + other + " does not";
  }
  if (at.fuel &&
      (at.fuel->density != joining.fuel->density || at.fuel->unit != joining.fuel->unit)) {
    return "their fuel differs in density or unit";
  }
  return "";
}

// `joining` made part of the station `at` at its arm: maximums and usable fuel add up where
// each has one, and the fuel to taxi of each.
void join(Station& at, const Station& joining) {
  at.name += " + " + joining.name;
  at.names.push_back(joining.name);
  at.max = at.max && joining.max ? std::optional<double>(*at.max + *joining.max) : std::nullopt;
  if (at.fuel) {
    FuelSpec& fuel = *at.fuel;
    const FuelSpec& more = *joining.fuel;
    fuel.usable = fuel.usable && more.usable ? std::optional<double>(*fuel.usable + *more.usable)
                                             : std::nullopt;
    if (more.taxi) fuel.taxi = fuel.taxi.value_or(0.0) + *more.taxi;
  }
}

// The profile's stations from those written: one for each arm, in the order each arm first
// appears, those at one arm made one.
void placeStations(std::vector<Written>& written, Profile& profile, Faults& faults) {
  std::vector<bool> sound;
  for (Written& one : written) {
    const Station* const at = stationAt(profile, one.station.arm);
    if (at == nullptr) {
      profile.stations.push_back(std::move(one.station));
      sound.push_back(one.sound);
      continue;
    }
    const auto index = static_cast<std::size_t>(at - profile.stations.data());
    Station& shared = profile.stations[index];
    // A station with a fault in its maximum or fuel still names its items; the stations at its
    // arm then check nothing.
    const std::string mismatch =
        sound[index] && one.sound ? mismatchOf(shared, one.station) : std::string();
    if (!mismatch.empty()) {
      faults.add(one.station.place, "two stations at the arm " + armText(one.station.arm) + ": " +
                                        shared.names.front() + " and " + one.station.name + ", " +
                                        mismatch + "; the second is left out");
      continue;
    }
    if (sound[index] && one.sound) {
      join(shared, one.station);
    } else {
      shared.name += " + " + one.station.name;
      shared.names.push_back(one.station.name);
      sound[index] = false;
    }
  }
  for (std::size_t i = 0; i < profile.stations.size(); ++i) {
    if (sound[i]) continue;
    profile.stations[i].max.reset();
    profile.stations[i].fuel.reset();
  }
}

// Reads one combined limit into `profile`, whose stations are read already.
void readLimit(const toml::node& node, Profile& profile, Faults& faults) {
  const toml::table* table = node.as_table();
  if (table == nullptr) {
    faults.add(node.source(), "a limit is not a table: write it as [[limit]]");
    return;
  }
  CombinedLimit limit;
  limit.place = placeOf(node.source());
  bool named = false;
  bool listed = false;
  std::optional<double> max;
  bool sound = true;
  for (auto&& [key, value] : *table) {
    const std::string field(key.str());
    if (field == "name") {
      const std::optional<std::string> text = textOf(value, "limit name", faults);
      named = text && text->find_first_not_of(' ') != std::string::npos;
      if (named) limit.name = *text;
    } else if (field == "max") {
      max = numberOf(value, "limit max", true, faults);
      sound = sound && max.has_value();
    } else if (field == "stations") {
      const toml::array* list = value.as_array();
      if (list == nullptr || list->size() > kMostStations) {
        faults.add(value.source(),
                   "limit stations is a list of station names, as "
                   "stations = [\"Baggage area 1\", \"Baggage area 2\"]");
        continue;
      }
      listed = !list->empty();
      for (const toml::node& entry : *list) {
        const std::optional<std::string> text = textOf(entry, "a limit's station", faults);
        if (!text) {
          sound = false;
          continue;
        }
        const Station* station = stationNamed(profile, *text);
        if (station == nullptr) {
          faults.add(entry.source(), "the profile has no station named " + *text);
          sound = false;
          continue;
        }
        // A station that shares its arm stands for all at that arm: its items cannot be told
        // from theirs.
        const auto index = static_cast<std::size_t>(station - profile.stations.data());
        if (std::find(limit.stations.begin(), limit.stations.end(), index) ==
            limit.stations.end()) {
          limit.stations.push_back(index);
        }
      }
    } else {
      unknownKey(key, " in a limit", faults);
    }
  }
  if (!named || !listed || !max) {
    const char* missing = !named ? "a name" : !listed ? "its stations" : "a max";
    faults.add(node.source(), std::string("a limit without ") + missing + " is left out");
    return;
  }
  if (!sound) {
    faults.add(node.source(), "the limit " + limit.name + " is left out");
    return;
  }
  for (const CombinedLimit& other : profile.limits) {
    if (other.name != limit.name) continue;
    faults.add(node.source(), "two limits named " + limit.name + "; the second is left out");
    return;
  }
  limit.max = *max;
  profile.limits.push_back(std::move(limit));
}

// Two figures a fault compares, each with `decimals` or with as many more as tell them apart: a
// fault that a limit of 95.00 is aft of one of 95.00 would leave a pilot nothing to mend.
std::pair<std::string, std::string> textsApart(double first, double second, int decimals) {
  constexpr int kMostDecimals = 20;
  std::pair<std::string, std::string> texts{formatFixed(first, decimals),
                                            formatFixed(second, decimals)};
  while (texts.first == texts.second && first != second && decimals < kMostDecimals) {
    ++decimals;
    texts = {formatFixed(first, decimals), formatFixed(second, decimals)};
  }
  return texts;
}

// A flight manual lists a few envelopes (normal, utility) and draws a limit line with a handful
// of points: past these it is a slip.
constexpr std::size_t kMostEnvelopes = 20;
constexpr std::size_t kMostPoints = 100;

// Point `number` (from 1) of the limit line `side`: a [weight, CG] pair, its weight above 0.
std::optional<LimitPoint> pointOf(const toml::node& node, const std::string& side,
                                  std::size_t number, Faults& faults) {
  const toml::array* pair = node.as_array();
  const std::string point = "point " + std::to_string(number);
  if (pair == nullptr || pair->size() != 2) {
    faults.add(node.source(), side + ": " + point + " is not a [weight, CG] pair, as [2780, 80.7]");
    return std::nullopt;
  }
  const toml::node& weightNode = *pair->get(0);
  const std::string weightKey = side + ": the weight of " + point;
  std::optional<double> weight = numberOf(weightNode, weightKey, true, faults);
  const std::optional<double> cg =
      numberOf(*pair->get(1), side + ": the CG of " + point, false, faults);
  if (weight && !(*weight > 0)) {
    faults.add(weightNode.source(), weightKey + " is not above 0");
    weight.reset();
  }
  if (!weight || !cg) return std::nullopt;
  return LimitPoint{*weight, *cg};
}

// Why the piece of the line `side` up to point `number` is no piece: the point is not above the
// one before it, or so little above it that the limit between them, worked out from their slope
// as limitOn works it out, is beyond any number. Empty when it is a piece.
std::string pieceFault(const std::string& side, std::size_t number, const LimitPoint& point,
                       const LimitPoint& previous) {
  const std::string before = "point " + std::to_string(number - 1);
  if (!(point.weight > previous.weight)) {
    const auto [at, previousAt] = textsApart(point.weight, previous.weight, 1);
    return side + ": point " + std::to_string(number) + " at " + at + " is not above " + before +
           " at " + previousAt;
  }
  if (!std::isfinite((point.cg - previous.cg) / (point.weight - previous.weight))) {
    return side + ": point " + std::to_string(number) + " is too close above " + before +
           " for a line between them";
  }
  return "";
}

// The limit line `side` ("forward" or "aft"): 2 to kMostPoints points in order of rising
// weight. Nothing, with every fault in it, otherwise.
std::optional<LimitLine> lineOf(const toml::node& node, const std::string& side, Faults& faults) {
  const toml::array* list = node.as_array();
  if (list == nullptr) {
    faults.add(node.source(), side + " is a list of [weight, CG] points, as " + side +
                                  " = [[2780, 80.7], [4000, 86.4]]");
    return std::nullopt;
  }
  if (list->size() < 2) {
    faults.add(node.source(), side + " has " + (list->empty() ? "no points" : "1 point") +
                                  ": a limit line needs at least 2");
    return std::nullopt;
  }
  if (list->size() > kMostPoints) {
    faults.add(node.source(), side + " has more than " + std::to_string(kMostPoints) +
                                  " points: no limit line has so many");
    return std::nullopt;
  }
  LimitLine line;
  bool sound = true;
  std::optional<LimitPoint> previous;
  for (const toml::node& entry : *list) {
    const std::size_t number = line.size() + 1;
    const std::optional<LimitPoint> point = pointOf(entry, side, number, faults);
    // Each piece runs from a weight to a higher one: a point at or below the one before it
    // leaves a piece of no span, or a line that turns back on itself.
    const std::string fault = point && previous ? pieceFault(side, number, *point, *previous) : "";
    if (!fault.empty()) {
      faults.add(entry.source(), fault);
      sound = false;
    }
    sound = sound && point.has_value();
    line.push_back(point.value_or(LimitPoint{}));
    previous = point;
  }
  if (!sound) return std::nullopt;
  return line;
}

// An envelope as its table gives it, before its lines are held to each other.
struct EnvelopeTable {
  Envelope envelope;
  bool named = false;
  bool hasForward = false;  // the key is given, with or without a fault
  bool hasAft = false;
  std::optional<double> maxTakeoff;  // max_takeoff_weight, where given without a fault
  TextPlace maxTakeoffPlace;
  bool sound = true;  // no fault in any of its keys or values
};

// The keys of one [[envelope]] table, which begins at `place`, each value read and checked alone.
EnvelopeTable readEnvelopeKeys(const toml::table& table, TextPlace place, Faults& faults) {
  EnvelopeTable read;
  read.envelope.place = place;
  for (auto&& [key, value] : table) {
    const std::string field(key.str());
    if (field == "name") {
      const std::optional<std::string> text = textOf(value, "envelope name", faults);
      read.named = text && text->find_first_not_of(' ') != std::string::npos;
      if (read.named) read.envelope.name = *text;
    } else if (field == "forward" || field == "aft") {
      std::optional<LimitLine> line = lineOf(value, field, faults);
      (field == "forward" ? read.hasForward : read.hasAft) = true;
      read.sound = read.sound && line.has_value();
      if (line) (field == "forward" ? read.envelope.forward : read.envelope.aft) = std::move(*line);
    } else if (field == "max_takeoff_weight") {
      read.maxTakeoff = numberOf(value, field, true, faults);
      read.maxTakeoffPlace = placeOf(value.source());
      read.sound = read.sound && read.maxTakeoff.has_value();
    } else if (const std::optional<double>* maximum =
                   readMaxWeight(field, value, read.envelope, faults)) {
      read.sound = read.sound && maximum->has_value();
    } else {
      // A misspelt maximum would otherwise leave the envelope at the highest point's weight,
      // above the one the pilot wrote.
      unknownKey(key, " in an envelope", faults);
      read.sound = false;
    }
  }
  return read;
}

// Why the lines of `envelope` bound no envelope: they span different weights, or forward lies
// aft of aft. Empty when they bound one.
std::string boundsFault(const Envelope& envelope) {
  const LimitLine& forward = envelope.forward;
  const LimitLine& aft = envelope.aft;
  if (forward.front().weight != aft.front().weight || forward.back().weight != aft.back().weight) {
    const auto [forwardLow, aftLow] = textsApart(forward.front().weight, aft.front().weight, 1);
    const auto [forwardHigh, aftHigh] = textsApart(forward.back().weight, aft.back().weight, 1);
    return "forward runs from " + forwardLow + " to " + forwardHigh + " and aft from " + aftLow +
           " to " + aftHigh + ": both lines run from the envelope's lowest weight to its highest";
  }
  // Both lines are straight between their points, so they can cross only where one of them
  // turns: at a point of either.
  std::vector<double> weights;
  for (const LimitPoint& point : forward) weights.push_back(point.weight);
  for (const LimitPoint& point : aft) weights.push_back(point.weight);
  std::sort(weights.begin(), weights.end());
  // At a line's own point its limit is the CG written there: an envelope drawn to a point where
  // both lines meet is not crossed there by the last bit of a computed slope.
  const auto limitAtPoint = [](const LimitLine& line, double weight) {
    for (const LimitPoint& point : line) {
      if (point.weight == weight) return point.cg;
    }
    return limitOn(line, weight);
  };
  const auto crossed = std::find_if(weights.begin(), weights.end(), [&](double weight) {
    return limitAtPoint(forward, weight) > limitAtPoint(aft, weight);
  });
  if (crossed == weights.end()) return "";
  const auto [forwardText, aftText] =
      textsApart(limitAtPoint(forward, *crossed), limitAtPoint(aft, *crossed), 2);
  return "at " + weightText(*crossed) + " the forward limit " + forwardText +
         " is aft of the aft limit " + aftText;
}

// Holds the lines of `read` to each other and its max_takeoff_weight to them, and sets the
// envelope's weights where they hold. The maximum only lowers the top: above the highest point
// the limits would run on past what the flight manual draws, and below the lowest the envelope
// would cover no loading.
void holdLines(EnvelopeTable& read, Faults& faults) {
  Envelope& envelope = read.envelope;
  const std::string fault = boundsFault(envelope);
  if (!fault.empty()) {
    faults.add(envelope.place, fault);
    read.sound = false;
    return;
  }
  envelope.minWeight = envelope.forward.front().weight;
  envelope.maxWeight = envelope.forward.back().weight;
  if (!read.maxTakeoff) return;
  const double maxTakeoff = *read.maxTakeoff;
  if (maxTakeoff > envelope.maxWeight || maxTakeoff < envelope.minWeight) {
    const bool above = maxTakeoff > envelope.maxWeight;
    const auto [given, bound] =
        textsApart(maxTakeoff, above ? envelope.maxWeight : envelope.minWeight, 1);
    faults.add(read.maxTakeoffPlace, "max_takeoff_weight " + given + " is " +
                                         (above ? "above the envelope's highest weight, "
                                                : "below the envelope's lowest weight, ") +
                                         bound);
    read.sound = false;
    return;
  }
  envelope.maxWeight = maxTakeoff;
}

// Reads one envelope into `profile`. One with any fault is left out whole: a loading held to
// part of an envelope would be held to limits the flight manual does not give.
void readEnvelope(const toml::node& node, Profile& profile, Faults& faults) {
  const toml::table* table = node.as_table();
  if (table == nullptr) {
    faults.add(node.source(), "an envelope is not a table: write it as [[envelope]]");
    return;
  }
  EnvelopeTable read = readEnvelopeKeys(*table, placeOf(node.source()), faults);
  const Envelope& envelope = read.envelope;
  if (!envelope.forward.empty() && !envelope.aft.empty()) holdLines(read, faults);
  if (!read.named || !read.hasForward || !read.hasAft) {
    const char* missing = !read.named        ? "a name"
                          : !read.hasForward ? "a forward line"
                                             : "an aft line";
    faults.add(envelope.place, std::string("an envelope without ") + missing + " is left out");
    return;
  }
  if (!read.sound) {
    faults.add(envelope.place, "the envelope " + envelope.name + " is left out");
    return;
  }
  for (const Envelope& other : profile.envelopes) {
    if (other.name != envelope.name) continue;
    faults.add(envelope.place, "two envelopes named " + envelope.name + "; the second is left out");
    return;
  }
  profile.envelopes.push_back(std::move(read.envelope));
}

// The profile's [[envelope]] tables, in its order, the first kMostEnvelopes of those kept.
void readEnvelopes(const toml::node& node, Profile& profile, Faults& faults) {
  const toml::array* list = node.as_array();
  if (list == nullptr) {
    faults.add(node.source(), "envelope is not a list: write each as [[envelope]]");
    return;
  }
  for (const toml::node& envelope : *list) {
    if (profile.envelopes.size() >= kMostEnvelopes) {
      faults.add(envelope.source(), "more than " + std::to_string(kMostEnvelopes) +
                                        " envelopes: this one and the rest are left out");
      return;
    }
    readEnvelope(envelope, profile, faults);
  }
}

}  // namespace

std::string aircraftName(const Profile& profile) {
  const bool both = !profile.registration.empty() && !profile.type.empty();
  return profile.registration + (both ? ", " : "") + profile.type;
}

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
      std::vector<Written> written;
      for (const toml::node& station : *list) readStation(station, written, full, faults);
      placeStations(written, profile, faults);
    } else {
      faults.add(stations->source(), "station is not a list: write each as [[station]]");
    }
  }
  // Then the limits, which name stations.
  if (const toml::node* limits = table.get("limit")) {
    if (const toml::array* list = limits->as_array()) {
      for (const toml::node& limit : *list) {
        if (profile.limits.size() >= kMostStations) {
          faults.add(limit.source(), "more than " + std::to_string(kMostStations) +
                                         " limits: this one and the rest are left out");
          break;
        }
        readLimit(limit, profile, faults);
      }
    } else {
      faults.add(limits->source(), "limit is not a list: write each as [[limit]]");
    }
  }
  if (const toml::node* envelopes = table.get("envelope")) {
    readEnvelopes(*envelopes, profile, faults);
  }
  for (auto&& [key, value] : table) {
    const std::string field(key.str());
    if (field == "station" || field == "limit" || field == "envelope") continue;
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
    } else if (readMaxWeight(field, value, profile, faults) == nullptr) {
      unknownKey(key, "", faults);
    }
  }
  faults.finish();
  read.profile = std::move(profile);
  return read;
}

std::size_t stationsWritten(const Profile& profile) {
  std::size_t count = 0;
  for (const Station& station : profile.stations) count += station.names.size();
  return count;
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

const Station* stationNamed(const Profile& profile, std::string_view name) {
  for (const Station& station : profile.stations) {
    if (station.name == name) return &station;
    for (const std::string& one : station.names) {
      if (one == name) return &station;
    }
  }
  return nullptr;
}

const Station* stationAt(const Profile& profile, double arm) {
  for (const Station& station : profile.stations) {
    if (station.arm == arm) return &station;
  }
  return nullptr;
}

}  // namespace tolvane
