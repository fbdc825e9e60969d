// The three input files of a run, split from one fuzz input, for the targets that read them.
#ifndef TOLVANE_FUZZ_THREE_INPUTS_H_
#define TOLVANE_FUZZ_THREE_INPUTS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane {

// MODEL.dat, AIRCRAFT.dat and FLIGHT.dat, and the chunk size their readers take.
struct ThreeInputs {
  std::size_t chunk = 0;
  std::string_view files[3];
};

// The first byte picks the chunk size (1 to 128); the files follow, separated by a NUL byte.
// REQUIRES: size >= 1.
inline ThreeInputs splitInputs(const std::uint8_t* data, std::size_t size) {
  ThreeInputs inputs;
  inputs.chunk = 1 + data[0] % 128;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (int i = 0; i < 2; ++i) {
    const std::size_t cut = std::min(rest.find('\0'), rest.size());
    inputs.files[i] = rest.substr(0, cut);
    rest.remove_prefix(std::min(cut + 1, rest.size()));
  }
  inputs.files[2] = rest;
  return inputs;
}

}  // namespace tolvane

#endif  // TOLVANE_FUZZ_THREE_INPUTS_H_
