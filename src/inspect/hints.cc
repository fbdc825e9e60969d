#include "inspect/hints.h"

#include <cstddef>

namespace tolvane {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// A number as a pilot types one: digits with at most one point, and a sign.
bool isPlainNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  std::size_t digits = 0;
  std::size_t points = 0;
  for (const char c : text) {
    if (isDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

bool startsNumber(char c) { return isDigit(c) || c == '+' || c == '-' || c == '.'; }

}  // namespace

std::string stopHint(std::string_view before, std::string_view at, bool firstOnLine) {
  if (at.size() >= 2 &&
      ((at[0] == '\xFF' && at[1] == '\xFE') || (at[0] == '\xFE' && at[1] == '\xFF'))) {
    return "hint: the file is UTF-16 text (it begins with the bytes FF FE or FE FF); save it "
           "as UTF-8 or plain text";
  }
  if (!at.empty() && (at[0] == '#' || at.substr(0, 2) == "//")) {
    return "hint: a comment? the files hold numbers only; remove the line";
  }
  const bool separator = !at.empty() && (at[0] == ',' || at[0] == ';');
  if (!separator || !isPlainNumber(before)) return "";
  std::size_t digits = 1;
  while (digits < at.size() && isDigit(at[digits])) ++digits;
  const std::string_view after = at.substr(1, digits - 1);
  if (after.empty()) return "";
  // What follows the digits on the same line tells a field separator from a decimal comma.
  std::size_t next = digits;
  while (next < at.size() && isBlank(at[next])) ++next;
  const bool lineGoesOn = next < at.size() && !isLineEnd(at[next]);
  const bool numberFollows = lineGoesOn && next > digits && startsNumber(at[next]);
  const std::string joined = std::string(before) + std::string(after);
  // A comma after the second number of a line (a CG, an arm) is a decimal one: an export
  // separates every field alike.
  if (at[0] == ',' && (numberFollows || (!firstOnLine && !lineGoesOn))) {
    const bool thousands = after.size() == 3 && before.find('.') == std::string_view::npos &&
                           before.size() <= 3 && before.front() != '0';
    if (thousands) {
      return "hint: a thousands separator? write " + joined + " without it, or " +
             std::string(before) + "." + std::string(after) + " if the comma is a decimal one";
    }
    return "hint: a decimal comma? write it with a point: " + std::string(before) + "." +
           std::string(after);
  }
  if (firstOnLine && (!lineGoesOn || at[next] == ',' || at[next] == ';')) {
    return "hint: a CSV export? separate the numbers with blanks, not " +
           std::string(at[0] == ',' ? "commas" : "semicolons") + ": " + std::string(before) + " " +
           std::string(after);
  }
  return "";
}

}  // namespace tolvane
