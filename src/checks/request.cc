/*
 * Turns the burns, arms, station names and category asked for into a Request tied to the profile's
 * stations and envelopes, or into the first fault met. resolveRequest takes the burns first, then
 * the arms, the station names and last the category. The functions after it work on the resolved
 * burns: running totals by arm or by station, and from these the first leg that takes more than is
 * loaded. Stations and the category are held as pointers into the caller's Profile, so it must
 * outlive the Request and its vectors must not change meanwhile.
 */
#include "checks/request.h"

#include <cmath>

#include "checks/nearest.h"
#include "checks/precision.h"

namespace tolvane {
namespace {

// The two empty values at the end are filled in by callers that have names to offer.
Resolved fault(RequestFault::Why why, bool room, std::string name, int fuelStations = 0) {
  return {std::nullopt, {why, room, std::move(name), fuelStations, {}, {}}};
}

// A name that is no station's, with the names there are and the one most likely meant.
Resolved noSuchStation(bool room, const std::string& name, const Profile* profile) {
  Resolved resolved = fault(RequestFault::Why::kNoSuchStation, room, name);
  if (profile == nullptr) return resolved;
  for (const Station& station : profile->stations) resolved.fault.names.push_back(station.name);
  if (const std::string* nearest = nearestName(name, resolved.fault.names)) {
    resolved.fault.suggestion = *nearest;
  }
  return resolved;
}

// The envelope named `name`, or the fault that lists those there are.
Resolved categoryNamed(const std::string& name, const Profile* profile, Request& request) {
  std::vector<std::string> names;
  if (profile != nullptr) {
    for (const Envelope& envelope : profile->envelopes) {
      if (envelope.name == name) {
        request.category = &envelope;
        return {request, {}};
      }
      names.push_back(envelope.name);
    }
  }
  Resolved resolved = fault(RequestFault::Why::kNoSuchCategory, false, name);
  // Searched for while names still holds the list; the next line moves it away.
  if (const std::string* nearest = nearestName(name, names)) resolved.fault.suggestion = *nearest;
  resolved.fault.names = std::move(names);
  return resolved;
}

}  // namespace

// Without a profile no name is found, so a named station then ends in kNoSuchStation with no names
// listed.
const Station* stationNamed(const Profile* profile, const std::string& name) {
  return profile != nullptr ? stationNamed(*profile, name) : nullptr;
}

Resolved resolveRequest(const Asked& asked, const Profile* profile) {
  Request request;
  const auto at = [profile](double arm) {
    return profile != nullptr ? stationAt(*profile, arm) : nullptr;
  };
  for (const AskedBurn& leg : asked.burns) {
    // The amount goes in twice: for a volume, burn.weight is replaced by the converted weight
    // below, and the other copy keeps the amount as asked.
    BurnAsked burn{leg.weight, leg.arm,       at(leg.arm), !leg.volumeUnit.empty(),
                   leg.weight, leg.volumeUnit};
    if (!leg.station.empty()) {
      burn.station = stationNamed(profile, leg.station);
      if (burn.station == nullptr) return noSuchStation(false, leg.station, profile);
      burn.arm = burn.station->arm;
    }
    if (burn.byVolume) {
      if (!leg.placed && profile != nullptr) {
        // A volume without a place: the one fuel station.
        const Station* only = nullptr;
        // Exactly one fuel station settles the place. With several, the fault carries their
        // number; with none, the check for fuel below refuses the leg.
        int fuelStations = 0;
        for (const Station& station : profile->stations) {
          if (station.fuel) {
            only = &station;
            ++fuelStations;
          }
        }
        if (fuelStations == 1) burn.station = only;
        if (fuelStations > 1) {
          return fault(RequestFault::Why::kVolumeNeedsName, false, "", fuelStations);
        }
      }
      if (burn.station == nullptr || !burn.station->fuel) {
        return fault(RequestFault::Why::kVolumeNeedsFuel, false, "");
      }
      const FuelSpec& fuel = *burn.station->fuel;
      // At a density of 6.0 per gallon, 10 gal weigh 60; 37.85411784 L convert to the same 10 gal
      // first.
      burn.weight = inFuelUnit(fuel, leg.weight, leg.volumeUnit) * fuel.density;
      burn.arm = burn.station->arm;
    }
    request.burns.push_back(burn);
  }
  // An arm where no station lies is still an entry, with a null station, whereas an unknown name
  // is a fault.
  for (const double arm : asked.roomArms) request.rooms.push_back({arm, at(arm)});
  for (const std::string& name : asked.roomStations) {
    const Station* station = stationNamed(profile, name);
    if (station == nullptr) return noSuchStation(true, name, profile);
    request.rooms.push_back({station->arm, station});
  }
  if (!asked.category.empty()) return categoryNamed(asked.category, profile, request);
  return {request, {}};
}

std::vector<Leg> legsOf(const std::vector<BurnAsked>& burns) {
  std::vector<Leg> legs;
  legs.reserve(burns.size());
  for (const BurnAsked& burn : burns) legs.push_back({burn.weight, burn.arm});
  return legs;
}

// Counts the legs up to and including leg, which must be a valid index. With 60 at 48, 20 at 95
// and 30 at 48, leg 2 gives 90 in 2 legs.
LegsTogether legsAtArm(const std::vector<BurnAsked>& burns, std::size_t leg) {
  LegsTogether together;
  for (std::size_t j = 0; j <= leg; ++j) {
    if (burns[j].arm != burns[leg].arm) continue;
    together.weight = together.weight + burns[j].weight;
    ++together.legs;
  }
  return together;
}

LegsTogether legsFromStation(const std::vector<BurnAsked>& burns, std::size_t leg) {
  LegsTogether together;
  for (std::size_t j = 0; j <= leg; ++j) {
    // Compares pointers, so legs without a station count together, whatever their arms.
    if (burns[j].station != burns[leg].station) continue;
    together.weight = together.weight + burns[j].weight;
    ++together.legs;
  }
  return together;
}

std::optional<std::size_t> legBeyondSheet(const std::vector<BurnAsked>& burns,
                                          const std::vector<double>& atArms) {
  for (std::size_t i = 0; i < burns.size(); ++i) {
    // An arm without an entry holds nothing, so a burn there that rounds to 0.1 or more is beyond
    // it.
    const double held = i < atArms.size() ? atArms[i] : 0.0;
    // Compared in whole tenths: against 240.0 held, 240.04 burnt is not more, but 240.06 is.
    if (std::round(legsAtArm(burns, i).weight * 10) > std::round(held * 10)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> legBeyondStation(const std::vector<BurnAsked>& burns,
                                            const Profile& profile,
                                            const std::vector<double>& weights) {
  for (std::size_t i = 0; i < burns.size(); ++i) {
    const BurnAsked& burn = burns[i];
    if (burn.station == nullptr || !burn.station->fuel) continue;
    // The index is the pointer's distance from the first station, so the burns must have been
    // resolved against this same profile, and weights must follow the order of its stations.
    const auto index = static_cast<std::size_t>(burn.station - profile.stations.data());
    if (index >= weights.size()) continue;
    const double held = weights[index];
    const double burnt = legsFromStation(burns, i).weight;
    const FuelSpec& fuel = *burn.station->fuel;
    // A leg asked by volume is compared by volume: at 6.0 per gallon, 240.24 against 240.0 is
    // 40.04 against 40.0 gal, equal to a tenth, though the weights differ by more than that.
    if (burn.byVolume ? moreAsPrinted(fuelVolume(fuel, burnt), fuelVolume(fuel, held))
                      : moreAsPrinted(burnt, held)) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace tolvane
