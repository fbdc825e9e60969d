// The kinds of note tolvane-inspect makes, on the files as they are read and on the loadings
// the checks find, with the codes scripts read them by.
#ifndef TOLVANE_CHECKS_NOTES_H_
#define TOLVANE_CHECKS_NOTES_H_

namespace tolvane {

// The three input files, in the order they are read.
enum class InputFile { kModel, kAircraft, kFlight };
// "MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"
const char* inputFileName(InputFile file);

// What a note is about: a code that stays the same whatever its words, for scripts ("kind" in
// the JSON document). DO NOT CHANGE a code's text: scripts act on them.
enum class NoteKind {
  kNumberOutOfRange,     // "number-out-of-range": a number beyond the double range
  kEnvelopeStopped,      // "envelope-stopped": MODEL.dat stops being read before a field
  kEnvelopeFieldTwice,   // "envelope-field-twice": a later record gives a field again
  kEnvelopeBuiltIn,      // "envelope-built-in": a field keeps its built-in value
  kEnvelopeWeights,      // "envelope-weights": the minimum above the maximum, or a break
                         // weight above it
  kEnvelopeLimitsCross,  // "envelope-limits-cross": the forward limit aft of the aft limit
  kEnvelopeSwapped,      // "envelope-swapped": every weight below every CG
  kUnits,                // "units": a CG many envelope widths outside every limit
  kCountNotRead,         // "count-not-read": AIRCRAFT.dat has no count
  kCountBase,            // "count-base": the count is octal or hexadecimal
  kCountWrapped,         // "count-wrapped": the count does not fit in 32 bits
  kCountReadsNoItem,     // "count-reads-no-item": a count of 0 or less
  kItemsNotRead,         // "items-not-read": aircraft items whose numbers do not convert
  kItemsRepeated,        // "items-repeated": the sheet ends before the count does
  kItemsAcrossLines,     // "items-across-lines": an item's numbers on two lines, or two
                         // items on one
  kNumbersLeft,          // "numbers-left": numbers after the envelope's six records or
                         // the counted items
  kLoneNumber,           // "lone-number": FLIGHT.dat ends in a weight without an arm
  kSheetStopped,         // "sheet-stopped": FLIGHT.dat stops at what is not a number
  kBurnBeyondSheet,      // "burn-beyond-sheet": more is burnt than the sheet holds there
  kProfile,              // "profile": a fault in PROFILE.toml
  kItemNoStation,        // "item-no-station": a flight item at no station of the profile
  kBelowMinimum,         // "below-minimum": a loading below the minimum gross weight
  kModelLooser,          // "model-looser": MODEL.dat's envelope lets through a loading that
                         // the profile's does not
};
const char* noteKindCode(NoteKind kind);

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_NOTES_H_
