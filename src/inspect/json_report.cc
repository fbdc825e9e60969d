#include "inspect/json_report.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "inspect/phrases.h"
#include "report/identity.h"

namespace tolvane {
namespace {

// Members keep the order they are given in, so that each object reads as the man page lists it.
using Json = nlohmann::ordered_json;

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The shortest text that reads back to the same double, as std::to_chars gives it. A text with
// neither point nor exponent gets one, whichever is shorter ("1500.0", "1.2345678901234568e+20"),
// so that every JSON reader takes it for a floating-point number and -0.0 keeps its sign.
void appendShortest(std::string& text, std::string_view number) {
  double value = 0.0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string_view shortest(buffer, static_cast<std::size_t>(end - buffer));
  if (shortest.find_first_of(".e") != std::string_view::npos) {
    text += shortest;
    return;
  }
  char scientific[32];
  end = std::to_chars(scientific, scientific + sizeof scientific, value,
                      std::chars_format::scientific)
            .ptr;
  const auto length = static_cast<std::size_t>(end - scientific);
  if (length < shortest.size() + 2) {
    text.append(scientific, length);
  } else {
    text += shortest;
    text += ".0";
  }
}

// `value` as the library serializes it, never throwing: a byte that is not UTF-8 becomes U+FFFD.
// The library writes a double with Grisu2, which reads back to the same double but is not always
// the shortest text that does (1e23 comes out as 9.999999999999999e+22); so each number with a
// point or an exponent, which the library writes only for a double, is given its shortest text.
std::string serialized(const Json& value) {
  const std::string dumped = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string text;
  text.reserve(dumped.size());
  std::size_t copied = 0;  // dumped[copied, i) is still to be copied as it is
  for (std::size_t i = 0; i < dumped.size();) {
    const char c = dumped[i];
    if (c == '"') {
      // Past the string: its escapes are the library's, and no number is inside.
      i = dumped.find_first_of("\\\"", i + 1);
      while (i != std::string::npos && dumped[i] == '\\') i = dumped.find_first_of("\\\"", i + 2);
      i = i == std::string::npos ? dumped.size() : i + 1;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < dumped.size() && isNumberChar(dumped[end])) ++end;
      const std::string_view number = std::string_view(dumped).substr(i, end - i);
      if (number.find_first_of(".eE") != std::string_view::npos) {
        text.append(dumped, copied, i - copied);
        appendShortest(text, number);
        copied = end;
      }
      i = end;
    } else {
      ++i;
    }
  }
  text.append(dumped, copied);
  return text;
}

// An empty object with room for `members`: an object grows by copying its members, and the
// report builds one for every item of a sheet.
Json objectOf(std::size_t members) {
  Json object = Json::object();
  object.get_ptr<Json::object_t*>()->reserve(members);
  return object;
}

// Sets the member `name` to `value`. JSON has no number that is not finite: such a value is null,
// with the text tolvane prints for it in the member "<name>Text". Only finite doubles reach the
// library, which would write any other as a bare null.
void putNumber(Json& object, const char* name, double value) {
  if (std::isfinite(value)) {
    object[name] = value;
    return;
  }
  object[name] = nullptr;
  std::string textName(name);
  textName += "Text";
  object[textName] = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
}

void putPlace(Json& object, TextPlace place) {
  object["line"] = place.line;
  object["column"] = place.column;
}

Json numberJson(const NumberSeen& number) {
  Json json = objectOf(4);
  putPlace(json, number.place);
  json["text"] = std::string(number.text);
  putNumber(json, "value", number.value);
  return json;
}

// The weight or arm of a run of items, which no number of their own gave.
Json valueJson(double value) {
  Json json = objectOf(2);
  putNumber(json, "value", value);
  return json;
}

Json totalsJson(const LoadTotals& totals) {
  Json json = objectOf(4);
  putNumber(json, "weight", totals.weight);
  putNumber(json, "moment", totals.moment);
  putNumber(json, "cg", totals.cg);
  return json;
}

// A loading, gross or landing, with its verdict. Over gross, tolvane evaluates no limit at the
// weight: the limits and the margins to them are null, and "evaluated" says so.
// The member of "loadings" that holds each loading. DO NOT CHANGE: scripts read them.
const char* loadingKey(LoadingKind kind) {
  switch (kind) {
    case LoadingKind::kZeroFuel:
      return "zeroFuel";
    case LoadingKind::kRamp:
      return "ramp";
    case LoadingKind::kTakeoff:
      return "takeoff";
    case LoadingKind::kLanding:
      return "landing";
  }
  return "";
}

void putLoading(Json& json, const Loading& loading) {
  putNumber(json, "weight", loading.totals.weight);
  putNumber(json, "moment", loading.totals.moment);
  putNumber(json, "cg", loading.totals.cg);
  json["condition"] = conditionName(loading.outcome.condition);
  json["belowMinimum"] = loading.belowMinimum;
  const bool evaluated = loading.outcome.condition != LoadingCondition::OVER_GROSS;
  Json limits;
  Json margins;
  if (evaluated) {
    putNumber(limits, "fwd", loading.outcome.limits.fwd);
    putNumber(limits, "aft", loading.outcome.limits.aft);
    putNumber(margins, "fwd", loading.margins.fwd);
    putNumber(margins, "aft", loading.margins.aft);
  } else {
    limits["fwd"] = nullptr;
    limits["aft"] = nullptr;
    margins["fwd"] = nullptr;
    margins["aft"] = nullptr;
  }
  limits["evaluated"] = evaluated;
  json["limits"] = std::move(limits);
  putNumber(margins, "weight", loading.margins.weight);
  json["margins"] = std::move(margins);
}

// A weight the planner counts in tenths, as the text states it and FLIGHT.dat would take it.
double tenthsWeight(std::int64_t tenths) { return static_cast<double>(tenths) / 10.0; }

// The weights, burnt or added, between which only the rounding decides.
Json unplacedJson(const Unplaced& unplaced) {
  Json json;
  putNumber(json, "from", tenthsWeight(unplaced.first));
  putNumber(json, "to", tenthsWeight(unplaced.last));
  return json;
}

// The count's text without the quotes a note puts around it.
std::string unquoted(const std::string& quoted) {
  if (quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') {
    return quoted.substr(1, quoted.size() - 2);
  }
  return quoted;
}

// Depths of the document's containers.
constexpr std::size_t kDocument = 0;
constexpr std::size_t kFile = 1;  // a file: "model", "aircraft" or "flight"

}  // namespace

