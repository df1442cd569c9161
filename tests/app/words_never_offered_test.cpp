// Words never offered, through the real window: the shipped list read at start, the teacher's
// "Grown-up words" row, and the suggestions panel, What Now?'s deep search and the homophone
// panel leaving the listed words out while it says "never offered".
#include "assistant/homophone_panel.h"
#include "assistant/pending_list.h"
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "spelling/never_suggest.h"
#include "choices_app.h"

#include <QPushButton>

#include <gtest/gtest.h>

using qm::platform::RichTextControl;

using namespace qmtest;

namespace {

// Every word the open panel holds, over all its pages, without "More" and "What now?".
QStringList panelWords(ChoicesApp& a)
{
    QStringList words;
    for (int i = 1; !a.panel().slotWord(i).isEmpty(); ++i) {
        const QString w = a.panel().slotWord(i);
        if (w != qm::assistant::kMoreSlot && w != qm::assistant::kWhatNowSlot)
            words << w;
    }
    return words;
}

// "xzxz" typed in a new document and its panel opened with a right click.
QStringList typedAndOpened(ChoicesApp& a)
{
    a.reset();
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("we xzxz now "));
    EXPECT_TRUE(a.waitForSearches());
    const int at = a.rtb().Find(QStringLiteral("xzxz"), 0, -1, RichTextControl::FindWholeWord);
    a.click(at + 2, Qt::RightButton);
    EXPECT_TRUE(a.panel().isUp());
    return panelWords(a);
}

const QStringList kNeverOffered = {QStringLiteral("sex"), QStringLiteral("sexy"),
                                   QStringLiteral("sexes")};

bool holdsAny(const QStringList& words, const QStringList& of)
{
    return std::any_of(of.begin(), of.end(),
                       [&words](const QString& w) { return words.contains(w); });
}

} // namespace

TEST(WordsNeverOffered, TheSuggestionsPanelLeavesThemOutUnlessGrownUpWordsAreOffered)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    ASSERT_NE(a.state().neverSuggest, nullptr);
    EXPECT_GE(a.state().neverSuggest->size(), 300u); // the shipped list, read at start
    EXPECT_FALSE(a.state().Adult);                   // a new writer is never offered them
    const QStringList child = typedAndOpened(a);
    EXPECT_TRUE(child.contains(QStringLiteral("six"))) << child.join(' ').toStdString();
    EXPECT_FALSE(holdsAny(child, kNeverOffered)) << child.join(' ').toStdString();
    // Left out before the short list is cut: it still offers a whole first page.
    EXPECT_GE(child.size(), 4) << child.join(' ').toStdString();
    EXPECT_FALSE(holdsAny(QStringList{a.state().Text1}, {QStringLiteral(" sex ")}));

    a.state().Adult = true;
    const QStringList grownUp = typedAndOpened(a);
    EXPECT_TRUE(grownUp.contains(QStringLiteral("sex"))) << grownUp.join(' ').toStdString();
    EXPECT_EQ(grownUp.value(0), child.value(0));
}

TEST(WordsNeverOffered, WhatNowsDeepSearchLeavesThemOutUnlessGrownUpWordsAreOffered)
{
    ChoicesApp a;
    for (const bool adult : {false, true}) {
        SCOPED_TRACE(adult ? "offered" : "never offered");
        a.state().Adult = adult;
        a.reset();
        a.setText(QStringLiteral("we xzxz now"));
        a.mistake(QStringLiteral("xzxz"), {QStringLiteral("zax")});
        a.openPanel(QStringLiteral("xzxz"));
        ASSERT_TRUE(a.panel().isUp());
        ChoicesApp::click(a.slot(2)); // "What now?"
        ASSERT_TRUE(a.whatNow().isUp());
        ChoicesApp::click(a.whatNow().choice(QStringLiteral("labLkLevel"))); // "Deep search"
        ASSERT_TRUE(a.panel().isUp());
        const QStringList words = panelWords(a);
        EXPECT_TRUE(words.contains(QStringLiteral("six"))) << words.join(' ').toStdString();
        EXPECT_EQ(holdsAny(words, kNeverOffered), adult) << words.join(' ').toStdString();
    }
}

