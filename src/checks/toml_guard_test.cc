/*
 * Checks at which character tomlHazard stops, and that parseProfile refuses a profile holding such
 * a character. The first test runs a table of short texts through tomlHazard and flattens each
 * answer to one string, so that finding nothing, the place and the character's bytes are all
 * compared at once. The second goes through parseProfile, where the same place must come back in a
 * single fault and no profile with it.
 */
#include "checks/toml_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "checks/profile.h"

namespace tolvane {
namespace {

std::string lineColumn(TextPlace place) {
  return std::to_string(place.line) + ":" + std::to_string(place.column);
}

// Each text: where toml++ would meet a character beyond ASCII as it tests for white space (the
// place, as a note gives it), or "" where every such character is inside a quoted value or a
// comment, which it reads safely.
TEST(TomlGuard, CharactersBeyondAsciiOnlyWhereTomlReadsThemSafely) {
  const struct {
    const char* label;
    // A hex escape takes in every hex digit after it, so a new text with a digit or a letter from
    // a to f right after one needs its literal split there.
    std::string text;
    // Columns start at 1 and count characters, not bytes: in "x = 12" six come before the é, which
    // gives "1:7".
    const char* hazard;
  } cases[] = {
      {"in a value, in a comment, after a byte order mark",
       "\xEF\xBB\xBFregistration = \"R\xC3\xA9ims\" # \xC3\xA9t\xC3\xA9\n"
       "type = 'Ka\xC3\xAF'\nx = '''\xC3\xA9'''\ny = \"\"\"\n\xE3\x81\x82\"\"\"\n",
       ""},
      {"in values of arrays and inline tables", "x = [\"\xC3\xA9\", {a = \"\xC3\xA9\"}]\n", ""},
      {"an escape in a one-line value", "x = \"\\\xC3\xA9\"\n", ""},
      {"a multi-line value ending in quotes of its own",
       "x = \"\"\"a\"\"\"\"\"\ny = \"\xC3\xA9\"\n", ""},
      {"a bare key", "\xC3\xA9ta = 1\n", "1:1 \xC3\xA9"},
      {"after a number", "x = 12\xC3\xA9\n", "1:7 \xC3\xA9"},
      {"a quoted key", "\"R\xC3\xA9ims\" = 1\n", "1:3 \xC3\xA9"},
      {"a quoted key of an inline table", "x = { \"\xC3\xA9\" = 1 }\n", "1:8 \xC3\xA9"},
      {"a quoted key in a table's header", "[station.\"\xE3\x81\x82\"]\n", "1:11 \xE3\x81\x82"},
      {"a bare value in an array", "x = [1, \xE3\x81\x82]\n", "1:9 \xE3\x81\x82"},
      {"after a line-ending backslash", "x = \"\"\"a\\\n  \xC3\xA9\"\"\"\n", "2:3 \xC3\xA9"},
      {"escaped after a backslash in a multi-line value", "x = \"\"\"\\\xC3\xA9\"\"\"\n",
       "1:9 \xC3\xA9"},
      {"a quote inside a bare value, which toml++ reads on to its end",
       "x = 78?a\"b\xEF\xBB\xBE\"\n", "1:11 \xEF\xBB\xBE"},
      {"a bracket and a quote inside a bare value", "_= 2e.Y[e.Y['0\xD1\x99\n", "1:15 \xD1\x99"},
      {"a value with no blank after its key", "x=\"\xC3\xA9\"\ny=[1,\"\xC3\xA9\"]\n", ""},
      {"after a value that does not close", "x = \"a\n\xC3\xA9 = 1\n", "2:1 \xC3\xA9"},
  };
  for (const auto& c : cases) {
    const std::optional<TomlHazard> found = tomlHazard(c.text);
    // A hazard found has at least the colon in it, so it can't pass for the empty string of a text
    // without one.
    const std::string got = found ? lineColumn(found->place) + " " + found->character : "";
    EXPECT_EQ(got, c.hazard) << c.label;
  }
}

TEST(TomlGuard, AProfileWithAHazardIsNotParsed) {
  const ProfileRead read = parseProfile("registration = \"N1\"\n\xC3\xA9ta = 1\n", "PROFILE.toml");
  EXPECT_FALSE(read.profile.has_value());
  // Stops the test here when the count is off, since the lines below index the first fault.
  ASSERT_EQ(read.faults.size(), 1U);
  EXPECT_EQ(lineColumn(read.faults[0].place), "2:1");
  EXPECT_EQ(read.faults[0].text,
            "the profile cannot be read, and is not used: \"\xC3\xA9\" stands outside quotes; "
            "names and texts are written in quotes, keys in ASCII letters");
}

}  // namespace
}  // namespace tolvane
