// The page's view in the whole window: the writer's zoom, the wide caret after the page scrolled
// by itself, the wheel and the scroll bar, and panels that stay on a small screen.
#include "assistant/what_now.h"
#include "choices_app.h"
#include "app/splash.h"
#include "editor/change_case.h"
#include "editor/find_panel.h"
#include "editor/font_panel.h"
#include "editor/line_spacing_panel.h"
#include "editor/view_zoom.h"
#include "printing/page_setup_panel.h"
#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using qm::app::MainWindow;
using qm::platform::RichTextControl;
using qmtest::ChoicesApp;

namespace {

QString manyLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("The children play outside, line %1.").arg(i);
    return lines.join(u'\n');
}

// Ctrl+plus, Ctrl+minus and Ctrl+0 magnify the text above the fitted page, up to four times,
// whatever the caret stands on; the writer's level comes back at the next start, and the
// document and the file saved from it do not change.
TEST(ViewZoom, TheKeysMagnifyTheTextAndTheLevelIsKeptForTheWriter)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.resize(400, 300);
    QApplication::processEvents();
    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("my skool bag is red"));
    rtb.SetSelStart(5); // on the word the checker would guard
    const QByteArray before = rtb.TextRTF();
    const double fitted = rtb.viewScale();
    ASSERT_GT(fitted, 0);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 125},
        {Qt::Key_Equal, Qt::ControlModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 175},
        {Qt::Key_Minus, Qt::ControlModifier, 150},
        {Qt::Key_0, Qt::ControlModifier, 100},
    };
    for (const Step& s : steps) {
        QTest::keyClick(&rtb, s.key, s.modifiers);
        EXPECT_EQ(w.viewZoom().percent(), s.percent);
        EXPECT_NEAR(rtb.viewScale(), fitted * s.percent / 100.0, 1e-9);
        EXPECT_EQ(rtb.Text(), QStringLiteral("my skool bag is red")) << s.percent;
    }
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&rtb, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(w.viewZoom().percent(), 400) << "four times at most";
    EXPECT_DOUBLE_EQ(rtb.zoom(), 4.0);
    // The window may lay the page out again (a new width): the zoom stays above the fitted page.
    w.resize(420, 320);
    QApplication::processEvents();
    EXPECT_NEAR(rtb.viewScale(), w.state().FRS * 4.0, 1e-9);
    EXPECT_EQ(rtb.TextRTF().toStdString(), before.toStdString()) << "the document is not rescaled";
    EXPECT_EQ(app.setting(QStringLiteral("Zoom")), QStringLiteral("400"));

    // Saved at four times: the same file as at the fitted page.
    QTemporaryDir dir;
    const QString zoomed = dir.filePath(QStringLiteral("zoomed.rtf"));
    ASSERT_TRUE(rtb.SaveFile(zoomed, RichTextControl::FileKind::Rich));
    EXPECT_EQ(qmtest::readFile(zoomed), before);

    // The next start: the same writer, the same magnification.
    MainWindow& again = app.start();
    EXPECT_EQ(again.viewZoom().percent(), 400);
    EXPECT_DOUBLE_EQ(again.RTB()->zoom(), 4.0);
    QTest::keyClick(again.RTB(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(app.setting(QStringLiteral("Zoom")), QStringLiteral("100"));

    // A stored level that is no level: the fitted page, or the largest.
    app.settings->WriteSetting(QStringLiteral("Zoom"), QStringLiteral("lots"));
    EXPECT_EQ(app.start().viewZoom().percent(), 100);
    app.settings->WriteSetting(QStringLiteral("Zoom"), QStringLiteral("9000"));
    EXPECT_EQ(app.start().viewZoom().percent(), 400);
}

// Zoomed, the lines are wider than the page's window: typing at the end of a line scrolls the
// view sideways so that the caret stays in sight.
TEST(ViewZoom, TheCaretStaysInSightSideways)
{
    ChoicesApp a;
    a.window->resize(400, 300);
    QApplication::processEvents();
    RichTextControl& rtb = a.rtb();
    a.window->viewZoom().setPercent(400);
    a.type(QStringLiteral("The children play outside in the sun"));
    const int x = rtb.CaretPos().x();
    EXPECT_GE(x, 0);
    EXPECT_LT(x, rtb.viewport()->width());
    EXPECT_GT(rtb.horizontalScrollBar()->value(), 0);
    a.key(Qt::Key_Home);
    EXPECT_GE(rtb.CaretPos().x(), 0);
    EXPECT_LT(rtb.CaretPos().x(), rtb.viewport()->width());
}

// Zoomed, the room left below the text for its last lines to move up into is one view's height
// at the size the text is drawn, as at the fitted page.
TEST(ViewZoom, TheRoomBelowTheTextIsOneViewHigh)
{
    ChoicesApp a;
    RichTextControl& rtb = a.rtb();
    a.setText(manyLines(80));
    for (const int percent : {100, 400}) {
        a.window->viewZoom().setPercent(percent);
        a.checker().ScrollPastEnd();
        const double room = rtb.sceneRect().height() - rtb.laidOutSize().height();
        EXPECT_NEAR(room, rtb.viewport()->height() / rtb.viewScale(), 1.0) << percent;
        a.setText(manyLines(80));
    }
}

// After the page scrolled by itself to follow the caret, the caret is wide for a while, then
// thin again.
TEST(WideCaret, TheCaretIsWideAfterThePageScrolledToIt)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    RichTextControl& rtb = *w.RTB();
    rtb.setText(manyLines(300));
    QApplication::processEvents();
    EXPECT_FALSE(w.Timer6()->isActive());
    EXPECT_EQ(rtb.caretWidth(), 1);

    w.Timer6()->setInterval(0);
    w.Timer7()->setInterval(0);
    QSignalSpy wideEnded(w.Timer7(), &QTimer::timeout);
    int widest = rtb.caretWidth();
    QObject watch;
    QObject::connect(w.Timer6(), &QTimer::timeout, &watch, [&] { widest = rtb.caretWidth(); });
    QObject::connect(
        w.Timer7(), &QTimer::timeout, &watch, [&] { widest = std::max(widest, rtb.caretWidth()); },
        Qt::DirectConnection);
    // Ctrl+End: the caret goes to the end, and the page follows it.
    QTest::keyClick(&rtb, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(rtb.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(w.Timer6()->isActive());
    QTRY_VERIFY(w.Timer7()->isActive() || wideEnded.count() > 0);
    QTRY_COMPARE(wideEnded.count(), 1);
    EXPECT_EQ(widest, 4);
    EXPECT_EQ(rtb.caretWidth(), 1);
    EXPECT_TRUE(rtb.hasFocus());
}

// The mouse wheel scrolls the page and the scroll bar's thumb follows, without moving the caret.
TEST(Scrolling, TheWheelMovesTheThumb)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    RichTextControl& rtb = *w.RTB();
    rtb.setText(manyLines(400));
    rtb.SetSelStart(0);
    QApplication::processEvents();
    const int thumb = w.VBar()->value();
    for (int i = 0; i < 10; ++i) {
        QWheelEvent down(QPointF(40, 40), rtb.viewport()->mapToGlobal(QPointF(40, 40)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(rtb.viewport(), &down);
    }
    QApplication::processEvents();
    const int first = rtb.FirstVisibleLine();
    ASSERT_GT(first, 10);
    EXPECT_EQ(w.VBar()->value(), first);
    EXPECT_GT(w.VBar()->value(), thumb);
    EXPECT_EQ(rtb.SelStart(), 0) << "the caret stays where it was";

    // The wheel over the bar moves its thumb as a click on its track does: the caret goes to
    // the start of that line, which the page brings into view.
    for (int i = 0; i < 30; ++i) {
        QWheelEvent down(QPointF(5, 40), w.VBar()->mapToGlobal(QPointF(5, 40)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.VBar(), &down);
    }
    QApplication::processEvents();
    const int line = w.VBar()->value();
    EXPECT_GT(line, first);
    EXPECT_EQ(rtb.GetLineFromChar(rtb.SelStart()), line);
    EXPECT_GE(rtb.CaretY(), 0);
    EXPECT_LT(rtb.CaretY(), rtb.viewport()->height());
}

// On a window of 400 by 300 (a screen of 800 by 600 at scale 2) What Now? shows every choice,
// Deep search included: its rows shrink to fit.
TEST(SmallScreen, WhatNowShowsEveryChoice)
{
    ChoicesApp a;
    a.window->resize(400, 300);
    QApplication::processEvents();
    a.setText(QStringLiteral("The children plai outside"));
    a.mistake(QStringLiteral("plai"), {QStringLiteral("play")});
    a.openPanel(QStringLiteral("plai"));
    ASSERT_TRUE(a.panel().isUp());
    ChoicesApp::click(a.slot(2));
    ASSERT_TRUE(a.whatNow().isUp());
    const QRect window = a.window->rect();
    EXPECT_TRUE(window.contains(a.whatNow().geometry())) << a.whatNow().geometry().height();
    for (const char* name :
         {"labWtLv", "labLkAd", "labLkBack", "labLkDel", "labLkLevel", "Image5"}) {
        const qm::assistant::SlotLabel* choice = a.whatNow().choice(QString::fromLatin1(name));
        ASSERT_NE(choice, nullptr) << name;
        const QRect inWindow(choice->mapTo(a.window, QPoint(0, 0)), choice->size());
        EXPECT_TRUE(window.contains(inWindow)) << name;
        EXPECT_GT(choice->height(), 10) << name;
    }
    // Deep search is still reached with a click.
    ChoicesApp::click(a.whatNow().choice(QStringLiteral("Image1")));
    EXPECT_FALSE(a.whatNow().isUp());

    // On a large window it has its full size again.
    a.window->resize(1200, 900);
    QApplication::processEvents();
    a.openPanel(QStringLiteral("plai"));
    ChoicesApp::click(a.slot(2));
    ASSERT_TRUE(a.whatNow().isUp());
    EXPECT_EQ(a.whatNow().width(), static_cast<int>(4800 / a.state().px()));
}

// Every panel of the window keeps inside a small window, scrolling what does not fit.
TEST(SmallScreen, PanelsStayInsideTheWindow)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.resize(400, 300);
    QApplication::processEvents();
    const std::pair<const char*, QWidget*> panels[] = {
        {"edit panel", w.fraEdit()}, {"page setup", w.picPSet()}, {"find", w.picFind()},
        {"spacing", w.fra1stLn()},   {"case", w.picCase()},       {"fonts", w.fraFont()}};
    for (const auto& [name, panel] : panels) {
        ASSERT_NE(panel, nullptr) << name;
        panel->adjustSize();
        panel->move(250, 200);
        panel->show();
        QApplication::processEvents();
        EXPECT_TRUE(w.rect().contains(panel->geometry()))
            << name << " " << panel->geometry().x() << "," << panel->geometry().y() << " "
            << panel->width() << "x" << panel->height();
        panel->hide();
    }
}

// The loading screen fits a small screen whole, and keeps its size on a large one.
TEST(SmallScreen, TheLoadingScreenFits)
{
    using qm::app::Splash;
    const double small = Splash::scaleFor(QSize(400, 300));
    EXPECT_LE(600 * small, 400);
    EXPECT_LE(378 * small, 300);
    EXPECT_GT(600 * small, 300) << "not smaller than it must be";
    EXPECT_DOUBLE_EQ(Splash::scaleFor(QSize(1920, 1080)), 1.0);

    Splash splash;
    splash.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(splash.frameGeometry()));
    EXPECT_TRUE(splash.rect().contains(splash.prBar()->geometry()));
}

} // namespace
