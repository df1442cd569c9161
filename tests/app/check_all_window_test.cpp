// "Spell check all" in the whole window: while the pass runs the document stays as it is,
// whatever the writer presses or clicks; each such command beeps and, with full help on, says
// why. After the pass the commands work again.
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/spelling_choices.h"
#include "assistant/suggestions_panel.h"
#include "assistant_steps.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/speech_engine.h"
#include "speech/speech_subsystem.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using qm::app::MainWindow;
using qm::platform::RichTextControl;

namespace {

TEST(CheckAllWindow, WhileThePassRunsTheDocumentStaysAsItIs)
{
    qm::speech::SpeechOutput out = qm::speech::SpeechOutput::create();
    qmtest::StartedApp app;
    app.speechEngine = out.engine.get();
    app.recordingSink = out.recordingSink.get();
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto& s = w.state();
    s.All = false; // found words are not said: the voice is the prompts' alone
    s.TypeIt = false;
    s.Homo = false;
    s.Rec = false;
    s.Sentence = false;
    w.Timer4()->stop();
    qm::assistant::SpellChecker& checker = w.spellAssistant()->checker();
    checker.runner().setClock(std::make_shared<qmtest::StillClock>());

    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("The cat sat on teh mat"));
    {
        QTextCursor c(rtb.document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(".")); // something to undo
    }
    const QString text = rtb.Text();
    QGuiApplication::clipboard()->setText(QStringLiteral("cate"));
    auto* notice = w.findChild<QLabel*>(QStringLiteral("labWCount"));
    ASSERT_NE(notice, nullptr);

    QSignalSpy searching(&checker, &qm::assistant::SpellChecker::wordSearchStarted);
    w.fraEdit()->show();
    w.findChild<QPushButton*>(QStringLiteral("cmdEdSP"))->click();
    ASSERT_TRUE(notice->isVisible());
    // "teh" is being checked: the caret stands in it.
    ASSERT_TRUE(searching.wait(20000));

    // Keys go wherever the keyboard is: the page waits, so it is not there, and the window
    // takes them.
    const auto key = [&w](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [&w, k, m] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), k, m);
        };
    };
    const auto button = [&w](int position) {
        return [&w, position] { w.Toolbar1()->click(position); };
    };
    const struct Try {
        const char* name;
        std::function<void()> run;
    } tries[] = {
        {"Ctrl+V", key(Qt::Key_V, Qt::ControlModifier)},
        {"Ctrl+X",
         [&] {
             rtb.Select(0, 3);
             key(Qt::Key_X, Qt::ControlModifier)();
         }},
        {"Ctrl+Z", key(Qt::Key_Z, Qt::ControlModifier)},
        {"Alt+D", key(Qt::Key_D, Qt::AltModifier)},
        {"Paste", button(25)},
        {"Undo", button(22)},
        {"Cut",
         [&] {
             rtb.Select(0, 3);
             button(23)();
         }},
        {"Bold",
         [&] {
             rtb.Select(0, 3);
             button(10)();
         }},
        {"typing in the page",
         [&] {
             // Should the page have the keyboard, typing waits too.
             rtb.setEnabled(true);
             rtb.setFocus();
             rtb.SetSelStart(16);
             QTest::keyClicks(&rtb, QStringLiteral("q"));
             key(Qt::Key_Insert, Qt::ShiftModifier)();
             key(Qt::Key_V, Qt::ControlModifier)();
             key(Qt::Key_Delete)();
             key(Qt::Key_Backspace)();
             key(Qt::Key_Return)();
             rtb.setEnabled(false);
         }},
    };
    for (const bool fullHelp : {true, false}) {
        s.FullH = fullHelp;
        for (const Try& t : tries) {
            SCOPED_TRACE(std::string(t.name) + (fullHelp ? ", full help" : ""));
            ASSERT_TRUE(notice->isVisible());
            out.engine->StopSpeech();
            t.run();
            EXPECT_EQ(rtb.Text(), text);
            // With full help the writer hears why nothing happened.
            EXPECT_EQ(out.engine->isSpeaking(), fullHelp);
        }
    }
    s.FullH = false;
    out.engine->StopSpeech();
    rtb.Select(0, 3);
    EXPECT_EQ(rtb.SelBold(), std::optional<bool>(false));

    // The review shows the mistake; its choice is made, and the pass ends.
    qm::assistant::SpellingChoices& choices = *w.spellingChoices();
    QTRY_VERIFY_WITH_TIMEOUT(choices.suggestionsUp(), 20000);
    ASSERT_EQ(choices.panel().slotWord(1), QStringLiteral("the"));
    QWidget* the = choices.panel().slotWidget(1);
    QTest::mouseClick(the, Qt::LeftButton, Qt::NoModifier, the->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 20000);
    EXPECT_EQ(rtb.Text(), QStringLiteral("The cat sat on the mat."));

    // Then the commands work again.
    rtb.setFocus();
    rtb.SetSelStart(0);
    QTest::keyClick(&rtb, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rtb.Text(), QStringLiteral("cateThe cat sat on the mat."));
}

} // namespace
