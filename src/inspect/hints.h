// Hints beside the notes: what the bytes where a file stopped being read most likely are, as a
// pilot types or a spreadsheet exports them, with what to write instead.
#ifndef TOLVANE_INSPECT_HINTS_H_
#define TOLVANE_INSPECT_HINTS_H_

#include <string>
#include <string_view>

namespace tolvane {

// The hint for a file that stopped being read at `at` (the bytes from there on, as far as they
// were read), right after `before` (the bytes just before it, up to the last white space), which
// is the first text on its line when `firstOnLine`:
// "a decimal comma? use a point: 170.5", a CSV export, a thousands separator, UTF-16 text, a
// comment. Empty when nothing stands out.
std::string stopHint(std::string_view before, std::string_view at, bool firstOnLine);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_HINTS_H_
