/*
 * Decodes one UTF-8 character at a byte offset and picks out the code points that change text
 * direction.
 */
#include "checks/utf8.h"

namespace tolvane {

Utf8Character utf8At(std::string_view text, std::size_t at) {
  const auto byteAt = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byteAt(at);
  const Utf8Character alone{lead, 1, lead < 0x80};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // `at` must be below text.size(): the lead byte is already read, and the subtraction would wrap
  // past the end.
  if (length == 0 || lead > 0xF4 || length > text.size() - at) return alone;
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byteAt(at + k);
    if ((next & 0xC0u) != 0x80u) return alone;
    code = (code << 6) | (next & 0x3Fu);
  }
  // Indexed by length: C0 80 decodes to 0, below 0x80, so C0 is read alone.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return alone;
  }
  return {code, length, true};
}

bool turnsDirection(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

}  // namespace tolvane
