#pragma once

// A real main window started offscreen (private home, scripted dialogs, the built dictionary)
// with the spelling choices on it and a voice that notes what it was asked to say, for the
// roads a found mistake takes through the whole window.
#include "app/main_window.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/spelling_choices.h"
#include "assistant/panel_pictures.h"
#include "assistant/type_your_word.h"
#include "assistant_steps.h"
#include "started_app.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace qmtest {

class ChoicesApp : public AssistantSteps<ChoicesApp> {
public:
    ChoicesApp()
    {
        window = &app.start();
        window->resize(1200, 900);
        QApplication::processEvents();
        assistant = window->spellAssistant();
        choices_ = window->spellingChoices();
        choices_->setVoice(log.voice());
        choices_->pictures().setFolders(
            {pictures.path(), app.paths.programFolder + QStringLiteral("/Gra")});
        choices_->typeBox().setWellDoneDelay(0);
        if (assistant)
            assistant->checker().runner().setClock(std::make_shared<StillClock>());
        qm::app::AppState& s = state();
        s.FullH = false;
        s.All = true;
        s.TypeIt = false;
        s.Rec = false;
        s.Homo = false;
        s.Sentence = false;
        window->Timer4()->stop();
        app.dialogs.clearShown();
    }

    qm::app::AppState& state() { return window->state(); }
    qm::platform::RichTextControl& rtb() { return *window->RTB(); }
    qm::assistant::SpellingChoices& choices() { return *choices_; }
    qm::assistant::SpellChecker& checker() { return assistant->checker(); }
    qm::platform::ScriptedDialogs& dialogs() { return app.dialogs; }
    QString pictureFolder() const { return pictures.path(); }

    StartedApp app;
    qm::app::MainWindow* window = nullptr;
    qm::assistant::SpellAssistant* assistant = nullptr;
    VoiceLog log;
    QTemporaryDir pictures;

private:
    qm::assistant::SpellingChoices* choices_ = nullptr;
};

} // namespace qmtest
