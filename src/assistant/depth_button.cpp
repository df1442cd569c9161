/*
 * Shows the candidate search depth, kept as an integer count of fifths, on a button, and asks for
 * a new value when the button is clicked. AskDepth prompts by voice and on screen, turns an
 * in-range answer into fifths, writes it to the settings and refreshes the caption. setVisible
 * records whether the panel placed the button, and followSwitch applies that record against
 * DepthOn again.
 */
#include "assistant/depth_button.h"
#include "assistant/assistant_settings.h"

#include "platform/settings_store.h"
#include "platform/spoken_prompts.h"

#include <cmath>

using qm::platform::InputRequest;
using qm::platform::SettingsStore;
using qm::platform::SpokenPrompts;

namespace qm::assistant {

namespace {
// A stored depth of 7 reads as 1.4.
QString fifth(int depth) { return QString::number(depth / 5.0); }
} // namespace

DepthButton::DepthButton(AssistantState& state, SpokenPrompts& prompts, SettingsStore& settings,
                         QWidget* parent)
    : QPushButton(parent), s_(state), prompts_(prompts), settings_(settings)
{
    setObjectName(QStringLiteral("cmdEdDepth"));
    setToolTip(QStringLiteral("Set depth of search for possible words."));
    showDepth();
    connect(this, &QPushButton::clicked, this, [this] { AskDepth(); });
}

void DepthButton::showDepth() { setText(QStringLiteral("Search depth ") + fifth(s_.DEPTH)); }

void DepthButton::setVisible(bool visible)
{
    placed_ = visible;
    // placed_ is kept even while DepthOn hides the button, so followSwitch can bring it back.
    QPushButton::setVisible(visible && s_.DepthOn);
}

void DepthButton::followSwitch()
{
    QPushButton::setVisible(placed_ && s_.DepthOn);
}

bool DepthButton::AskDepth()
{
    bool stored = false;
    while (true) {
        const QString current = fifth(s_.DEPTH);
        const auto answer = prompts_.input(
            QStringLiteral("Current depth is ") + current + QStringLiteral(". Enter a number from 0 to 19."),
            InputRequest{QStringLiteral("Current depth is ") + current + QStringLiteral("\nEnter a number from 0 to 19"),
                         QStringLiteral("Set Depth - High = Deep"), current});
        if (!answer || answer->trimmed().isEmpty())
            break;
        bool ok = false;
        const double n = answer->trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(n))
            break;
        // Unlike a non-number, an out-of-range number asks again.
        if (n < 0 || n > 19)
            continue;
        // For example, 1.5 gives 7.5, which becomes 8, and 2.5 gives 12.5, which becomes 12.
        s_.DEPTH = static_cast<int>(std::nearbyint(5 * n)); // halves to even
        settings_.WriteSetting(settings::Depth, QString::number(s_.DEPTH));
        showDepth();
        stored = true;
        break;
    }
    // Runs on every exit, cancel included.
    if (closeEditPanel)
        closeEditPanel();
    return stored;
}

} // namespace qm::assistant
