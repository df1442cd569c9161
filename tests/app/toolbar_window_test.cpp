/*
 * Starts the main window and checks its toolbar at several widths: every position fits inside the
 * window without the overflow button, and the row fills most of the width. It also checks that
 * buttons and size boxes follow the formatting at the caret, that a chosen size reaches both the
 * document and the base size, and that hovering over a button speaks its description. A last test,
 * skipped unless a folder is named, saves pictures of the window.
 */
#include "editor/toolbar.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/speech_engine.h"
#include "speech/speech_subsystem.h"
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using qm::app::MainWindow;
using qm::editor::Toolbar;

namespace {

// Every position of the row, hidden or not, as the window sees it.
QRect inWindow(MainWindow& w, int pos)
{
    Toolbar* bar = w.Toolbar1();
    // positionRect is in toolbar coordinates. Shifting it by the toolbar's origin in the window
    // makes it comparable with the window's width.
    return bar->positionRect(pos).translated(bar->mapTo(&w, QPoint(0, 0)));
}

TEST(ToolbarWindow, TheWholeRowFitsTheWindowAtCommonWidths)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    int lastIcon = 0;
    for (int width : {640, 800, 1024, 1280, 1920}) {
        w.resize(width, 700);
        ASSERT_EQ(w.width(), width);
        Toolbar* bar = w.Toolbar1();
        EXPECT_TRUE(bar->isVisible()) << width;
        EXPECT_FALSE(bar->overflowButton()->isVisible()) << width;
        EXPECT_GE(bar->divisor(), Toolbar::kStartDivisor) << width;
        EXPECT_GE(bar->iconSize().width(), lastIcon) << width; // wider window, larger pictures
        lastIcon = bar->iconSize().width();
        for (int pos = 1; pos <= Toolbar::kPositions; ++pos) {
            const QRect r = inWindow(w, pos);
            EXPECT_GE(r.left(), 0) << width << " " << pos;
            EXPECT_LT(r.right(), width) << width << " " << pos;
            EXPECT_LE(r.bottom(), bar->geometry().bottom()) << width << " " << pos;
            if (pos > 1) {
                // Each position must start to the right of the previous one's right edge, so no
                // two positions overlap.
                EXPECT_GT(r.left(), inWindow(w, pos - 1).right()) << width << " " << pos;
            }
            if (QToolButton* b = bar->button(pos)) {
                EXPECT_TRUE(b->isVisible()) << width << " " << pos;
                EXPECT_EQ(b->geometry(), bar->positionRect(pos)) << width << " " << pos;
                // Its picture, drawn at the size of this fitting.
                EXPECT_EQ(b->iconSize(), bar->iconSize()) << width << " " << pos;
                EXPECT_EQ(b->icon().pixmap(bar->iconSize()).size(), bar->iconSize())
                    << width << " " << pos;
            }
        }
        // One more step of the divisor would have fitted too: the row takes the width it has.
        EXPECT_GT(inWindow(w, 26).right(), width * 3 / 4) << width;
        // Positions 17 and 18 belong to the two boxes, which take exactly those rectangles.
        EXPECT_EQ(bar->Combo1()->geometry(), bar->positionRect(17)) << width;
        EXPECT_EQ(bar->Combo2()->geometry(), bar->positionRect(18)) << width;
        EXPECT_TRUE(bar->Combo1()->isVisible()) << width;
        // The page starts below the row.
        EXPECT_GT(w.fraText()->y(), bar->geometry().bottom()) << width;
    }
}

TEST(ToolbarWindow, ButtonsAndBoxesFollowTheCaretAndUndoFollowsTheDocument)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    Toolbar* bar = w.Toolbar1();
    // Position 22 is checked as undo: disabled on a fresh document, enabled once something is
    // typed.
    EXPECT_FALSE(bar->button(22)->isEnabled()); // a fresh document has nothing to undo
    w.RTB()->setFocus();
    QTest::keyClicks(w.RTB(), "plain");
    EXPECT_TRUE(bar->button(22)->isEnabled());
    // Selects three characters from offset 1 of "plain" and applies buttons 10 and 13. End puts
    // the caret at 5, outside the formatted run, and two Left keys put it at 3, inside the run, so
    // both buttons show checked again.
    w.RTB()->Select(1, 3);
    QTest::mouseClick(bar->button(10), Qt::LeftButton);
    QTest::mouseClick(bar->button(13), Qt::LeftButton);
    w.RTB()->setFocus();
    QTest::keyClick(w.RTB(), Qt::Key_End);
    EXPECT_FALSE(bar->button(10)->isChecked());
    EXPECT_FALSE(bar->button(13)->isChecked());
    QTest::keyClick(w.RTB(), Qt::Key_Left);
    QTest::keyClick(w.RTB(), Qt::Key_Left);
    EXPECT_TRUE(bar->button(10)->isChecked());
    EXPECT_TRUE(bar->button(13)->isChecked());
    EXPECT_EQ(bar->Combo2()->currentText(), QString::number(int(*w.RTB()->SelFontSize())));
    // Combo1 has a current entry exactly when the caret's font name is one of its entries.
    EXPECT_EQ(w.Toolbar1()->Combo1()->currentIndex() >= 0,
              w.Toolbar1()->Combo1()->findText(*w.RTB()->SelFontName(), Qt::MatchFixedString) >= 0);
}

