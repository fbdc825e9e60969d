// The sentences of what tolvane-inspect finds, shared by the text, the JSON document and the
// load sheet, so that they never tell a pilot different things: the checks decide, and every
// word of what they decide is here.
#ifndef TOLVANE_INSPECT_PHRASES_H_
#define TOLVANE_INSPECT_PHRASES_H_

#include <string>
#include <vector>

#include "balance/envelope.h"
#include "checks/assess.h"
#include "checks/planner.h"
#include "checks/profile.h"
#include "inspect/findings.h"
#include "inspect/wording.h"

namespace tolvane {

// The envelope in words: its gross weight range, then each side's limit.
std::vector<std::string> envelopeLines(const Wording& words, const CgEnvelope& envelope);

// An envelope of the profile in words: "Normal: forward 80.70 in at 2780.0 lb, 82.00 in at
// 3400.0 lb, 86.40 in at 4000.0 lb; aft 94.60 in at 2780.0 lb, 94.60 in at 4000.0 lb; maximum
// takeoff weight 4000.0 lb".
std::string envelopeText(const Wording& words, const Envelope& envelope);

// The category flown and the others beside it: "flown as Normal; also within Utility" or
// "...; outside Utility: the takeoff weight 2300.0 lb is 100.0 lb over its maximum 2200.0 lb".
// Empty without envelopes in the profile.
std::string categoryText(const Wording& words, const Assessment& assessment);

// Where MODEL.dat's envelope is looser than the profile's first, for the note: entry `index`
// of the comparison.
std::string looserText(const Wording& words, const Assessment& assessment, std::size_t index);
// That MODEL.dat's envelope is only tighter than the profile's first; empty when it is not.
std::string tighterText(const Assessment& assessment);

// "Flight sheet (FLIGHT.dat)", or "Flight sheet (from load.toml)" for the sheet that the load
// file `loadFile` makes (empty: none).
std::string flightHeading(const std::string& loadFile);

// "count \"010\": octal, 8 items"
std::string countText(const CountSeen& count);

// "zero fuel", "ramp", "takeoff", "landing": a loading as the loadings checked, the verdict and
// the notes name it.
const char* loadingName(LoadingKind kind);

// A loading's weight and CG, its limits and margins (or how far it is over the maximum gross
// weight), and how far it lies under its maximum weight or over it. The takeoff's weight is
// its "gross weight", as tolvane's own report names it.
std::vector<std::string> loadingLines(const Wording& words, const Assessment& assessment,
                                      const Loading& loading);

// A loading's condition in a pilot's words, with how far it is outside: "within limits",
// "over the maximum gross weight by 50.0 lb", "forward of the forward limit by 0.93 in".
std::string conditionSentence(const Wording& words, const Envelope& envelope,
                              const Loading& loading);

// The margin to the nearer CG limit, on the side of it the CG lies: "2.14 in aft of the forward
// limit", "0.93 in forward of the forward limit"; over the maximum gross weight, by how much.
std::string nearerLimitText(const Wording& words, const Assessment& assessment,
                            const Loading& loading);

// What the check of a line of the load sheet's loading table found, as its mark shows it.
enum class LineMark {
  kNone,    // nothing is checked on the line
  kWithin,  // within its limits, maximum, placard or usable
  kFwd,     // forward of the forward limit
  kAft,     // aft of the aft limit
  kOver,    // over a maximum: the gross weight, a loading's, a placard's or the usable fuel
  kLeaves,  // a burn that leaves the limits on the way
  kCheck,   // to check: below the envelope, at no station, more than the sheet loads
};
// The mark itself: "✓", "✗ FWD", "! check"; empty for kNone.
const char* lineMarkText(LineMark mark);

// The heading of the landing: "Landing (burn 180.0 lb at 48.00 in)"; a burn asked by volume
// with its volume first: "Landing (burn 30.0 gal, 180.0 lb at 48.00 in)"; a plan of several
// legs with each in order: "Landing (burn 120.0 lb at 48.00 in; then 60.0 lb at 52.00 in)".
std::string landingHeading(const Wording& words, const Assessment& assessment);

// "through the burn: ...": whether the loading stays within limits all through the burn; of a
// leg of a plan, "through leg 2 from Aux: ...".
std::string burnText(const Wording& words, const Burn& burn, const std::string& leg = "");
// The burn plan's lines: the one burn's, or each leg's in order.
std::vector<std::string> burnLines(const Wording& words, const Assessment& assessment);

// The room at a station: "up to 320.8 lb can be added; 320.9 lb is AFT_LOADED (...)".
std::string roomText(const Wording& words, const Room& room);

// The heading of a room: "Room at 95.00 in", or at a station "Room at Baggage area 1 (95.00 in)".
std::string roomHeading(const Wording& words, const Room& room);

// A loading the profile asks to check: "zero fuel: 1520.0 lb, CG 36.71 in: within limits;
// 780.0 lb under its maximum 2300.0 lb".
std::string loadingCheckLine(const Wording& words, const Envelope& envelope,
                             const LoadingCheck& check);

// The file a note the loadings call for is about: one of the three, or the profile.
const char* checkNoteFile(const Assessment& assessment, const CheckNote& note);
// A note the loadings call for, in words.
std::string checkNoteText(const Wording& words, const Assessment& assessment,
                          const CheckNote& note);

// "WITHIN LIMITS", "CHECK INPUT", "OUTSIDE LIMITS"
const char* verdictText(VerdictKind kind);
// A reason of the verdict in words, for the text, the sheet and the JSON document alike.
std::string reasonText(const Wording& words, const Assessment& assessment,
                       const VerdictReason& reason);

// A way back within limits in words: "off-load 134.6 lb of Baggage area 1", "off-load 22.5 gal
// (135.0 lb) of Fuel", "move 40.0 lb from Baggage area 2 to Front seats", without stations
// "off-load 20.0 lb at 95.00 in"; where no amount does, "no amount at Rear seats does: the
// loading stays aft of the aft limit".
std::string wayBackText(const Wording& words, const Assessment& assessment, const WayBack& way);
// Why no amount of a way does, or how far it was searched: "the loading stays aft of the aft
// limit". Empty for a way with an amount.
std::string wayBackReason(const Wording& words, const Assessment& assessment, const WayBack& way);
// The ways back the verdict shows: "ways back within limits:" then the three smallest, one a
// line, or one line that no amount at one station does. Empty when there are none to weigh.
std::vector<std::string> waysBackLines(const Wording& words, const Assessment& assessment);

// Why a burn cannot be planned, as the error line gives it.
std::string refusalText(const Wording& words, const Assessment& assessment);
// Why what was asked cannot be resolved, as the error line gives it.
std::string requestFaultText(const RequestFault& fault);

// A station's load in words, with how far it is over its maximum or its fuel's usable:
// "Baggage area 1: 140.0 lb, 20.0 lb over its 120.0 lb". Empty when it is over neither.
std::string stationOverText(const Wording& words, const Station& station, double weight);
std::string fuelOverText(const Wording& words, const Station& station, double weight);

// A combined limit as a pilot reads it: its name with its stations, "Baggage (Baggage area 1,
// Baggage area 2)".
std::string limitLabel(const Profile& profile, const CombinedLimit& limit);
// A combined limit's load in words, with how far it is over its maximum: "Baggage (Baggage area
// 1, Baggage area 2): 140.0 lb together, 20.0 lb over its 120.0 lb". Empty when it is not.
std::string limitOverText(const Wording& words, const Profile& profile, const CombinedLimit& limit,
                          double weight);
// A combined limit's load: "Baggage (Baggage area 1, Baggage area 2): 100.0 lb of its 120.0 lb
// together", and by how much it is over, if it is.
std::string limitLine(const Wording& words, const Profile& profile, const CombinedLimit& limit,
                      double weight);

// An item's station as its row names it: "Front seats", or "Fuel, 40.0 gal" for fuel.
std::string stationTag(const Station& station, double itemWeight);

// A station's load: "Front seats at 37.00 in: 320.0 lb of its 400.0 lb", with the volume and
// the ramp fuel for fuel, and by how much it is over, if it is.
std::string stationLine(const Wording& words, const Station& station, double weight);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_PHRASES_H_
