// Spell check all: the pass over the document or the selection, Escape, the review of the
// mistakes found, and the words accepted during the pass forgotten at its end.
#include "assistant/apply_correction.h"
#include "assistant/check_all.h"
#include "assistant/marking_styles.h"
#include "assistant_rig.h"
#include "platform/rich_text/rich_text_control.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qmtest;
using namespace qm::assistant;
using qm::platform::RichTextControl;

namespace {

struct Pass {
    explicit Pass(CheckerRig& rig)
        : a(rig),
          all(CheckAllParts{
              rig.state(), rig.state(), rig.rtb(), rig.checker(), rig.panels(), nullptr, {}})
    {
        QObject::connect(&rig.checker(), &SpellChecker::wordSearchStarted,
                         [this](const QString& w) { searched << w; });
        QObject::connect(&all, &CheckAll::reviewing, [this](const QString& w) { reviewed << w; });
    }
    // Runs the pass and its review from the event loop until they are over.
    bool run()
    {
        QSignalSpy done(&all, &CheckAll::finished);
        all.Click();
        return !done.isEmpty() || done.wait(60000);
    }

    CheckerRig& a;
    CheckAll all;
    QStringList searched;
    QStringList reviewed;
};

} // namespace

TEST(CheckAll, SearchesARepeatedMistakeOnceAndReviewsItOnce)
{
    CheckerRig a;
    a.setText(QStringLiteral("teh cat, teh dog. The end teh teh"));
    a.state().DicTmp.append("kept");
    Pass p(a);
    ASSERT_TRUE(p.run());

    EXPECT_EQ(p.searched, QStringList{QStringLiteral("teh")});
    EXPECT_EQ(p.reviewed, QStringList{QStringLiteral("teh")});
    EXPECT_EQ(a.panels().suggestionsShown, 1);
    // The first copy waits with its candidates; the later ones were not searched again.
    EXPECT_TRUE(isFoundMistakeWord(a.formatOf(0)));
    for (int at : {9, 26, 30})
        EXPECT_TRUE(isLeftForLater(a.formatOf(at))) << at;
    EXPECT_EQ(a.text(), QStringLiteral("teh cat, teh dog. The end teh teh"));
    EXPECT_EQ(a.dialogs().messageTexts().value(0),
              QStringLiteral("Click OK to start.\nPress Esc to cancel check."));
    // After the pass: the words accepted during it are forgotten, the list is empty again.
    EXPECT_TRUE(a.state().DicTmp.find("kept").has_value());
    EXPECT_FALSE(a.state().DicTmp.find("teh").has_value());
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    EXPECT_FALSE(a.state().Awl);
    EXPECT_FALSE(a.state().Check);
    EXPECT_FALSE(a.state().CancelCheck);
    EXPECT_TRUE(a.rtb().isEnabled());
    EXPECT_FALSE(p.all.running());
}

TEST(CheckAll, ChecksOnlyTheSelection)
{
    CheckerRig a;
    a.setText(QStringLiteral("teh cat wrold dog"));
    a.rtb().Select(8, 9); // "wrold dog"
    Pass p(a);
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.searched, QStringList{QStringLiteral("wrold")});
    EXPECT_EQ(a.colourOf(0), QColor(Qt::black));
    EXPECT_EQ(a.dialogs().messageTexts().value(0),
              QStringLiteral(
                  "Checking SELECTED text only\nClick OK to start.\nPress Esc to cancel check."));
}

TEST(CheckAll, EscapeStopsThePassAndTheReviewKeepsTheCorrections)
{
    CheckerRig a;
    const QString text = QStringLiteral("teh cat wrold dog hte end");
    a.setText(text);
    Pass p(a);
    // Escape as soon as the first search begins: no later word is taken.
    QObject::connect(&a.checker(), &SpellChecker::wordSearchStarted, &p.all, [&a] {
        RichTextControl::KeyEvent e{Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), false,
                                    false};
        emit a.rtb().keyDown(e);
    });
    // The review's choice: the first candidate search's word is put right.
    QObject::connect(&p.all, &CheckAll::reviewing, [&a](const QString&) {
        QString with = QStringLiteral("the");
        a.choices().corrections().ApplyCorrection(with, true, false, true);
    });
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.searched, QStringList{QStringLiteral("teh")});
    EXPECT_EQ(p.reviewed, QStringList{QStringLiteral("teh")});
    EXPECT_EQ(a.text(), QStringLiteral("the cat wrold dog hte end"));
    EXPECT_EQ(a.colourOf(8), QColor(Qt::black)); // wrold was never reached
    EXPECT_FALSE(a.state().CancelCheck);
    EXPECT_TRUE(a.rtb().isEnabled());
}

TEST(CheckAll, EmptyDocumentAndARefusedRecheck)
{
    CheckerRig a;
    Pass p(a);
    ASSERT_TRUE(p.run());
    EXPECT_TRUE(p.searched.isEmpty());
    EXPECT_TRUE(a.rtb().isEnabled());

    // After the too-many-mistakes stop the flag stays set until the mistakes are corrected.
    a.setText(QStringLiteral("teh"));
    a.state().CancelCheck = true;
    a.dialogs().clearShown();
    QSignalSpy done(&p.all, &CheckAll::finished);
    p.all.Click();
    EXPECT_EQ(a.dialogs().messageTexts(),
              QStringList{QStringLiteral("Please correct all your mistakes before rechecking.")});
    EXPECT_FALSE(p.all.running());
    EXPECT_TRUE(p.searched.isEmpty());
}

TEST(CheckAll, TheHundredthMistakeStopsThePassWithoutAReview)
{
    CheckerRig a;
    a.setText(QStringLiteral("teh cat wrold dog hte"));
    a.state().WordTot = 99; // 99 mistakes wait already
    Pass p(a);
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.searched, QStringList{QStringLiteral("teh")});
    EXPECT_TRUE(p.reviewed.isEmpty());
    EXPECT_TRUE(a.dialogs().messageTexts().contains(
        QStringLiteral("Too many mistakes - Please correct some!")));
    // The words found stay pending, and a new pass is refused until they are corrected.
    EXPECT_TRUE(a.state().Text1.startsWith(QStringLiteral("*teh ")));
    EXPECT_TRUE(a.state().CancelCheck);
    EXPECT_FALSE(a.state().Check);
    EXPECT_TRUE(a.rtb().isEnabled());
    a.dialogs().clearShown();
    p.all.Click();
    EXPECT_EQ(a.dialogs().messageTexts(),
              QStringList{QStringLiteral("Please correct all your mistakes before rechecking.")});
}
