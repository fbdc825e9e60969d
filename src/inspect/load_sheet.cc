#include "inspect/load_sheet.h"

namespace tolvane {

LoadSheet::LoadSheet(Wording words, std::string directory, std::time_t madeAt)
    : FindingsWriter(std::move(words)), directory_(std::move(directory)), madeAt_(madeAt) {}

std::string LoadSheet::document(const std::string& chart) const { return chart; }

std::string localTimeText(std::time_t time) { return std::to_string(time); }

void LoadSheet::beginFile(const char* /*file*/) {}

void LoadSheet::envelopeNumber(const EnvelopeNumber& /*number*/) {}

void LoadSheet::envelope(const CgEnvelope& /*envelope*/) {}

void LoadSheet::count(const CountSeen& /*count*/) {}

void LoadSheet::items(const ItemsSeen& /*items*/) {}

void LoadSheet::stop(const char* /*file*/, const StopSeen& /*stop*/) {}

void LoadSheet::sheetTotals(const char* /*what*/, const LoadTotals& /*totals*/) {}

void LoadSheet::outcome(const CgEnvelope& /*envelope*/, const LoadingSeen& /*gross*/) {}

void LoadSheet::landing(const CgEnvelope& /*envelope*/, const LoadingSeen& /*landing*/, const Burn& /*burn*/, double /*weight*/, double /*arm*/) {}

void LoadSheet::room(double /*arm*/, const Room& /*room*/) {}

void LoadSheet::error(const std::string& /*line*/) {}

void LoadSheet::writeNote(const char* /*file*/, TextPlace /*place*/, const std::string& /*text*/) {}

}  // namespace tolvane
