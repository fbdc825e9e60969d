#include "inspect/json_report.h"

namespace tolvane {

JsonReport::JsonReport(std::FILE* out, Wording words, std::string directory)
    : FindingsWriter(std::move(words)), out_(out), directory_(std::move(directory)) {}

bool JsonReport::finish(int /*status*/) { return std::fflush(out_) == 0 && !std::ferror(out_); }

void JsonReport::beginFile(const char* /*file*/) {}

void JsonReport::envelopeNumber(const EnvelopeNumber& /*number*/) {}

void JsonReport::envelope(const CgEnvelope& /*envelope*/) {}

void JsonReport::count(const CountSeen& /*count*/) {}

void JsonReport::items(const ItemsSeen& /*items*/) {}

void JsonReport::stop(const char* /*file*/, const StopSeen& /*stop*/) {}

void JsonReport::sheetTotals(const char* /*what*/, const LoadTotals& /*totals*/) {}

void JsonReport::outcome(const CgEnvelope& /*envelope*/, const LoadingSeen& /*gross*/) {}

void JsonReport::landing(const CgEnvelope& /*envelope*/, const LoadingSeen& /*landing*/, const Burn& /*burn*/, double /*weight*/, double /*arm*/) {}

void JsonReport::room(double /*arm*/, const Room& /*room*/) {}

void JsonReport::error(const std::string& /*line*/) {}

void JsonReport::writeNote(const char* /*file*/, TextPlace /*place*/, const std::string& /*text*/) {}

}  // namespace tolvane
