// Files that tolvane-inspect writes for the user: written whole or not at all.
#ifndef TOLVANE_INSPECT_OUTPUT_FILE_H_
#define TOLVANE_INSPECT_OUTPUT_FILE_H_

#include <string>

namespace tolvane {

// Writes `text` to the file that `path` names. A plain file, new or existing, and through any
// symbolic links, is written into a temporary file beside it and renamed into place once
// complete: a failed write never leaves a broken file, and an earlier one stays as it was. A
// character device or FIFO (/dev/stdout, a pipe) is written in place, without waiting for a
// reader that is not there. Anything else (a directory, a block device, a link to nothing) is
// refused. Returns whether the whole text was written.
bool writeOutputFile(const std::string& path, const std::string& text);

// Whether two names reach one file, so that writing both would keep only the last: the same
// device and inode when both exist; otherwise the same resolved directory and name, through
// symbolic links, dangling ones included.
bool sameOutputFile(const std::string& a, const std::string& b);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_OUTPUT_FILE_H_
