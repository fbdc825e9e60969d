#include "checks/nearest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(Nearest, TheNameMostLikelyMeant) {
  const std::vector<std::string> names = {"Front seats", "Fuel", "Baggage area 1"};
  const struct {
    std::string typed;
    const char* meant;  // nullptr: none near enough
  } cases[] = {
      {"Fule", "Fuel"},                     // two letters swapped
      {"Bagage area 1", "Baggage area 1"},  // one dropped
      {"front seats", "Front seats"},       // one changed
      {"Nose", nullptr},                    // nothing like it
      {std::string(100000, 'F'), nullptr},  // far longer than any: answered at once
  };
  for (const auto& c : cases) {
    const std::string* got = nearestName(c.typed, names);
    if (c.meant == nullptr) {
      EXPECT_EQ(got, nullptr) << c.typed.substr(0, 20);
    } else {
      ASSERT_NE(got, nullptr) << c.typed;
      EXPECT_EQ(*got, c.meant);
    }
  }
  EXPECT_EQ(editDistance("Fule", "Fuel"), 1U);
  EXPECT_EQ(editDistance(std::string(100000, 'a'), "Fuel"), 99996U);
}

}  // namespace
}  // namespace tolvane
