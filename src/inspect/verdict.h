// The one overall verdict of a tolvane-inspect run, which a pilot reads first: within limits only
// when every loading checked is, no weight lies below the envelope, and the files were read
// without a surprise; outside limits when any loading checked is outside; otherwise the input is
// to be checked before the outcome can be trusted.
#ifndef TOLVANE_INSPECT_VERDICT_H_
#define TOLVANE_INSPECT_VERDICT_H_

#include <optional>
#include <string>
#include <vector>

#include "balance/envelope.h"
#include "inspect/planner.h"
#include "inspect/profile.h"
#include "inspect/wording.h"

namespace tolvane {

struct LoadingSeen;
struct LoadingCheck;

// DO NOT CHANGE THESE VALUES' codes or exit statuses: scripts act on them.
enum class VerdictKind {
  kWithinLimits,   // "WITHIN_LIMITS", exit status 0
  kCheckInput,     // "CHECK_INPUT", exit status 1
  kOutsideLimits,  // "OUTSIDE_LIMITS", exit status 3
};

// Why the verdict is what it is; each has a code for scripts.
enum class VerdictWhy {
  kTakeoffOutside,   // "takeoff-outside": the gross loading is outside its limits
  kLandingOutside,   // "landing-outside": the landing loading is
  kLeavesInBurn,     // "leaves-in-burn": a loading within at both ends leaves them in between
  kBelowMinimum,     // "below-minimum": a loading lies below the envelope's minimum weight
  kReadingNotes,     // "reading-notes": the files were not read as a pilot would expect
  kBurnUnplaced,     // "burn-unplaced": only the rounding decides part of the burn
  kRoomUnplaced,     // "room-unplaced": only the rounding decides part of a room
  kStationOverMax,   // "station-over-max": a station loaded over its placard's maximum
  kFuelOverUsable,   // "fuel-over-usable": more fuel at the ramp than the tanks' usable
  kZeroFuelOutside,  // "zero-fuel-outside": the zero fuel loading is outside its limits
  kOverMaxWeight,    // "over-max-weight": zero fuel, ramp or landing over the profile's maximum
};

struct VerdictReason {
  VerdictWhy why = VerdictWhy::kReadingNotes;
  std::string text;  // in words, for the text, the sheet and the JSON document alike
};

struct Verdict {
  VerdictKind kind = VerdictKind::kCheckInput;
  std::vector<VerdictReason> reasons;  // none only for a loading within limits
};

// What the verdict is made of.
struct VerdictFacts {
  const CgEnvelope* envelope = nullptr;
  const LoadingSeen* takeoff = nullptr;
  const LoadingSeen* landing = nullptr;  // with a burn
  const Burn* burn = nullptr;
  const std::vector<Room>* rooms = nullptr;
  int readingNotes = 0;                                 // notes on how the files were read
  const Profile* profile = nullptr;                     // its stations, if any
  const std::vector<double>* stationWeights = nullptr;  // what the flight sheet loads at each
  const std::vector<LoadingCheck>* checks = nullptr;    // the loadings the profile asks for
};
Verdict verdictOf(const Wording& words, const VerdictFacts& facts);

// "WITHIN LIMITS", "CHECK INPUT", "OUTSIDE LIMITS"
const char* verdictText(VerdictKind kind);
// "WITHIN_LIMITS", "CHECK_INPUT", "OUTSIDE_LIMITS"
const char* verdictCode(VerdictKind kind);
const char* verdictWhyCode(VerdictWhy why);
// The exit status of a run that reached its verdict: 0, 1 or 3.
int verdictStatus(VerdictKind kind);

// A station's load in words, with how far it is over its maximum or its fuel's usable:
// "Baggage area 1: 140.0 lb, 20.0 lb over its 120.0 lb". Empty when it is over neither.
std::string stationOverText(const Wording& words, const Station& station, double weight);
std::string fuelOverText(const Wording& words, const Station& station, double weight);

// A loading's condition in a pilot's words, with how far it is outside: "within limits",
// "over the maximum gross weight by 50.0 lb", "forward of the forward limit by 0.93 in".
std::string conditionSentence(const Wording& words, const CgEnvelope& envelope,
                              const LoadingSeen& loading);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_VERDICT_H_