JsonReport::JsonReport(std::FILE* out, Wording words, std::string directory)
    : FindingsWriter(std::move(words)), out_(out), directory_(std::move(directory)) {
  open_.reserve(4);
}

void JsonReport::write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), out_); }

void JsonReport::begin() {
  if (begun_) return;
  begun_ = true;
  write("{");
  open_.push_back({'}', false, ""});
  member(kDocument, "schemaVersion");
  write(serialized(kSchemaVersion));
  Json generator;
  generator["name"] = "tolvane-inspect";
  generator["version"] = versionText();
  member(kDocument, "generator");
  write(serialized(generator));
  member(kDocument, "directory");
  write(serialized(directory_));
  const Units& units = words().units();
  Json unitsJson;
  unitsJson["weight"] = units.weight;
  unitsJson["arm"] = units.arm;
  unitsJson["moment"] = units.moment();
  member(kDocument, "units");
  write(serialized(unitsJson));
  if (const std::optional<Chord>& mac = words().mac()) {
    Json macJson;
    putNumber(macJson, "leadingEdge", mac->leadingEdge);
    putNumber(macJson, "length", mac->length);
    member(kDocument, "mac");
    write(serialized(macJson));
  }
}

void JsonReport::closeTo(std::size_t depth) {
  while (open_.size() > depth + 1) {
    write(std::string_view(&open_.back().closer, 1));
    open_.pop_back();
  }
}

