// The ring around the control that has the keyboard: wide enough and in contrast on every
// ground, outside the control's text, following the control, and away from a control that shows
// the keyboard its own way.
#include "focus_ring_check.h"
#include "platform/focus_mark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using qm::platform::FocusMark;

namespace {

struct Window {
    QWidget window;
    QPushButton* first = new QPushButton(QStringLiteral("First"), &window);
    QLabel* second = new QLabel(QStringLiteral("Second"), &window);
    QLineEdit* line = new QLineEdit(&window);

    explicit Window(const QString& ground)
    {
        window.setStyleSheet(QStringLiteral("QWidget#ground { background: %1; }").arg(ground));
        window.setObjectName(QStringLiteral("ground"));
        window.resize(400, 200);
        first->setGeometry(40, 40, 120, 40);
        second->setGeometry(220, 40, 120, 40);
        second->setAlignment(Qt::AlignCenter);
        second->setStyleSheet(QStringLiteral("background: yellow; color: black;"));
        second->setFocusPolicy(Qt::TabFocus);
        line->setGeometry(40, 120, 120, 30);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(FocusMark, ARingOfTwoBandsStandsOutOnEveryGroundAndLeavesTheTextAlone)
{
    for (const char* ground : {"white", "black", "rgb(128,128,255)", "rgb(119,119,119)"}) {
        SCOPED_TRACE(ground);
        Window w{QString::fromLatin1(ground)};
        FocusMark mark;
        for (QWidget* control : {static_cast<QWidget*>(w.first), static_cast<QWidget*>(w.second)}) {
            w.line->setFocus();
            ASSERT_EQ(mark.marked(), w.line);
            const QImage before = qmtest::drawn(w.window);
            control->setFocus();
            ASSERT_EQ(mark.marked(), control);
            const QImage after = qmtest::drawn(w.window);
            const qmtest::RingSeen seen = qmtest::seeRing(before, after, control->geometry());
            EXPECT_GE(seen.narrowest(), 2) << control->metaObject()->className();
            // Wholly outside the control: nothing of it, its text least of all, is covered.
            EXPECT_EQ(mark.ringRect().adjusted(4, 4, -4, -4), control->geometry());
            EXPECT_EQ(seen.markedInside, 0) << control->metaObject()->className();
        }
    }
}

TEST(FocusMark, FollowsTheControlAndStaysWholeAtTheWindowsEdge)
{
    Window w{QStringLiteral("white")};
    FocusMark mark;
    w.first->setFocus();
    w.first->move(60, 50);
    EXPECT_EQ(mark.ringRect(), w.first->geometry().adjusted(-4, -4, 4, 4));

    // Against the window's edge the ring comes in over the control's border, all round.
    w.line->setFocus();
    w.first->move(0, 0);
    const QImage before = qmtest::drawn(w.window);
    w.first->setFocus();
    const QImage after = qmtest::drawn(w.window);
    EXPECT_TRUE(w.window.rect().contains(mark.ringRect()));
    EXPECT_GE(qmtest::seeRing(before, after, w.first->geometry()).narrowest(), 2);

    // Hidden, it hands the keyboard on, and the ring goes with it.
    w.first->hide();
    EXPECT_NE(mark.marked(), w.first);
    EXPECT_EQ(mark.marked(), QApplication::focusWidget());
}

TEST(FocusMark, AControlThatShowsTheKeyboardItsOwnWayHasNoRing)
{
    Window w{QStringLiteral("white")};
    FocusMark mark;
    mark.leaveAlone(w.line);
    w.first->setFocus();
    EXPECT_EQ(mark.marked(), w.first);
    w.line->setFocus();
    EXPECT_EQ(mark.marked(), nullptr);
    w.second->setFocus();
    EXPECT_EQ(mark.marked(), w.second);
}

} // namespace
