// Where the main window creates each subsystem's controller and connects it to the window's
// controls and state. Each subsystem adds its own block here; the logic stays in the subsystem.
#include "app/main_window.h"
#include "assistant/apply_correction.h"
#include "assistant/check_all.h"
#include "assistant/mistakes_record.h"
#include "assistant/spell_assistant.h"
#include "assistant/spelling_choices.h"
#include "assistant/type_your_word.h"
#include "platform/rich_text/rich_text_control.h"
#include "documents/document_files.h"
#include "editor/vbar_scroll.h"
#include "speech/speech_subsystem.h"
#include "platform/spoken_prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTimer>

using qm::platform::InputRequest;
using qm::platform::MessageRequest;
using qm::platform::RichTextControl;
using qm::platform::SpokenPrompts;

namespace qm::app {

using qm::speech::SpeechSubsystem;

using qm::documents::DocumentFiles;

namespace {

// What the window itself answers of the checker's calls: its messages in their spoken and
// shown forms, and the second Escape's reload from the back-up copy. The homophone panel and
// the word picture are the choices' own.
class WindowPanels : public qm::assistant::AssistantPanels {
public:
    WindowPanels(MainWindow& window, SpokenPrompts& prompts, DocumentFiles& files)
        : window_(window), prompts_(prompts), files_(files)
    {
    }
    void tell(const QString& spoken, const MessageRequest& shown) override
    {
        prompts_.ask(spoken, shown);
    }
    std::optional<QString> input(const QString& spoken, const InputRequest& shown) override
    {
        return prompts_.input(spoken, shown);
    }
    void beep() override { QApplication::beep(); }
    void reloadFromBackup() override { files_.ReloadFromBackup(); }
    void closeEditPanel() override { window_.closeEditPanel(); }

private:
    MainWindow& window_;
    SpokenPrompts& prompts_;
    DocumentFiles& files_;
};

} // namespace

void MainWindow::attachSubsystems()
{
    // Spell-as-you-type: the checker on the document control, the type delay (Timer4), the
    // re-check timer (Timer5) and the search's time limit (timerDepth). A child of the
    // window, handed to the other wiring through spelling_.
    auto* spelling = spelling_ = new qm::assistant::SpellAssistant(
        qm::assistant::AssistantParts{state_, state_, *RTB_, services_.dialogs, services_.settings,
                                      Timer4_, Timer5_, timerDepth_, VBar_, nullptr},
        this);
    auto windowPanels = std::make_unique<WindowPanels>(*this, *prompts_, documentFiles());
    WindowPanels* others = windowPanels.get();
    spelling->setFallbackPanels(std::move(windowPanels));

    // A found mistake's choices: the suggestions panel, What Now?, the type-your-word box, the
    // search-depth button and the own-word and retype switches. They take the checker's calls
    // for the suggestions panel and pass the rest on to the window. Pointing speaks through the
    // voice and plays recorded words when the program has a voice.
    qm::assistant::PanelVoice voice;
    if (speech_) {
        SpeechSubsystem* speech = speech_.get();
        voice.speak = [speech](const QString& text) { speech->controller().Speak(text); };
        voice.stopSpeech = [speech] { speech->controller().StopSpeech(); };
        voice.findRecording = [speech](const QString& word) {
            return speech->library().find(word);
        };
        voice.playRecording = [speech](const QString& path) { speech->player().PlayWord(path); };
        voice.stopRecording = [speech] { speech->player().StopRecording(); };
        voice.playRecordingThenSay = [speech](const QString& path, const QString& text) {
            speech->controller().PlayThenSay(path, text);
        };
    }
    auto* choices = choices_ =
        new qm::assistant::SpellingChoices(qm::assistant::SpellingChoicesParts{
            state_,
            state_,
            state_,
            *RTB_,
            *this,
            *fraText_,
            *prompts_,
            services_.settings,
            {services_.paths.programFolder + QStringLiteral("/Gra")},
            userDictionaryPath(),
            voice,
            spelling});
    choices->setOthers(others);

    // The mistakes record beside the document, when recording is on (Ctrl+R). A record that
    // cannot be written is told once per run, so the writer is not stopped at every word.
    auto record = std::make_shared<qm::assistant::MistakesRecord>(
        [this] { return state_.Opus; }, [] { return QDateTime::currentDateTime(); });
    auto told = std::make_shared<bool>(false);
    choices->corrections().recordMistake = [this, record, told](const QString& typed,
                                                                const QString& correction) {
        QString reason;
        if (record->RecordMistake(typed, correction, &reason) || *told)
            return;
        *told = true;
        services_.dialogs.message(MessageRequest{
            QStringLiteral("The mistakes record could not be written:\n") + reason, QString(),
            qm::platform::DialogButtons::Ok, qm::platform::DialogIcon::Warning, std::nullopt});
    };

    // Spell check all, with its "Checking..." notice over the window.
    auto* labWCount = new QLabel(this);
    labWCount->setObjectName(QStringLiteral("labWCount"));
    labWCount->setWordWrap(true);
    labWCount->setAlignment(Qt::AlignCenter);
    labWCount->setStyleSheet(QStringLiteral("background: black; color: white; font-size: 10pt;"));
    labWCount->setGeometry(1, (Toolbar1() ? Toolbar1()->geometry().bottom() : 0) + 30, 140, 120);
    labWCount->hide();
    checkAll_ = new qm::assistant::CheckAll(
        qm::assistant::CheckAllParts{state_, state_, *RTB_, spelling->checker(), *choices,
                                     labWCount,
                                     [this, choices] {
                                         return state_.boxWaiting || choices->suggestionsUp() ||
                                                choices->whatNowUp() || choices->typeBox().isUp();
                                     }},
        this);

    // The page's scroll bar scrolls by lines and follows the caret.
    auto* scroll = new qm::editor::VBarScroll(*VBar_, *RTB_, this);
    // The checker moves the caret several times a keystroke: show its line once, when it settles.
    auto* follow = new QTimer(scroll);
    follow->setSingleShot(true);
    follow->setInterval(0);
    connect(follow, &QTimer::timeout, scroll, &qm::editor::VBarScroll::showCaretLine);
    connect(RTB_, &RichTextControl::selectionChanged, follow, qOverload<>(&QTimer::start));
    // The wheel scrolls the page and leaves the caret: the bar shows the first line in view.
    connect(RTB_, &RichTextControl::wheelScrolled, scroll,
            &qm::editor::VBarScroll::showFirstVisibleLine);
}

} // namespace qm::app
