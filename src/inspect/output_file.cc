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

// The file that `path` will be written to, as an absolute name: the resolved directory and the
// last name, with the symbolic links that writeOutputFile follows followed, up to a few.
std::string resolvedOutput(const std::string& path, int links = 0) {
  if (char* const full = realpath(path.c_str(), nullptr)) {
    std::string resolved(full);
    std::free(full);
    return resolved;
  }
  const std::size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  struct stat status {};
  if (links < 8 && lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n > 0 && static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return resolvedOutput(target.front() == '/' ? target : dir + "/" + target, links + 1);
    }
  }
  char* const fullDir = realpath(dir.c_str(), nullptr);
  if (fullDir == nullptr) return path;
  std::string resolved(fullDir);
  std::free(fullDir);
  return resolved + "/" + name;
}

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

bool sameOutputFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  return resolvedOutput(a) == resolvedOutput(b);
}

}  // namespace tolvane
