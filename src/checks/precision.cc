#include "checks/precision.h"

#include <cmath>
#include <string>

#include "report/number_format.h"

namespace tolvane {

std::optional<std::int64_t> printedTenths(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const std::string text = formatFixed(value, 1);
  std::int64_t tenths = 0;
  int digits = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') continue;
    // 18 digits always fit: beyond them a tenth is no longer a step a weight can take.
    if (++digits > 18) return std::nullopt;
    tenths = tenths * 10 + (c - '0');
  }
  return text.front() == '-' ? -tenths : tenths;
}

bool moreAsPrinted(double value, double limit) {
  const std::optional<std::int64_t> a = printedTenths(value);
  const std::optional<std::int64_t> b = printedTenths(limit);
  if (a && b) return *a > *b;
  return value > limit;
}

}  // namespace tolvane
