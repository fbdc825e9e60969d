#include "checks/planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane {
namespace {

// A stretch this short is evaluated step by step rather than halved again.
constexpr std::int64_t kShortStretch = 64;

// The unit roundoff of a double: every operation's result is within this relative distance of
// the real result (away from underflow, which kTiny covers).
constexpr double kRoundoff = 0x1p-53;
// More than the absolute error that an underflowing operation can add.
constexpr double kTiny = 1e-290;
// Past this, a bound could overflow: such a stretch is left to the steps.
constexpr double kHuge = 1e290;

bool within(LoadingCondition condition) { return condition == LoadingCondition::SAFE; }

// One step as tolvane computes it, with what the error bounds need.
struct Probe {
  double added = 0.0;   // the item's weight: k / 10, negated to take weight off
  double weight = 0.0;  // the loading's
  double moment = 0.0;
  double cg = 0.0;
  double fwdLimit = 0.0;
  double aftLimit = 0.0;
};

// What every step of a search shares.
struct Path {
  const Envelope& envelope;
  const LoadTotals& totals;
  double arm;
  int direction;
  // |c|, c the moment about the arm, T.moment - T.weight * arm: the CG along the path is
  // arm + c / weight, so c bounds how fast it moves.
  double aboutArm = 0.0;
};

Probe probe(const Path& path, std::int64_t step) {
  Probe p;
  p.added = path.direction * (static_cast<double>(step) / 10.0);
  const LoadTotals loading = withItem(path.totals, p.added, path.arm);
  p.weight = loading.weight;
  p.moment = loading.moment;
  p.cg = loading.cg;
  p.fwdLimit = limitOn(path.envelope.forward, loading.weight);
  p.aftLimit = limitOn(path.envelope.aft, loading.weight);
  return p;
}

enum class Decided { kNo, kWithin, kOutside };

// Whether every step in [first, last] is within limits, or every one outside, as far as a
// rigorous bound on the rounding can tell from the two ends; kNo when it cannot.
//
// The reference is the same arithmetic in real numbers: weight Wr = T.weight + x, moment
// T.moment + x * arm, CG their quotient, limits on the envelope's lines with the slope that
// limitOn computes, x = direction * k / 10. Each computed quantity lies within a bound of its
// reference (the e* below, from one roundoff per operation), and the references move at most
// at a known rate per step. Where a margin's reference stays farther from zero than the bound
// over the whole stretch, the computed comparison has the same answer at every step.
Decided decide(const Path& path, std::int64_t first, std::int64_t last) {
  const Probe a = probe(path, first);
  const Probe b = probe(path, last);
  const Envelope& envelope = path.envelope;
  const double u = kRoundoff;
  const double totalWeight = std::abs(path.totals.weight);
  const double totalMoment = std::abs(path.totals.moment);
  const double added = std::max(std::abs(a.added), std::abs(b.added));
  const double armAbs = std::abs(path.arm);
  const double eWeight = 4 * u * (totalWeight + added) + kTiny;
  const double eMoment = 6 * u * (totalMoment + added * armAbs) + kTiny;
  for (const double value : {totalWeight, totalMoment, added, armAbs, added * armAbs,
                             std::abs(envelope.maxWeight), a.weight, b.weight, a.moment, b.moment,
                             a.cg, b.cg, a.fwdLimit, b.fwdLimit, a.aftLimit, b.aftLimit}) {
    if (!(std::abs(value) < kHuge)) return Decided::kNo;
  }

  // Over gross: the computed weight against the maximum; the reference weight is linear.
  const double overA = a.weight - envelope.maxWeight;
  const double overB = b.weight - envelope.maxWeight;
  const double eOver = 2 * eWeight + 2 * u * (std::abs(overA) + std::abs(overB));
  if (overA > eOver && overB > eOver) return Decided::kOutside;
  if (!(overA < -eOver && overB < -eOver)) return Decided::kNo;

  // The weight keeps its sign, well away from zero, where the CG is steep.
  if (!((a.weight > 0) == (b.weight > 0))) return Decided::kNo;
  const double leastWeight = std::min(std::abs(a.weight), std::abs(b.weight)) - 2 * eWeight;
  if (!(leastWeight > 4 * eWeight)) return Decided::kNo;
  const double mostMoment = std::max(std::abs(a.moment), std::abs(b.moment)) + 2 * eMoment;
  // The computed CG at any step of the stretch, against its reference: the moment's and the
  // weight's errors through the quotient, and the quotient's own rounding.
  // Divided by the weight twice rather than by its square, which overflows above 1e154.
  const double eCg = 2 * (eMoment / leastWeight + mostMoment / leastWeight * eWeight / leastWeight +
                          u * mostMoment / leastWeight) +
                     kTiny;
  // How far the reference CG moves in one step: |c| / Wr^2 per lb.
  const double cgRate = 0.1 * 2 * (path.aboutArm / leastWeight / leastWeight);
  const std::int64_t steps = last - first;

  bool allWithin = true;
  const LimitLine* lines[] = {&envelope.forward, &envelope.aft};
  for (int s = 0; s < 2; ++s) {
    const LimitLine& line = *lines[s];
    // Positive within the limit: the CG aft of the forward limit, forward of the aft limit.
    const double marginA = s == 0 ? a.cg - a.fwdLimit : a.aftLimit - a.cg;
    const double marginB = s == 0 ? b.cg - b.fwdLimit : b.aftLimit - b.cg;
    // The computed weight only rises (or only falls) along the stretch: with both ends on one
    // piece of the line, every step is on it. A stretch over a point is halved until it is not.
    const std::size_t piece = pieceOf(line, a.weight);
    if (piece != pieceOf(line, b.weight)) return Decided::kNo;
    double eLimit = 0.0;  // below the first point the limit is that point's number itself
    double limitRate = 0.0;
    if (piece > 0) {
      const LimitPoint& from = line[piece - 1];
      const LimitPoint& to = line[piece];
      const double slope = std::abs((to.cg - from.cg) / (to.weight - from.weight));
      const double offset =
          std::max(std::abs(a.weight - from.weight), std::abs(b.weight - from.weight)) +
          4 * eWeight;
      if (!(offset * slope < kHuge)) return Decided::kNo;
      eLimit = 2 * (3 * u * (std::abs(from.cg) + offset * slope) + slope * 2 * eWeight) + kTiny;
      limitRate = 0.1 * 2 * slope;
    }
    const double error = eCg + eLimit;
    const double rate = cgRate + limitRate;
    const bool positive = marginA > 0;
    if (positive != (marginB > 0) || marginA == 0 || marginB == 0) return Decided::kNo;
    // Each end's reference margin is at least |margin| - error; between them it can fall at
    // most `rate` per step from either end, so it stays above half of their sum less the fall.
    const double ends = (std::abs(marginA) + std::abs(marginB)) * (1 - 4 * u);
    const double needed = (4 * error + rate * static_cast<double>(steps)) * (1 + 1e-6);
    if (!(ends > needed)) return Decided::kNo;
    if (!positive) return Decided::kOutside;
    allWithin = allWithin && positive;
  }
  return allWithin ? Decided::kWithin : Decided::kOutside;
}

// Whether the loadings at two steps lie on the same piece of each limit line.
bool samePieces(const Envelope& envelope, double a, double b) {
  return pieceOf(envelope.forward, a) == pieceOf(envelope.forward, b) &&
         pieceOf(envelope.aft, a) == pieceOf(envelope.aft, b);
}

// Where a stretch that lies over a point of a limit line leaves the piece its first step is on:
// its last step on that piece of both lines, found by halving on the computed weight, which only
// rises (or only falls) along the stretch. Nothing for a stretch on one piece of each line.
std::optional<std::int64_t> pieceEnd(const Path& path, std::int64_t first, std::int64_t last) {
  const double start = probe(path, first).weight;
  if (samePieces(path.envelope, start, probe(path, last).weight)) return std::nullopt;
  std::int64_t same = first;
  std::int64_t other = last;
  while (other - same > 1) {
    const std::int64_t middle = same + (other - same) / 2;
    if (samePieces(path.envelope, start, probe(path, middle).weight)) {
      same = middle;
    } else {
      other = middle;
    }
  }
  return same;
}

// The search over [from + 1, to], in order, halving stretches that the bound cannot decide.
class Searcher {
 public:
  Searcher(const Path& path, bool startsWithin, std::int64_t& budget)
      : path_(path), startsWithin_(startsWithin), budget_(budget) {}