TEST(ToolbarWindow, AChosenSizeChangesTheDocumentAndTheBaseSize)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.RTB()->setFocus();
    QTest::keyClicks(w.RTB(), "grow");
    // Change is cleared first so the check below shows that choosing a size set it.
    w.state().Change = false;
    w.RTB()->SelectAll();
    QComboBox* sizes = w.Toolbar1()->Combo2();
    // activated is emitted directly with the index of 36, as picking that entry from the list
    // would.
    emit sizes->activated(sizes->findText("36"));
    EXPECT_EQ(w.RTB()->SelFontSize(), 36);
    EXPECT_EQ(w.state().KeepSz, 36);
    EXPECT_TRUE(w.state().Change);
    // Superscript now uses the new base.
    w.RTB()->Select(3, 1);
    QTest::mouseClick(w.Toolbar1()->button(14), Qt::LeftButton);
    // With the base now 36, superscript gives 36 / 2 = 18 and an offset of 36 × 6 = 216.
    EXPECT_EQ(w.RTB()->SelFontSize(), 18);
    EXPECT_EQ(w.RTB()->SelCharOffset(), 36 * 6);
}

TEST(ToolbarWindow, DescriptionsAreSaidInTheProgramsVoice)
{
    qm::speech::SpeechOutput out = qm::speech::SpeechOutput::create();
    qmtest::StartedApp app;
    app.speechEngine = out.engine.get();
    app.recordingSink = out.recordingSink.get();
    MainWindow& w = app.start();
    ASSERT_TRUE(w.state().FullH); // the first run's default
    QEvent enter(QEvent::Enter);
    // An Enter event on button 10 stands in for the mouse moving over it. With FullH on, the
    // description is spoken, Hhide is set and TipButton records the position.
    QApplication::sendEvent(w.Toolbar1()->button(10), &enter);
    EXPECT_TRUE(out.engine->isSpeaking());
    EXPECT_TRUE(w.state().Hhide);
    EXPECT_EQ(w.Toolbar1()->TipButton, 10);
    // A click stops the description first.
    QTest::mouseClick(w.Toolbar1()->button(11), Qt::LeftButton);
    EXPECT_FALSE(out.engine->isSpeaking());
}

// Pictures of the window for the documentation: QM_SCREENSHOT_DIR=<folder> writes them there.
TEST(ToolbarWindow, Screenshots)
{
    const QString dir = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QM_SCREENSHOT_DIR to write the window's pictures";
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.RTB()->setFocus();
    QTest::keyClicks(w.RTB(), "Dear Sam, my dog is called Biscuit. ");
    w.RTB()->Select(27, 7);
    QTest::mouseClick(w.Toolbar1()->button(10), Qt::LeftButton);
    w.RTB()->SetSelStart(w.RTB()->Text().size());
    for (QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        w.resize(size);
        ASSERT_EQ(w.size(), size);
        const QString file = QDir(dir).filePath(
            QStringLiteral("window-%1x%2.png").arg(size.width()).arg(size.height()));
        EXPECT_TRUE(w.grab().save(file)) << file.toStdString();
    }
    // The edit panel as the writer sees it, and with the teacher's rows open.
    w.resize(QSize(1280, 800));
    QTest::mouseClick(w.findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
    EXPECT_TRUE(w.grab().save(QDir(dir).filePath("edit-panel.png")));
    // The password file is written before starting again, so the new window has special features
    // whose cmdEdAd button can be clicked.
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", QString()));
    MainWindow& locked = app.start();
    locked.resize(QSize(1280, 800));
    QTest::mouseClick(locked.findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
    locked.specialFeatures()->cmdEdAd().click();
    EXPECT_TRUE(locked.grab().save(QDir(dir).filePath("edit-panel-teacher.png")));
}

} // namespace
