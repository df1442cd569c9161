/*
 * Builds a window's spell-as-you-type parts and lets their panels be swapped. The checker and the
 * triggers are given the Forward object as their panels once, at construction. setPanels and
 * setFallbackPanels only retarget Forward, so neither part is rebuilt. current_ keeps what
 * setPanels chose, and while it is null, calls go to fallback_, which starts as PlainPanels over
 * the dialogs.
 */
#include "assistant/spell_assistant.h"

#include "assistant/check_triggers.h"
#include "assistant/spell_checker.h"

using qm::platform::InputRequest;
using qm::platform::MessageRequest;

namespace qm::assistant {

// Passes every call on to the panels in use, so they can be replaced while the checker runs.
class SpellAssistant::Forward : public AssistantPanels {
public:
    // Holds a pointer it does not own; each call goes to the panels it points at at that moment.
    explicit Forward(AssistantPanels* to) : to_(to) {}
    void setTarget(AssistantPanels* to) { to_ = to; }

    void ShowHomophones(const QString& word) override { to_->ShowHomophones(word); }
    bool ShowWordPicture(const QString& word) override { return to_->ShowWordPicture(word); }
    bool pictureShowing() const override { return to_->pictureShowing(); }
    void hidePictureAndHelp() override { to_->hidePictureAndHelp(); }
    void hideHomophonePanels() override { to_->hideHomophonePanels(); }
    bool homophonePanelUp() const override { return to_->homophonePanelUp(); }
    void closeHomophonePanel() override { to_->closeHomophonePanel(); }
    bool suggestionsUp() const override { return to_->suggestionsUp(); }
    void ShowSuggestions() override { to_->ShowSuggestions(); }
    void focusSuggestions() override { to_->focusSuggestions(); }
    void closeSuggestions() override { to_->closeSuggestions(); }
    bool whatNowUp() const override { return to_->whatNowUp(); }
    void escapeChoices() override { to_->escapeChoices(); }
    void whatNowFromSuggestions() override { to_->whatNowFromSuggestions(); }
    void closeEditPanel() override { to_->closeEditPanel(); }
    void refreshToolbar() override { to_->refreshToolbar(); }
    void reloadFromBackup() override { to_->reloadFromBackup(); }
    void tell(const QString& spoken, const MessageRequest& shown) override
    {
        to_->tell(spoken, shown);
    }
    std::optional<QString> input(const QString& spoken, const InputRequest& shown) override
    {
        return to_->input(spoken, shown);
    }
    void beep() override { to_->beep(); }

private:
    AssistantPanels* to_;
};

// fallback_ is declared before panels_, so it already exists when Forward is given its address.
SpellAssistant::SpellAssistant(const AssistantParts& parts, QObject* parent)
    : QObject(parent), fallback_(std::make_unique<PlainPanels>(parts.dialogs)),
      panels_(std::make_unique<Forward>(fallback_.get()))
{
    setObjectName(QStringLiteral("SpellAssistant"));
    // The checker gets a reference to the Forward, not to any panels, and is made first because
    // the triggers take it too.
    checker_ = std::make_unique<SpellChecker>(
        CheckerParts{parts.state, parts.speech, parts.RTB, *panels_, parts.timerDepth, parts.VBar});
    triggers_ = std::make_unique<CheckTriggers>(
        TriggerParts{parts.state, parts.speech, parts.RTB, *checker_, *panels_, parts.settings,
                     parts.Timer4, parts.Timer5, parts.labTypDel, parts.VBar});
}

// The triggers go first: no event reaches the checker while it is taken down.
SpellAssistant::~SpellAssistant()
{
    triggers_.reset();
    checker_.reset();
}

void SpellAssistant::setPanels(AssistantPanels* panels)
{
    current_ = panels;
    // A null argument falls back to fallback_, so Forward is never left without a target.
    panels_->setTarget(panels ? panels : fallback_.get());
}

void SpellAssistant::setFallbackPanels(std::unique_ptr<AssistantPanels> panels)
{
    // A null replacement is ignored and the current fallback is kept.
    if (!panels)
        return;
    // The old fallback is destroyed here; when it was the target, the next line points Forward at
    // the new one before any call can reach it.
    fallback_ = std::move(panels);
    if (!current_)
        panels_->setTarget(fallback_.get());
}

} // namespace qm::assistant
