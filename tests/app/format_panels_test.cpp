// The formatting panels in the whole window: the toolbar, the edit panel and the keys open them,
// they sit on the window, and what they keep comes back at the next start.
#include "editor/change_case.h"
#include "editor/find_panel.h"
#include "editor/font_panel.h"
#include "editor/line_spacing_panel.h"
#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using qm::app::MainWindow;
using qm::platform::RichTextControl;

namespace {

void activate(MainWindow& w)
{
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
}

// Typing "cat" and pressing Enter finds the first match at 4. F3 from whatever has the keyboard
// then finds the next one at 22, with length 3 ("the " is 0–3, "cat" 4–6, " and the other " runs
// to 21).
TEST(FormatPanels, CtrlFFindsAndF3FindsNextFromAnywhereAndEscapeCloses)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    activate(w);
    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("the cat and the other cat"));
    rtb.SetSelStart(0);
    rtb.setFocus();
    QTest::keyClick(&rtb, Qt::Key_F, Qt::ControlModifier);
    // The panel must come up as a child of the main window itself, with the search box holding the
    // keyboard.
    qm::editor::FindPanel* find = w.picFind();
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->parentWidget(), &w);
    EXPECT_TRUE(find->txtFind()->hasFocus());
    QTest::keyClicks(find->txtFind(), QStringLiteral("cat"));
    QTest::keyClick(find->txtFind(), Qt::Key_Return);
    EXPECT_EQ(rtb.SelStart(), 4);
    // F3 wherever the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(rtb.SelStart(), 22);
    EXPECT_EQ(rtb.SelLength(), 3);
    find->txtFind()->setFocus();
    QTest::keyClick(find->txtFind(), Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    // Closed, F3 still searches on.
    app.dialogs.clearShown();
    rtb.setFocus();
    QTest::keyClick(&rtb, Qt::Key_F3);
    EXPECT_EQ(app.dialogs.messageTexts(), QStringList{QStringLiteral("Text not found")});
}

// Toolbar button 21 opens the find panel. Its top must be lower than the text frame's top.
TEST(FormatPanels, TheToolbarButtonOpensTheFindPanelAtHomeAndABusyCheckerRefuses)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    activate(w);
    w.RTB()->setText(QStringLiteral("one two"));
    QTest::mouseClick(w.Toolbar1()->button(21), Qt::LeftButton);
    qm::editor::FindPanel* find = w.picFind();
    ASSERT_TRUE(find->isVisible());
    EXPECT_GT(find->y(), w.fraText()->y());
    find->txtFind()->setText(QStringLiteral("two"));
    find->txtRepl()->setText(QStringLiteral("three"));
    // While Busy is set, ReplaceAll leaves the text alone and raises exactly one box that mentions
    // the spelling check. Clearing Busy lets the same call replace "two" and set Change.
    w.state().Busy = true;
    app.dialogs.clearShown();
    find->ReplaceAll();
    EXPECT_EQ(w.RTB()->Text(), QStringLiteral("one two"));
    ASSERT_EQ(app.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(app.dialogs.messageTexts().front().contains(QStringLiteral("spelling check")));
    w.state().Busy = false;
    find->ReplaceAll();
    EXPECT_EQ(w.RTB()->Text(), QStringLiteral("one three"));
    EXPECT_TRUE(w.state().Change);
}

