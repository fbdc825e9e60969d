// The error lines that tolvane and tolvane-inspect both print, word for word, so that a script
// that knows one knows the other.
#ifndef TOLVANE_REPORT_ERROR_TEXT_H_
#define TOLVANE_REPORT_ERROR_TEXT_H_

#include <string>

namespace tolvane {

// "Error opening file: <name> for reading - abort!", without the line end.
std::string openErrorText(const char* fileName);
// "Error reading file: <name> - abort!", without the line end.
std::string readErrorText(const char* fileName);

}  // namespace tolvane

#endif  // TOLVANE_REPORT_ERROR_TEXT_H_
