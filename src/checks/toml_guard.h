// What the profile's TOML reader may be given. The toml++ of Debian 12 (3.3.0) asks whether a
// character beyond ASCII is white space with a table that has holes: for a letter such as "é"
// or "あ" met outside a quoted value, it reaches a point its authors marked unreachable, which
// is undefined behaviour (a jump anywhere, at -O3). Such a character belongs in no TOML outside
// a quoted value or a comment, so a profile that has one there is refused before toml++ sees it.
#ifndef TOLVANE_CHECKS_TOML_GUARD_H_
#define TOLVANE_CHECKS_TOML_GUARD_H_

#include <optional>
#include <string>
#include <string_view>

#include "balance/text_place.h"

namespace tolvane {

// A character beyond ASCII where toml++ would test it as white space: outside a quoted value or
// a comment (a bare key, a number, a quoted key, which toml++ reads character by character), or
// after a line-ending backslash in a """multi-line""" value.
struct TomlHazard {
  TextPlace place;  // its line and column, columns counted in characters as toml++ counts them
  std::string character;  // its UTF-8 bytes (at most 4)
};

// The first hazard in `text`, if any.
std::optional<TomlHazard> tomlHazard(std::string_view text);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_TOML_GUARD_H_
