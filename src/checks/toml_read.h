// toml++ as the checks read their side files with it (the profile, the load file): header only,
// without exceptions, so that its errors come back as values, as ours do, and no library built
// another way is linked; and the faults of one file, bounded. Included by those readers' .cc
// files only, after toml_guard has kept from toml++ what it cannot read safely.
#ifndef TOLVANE_CHECKS_TOML_READ_H_
#define TOLVANE_CHECKS_TOML_READ_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include "balance/text_place.h"

namespace tolvane {

// Where a toml++ node or key begins, as a fault gives it at FILE:LINE:COLUMN.
inline TextPlace placeOf(const toml::source_region& region) {
  return {region.begin.line > 0 ? region.begin.line : 1,
          region.begin.column > 0 ? region.begin.column : 1};
}

// How many faults of one file are listed: a file of a single huge array could otherwise give
// one per element, half a million from 1 MiB.
inline constexpr std::size_t kMostFaults = 100;

// The faults of one file (each a Fault of a place and a text): the first kMostFaults, and then
// the rest only counted, in one last fault that finish() adds.
template <typename Fault>
class BoundedFaults {
 public:
  BoundedFaults(std::vector<Fault>& faults, std::string_view file) : faults_(faults), file_(file) {}
  void add(const toml::source_region& where, std::string text) {
    add(placeOf(where), std::move(text));
  }
  void add(TextPlace place, std::string text) {
    if (faults_.size() < kMostFaults) {
      faults_.push_back({place, std::move(text)});
    } else if (notListed_++ == 0) {
      firstNotListed_ = place;
    }
  }
  void finish() {
    if (notListed_ == 0) return;
    faults_.push_back({firstNotListed_, "and " + std::to_string(notListed_) +
                                            (notListed_ == 1 ? " more fault" : " more faults") +
                                            " in " + std::string(file_) + " are not listed"});
  }

 private:
  std::vector<Fault>& faults_;
  std::string_view file_;
  std::uint64_t notListed_ = 0;
  TextPlace firstNotListed_;  // where the first fault not listed is
};

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_TOML_READ_H_
