// UTF-8 read one character at a time, for the checks of a profile's texts and for what the sheet
// and the chart show of them.
#ifndef TOLVANE_CHECKS_UTF8_H_
#define TOLVANE_CHECKS_UTF8_H_

#include <cstddef>
#include <string_view>

namespace tolvane {

// One character of UTF-8 text: a byte that does not begin a well-formed sequence (overlong, a
// surrogate, past U+10FFFF, cut short) is read alone, as itself.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 1;  // in bytes
  bool wellFormed = true;
};
Utf8Character utf8At(std::string_view text, std::size_t at);

// U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069: the marks and controls that set
// which way text runs. One in a name turns the numbers after it round ("0.051" for 150.0).
bool turnsDirection(char32_t code);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_UTF8_H_
