#pragma once

// The key commands on their own: a document control, the clipboard commands, the spoken prompts
// over a silent speaker, the scripted dialogs and the real settings file in a private home.
#include "editor/clipboard_commands.h"
#include "editor/key_commands.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"
#include "private_home.h"

#include <QDate>
#include <QStringList>
#include <QTest>

namespace qmtest {

class QuietSpeaker : public qm::platform::Speaker {
public:
    void Speak(const QString& text) override { said << text; }
    void StopSpeech() override {}
    QStringList said;
};

struct KeysRig : PrivateHome {
    qm::platform::RichTextControl rtb;
    QuietSpeaker speaker;
    bool FullH = false;
    bool Hhide = false;
    qm::platform::SpokenPrompts prompts{dialogs, speaker, FullH, Hhide};
    int beeps = 0;
    qm::editor::ClipboardCommands clipboard{rtb, [this] { ++beeps; }};
    int kStart = -1;
    bool Rec = false;
    QStringList ran; // the other parts' commands the keys asked for
    QDate today{2026, 12, 11};
    std::unique_ptr<qm::editor::KeyCommands> keys;

    explicit KeysRig(qm::editor::KeyCommandHost host = {})
    {
        rtb.resize(600, 400);
        rtb.setWrapWidthTwips(9000); // a text width of 600 units
        if (!host.reflectSelection)
            host.reflectSelection = [this] { ran << QStringLiteral("reflect"); };
        if (!host.insertDocument)
            host.insertDocument = [this] { ran << QStringLiteral("insert"); };
        host.today = [this] { return today; };
        keys = std::make_unique<qm::editor::KeyCommands>(
            qm::editor::KeyCommandParts{rtb, prompts, *settings, clipboard, kStart, Rec,
                                        QStringLiteral("Rec")},
            std::move(host));
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&rtb, static_cast<Qt::Key>(key), modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(&rtb, text); }
};

} // namespace qmtest