// Ctrl+L puts the keyboard in the first-line indent box. Typing 3 and Enter closes the panel and
// indents "Para" by three spaces. SelStart 7 is the end of "   Para", so Enter there starts a new
// line carrying the same three spaces.
TEST(FormatPanels, CtrlLAndCtrlTOpenTheirPanelsAndEnterCarriesTheIndent)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    activate(w);
    RichTextControl& rtb = *w.RTB();
    rtb.setFocus();
    QTest::keyClicks(&rtb, QStringLiteral("Para"));
    QTest::keyClick(&rtb, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(w.fra1stLn()->isVisible());
    EXPECT_TRUE(w.fra1stLn()->txtInd1st()->hasFocus());
    QTest::keyClicks(w.fra1stLn()->txtInd1st(), QStringLiteral("3"));
    QTest::keyClick(w.fra1stLn()->txtInd1st(), Qt::Key_Return);
    EXPECT_FALSE(w.fra1stLn()->isVisible());
    EXPECT_EQ(rtb.Text(), QStringLiteral("   Para"));
    rtb.SetSelStart(7);
    rtb.setFocus();
    QTest::keyClick(&rtb, Qt::Key_Return);
    EXPECT_EQ(rtb.Text(), QStringLiteral("   Para\n   "));

    rtb.setFocus();
    // Ctrl+T opens the font panel with a non-empty font list, and Escape in that list closes it.
    QTest::keyClick(&rtb, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(w.fraFont()->isVisible());
    EXPECT_GT(w.fraFont()->lstFonts()->count(), 0);
    QTest::keyClick(w.fraFont()->lstFonts(), Qt::Key_Escape);
    EXPECT_FALSE(w.fraFont()->isVisible());
}

TEST(FormatPanels, TheSentenceOptionIsKept)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    // The test starts from whatever Sentence value is stored and expects one click to flip it. The
    // "Sent" setting is written as the opposite of the old value, "1" or "0", and the case panel
    // closes.
    const bool before = w.state().Sentence;
    w.fraEdit()->show();
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdCase"), Qt::LeftButton);
    ASSERT_TRUE(w.picCase()->isVisible());
    EXPECT_EQ(w.picCase()->sentenceChk()->isChecked(), before);
    w.picCase()->sentenceChk()->click();
    EXPECT_EQ(w.state().Sentence, !before);
    EXPECT_EQ(app.setting(QStringLiteral("Sent")),
              before ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_FALSE(w.picCase()->isVisible());
}

// Lowercasing re-checks the changed words. In "my skool bag", Select(3, 5) covers "skool", which
// must be dark red or dark green; Select(0, 2) covers "my", which stays black. DEPTH must be
// unchanged and Check off afterwards.
TEST(FormatPanels, LowerCaseChecksItsWordsAgainAtTheShallowestDepth)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("MY SKOOL BAG"));
    const int depth = w.state().DEPTH;
    rtb.SelectAll();
    w.picCase()->Choose(qm::editor::CaseMode::Lower);
    EXPECT_EQ(rtb.Text(), QStringLiteral("my skool bag"));
    // The unknown word is marked; the known ones are not.
    rtb.Select(3, 5);
    const QColor marked = rtb.SelColor().value_or(Qt::black);
    EXPECT_TRUE(marked == QColor(128, 0, 0) || marked == QColor(0, 128, 0))
        << marked.name().toStdString();
    rtb.Select(0, 2);
    EXPECT_EQ(rtb.SelColor(), QColor(Qt::black));
    EXPECT_EQ(w.state().DEPTH, depth);
    EXPECT_FALSE(w.state().Check);
}

TEST(FormatPanels, PageColourIsPaintedAgainAtTheNextStart)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.fraEdit()->show();
    // These answers are queued before the click, so each box the page-colour button raises finds
    // its reply ready.
    app.dialogs.queueChoice(qm::platform::kChoiceSecond);
    app.dialogs.queueColour(QColor(255, 255, 192));
    app.dialogs.queueAnswer(qm::platform::DialogAnswer::Yes);
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdPgCol"), Qt::LeftButton);
    EXPECT_EQ(w.RTB()->pageColour(), QColor(255, 255, 192));
    EXPECT_EQ(w.fraText()->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(app.setting(QStringLiteral("OldC")), QStringLiteral("12648447"));
    // A second start of the same app must read the stored colour back and paint both the page and
    // the text frame with it.
    MainWindow& again = app.start();
    EXPECT_EQ(again.RTB()->pageColour(), QColor(255, 255, 192));
    EXPECT_EQ(again.fraText()->palette().color(QPalette::Window), QColor(255, 255, 192));
}

TEST(FormatPanels, BulletsButtonSaysWhichWayItTurnsNext)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.RTB()->setText(QStringLiteral("item"));
    auto* bullets = w.fraEdit()->findChild<QPushButton*>("cmdEdBul");
    // The queued "5" answers the input the first click asks for. The panel is shown again before
    // the second click so that click reaches a shown button. The caption always names the state
    // the next click gives: OFF while bullets are on, ON once they are off.
    app.dialogs.queueInput(QStringLiteral("5"));
    w.fraEdit()->show();
    QTest::mouseClick(bullets, Qt::LeftButton);
    EXPECT_EQ(w.RTB()->SelBullet(), true);
    EXPECT_EQ(bullets->text(), QStringLiteral("Turn bullets\nOFF"));
    w.fraEdit()->show();
    QTest::mouseClick(bullets, Qt::LeftButton);
    EXPECT_EQ(w.RTB()->SelBullet(), false);
    EXPECT_EQ(bullets->text(), QStringLiteral("Turn bullets\n ON"));
}

} // namespace
