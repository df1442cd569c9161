// In the whole window, the control that has the keyboard shows it: F6 to the toolbar rings
// "Open", and moving through the What Now? choices with the keys rings each in turn. The ring is
// at least 2 pixels wide, stands out by 3:1 from what it covers and leaves the control's text
// and picture alone. The page shows its caret instead.
#include "assistant/slot_label.h"
#include "assistant/what_now.h"
#include "choices_app.h"
#include "focus_ring_check.h"
#include "platform/focus_mark.h"
#include "platform/rich_text/rich_text_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

using qm::app::MainWindow;

namespace {

QRect inWindow(QWidget& window, QWidget* control)
{
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

TEST(FocusMarkWindow, F6ToTheToolbarShowsTheKeyboardOnOpen)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.RTB()->setFocus();
    EXPECT_EQ(w.focusMark()->marked(), nullptr); // the caret shows it in the page
    const QImage before = qmtest::drawn(w);

    QTest::keyClick(w.RTB(), Qt::Key_F6);
    QToolButton* open = w.Toolbar1()->button(2);
    ASSERT_EQ(QApplication::focusWidget(), open);
    const QImage after = qmtest::drawn(w);
    const qmtest::RingSeen seen = qmtest::seeRing(before, after, inWindow(w, open));
    EXPECT_GE(seen.narrowest(), 2);
    EXPECT_EQ(seen.markedInside, 0);
}

TEST(FocusMarkWindow, EachWhatNowChoiceShowsTheKeyboardInTurn)
{
    qmtest::ChoicesApp a;
    a.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.window));
    if (!a.whatNow().addingAllowed())
        a.choices().togglePersonalDictionary(); // every choice can be reached
    a.setText(QStringLiteral("my skool bag"));
    a.mistake(QStringLiteral("skool"), {QStringLiteral("school")});
    a.openPanel(QStringLiteral("skool"));
    // From the keyboard: the What Now? slot, then Enter.
    a.slot(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a.slot(2), Qt::Key_Return);
    ASSERT_TRUE(a.whatNow().isUp());

    const char* const choices[] = {"labWtLv", "labLkAd", "labLkBack", "labLkDel", "labLkLevel"};
    QImage before;
    for (const char* name : choices) {
        SCOPED_TRACE(name);
        QWidget* choice = a.whatNow().choice(QLatin1String(name));
        if (!before.isNull())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), choice);
        const QImage after = qmtest::drawn(*a.window);
        if (!before.isNull()) {
            const qmtest::RingSeen seen =
                qmtest::seeRing(before, after, inWindow(*a.window, choice), 2);
            EXPECT_GE(seen.narrowest(), 2);
            EXPECT_EQ(seen.markedInside, 0); // its caption is not crossed
        }
        before = after;
    }
}

} // namespace