  // Looks through [first, last]; stops at the first change, or at the first step beyond the
  // budget, and then only finds how far the undecided stretch reaches.
  void look(std::int64_t first, std::int64_t last) {
    if (found_) return;
    if (result_.unplaced && result_.unplaced->last + 1 != first) return;
    // Each stretch looked at costs its two ends from the budget: a margin that stays just off
    // zero over a long way halves into many stretches, each decided, none of them stepped.
    if (!result_.unplaced) {
      if (budget_ <= 0) {
        result_.unplaced = Unplaced{first, last};
        return;
      }
      budget_ -= 2;
    }
    const Decided decided = decide(path_, first, last);
    if (decided != Decided::kNo) {
      if (result_.unplaced) {
        closed_ = true;
        return;
      }
      if ((decided == Decided::kWithin) != startsWithin_) {
        result_.change = Change{first, conditionAt(first)};
        found_ = true;
      }
      return;
    }
    if (result_.unplaced) {
      // Not halved further: the rounding may decide anywhere in it.
      if (!closed_) result_.unplaced->last = last;
      return;
    }
    // Over a point of a limit line the stretch is cut where the weight passes it, not halved
    // down to steps: each part lies on one piece, where the bound can decide it.
    if (const std::optional<std::int64_t> end = pieceEnd(path_, first, last)) {
      look(first, *end);
      look(*end + 1, last);
      return;
    }
    if (last - first < kShortStretch) {
      for (std::int64_t step = first; step <= last; ++step) {
        if (budget_ <= 0) {
          result_.unplaced = Unplaced{step, last};
          return;
        }
        --budget_;
        const LoadingCondition condition = conditionAt(step);
        if (within(condition) != startsWithin_) {
          result_.change = Change{step, condition};
          found_ = true;
          return;
        }
      }
      return;
    }
    const std::int64_t middle = first + (last - first) / 2;
    look(first, middle);
    look(middle + 1, last);
  }

