/*
 * Copies the spelling assistant's stored settings into AssistantState at start-up; each of the
 * three functions fills only its own fields, so they can run at separate steps in any order. Three
 * flags read as on when the store has no entry; the others take the store's reading as it comes.
 */
#include "assistant/assistant_settings.h"

#include "platform/settings_store.h"

#include <cmath>

namespace qm::assistant {

void loadSearchSettings(const platform::SettingsStore& store, AssistantState& state)
{
    // The stored depth is rounded to the nearest whole number, and Deep is set only when that
    // gives exactly 100: 99.6 rounds to 100 and sets it, 99.4 does not.
    state.DEPTH = static_cast<int>(std::nearbyint(store.ReadNumber(settings::Depth)));
    state.Deep = state.DEPTH == 100;
    state.Sentence = store.ReadFlag(settings::Sent);
    // On for a writer who has never chosen.
    const auto bestGuess = store.ReadSetting(settings::BestGuess);
    state.BestGuess = !bestGuess || platform::SettingsStore::flagOf(bestGuess);
    const auto hints = store.ReadSetting(settings::Hints);
    state.HomHints = !hints || platform::SettingsStore::flagOf(hints);
    const auto depthOn = store.ReadSetting(settings::DepthOn);
    state.DepthOn = !depthOn || platform::SettingsStore::flagOf(depthOn);
    // Never offered for a writer who has never chosen.
    state.Adult = store.ReadFlag(settings::Adult);
}

void loadRetypeSetting(const platform::SettingsStore& store, AssistantState& state)
{
    state.TypeIt = store.ReadFlag(settings::TypeIt);
}

void loadRecordMistakesSetting(const platform::SettingsStore& store, AssistantState& state)
{
    state.Rec = store.ReadFlag(settings::Rec);
}

} // namespace qm::assistant
