// Undo in the whole window, with the checker marking words as they are typed: the marks are
// no steps of their own, so one Undo takes back the last word whatever the checker did to it.
#include "assistant/marking_styles.h"
#include "choices_app.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using qm::platform::RichTextControl;

using namespace qmtest;

namespace {

// Runs what is queued (a marking step passes the Undo on to the step below) until no more is.
void runQueued()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

TEST(KeyboardUndo, OneUndoTakesBackTheLastWordWithItsMarks)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("I went to skool "));
    if (a.checker().searching()) {
        QSignalSpy finished(&a.checker(), &qm::assistant::SpellChecker::searchesFinished);
        ASSERT_TRUE(finished.wait(60000));
    }
    const int at = a.rtb().Find(QStringLiteral("skool"), 0);
    ASSERT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at)));

    const QStringList after{QStringLiteral("I went to "), QStringLiteral("I went "),
                            QStringLiteral("I ")};
    for (const QString& text : after) {
        QTest::keyClick(&a.rtb(), Qt::Key_Z, Qt::ControlModifier);
        runQueued();
        EXPECT_EQ(a.text(), text);
    }
}

TEST(KeyboardUndo, ACorrectionIsAStepOfItsOwn)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    a.setText(QStringLiteral("my skool bag"));
    a.mistake(QStringLiteral("skool"), {QStringLiteral("school")});
    a.openPanel(QStringLiteral("skool"));
    ASSERT_TRUE(a.panel().isUp());
    ChoicesApp::click(a.slot(1));
    ASSERT_EQ(a.text(), QStringLiteral("my school bag"));
    a.rtb().SetSelStart(a.text().size());
    QTest::keyClicks(&a.rtb(), QStringLiteral(" now"));

    const QStringList after{QStringLiteral("my school bag"), QStringLiteral("my skool bag")};
    for (const QString& text : after) {
        QTest::keyClick(&a.rtb(), Qt::Key_Z, Qt::ControlModifier);
        runQueued();
        EXPECT_EQ(a.text(), text);
    }
}

} // namespace
