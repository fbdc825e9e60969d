#include "inspect/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "report/identity.h"

namespace tolvane {
namespace {

// The input that `path` names, by any name or link, if it is one of them.
const Input* inputAt(const std::string& path, const Input (&inputs)[3]) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return nullptr;
  for (const Input& input : inputs) {
    if (input.reader.sameFile(static_cast<std::uint64_t>(status.st_dev),
                              static_cast<std::uint64_t>(status.st_ino))) {
      return &input;
    }
  }
  return nullptr;
}

FileId fileIdOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// Whether `status` is that of the file `id`, when there is one.
bool isFile(const std::optional<FileId>& id, const struct stat& status) {
  return id && id->device == static_cast<std::uint64_t>(status.st_dev) &&
         id->inode == static_cast<std::uint64_t>(status.st_ino);
}

// A file beside the inputs, read whole: its text and id, and whether there is a file of that
// name at all (a link to nothing counts).
struct SideFile {
  std::string text;
  std::optional<FileId> id;
  bool read = false;
  bool there = false;
};

// Only a regular file of at most 1 MiB is read, and opened without waiting: a FIFO or a device
// named as a side file never holds the run.
SideFile readSideFile(const std::string& path) {
  SideFile file;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > (1 << 20)) {
    if (fd >= 0) close(fd);
    struct stat entry {};
    file.there = fd >= 0 || lstat(path.c_str(), &entry) == 0;
    return file;
  }
  file.there = true;
  file.id = fileIdOf(status);
  file.text.assign(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < file.text.size()) {
    const ssize_t n = read(fd, file.text.data() + done, file.text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  file.read = done == file.text.size();
  return file;
}

}  // namespace

// An input that is the directory's "loadrep.out", by any name or link: it holds tolvane's
// records of an earlier run, not a sheet, and tolvane counts it as a file that did not open.
bool isResultFile(const Input& input, const std::string& dir) {
  struct stat status {};
  const std::string path = dir + "/" + kResultFileName;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         input.reader.sameFile(static_cast<std::uint64_t>(status.st_dev),
                               static_cast<std::uint64_t>(status.st_ino));
}

// Refuses an output file that is one of the inputs, the profile among them, by any name or
// link: writing it would destroy what the report is about, and the next run would read a chart
// as its profile. Refuses one that is where the report goes, a plain file or a pipe
// (--html /dev/stdout > report.json, --json --svg /dev/stdout | jq): renamed over the file it
// would take the report's place, and written into the pipe it would splice the chart into the
// report. A terminal the report is shown on only shows both.
std::string outputRefusal(const std::string& path, const char* what, const Input (&inputs)[3],
                          const ProfileFile& profile, const LoadFile* load,
                          const std::string& unreadFlight, std::FILE* report) {
  if (path.empty()) return "";
  const std::string output(what);
  const auto refuse = [&](const std::string& why) {
    return "Error: the " + output + " " + path + " is " + why + " - no " + output + "!";
  };
  if (const Input* input = inputAt(path, inputs)) {
    return refuse("the input file " + std::string(input->name));
  }
  struct stat pathStatus {};
  if (stat(path.c_str(), &pathStatus) != 0) return "";
  if (isFile(profile.id, pathStatus)) return refuse("the profile " + profile.name);
  if (load != nullptr && isFile(load->id, pathStatus)) return refuse("the load file " + load->name);
  // With a load file the directory's FLIGHT.dat is not read, but it is still the pilot's sheet:
  // only the flight sheet made from the load may replace it.
  struct stat flightStatus {};
  if (!unreadFlight.empty() && std::string(what) != "flight sheet" &&
      stat(unreadFlight.c_str(), &flightStatus) == 0 && flightStatus.st_dev == pathStatus.st_dev &&
      flightStatus.st_ino == pathStatus.st_ino) {
    return refuse(std::string("the input file ") + kFlightFileName);
  }
  struct stat reportStatus {};
  if (fstat(fileno(report), &reportStatus) != 0 || S_ISCHR(reportStatus.st_mode) ||
      pathStatus.st_dev != reportStatus.st_dev || pathStatus.st_ino != reportStatus.st_ino) {
    return "";
  }
  return refuse(S_ISREG(reportStatus.st_mode) ? "the report's own file" : "where the report goes");
}

// --profile FILE, else DIR's PROFILE.toml when there is one. Only a regular file of at most
// 1 MiB is read: a FIFO or a device named as a profile never holds the run.
ProfileFile loadProfile(const InspectOptions& options) {
  ProfileFile file;
  const bool given = !options.profilePath.empty();
  const std::string path = given ? options.profilePath : options.dir + "/" + kProfileFileName;
  file.name = given ? options.profilePath : kProfileFileName;
  SideFile side = readSideFile(path);
  if (!side.read) {
    // Only a profile that is not there at all is no profile: one that cannot be read (no
    // permission, a link to nothing or to itself) is an error, never a run without its limits.
    file.unreadable = given || side.there;
    return file;
  }
  file.id = side.id;
  file.read = parseProfile(side.text, file.name);
  file.text = std::move(side.text);
  return file;
}

LoadFile readLoadFileAt(const std::string& path) {
  SideFile side = readSideFile(path);
  return {path, std::move(side.text), !side.read, side.id};
}

// The directory as the load sheet names it: its full path, since "." names no aircraft; as
// given when it has none.
std::string fullPath(const std::string& dir) {
  char* const full = realpath(dir.c_str(), nullptr);
  if (full == nullptr) return dir;
  std::string path(full);
  std::free(full);
  return path;
}

// Why `dir` cannot hold the three files, as a line that says what DIR must be; empty when it
// is a directory.
std::string directoryProblem(const std::string& dir) {
  struct stat status {};
  const std::string must =
      ": DIR must be a directory holding MODEL.dat, AIRCRAFT.dat and FLIGHT.dat\n";
  if (stat(dir.c_str(), &status) != 0) {
    return "tolvane-inspect: " + dir + " does not exist" + must;
  }
  if (!S_ISDIR(status.st_mode)) {
    return "tolvane-inspect: " + dir + " is a file, not a directory" + must;
  }
  return "";
}

}  // namespace tolvane
