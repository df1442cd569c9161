#pragma once

// The formatting panels on their own: a host window with a document control, the spoken
// prompts over a noting voice, the scripted dialogs and the real settings file in a private home.
#include "key_commands_rig.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/spoken_prompts.h"
#include "private_home.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

namespace qmtest {

struct FormatRig : PrivateHome {
    QuietSpeaker speaker;
    bool FullH = false;
    bool Hhide = false;
    qm::platform::SpokenPrompts prompts{dialogs, speaker, FullH, Hhide};
    QWidget window;
    qm::platform::RichTextControl* rtb = new qm::platform::RichTextControl(&window);

    FormatRig()
    {
        window.resize(900, 700);
        rtb->setGeometry(40, 80, 820, 600);
        rtb->setWrapWidthTwips(9000);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    QStringList messages() const { return dialogs.messageTexts(); }
    QString lastMessage() const
    {
        const QStringList m = messages();
        return m.isEmpty() ? QString() : m.back();
    }
    // Undoes once: true when that took the document back to where its history began.
    bool undoOnce()
    {
        rtb->Undo();
        return !rtb->document()->isUndoAvailable();
    }
};

} // namespace qmtest
