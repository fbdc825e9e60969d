#include "balance/number_reader.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace tolvane {
namespace {

// Where a reader without input stands: an empty chunk and its NUL.
constexpr char kNoInput[1] = {'\0'};

// The only white space of a format's blank: the C locale's, and no other byte.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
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
    for (int i = 0; i < kept; ++i) mantissa = mantissa * 10 + static_cast<unsigned>(digits[i] - '0');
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
      if (p - exponentStart < 3) exponent = exponent * 10 + d;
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

NumberReader::NumberReader() : data_(kNoInput), pos_(kNoInput), end_(kNoInput) {}

NumberReader::NumberReader(std::string_view text, std::size_t chunkSize)
    : text_(text),
      chunkSize_(chunkSize),
      buffer_(new char[chunkSize + 1]),
      data_(kNoInput),
      pos_(kNoInput),
      end_(kNoInput),
      ended_(false) {}

NumberReader::~NumberReader() { close(); }

bool NumberReader::open(const char* name) {
  close();
  file_ = std::fopen(name, "r");
  if (file_ == nullptr) return false;
  // The reader has its own chunk buffer; a second one inside stdio would only copy twice.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_.reset(new char[chunkSize_ + 1]);
  data_ = pos_ = end_ = kNoInput;
  base_ = 0;
  ended_ = false;
  lastChunk_ = false;
  refill();
  if (std::ferror(file_)) {
    close();
    return false;
  }
  return true;
}

void NumberReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  text_ = {};
  ended_ = true;
  data_ = pos_ = end_ = kNoInput;
}

bool NumberReader::refill() {
  if (ended_) return false;
  // A short read that met the end of the file was the last: asking again costs a system call.
  if (lastChunk_) {
    ended_ = true;
    return false;
  }
  base_ += static_cast<std::uint64_t>(end_ - data_);
  std::size_t n = 0;
  if (file_ != nullptr) {
    n = std::fread(buffer_.get(), 1, chunkSize_, file_);
  } else {
    n = text_.copy(buffer_.get(), chunkSize_);
    text_.remove_prefix(n);
  }
  buffer_[n] = '\0';
  data_ = pos_ = buffer_.get();
  end_ = data_ + n;
  ended_ = n == 0;
  lastChunk_ = file_ != nullptr ? std::feof(file_) != 0 : text_.empty();
  return n > 0;
}

void NumberReader::skipSpace() {
  do {
    while (isSpace(*pos_)) ++pos_;
  } while (pos_ == end_ && refill());
}

std::optional<double> NumberReader::readDouble() {
  skipSpace();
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
  return negative ? -magnitude : magnitude;
}

std::optional<std::int32_t> NumberReader::readInt() {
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
  for (int digit = hexValue(c); digit >= 0 && static_cast<std::uint32_t>(digit) < base;
       digit = hexValue(c)) {
    value = value * base + static_cast<std::uint32_t>(digit);
    ++pos_;
    c = peek();
  }
  if (negative) value = 0U - value;
  return static_cast<std::int32_t>(value);
}

int NumberReader::readPair(double& first, double& second, bool thenSkipSpace) {
  // Sheets are long runs of short pairs: those take one pass over the chunk, in registers.
  double x;
  if (const char* p = scanShortNumber(skipSpaceInChunk(pos_), end_, x)) {
    double y;
    if ((p = scanShortNumber(skipSpaceInChunk(p), end_, y))) {
      first = x;
      second = y;
      pos_ = p;
      if (thenSkipSpace) skipSpace();
      return 2;
    }
  }
  return readPairOneByOne(first, second, thenSkipSpace);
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
    if (readPairOneByOne(pair.first, pair.second, false) != 2) break;
    ++count;
  }
  return count;
}

int NumberReader::readPairOneByOne(double& first, double& second, bool thenSkipSpace) {
  const std::optional<double> a = readDouble();
  if (!a) return 0;
  first = *a;
  const std::optional<double> b = readDouble();
  if (!b) return 1;
  second = *b;
  if (thenSkipSpace) skipSpace();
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
