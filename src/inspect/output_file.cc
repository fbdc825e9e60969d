#include "inspect/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tolvane {
namespace {

bool writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Into a temporary file beside `path`, then renamed over it.
bool replaceWhole(const std::string& path, const std::string& text) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // As an ordinary new file would be: readable by others unless the umask says otherwise.
  const mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, text);
  written = close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// In place, for a device or FIFO; one with no reader fails at once instead of waiting.
bool writeInPlace(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const int flags = fcntl(fd, F_GETFL);
  bool written = flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1 && writeAll(fd, text);
  written = close(fd) == 0 && written;
  return written;
}

}  // namespace

bool writeOutputFile(const std::string& path, const std::string& text) {
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) {
    // Nothing there yet: a new file, unless the name is a link to nothing.
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0) return false;
    return replaceWhole(path, text);
  }
  if (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode)) return writeInPlace(path, text);
  if (!S_ISREG(target.st_mode)) return false;
  // Renaming over a link would replace the link itself: the file it names is replaced instead.
  const std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  return resolved != nullptr && replaceWhole(resolved.get(), text);
}

}  // namespace tolvane
