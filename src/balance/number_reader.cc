#include "balance/number_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace tolvane {
namespace {

// Where a reader without input stands: an empty chunk and its NUL.
constexpr char kNoInput[1] = {'\0'};

// The UTF-8 byte-order mark that some editors put at the start of a text file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;

bool isSpace(int c) { return isFormatSpace(c); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

int hexValue(int c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A point halfway between two adjacent doubles has at most 767 significant decimal digits, so
// the first 768 digits of a longer mantissa, plus one nonzero digit standing for all the
// nonzero digits dropped after them, round exactly as the whole text does.
constexpr int kKeptDigits = 768;

// An exponent this large already puts any mantissa outside the double range; larger written
// exponents saturate here so that no arithmetic on them overflows.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// The significant digits of a decimal number as they stream in: value = digits * 10^scale.
struct DecimalText {
  char digits[kKeptDigits + 1];  // room for the digit that stands for dropped ones
  int kept = 0;
  bool dropped = false;  // a nonzero digit was dropped after the kept ones
  std::int64_t scale = 0;

  void addIntegerDigit(char c) {
    if (kept == 0 && c == '0') return;
    if (kept < kKeptDigits) {
      digits[kept++] = c;
    } else {
      ++scale;
      dropped = dropped || c != '0';
    }
  }
  void addFractionDigit(char c) {
    if (kept == 0 && c == '0') {
      --scale;
    } else if (kept < kKeptDigits) {
      digits[kept++] = c;
      --scale;
    } else {
      dropped = dropped || c != '0';
    }
  }
  double magnitude();
};

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa * 10^scale for a mantissa below 10^15 and |scale| <= 22: the mantissa and the power
// of ten are exact doubles, so the one rounded operation gives the nearest double.
double exactProduct(std::uint64_t mantissa, std::ptrdiff_t scale) {
  const double m = static_cast<double>(static_cast<std::int64_t>(mantissa));
  return scale < 0 ? m / kExactPowersOfTen[-scale] : m * kExactPowersOfTen[scale];
}

double DecimalText::magnitude() {
  if (kept == 0) return 0.0;
  if (kept <= 15 && scale >= -22 && scale <= 22) {
    std::uint64_t mantissa = 0;
    for (int i = 0; i < kept; ++i)
      mantissa = mantissa * 10 + static_cast<unsigned>(digits[i] - '0');
    return exactProduct(mantissa, static_cast<std::ptrdiff_t>(scale));
  }
  // The value lies in [10^(top-1), 10^top): far outside the double range, the answer is known.
  const std::int64_t top = kept + scale;
  if (top > 310) return std::numeric_limits<double>::infinity();
  if (top < -324) return 0.0;
  int length = kept;
  std::int64_t exponent = scale;
  if (dropped) {
    digits[length++] = '1';
    --exponent;
  }
  char text[kKeptDigits + 32];
  std::memcpy(text, digits, static_cast<std::size_t>(length));
  text[length] = 'e';
  char* const end = std::to_chars(text + length + 1, text + sizeof text, exponent).ptr;
  double value = 0.0;
  const auto result = std::from_chars(text, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    return top > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

// Skips white space up to the NUL that ends the chunk. Most separators are one blank: that
// case takes no loop.
const char* skipSpaceInChunk(const char* p) {
  if (!isSpace(*p)) return p;
  ++p;
  while (isSpace(*p)) ++p;
  return p;
}

// The value of a digit character, or more than 9 for any other byte.
unsigned digitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// Converts a number of at most 15 digits and an exponent of at most 3 digits that ends before
// `end`, in one pass; returns where it ends, or nullptr for any other text, which then takes
// the general path. Every chunk ends in a NUL, which no loop here passes: a number that
// reaches `end` may go on in the next chunk.
[[gnu::always_inline]] inline const char* scanShortNumber(const char* p, const char* end,
                                                          double& value) {
  // Forms vary from number to number in a sheet: sign and point are taken without a branch.
  const bool negative = *p == '-';
  p += (*p == '-') | (*p == '+');
  std::uint64_t mantissa = 0;
  const char* const integer = p;
  for (unsigned d; (d = digitValue(*p)) <= 9; ++p) mantissa = mantissa * 10 + d;
  const auto integerDigits = p - integer;
  // Without a point this loop stops at once: the integer loop stopped on a non-digit.
  const char* const fraction = p + (*p == '.');
  p = fraction;
  for (unsigned d; (d = digitValue(*p)) <= 9; ++p) mantissa = mantissa * 10 + d;
  const auto fractionDigits = p - fraction;
  const auto digits = integerDigits + fractionDigits;
  // Up to 15 digits the mantissa is below 2^53: exact in a double.
  if (digits == 0 || digits > 15) return nullptr;
  std::ptrdiff_t exponent = 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* const exponentStart = p;
    for (unsigned d; (d = digitValue(*p)) <= 9; ++p) {
      if (p - exponentStart < 3) exponent = exponent * 10 + static_cast<std::ptrdiff_t>(d);
    }
    if (p - exponentStart > 3) return nullptr;
    if (negativeExponent) exponent = -exponent;
  }
  const std::ptrdiff_t scale = exponent - fractionDigits;
  if (p == end || scale < -22 || scale > 22) return nullptr;
  const double magnitude = exactProduct(mantissa, scale);
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace

NumberReader::NumberReader() : kept_(kNoInput), data_(kNoInput), pos_(kNoInput), end_(kNoInput) {}

NumberReader::NumberReader(std::string_view text, std::size_t chunkSize, bool failAtEnd)
    : text_(text),
      failAtEnd_(failAtEnd),
      chunkSize_(chunkSize),
      kept_(kNoInput),
      data_(kNoInput),
      pos_(kNoInput),
      end_(kNoInput) {
  ended_ = !allocate();
  failed_ = ended_;
  regularFile_ = true;  // a text in memory ends, as a file does
}

NumberReader::~NumberReader() { close(); }

bool NumberReader::allocate() {
  // A chunk holds at least a whole byte-order mark. aligned_alloc, not new: running out of
  // memory here is an input that cannot be opened, not the end of the run.
  const std::size_t size = kBehind + std::max(chunkSize_, kByteOrderMarkSize) + 1;
  const std::size_t lines = (size + kBehind - 1) / kBehind;
  buffer_ = {static_cast<char*>(std::aligned_alloc(kBehind, lines * kBehind)), std::free};
  return buffer_ != nullptr;
}

bool NumberReader::open(const char* name) {
  close();
  const int file = ::open(name, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat status {};
  if (fstat(file, &status) != 0 || S_ISDIR(status.st_mode) || (!buffer_ && !allocate())) {
    ::close(file);
    return false;
  }
  file_ = file;
  regularFile_ = S_ISREG(status.st_mode);
  device_ = static_cast<std::uint64_t>(status.st_dev);
  inode_ = static_cast<std::uint64_t>(status.st_ino);
  base_ = 0;
  ended_ = false;
  failed_ = false;
  lines_ = {};
  placeOffset_ = 0;
  return true;
}

void NumberReader::close() {
  if (file_ >= 0) ::close(file_);
  file_ = -1;
  text_ = {};
  ended_ = true;
  kept_ = data_ = pos_ = end_ = kNoInput;
}

std::size_t NumberReader::readSome(char* into, std::size_t size) {
  if (file_ < 0) {
    const std::size_t n = text_.copy(into, std::min(size, chunkSize_));
    text_.remove_prefix(n);
    if (n == 0 && failAtEnd_) failed_ = true;
    return n;
  }
  for (;;) {
    const ssize_t n = ::read(file_, into, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) {
      failed_ = true;
      return 0;
    }
  }
}

bool NumberReader::refill() {
  if (ended_) return false;
  if (tracking_) countPlaces(end_);
  base_ += static_cast<std::uint64_t>(end_ - data_);
  // The last bytes stay readable before the new chunk: a failed number may have begun there.
  char* const chunk = buffer_.get() + kBehind;
  const auto keep = std::min(kBehind, static_cast<std::size_t>(end_ - kept_));
  std::memmove(chunk - keep, end_ - keep, keep);
  kept_ = chunk - keep;
  std::size_t n = readSome(chunk, chunkSize_);
  data_ = pos_ = chunk;
  if (base_ == 0) {
    // Whether the file begins with a byte-order mark is known only from its third byte.
    while (n > 0 && n < kByteOrderMarkSize && std::memcmp(chunk, kByteOrderMark, n) == 0) {
      const std::size_t more = readSome(chunk + n, kByteOrderMarkSize - n);
      if (more == 0) break;
      n += more;
    }
    if (n >= kByteOrderMarkSize && std::memcmp(chunk, kByteOrderMark, kByteOrderMarkSize) == 0) {
      pos_ += kByteOrderMarkSize;
      placeOffset_ = kByteOrderMarkSize;
    }
  }
  chunk[n] = '\0';
  end_ = chunk + n;
  ended_ = n == 0;
  return n > 0;
}

std::string_view NumberReader::text(std::uint64_t from) const {
  const std::uint64_t first = keptFrom();
  const std::uint64_t readTo = base_ + static_cast<std::uint64_t>(end_ - data_);
  if (from < first || from > readTo) return {};
  const char* const begin = kept_ + (from - first);
  return {begin, static_cast<std::size_t>(end_ - begin)};
}

void NumberReader::countPlaces(const char* to) {
  const char* const from = data_ + (placeOffset_ - base_);
  if (to <= from) return;
  countLines(lines_, {from, static_cast<std::size_t>(to - from)});
  placeOffset_ = base_ + static_cast<std::uint64_t>(to - data_);
}

TextPlace NumberReader::placeHere() {
  countPlaces(pos_);
  return lines_.place;
}

void NumberReader::skipSpace() {
  do {
    while (isSpace(*pos_)) ++pos_;
  } while (pos_ == end_ && refill());
}

std::optional<double> NumberReader::readDouble() {
  skipSpace();
  outOfRange_ = false;
  double value;
  if (readShortDouble(value)) return value;
  return readAnyDouble();
}

bool NumberReader::readShortDouble(double& value) {
  const char* const next = scanShortNumber(pos_, end_, value);
  if (next == nullptr) return false;
  pos_ = next;
  return true;
}

bool NumberReader::takeSign(int& c) {
  if (c != '+' && c != '-') return false;
  ++pos_;
  const bool negative = c == '-';
  c = peek();
  return negative;
}

std::optional<double> NumberReader::readAnyDouble() {
  int c = peek();
  const bool negative = takeSign(c);
  DecimalText number;
  bool anyDigit = false;
  for (; isDigit(c); c = peek()) {
    number.addIntegerDigit(static_cast<char>(c));
    anyDigit = true;
    ++pos_;
  }
  if (c == '.') {
    ++pos_;
    for (c = peek(); isDigit(c); c = peek()) {
      number.addFractionDigit(static_cast<char>(c));
      anyDigit = true;
      ++pos_;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (c == 'e' || c == 'E') {
    // The letter and its sign are taken even when no digit follows: "1e+" reads as 1.
    ++pos_;
    c = peek();
    bool negativeExponent = false;
    if (c == '+' || c == '-') {
      negativeExponent = c == '-';
      ++pos_;
      c = peek();
    }
    std::int64_t exponent = 0;
    for (; isDigit(c); c = peek()) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
      ++pos_;
    }
    number.scale += negativeExponent ? -exponent : exponent;
  }
  const double magnitude = number.magnitude();
  // No word such as "inf" is a number: an infinity, or a zero from a nonzero digit, is a
  // value beyond the double range.
  outOfRange_ = std::isinf(magnitude) || (magnitude == 0 && number.kept > 0);
  return negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> NumberReader::readInt(IntText* text) {
  skipSpace();
  int c = peek();
  const bool negative = takeSign(c);
  if (!isDigit(c)) return std::nullopt;
  // Unsigned arithmetic wraps modulo 2^32, as the count's 32 bits do.
  std::uint32_t value = 0;
  std::uint32_t base = 10;
  if (c == '0') {
    ++pos_;
    c = peek();
    base = 8;
    if (c == 'x' || c == 'X') {
      ++pos_;
      c = peek();
      base = 16;
    }
  }
  std::uint64_t digits = 0;
  std::uint64_t whole = 0;  // the digits' value, exact up to 2^32, then only "too large"
  for (int digit = hexValue(c); digit >= 0 && static_cast<std::uint32_t>(digit) < base;
       digit = hexValue(c)) {
    value = value * base + static_cast<std::uint32_t>(digit);
    if (whole <= UINT32_MAX) whole = whole * base + static_cast<std::uint32_t>(digit);
    ++digits;
    ++pos_;
    c = peek();
  }
  if (text != nullptr) {
    text->base = static_cast<int>(base);
    text->digits = digits;
    text->wrapped = negative ? whole > std::uint64_t{1} << 31 : whole > INT32_MAX;
  }
  if (negative) value = 0U - value;
  return static_cast<std::int32_t>(value);
}

int NumberReader::readPair(double& first, double& second) {
  // Sheets are long runs of short pairs: those take one pass over the chunk, in registers.
  double x;
  if (const char* p = scanShortNumber(skipSpaceInChunk(pos_), end_, x)) {
    double y;
    if ((p = scanShortNumber(skipSpaceInChunk(p), end_, y))) {
      first = x;
      second = y;
      pos_ = p;
      return 2;
    }
  }
  return readPairOneByOne(first, second);
}

int NumberReader::readPairs(NumberPair* pairs, int capacity) {
  int count = 0;
  while (count < capacity) {
    // The short path, with the reading position kept in a register from pair to pair.
    const char* p = pos_;
    while (count < capacity) {
      double x;
      double y;
      const char* q = scanShortNumber(skipSpaceInChunk(p), end_, x);
      if (q == nullptr || (q = scanShortNumber(skipSpaceInChunk(q), end_, y)) == nullptr) break;
      pairs[count++] = {x, y};
      p = q;
    }
    pos_ = p;
    if (count == capacity) break;
    NumberPair& pair = pairs[count];
    if (readPairOneByOne(pair.first, pair.second) != 2) break;
    ++count;
  }
  return count;
}

int NumberReader::readPairOneByOne(double& first, double& second) {
  const std::optional<double> a = readDouble();
  if (!a) return 0;
  first = *a;
  const std::optional<double> b = readDouble();
  if (!b) return 1;
  second = *b;
  return 2;
}

void NumberReader::skipWord() {
  skipSpace();
  for (int c = peek(); c != kEnd && !isSpace(c); c = peek()) ++pos_;
}

bool NumberReader::exhausted() {
  skipSpace();
  const int c = peek();
  return !(isDigit(c) || c == '+' || c == '-' || c == '.');
}

}  // namespace tolvane
