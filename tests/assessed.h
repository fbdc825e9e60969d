// The checks of three files and a profile, read in memory as tolvane-inspect reads them: the one
// Assessment, and the text and load sheet written from it, without running the program or
// touching a file. For tables over the checks.
#ifndef TOLVANE_TESTS_ASSESSED_H_
#define TOLVANE_TESTS_ASSESSED_H_

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checks/assess.h"
#include "checks/exit_status.h"
#include "inspect/inspect.h"
#include "inspect/load_sheet.h"
#include "inspect/options.h"
#include "inspect/phrases.h"
#include "inspect/reading.h"
#include "inspect/text_report.h"
#include "test_support.h"

namespace tolvane::test {

struct Assessed {
  ProfileRead profile;    // the profile the assessment points into
  Assessment assessment;  // empty when the request or the reading failed
  int status = kInspectFileError;
  std::string text;   // the text report, as the program prints it
  std::string sheet;  // the load sheet, with no chart
  // The verdict's reasons, by their codes.
  std::vector<std::string> reasons() const {
    std::vector<std::string> codes;
    for (const VerdictReason& reason : assessment.verdict.reasons) {
      codes.push_back(verdictWhyCode(reason.why));
    }
    return codes;
  }
};

// `args` are tolvane-inspect's options, without DIR; `profileText` empty for no profile;
// `loadText`, when given, the load file "load.toml" whose flight sheet is used instead of
// `flight`, as --load uses it.
inline std::unique_ptr<Assessed> assessed(const std::string& model, const std::string& aircraft,
                                          const std::string& flight, const std::string& profileText,
                                          const std::vector<std::string>& args = {},
                                          const std::optional<std::string>& loadText = {}) {
  auto result = std::make_unique<Assessed>();
  std::vector<const char*> argv = {"tolvane-inspect"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::string problem;
  const std::optional<InspectOptions> options =
      parseOptions(static_cast<int>(argv.size()), argv.data(), problem);
  if (!options) {
    ADD_FAILURE() << problem;
    return result;
  }
  if (!profileText.empty()) result->profile = parseProfile(profileText, "PROFILE.toml");
  const Profile* profile = result->profile.profile ? &*result->profile.profile : nullptr;
  // The command line wins over the profile, which wins over the defaults.
  const Units units = options->unitsGiven || profile == nullptr || !profile->units
                          ? options->units
                          : *profile->units;
  const Wording words(units, options->mac || profile == nullptr ? options->mac : profile->mac);
  std::FILE* out = std::tmpfile();
  TextReport text(out, words, "dir");
  LoadSheet sheet(words, "dir", 0);
  BothWriters both(text, sheet);
  for (const ProfileFault& fault : result->profile.faults) {
    both.note(NoteKind::kProfile, "PROFILE.toml", fault.place, fault.text);
  }
  if (profile != nullptr) both.profile("PROFILE.toml", *profile);
  std::string flightSheet = flight;
  std::optional<int> loadStatus;
  if (loadText) {
    loadStatus =
        flightFromLoadFile({"load.toml", *loadText, false, {}}, profile, both, flightSheet);
  }
  Input inputs[] = {{kModelFileName, NumberReader(model)},
                    {kAircraftFileName, NumberReader(aircraft)},
                    {kFlightFileName, NumberReader(flightSheet)}};
  const Resolved resolved = resolveRequest(options->asked, profile);
  if (loadStatus) {
    result->status = *loadStatus;
  } else if (!resolved.request) {
    both.error(requestFaultText(resolved.fault));
    result->status = kInspectUsage;
  } else {
    SheetsRead read;
    for (const BurnAsked& burn : resolved.request->burns) read.watchedArms.push_back(burn.arm);
    read.flightAtWatchedArms.assign(read.watchedArms.size(), 0.0);
    read.profile = profile;
    if (readInputs(inputs[0], inputs[1], inputs[2], both, read)) {
      result->assessment = assess(read, *resolved.request, both.readingNotes());
      both.assessment(result->assessment);
      if (result->assessment.refusal) {
        both.error(refusalText(words, result->assessment));
        result->status = kInspectUsage;
      } else {
        result->status = verdictStatus(result->assessment.verdict.kind);
      }
    }
  }
  text.finish();
  result->text = fileText(out);
  std::fclose(out);
  result->sheet = sheet.document("");
  return result;
}

}  // namespace tolvane::test

#endif  // TOLVANE_TESTS_ASSESSED_H_
