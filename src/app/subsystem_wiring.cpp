// Where the main window creates each subsystem's controller and connects it to the window's
// controls and state. Each subsystem adds its own block here; the logic stays in the subsystem.
#include "app/main_window.h"
#include "assistant/spell_assistant.h"
#include "assistant/spelling_choices.h"
#include "platform/rich_text/rich_text_control.h"
#include "speech/spoken_prompts.h"

#include <QApplication>
#include <QLabel>

namespace {

// The checker's messages in their spoken and shown forms, until the suggestions panel and
// the other panels take its calls over.
class SpokenCheckerMessages : public assistant::AssistantPanels {
public:
    explicit SpokenCheckerMessages(SpokenPrompts& prompts) : prompts_(prompts) {}
    void tell(const QString& spoken, const MessageRequest& shown) override { prompts_.ask(spoken, shown); }
    std::optional<QString> input(const QString& spoken, const InputRequest& shown) override
    {
        return prompts_.input(spoken, shown);
    }
    void beep() override { QApplication::beep(); }

private:
    SpokenPrompts& prompts_;
};

} // namespace

void MainWindow::attachSubsystems()
{
    // Spell-as-you-type: the checker on the document control, the type delay (Timer4), the
    // re-check timer (Timer5) and the search's time limit (timerDepth). A child of the
    // window; tests find it by type.
    auto* spelling = new assistant::SpellAssistant(
        assistant::AssistantParts{state_, *RTB_, services_.dialogs, services_.settings, Timer4_, Timer5_,
                                  timerDepth_, VBar_, findChild<QLabel*>(QStringLiteral("labTypDel"))},
        this);
    spelling->setFallbackPanels(std::make_unique<SpokenCheckerMessages>(*prompts_));

    // A found mistake's choices: the suggestions panel, What Now?, the type-your-word box, the
    // search-depth button and the own-word and retype switches. They take the checker's calls
    // for the suggestions panel. Pointing is silent until the speech subsystem gives it a
    // voice (SpellingChoices::setVoice).
    new assistant::SpellingChoices(assistant::SpellingChoicesParts{
        state_, *RTB_, *this, *fraText_, *prompts_, services_.settings,
        {services_.paths.programFolder + QStringLiteral("/Gra")}, userDictionaryPath(), assistant::PanelVoice{},
        spelling});
}
