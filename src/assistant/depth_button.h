#pragma once

#include "assistant/assistant_state.h"

#include <QPushButton>

#include <functional>

namespace qm::platform {
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::assistant {

// cmdEdDepth: asks for the candidate search's depth as a number from 0 to 19 (depth / 5). The
// writer's button, which the teacher may take away (DepthOn): while it is off the button stays
// hidden wherever it is placed.
class DepthButton : public QPushButton {
    Q_OBJECT
public:
    DepthButton(AssistantState& state, platform::SpokenPrompts& prompts,
                platform::SettingsStore& settings, QWidget* parent = nullptr);

    // Asks until the answer is in range; an empty answer, Cancel or a non-number changes
    // nothing. True when a new depth was stored.
    bool AskDepth();
    // "Search depth " and the depth / 5.
    void showDepth();

    // Shown only while the teacher's switch is on.
    void setVisible(bool visible) override;
    // The switch has changed: the button comes back where it was placed, or goes.
    void followSwitch();

    // Closes the edit panel after a choice, as its other buttons do.
    std::function<void()> closeEditPanel;

private:
    AssistantState& s_;
    platform::SpokenPrompts& prompts_;
    platform::SettingsStore& settings_;
    bool placed_ = false; // shown by its panel, the switch aside
};

} // namespace qm::assistant
