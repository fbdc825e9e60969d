// The reader of numbers from one input file: the "%lf" and "%i" conversions and the white-space
// skip of a format's blank or line end, with the exact character-level rules of C's scanf, but
// locale-free and correctly rounded for any length of text.
#ifndef TOLVANE_BALANCE_NUMBER_READER_H_
#define TOLVANE_BALANCE_NUMBER_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "balance/text_place.h"

namespace tolvane {

// The white space that a format's blank or line end skips: the C locale's (blank, tab, line
// feed, vertical tab, form feed, carriage return), and no other byte: not NUL, not 0x85.
inline bool isFormatSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What "%i" saw, for a caller that explains the count without parsing it again.
struct IntText {
  int base = 10;             // 16 after "0x", 8 after a leading "0", else 10
  std::uint64_t digits = 0;  // digits of that base after the sign and prefix
  bool wrapped = false;      // the digits' value does not fit in 32 bits: it wrapped around
};

// Reads through one fixed buffer, a chunk at a time, so memory does not grow with the file, not
// even with a single token of millions of digits. Each refill is one read of what the input
// has, so a pipe or FIFO is read only as far as the conversions need.
class NumberReader {
 public:
  static constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
  // How many bytes before the current chunk stay readable by text(): enough for the sign and
  // point that a failed number consumed, and a few more. One cache line, and the buffer aligned
  // to one, so that each chunk starts on a line of its own: with 32 bytes, long sheets read
  // about 12 % slower in half the runs.
  static constexpr std::size_t kBehind = 64;

  // A reader with no input: every conversion fails.
  NumberReader();
  // Reads `text` as if it were a file's content, served `chunkSize` bytes per read; with
  // `failAtEnd`, the read after the text fails as a device's read error does.
  // REQUIRES: chunkSize > 0.
  explicit NumberReader(std::string_view text, std::size_t chunkSize = kChunkSize,
                        bool failAtEnd = false);
  ~NumberReader();
  NumberReader(const NumberReader&) = delete;
  NumberReader& operator=(const NumberReader&) = delete;

  // Opens the file `name` for reading. Returns false when it cannot be opened, when it is a
  // directory (which would never yield a byte), or when there is no memory for its buffer.
  // Reads nothing yet.
  bool open(const char* name);
  // Closes the file, if one is open. The reader then has no input.
  void close();
  // True once a read of the input failed (an I/O error): the input then ends there, and what
  // was read from it is not the whole file.
  bool failed() const { return failed_; }
  // True when the input is a file that can be read to its end: not a pipe, FIFO or device.
  bool regularFile() const { return regularFile_; }
  // The device and inode of the open file, to recognise it under another name.
  bool sameFile(std::uint64_t device, std::uint64_t inode) const {
    return file_ >= 0 && device == device_ && inode == inode_;
  }

  // A blank or line end in a format: skips any run of white space, including none.
  void skipSpace();
  // "%lf": skips white space, then converts the longest text that can still continue a number.
  // Returns nothing when no number converts; a sign and a point that began it stay consumed.
  std::optional<double> readDouble();
  // True when the last number that readDouble converted lay beyond the double range: it read
  // as an infinity, or as a zero although it had a nonzero digit.
  bool lastOutOfRange() const { return outOfRange_; }
  // "%i": skips white space, then an optional sign and a hexadecimal ("0x"), octal (leading
  // "0") or decimal integer, wrapped modulo 2^32 into 32 bits. Returns nothing on failure.
  // Tells what it saw in `text`, when given.
  std::optional<std::int32_t> readInt(IntText* text = nullptr);
  // "%lf %lf": stores each number that converts into `first` and `second` in turn, stops at
  // the first failure, and returns how many converted. A format's closing line end is never
  // read: the next conversion skips the white space anyway, and a pipe is not waited on for
  // it.
  int readPair(double& first, double& second);

  // readPair repeated: fills `pairs` with up to `capacity` pairs that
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
  // True when the input has ended here. Waits for the next byte only when none is known yet.
  bool atEnd() { return peek() == kEnd; }
  // Skips white space, then the run of other characters after it: past a text that is not a
  // number, to the numbers that follow it. Conversions never do this; tolvane-inspect counts
  // what a sheet leaves unread.
  void skipWord();
  // How many bytes of the input have been consumed.
  std::uint64_t offset() const { return base_ + static_cast<std::uint64_t>(pos_ - data_); }
  // The bytes from `from` to the end of what has been read so far, without reading more;
  // empty when `from` lies before the kBehind bytes kept from earlier chunks.
  std::string_view text(std::uint64_t from) const;
  // The offset of the first byte that text() can still give.
  std::uint64_t keptFrom() const { return base_ - static_cast<std::uint64_t>(data_ - kept_); }

  // Keeps the line and column of every byte from now on, for placeHere(). Call before the
  // first conversion.
  void trackPlaces() { tracking_ = true; }
  // The line and column of the next unread byte. REQUIRES: trackPlaces().
  TextPlace placeHere();

 private:
  static constexpr int kEnd = -1;

  // The next byte (0 to 255), or kEnd once the input has ended.
  int peek() {
    if (pos_ == end_ && !refill()) return kEnd;
    return static_cast<unsigned char>(*pos_);
  }
  bool refill();
  // One read of up to `size` bytes into `into`: what the input has, 0 at its end or on an
  // error, which is remembered.
  std::size_t readSome(char* into, std::size_t size);
  // Counts lines and columns over the bytes from the last counted one up to `to`.
  void countPlaces(const char* to);
  // The conversion of a short number that lies wholly inside the chunk, in one pass; returns
  // false, consuming nothing, for any other text, which then takes the general path.
  bool readShortDouble(double& value);
  std::optional<double> readAnyDouble();
  // Takes a sign at `c`, the next byte, if there is one: returns whether it is a minus, and
  // leaves `c` the byte after it.
  bool takeSign(int& c);
  // readPair through the general conversions, kept out of line so that the pairs that take
  // the short path carry none of its weight.
  [[gnu::noinline]] int readPairOneByOne(double& first, double& second);
  // Makes the buffer for chunks of chunkSize_; false when there is no memory for it.
  bool allocate();

  int file_ = -1;
  std::string_view text_;  // the unread rest of an in-memory input
  bool failAtEnd_ = false;
  std::size_t chunkSize_ = kChunkSize;
  // kBehind bytes of earlier chunks, then a chunk, then a NUL, which stops every scan.
  std::unique_ptr<char[], void (*)(void*)> buffer_{nullptr, nullptr};
  const char* kept_ = nullptr;  // the first byte kept from earlier chunks
  const char* data_ = nullptr;  // the chunk in the buffer
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t base_ = 0;  // offset of data_ in the input
  bool ended_ = true;
  bool failed_ = false;
  bool outOfRange_ = false;
  bool regularFile_ = false;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  // Lines and columns: the place of the byte at placeOffset_.
  bool tracking_ = false;
  LineCount lines_;
  std::uint64_t placeOffset_ = 0;
};

}  // namespace tolvane

#endif  // TOLVANE_BALANCE_NUMBER_READER_H_
