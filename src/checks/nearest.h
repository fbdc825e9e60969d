// How far a mistyped name is from a known one: the measure by which an unknown option or station
// name is answered with the one most likely meant.
#ifndef TOLVANE_CHECKS_NEAREST_H_
#define TOLVANE_CHECKS_NEAREST_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Names whose lengths differ by more than this are not compared letter by letter.
inline constexpr std::size_t kFarApart = 64;

// The fewest letters changed, added, dropped or swapped with a neighbour that turn `typed` into
// `known` (the optimal string alignment distance), counted in bytes; for two names whose
// lengths differ by more than kFarApart, that difference, which no slip comes near.
[[nodiscard]] std::size_t editDistance(std::string_view typed, std::string_view known);

// The one of `names` that `typed` most likely meant: the nearest, when it is near enough to be
// a slip (no more edits than half the longer name); nothing otherwise.
[[nodiscard]] const std::string* nearestName(std::string_view typed,
                                             const std::vector<std::string>& names);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_NEAREST_H_
