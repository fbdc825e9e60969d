// The loadings a run checks (zero fuel, ramp, takeoff, landing), each with its outcome and the
// maximum weight the profile sets for it, and what the flight sheet loads at each station.
#ifndef TOLVANE_CHECKS_LOADINGS_H_
#define TOLVANE_CHECKS_LOADINGS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "balance/limits.h"
#include "balance/loads.h"
#include "checks/envelopes.h"
#include "checks/profile.h"

namespace tolvane {

// The loadings of a flight, in the order they are loaded and flown.
enum class LoadingKind {
  kZeroFuel,  // the sheet without the fuel stations' items
  kRamp,      // takeoff and the fuel to taxi
  kTakeoff,   // the flight sheet as tolvane adds it up: its "gross"
  kLanding,   // takeoff and the burn
};

// A loading with its outcome against the envelope.
struct Loading {
  LoadingKind kind = LoadingKind::kTakeoff;
  LoadTotals totals;
  Classification outcome;
  Margins margins;
  bool belowMinimum = false;  // below the minimum gross weight: outside what the envelope covers
};
[[nodiscard]] Loading loadingOf(LoadingKind kind, const Envelope& envelope,
                                const LoadTotals& totals);

// The maximum weights the loadings other than the takeoff are held to: the envelope's own, or
// where it sets none, the aircraft's in the profile (`profile` may be null).
struct Maxima {
  std::optional<double> zeroFuel;
  std::optional<double> ramp;
  std::optional<double> landing;
};
[[nodiscard]] Maxima maximaOf(const Envelope& envelope, const Profile* profile);

// A loading the run checks, with the weight limit the profile sets for it.
struct LoadingCheck {
  Loading loading;
  std::optional<double> maxWeight;  // the profile's maximum for this loading, if it sets one
  bool againstEnvelope = true;      // false for the ramp, which may lie above the envelope
  // Zero fuel without a fuel station in the profile: the whole sheet, held only to its maximum
  // (the takeoff's check holds it to the envelope).
  bool wholeSheet = false;
};
// Whether the check passes: within the envelope where held to it, and not over its maximum as
// a pilot reads them.
[[nodiscard]] bool checkPasses(const LoadingCheck& check);
// Whether the checks say more than the takeoff and landing boxes do: a zero fuel or ramp
// loading, or a maximum weight.
[[nodiscard]] bool addsToOutcome(const std::vector<LoadingCheck>& checks);

// What the flight items at one arm add up to, in sheet order.
struct ArmLoad {
  double arm = 0.0;
  double weight = 0.0;
};

// The arms whose loads are kept without stations: as many as a profile may have stations, so
// that a sheet of millions of arms keeps a bounded list.
inline constexpr std::size_t kArmsKept = 200;
// Slots of the hash of the arms kept: more than twice as many, so that a probe ends soon.
inline constexpr std::size_t kArmSlots = 512;

// What the flight sheet loads at each of its first kArmsKept finite arms, in the order they
// first appear; items at arms past them are in none. An arm is found by its hash, so that a
// sheet of millions of items at thousands of arms costs a few operations an item.
struct ArmLoads {
  std::vector<ArmLoad> loads;
  // Open addressing over `loads`: a slot holds an arm's index + 1, 0 when empty.
  std::array<std::uint16_t, kArmSlots> slots{};
};

// What the flight sheet loads at each station of the profile, added in sheet order as tolvane
// adds items, and the zero fuel loading.
struct StationLoads {
  std::vector<double> weights;  // in the profile's order; empty without stations
  // Without stations in the profile, or without a profile: what it loads at each arm, the
  // places a pilot can take weight from.
  ArmLoads arms;
  // With a fuel station or a maximum zero fuel weight in the profile: the loading without the
  // fuel stations' items. Without a fuel station it is the whole sheet, and zeroFuelIsTakeoff
  // says so.
  std::optional<LoadTotals> zeroFuel;
  bool zeroFuelIsTakeoff = false;
};
// The loads before the first flight item, on the empty aircraft `empty`.
[[nodiscard]] StationLoads stationLoadsOf(const Profile* profile, const LoadTotals& empty);
// Whether the profile sets a maximum zero fuel weight, for the aircraft or an envelope.
[[nodiscard]] bool setsMaxZeroFuel(const Profile& profile);
// Adds one flight item; returns its station, nothing when its arm is no station's.
const Station* addFlightItem(StationLoads& loads, const Profile* profile, const LoadItem& item);

// What the flight sheet loads at the stations of `limit`, of `weights` at each station: added
// in the order the limit names them, so that a room and the verdict add the same figures alike.
[[nodiscard]] double limitWeight(const CombinedLimit& limit, const std::vector<double>& weights);
// Whether that is more than the limit's maximum, as a pilot reads them.
[[nodiscard]] bool limitOver(const CombinedLimit& limit, const std::vector<double>& weights);

// The ramp loading: the takeoff loading with the fuel to taxi, one more item at each fuel
// station that has a taxi allowance. Nothing when no station has one.
[[nodiscard]] std::optional<LoadTotals> rampOf(const LoadTotals& takeoff, const Profile& profile);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_LOADINGS_H_
