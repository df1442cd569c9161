#pragma once

#include "speech/speech_state.h"

#include <QLatin1StringView>

namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::speech {

// The names the voice keeps its settings under.
namespace settings {
inline constexpr QLatin1StringView Sex{"Sex"};     // the chosen voice's mode number
inline constexpr QLatin1StringView Speed{"Speed"}; // words a minute
inline constexpr QLatin1StringView All{"All"};     // speak found words
} // namespace settings

// The start-up reads, each at its own step of the load.
void loadSpeakFoundWordsSetting(const platform::SettingsStore& store, SpeechState& state); // All

} // namespace qm::speech
