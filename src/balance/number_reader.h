// The reader of numbers from one input file: the "%lf" and "%i" conversions and the white-space
// skip of a format's blank or line end, with the exact character-level rules of C's scanf, but
// locale-free and correctly rounded for any length of text.
#ifndef TOLVANE_BALANCE_NUMBER_READER_H_
#define TOLVANE_BALANCE_NUMBER_READER_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace tolvane {

// Reads through one fixed buffer, a chunk at a time, so memory does not grow with the file, not
// even with a single token of millions of digits.
class NumberReader {
 public:
  static constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

  // A reader with no input: every conversion fails.
  NumberReader();
  // Reads `text` as if it were a file's content, served `chunkSize` bytes per read.
  // REQUIRES: chunkSize > 0.
  explicit NumberReader(std::string_view text, std::size_t chunkSize = kChunkSize);
  ~NumberReader();
  NumberReader(const NumberReader&) = delete;
  NumberReader& operator=(const NumberReader&) = delete;

  // Opens the file `name` for reading in text mode. Returns false when it cannot be opened, or
  // when its first read fails: a directory opens for reading on some systems, and then never
  // yields a byte, so it counts as a file that did not open.
  bool open(const char* name);
  // Closes the file, if one is open. The reader then has no input.
  void close();

  // A blank or line end in a format: skips any run of white space, including none.
  void skipSpace();
  // "%lf": skips white space, then converts the longest text that can still continue a number.
  // Returns nothing when no number converts; a sign and a point that began it stay consumed.
  std::optional<double> readDouble();
  // "%i": skips white space, then an optional sign and a hexadecimal ("0x"), octal (leading
  // "0") or decimal integer, wrapped modulo 2^32 into 32 bits. Returns nothing on failure.
  std::optional<std::int32_t> readInt();
  // "%lf %lf", then (with `thenSkipSpace`) a line end: stores each number that converts into
  // `first` and `second` in turn, stops at the first failure, and returns how many converted.
  int readPair(double& first, double& second, bool thenSkipSpace);

  // readPair (without the line end) repeated: fills `pairs` with up to `capacity` pairs that
  // convert two numbers each, and stops after the first pair that does not. Returns how many
  // did. One call reads a whole run of pairs far faster than a call per pair.
  struct NumberPair {
    double first;
    double second;
  };
  int readPairs(NumberPair* pairs, int capacity);

  // True when every later conversion must fail at this same place: after white space, the
  // input has ended or stands on a character that cannot begin a number. Skips the white space.
  bool exhausted();
  // Skips white space, then the run of other characters after it: past a text that is not a
  // number, to the numbers that follow it. Conversions never do this; tolvane-inspect counts
  // what a sheet leaves unread.
  void skipWord();
  // How many bytes of the input have been consumed.
  std::uint64_t offset() const { return base_ + static_cast<std::uint64_t>(pos_ - data_); }

 private:
  static constexpr int kEnd = -1;

  // The next byte (0 to 255), or kEnd once the input has ended.
  int peek() {
    if (pos_ == end_ && !refill()) return kEnd;
    return static_cast<unsigned char>(*pos_);
  }
  bool refill();
  // The conversion of a short number that lies wholly inside the chunk, in one pass; returns
  // false, consuming nothing, for any other text, which then takes the general path.
  bool readShortDouble(double& value);
  std::optional<double> readAnyDouble();
  // Takes a sign at `c`, the next byte, if there is one: returns whether it is a minus, and
  // leaves `c` the byte after it.
  bool takeSign(int& c);
  // readPair through the general conversions, kept out of line so that the pairs that take
  // the short path carry none of its weight.
  [[gnu::noinline]] int readPairOneByOne(double& first, double& second, bool thenSkipSpace);

  std::FILE* file_ = nullptr;
  std::string_view text_;  // the unread rest of an in-memory input
  std::size_t chunkSize_ = kChunkSize;
  std::unique_ptr<char[]> buffer_;  // a chunk and a NUL after it, which stops every scan
  const char* data_ = nullptr;  // the chunk in the buffer
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t base_ = 0;  // offset of data_ in the input
  bool ended_ = true;
  bool lastChunk_ = false;  // the chunk in the buffer is the input's last
};

}  // namespace tolvane

#endif  // TOLVANE_BALANCE_NUMBER_READER_H_
