// Weights held to a maximum at the precision a pilot reads them: each figure to the tenth it is
// printed with, so that two figures that print alike are equal.
#ifndef TOLVANE_CHECKS_PRECISION_H_
#define TOLVANE_CHECKS_PRECISION_H_

#include <cstdint>
#include <optional>

namespace tolvane {

// A figure to one decimal as it is printed ("%.1f"), in tenths: 240.05 prints "240.1", 2401.
// Nothing when the figure is not finite or has more digits than an int64 holds.
std::optional<std::int64_t> printedTenths(double value);

// Whether `value` is more than `limit` as a pilot reads them, each to the tenth it is printed
// with: so that no check reports "0.0 over" or one figure "more than" the same figure, and the
// stated room, loaded, is within. Compared as doubles where a figure is beyond the tenths that
// printedTenths gives.
bool moreAsPrinted(double value, double limit);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_PRECISION_H_