void JsonReport::member(std::size_t depth, std::string_view key) {
  closeTo(depth);
  Open& object = open_[depth];
  if (object.filled) write(",");
  object.filled = true;
  // A line for each member of the document: the header, the files, the outcome, the lists.
  if (depth == kDocument) write("\n");
  write("\"");
  write(key);
  write("\":");
}

void JsonReport::element(std::size_t depth, std::string_view key) {
  const bool isOpen =
      open_.size() > depth + 1 && open_[depth + 1].closer == ']' && open_[depth + 1].key == key;
  if (isOpen) {
    closeTo(depth + 1);
  } else {
    member(depth, key);
    write("[");
    open_.push_back({']', false, key});
  }
  Open& list = open_[depth + 1];
  if (list.filled) write(",");
  list.filled = true;
  // A line for each number, item, note and room, so that line tools can page a long sheet.
  write("\n");
}

bool JsonReport::inFile() const { return open_.size() > kFile; }

void JsonReport::beginFile(InputFile file) {
  begin();
  filesBegun_ = true;
  member(kDocument, file == InputFile::kModel      ? "model"
                    : file == InputFile::kAircraft ? "aircraft"
                                                   : "flight");
  write("{");
  open_.push_back({'}', false, ""});
  member(kFile, "file");
  write(serialized(inputFileName(file)));
  if (file == InputFile::kFlight && !loadFile().empty()) {
    member(kFile, "loadFile");
    write(serialized(loadFile()));
  }
}

void JsonReport::envelopeNumber(const EnvelopeNumber& number) {
  if (!inFile()) return;
  Json json = numberJson(number.number);
  json["field"] = number.field;
  json["record"] = number.record;
  json["role"] = number.weight ? "weight" : "cg";
  element(kFile, "numbers");
  write(serialized(json));
}

void JsonReport::envelope(const CgEnvelope& envelope) {
  if (!inFile()) return;
  Json json;
  for (const EnvelopeField& field : kEnvelopeFields) {
    putNumber(json, field.name, envelope.*field.field);
  }
  member(kFile, "envelope");
  write(serialized(json));
}

void JsonReport::count(const CountSeen& count) {
  if (!inFile()) return;
  Json json;
  putPlace(json, count.place);
  json["text"] = unquoted(count.quoted);
  json["base"] = count.base;
  json["value"] = count.value;
  json["wrapped"] = count.wrapped;
  member(kFile, "count");
  write(serialized(json));
}

void JsonReport::items(const ItemsSeen& items) {
  if (!inFile()) return;
  Json json = objectOf(7);
  if (items.kind == ItemsSeen::kRead) {
    json["kind"] = "read";
    json["item"] = items.first;
    if (items.station != nullptr) json["station"] = items.station->name;
    json["weight"] = numberJson(items.weight);
    json["arm"] = numberJson(items.arm);
  } else {
    json["kind"] = items.kind == ItemsSeen::kFailed ? "failed" : "repeated";
    json["first"] = items.first;
    json["last"] = items.last;
    putPlace(json, items.place);
    json["weight"] = valueJson(items.item.weight);
    json["arm"] = valueJson(items.item.arm);
  }
  json["totals"] = totalsJson(items.totals);
  element(kFile, "items");
  write(serialized(json));
}

void JsonReport::stop(InputFile /*file*/, const StopSeen& stop) {
  if (!inFile()) return;
  Json json;
  putPlace(json, stop.place);
  json["how"] = stop.how;
  member(kFile, "stop");
  write(serialized(json));
}

void JsonReport::sheetTotals(InputFile sheet, const LoadTotals& totals) {
  if (!inFile()) return;
  member(kFile, totalsName(sheet));
  write(serialized(totalsJson(totals)));
}

void JsonReport::outcome(const Loading& takeoff) {
  begin();
  Json json;
  putLoading(json, takeoff);
  member(kDocument, "outcome");
  write(serialized(json));
}

