// How the writers of tolvane-inspect list a sheet's items: the same rule for the text and the
// load sheet, so that their rows are the same.
#ifndef TOLVANE_INSPECT_LISTING_H_
#define TOLVANE_INSPECT_LISTING_H_

#include <cstdint>
#include <optional>

#include "inspect/findings.h"

namespace tolvane {

// How the writers for a reader list a sheet's items: the first kListedItems items read in full
// one by one, the rest as stretches, each broken by whatever else is shown. A sheet of millions
// of items is then inspected about as fast as tolvane adds it, and stays short enough to read.
inline constexpr std::int64_t kListedItems = 50;
struct ItemStretch {
  std::int64_t listed = 0;  // items of the sheet shown one by one
  bool open = false;        // a stretch is being gathered
  ItemsSeen items;          // the stretch: its first and last item, place, and totals after it
};

// Gathers `seen` into the stretch when it is an item read in full past the listed ones. Returns
// false for items to be shown on their own (counting an item read in full among the listed).
inline bool gatherItems(ItemStretch& stretch, const ItemsSeen& seen) {
  if (seen.kind != ItemsSeen::kRead) return false;
  if (stretch.listed < kListedItems) {
    ++stretch.listed;
    return false;
  }
  if (!stretch.open) {
    stretch.open = true;
    stretch.items.first = seen.first;
    stretch.items.place = seen.place;
  }
  stretch.items.last = seen.last;
  stretch.items.totals = seen.totals;
  return true;
}

// The stretch gathered so far, to be shown before anything else; nothing when none is.
inline std::optional<ItemsSeen> closeStretch(ItemStretch& stretch) {
  if (!stretch.open) return std::nullopt;
  stretch.open = false;
  return stretch.items;
}

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_LISTING_H_
