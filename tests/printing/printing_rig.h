#pragma once

// The printing subsystem without the main window: the page record, a document control in a
// window of its own, the real settings file in a private home, scripted dialogs and a voice that
// says nothing.
#include "platform/rich_text/rich_text_control.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "printing/page_state.h"
#include "printing_fixtures.h"
#include "private_home.h"

#include <QFont>
#include <QWidget>

namespace qmtest {

class QuietSpeaker : public qm::platform::Speaker {
public:
    void Speak(const QString&) override {}
    void StopSpeech() override {}
};

struct PrintingRig {
    PrivateHome home;
    QuietSpeaker speaker;
    bool fullH = false, hhide = false;
    qm::platform::SpokenPrompts prompts{home.dialogs, speaker, fullH, hhide};
    qm::printing::PageState page = a4();
    QWidget window;
    qm::platform::RichTextControl* rtb = new qm::platform::RichTextControl(&window);

    PrintingRig()
    {
        window.resize(900, 700);
        rtb->setGeometry(0, 0, 900, 700);
        rtb->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    }
    qm::platform::ScriptedDialogs& dialogs() { return home.dialogs; }
};

} // namespace qmtest
