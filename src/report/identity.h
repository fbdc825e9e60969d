// The program's identity and the result file's name: the constants that the result file's
// header and the console banner both print. Users compare result files across runs and
// machines, so these change only with a new version of the program.
#ifndef TOLVANE_REPORT_IDENTITY_H_
#define TOLVANE_REPORT_IDENTITY_H_

#include <string>

namespace tolvane {

inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 1;
// "4.1": the version as the VERSION record, tolvane-inspect --version and the load sheet give it.
inline std::string versionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor);
}
inline constexpr const char* kProgrammerName = "DRENVIK, Talmer";
inline constexpr const char* kProgrammerEmail = "tolvane@example.org";
inline constexpr const char* kLastModified = "17 FEB 2003";
inline constexpr const char* kResultFileName = "loadrep.out";

}  // namespace tolvane

#endif  // TOLVANE_REPORT_IDENTITY_H_
