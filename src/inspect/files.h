// The files of a tolvane-inspect run other than the three it reads: the aircraft's profile, the
// directory, and the outputs, which are never written over an input or into the report.
#ifndef TOLVANE_INSPECT_FILES_H_
#define TOLVANE_INSPECT_FILES_H_

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "checks/profile.h"
#include "inspect/options.h"
#include "inspect/reading.h"

namespace tolvane {

// A file by its device and inode, whatever name or link reaches it.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

// The aircraft's profile as it reads: its name for the notes, whether a profile asked for
// could not be read at all, and the file it was read from.
struct ProfileFile {
  std::string name;
  ProfileRead read;
  std::string text;  // the bytes read, for the what-if page to hold
  bool unreadable = false;
  std::optional<FileId> id;
};

// --profile FILE, else DIR's PROFILE.toml when there is one. Only a regular file of at most
// 1 MiB is read: a FIFO or a device named as a profile never holds the run.
[[nodiscard]] ProfileFile loadProfile(const InspectOptions& options);

// The load file of --load as it reads: its name as given, its text, whether it could not be
// read at all, and the file it was read from.
struct LoadFile {
  std::string name;
  std::string text;
  bool unreadable = false;
  std::optional<FileId> id;
};

// The load file at `path`, read as the profile is: only a regular file of at most 1 MiB.
[[nodiscard]] LoadFile readLoadFileAt(const std::string& path);

// An input that is the directory's "loadrep.out", by any name or link: it holds tolvane's
// records of an earlier run, not a sheet, and tolvane counts it as a file that did not open.
[[nodiscard]] bool isResultFile(const Input& input, const std::string& dir);

// The error line that refuses the output `path` (the `what`: "chart", "load sheet", "flight
// sheet"), or "" when it may be written: never over an input, the profile or the load file
// (`load`, when there is one), nor where the report goes; nor, but for the flight sheet, over
// `unreadFlight`, the directory's FLIGHT.dat when a load file stands in for it.
[[nodiscard]] std::string outputRefusal(const std::string& path, const char* what,
                                        const Input (&inputs)[3], const ProfileFile& profile,
                                        const LoadFile* load, const std::string& unreadFlight,
                                        std::FILE* report);

// The directory as the load sheet names it: its full path, since "." names no aircraft; as
// given when it has none.
[[nodiscard]] std::string fullPath(const std::string& dir);

// Why `dir` cannot hold the three files, as a line that says what DIR must be; empty when it
// is a directory.
[[nodiscard]] std::string directoryProblem(const std::string& dir);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_FILES_H_
