// The aircraft's profile, PROFILE.toml: an optional side file that only tolvane-inspect reads,
// with the registration and type, the stations of the load sheet (named, with the placard's
// maximum, and the fuel's density and usable capacity), the flight manual's envelopes and the
// units and chord. tolvane's files and output stay as they are.
#ifndef TOLVANE_CHECKS_PROFILE_H_
#define TOLVANE_CHECKS_PROFILE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance/text_place.h"
#include "checks/envelopes.h"
#include "checks/units.h"

namespace tolvane {

inline constexpr const char* kProfileFileName = "PROFILE.toml";

// What a fuel station holds, by volume.
struct FuelSpec {
  double density = 0.0;          // weight per unit of volume, in the files' weight unit
  std::string unit;              // "gal" (US) or "L"
  std::optional<double> usable;  // what the tanks hold at the ramp, in `unit`
  std::optional<double> taxi;    // burnt before takeoff, in `unit`
};

// One station of the load sheet: where items of the flight sheet are loaded. Stations the
// profile gives at one arm (the left and right main tanks, the pilot and front passenger) are
// one station here: a flight item at that arm cannot say which of them it is in, so it is held
// to what they hold together.
struct Station {
  std::string name;  // the one name, or the names of the stations at this arm joined by " + "
  double arm = 0.0;  // a flight item belongs to the station whose arm is the same number
  // The placard's maximum weight; of stations at one arm, the sum of theirs (none when one of
  // them has none).
  std::optional<double> max;
  // Of fuel stations at one arm (one density and unit), the usable and taxi added up.
  std::optional<FuelSpec> fuel;
  TextPlace place;                 // where the (first) station begins in the profile
  std::vector<std::string> names;  // the names the profile gives at this arm, in its order
};

// Several stations held to one maximum together, as a placard reads "120 lb in baggage areas 1
// and 2 together".
struct CombinedLimit {
  std::string name;
  std::vector<std::size_t> stations;  // indexes in Profile::stations, each once, in the order named
  double max = 0.0;
  TextPlace place;  // where the limit begins in the profile
};

struct Profile {
  std::string registration;
  std::string type;
  std::optional<Units> units;
  std::optional<Chord> mac;
  std::optional<double> maxRampWeight;
  std::optional<double> maxLandingWeight;
  std::optional<double> maxZeroFuelWeight;
  std::vector<Station> stations;
  std::vector<CombinedLimit> limits;
  // The flight manual's envelopes ("Normal", "Utility"), in the profile's order: the first is
  // the aircraft's usual category. Empty: MODEL.dat's envelope is the one.
  std::vector<Envelope> envelopes;
};

// How many stations the profile gives, those that share an arm each counted.
[[nodiscard]] std::size_t stationsWritten(const Profile& profile);

// A fault in the profile, as a note gives it at PROFILE.toml:LINE:COLUMN.
struct ProfileFault {
  TextPlace place;
  std::string text;
};

// The profile as read: nothing when it cannot be parsed at all; every fault found either way.
// A value with a fault is left out of the profile (a station without a name or arm, a
// negative maximum, a station whose fuel differs from another's at its arm, a limit over a
// station the profile does not have, an envelope with any fault), so that what remains can be
// used.
struct ProfileRead {
  std::optional<Profile> profile;
  std::vector<ProfileFault> faults;
};

// The aircraft as the profile names it: "registration, type", either alone, or empty.
[[nodiscard]] std::string aircraftName(const Profile& profile);

// Reads the profile from `text`, the content of a file named `name` (for the faults).
[[nodiscard]] ProfileRead parseProfile(std::string_view text, std::string_view name);

// Whether the command line reads `name` as an arm (or refuses it): --room and --burn take a
// value that begins with a digit, a sign or a point as a number, so a station so named could
// never be named there, and "--room 95" asks about the arm 95, not the station "95".
[[nodiscard]] bool readsAsArm(std::string_view name);

// `volume` given in `unit` ("gal" or "L"), in the station's unit: US gallons and litres convert
// into each other exactly (3.785411784 L to the gallon).
[[nodiscard]] double inFuelUnit(const FuelSpec& fuel, double volume, std::string_view unit);
// The volume of `weight` of fuel, in the station's unit.
[[nodiscard]] double fuelVolume(const FuelSpec& fuel, double weight);
// The volume in the tanks at the ramp for `weight` of takeoff fuel: with the fuel to taxi.
[[nodiscard]] double rampVolume(const FuelSpec& fuel, double weight);

// Whether `weight` of takeoff fuel, with the fuel to taxi, is more than the tanks' usable.
// Volumes are compared as they are printed, to a tenth of the unit (moreAsPrinted): 40.0 gal
// and 8.8 gal and 1.2 gal to taxi fill 50.0 gal, whatever the last bit of the division says,
// and fuel is never "0.0 gal over".
[[nodiscard]] bool fuelOverUsable(const FuelSpec& fuel, double weight);

// The station of a flight item at `arm`; nothing when no station has that arm.
[[nodiscard]] const Station* stationAt(const Profile& profile, double arm);

// The station named `name`: by its own name, or by the name of one of the stations at its arm.
[[nodiscard]] const Station* stationNamed(const Profile& profile, std::string_view name);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_PROFILE_H_
