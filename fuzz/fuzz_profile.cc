// The aircraft's profile from any bytes, and the rooms it sets on the example's loading: the
// faults stay few however many the bytes hold, no text that a fault let through holds a control
// character, every envelope kept bounds loadings, and every room states both of its bounds or
// neither, within the station's own placard and every combined limit as a pilot reads them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "balance/envelope.h"
#include "balance/loads.h"
#include "checks/envelopes.h"
#include "checks/loadings.h"
#include "checks/planner.h"
#include "checks/profile.h"
#include "checks/rooms.h"
#include "inspect/wording.h"

namespace {

void check(bool condition, const char* what, std::string_view text) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_profile: %s\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
  }
}

bool hasControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // C1 controls, U+0080 to U+009F, as UTF-8.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// Whether `envelope` is one the profile may keep: at least two points a line, in order of
// rising weight, both lines over the envelope's weights, forward never aft of aft at a point of
// either and both limits numbers there, and its maximum within its weights.
bool envelopeHolds(const tolvane::Envelope& envelope) {
  const tolvane::LimitLine& forward = envelope.forward;
  const tolvane::LimitLine& aft = envelope.aft;
  if (forward.size() < 2 || aft.size() < 2) return false;
  for (const tolvane::LimitLine* line : {&forward, &aft}) {
    for (std::size_t i = 1; i < line->size(); ++i) {
      if (!((*line)[i].weight > (*line)[i - 1].weight)) return false;
    }
    if (line->front().weight != envelope.minWeight) return false;
  }
  if (forward.back().weight != aft.back().weight) return false;
  for (const tolvane::LimitLine* line : {&forward, &aft}) {
    for (const tolvane::LimitPoint& point : *line) {
      const double forwardLimit = tolvane::limitOn(forward, point.weight);
      const double aftLimit = tolvane::limitOn(aft, point.weight);
      if (!std::isfinite(forwardLimit) || !std::isfinite(aftLimit) || forwardLimit > aftLimit) {
        return false;
      }
    }
  }
  return envelope.minWeight > 0 && envelope.minWeight <= envelope.maxWeight &&
         envelope.maxWeight <= forward.back().weight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tolvane::ProfileRead read = tolvane::parseProfile(text, "PROFILE.toml");
  check(read.faults.size() <= 101, "faults beyond the cap and its summary", text);
  if (!read.profile) return 0;
  const tolvane::Profile& profile = *read.profile;
  check(!hasControl(profile.registration) && !hasControl(profile.type),
        "a control character in a text", text);

  check(profile.envelopes.size() <= 20, "envelopes beyond the cap", text);
  for (const tolvane::Envelope& envelope : profile.envelopes) {
    check(!envelope.name.empty() && !hasControl(envelope.name), "an envelope's name", text);
    check(envelopeHolds(envelope), "an envelope kept that bounds no loading", text);
  }

  // The example's loading, with one item at each station of the profile.
  tolvane::RoomLimits limits;
  limits.envelope = tolvane::envelopeOf(tolvane::CgEnvelope{});
  limits.takeoff = {1200.0, 44060.0, 44060.0 / 1200.0};
  std::vector<double> weights;
  for (const tolvane::Station& station : profile.stations) {
    check(!hasControl(station.name), "a control character in a station's name", text);
    check(!station.name.empty(), "a station without a name", text);
    tolvane::addItem(limits.takeoff, {50.0, station.arm});
    weights.push_back(50.0);
  }
  for (const tolvane::CombinedLimit& limit : profile.limits) {
    check(!hasControl(limit.name), "a control character in a limit's name", text);
    for (const std::size_t index : limit.stations) {
      check(index < profile.stations.size(), "a limit over a station not kept", text);
    }
  }
  limits.zeroFuel = limits.takeoff;
  limits.profile = &profile;
  limits.stationWeights = &weights;
  limits.legs = {{20.0, profile.stations.empty() ? 48.0 : profile.stations.front().arm}};
  // A small step budget: the planner's exactness is its own tests' matter.
  tolvane::StepBudget budget{2000};
  for (std::size_t i = 0; i < profile.stations.size() && i < 8; ++i) {
    const tolvane::Station& station = profile.stations[i];
    const tolvane::Room room = tolvane::roomFor(limits, station.arm, &station, budget);
    check(room.least.has_value() == room.most.has_value(), "a room with one bound", text);
    if (room.most && station.max) {
      check(!tolvane::moreAsPrinted(weights[i] + static_cast<double>(*room.most) / 10.0,
                                    *station.max),
            "a room past the station's placard", text);
    }
    // Nor past a combined limit over the station: its stations with the room loaded.
    if (!room.most) continue;
    std::vector<double> loaded = weights;
    loaded[i] = weights[i] + static_cast<double>(*room.most) / 10.0;
    for (const tolvane::CombinedLimit& limit : profile.limits) {
      check(!tolvane::limitOver(limit, loaded), "a room past a combined limit", text);
    }
  }
  return 0;
}
