#include "speech/speech_settings.h"

#include "platform/settings_store.h"

namespace qm::speech {

void loadFullHelpSetting(const platform::SettingsStore& store, SpeechState& state)
{
    state.FullH = store.ReadFlag(settings::Full);
}

void loadSpeakFoundWordsSetting(const platform::SettingsStore& store, SpeechState& state)
{
    state.All = store.ReadFlag(settings::All);
}

} // namespace qm::speech
