#include "inspect/markup.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "inspect/wording.h"

namespace tolvane {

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
