#include "balance/loads.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace tolvane {
namespace {

bool sameValue(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

// How many of the next `count` steps `s = s + c` can be taken in one multiplication from a
// positive s, and the step they all take; 0 when the steps must be taken one by one.
//
// Within one binade [LO, HI) all doubles lie on one grid of spacing u, and s + c rounds to
// s + round(c) as long as the exact sum stays in the binade. round(c) depends on s only when
// c is an exact half-grid tie, through the parity of s / u: two equal successive steps
// therefore show the step is the same at every s of the binade.
struct Run {
  std::uint64_t steps = 0;
  double end = 0.0;  // s after the steps
};

Run runWithinBinade(double s, double c, std::uint64_t count) {
  const double s1 = s + c;
  const double s2 = s1 + c;
  const int e = std::ilogb(s);
  if (!(s1 > 0 && s2 > 0) || std::ilogb(s1) != e || std::ilogb(s2) != e) return {};
  // Below the smallest normal binade the grid keeps the spacing of that binade.
  const int unitExponent = (e < -1022 ? -1022 : e) - 52;
  const std::int64_t lo = std::int64_t{1} << (e - unitExponent);
  const std::int64_t hi = lo * 2;
  // Same binade and sign, so these differences are exact; all three are whole numbers of u.
  const auto S = static_cast<std::int64_t>(std::ldexp(s, -unitExponent));
  const auto D = static_cast<std::int64_t>(std::ldexp(s1 - s, -unitExponent));
  const auto D2 = static_cast<std::int64_t>(std::ldexp(s2 - s1, -unitExponent));
  if (D != D2 || D == 0) return {};
  // |c| is within half a unit of |D|: keep every exact sum s_j + c at least 1.5 u inside.
  const std::int64_t room = D > 0 ? hi - 2 - S : S - lo - 2;
  if (room <= 0) return {};
  std::uint64_t steps = static_cast<std::uint64_t>(room / (D > 0 ? D : -D));
  if (steps > count) steps = count;
  if (steps < 2) return {};
  const std::int64_t end = S + static_cast<std::int64_t>(steps) * D;
  return {steps, std::ldexp(static_cast<double>(end), unitExponent)};
}

// `count` times `sum = sum + step`, exactly as the loop would round it. Steps are taken one by
// one only across binade boundaries, through zero, and into overflow or NaN.
double addRepeatedly(double sum, double step, std::uint64_t count) {
  while (count > 0) {
    const double next = sum + step;
    if (sameValue(next, sum)) return next;  // a fixed point: every later step gives it again
    if (std::isfinite(sum) && std::isfinite(step) && sum != 0) {
      // Rounding to nearest is symmetric in sign: run on the magnitude.
      const bool negative = sum < 0;
      const Run run =
          negative ? runWithinBinade(-sum, -step, count) : runWithinBinade(sum, step, count);
      if (run.steps > 0) {
        sum = negative ? -run.end : run.end;
        count -= run.steps;
        continue;
      }
    }
    sum = next;
    --count;
  }
  return sum;
}

// The first two steps of addItem. cg is the quotient of the totals after the last item, so a
// run of items needs it computed once, after the run.
void addWeightAndMoment(LoadTotals& totals, const LoadItem& item) {
  totals.weight = totals.weight + item.weight;
  totals.moment = item.weight * item.arm + totals.moment;
}

}  // namespace

void addItem(LoadTotals& totals, const LoadItem& item) {
  addWeightAndMoment(totals, item);
  totals.cg = totals.moment / totals.weight;
}

void addItemRepeatedly(LoadTotals& totals, const LoadItem& item, std::uint64_t count) {
  if (count == 0) return;
  // Weight and moment are two independent sums of a constant; cg follows from the last ones.
  const double product = item.weight * item.arm;
  totals.weight = addRepeatedly(totals.weight, item.weight, count);
  totals.moment = addRepeatedly(totals.moment, product, count);
  totals.cg = totals.moment / totals.weight;
}

LoadTotals addUpAircraftSheet(NumberReader& aircraft) {
  LoadTotals totals;
  // A count that does not convert reads no item.
  const std::int32_t count = aircraft.readInt().value_or(0);
  LoadItem item;
  for (std::int32_t i = 0; i < count; ++i) {
    // Once every read fails at the same place, each remaining item repeats this one.
    if (aircraft.exhausted()) {
      addItemRepeatedly(totals, item, static_cast<std::uint64_t>(count - i));
      break;
    }
    aircraft.readPair(item.weight, item.arm);
    addItem(totals, item);
  }
  return totals;
}

void addUpFlightSheet(NumberReader& flight, LoadTotals& totals) {
  constexpr int kBatch = 256;
  NumberReader::NumberPair pairs[kBatch];
  bool added = false;
  for (int read = kBatch; read == kBatch;) {
    read = flight.readPairs(pairs, kBatch);
    for (int i = 0; i < read; ++i) addWeightAndMoment(totals, {pairs[i].first, pairs[i].second});
    added = added || read > 0;
  }
  if (added) totals.cg = totals.moment / totals.weight;
}

}  // namespace tolvane
