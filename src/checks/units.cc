/*
 * Checks a typed pair of unit labels against the pairs accepted, and gives the decimals arms are
 * printed with in them.
 */
#include "checks/units.h"

namespace tolvane {

std::optional<Units> unitsNamed(std::string_view text) {
  const std::size_t comma = text.find(',');
  const std::string weight(text.substr(0, comma));
  // A second comma stays in the arm, so "lb,in,x" matches no pair.
  const std::string arm(comma == std::string_view::npos ? "" : text.substr(comma + 1));
  if ((weight == "lb" && arm == "in") ||
      (weight == "kg" && (arm == "mm" || arm == "cm" || arm == "m"))) {
    return Units{weight, arm};
  }
  return std::nullopt;
}

int armDecimals(const Units& units) {
  if (units.arm == "m") return 3;
  if (units.arm == "cm") return 1;
  if (units.arm == "mm") return 0;
  return 2;
}

}  // namespace tolvane
