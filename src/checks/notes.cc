/*
 * Maps note kinds and input files to the fixed text shown for them. Both functions are plain
 * lookups without state, and the strings they return are not the caller's to free.
 */
#include "checks/notes.h"

#include "balance/envelope.h"
#include "balance/loads.h"

namespace tolvane {

const char* noteKindCode(NoteKind kind) {
  // The switch has no default, so a compiler that warns about unhandled enumerators will point
  // here when a NoteKind is added without a code. The cases follow the order of the enum, which
  // makes the two lists easy to compare.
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
    case NoteKind::kModelLooser:
      return "model-looser";
  }
  // Reached only by a value that is no enumerator, such as one cast from an integer; the caller
  // still gets a valid string, not null.
  return "";
}

const char* inputFileName(InputFile file) {
  switch (file) {
    case InputFile::kModel:
      // The names come from shared constants, not literals here, so a renamed file needs no change
      // in this switch.
      return kModelFileName;
    case InputFile::kAircraft:
      return kAircraftFileName;
    case InputFile::kFlight:
      return kFlightFileName;
  }
  return "";
}

}  // namespace tolvane
