#include "checks/assess.h"

#include <algorithm>
#include <cmath>

#include "balance/limits.h"
#include "checks/rooms.h"

namespace tolvane {
namespace {

// A CG farther outside the limits than many times the envelope's width is no loading of this
// aircraft: most likely a file in other units (mm for in, kg for lb).
bool inOtherUnits(const Loading& takeoff) {
  constexpr double kWidths = 10;
  if (takeoff.outcome.condition == LoadingCondition::OVER_GROSS) return false;
  const double width = takeoff.outcome.limits.aft - takeoff.outcome.limits.fwd;
  const double outside = std::max(-takeoff.margins.fwd, -takeoff.margins.aft);
  return width > 0 && outside > kWidths * width;
}

// The loadings checked: takeoff and landing, and with a profile zero fuel and ramp (with a fuel
// station or a maximum zero fuel weight; a taxi allowance or a maximum ramp weight), each held
// to the profile's maximum weight.
std::vector<LoadingCheck> loadingChecks(const SheetsRead& read, const Envelope& envelope,
                                        const Assessment& assessment) {
  const Profile* profile = read.profile;
  const Maxima maxima = maximaOf(envelope, profile);
  const Loading takeoff = loadingOf(LoadingKind::kTakeoff, envelope, read.gross);
  std::optional<Loading> landing;
  if (!assessment.burns.empty()) {
    landing = loadingOf(LoadingKind::kLanding, envelope, assessment.burns.back().landing);
  }
  std::vector<LoadingCheck> checks;
  if (profile == nullptr) {
    checks.push_back({takeoff, std::nullopt, true});
    if (landing) checks.push_back({*landing, std::nullopt, true});
    return checks;
  }
  if (const std::optional<LoadTotals>& zeroFuel = read.stations.zeroFuel) {
    const bool wholeSheet = read.stations.zeroFuelIsTakeoff;
    checks.push_back({loadingOf(LoadingKind::kZeroFuel, envelope, *zeroFuel), maxima.zeroFuel,
                      !wholeSheet, wholeSheet});
  }
  // At the ramp the tanks also hold the fuel to taxi: one more item at each fuel station.
  const std::optional<LoadTotals> taxied = rampOf(read.gross, *profile);
  if (taxied || maxima.ramp) {
    checks.push_back(
        {loadingOf(LoadingKind::kRamp, envelope, taxied.value_or(read.gross)), maxima.ramp, false});
  }
  checks.push_back({takeoff, std::nullopt, true});
  if (landing) checks.push_back({*landing, maxima.landing, true});
  return checks;
}

std::vector<Room> roomsOf(const SheetsRead& read, const Assessment& assessment,
                          const Request& request, StepBudget& budget) {
  RoomLimits limits;
  limits.envelope = assessment.envelope;
  limits.maxima = maximaOf(assessment.envelope, read.profile);
  limits.takeoff = read.gross;
  limits.zeroFuel = read.stations.zeroFuel;
  limits.zeroFuelIsTakeoff = read.stations.zeroFuelIsTakeoff;
  limits.profile = read.profile;
  limits.stationWeights = &read.stations.weights;
  limits.legs = legsOf(request.burns);
  std::vector<Room> rooms;
  for (const RoomAsked& asked : request.rooms) {
    Room room = roomFor(limits, asked.arm, asked.station, budget);
    room.station = asked.station;
    room.atNoStation =
        asked.station == nullptr && read.profile != nullptr && !read.profile->stations.empty();
    rooms.push_back(std::move(room));
  }
  return rooms;
}

// The envelope the loadings are held to: the category asked for, or the profile's first (the
// aircraft's usual category), or without one in the profile MODEL.dat's, `model`.
Envelope envelopeFlown(const SheetsRead& read, const Request& request, const Envelope& model) {
  if (request.category != nullptr) return *request.category;
  if (read.profile != nullptr && !read.profile->envelopes.empty()) {
    return read.profile->envelopes.front();
  }
  return model;
}

}  // namespace

RunLoaded runOf(const Assessment& assessment) {
  RunLoaded run;
  run.envelope = assessment.envelope;
  // Without a profile only the takeoff and landing are checked, each against the envelope.
  if (assessment.profile != nullptr) {
    run.maxima = maximaOf(assessment.envelope, assessment.profile);
  }
  run.takeoff = assessment.takeoff.totals;
  run.profile = assessment.profile;
  run.loads = &assessment.stations;
  run.burns = assessment.burnsAsked;
  run.legs = legsOf(assessment.burnsAsked);
  run.atBurnArms = assessment.sheetAtBurnArms;
  return run;
}

Assessment assess(const SheetsRead& read, const Request& request, int readingNotes) {
  Assessment assessment;
  assessment.profileName = read.profileName;
  const Envelope model = envelopeOf(read.envelope);
  assessment.modelTakeoff = loadingOf(LoadingKind::kTakeoff, model, read.gross);
  assessment.envelope = envelopeFlown(read, request, model);
  assessment.empty = read.empty;
  assessment.profile = read.profile;
  assessment.stations = read.stations;
  assessment.takeoff = loadingOf(LoadingKind::kTakeoff, assessment.envelope, read.gross);
  // One budget of steps for the whole run: the burn and every room asked for.
  StepBudget budget;
  if (!request.burns.empty()) {
    assessment.burnsAsked = request.burns;
    assessment.burns = planLegs(assessment.envelope, read.gross, legsOf(request.burns), budget);
    assessment.sheetAtBurnArms = read.flightAtWatchedArms;
    // Fuel burnt past an empty aircraft is no landing: the burn, not the loading, is wrong.
    // Nor is more fuel burnt than the fuel station holds.
    for (std::size_t i = 0; i < assessment.burns.size(); ++i) {
      if (assessment.burns[i].landing.weight <= 0) {
        assessment.refusal = Refusal::kBurnPastEmpty;
        assessment.refusedLeg = i;
        return assessment;
      }
    }
    if (read.profile != nullptr) {
      if (const std::optional<std::size_t> leg =
              legBeyondStation(request.burns, *read.profile, read.stations.weights)) {
        assessment.refusal = Refusal::kBurnBeyondStation;
        assessment.refusedLeg = *leg;
        return assessment;
      }
    }
  }
  std::vector<CheckNote>& notes = assessment.notes;
  // Below the lowest weight of the envelope flown: where MODEL.dat or the profile gives it.
  const bool profileEnvelope = !assessment.envelope.name.empty();
  const auto belowMinimum = [&](const Loading& loading) {
    if (!loading.belowMinimum) return;
    CheckNote note{NoteKind::kBelowMinimum, InputFile::kModel, read.minGrossWeightPlace,
                   loading.kind};
    if (profileEnvelope) {
      note.place = assessment.envelope.place;
      note.inProfile = true;
    }
    notes.push_back(note);
  };
  belowMinimum(assessment.takeoff);
  if (inOtherUnits(assessment.takeoff)) {
    notes.push_back({NoteKind::kUnits, InputFile::kFlight, read.flightEnd, LoadingKind::kTakeoff});
  }
  if (!assessment.burns.empty()) {
    assessment.landing =
        loadingOf(LoadingKind::kLanding, assessment.envelope, assessment.burns.back().landing);
    // More burnt at an arm than FLIGHT.dat holds there: a note on the takeoff's sheet, as it
    // comes before the landing.
    if (const std::optional<std::size_t> leg =
            legBeyondSheet(request.burns, read.flightAtWatchedArms)) {
      notes.push_back({NoteKind::kBurnBeyondSheet, InputFile::kFlight, read.flightEnd,
                       LoadingKind::kTakeoff, *leg});
    }
    belowMinimum(*assessment.landing);
  }
  assessment.rooms = roomsOf(read, assessment, request, budget);
  assessment.checks = loadingChecks(read, assessment.envelope, assessment);
  if (read.profile != nullptr && !read.profile->envelopes.empty()) {
    for (const Envelope& envelope : read.profile->envelopes) {
      if (envelope.name == assessment.envelope.name) continue;
      assessment.beside.push_back({&envelope, loadingChecks(read, envelope, assessment)});
    }
    const Comparison comparison = compareEnvelopes(model, read.profile->envelopes.front());
    for (std::size_t i = 0; i < comparison.looser.size(); ++i) {
      notes.push_back({NoteKind::kModelLooser, InputFile::kModel, read.minGrossWeightPlace,
                       LoadingKind::kTakeoff, i});
    }
    assessment.modelComparison = comparison;
  }
  int notesOnReading = readingNotes;
  for (const CheckNote& note : notes) notesOnReading += note.kind != NoteKind::kBelowMinimum;
  assessment.verdict = verdictOf(assessment, notesOnReading);
  if (assessment.verdict.kind == VerdictKind::kOutsideLimits) {
    assessment.waysBack = waysBack(runOf(assessment), budget);
  }
  return assessment;
}

}  // namespace tolvane
