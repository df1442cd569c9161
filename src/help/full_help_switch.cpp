/*
 * Handles the full-help button. Click reads the current state from the shared switches, then
 * either turns full help and the warnings on or asks which to turn off. Each setter changes its
 * switch and writes it to the settings straight away, using the flag text from SettingsStore.
 */
#include "help/full_help_switch.h"

#include "help/help_log.h"
#include "help/own_button_boxes.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

namespace qm::help {

using platform::SettingsStore;

FullHelpSwitch::FullHelpSwitch(HelpSwitches switches, platform::SettingsStore& settings,
                               platform::SpokenPrompts& prompts)
    : switches_(switches), settings_(settings), prompts_(prompts)
{
}

QString FullHelpSwitch::captionFor(bool fullH)
{
    return fullH ? QStringLiteral("Full help\nis ON") : QStringLiteral("Full help\nis OFF");
}

bool FullHelpSwitch::Click()
{
    // Speech is stopped first, so the question or the new state is not talked over.
    prompts_.speaker().StopSpeech();
    if (!switches_.FullH) {
        // Switching full help on brings the warnings back.
        setFullHelp(true);
        setWarnings(true);
        return true;
    }
    // The first answer turns off full help only, the second turns off the warnings only, and the
    // third turns off both. Any other result changes nothing, and Click returns false.
    switch (AskHelpScope(prompts_)) {
        case platform::kChoiceFirst: setFullHelp(false); return true;
        case platform::kChoiceSecond: setWarnings(false); return true;
        case platform::kChoiceThird:
            setFullHelp(false);
            setWarnings(false);
            return true;
        default: return false;
    }
}

void FullHelpSwitch::setFullHelp(bool on)
{
    switches_.FullH = on;
    qCDebug(lcHelp) << "full help" << (on ? "on" : "off");
    settings_.WriteSetting(settings::Full, SettingsStore::flagText(on));
}

void FullHelpSwitch::setWarnings(bool on)
{
    switches_.Homo = on;
    qCDebug(lcHelp) << "sound-alike warnings" << (on ? "on" : "off");
    settings_.WriteSetting(settings::Hom, SettingsStore::flagText(on));
}

} // namespace qm::help
