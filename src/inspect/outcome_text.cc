#include "inspect/outcome_text.h"

#include <string>

namespace tolvane {

void printOutcome(Printer& print, const CgEnvelope& envelope, const LoadTotals& gross,
                  const Classification& outcome) {
  print.line("Outcome");
  print.line("  gross weight " + weightText(gross.weight) + " lb, CG " + armText(gross.cg) + " in");
  if (outcome.condition == LoadingCondition::OVER_GROSS) {
    print.line("  over the maximum gross weight " + weightText(envelope.maxGrossWeight) +
               " lb by " + weightText(gross.weight - envelope.maxGrossWeight) +
               " lb: the CG limits are not evaluated");
  } else {
    print.line("  limits at " + weightText(gross.weight) + " lb: FWD " +
               armText(outcome.limits.fwd) + " in, AFT " + armText(outcome.limits.aft) + " in");
    print.line("  margins: " + armText(gross.cg - outcome.limits.fwd) +
               " in aft of the forward limit, " + armText(outcome.limits.aft - gross.cg) +
               " in forward of the aft limit");
  }
  print.line("  weight that can still be added: " +
             weightText(envelope.maxGrossWeight - gross.weight) + " lb");
  print.line(std::string("  condition: ") + conditionName(outcome.condition));
}

}  // namespace tolvane
