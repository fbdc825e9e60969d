// The writer of the result file "loadrep.out": fixed one-line records that users compare line
// by line between runs, so every byte of every record is fixed.
#ifndef TOLVANE_REPORT_RESULT_FILE_H_
#define TOLVANE_REPORT_RESULT_FILE_H_

#include <cstdint>
#include <cstdio>
#include <string>

namespace tolvane {

// The outcome of a loading, defined with the classification that decides it.
enum class LoadingCondition;

// Owns the open result file from create() to close(). Records are written in call order.
class ResultWriter {
 public:
  ResultWriter() = default;
  // Writes the records to `file`, already open, which close() then closes.
  explicit ResultWriter(std::FILE* file) : file_(file) {}
  ~ResultWriter() { close(); }
  ResultWriter(const ResultWriter&) = delete;
  ResultWriter& operator=(const ResultWriter&) = delete;

  // Creates "loadrep.out" in the current directory, empty. Returns whether it is open; a FIFO
  // with no reader does not open.
  bool create();
  // NAME, FILE, E-MAIL and VERSION.
  void writeHeader();
  // The device and inode numbers of the open result file when it is a regular file; false
  // otherwise. An input that is this file (a link to "loadrep.out") would read back what the
  // run writes.
  bool fileId(std::uint64_t& device, std::uint64_t& inode) const;
  // "<fileName>: SUCCESS" or "<fileName>: FAIL".
  void writeOpenStatus(const char* fileName, bool opened);
  // "EMPTY (WT, CG): %.1f, %.2f" and "GROSS (WT, CG): %.1f, %.2f".
  void writeEmpty(double weight, double cg);
  void writeGross(double weight, double cg);
  // "LIMITS (FWD, AFT): %.2f, %.2f"; for OVER_GROSS the fixed "0.0, 0.0", limits unused.
  void writeLimits(LoadingCondition condition, double fwd, double aft);
  // "CONDITION: " and the condition's name.
  void writeCondition(LoadingCondition condition);
  // Flushes and closes the file. Returns false when any record, the flush or the close
  // failed since create(): the file on disk is then incomplete.
  bool close();

 private:
  void writeLine(const std::string& text);

  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace tolvane

#endif  // TOLVANE_REPORT_RESULT_FILE_H_
