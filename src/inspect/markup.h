// Text from the files, a profile or a directory name, made safe to stand in a page or a chart.
#ifndef TOLVANE_INSPECT_MARKUP_H_
#define TOLVANE_INSPECT_MARKUP_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "checks/utf8.h"

namespace tolvane {

// `text` as page text: markup characters as entities, and every byte that is a control or not
// part of a character shown as the notes quote it, "\xHH", so that a hostile file or directory
// name can neither add markup nor break the page's UTF-8. Well-formed XML and HTML alike.
std::string escaped(std::string_view text);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_MARKUP_H_