namespace {

// Where a leg leaves the limits, or cannot be placed, as "leaves" and "unplaced" give it.
void putLeaving(Json& json, const Burn& burn) {
  if (burn.leaves) {
    Json leaves;
    putNumber(leaves, "burnt", burn.leaves->burnt);
    leaves["atLanding"] = burn.leaves->atLanding;
    leaves["condition"] = conditionName(burn.leaves->condition);
    json["leaves"] = std::move(leaves);
  }
  if (burn.unplaced) json["unplaced"] = unplacedJson(*burn.unplaced);
}

}  // namespace

void JsonReport::landing(const Assessment& assessment) {
  begin();
  const std::vector<Burn>& burns = assessment.burns;
  Json json;
  // The plan's whole burn: one leg's weight and arm; of several, their weights added in order,
  // and their arm where all share one.
  Json burnJson;
  double burnt = 0.0;
  bool oneArm = true;
  for (const Burn& burn : burns) {
    burnt = burnt + burn.weight;
    oneArm = oneArm && burn.arm == burns.front().arm;
  }
  putNumber(burnJson, "weight", burns.size() == 1 ? burns.front().weight : burnt);
  if (oneArm) {
    putNumber(burnJson, "arm", burns.front().arm);
  } else {
    burnJson["arm"] = nullptr;
  }
  json["burn"] = std::move(burnJson);
  putLoading(json, *assessment.landing);
  json["takeoffWithin"] = burns.front().takeoffWithin;
  // The first leg that leaves the limits or cannot be placed speaks for the plan.
  for (std::size_t i = 0; i < burns.size(); ++i) {
    if (!burns[i].leaves && !burns[i].unplaced) continue;
    putLeaving(json, burns[i]);
    if (burns.size() > 1) json["leg"] = i + 1;
    break;
  }
  member(kDocument, "landing");
  write(serialized(json));

  Json legs = Json::array();
  for (std::size_t i = 0; i < burns.size(); ++i) {
    const Burn& burn = burns[i];
    const BurnAsked& asked = assessment.burnsAsked[i];
    Json leg;
    if (asked.station != nullptr) {
      leg["station"] = asked.station->name;
    } else {
      leg["station"] = nullptr;
    }
    putNumber(leg, "weight", burn.weight);
    putNumber(leg, "arm", burn.arm);
    if (asked.station != nullptr && asked.station->fuel) {
      const FuelSpec& fuel = *asked.station->fuel;
      putNumber(leg, "volume", asked.byVolume ? asked.volume : fuelVolume(fuel, burn.weight));
      leg["unit"] = asked.byVolume ? asked.unit : fuel.unit;
    }
    leg["startsWithin"] = burn.takeoffWithin;
    putLeaving(leg, burn);
    leg["after"] = totalsJson(burn.landing);
    legs.push_back(std::move(leg));
  }
  member(kDocument, "burns");
  write(serialized(legs));
}

void JsonReport::room(const Room& room) {
  begin();
  Json json;
  putNumber(json, "arm", room.arm);
  json["within"] = room.within;
  // Both bounds or neither: a range with one end is no answer.
  if (room.least && room.most) {
    putNumber(json, "least", tenthsWeight(*room.least));
    putNumber(json, "most", tenthsWeight(*room.most));
  }
  if (room.stoppedBy) json["stoppedBy"] = conditionName(*room.stoppedBy);
  if (room.unplaced) json["unplaced"] = unplacedJson(*room.unplaced);
  if (room.atNoStation) json["atNoStation"] = true;
  if (room.cappedBy != Room::Cap::kNone) {
    json["cappedBy"] = roomCapCode(room.cappedBy);
    switch (room.cappedBy) {
      case Room::Cap::kStationMax:
      case Room::Cap::kMaxZeroFuel:
      case Room::Cap::kMaxRamp:
      case Room::Cap::kMaxLanding:
        putNumber(json, "capWeight", room.capWeight);
        break;
      case Room::Cap::kFuelUsable:
        putNumber(json, "capWeight", room.capWeight);
        putNumber(json, "capVolume", room.capVolume);
        json["capUnit"] = room.capUnit;
        break;
      case Room::Cap::kZeroFuel:
      case Room::Cap::kLanding:
        if (room.capCondition) json["capCondition"] = conditionName(*room.capCondition);
        break;
      case Room::Cap::kOtherStation:
        json["capStation"] = room.capStation;
        break;
      case Room::Cap::kCombinedLimit:
        putNumber(json, "capWeight", room.capWeight);
        json["capLimit"] = room.capLimit;
        break;
      case Room::Cap::kNone:
        break;
    }
  }
  element(kDocument, "rooms");
  write(serialized(json));
}

