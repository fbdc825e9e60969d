// The sentences of what tolvane-inspect finds, shared by the text and the load sheet, so that
// the two never tell a pilot different things.
#ifndef TOLVANE_INSPECT_PHRASES_H_
#define TOLVANE_INSPECT_PHRASES_H_

#include <string>
#include <vector>

#include "balance/envelope.h"
#include "inspect/findings.h"
#include "inspect/planner.h"
#include "inspect/profile.h"
#include "inspect/wording.h"

namespace tolvane {

// The envelope in words: its gross weight range, then each side's limit.
std::vector<std::string> envelopeLines(const Wording& words, const CgEnvelope& envelope);

// "count \"010\": octal, 8 items"
std::string countText(const CountSeen& count);

// A loading's weight and CG, its limits and margins (or how far it is over the maximum gross
// weight), and the weight that can still be added or must come off.
std::vector<std::string> loadingLines(const Wording& words, const CgEnvelope& envelope,
                                      const LoadingSeen& loading);

// "through the burn: ...": whether the loading stays within limits all through the burn.
std::string burnText(const Wording& words, const Burn& burn);

// The room at a station: "up to 320.8 lb can be added; 320.9 lb is AFT_LOADED (...)".
std::string roomText(const Wording& words, const Room& room);

// A loading the profile asks to check: "zero fuel: 1520.0 lb, CG 36.71 in: within limits;
// 780.0 lb under its maximum 2300.0 lb".
std::string loadingCheckLine(const Wording& words, const CgEnvelope& envelope,
                             const LoadingCheck& check);

// An item's station as its row names it: "Front seats", or "Fuel, 40.0 gal" for fuel.
std::string stationTag(const Station& station, double itemWeight);

// A station's load: "Front seats at 37.00 in: 320.0 lb of its 400.0 lb", with the volume and
// the ramp fuel for fuel, and by how much it is over, if it is.
std::string stationLine(const Wording& words, const Station& station, double weight);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_PHRASES_H_
