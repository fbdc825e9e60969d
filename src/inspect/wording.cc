/*
 * Turns weights, arms, CGs, limit conditions, text positions and bytes into report text. The
 * Wording methods read the units and optional chord held by the object, and build on one another:
 * cg() extends arm(), which with totals() takes its digits from armText(), so an arm or CG has the
 * same decimals in each. The free functions take no units and keep no state.
 */
#include "inspect/wording.h"

#include <cmath>
#include <cstdio>

#include "report/number_format.h"

namespace tolvane {

std::string Wording::weight(double value) const { return weightText(value) + " " + units_.weight; }

std::string Wording::arm(double value) const { return armText(value) + " " + units_.arm; }

std::string Wording::armText(double value) const { return formatFixed(value, armDecimals(units_)); }

namespace {
constexpr double kMostPercent = 9999.9;
}  // namespace

std::string Wording::cg(double value) const {
  if (!mac_) return arm(value);
  // (cg - LEMAC) / length, as a percentage; a chord only labels, so this decides nothing.
  const double percent = percentMac(*mac_, value);
  // A CG thousands of chords away (a tiny chord, or a CG off the aircraft) has no percentage
  // worth printing in full: it is bounded, not 300 digits long.
  if (std::abs(percent) > kMostPercent) {
    // The sign is put before the bound by hand, as kMostPercent is positive: -12000 % reads
    // "beyond -9999.9 % MAC".
    return arm(value) + " (beyond " + (percent < 0 ? "-" : "") + formatFixed(kMostPercent, 1) +
           " % MAC)";
  }
  return arm(value) + " (" + formatFixed(percent, 1) + " % MAC)";
}

std::string Wording::totals(const LoadTotals& totals) const {
  return weight(totals.weight) + ", " + formatFixed(totals.moment, 1) + " " + units_.moment() +
         ", CG " + armText(totals.cg);
}

std::string weightText(double value) { return formatFixed(value, 1); }

// Both ends are included, hence the + 1: 51 to 60 is 10 items.
std::string rangeLabel(std::int64_t first, std::int64_t last) {
  return "items " + std::to_string(first) + " to " + std::to_string(last) + " (" +
         std::to_string(last - first + 1) + ")";
}

std::string tenthsText(std::int64_t tenths) {
  return weightText(static_cast<double>(tenths) / 10.0);
}

std::string overAsPrinted(double value, double limit) {
  const std::optional<std::int64_t> a = printedTenths(value);
  const std::optional<std::int64_t> b = printedTenths(limit);
  if (a && b) return tenthsText(*a - *b);
  // Without a count of tenths for both figures, the plain difference is rounded instead.
  return weightText(value - limit);
}

std::string conditionWords(LoadingCondition condition) {
  switch (condition) {
    case LoadingCondition::OVER_GROSS:
      return "over the maximum gross weight";
    case LoadingCondition::FWD_LOADED:
      return "forward of the forward limit";
    case LoadingCondition::AFT_LOADED:
      return "aft of the aft limit";
    case LoadingCondition::SAFE:
      break;
  }
  return "within limits";
}

std::string limitName(LoadingCondition condition) {
  switch (condition) {
    case LoadingCondition::OVER_GROSS:
      return "the maximum gross weight";
    case LoadingCondition::FWD_LOADED:
      return "the forward limit";
    case LoadingCondition::AFT_LOADED:
      return "the aft limit";
    case LoadingCondition::SAFE:
      break;
  }
  return "no limit";
}

// Only an "s" is added, so the noun must be a singular with a regular plural; 0 gives "0 items".
std::string counted(std::uint64_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string placeText(TextPlace place) {
  return std::to_string(place.line) + ":" + std::to_string(place.column);
}

std::string location(const char* file, TextPlace place) {
  return std::string(file) + ":" + placeText(place);
}

std::string printable(char c) {
  if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') return std::string(1, c);
  // The cast through unsigned char keeps a byte such as 0xFF from being sign-extended to eight hex
  // digits.
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(c)));
  return escaped;
}

}  // namespace tolvane
