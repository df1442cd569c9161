#pragma once

#include <QLatin1StringView>

namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::help {

// The names the two help switches are kept under.
namespace settings {
inline constexpr QLatin1StringView Full{
    "Full"}; // full help: messages spoken, buttons say what they do
inline constexpr QLatin1StringView Hom{"Hom"}; // warnings about words that sound alike
// Quick tips: shown at start-up ("0" no, "1" or "True" yes), the number of the tip shown last,
// and whether every tip has been seen once (only then may the writer switch them off).
inline constexpr QLatin1StringView Tips{"Tips"};
inline constexpr QLatin1StringView CTip{"CTip"};
inline constexpr QLatin1StringView Tipoff{"Tipoff"};
} // namespace settings

// The two switches, wherever the program keeps them: full help is read by the voice, the
// warnings by the spelling assistant.
struct HelpSwitches {
    bool& FullH;
    bool& Homo;
};

// At start-up.
void loadHelpSettings(const platform::SettingsStore& store, HelpSwitches switches);

} // namespace qm::help