  Search result() const { return found_ ? Search{result_.change, std::nullopt} : result_; }

 private:
  LoadingCondition conditionAt(std::int64_t step) const {
    return conditionWith(path_.envelope, path_.totals, path_.direction * step, path_.arm);
  }

  const Path& path_;
  bool startsWithin_;
  std::int64_t& budget_;
  Search result_;
  bool found_ = false;
  bool closed_ = false;  // the unplaced stretch has ended
};

}  // namespace

LoadTotals withItem(const LoadTotals& totals, double weight, double arm) {
  LoadTotals result = totals;
  addItem(result, {weight, arm});
  return result;
}

LoadingCondition conditionWith(const Envelope& envelope, const LoadTotals& totals,
                               std::int64_t tenths, double arm) {
  // No weight added is the loading as it is: an item of 0 lb at an infinite arm would make its
  // moment not a number.
  if (tenths == 0) return classify(envelope, totals).condition;
  // The double nearest k / 10, as the reader reads the text "k/10" with one decimal; a
  // negative step is its exact negation, as "-k/10" reads.
  const double weight = static_cast<double>(tenths) / 10.0;
  return classify(envelope, withItem(totals, weight, arm)).condition;
}

Search firstChange(const Envelope& envelope, const LoadTotals& totals, double arm, int direction,
                   std::int64_t from, std::int64_t to, std::int64_t budget) {
  StepBudget steps{budget};
  return firstChange(envelope, totals, arm, direction, from, to, steps);
}

Search firstChange(const Envelope& envelope, const LoadTotals& totals, double arm, int direction,
                   std::int64_t from, std::int64_t to, StepBudget& budget) {
  if (to <= from) return {};
  Path path{envelope, totals, arm, direction};
  const long double c = static_cast<long double>(totals.moment) -
                        static_cast<long double>(totals.weight) * static_cast<long double>(arm);
  // The product and difference in long double are within a few of its roundoffs: a
  // double's roundoff of the larger term more than covers them.
  path.aboutArm = static_cast<double>(std::abs(c)) +
                  kRoundoff * (std::abs(totals.moment) + std::abs(totals.weight * arm));
  const bool startsWithin = within(conditionWith(envelope, totals, direction * from, arm));
  Searcher searcher(path, startsWithin, budget.left);
  searcher.look(from + 1, to);
  return searcher.result();
}

Burn planBurn(const Envelope& envelope, const LoadTotals& gross, double weight, double arm,
              std::int64_t budget) {
  StepBudget steps{budget};
  return planBurn(envelope, gross, weight, arm, steps);
}

