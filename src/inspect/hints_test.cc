/*
 * Runs stopHint over a table of stopping points and compares the whole hint, word for word. Rows
 * with similar bytes are told apart by what follows the digits, how many digits there are and
 * whether the number is first on its line; the last four must give no hint.
 */
#include "inspect/hints.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// What a pilot types, or a spreadsheet exports, where a sheet stops being read.
TEST(StopHint, Table) {
  // After "170", the text ",5 37" has a blank and a number behind the 5, so it is a decimal comma,
  // 170.5; ",37" ends its line, so it is a CSV row, 170 37.
  struct Case {
    const char* label;
    // Strings, not char pointers, because the UTF-16 rows hold a zero byte: the length 4 given to
    // the constructor keeps it.
    std::string before, at;
    bool firstOnLine;
    const char* hint;  // "" for none
  } const cases[] = {
      {"decimal comma in a weight", "170", ",5 37\n", true,
       "hint: a decimal comma? write it with a point: 170.5"},
      {"decimal comma in an arm at the end of a line", "37", ",5\n150 37\n", false,
       "hint: a decimal comma? write it with a point: 37.5"},
      {"CSV export", "170", ",37\n150,37\n", true,
       "hint: a CSV export? separate the numbers with blanks, not commas: 170 37"},
      {"CSV export at the end of the file", "170", ",37", true,
       "hint: a CSV export? separate the numbers with blanks, not commas: 170 37"},
      {"CSV export with a name column", "170", ",37,Pilot\n", true,
       "hint: a CSV export? separate the numbers with blanks, not commas: 170 37"},
      {"semicolon CSV", "170", ";37\n", true,
       "hint: a CSV export? separate the numbers with blanks, not semicolons: 170 37"},
      {"thousands separator", "1", ",100 36.2\n", true,
       "hint: a thousands separator? write 1100 without it, or 1.100 if the comma is a decimal "
       "one"},
      {"UTF-16, little-endian", "",
       std::string("\xFF\xFE"
                   "3\0",
                   4),
       true,
       "hint: the file is UTF-16 text (it begins with the bytes FF FE or FE FF); save it as "
       "UTF-8 or plain text"},
      {"UTF-16, big-endian", "",
       std::string("\xFE\xFF\0"
                   "3",
                   4),
       true,
       "hint: the file is UTF-16 text (it begins with the bytes FF FE or FE FF); save it as "
       "UTF-8 or plain text"},
      {"a comment", "", "# N4712T\n170 37\n", true,
       "hint: a comment? the files hold numbers only; remove the line"},
      {"a word", "", "bags 20 95\n", true, ""},
      {"a comma after a word", "x", ",5 37\n", true, ""},
      {"a comma with no digits after it", "170", ", 37\n", true, ""},
      {"a comma after a space", "", ",5 37\n", true, ""},
  };
  for (const Case& c : cases) {
    // A failed row does not end the loop; its label says which one it was.
    EXPECT_EQ(stopHint(c.before, c.at, c.firstOnLine), c.hint) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
