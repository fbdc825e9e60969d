// How far a mistyped name is from a known one: the measure by which an unknown option or station
// name is answered with the one most likely meant.
#ifndef TOLVANE_CHECKS_NEAREST_H_
#define TOLVANE_CHECKS_NEAREST_H_

#include <cstddef>
#include <string_view>

namespace tolvane {

// The fewest letters changed, added, dropped or swapped with a neighbour that turn `typed` into
// `known` (the optimal string alignment distance), counted in bytes.
[[nodiscard]] std::size_t editDistance(std::string_view typed, std::string_view known);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_NEAREST_H_
