// The JSON report and the load sheet of any three input files, split from one fuzz input and
// read in memory: the JSON is always one valid document, and the sheet is valid UTF-8 with no
// markup or control byte from the files, whatever bytes they hold. And inspect's reading, which
// finds each number's place as it goes, gives the envelope and totals that tolvane's own sheet
// functions give, bit for bit: the two loops can never drift apart.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "balance/envelope.h"
#include "balance/limits.h"
#include "balance/loads.h"
#include "balance/number_reader.h"
#include "checks/assess.h"
#include "checks/planner.h"
#include "inspect/json_report.h"
#include "inspect/load_sheet.h"
#include "inspect/reading.h"
#include "three_inputs.h"

namespace {

void check(bool condition, const char* what, std::string_view text) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_reports: %s\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
  }
}

// Whether `text` is UTF-8 as a browser reads it: no stray, overlong or surrogate sequences.
bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    std::uint32_t point = length == 1 ? c : c & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 2) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameTotals(const tolvane::LoadTotals& a, const tolvane::LoadTotals& b) {
  return sameBits(a.weight, b.weight) && sameBits(a.moment, b.moment) && sameBits(a.cg, b.cg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto [chunk, files] = tolvane::splitInputs(data, size);

  char* jsonText = nullptr;
  std::size_t jsonSize = 0;
  std::FILE* out = open_memstream(&jsonText, &jsonSize);
  const tolvane::Wording words;
  tolvane::JsonReport json(out, words, "fuzz");
  tolvane::LoadSheet sheet(words, "fuzz", 0);
  tolvane::BothWriters both(json, sheet);
  tolvane::Input model{"MODEL.dat", tolvane::NumberReader(files[0], chunk)};
  tolvane::Input aircraft{"AIRCRAFT.dat", tolvane::NumberReader(files[1], chunk)};
  tolvane::Input flight{"FLIGHT.dat", tolvane::NumberReader(files[2], chunk)};
  tolvane::SheetsRead read;
  check(tolvane::readInputs(model, aircraft, flight, both, read), "no read error, yet one", "");

  // tolvane's own reading of the same bytes, served in the same chunks.
  tolvane::NumberReader modelAgain(files[0], chunk);
  tolvane::NumberReader aircraftAgain(files[1], chunk);
  tolvane::NumberReader flightAgain(files[2], chunk);
  const tolvane::CgEnvelope envelope = tolvane::readEnvelope(modelAgain);
  for (const tolvane::EnvelopeField& field : tolvane::kEnvelopeFields) {
    check(sameBits(envelope.*field.field, read.envelope.*field.field),
          "inspect's envelope is not tolvane's", field.name);
  }
  const tolvane::LoadTotals empty = tolvane::addUpAircraftSheet(aircraftAgain);
  check(sameTotals(empty, read.empty), "inspect's empty totals are not tolvane's", "");
  tolvane::LoadTotals gross = empty;
  tolvane::addUpFlightSheet(flightAgain, gross);
  check(sameTotals(gross, read.gross), "inspect's gross totals are not tolvane's", "");
  tolvane::Assessment assessment;
  assessment.envelope = tolvane::envelopeOf(read.envelope);
  assessment.empty = read.empty;
  assessment.takeoff =
      tolvane::loadingOf(tolvane::LoadingKind::kTakeoff, assessment.envelope, read.gross);
  assessment.modelTakeoff = assessment.takeoff;
  // A small step budget: the planner's exactness is its own tests' (and fuzz_chart's) matter.
  assessment.rooms = {tolvane::roomAt(assessment.envelope, read.gross, read.gross.cg, 100)};
  assessment.checks = {{assessment.takeoff, std::nullopt, true}};
  assessment.verdict = tolvane::verdictOf(assessment, both.readingNotes());
  both.assessment(assessment);
  check(json.finish(tolvane::verdictStatus(assessment.verdict.kind)), "the JSON was not written",
        "");
  std::fclose(out);

  const std::string_view document(jsonText, jsonSize);
  check(nlohmann::json::accept(document), "not one valid JSON document", document);
  check(validUtf8(document), "JSON that is not UTF-8", document);

  const std::string page = sheet.document("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  check(validUtf8(page), "a load sheet that is not UTF-8", page);
  std::string lower(page);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  check(lower.find("<script") == std::string::npos, "markup from the files in the sheet", page);
  for (const char c : page) {
    const auto byte = static_cast<unsigned char>(c);
    check(byte >= 0x20 || c == '\n' || c == '\t', "a control byte in the sheet", page);
  }
  std::free(jsonText);
  return 0;
}
