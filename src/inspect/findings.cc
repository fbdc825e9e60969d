#include "inspect/findings.h"

namespace tolvane {

const char* noteKindCode(NoteKind kind) {
  switch (kind) {
    case NoteKind::kNumberOutOfRange:
      return "number-out-of-range";
    case NoteKind::kEnvelopeStopped:
      return "envelope-stopped";
    case NoteKind::kEnvelopeFieldTwice:
      return "envelope-field-twice";
    case NoteKind::kEnvelopeBuiltIn:
      return "envelope-built-in";
    case NoteKind::kEnvelopeWeights:
      return "envelope-weights";
    case NoteKind::kEnvelopeLimitsCross:
      return "envelope-limits-cross";
    case NoteKind::kEnvelopeSwapped:
      return "envelope-swapped";
    case NoteKind::kUnits:
      return "units";
    case NoteKind::kCountNotRead:
      return "count-not-read";
    case NoteKind::kCountBase:
      return "count-base";
    case NoteKind::kCountWrapped:
      return "count-wrapped";
    case NoteKind::kCountReadsNoItem:
      return "count-reads-no-item";
    case NoteKind::kItemsNotRead:
      return "items-not-read";
    case NoteKind::kItemsRepeated:
      return "items-repeated";
    case NoteKind::kItemsAcrossLines:
      return "items-across-lines";
    case NoteKind::kNumbersLeft:
      return "numbers-left";
    case NoteKind::kLoneNumber:
      return "lone-number";
    case NoteKind::kSheetStopped:
      return "sheet-stopped";
    case NoteKind::kBurnBeyondSheet:
      return "burn-beyond-sheet";
    case NoteKind::kProfile:
      return "profile";
    case NoteKind::kItemNoStation:
      return "item-no-station";
    case NoteKind::kBelowMinimum:
      return "below-minimum";
  }
  return "";
}

const char* inputFileName(InputFile file) {
  switch (file) {
    case InputFile::kModel:
      return kModelFileName;
    case InputFile::kAircraft:
      return kAircraftFileName;
    case InputFile::kFlight:
      return kFlightFileName;
  }
  return "";
}

void BothWriters::beginFile(InputFile file) {
  first_.beginFile(file);
  second_.beginFile(file);
}

void BothWriters::envelopeNumber(const EnvelopeNumber& number) {
  first_.envelopeNumber(number);
  second_.envelopeNumber(number);
}

void BothWriters::envelope(const CgEnvelope& envelope) {
  first_.envelope(envelope);
  second_.envelope(envelope);
}

void BothWriters::count(const CountSeen& count) {
  first_.count(count);
  second_.count(count);
}

void BothWriters::items(const ItemsSeen& items) {
  first_.items(items);
  second_.items(items);
}

void BothWriters::stop(const char* file, const StopSeen& stop) {
  first_.stop(file, stop);
  second_.stop(file, stop);
}

void BothWriters::sheetTotals(const char* what, const LoadTotals& totals) {
  first_.sheetTotals(what, totals);
  second_.sheetTotals(what, totals);
}

void BothWriters::outcome(const CgEnvelope& envelope, const LoadingSeen& gross) {
  first_.outcome(envelope, gross);
  second_.outcome(envelope, gross);
}

void BothWriters::landing(const CgEnvelope& envelope, const LoadingSeen& landing,
                          const Burn& burn) {
  first_.landing(envelope, landing, burn);
  second_.landing(envelope, landing, burn);
}

void BothWriters::room(const Room& room) {
  first_.room(room);
  second_.room(room);
}

void BothWriters::error(const std::string& line) {
  first_.error(line);
  second_.error(line);
}

void BothWriters::stations(const Profile& profile, const std::vector<double>& weights) {
  first_.stations(profile, weights);
  second_.stations(profile, weights);
}

void BothWriters::profile(const char* file, const Profile& profile) {
  first_.profile(file, profile);
  second_.profile(file, profile);
}

void BothWriters::loadings(const std::vector<LoadingCheck>& checks) {
  first_.loadings(checks);
  second_.loadings(checks);
}

const char* loadingName(LoadingCheck::Which which) {
  switch (which) {
    case LoadingCheck::kZeroFuel:
      return "zero fuel";
    case LoadingCheck::kRamp:
      return "ramp";
    case LoadingCheck::kTakeoff:
      return "takeoff";
    case LoadingCheck::kLanding:
      return "landing";
  }
  return "";
}

const char* loadingKey(LoadingCheck::Which which) {
  switch (which) {
    case LoadingCheck::kZeroFuel:
      return "zeroFuel";
    case LoadingCheck::kRamp:
      return "ramp";
    case LoadingCheck::kTakeoff:
      return "takeoff";
    case LoadingCheck::kLanding:
      return "landing";
  }
  return "";
}

bool checkPasses(const LoadingCheck& check) {
  const LoadingSeen& loading = check.loading;
  if (check.againstEnvelope && loading.outcome.condition != LoadingCondition::SAFE) return false;
  return !check.maxWeight || !moreAsPrinted(loading.totals.weight, *check.maxWeight);
}

bool addsToOutcome(const std::vector<LoadingCheck>& checks) {
  for (const LoadingCheck& check : checks) {
    if (check.which == LoadingCheck::kZeroFuel || check.which == LoadingCheck::kRamp ||
        check.maxWeight) {
      return true;
    }
  }
  return false;
}

void BothWriters::verdict(const Verdict& verdict) {
  first_.verdict(verdict);
  second_.verdict(verdict);
}

void BothWriters::writeNote(NoteKind kind, const char* file, TextPlace place,
                            const std::string& text) {
  first_.note(kind, file, place, text);
  second_.note(kind, file, place, text);
}

}  // namespace tolvane
