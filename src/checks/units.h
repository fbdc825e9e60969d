// The units and the chord an aircraft's figures are given in: labels for the numbers, which stay
// the files' own numbers.
#ifndef TOLVANE_CHECKS_UNITS_H_
#define TOLVANE_CHECKS_UNITS_H_

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The labels of weights and arms. Only labels: the numbers are the files' numbers.
struct Units {
  std::string weight = "lb";
  std::string arm = "in";
  std::string moment() const { return weight + "-" + arm; }
};

// The mean aerodynamic chord, for CGs stated as a percentage of it.
struct Chord {
  double leadingEdge = 0.0;  // LEMAC, as an arm
  double length = 1.0;       // as arms are measured; above 0
};

// The units a user may name, as "W,A": "lb,in", "kg,mm", "kg,cm" or "kg,m". Nothing for any
// other text.
[[nodiscard]] std::optional<Units> unitsNamed(std::string_view text);
// The list of them, for a message: "lb,in, kg,mm, kg,cm or kg,m".
inline constexpr const char* kUnitsList = "lb,in, kg,mm, kg,cm or kg,m";

// The decimals every arm, CG, limit and margin is printed with: to the millimetre in the metric
// units (3 in metres, 1 in centimetres, 0 in millimetres), so that a CG 2 mm inside a limit never
// prints as on it, and to the hundredth in inches. Weights keep one decimal whatever the units.
[[nodiscard]] int armDecimals(const Units& units);

// A CG as a percentage of the chord, from its leading edge.
[[nodiscard]] inline double percentMac(const Chord& mac, double cg) {
  return (cg - mac.leadingEdge) / mac.length * 100;
}

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_UNITS_H_
