#include "balance/envelope.h"

namespace tolvane {
namespace {

struct RecordFields {
  double CgEnvelope::*weight;
  double CgEnvelope::*cg;
};

// The records in file order. Four fields are given twice; the later record wins.
constexpr RecordFields kRecords[] = {
    {&CgEnvelope::minGrossWeight, &CgEnvelope::fwdLimit},
    {&CgEnvelope::fwdBreakWeight, &CgEnvelope::fwdLimit},
    {&CgEnvelope::maxGrossWeight, &CgEnvelope::fwdLimitAtMax},
    {&CgEnvelope::minGrossWeight, &CgEnvelope::aftLimit},
    {&CgEnvelope::aftBreakWeight, &CgEnvelope::aftLimit},
    {&CgEnvelope::maxGrossWeight, &CgEnvelope::aftLimitAtMax},
};

}  // namespace

CgEnvelope readEnvelope(NumberReader& model) {
  CgEnvelope envelope;
  // Every record is read even after a failure: a failed number may have consumed only a sign,
  // and the next record then reads on from there.
  for (const RecordFields& record : kRecords) {
    model.readPair(envelope.*record.weight, envelope.*record.cg, true);
  }
  return envelope;
}

}  // namespace tolvane