void JsonReport::error(const std::string& line) {
  // Few: at most one for each input and output file.
  errors_.push_back(serialized(line));
}

void JsonReport::profile(const char* file, const Profile& profile) {
  begin();
  Json json;
  json["file"] = file;
  if (!profile.registration.empty()) json["registration"] = profile.registration;
  if (!profile.type.empty()) json["type"] = profile.type;
  if (profile.maxRampWeight) putNumber(json, "maxRampWeight", *profile.maxRampWeight);
  if (profile.maxLandingWeight) putNumber(json, "maxLandingWeight", *profile.maxLandingWeight);
  if (profile.maxZeroFuelWeight) {
    putNumber(json, "maxZeroFuelWeight", *profile.maxZeroFuelWeight);
  }
  member(kDocument, "profile");
  write(serialized(json));
}

void JsonReport::stations(const Assessment& assessment) {
  const Profile& aircraft = *assessment.profile;
  const std::vector<double>& weights = assessment.stations.weights;
  begin();
  Json list = Json::array();
  for (std::size_t i = 0; i < aircraft.stations.size(); ++i) {
    const Station& station = aircraft.stations[i];
    const double weight = i < weights.size() ? weights[i] : 0.0;
    Json json;
    json["name"] = station.name;
    // Stations that share an arm are one: the names the profile gives them.
    if (station.names.size() > 1) json["stations"] = station.names;
    putNumber(json, "arm", station.arm);
    putNumber(json, "weight", weight);
    if (station.max) putNumber(json, "max", *station.max);
    if (station.fuel) {
      Json fuel;
      fuel["unit"] = station.fuel->unit;
      putNumber(fuel, "density", station.fuel->density);
      putNumber(fuel, "volume", fuelVolume(*station.fuel, weight));
      if (station.fuel->usable) putNumber(fuel, "usable", *station.fuel->usable);
      if (station.fuel->taxi) putNumber(fuel, "taxi", *station.fuel->taxi);
      json["fuel"] = std::move(fuel);
    }
    json["over"] = !stationOverText(words(), station, weight).empty() ||
                   !fuelOverText(words(), station, weight).empty();
    list.push_back(std::move(json));
  }
  member(kDocument, "stations");
  write(serialized(list));
}

void JsonReport::limits(const Assessment& assessment) {
  const Profile& aircraft = *assessment.profile;
  begin();
  Json list = Json::array();
  for (const CombinedLimit& limit : aircraft.limits) {
    const double weight = limitWeight(limit, assessment.stations.weights);
    Json json;
    json["name"] = limit.name;
    Json names = Json::array();
    for (const std::size_t index : limit.stations) names.push_back(aircraft.stations[index].name);
    json["stations"] = std::move(names);
    putNumber(json, "max", limit.max);
    putNumber(json, "weight", weight);
    json["over"] = limitOver(limit, assessment.stations.weights);
    list.push_back(std::move(json));
  }
  member(kDocument, "limits");
  write(serialized(list));
}

