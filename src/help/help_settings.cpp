/*
 * Copies the stored Full and Hom flags into the caller's bools through HelpSwitches' references.
 */
#include "help/help_settings.h"

#include "platform/settings_store.h"

namespace qm::help {

void loadHelpSettings(const platform::SettingsStore& store, HelpSwitches switches)
{
    switches.FullH = store.ReadFlag(settings::Full);
    switches.Homo = store.ReadFlag(settings::Hom);
}

} // namespace qm::help
