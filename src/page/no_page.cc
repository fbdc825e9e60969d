// The page template of a build made without the page (make page builds one with it), and of the
// engine inside the page itself, which holds no copy of its own page.
#include "inspect/page_template.h"

namespace tolvane {

std::string_view pageTemplate() { return {}; }

}  // namespace tolvane