namespace {

// Each loading checked, by its member name, with its maximum and whether it passes.
Json loadingsJson(const std::vector<LoadingCheck>& checks, const Wording& words) {
  Json json = Json::object();
  for (const LoadingCheck& check : checks) {
    Json one;
    putLoading(one, check.loading);
    if (const std::optional<Chord>& mac = words.mac()) {
      putNumber(one, "cgMac", percentMac(*mac, check.loading.totals.cg));
    }
    if (check.maxWeight) putNumber(one, "maxWeight", *check.maxWeight);
    one["againstEnvelope"] = check.againstEnvelope;
    if (check.wholeSheet) one["wholeSheet"] = true;
    one["within"] = checkPasses(check);
    json[loadingKey(check.loading.kind)] = std::move(one);
  }
  return json;
}

Json pointsJson(const LimitLine& line) {
  Json json = Json::array();
  for (const LimitPoint& point : line) {
    Json pair = Json::array();
    pair.push_back(point.weight);
    pair.push_back(point.cg);
    json.push_back(std::move(pair));
  }
  return json;
}

const char* looserWhere(Looser::Where where) {
  switch (where) {
    case Looser::Where::kForward:
      return "forward";
    case Looser::Where::kAft:
      return "aft";
    case Looser::Where::kMaxWeight:
      return "maxWeight";
  }
  return "";
}

}  // namespace

void JsonReport::loadings(const std::vector<LoadingCheck>& checks) {
  if (checks.empty()) return;
  begin();
  member(kDocument, "loadings");
  write(serialized(loadingsJson(checks, words())));
}

void JsonReport::envelopes(const Assessment& assessment) {
  Json list = Json::array();
  for (const Envelope& given : assessment.profile->envelopes) {
    Json json;
    json["name"] = given.name;
    json["forward"] = pointsJson(given.forward);
    json["aft"] = pointsJson(given.aft);
    putNumber(json, "minWeight", given.minWeight);
    putNumber(json, "maxTakeoffWeight", given.maxWeight);
    const Maxima maxima = maximaOf(given, assessment.profile);
    for (const auto& [key, max] : {std::pair{"maxZeroFuelWeight", &maxima.zeroFuel},
                                   std::pair{"maxRampWeight", &maxima.ramp},
                                   std::pair{"maxLandingWeight", &maxima.landing}}) {
      if (*max) putNumber(json, key, **max);
    }
    const bool flown = given.name == assessment.envelope.name;
    json["flown"] = flown;
    const std::vector<LoadingCheck>* checks = &assessment.checks;
    for (const EnvelopeBeside& beside : assessment.beside) {
      if (beside.envelope == &given) checks = &beside.checks;
    }
    bool within = true;
    for (const LoadingCheck& check : *checks) within = within && checkPasses(check);
    json["loadings"] = loadingsJson(*checks, words());
    json["within"] = within;
    list.push_back(std::move(json));
  }
  member(kDocument, "envelopes");
  write(serialized(list));
  if (!assessment.modelComparison) return;
  Json comparison;
  comparison["comparedWith"] = assessment.profile->envelopes.front().name;
  Json looser = Json::array();
  for (const Looser& one : assessment.modelComparison->looser) {
    Json json;
    json["where"] = looserWhere(one.where);
    putNumber(json, "weight", one.weight);
    putNumber(json, "model", one.model);
    putNumber(json, "profile", one.flown);
    looser.push_back(std::move(json));
  }
  comparison["looser"] = std::move(looser);
  comparison["tighter"] = assessment.modelComparison->tighter;
  member(kDocument, "modelEnvelope");
  write(serialized(comparison));
}

void JsonReport::verdict(const Assessment& assessment) {
  const Verdict& verdict = assessment.verdict;
  Json json;
  json["code"] = verdictCode(verdict.kind);
  json["text"] = verdictText(verdict.kind);
  if (assessment.profile != nullptr && !assessment.profile->envelopes.empty()) {
    json["category"] = assessment.envelope.name;
  }
  Json reasons = Json::array();
  for (const VerdictReason& reason : verdict.reasons) {
    Json one;
    one["code"] = verdictWhyCode(reason.why);
    one["text"] = reasonText(words(), assessment, reason);
    reasons.push_back(std::move(one));
  }
  json["reasons"] = std::move(reasons);
  verdict_ = serialized(json);
}

