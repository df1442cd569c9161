// The keyboard in the whole window: every key goes to the checker's guards first, then to the
// document's commands; the window's own keys work wherever the focus is.
#include "assistant/marking_styles.h"
#include "editor/change_case.h"
#include "editor/clipboard_commands.h"
#include "editor/find_panel.h"
#include "editor/font_panel.h"
#include "editor/line_spacing_panel.h"
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "platform/rich_text/rich_text_control.h"
#include "printing/page_setup_panel.h"
#include "speech/speech_subsystem.h"
#include "speech/speech_tools_strip.h"
#include "help/help_window.h"
#include "started_app.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCursor>

#include <functional>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

using qm::app::MainWindow;
using qm::platform::FileAnswer;
using qm::platform::RichTextControl;

namespace {

void markFoundMistake(RichTextControl& rtb, int start, int length)
{
    QTextCursor c(rtb.document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(qm::assistant::foundMistakeFormat());
}

TEST(Keyboard, TheCheckersGuardsSeeAKeyBeforeTheCommands)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("my skool bag"));
    markFoundMistake(rtb, 3, 5);

    // In a found mistake the checker swallows the key: Ctrl+B never reaches the commands.
    rtb.SetSelStart(5);
    QTest::keyClick(&rtb, Qt::Key_B, Qt::ControlModifier);
    rtb.Select(3, 5);
    EXPECT_EQ(rtb.SelBold(), std::optional<bool>(false));

    // Elsewhere the checker lets it through: the command runs, with the caret the checker
    // remembered.
    rtb.Select(9, 3);
    QTest::keyClick(&rtb, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(rtb.SelBold(), std::optional<bool>(true));
    EXPECT_EQ(w.state().kStart, 9);
    EXPECT_EQ(rtb.Text(), QStringLiteral("my skool bag"));

    // Ctrl+R through the window: the switch, its setting and its message.
    const bool before = w.state().Rec;
    app.dialogs.clearShown();
    QTest::keyClick(&rtb, Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(w.state().Rec, before);
    EXPECT_EQ(app.setting(QStringLiteral("Rec")),
              before ? QStringLiteral("False") : QStringLiteral("True"));
    EXPECT_EQ(app.dialogs.shown().size(), 1u);
}

TEST(Keyboard, CtrlOInsertsTheChosenFileAtTheCaretAndNeverReplacesTheDocument)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    RichTextControl& rtb = *w.RTB();
    const QString path = app.home.path() + QStringLiteral("/insert me.txt");
    ASSERT_TRUE(qmtest::writeFile(path, "inserted "));
    w.RTB()->setFocus();
    QTest::keyClicks(&rtb, QStringLiteral("Hello world"));
    const QString title = w.windowTitle();
    rtb.SetSelStart(6);
    app.dialogs.clearShown();
    app.dialogs.queueFile(FileAnswer{path, 0, {}});
    QTest::keyClick(&rtb, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(rtb.Text(), QStringLiteral("Hello inserted world"));
    ASSERT_EQ(app.dialogs.shown().size(), 1u); // no question about saving first
    EXPECT_EQ(app.dialogs.shown()[0].kind, qm::platform::ScriptedDialogs::Shown::Kind::OpenFile);
    EXPECT_EQ(w.windowTitle(), title);
}

TEST(Keyboard, WindowKeysWorkWhereverTheFocusIs)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("Hello world"));
    rtb.Select(0, 11);

    QPushButton* check = w.cmdEdCheck();
    w.fraEdit()->show();
    check->setFocus();
    ASSERT_TRUE(check->hasFocus());
    QTest::keyClick(check, Qt::Key_F7);
    EXPECT_TRUE(rtb.hasFocus());
    EXPECT_EQ(rtb.SelStart(), 11);
    EXPECT_EQ(rtb.SelLength(), 0);

