#include "checks/toml_guard.h"

#include <vector>

namespace tolvane {
namespace {

bool beyondAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Walks the text as TOML's grammar lays it out, just far enough to tell a quoted value from a
// quoted key, and a comment from what toml++ reads character by character.
class Walk {
 public:
  explicit Walk(std::string_view text) : text_(text) {
    // toml++ skips a byte order mark, as editors on some systems write one.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }

  bool done() const { return at_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  bool startsWith(std::string_view what) const { return text_.substr(at_, what.size()) == what; }

  void advance() {
    const char c = text_[at_++];
    if (c == '\n') {
      ++place_.line;
      place_.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++place_.column;  // a continuation byte is part of the character before it
    }
  }

  // The character beyond ASCII that begins here.
  TomlHazard hazard() const {
    std::size_t end = at_ + 1;
    while (end < text_.size() && end < at_ + 4 &&
           (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) {
      ++end;
    }
    return {place_, std::string(text_.substr(at_, end - at_))};
  }

  // Past a quoted key or value that begins here. A key is read character by character (toml++
  // keeps its text for messages), and so may hold nothing beyond ASCII.
  std::optional<TomlHazard> skipString(bool key) {
    const char quote = peek();
    const bool basic = quote == '"';
    const bool multiLine = startsWith(basic ? "\"\"\"" : "'''");
    for (int i = 0; i < (multiLine ? 3 : 1); ++i) advance();
    while (!done()) {
      const char c = peek();
      if (c == quote && (!multiLine || startsWith(basic ? "\"\"\"" : "'''"))) {
        // A multi-line value may end in one or two quotes of its own before its closing three.
        for (int i = 0; i < (multiLine ? 5 : 1) && peek() == quote; ++i) advance();
        return std::nullopt;
      }
      if (c == '\n' && !multiLine) return std::nullopt;  // toml++ stops at the unclosed value
      if (beyondAscii(c) && key) return hazard();
      if (c == '\\' && basic) {
        advance();
        if (multiLine) {
          if (beyondAscii(peek())) return hazard();
          // A line-ending backslash: toml++ tests each character after it as white space, up
          // to the first that is not.
          if (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n') {
            while (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n') advance();
            if (beyondAscii(peek())) return hazard();
            continue;
          }
        }
        if (done()) return std::nullopt;
        if (beyondAscii(peek()) && key) return hazard();
      }
      advance();
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  TextPlace place_{1, 1};
};

}  // namespace

std::optional<TomlHazard> tomlHazard(std::string_view text) {
  Walk walk(text);
  // What is open: an array ('A'), an inline table ('T') or a table's header ('H').
  std::vector<char> open;
  bool valueNext = false;  // a value begins here: after "=", or in an array
  // A quote begins a quoted text only where a token begins: after a bare key's first character,
  // toml++ reads a quote as part of what it is reading.
  bool tokenBegins = true;
  const auto ends = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ']' || c == '}' || c == ',' ||
           c == '#';
  };
  while (!walk.done()) {
    const char c = walk.peek();
    if (beyondAscii(c)) return walk.hazard();
    if (valueNext && !ends(c) && c != '"' && c != '\'' && c != '[' && c != '{') {
      // A bare value (a number, a boolean, a date, or a slip): toml++ reads it, and when it
      // is no value, on to the next character that ends one, to quote it.
      while (!walk.done() && !ends(walk.peek())) {
        if (beyondAscii(walk.peek())) return walk.hazard();
        walk.advance();
      }
      valueNext = false;
      tokenBegins = true;
      continue;
    }
    const bool begins = tokenBegins;
    tokenBegins = ends(c) || c == '=' || c == '[' || c == '{' || c == '.';
    if ((c == '"' || c == '\'') && !begins) {
      walk.advance();
      continue;
    }
    switch (c) {
      case '#':
        while (!walk.done() && walk.peek() != '\n') walk.advance();
        tokenBegins = true;
        continue;
      case '"':
      case '\'':
        if (std::optional<TomlHazard> found = walk.skipString(!valueNext)) return found;
        valueNext = false;
        tokenBegins = false;
        continue;
      case '\n':
        if (open.empty()) valueNext = false;
        break;
      case '=':
        valueNext = true;
        break;
      case '[':
        open.push_back(valueNext ? 'A' : 'H');
        break;
      case '{':
        open.push_back('T');
        valueNext = false;
        break;
      case ']':
      case '}':
        if (!open.empty()) open.pop_back();
        valueNext = false;
        break;
      case ',':
        valueNext = !open.empty() && open.back() == 'A';
        break;
      default:
        break;
    }
    walk.advance();
  }
  return std::nullopt;
}

}  // namespace tolvane
