/*
 * Joins fileName, which must not be null, into fixed wording; printOpenError and printReadError
 * add the newline.
 */
#include "report/error_text.h"

namespace tolvane {

std::string openErrorText(const char* fileName) {
  return std::string("Error opening file: ") + fileName + " for reading - abort!";
}

std::string readErrorText(const char* fileName) {
  return std::string("Error reading file: ") + fileName + " - abort!";
}

}  // namespace tolvane