    app.dialogs.clearShown();
    QCursor::setPos(w.mapToGlobal(QPoint(-50, -50))); // the pointer on no button
    QTest::keyClick(&rtb, Qt::Key_F1);
    EXPECT_TRUE(app.dialogs.messageTexts().isEmpty());
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_TRUE(w.helpWindow()->isVisible());
    EXPECT_TRUE(w.helpWindow()->currentPage().endsWith(QStringLiteral("/Help/index.html")));
    EXPECT_EQ(rtb.Text(), QStringLiteral("Hello world"));
}

// F6 and Ctrl+Tab take the keyboard from the page to the toolbar and on to each open panel,
// Shift goes back; Tab in the page still types a tab.
TEST(Keyboard, F6AndCtrlTabGoRoundThePartsOfTheWindow)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    RichTextControl& rtb = *w.RTB();
    rtb.setFocus();
    const auto in = [](QWidget* part) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == part || part->isAncestorOf(f));
    };
    QTest::keyClick(&rtb, Qt::Key_Tab);
    EXPECT_EQ(rtb.Text(), QStringLiteral("\t"));
    EXPECT_TRUE(rtb.hasFocus());

    QTest::keyClick(&rtb, Qt::Key_F6);
    EXPECT_TRUE(in(w.Toolbar1()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6); // the edit panel is closed
    EXPECT_TRUE(rtb.hasFocus());

    w.fraEdit()->show();
    QTest::keyClick(&rtb, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(in(w.Toolbar1()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(in(w.fraEdit()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(in(w.Toolbar1()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(rtb.hasFocus());
}

TEST(Keyboard, EscapeOutsideTheDocumentCancelsTheCheckAsInIt)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The edit panel is a panel of our own: Escape there closes it and cancels nothing.
    w.fraEdit()->show();
    w.cmdEdCheck()->setFocus();
    ASSERT_FALSE(w.state().CancelCheck);
    QTest::keyClick(w.cmdEdCheck(), Qt::Key_Escape);
    EXPECT_FALSE(w.fraEdit()->isVisible());
    EXPECT_FALSE(w.state().CancelCheck);
    // On the toolbar it is the checker's Escape, as in the page.
    w.RTB()->setFocus();
    QTest::keyClick(w.RTB(), Qt::Key_F6);
    ASSERT_TRUE(w.Toolbar1()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w.state().CancelCheck);
}

// Escape in a box or panel of our own closes that box and does nothing else: no check is
// cancelled, so a second Escape cannot write the back-up and reload the document from it (which
// would lose the undo history).
TEST(Keyboard, EscapeInABoxOrPanelOfOurOwnClosesItAndNothingElse)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A teacher's password, so that "Special features" asks for it.
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + QStringLiteral("/Pp.qms"),
                                            QStringLiteral("owl")));
    qm::lock::SpecialFeatures& lock = *w.specialFeatures();
    lock.start();
    RichTextControl& rtb = *w.RTB();
    rtb.setFocus();
    QTest::keyClicks(&rtb, QStringLiteral("Hello world"));
    const QString text = rtb.Text();
    ASSERT_TRUE(rtb.document()->isUndoAvailable());

    const auto focusOn = [&w](const char* name) {
        return [&w, name] {
            w.fraEdit()->show();
            w.findChild<QPushButton*>(QLatin1String(name))->setFocus();
        };
    };
    const struct Case {
        const char* name;
        std::function<void()> open;
        QWidget* box;
    } cases[] = {
        {"password box",
         [&] {
             w.fraEdit()->show();
             lock.SpecialFeaturesClick();
         },
         &lock.fraPass()},
        {"password box's button",
         [&] {
             w.fraEdit()->show();
             lock.SpecialFeaturesClick();
             lock.cmdPass().setFocus();
         },
         &lock.fraPass()},
        {"edit panel", focusOn("cmdEdCheck"), w.fraEdit()},
        {"page colour", focusOn("cmdPgCol"), w.fraEdit()},
        {"find", [&] { w.picFind()->Find(); }, w.picFind()},
        {"spacing", [&] { w.fra1stLn()->Open(true); }, w.fra1stLn()},
        {"case", [&] { w.picCase()->Open(false); }, w.picCase()},
        {"fonts", [&] { w.fraFont()->Open(); }, w.fraFont()},
        {"page setup", [&] { w.picPSet()->open(); }, w.picPSet()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.closeEditPanel();
        rtb.setFocus();
        w.state().CancelCheck = false;
        app.dialogs.clearShown();
        c.open();
        ASSERT_TRUE(c.box->isVisible());
        // A panel that does not take the keyboard itself is reached with Tab.
        for (QWidget* f = c.box->nextInFocusChain();
             !c.box->isAncestorOf(QApplication::focusWidget()) && f != c.box;
             f = f->nextInFocusChain()) {
            if (c.box->isAncestorOf(f) && f->isVisible() && f->isEnabled() &&
                (f->focusPolicy() & Qt::TabFocus))
                f->setFocus(Qt::TabFocusReason);
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && c.box->isAncestorOf(focus));

        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(c.box->isVisible());
        EXPECT_FALSE(w.state().CancelCheck);
        EXPECT_TRUE(app.dialogs.shown().empty());
        // A second Escape, wherever the keyboard went, is at most a first one.
        QWidget* next = QApplication::focusWidget();
        QTest::keyClick(next ? next : static_cast<QWidget*>(&w), Qt::Key_Escape);
        EXPECT_EQ(rtb.Text(), text);
        EXPECT_TRUE(rtb.document()->isUndoAvailable());
    }
}

// The speech tools strip is a panel of our own too: Escape on it puts it away, as "Speech
// tools" does, and cancels nothing.
TEST(Keyboard, EscapeOnTheSpeechToolsPutsThemAway)
{
    qm::speech::SpeechOutput out = qm::speech::SpeechOutput::create();
    qmtest::StartedApp app;
    app.speechEngine = out.engine.get();
    app.recordingSink = out.recordingSink.get();
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_NE(w.fraListn(), nullptr);
    w.fraEdit()->show();
    w.findChild<QToolButton*>(QStringLiteral("cmdSpeak"))->click();
    ASSERT_TRUE(w.fraListn()->isVisible());
    w.fraListn()->cmdSpStp()->setFocus();
    QTest::keyClick(w.fraListn()->cmdSpStp(), Qt::Key_Escape);
    EXPECT_FALSE(w.fraListn()->isVisible());
    EXPECT_FALSE(w.state().CancelCheck);
    EXPECT_TRUE(w.RTB()->hasFocus());
}

} // namespace

namespace {

// Coming back to the window with an empty page puts the caret at its start and, with the capital
// after a sentence on, readies the capital for the first word. A page with text is left alone.
TEST(WindowFocus, AnEmptyPageTakesTheCaretHomeAndReadiesTheCapital)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        if (!empty) {
            QTest::keyClicks(w.RTB(), "hello");
        }
        w.state().Sentence = true;
        w.state().DotIt = false;
        const int caret = w.RTB()->SelStart();
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(&w, &activation);
        EXPECT_EQ(w.state().DotIt, empty);
        EXPECT_EQ(w.RTB()->SelStart(), empty ? 0 : caret);
    }
}

} // namespace


namespace {

// While a word is being checked, a key with the caret before its end only moves the caret to
// the end: the shortcut of that key is not looked at.
TEST(Keyboard, WhileAWordIsCheckedAShortcutBeforeItOnlyMovesTheCaret)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.RTB()->setText(QStringLiteral("abcdef"));
    w.RTB()->SetSelStart(0);
    w.state().Busy = true;
    w.state().RedEnd = 3;
    QTest::keyClick(w.RTB(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.RTB()->SelStart(), 3);
    EXPECT_EQ(w.RTB()->SelLength(), 0);
    w.state().Busy = false;
    QTest::keyClick(w.RTB(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.RTB()->SelLength(), 6);
}

} // namespace
