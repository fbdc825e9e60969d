#include "report/result_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "balance/limits.h"
#include "report/identity.h"
#include "report/number_format.h"

namespace tolvane {

bool ResultWriter::create() {
  close();
  failed_ = false;
  // Emptied first, never cut afterwards: an earlier run's results are gone before any record of
  // this run is written, so the file never holds a mix of two runs, and a file that is not a
  // plain file (a FIFO, /dev/null) takes the records like any other. Opened without waiting:
  // a FIFO that no one reads is a file that cannot be created, not a run that never ends.
  const int fd = open(kResultFileName, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
      (file_ = fdopen(fd, "w")) == nullptr) {
    ::close(fd);
    return false;
  }
  return true;
}

bool ResultWriter::fileId(std::uint64_t& device, std::uint64_t& inode) const {
  struct stat status {};
  // A device (/dev/null) can be every input and the result file at once: nothing written to
  // it is read back.
  if (file_ == nullptr || fstat(fileno(file_), &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  device = static_cast<std::uint64_t>(status.st_dev);
  inode = static_cast<std::uint64_t>(status.st_ino);
  return true;
}

void ResultWriter::writeHeader() {
  writeLine(std::string("NAME: ") + kProgrammerName);
  writeLine(std::string("FILE: ") + kResultFileName);
  writeLine(std::string("E-MAIL: ") + kProgrammerEmail);
  writeLine("VERSION: " + versionText());
}

void ResultWriter::writeOpenStatus(const char* fileName, bool opened) {
  writeLine(std::string(fileName) + (opened ? ": SUCCESS" : ": FAIL"));
}

void ResultWriter::writeEmpty(double weight, double cg) {
  writeLine("EMPTY (WT, CG): " + formatFixed(weight, 1) + ", " + formatFixed(cg, 2));
}

void ResultWriter::writeGross(double weight, double cg) {
  writeLine("GROSS (WT, CG): " + formatFixed(weight, 1) + ", " + formatFixed(cg, 2));
}

void ResultWriter::writeLimits(LoadingCondition condition, double fwd, double aft) {
  if (condition == LoadingCondition::OVER_GROSS) {
    writeLine("LIMITS (FWD, AFT): 0.0, 0.0");
  } else {
    writeLine("LIMITS (FWD, AFT): " + formatFixed(fwd, 2) + ", " + formatFixed(aft, 2));
  }
}

void ResultWriter::writeCondition(LoadingCondition condition) {
  writeLine(std::string("CONDITION: ") + conditionName(condition));
}

bool ResultWriter::close() {
  if (file_ == nullptr) return !failed_;
  if (std::fflush(file_) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void ResultWriter::writeLine(const std::string& text) {
  if (file_ == nullptr) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fputc('\n', file_) == EOF) {
    failed_ = true;
  }
}

}  // namespace tolvane
