#include "checks/units.h"

namespace tolvane {

std::optional<Units> unitsNamed(std::string_view text) {
  const std::size_t comma = text.find(',');
  const std::string weight(text.substr(0, comma));
  const std::string arm(comma == std::string_view::npos ? "" : text.substr(comma + 1));
  if ((weight == "lb" && arm == "in") ||
      (weight == "kg" && (arm == "mm" || arm == "cm" || arm == "m"))) {
    return Units{weight, arm};
  }
  return std::nullopt;
}

}  // namespace tolvane
