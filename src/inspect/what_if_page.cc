/*
 * Builds the page by gathering a run's files in memory, packing them into one JSON document and
 * putting that and the title into the template's two placeholders. writePage collects the contents
 * and returns early with an error line if a file cannot be held. pageDocument then does the
 * assembly without touching the disk, passing each file's bytes through base64 and the finished
 * JSON through scriptSafe.
 */
#include "inspect/what_if_page.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "balance/loads.h"
#include "checks/profile.h"
#include "inspect/markup.h"
#include "inspect/output_file.h"
#include "inspect/page_template.h"

namespace tolvane {
namespace {

constexpr std::string_view kTitlePlace = "<!--tolvane:title-->";
constexpr std::string_view kFilesPlace = "<!--tolvane:files-->";

// Three bytes become four digits, and a short last group is filled with zero bits and marked with
// "=": the single byte "M" (0x4D) gives indices 19 and 16, so "TQ==".
std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const auto byte = [&](std::size_t at) {
      // Going through unsigned char keeps a byte of 0x80 or more from sign-extending into its
      // neighbours' bits of the group.
      return at < bytes.size() ? static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) : 0u;
    };
    const unsigned group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    text += left > 2 ? kDigits[group & 63] : '=';
  }
  return text;
}

// `json` as text that no HTML parser ends early: "<" only ever stands in a JSON string, where
// \u003c is the same character, so that neither "</script" nor "<!--" can appear.
std::string scriptSafe(const nlohmann::ordered_json& json) {
  // With the replace handler, a directory or argument that is not valid UTF-8 gets replacement
  // characters; the default handler would throw.
  const std::string dumped =
      json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string text;
  text.reserve(dumped.size());
  for (const char c : dumped) {
    if (c == '<') {
      text += "\\u003c";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string pageDocument(std::string_view shell, const PageContents& contents) {
  nlohmann::ordered_json json;
  json["directory"] = contents.directory;
  nlohmann::ordered_json files = nlohmann::ordered_json::object();
  for (const auto& [name, bytes] : contents.files) files[name] = base64(bytes);
  json["files"] = std::move(files);
  json["args"] = contents.args;
  std::string page(shell);
  // A shell without the placeholder makes find return npos, and replace then throws
  // std::out_of_range.
  page.replace(page.find(kTitlePlace), kTitlePlace.size(), escaped(contents.title));
  page.replace(page.find(kFilesPlace), kFilesPlace.size(), scriptSafe(json));
  return page;
}

std::string writePage(const InspectOptions& options, const ProfileFile& profile,
                      const std::string* flight) {
  PageContents contents;
  contents.directory = fullPath(options.dir);
  contents.title = profile.read.profile ? aircraftName(*profile.read.profile) : "";
  if (contents.title.empty()) contents.title = contents.directory;
  contents.args = options.pageArgs;
  std::vector<std::pair<std::string, std::string>> paths = {
      {kModelFileName, options.dir + "/" + kModelFileName},
      {kAircraftFileName, options.dir + "/" + kAircraftFileName}};
  // A flight sheet passed in is embedded as given, so FLIGHT.dat is not read from the directory.
  if (flight != nullptr) {
    contents.files.emplace_back(kFlightFileName, *flight);
  } else {
    paths.emplace_back(kFlightFileName, options.dir + "/" + kFlightFileName);
  }
  for (const auto& [name, path] : paths) {
    LoadFile file = readLoadFileAt(path);
    if (file.unreadable) {
      return "Error: the page " + options.pagePath + " cannot hold " + name +
             ": a page holds regular files of at most 1 MiB - no page!";
    }
    contents.files.emplace_back(name, std::move(file.text));
  }
  // A profile that was read goes in whether or not it parsed, as it was parsed: its notes are
  // the page's too.
  if (profile.id) contents.files.emplace_back(kProfileFileName, profile.text);
  // Output starts only here, after every file has been read, so a refused file leaves the page's
  // path untouched.
  if (!writeOutputFile(options.pagePath, pageDocument(pageTemplate(), contents))) {
    return "Error writing file: " + options.pagePath + " - no page!";
  }
  return "";
}

}  // namespace tolvane
