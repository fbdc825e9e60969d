// The page template that tolvane-inspect --page fills: the shell with its style and scripts and
// the engine (tolvane-inspect and tolvane in WebAssembly), as make page builds it. A build made
// without it has none, and --page says how to make one that has.
#ifndef TOLVANE_INSPECT_PAGE_TEMPLATE_H_
#define TOLVANE_INSPECT_PAGE_TEMPLATE_H_

#include <string_view>

namespace tolvane {

// The template's text; empty in a build without the page.
std::string_view pageTemplate();

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_PAGE_TEMPLATE_H_
