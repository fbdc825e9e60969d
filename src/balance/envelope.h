// The aircraft type's CG envelope and the reader of its file, "MODEL.dat".
#ifndef TOLVANE_BALANCE_ENVELOPE_H_
#define TOLVANE_BALANCE_ENVELOPE_H_

#include <cstddef>

#include "balance/number_reader.h"

namespace tolvane {

inline constexpr const char* kModelFileName = "MODEL.dat";

// The envelope as the file gives it; no relation among the fields is enforced. A field the
// file does not supply keeps its built-in value. Weights in lb, CG limits in inches aft of the
// datum.
struct CgEnvelope {
  double minGrossWeight = 1500.0;  // shown in the report; bounds nothing
  double maxGrossWeight = 2500.0;  // above it a loading is over gross
  double fwdBreakWeight = 1950.0;  // up to it the forward limit is constant
  double fwdLimit = 35.0;          // forward limit up to fwdBreakWeight
  double fwdLimitAtMax = 40.5;     // forward limit at maxGrossWeight
  double aftBreakWeight = 2500.0;  // up to it the aft limit is constant
  double aftLimit = 47.0;          // aft limit up to aftBreakWeight
  double aftLimitAtMax = 47.0;     // aft limit at maxGrossWeight
};

// One side of the envelope: its CG limit is `limit` at every weight up to `breakWeight`, then
// runs straight to `limitAtMax` at the maximum gross weight. With the break weight at or above
// the maximum, the limit is `limit` at every weight.
struct LimitSide {
  double breakWeight = 0.0;  // lb
  double limit = 0.0;        // in, up to the break weight
  double limitAtMax = 0.0;   // in, at the maximum gross weight
};

inline LimitSide fwdSide(const CgEnvelope& envelope) {
  return {envelope.fwdBreakWeight, envelope.fwdLimit, envelope.fwdLimitAtMax};
}
inline LimitSide aftSide(const CgEnvelope& envelope) {
  return {envelope.aftBreakWeight, envelope.aftLimit, envelope.aftLimitAtMax};
}

// Every field of the envelope with its name as CgEnvelope spells it, which the notes and the JSON
// report use: the one list of them.
struct EnvelopeField {
  double CgEnvelope::*field;
  const char* name;
};
inline constexpr EnvelopeField kEnvelopeFields[] = {
    {&CgEnvelope::minGrossWeight, "minGrossWeight"},
    {&CgEnvelope::maxGrossWeight, "maxGrossWeight"},
    {&CgEnvelope::fwdBreakWeight, "fwdBreakWeight"},
    {&CgEnvelope::fwdLimit, "fwdLimit"},
    {&CgEnvelope::fwdLimitAtMax, "fwdLimitAtMax"},
    {&CgEnvelope::aftBreakWeight, "aftBreakWeight"},
    {&CgEnvelope::aftLimit, "aftLimit"},
    {&CgEnvelope::aftLimitAtMax, "aftLimitAtMax"},
};

// The place of `field` in kEnvelopeFields.
// cppcheck-suppress constParameter ; a pointer to member, not to an object
constexpr std::size_t envelopeFieldIndex(double CgEnvelope::*field) {
  std::size_t i = 0;
  while (kEnvelopeFields[i].field != field) ++i;
  return i;
}

// One record of the envelope file: the fields its weight and its CG go to.
struct EnvelopeRecord {
  double CgEnvelope::*weight;
  double CgEnvelope::*cg;
};

// The six records in file order. Four fields are given twice; the later record wins.
inline constexpr EnvelopeRecord kEnvelopeRecords[] = {
    {&CgEnvelope::minGrossWeight, &CgEnvelope::fwdLimit},
    {&CgEnvelope::fwdBreakWeight, &CgEnvelope::fwdLimit},
    {&CgEnvelope::maxGrossWeight, &CgEnvelope::fwdLimitAtMax},
    {&CgEnvelope::minGrossWeight, &CgEnvelope::aftLimit},
    {&CgEnvelope::aftBreakWeight, &CgEnvelope::aftLimit},
    {&CgEnvelope::maxGrossWeight, &CgEnvelope::aftLimitAtMax},
};

// Reads the six corner records (weight, CG) of the envelope file: forward side at the minimum,
// the break and the maximum, then the aft side likewise. Each number is stored the moment it
// converts, so a field given twice keeps the later record's value; a number that does not
// convert leaves its field as it was, and ends that record's read.
CgEnvelope readEnvelope(NumberReader& model);

}  // namespace tolvane

#endif  // TOLVANE_BALANCE_ENVELOPE_H_
