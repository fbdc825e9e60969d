// The one overall verdict of a tolvane-inspect run, which a pilot reads first: within limits only
// when every loading checked is, no weight lies below the envelope, and the files were read
// without a surprise; outside limits when any loading checked is outside; otherwise the input is
// to be checked before the outcome can be trusted. The verdict decides; its words are the
// writers'.
#ifndef TOLVANE_CHECKS_VERDICT_H_
#define TOLVANE_CHECKS_VERDICT_H_

#include <cstddef>
#include <vector>

#include "checks/loadings.h"

namespace tolvane {

struct Assessment;

// DO NOT CHANGE THESE VALUES' codes or exit statuses: scripts act on them.
enum class VerdictKind {
  kWithinLimits,   // "WITHIN_LIMITS", exit status 0
  kCheckInput,     // "CHECK_INPUT", exit status 1
  kOutsideLimits,  // "OUTSIDE_LIMITS", exit status 3
};

// Why the verdict is what it is; each has a code for scripts.
enum class VerdictWhy {
  kTakeoffOutside,   // "takeoff-outside": the takeoff loading is outside its limits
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
  kLimitOverMax,     // "limit-over-max": stations over the maximum they are held to together
};

// One reason, with what it is about: the facts are the assessment's.
struct VerdictReason {
  VerdictWhy why = VerdictWhy::kReadingNotes;
  LoadingKind loading = LoadingKind::kTakeoff;  // the loading it is about, for a loading's reason
  // The station's (kStationOverMax, kFuelOverUsable), the limit's (kLimitOverMax), the room's or
  // the burn plan's leg (kLeavesInBurn, kBurnUnplaced).
  std::size_t index = 0;
  int count = 0;  // kReadingNotes: how many notes
};

struct Verdict {
  VerdictKind kind = VerdictKind::kCheckInput;
  std::vector<VerdictReason> reasons;  // none only for a loading within limits
};

// The verdict on everything else the assessment holds, with `readingNotes` notes on how the
// files were read (the checks' own among them).
[[nodiscard]] Verdict verdictOf(const Assessment& assessment, int readingNotes);

// "WITHIN_LIMITS", "CHECK_INPUT", "OUTSIDE_LIMITS"
const char* verdictCode(VerdictKind kind);
const char* verdictWhyCode(VerdictWhy why);
// The exit status of a run that reached its verdict: 0, 1 or 3.
[[nodiscard]] int verdictStatus(VerdictKind kind);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_VERDICT_H_
