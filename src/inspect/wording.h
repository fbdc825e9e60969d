// The words of tolvane-inspect: the texts of its numbers, with the units the user chose, and the
// places of notes in the form editors jump to.
#ifndef TOLVANE_INSPECT_WORDING_H_
#define TOLVANE_INSPECT_WORDING_H_

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/text_place.h"
#include "checks/precision.h"
#include "checks/units.h"

namespace tolvane {

// The texts of weights, arms, CGs and totals, with the units and chord the user chose: the same
// words in every form of the report.
class Wording {
 public:
  explicit Wording(Units units = {}, std::optional<Chord> mac = std::nullopt)
      : units_(std::move(units)), mac_(mac) {}
  const Units& units() const { return units_; }
  const std::optional<Chord>& mac() const { return mac_; }
  // "1500.0 lb", "35.00 in": a weight with one decimal, an arm or CG with the decimals of its
  // unit (armDecimals), and the unit.
  std::string weight(double value) const;
  std::string arm(double value) const;
  // An arm or CG as arm() gives it, without the unit: for a column whose head names it.
  std::string armText(double value) const;
  // A CG as arm() gives it, then "(23.4 % MAC)" when a chord is given.
  std::string cg(double value) const;
  // "1760.0 lb, 67320.0 lb-in, CG 38.25"
  std::string totals(const LoadTotals& totals) const;

 private:
  Units units_;
  std::optional<Chord> mac_;
};

// A weight with one decimal, without a unit.
std::string weightText(double value);
// "1 item", "2 items".
std::string counted(std::uint64_t n, const char* noun);
// "LINE:COLUMN"
std::string placeText(TextPlace place);
// "FILE:LINE:COLUMN", the form editors and terminals jump to.
std::string location(const char* file, TextPlace place);
// "items 51 to 60 (10)"
std::string rangeLabel(std::int64_t first, std::int64_t last);
// A weight given in tenths, as the planner counts them: "320.8".
std::string tenthsText(std::int64_t tenths);
// What stops a loading: the limit its condition names ("the aft limit"); "no limit" for SAFE.
std::string limitName(LoadingCondition condition);
// A condition in a pilot's words: "within limits", "over the maximum gross weight", "forward
// of the forward limit", "aft of the aft limit". The tokens (FWD_LOADED) stay in JSON.
std::string conditionWords(LoadingCondition condition);
// How far `value` is over `limit`, as the difference of the printed figures: "20.0" when
// moreAsPrinted holds, so that "over" always shows a positive amount.
std::string overAsPrinted(double value, double limit);
// A byte as a note quotes it: itself if printable, else "\xHH".
std::string printable(char c);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_WORDING_H_
