#pragma once

// The spelling assistant on its own, as the window wires it: a form with the text frame, the
// document control and the page's scroll bar, the assistant's state slices, its timers and type
// delay label, the spoken prompts over a silent speaker, the real settings file in a private
// home, the scripted dialogs, and the checker with the choices (suggestions panel, What Now?,
// type your word) answering it. The voice notes what it was asked to say; searches run against
// a clock that never runs out.
#include "assistant/apply_correction.h"
#include "assistant/assistant_panels.h"
#include "assistant/assistant_state.h"
#include "assistant/check_triggers.h"
#include "assistant/panel_pictures.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/spelling_choices.h"
#include "assistant/type_your_word.h"
#include "assistant_steps.h"
#include "platform/screen_state.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "private_home.h"
#include "speech/speech_state.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace qmtest {

// The state slices the assistant's parts are handed.
struct AssistantRigState : qm::assistant::AssistantState,
                           qm::speech::SpeechState,
                           qm::platform::ScreenState {};

// Prompts are shown, nothing is said.
class SilentSpeaker : public qm::platform::Speaker {
public:
    void Speak(const QString&) override {}
    void StopSpeech() override {}
};

class AssistantRig : public AssistantSteps<AssistantRig> {
public:
    // The dictionaries the build made and an empty personal dictionary of its own.
    AssistantRig();
    ~AssistantRig();
    AssistantRig(const AssistantRig&) = delete;
    AssistantRig& operator=(const AssistantRig&) = delete;

    AssistantRigState& state() { return state_; }
    qm::platform::RichTextControl& rtb() { return *rtb_; }
    QWidget& form() { return *form_; }
    QFrame& fraText() { return *fraText_; }
    QTimer& Timer4() { return *timer4_; }
    QTimer& Timer5() { return *timer5_; }

    qm::assistant::SpellAssistant& assistant() { return *assistant_; }
    qm::assistant::SpellChecker& checker() { return assistant_->checker(); }
    qm::assistant::CheckTriggers& triggers() { return assistant_->triggers(); }
    qm::assistant::SpellingChoices& choices() { return *choices_; }

    qm::platform::ScriptedDialogs& dialogs() { return home_.dialogs; }
    qm::platform::SettingsStore& settings() { return *home_.settings; }
    QString setting(const QString& name) const { return home_.setting(name); }
    const qm::platform::AppPaths& paths() const { return home_.paths; }
    QString userDictionaryPath() const;
    // The folder addPicture writes word pictures to.
    QString pictureFolder() const { return pictures_.path(); }

    VoiceLog log;

protected:
    // A word store of these words only, and no personal words.
    explicit AssistantRig(const std::vector<std::string>& words);

private:
    void build();
    void layOut();

    PrivateHome home_;
    AssistantRigState state_;
    QTemporaryDir pictures_;
    SilentSpeaker speaker_;
    std::unique_ptr<qm::platform::SpokenPrompts> prompts_;
    // The form owns the widgets, the timers, the assistant and the choices.
    std::unique_ptr<QWidget> form_;
    QFrame* fraText_ = nullptr;
    qm::platform::RichTextControl* rtb_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QLabel* labTypDel_ = nullptr;
    QTimer* timer4_ = nullptr;
    QTimer* timer5_ = nullptr;
    QTimer* timerDepth_ = nullptr;
    qm::assistant::SpellAssistant* assistant_ = nullptr;
    qm::assistant::SpellingChoices* choices_ = nullptr;
};

// Records what the checker asks of the panels, in place of the choices.
class RecordingPanels : public qm::assistant::PlainPanels {
public:
    using PlainPanels::PlainPanels;
    void ShowHomophones(const QString& word) override { homophones << word; }
    void ShowSuggestions() override { ++suggestionsShown; }
    void reloadFromBackup() override { ++reloads; }
    void beep() override { ++beeps; }

    QStringList homophones;
    int suggestionsShown = 0;
    int reloads = 0;
    int beeps = 0;
};

// The checker with a small dictionary (the common words the tests type, and these), its calls
// to the panels recorded in panels().
class CheckerRig : public AssistantRig {
public:
    explicit CheckerRig(const std::vector<std::string>& extraWords = {});
    ~CheckerRig();

    RecordingPanels& panels() { return panels_; }

private:
    RecordingPanels panels_;
};

} // namespace qmtest
