#pragma once

#include "assistant/assistant_state.h"

#include <QLatin1StringView>

namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::assistant {

// The names the spelling assistant keeps its settings under.
namespace settings {
inline constexpr QLatin1StringView Depth{"Depth"};     // search depth, 1 to 100
inline constexpr QLatin1StringView Sent{"Sent"};       // check sentences as well as words
inline constexpr QLatin1StringView TypeDly{"TypeDly"}; // seconds from the last key to the check
inline constexpr QLatin1StringView TypeIt{"TypeIt"};   // retype a chosen word
inline constexpr QLatin1StringView PerDic{"PerDic"};   // adding to the writer's own words
inline constexpr QLatin1StringView Rec{
    "Rec"}; // record mistakes and corrections beside the document
inline constexpr QLatin1StringView BestGuess{
    "BestGuess"}; // suggestions best guess first ("True"/"False"); on when never set
inline constexpr QLatin1StringView Hints{
    "Hints"}; // hints under the words of the homophone panel ("True"/"False"); on when never set
inline constexpr QLatin1StringView DepthOn{
    "DepthOn"}; // the writer has the search depth button ("True"/"False"); on when never set
inline constexpr QLatin1StringView Adult{
    "Adult"}; // grown-up words are offered ("True"/"False"); off when never set
} // namespace settings

// The start-up reads, each filling its part of the slice at its own step of the load.
void loadSearchSettings(const platform::SettingsStore& store,
                        AssistantState& state); // DEPTH, Deep, Sentence, BestGuess, HomHints,
                                                // DepthOn, Adult
void loadRetypeSetting(const platform::SettingsStore& store, AssistantState& state); // TypeIt
void loadRecordMistakesSetting(const platform::SettingsStore& store, AssistantState& state); // Rec

} // namespace qm::assistant
