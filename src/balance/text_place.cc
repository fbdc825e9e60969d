/*
 * Advances a line and column over successive bytes; afterCr outlives the call, so a CRLF split
 * between two calls ends one line.
 */
#include "balance/text_place.h"

namespace tolvane {

void countLines(LineCount& count, std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\r' || (c == '\n' && !count.afterCr)) {
      ++count.place.line;
      count.place.column = 1;
    } else if (c != '\n') {
      ++count.place.column;
    }
    count.afterCr = c == '\r';
  }
}

}  // namespace tolvane