// A word whose every candidate is never offered: "nothing found" and "What now?" at once.
TEST(WordsNeverOffered, AListWithNothingLeftOffersWhatNowAtOnce)
{
    ChoicesApp a;
    // The search's own list, whole: with best guess first, the short list is cut after the
    // filter and would fill up again from further down the ranking.
    a.state().BestGuess = false;
    a.state().Adult = true;
    const QStringList all = typedAndOpened(a);
    ASSERT_FALSE(all.isEmpty());
    a.state().neverSuggest = std::make_shared<const qm::spelling::NeverSuggest>(
        qm::spelling::NeverSuggest::parse(all.join(u'\n').toStdString()));
    a.state().Adult = false;
    EXPECT_EQ(typedAndOpened(a), QStringList{qm::assistant::kNothingFoundSlot});
    EXPECT_EQ(a.panel().slotWord(2), qm::assistant::kWhatNowSlot);
    ChoicesApp::click(a.slot(2));
    EXPECT_TRUE(a.whatNow().isUp());
}

TEST(WordsNeverOffered, TheHomophonePanelLeavesThemOutUnlessGrownUpWordsAreOffered)
{
    ChoicesApp a;
    qm::assistant::HomophonePanel& homophones = a.choices().homophones();
    for (const bool adult : {true, false}) {
        SCOPED_TRACE(adult ? "offered" : "never offered");
        a.reset();
        a.state().Homo = true;
        a.state().Adult = adult;
        a.rtb().setFocus();
        QTest::keyClicks(&a.rtb(), QStringLiteral("the dam "));
        ASSERT_TRUE(a.waitForSearches());
        QStringList shown;
        for (int i = 1; i <= homophones.SlotCount(); ++i)
            shown << homophones.slotWord(i);
        if (adult) {
            EXPECT_TRUE(homophones.isUp());
            EXPECT_TRUE(shown.contains(QStringLiteral("damn"))) << shown.join(' ').toStdString();
        } else {
            // "dam" has no other sound-alike to show: no panel.
            EXPECT_FALSE(shown.contains(QStringLiteral("damn"))) << shown.join(' ').toStdString();
            EXPECT_FALSE(homophones.isUp());
        }
        homophones.ClearPanel();
    }
    // Typed exactly, the word is still accepted: it is not marked as a mistake.
    a.reset();
    a.state().Homo = false;
    QTest::keyClicks(&a.rtb(), QStringLiteral("sex damn "));
    ASSERT_TRUE(a.waitForSearches());
    EXPECT_FALSE(qm::assistant::isFoundMistakeWord(a.formatOf(1)));
    EXPECT_FALSE(qm::assistant::isFoundMistakeWord(a.formatOf(5)));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
}

// The teacher's row: behind the password, "never offered" for a new writer, kept as left.
TEST(WordsNeverOffered, TheTeachersRowSwitchesGrownUpWordsAndIsKept)
{
    StartedApp app;
    app.start(); // the first run makes the folders
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", QString()));
    qm::app::MainWindow& first = app.start();
    ASSERT_NE(first.spellingChoices(), nullptr);
    qm::assistant::SlotLabel& row = first.spellingChoices()->labAdult();
    first.fraEdit()->show();
    EXPECT_FALSE(row.isVisible());
    first.specialFeatures()->cmdEdAd().click();
    EXPECT_TRUE(row.isVisible());
    EXPECT_TRUE(first.fraEdit()->isAncestorOf(&row));
    EXPECT_EQ(row.frameShape(), first.spellingChoices()->labBestGuess().frameShape());
    EXPECT_EQ(row.text(), QStringLiteral("Grown-up words - never offered"));
    EXPECT_FALSE(first.state().Adult);
    QTest::mouseClick(&row, Qt::LeftButton);
    EXPECT_EQ(row.text(), QStringLiteral("Grown-up words - offered"));
    EXPECT_TRUE(first.state().Adult);
    EXPECT_EQ(app.setting("Adult"), "True");

    qm::app::MainWindow& again = app.start();
    EXPECT_TRUE(again.state().Adult);
    again.fraEdit()->show();
    again.specialFeatures()->cmdEdAd().click();
    qm::assistant::SlotLabel& kept = again.spellingChoices()->labAdult();
    EXPECT_EQ(kept.text(), QStringLiteral("Grown-up words - offered"));
    QTest::mouseClick(&kept, Qt::LeftButton);
    EXPECT_EQ(kept.text(), QStringLiteral("Grown-up words - never offered"));
    EXPECT_EQ(app.setting("Adult"), "False");
}
