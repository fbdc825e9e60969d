// Lines and columns of an input file, counted over its bytes as they are read, for the notes of
// tolvane-inspect: the form editors and terminals jump to.
#ifndef TOLVANE_BALANCE_TEXT_PLACE_H_
#define TOLVANE_BALANCE_TEXT_PLACE_H_

#include <cstdint>
#include <string_view>

namespace tolvane {

// A line and column, both from 1; a column counts bytes.
struct TextPlace {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
};

// The place after the bytes counted so far.
struct LineCount {
  TextPlace place;
  bool afterCr = false;  // the last byte counted was a CR: an LF next ends no second line
};

// Counts `bytes`, the ones that follow those counted before. A line ends at LF, CRLF or a lone
// CR, as editors take them; every other byte is one column.
void countLines(LineCount& count, std::string_view bytes);

}  // namespace tolvane

#endif  // TOLVANE_BALANCE_TEXT_PLACE_H_