namespace {

// A place of a way: the station by name, or without stations the arm, {"arm": A}.
Json placeJson(const WayPlace& place) {
  if (place.station != nullptr) return place.station->name;
  Json json;
  putNumber(json, "arm", place.arm);
  return json;
}

}  // namespace

void JsonReport::waysBack(const Assessment& assessment) {
  begin();
  Json list = Json::array();
  for (const WayBack& way : assessment.waysBack) {
    Json json;
    json["action"] = way.action == WayBack::Action::kMove ? "move" : "offload";
    json["from"] = placeJson(way.from);
    json["to"] = way.to ? placeJson(*way.to) : Json(nullptr);
    if (way.tenths) {
      putNumber(json, "weight", tenthsWeight(*way.tenths));
    } else {
      json["weight"] = nullptr;
    }
    if (way.volumeTenths && way.from.station != nullptr && way.from.station->fuel) {
      putNumber(json, "volume", tenthsWeight(*way.volumeTenths));
      json["unit"] = way.from.station->fuel->unit;
      putNumber(json, "volumeWeight", tenthsWeight(way.volumeWeight));
    }
    if (!way.tenths) json["reason"] = wayBackReason(words(), assessment, way);
    if (way.unplacedFrom) putNumber(json, "unplacedFrom", tenthsWeight(*way.unplacedFrom));
    json["text"] = wayBackText(words(), assessment, way);
    list.push_back(std::move(json));
  }
  member(kDocument, "waysBack");
  write(serialized(list));
}

void JsonReport::assessment(const Assessment& assessment) {
  if (assessment.profile != nullptr && !assessment.profile->stations.empty()) {
    stations(assessment);
    if (!assessment.profile->limits.empty()) limits(assessment);
  }
  if (assessment.refusal) return;
  outcome(assessment.modelTakeoff);
  for (const CheckNote& noted : assessment.notes) {
    if (noted.loading != LoadingKind::kTakeoff) continue;
    note(noted.kind, checkNoteFile(assessment, noted), noted.place,
         checkNoteText(words(), assessment, noted));
  }
  if (!assessment.burns.empty() && assessment.landing) landing(assessment);
  for (const CheckNote& noted : assessment.notes) {
    if (noted.loading != LoadingKind::kLanding) continue;
    note(noted.kind, checkNoteFile(assessment, noted), noted.place,
         checkNoteText(words(), assessment, noted));
  }
  for (const Room& asked : assessment.rooms) room(asked);
  loadings(assessment.checks);
  if (assessment.profile != nullptr && !assessment.profile->envelopes.empty()) {
    envelopes(assessment);
  }
  waysBack(assessment);
  verdict(assessment);
}

void JsonReport::writeNote(NoteKind kind, const char* file, TextPlace place,
                           const std::string& text) {
  if (listedNotes_.size() >= kListedNotes) return;
  Json json;
  json["kind"] = noteKindCode(kind);
  json["file"] = file;
  putPlace(json, place);
  json["text"] = text;
  listedNotes_.push_back(serialized(json));
}

bool JsonReport::finish(int status) {
  begin();
  const auto list = [this](std::string_view key, const std::vector<std::string>& values) {
    member(kDocument, key);
    write("[");
    for (std::size_t i = 0; i < values.size(); ++i) {
      write(i > 0 ? ",\n" : "\n");
      write(values[i]);
    }
    write("]");
  };
  list("notes", listedNotes_);
  member(kDocument, "notesNotListed");
  write(serialized(static_cast<std::size_t>(notes()) - listedNotes_.size()));
  list("errors", errors_);
  // null when the run ended before its verdict: a file error or a refused burn.
  member(kDocument, "verdict");
  write(verdict_.empty() ? "null" : verdict_);
  member(kDocument, "status");
  write(serialized(status));
  closeTo(kDocument);
  write("\n}\n");
  open_.clear();
  // A report that did not reach its reader is not a success.
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace tolvane
