// The two load sheets, "AIRCRAFT.dat" and "FLIGHT.dat", and the running balance they build up:
// weight, moment and CG, carried from the empty aircraft through to the gross loading.
#ifndef TOLVANE_BALANCE_LOADS_H_
#define TOLVANE_BALANCE_LOADS_H_

#include <cstdint>
#include <limits>

#include "balance/number_reader.h"

namespace tolvane {

inline constexpr const char* kAircraftFileName = "AIRCRAFT.dat";
inline constexpr const char* kFlightFileName = "FLIGHT.dat";

// One item of a load sheet. An aircraft item field that never converted is 0.
struct LoadItem {
  double weight = 0.0;  // lb
  double arm = 0.0;     // inches aft of the datum
};

// The running balance. cg is NaN until the first item: no CG is defined for no weight.
struct LoadTotals {
  double weight = 0.0;                                   // lb, sum of the item weights
  double moment = 0.0;                                   // lb-in, sum of weight times arm
  double cg = std::numeric_limits<double>::quiet_NaN();  // in, moment / weight after the last item
};

// Adds one item: weight first, then moment as the item's product plus the previous moment,
// then cg as their quotient. This order, each step rounded to double, decides results at the
// limits; do not reorder or fuse.
void addItem(LoadTotals& totals, const LoadItem& item);

// The same totals as `count` calls of addItem with `item`, bit for bit, in time that does not
// grow with the count.
void addItemRepeatedly(LoadTotals& totals, const LoadItem& item, std::uint64_t count);

// The totals of the aircraft sheet (the item count "%i", then that many pairs "%lf %lf"), from
// zero. A number that does not convert leaves its item field as the previous item had it, and
// the item is still added; pairs beyond the count are ignored, and not read.
LoadTotals addUpAircraftSheet(NumberReader& aircraft);

// Adds the flight sheet's pairs to `totals` up to the first pair that does not read as two
// numbers.
void addUpFlightSheet(NumberReader& flight, LoadTotals& totals);

}  // namespace tolvane

#endif  // TOLVANE_BALANCE_LOADS_H_
