#include "speech/speech_settings.h"

#include "platform/settings_store.h"

namespace qm::speech {

void loadSpeakFoundWordsSetting(const platform::SettingsStore& store, SpeechState& state)
{
    // Copies the stored speak-found-words flag into the shared SpeechState during start-up.
    state.All = store.ReadFlag(settings::All);
}

} // namespace qm::speech