Burn planBurn(const Envelope& envelope, const LoadTotals& gross, double weight, double arm,
              StepBudget& budget) {
  Burn burn;
  burn.weight = weight;
  burn.arm = arm;
  burn.landing = withItem(gross, -weight, arm);
  burn.landingOutcome = classify(envelope, burn.landing);
  burn.takeoffWithin = within(classify(envelope, gross).condition);
  if (!burn.takeoffWithin) return burn;
  const double lastTenths = std::floor(weight * 10);
  const std::int64_t last =
      lastTenths > 0
          ? static_cast<std::int64_t>(std::min(lastTenths, static_cast<double>(kMostTenths)))
          : 0;
  const Search search = firstChange(envelope, gross, arm, -1, 0, last, budget);
  if (search.change) {
    burn.leaves = Burn::Leaving{static_cast<double>(search.change->step) / 10.0, false,
                                search.change->condition};
  } else if (search.unplaced) {
    burn.unplaced = search.unplaced;
  } else if (!within(burn.landingOutcome.condition)) {
    burn.leaves = Burn::Leaving{weight, true, burn.landingOutcome.condition};
  }
  return burn;
}

std::vector<Burn> planLegs(const Envelope& envelope, const LoadTotals& takeoff,
                           const std::vector<Leg>& legs, StepBudget& budget) {
  std::vector<Burn> burns;
  burns.reserve(legs.size());
  LoadTotals from = takeoff;
  for (const Leg& leg : legs) {
    burns.push_back(planBurn(envelope, from, leg.weight, leg.arm, budget));
    from = burns.back().landing;
  }
  return burns;
}

LoadTotals landingAfter(LoadTotals takeoff, const std::vector<Leg>& legs) {
  for (const Leg& leg : legs) takeoff = withItem(takeoff, -leg.weight, leg.arm);
  return takeoff;
}

bool staysWithin(const std::vector<Burn>& burns) {
  for (const Burn& burn : burns) {
    if (!burn.takeoffWithin || burn.leaves || burn.unplaced) return false;
  }
  return true;
}

const char* roomCapCode(Room::Cap cap) {
  switch (cap) {
    case Room::Cap::kStationMax:
      return "station-max";
    case Room::Cap::kFuelUsable:
      return "fuel-usable";
    case Room::Cap::kZeroFuel:
      return "zero-fuel";
    case Room::Cap::kMaxZeroFuel:
      return "max-zero-fuel-weight";
    case Room::Cap::kMaxRamp:
      return "max-ramp-weight";
    case Room::Cap::kLanding:
      return "landing";
    case Room::Cap::kMaxLanding:
      return "max-landing-weight";
    case Room::Cap::kOtherStation:
      return "other-station";
    case Room::Cap::kCombinedLimit:
      return "combined-limit";
    case Room::Cap::kNone:
      break;
  }
  return "";
}

Room roomAt(const Envelope& envelope, const LoadTotals& gross, double arm, std::int64_t budget) {
  StepBudget steps{budget};
  return roomAt(envelope, gross, arm, steps);
}

Room roomAt(const Envelope& envelope, const LoadTotals& gross, double arm, StepBudget& budget) {
  Room room;
  room.arm = arm;
  room.within = within(classify(envelope, gross).condition);
  // Past the maximum gross weight every loading is over gross: the steps end a little beyond,
  // by more than the rounding of the weight can hold it back (16 lb at 10^17 lb).
  const double largest = std::max(std::abs(envelope.maxWeight), std::abs(gross.weight));
  const double unit = std::nextafter(largest, std::numeric_limits<double>::infinity()) - largest;
  const double toMax =
      std::ceil((envelope.maxWeight - gross.weight) * 10) + 2 + std::ceil(40 * unit);
  std::int64_t last = kMostTenths;
  if (!(toMax >= 1)) {
    last = 0;  // already past it: adding weight cannot bring the loading within limits
  } else if (toMax < static_cast<double>(kMostTenths)) {
    last = static_cast<std::int64_t>(toMax);
  }
  std::int64_t least = 0;
  if (!room.within) {
    const Search in = firstChange(envelope, gross, arm, 1, 0, last, budget);
    if (in.unplaced) {
      room.unplaced = in.unplaced;
      return room;
    }
    if (!in.change) return room;
    least = in.change->step;
  }
  room.least = least;
  const Search out = firstChange(envelope, gross, arm, 1, least, last, budget);
  if (out.unplaced) {
    room.unplaced = out.unplaced;
    return room;
  }
  room.most = out.change ? out.change->step - 1 : last;
  if (out.change) room.stoppedBy = out.change->condition;
  return room;
}

}  // namespace tolvane
