/*
 * Passes each fact of the reading on to two writers, first_ and then second_, so that both reports
 * are made from the same calls in the same order. The writers are held by reference and must
 * outlive the pair. Plain forwarding is enough except where the base class keeps state of its own.
 */
#include "inspect/findings.h"

namespace tolvane {

const char* totalsName(InputFile sheet) {
  return sheet == InputFile::kAircraft ? "empty" : "gross";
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

void BothWriters::stop(InputFile file, const StopSeen& stop) {
  first_.stop(file, stop);
  second_.stop(file, stop);
}

void BothWriters::sheetTotals(InputFile sheet, const LoadTotals& totals) {
  first_.sheetTotals(sheet, totals);
  second_.sheetTotals(sheet, totals);
}

void BothWriters::assessment(const Assessment& assessment) {
  first_.assessment(assessment);
  second_.assessment(assessment);
}

void BothWriters::error(const std::string& line) {
  first_.error(line);
  second_.error(line);
}

void BothWriters::flightFrom(const std::string& name) {
  // The base call keeps the name here too, so that loadFile() on the pair gives the same answer.
  FindingsWriter::flightFrom(name);
  first_.flightFrom(name);
  second_.flightFrom(name);
}

void BothWriters::profile(const char* file, const Profile& profile) {
  first_.profile(file, profile);
  second_.profile(file, profile);
}

void BothWriters::writeNote(NoteKind kind, const char* file, TextPlace place,
                            const std::string& text) {
  // Goes through note(), not writeNote(), so that each writer raises its own counts; the pair's
  // were raised by the note() that led here.
  first_.note(kind, file, place, text);
  second_.note(kind, file, place, text);
}

}  // namespace tolvane
