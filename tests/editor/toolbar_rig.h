#pragma once

// The toolbar on its own: a host window holding it above a document control, the scripted
// dialogs, and a real voice (espeak-ng on the null sink) that notes what it was asked to say.
#include "editor/toolbar.h"
#include "platform/audio_sink.h"
#include "platform/audio_test_clock.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/screen_state.h"
#include "platform/speaker.h"
#include "platform/speech_engine.h"
#include "platform/spoken_prompts.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

namespace qmtest {

class NotingVoice : public qm::platform::Speaker {
public:
    explicit NotingVoice(qm::platform::SpeechEngine& engine) : engine_(engine) {}
    void Speak(const QString& text) override
    {
        said << text;
        engine_.Speak(text);
    }
    void StopSpeech() override { engine_.StopSpeech(); }
    QStringList said;

private:
    qm::platform::SpeechEngine& engine_;
};

struct ToolbarRig {
    ManualClock clock;
    qm::platform::NullAudioSink sink{clock, qm::platform::NullAudioSink::Polling::Manual};
    qm::platform::SpeechEngine engine{sink};
    NotingVoice voice{engine};
    qm::platform::ScriptedDialogs dialogs;
    bool FullH = true;
    bool Hhide = false;
    int KeepSz = 12;
    qm::platform::SpokenPrompts prompts{dialogs, voice, FullH, Hhide};
    qm::platform::ScreenState screen{15, 15, 1280, 800, 96};
    QWidget host;
    qm::platform::RichTextControl* rtb = new qm::platform::RichTextControl(&host);
    qm::editor::Toolbar* bar =
        new qm::editor::Toolbar(*rtb, prompts, screen, {FullH, Hhide, KeepSz}, &host);

    explicit ToolbarRig(int width = 1280)
    {
        host.resize(width, 600);
        rtb->setGeometry(20, 100, width - 40, 400);
        rtb->setWrapWidthTwips(9000); // a 6.25-inch line
        bar->setFontNames({"Arial", "Courier New", "Liberation Sans", "Times New Roman"});
        host.show();
        // The program starts each document with nothing to undo.
        rtb->document()->clearUndoRedoStacks();
        bar->SetToolbar(width);
    }
    ~ToolbarRig() { engine.StopSpeech(); }

    // Text in the font and size given, with the caret at its end.
    void write(const QString& text, const QString& family = "Arial", double points = 12)
    {
        QTextCursor c(rtb->document());
        c.movePosition(QTextCursor::End);
        QTextCharFormat f;
        f.setFontFamilies({family});
        f.setFontPointSize(points);
        c.insertText(text, f);
        rtb->SetSelStart(rtb->Text().size());
    }
};

} // namespace qmtest
