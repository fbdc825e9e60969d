#include "checks/nearest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tolvane {

std::size_t editDistance(std::string_view typed, std::string_view known) {
  // Names far apart in length are far apart: a name typed or keyed at any length costs no more
  // than this to answer.
  const std::size_t apart =
      typed.size() > known.size() ? typed.size() - known.size() : known.size() - typed.size();
  if (apart > kFarApart) return apart;
  // Three rows of the table: the one being filled and the two before it, for a swap.
  std::vector<std::size_t> before(known.size() + 1);
  std::vector<std::size_t> last(known.size() + 1);
  std::vector<std::size_t> row(known.size() + 1);
  for (std::size_t j = 0; j <= known.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= typed.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= known.size(); ++j) {
      const std::size_t cost = typed[i - 1] == known[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      if (i > 1 && j > 1 && typed[i - 1] == known[j - 2] && typed[i - 2] == known[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[known.size()];
}

const std::string* nearestName(std::string_view typed, const std::vector<std::string>& names) {
  const std::string* nearest = nullptr;
  std::size_t best = 0;
  for (const std::string& name : names) {
    const std::size_t distance = editDistance(typed, name);
    if (nearest == nullptr || distance < best) {
      nearest = &name;
      best = distance;
    }
  }
  if (nearest == nullptr || 2 * best > std::max(typed.size(), nearest->size())) return nullptr;
  return nearest;
}

}  // namespace tolvane
