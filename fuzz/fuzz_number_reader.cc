// Drives two readers over the same bytes through the same random sequence of conversions: one
// reads the text in one piece, the other through chunks of 1 to 64 bytes, so that numbers
// straddle chunk boundaries. Every result and reading position must agree, and every number
// read must equal the correctly rounded value of the text it consumed.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "balance/number_reader.h"

namespace {

using tolvane::NumberReader;

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_number_reader: %s\n", what);
    std::abort();
  }
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// glibc's strtod rounds correctly at any length: the reference for the consumed text.
void checkAgainstReference(std::string_view text, std::uint64_t from, std::uint64_t to,
                           double value) {
  // A byte-order mark at the very start is skipped as white space is.
  if (from == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") from = 3;
  while (from < to && isSpace(text[from])) ++from;
  const std::string token(text.substr(from, to - from));
  check(bits(std::strtod(token.c_str(), nullptr)) == bits(value), "value is not the nearest");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  std::uint32_t choices = data[1] * 2654435761U + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  NumberReader whole(text, text.size() + 1);
  NumberReader chunked(text, chunk);
  for (int step = 0; step < 64; ++step) {
    choices = choices * 1103515245U + 12345U;
    const std::uint64_t before = whole.offset();
    switch ((choices >> 16) % 6) {
      case 0: {
        const std::optional<double> a = whole.readDouble();
        const std::optional<double> b = chunked.readDouble();
        check(a.has_value() == b.has_value(), "readDouble: success differs");
        if (a) {
          check(bits(*a) == bits(*b), "readDouble: value differs");
          checkAgainstReference(text, before, whole.offset(), *a);
        }
        break;
      }
      case 1:
        check(whole.readInt() == chunked.readInt(), "readInt differs");
        break;
      case 2: {
        double a1 = 1, a2 = 2, b1 = 1, b2 = 2;
        check(whole.readPair(a1, a2) == chunked.readPair(b1, b2), "readPair count");
        check(bits(a1) == bits(b1) && bits(a2) == bits(b2), "readPair values differ");
        break;
      }
      case 3: {
        NumberReader::NumberPair a[3];
        NumberReader::NumberPair b[3];
        const int capacity = 1 + static_cast<int>((choices >> 8) % 3);
        const int n = whole.readPairs(a, capacity);
        check(n == chunked.readPairs(b, capacity), "readPairs count differs");
        for (int i = 0; i < n; ++i) {
          check(bits(a[i].first) == bits(b[i].first) && bits(a[i].second) == bits(b[i].second),
                "readPairs values differ");
        }
        break;
      }
      case 4:
        check(whole.exhausted() == chunked.exhausted(), "exhausted differs");
        break;
      default:
        whole.skipSpace();
        chunked.skipSpace();
        break;
    }
    check(whole.offset() == chunked.offset(), "positions differ");
  }
  return 0;
}
