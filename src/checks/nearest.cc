#include "checks/nearest.h"

#include <algorithm>
#include <vector>

namespace tolvane {

std::size_t editDistance(std::string_view typed, std::string_view known) {
  std::vector<std::vector<std::size_t>> d(typed.size() + 1,
                                          std::vector<std::size_t>(known.size() + 1));
  for (std::size_t i = 0; i <= typed.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= known.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= typed.size(); ++i) {
    for (std::size_t j = 1; j <= known.size(); ++j) {
      const std::size_t cost = typed[i - 1] == known[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && typed[i - 1] == known[j - 2] && typed[i - 2] == known[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[typed.size()][known.size()];
}

}  // namespace tolvane
