#pragma once

#include "help/help_settings.h"

#include <QString>

namespace qm::platform {
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::help {

// The edit panel's "Full help" button (cmdEdCheck). Full help on: asks what to switch off
// (full help, the sound-alike warnings, or both). Full help off: switches it and the warnings
// back on. Each change is saved at once.
class FullHelpSwitch {
public:
    FullHelpSwitch(HelpSwitches switches, platform::SettingsStore& settings,
                   platform::SpokenPrompts& prompts);

    // The button's click. True when a switch changed (the panel then closes); false when the
    // question was closed without an answer.
    bool Click();

    // "Full help" and, on a second line, "is ON" or "is OFF".
    static QString captionFor(bool fullH);
    QString caption() const { return captionFor(switches_.FullH); }

private:
    void setFullHelp(bool on);
    void setWarnings(bool on);

    HelpSwitches switches_;
    platform::SettingsStore& settings_;
    platform::SpokenPrompts& prompts_;
};

} // namespace qm::help
