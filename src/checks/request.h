// What the pilot asks of a run beside its report, a burn and rooms, as the command line gives
// them, and resolved against the profile: a station by its name, fuel by its volume.
#ifndef TOLVANE_CHECKS_REQUEST_H_
#define TOLVANE_CHECKS_REQUEST_H_

#include <optional>
#include <string>
#include <vector>

#include "checks/planner.h"
#include "checks/profile.h"

namespace tolvane {

// A burn as asked: `weight` at `arm`, or by volume ("30gal": `weight` is the volume, in
// `volumeUnit`) at a station by name.
struct AskedBurn {
  double weight = 0.0;
  double arm = 0.0;
  std::string volumeUnit;  // "gal" or "L"; empty for a weight
  std::string station;     // empty: at `arm`, or the one fuel station for a volume
  bool placed = true;      // an arm or a station given; false only for a volume
};

// As asked: the burn plan, its legs in order; rooms at arms and at stations by name.
struct Asked {
  std::vector<AskedBurn> burns;
  std::vector<double> roomArms;
  std::vector<std::string> roomStations;
  std::string category;  // the envelope to fly, by name; empty: the profile's first
};

// A burn as a weight at an arm, with its station when it is at one.
struct BurnAsked {
  double weight = 0.0;
  double arm = 0.0;
  const Station* station = nullptr;
  bool byVolume = false;  // asked as a volume of fuel: this volume, in this unit
  double volume = 0.0;
  std::string unit;
};

// A room at an arm, with its station when it is at one.
struct RoomAsked {
  double arm = 0.0;
  const Station* station = nullptr;
};

struct Request {
  std::vector<BurnAsked> burns;        // the burn plan's legs, in order
  std::vector<RoomAsked> rooms;        // in the order asked: arms first, then stations by name
  const Envelope* category = nullptr;  // the profile's envelope asked for by name
};

// Why what was asked cannot be resolved.
struct RequestFault {
  enum class Why {
    kNoSuchStation,    // `name`, in a burn (`room` false) or a room, is no station's
    kVolumeNeedsName,  // a burn by volume, and `fuelStations` fuel stations to choose from
    kVolumeNeedsFuel,  // a burn by volume, and no fuel station to weigh it
    kNoSuchCategory,   // `name` is no envelope's of the profile (which may have none)
  };
  Why why = Why::kNoSuchStation;
  bool room = false;
  std::string name;
  int fuelStations = 0;
  // kNoSuchStation, kNoSuchCategory: the profile's station (envelope) names, and the one
  // `name` most likely meant.
  std::vector<std::string> names;
  std::string suggestion;
};

struct Resolved {
  std::optional<Request> request;  // nothing: `fault` says why
  RequestFault fault;
};
// `asked` against `profile` (nothing without one).
[[nodiscard]] Resolved resolveRequest(const Asked& asked, const Profile* profile);

// The plan's legs as the planner burns them: each its weight at its arm.
[[nodiscard]] std::vector<Leg> legsOf(const std::vector<BurnAsked>& burns);

// The legs of the burn plan `burns` up to `leg` that are burnt where it is (at its arm, or
// from its station): their weights added in order, and how many they are. The one sum that
// decides a leg refused or noted, and that the reasons give.
struct LegsTogether {
  double weight = 0.0;
  std::size_t legs = 0;
};
[[nodiscard]] LegsTogether legsAtArm(const std::vector<BurnAsked>& burns, std::size_t leg);
[[nodiscard]] LegsTogether legsFromStation(const std::vector<BurnAsked>& burns, std::size_t leg);

// The first leg of the burn plan `burns` that, with the legs before it at its arm, burns more
// than the flight sheet loads there (`atArms`, one a leg): compared in tenths, as both are typed.
[[nodiscard]] std::optional<std::size_t> legBeyondSheet(const std::vector<BurnAsked>& burns,
                                                        const std::vector<double>& atArms);

// The first leg of the burn plan `burns` that, with the legs before it from its fuel station,
// takes more fuel than the station holds, of `weights` at each station of `profile`: compared
// in the unit the leg is asked in, as printed. A leg at no fuel station never does.
[[nodiscard]] std::optional<std::size_t> legBeyondStation(const std::vector<BurnAsked>& burns,
                                                          const Profile& profile,
                                                          const std::vector<double>& weights);

// The station of `profile` named `name`, if there is one: a station that shares its arm with
// others names the one station they make.
[[nodiscard]] const Station* stationNamed(const Profile* profile, const std::string& name);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_REQUEST_H_
