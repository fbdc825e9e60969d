// The envelopes a loading is held to: forward and aft limit lines of any number of points, as
// type data and flight manuals give them, each envelope with its own maximum weights. MODEL.dat's
// envelope is one of them, written as points that give its limits bit for bit.
#ifndef TOLVANE_CHECKS_ENVELOPES_H_
#define TOLVANE_CHECKS_ENVELOPES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/text_place.h"

namespace tolvane {

// One point of a limit line: the CG limit at that weight.
struct LimitPoint {
  double weight = 0.0;
  double cg = 0.0;
};

// A limit line: points in order of rising weight (at least one), straight lines between them.
// At or below the first point's weight the limit is the first point's CG; above it, a weight
// belongs to the first piece whose upper point is at or above it (a weight exactly at a point
// belongs to the piece below it), and above the last point the last piece runs on. On a piece
// from (w0, c0) to (w1, c1) the limit at w is
//   (w - w0) * ((c1 - c0) / (w1 - w0)) + c0,
// the form and order of operations tolvane uses between its break weight and its maximum, so
// that the same envelope written either way gives the same limits to the last bit.
using LimitLine = std::vector<LimitPoint>;

// The CG limit of `line` at `weight`.
[[nodiscard]] double limitOn(const LimitLine& line, double weight);

// The piece of `line` that `weight` lies on: 0 at or below the first point, i (1 <= i < size)
// on the piece from point i - 1 to point i, and the last piece above the last point.
[[nodiscard]] std::size_t pieceOf(const LimitLine& line, double weight);

// An envelope: its limit lines and its maximum weights.
struct Envelope {
  std::string name;  // as the profile names it; empty for MODEL.dat's
  LimitLine forward;
  LimitLine aft;
  double minWeight = 0.0;  // below it a loading is outside what the envelope covers
  double maxWeight = 0.0;  // above it a loading is over gross: the maximum takeoff weight
  // Its own maxima for the other loadings; where it sets none, the aircraft's hold.
  std::optional<double> maxLandingWeight;
  std::optional<double> maxRampWeight;
  std::optional<double> maxZeroFuelWeight;
  TextPlace place;  // where the profile gives it
};

// MODEL.dat's envelope as points: every loading gets exactly the limits and the condition that
// tolvane gives it.
[[nodiscard]] Envelope envelopeOf(const CgEnvelope& model);

// The condition of `totals` against `envelope`, as tolvane classifies a loading: over gross
// above the maximum weight (the limits then those up to the first points, not evaluated),
// forward loaded where the CG is not at or aft of the forward limit, aft loaded where it is not
// at or forward of the aft limit, aft winning.
[[nodiscard]] Classification classify(const Envelope& envelope, const LoadTotals& totals);

// Where MODEL.dat's envelope lets through a loading that the envelope flown does not, at one
// side: the weight at which it is most so, and both limits there; for the maximum weight, both
// maxima.
struct Looser {
  enum class Where { kForward, kAft, kMaxWeight };
  Where where = Where::kForward;
  double weight = 0.0;
  double model = 0.0;  // MODEL.dat's limit, or its maximum gross weight
  double flown = 0.0;  // the envelope's
};

// MODEL.dat's envelope against the one flown, over the weights both cover: at every point of
// either, where a difference between straight lines is largest. `looser` holds at most one
// entry a side, forward, aft and the maximum in that order; `tighter` that MODEL.dat's is
// anywhere tighter.
struct Comparison {
  std::vector<Looser> looser;
  bool tighter = false;
};
[[nodiscard]] Comparison compareEnvelopes(const Envelope& model, const Envelope& flown);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_ENVELOPES_H_
