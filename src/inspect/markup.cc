#include "inspect/markup.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "inspect/wording.h"

namespace tolvane {

Utf8Character utf8At(std::string_view text, std::size_t at) {
  const auto byteAt = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byteAt(at);
  const Utf8Character alone{lead, 1, lead < 0x80};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || length > text.size() - at) return alone;
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byteAt(at + k);
    if ((next & 0xC0u) != 0x80u) return alone;
    code = (code << 6) | (next & 0x3Fu);
  }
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

namespace {

// The length of the UTF-8 sequence at `i` when it is a character the page can show as it is:
// well formed, not a C1 control, a noncharacter nor one that turns the direction of text; 0
// for anything else.
std::size_t shownSequence(std::string_view text, std::size_t i) {
  const auto [code, length, wellFormed] = utf8At(text, i);
  if (!wellFormed || length == 1 || code < 0xA0) return 0;
  if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFEu) == 0xFFFEu) return 0;
  if (turnsDirection(code)) return 0;
  return length;
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      const std::size_t length = shownSequence(text, i);
      out += length > 0 ? std::string(text.substr(i, length)) : printable(c);
      i += length > 0 ? length : 1;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '\t':
      case '\n':
        out += c;
        break;
      default:
        out += byte < 0x20 || byte == 0x7F ? printable(c) : std::string(1, c);
    }
    ++i;
  }
  return out;
}

}  // namespace tolvane
