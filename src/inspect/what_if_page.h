// The what-if page of --page: one self-contained HTML file holding a run's files and the engine
// (tolvane-inspect and tolvane in WebAssembly), on which a pilot changes the loading and sees
// every figure the program gives for it, and takes the flight sheet away.
#ifndef TOLVANE_INSPECT_WHAT_IF_PAGE_H_
#define TOLVANE_INSPECT_WHAT_IF_PAGE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inspect/files.h"
#include "inspect/options.h"

namespace tolvane {

// What one page holds besides the template.
struct PageContents {
  std::string title;      // the aircraft's registration and type, or its directory
  std::string directory;  // the directory's full path, where the engine reads the files again
  // The files by name, as bytes: MODEL.dat, AIRCRAFT.dat, FLIGHT.dat and PROFILE.toml if any.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> args;  // the options the page starts from (--burn, --category, ...)
};

// The page: `shell` (pageTemplate()) with the title in its place, as page text, and the
// contents as a JSON document in its <script type="application/json">, every "<" in it escaped
// so that no text from a file can end the element. The files' bytes are base64, whatever they
// hold. REQUIRES: `shell` holds <!--tolvane:title--> and <!--tolvane:files--> once each.
std::string pageDocument(std::string_view shell, const PageContents& contents);

// Writes the page of the run `options` asks for, whole or not at all: DIR's three files (or
// `flight`, when a load file made the flight sheet) and the profile `profile` as the run read
// them. Returns the error line when it cannot: a file that is not a regular file of at most
// 1 MiB, which a page does not hold, or a failed write; empty when it is written.
std::string writePage(const InspectOptions& options, const ProfileFile& profile,
                      const std::string* flight);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_WHAT_IF_PAGE_H_
