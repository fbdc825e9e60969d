#include "balance/envelope.h"

namespace tolvane {

CgEnvelope readEnvelope(NumberReader& model) {
  CgEnvelope envelope;
  // Every record is read even after a failure: a failed number may have consumed only a sign,
  // and the next record then reads on from there.
  for (const EnvelopeRecord& record : kEnvelopeRecords) {
    model.readPair(envelope.*record.weight, envelope.*record.cg);
  }
  return envelope;
}

}  // namespace tolvane
