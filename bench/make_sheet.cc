// Writes a flight sheet of N pairs to standard output, the same bytes for the same seed.
//   make_sheet mixed|plain PAIRS [SEED]
// mixed: every number form a sheet may hold ("170", "37.25", "1.5e2", "+12", ".5", "150."),
// blanks or tabs between, LF or CRLF line ends. plain: "248.8 143.22" lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string number(std::mt19937_64& random, bool mixed) {
  const unsigned whole = static_cast<unsigned>(random() % 400);
  const unsigned hundredths = static_cast<unsigned>(random() % 100);
  char text[48];
  if (!mixed) {
    std::snprintf(text, sizeof text, "%u.%02u", whole, hundredths);
    return text;
  }
  switch (random() % 6) {
    case 0:
      std::snprintf(text, sizeof text, "%u", whole);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%u.%02u", whole, hundredths);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%u.%ue%u", whole % 10, hundredths % 10,
                    static_cast<unsigned>(random() % 3));
      break;
    case 3:
      std::snprintf(text, sizeof text, "+%u", whole);
      break;
    case 4:
      std::snprintf(text, sizeof text, ".%u", hundredths);
      break;
    default:
      std::snprintf(text, sizeof text, "%u.", whole);
      break;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: make_sheet mixed|plain PAIRS [SEED]\n", stdout);
    return 64;
  }
  const bool mixed = std::strcmp(argv[1], "mixed") == 0;
  const unsigned long long pairs = std::strtoull(argv[2], nullptr, 10);
  std::mt19937_64 random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
  std::string out;
  for (unsigned long long i = 0; i < pairs; ++i) {
    out += number(random, mixed);
    out += (mixed && random() % 4 == 0) ? '\t' : ' ';
    out += number(random, mixed);
    out += (mixed && random() % 3 == 0) ? "\r\n" : "\n";
    if (out.size() > (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
