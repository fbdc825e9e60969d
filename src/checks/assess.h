// The pilot checks of one run, in one call: from what the three files gave, the profile and
// what was asked, the takeoff and every loading checked, the burn and landing, the rooms, what
// each station holds, the notes the loadings call for and the one verdict. It reads nothing,
// writes nothing and words nothing: the writers word the one value it returns.
#ifndef TOLVANE_CHECKS_ASSESS_H_
#define TOLVANE_CHECKS_ASSESS_H_

#include <optional>
#include <string>
#include <vector>

#include "balance/envelope.h"
#include "balance/loads.h"
#include "balance/text_place.h"
#include "checks/envelopes.h"
#include "checks/loadings.h"
#include "checks/notes.h"
#include "checks/planner.h"
#include "checks/profile.h"
#include "checks/request.h"
#include "checks/verdict.h"
#include "checks/ways_back.h"

namespace tolvane {

// What the three files gave, read as tolvane reads them.
struct SheetsRead {
  CgEnvelope envelope;
  LoadTotals empty;               // after the aircraft sheet
  LoadTotals gross;               // after the flight sheet: the takeoff loading
  TextPlace minGrossWeightPlace;  // where MODEL.dat gave the minimum gross weight
  // Given before reading: the arms whose flight items are added up (the burn plan's); then
  // their weight at each, and where FLIGHT.dat stopped being read.
  std::vector<double> watchedArms;
  std::vector<double> flightAtWatchedArms;
  TextPlace flightEnd;
  // Given before reading: the profile, whose stations name the flight items; then what the
  // flight sheet loads at each of them, and the zero fuel loading.
  const Profile* profile = nullptr;
  std::string profileName;  // the profile's file, as its notes name it
  StationLoads stations;
};

// A note the loadings call for, at a place in the files: a loading below the envelope's
// minimum weight (kBelowMinimum), a CG many envelope widths outside (kUnits), more burnt than
// the sheet loads at the burn's arm (kBurnBeyondSheet), MODEL.dat's envelope looser than the
// profile's (kModelLooser).
struct CheckNote {
  NoteKind kind = NoteKind::kBelowMinimum;
  InputFile file = InputFile::kModel;
  TextPlace place;
  // The loading it is about, shown after its box: the takeoff's for a burn beyond its sheet.
  LoadingKind loading = LoadingKind::kTakeoff;
  std::size_t index = 0;  // kModelLooser: the entry of the comparison's `looser`
  // At `place` in the profile rather than in `file`: a loading below the lowest weight of the
  // profile's envelope.
  bool inProfile = false;
};

// Why a burn asked for cannot be planned: the run ends with a bad request.
enum class Refusal {
  kBurnPastEmpty,      // it takes the weight to zero or below
  kBurnBeyondStation,  // more fuel than the fuel station holds
};

// The loadings held to an envelope of the profile other than the one flown: what a pilot reads
// beside the verdict ("also within Utility").
struct EnvelopeBeside {
  const Envelope* envelope = nullptr;
  std::vector<LoadingCheck> checks;  // as Assessment::checks, against it and its maxima
};

struct Assessment {
  std::string profileName;  // the profile's file, as its notes name it
  Loading modelTakeoff;     // the takeoff as tolvane classifies it: its outcome
  Envelope envelope;        // the one every loading is held to: the category flown
  LoadTotals empty;
  const Profile* profile = nullptr;
  StationLoads stations;  // what the flight sheet loads at each station of the profile
  Loading takeoff;  // The burn plan as asked, and each leg planned from the landing of the one
                    // before, the first
  // from takeoff; the landing is after the last.
  std::vector<BurnAsked> burnsAsked;
  std::vector<Burn> burns;
  std::optional<Loading> landing;
  std::vector<double> sheetAtBurnArms;  // what the flight sheet loads at each leg's arm
  std::optional<Refusal> refusal;       // set: only `stations` and the burns are assessed
  std::size_t refusedLeg = 0;           // the leg the refusal is about
  std::vector<Room> rooms;              // in the order asked, each with its station
  std::vector<LoadingCheck> checks;     // zero fuel, ramp, takeoff, landing, those that apply
  std::vector<EnvelopeBeside> beside;   // the profile's other envelopes, in its order
  // With envelopes in the profile: MODEL.dat's against the first, the aircraft's usual category.
  std::optional<Comparison> modelComparison;
  std::vector<CheckNote> notes;
  Verdict verdict;
  // Outside limits: the least off-load at each station and the moves worth weighing that bring
  // every loading within, smallest first, and those no amount does.
  std::vector<WayBack> waysBack;
};

// The checks of `read` with the profile it was read with, for `request`; `readingNotes` notes
// were made on how the files were read.
[[nodiscard]] Assessment assess(const SheetsRead& read, const Request& request, int readingNotes);

// The run `assessment` checked, as the ways back change it: it points into `assessment`, which
// must outlive it.
[[nodiscard]] RunLoaded runOf(const Assessment& assessment);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_ASSESS_H_
