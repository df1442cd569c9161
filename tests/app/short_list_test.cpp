// The suggestions as a child meets them, through the real window and the real search: a short
// list with "What now?" on its last page, at most three pages away, or one key away from the
// first; a picture with its word under it.
#include "assistant/pending_list.h"
#include "choices_app.h"

#include <QLabel>

#include <gtest/gtest.h>

using qm::platform::RichTextControl;

using namespace qmtest;

namespace {

// `word` typed in a new document after "we go to", and its panel opened with a right click.
void typeAndOpen(ChoicesApp& a, const QString& word)
{
    a.reset();
    a.state().BestGuess = true;
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("we go to ") + word + QStringLiteral(" now "));
    ASSERT_TRUE(a.waitForSearches());
    const int at = a.rtb().Find(word, 0, -1, RichTextControl::FindWholeWord);
    ASSERT_GE(at, 0);
    a.click(at + 2, Qt::RightButton);
    ASSERT_TRUE(a.panel().isUp());
}

// The page (from 1) whose slots hold "What now?", clicking "More" until it shows; 0: never.
int pageOfWhatNow(ChoicesApp& a)
{
    for (int page = 1; page <= 20 && a.panel().isUp(); ++page) {
        for (int k = 1; k <= 5; ++k) {
            if (a.panel().slotWord(k + a.state().INDXST) == qm::assistant::kWhatNowSlot)
                return page;
        }
        if (a.panel().slotWord(5 + a.state().INDXST) != qm::assistant::kMoreSlot)
            return 0;
        ChoicesApp::click(a.slot(5));
    }
    return 0;
}

} // namespace

TEST(ShortList, WhatNowIsWithinThreePagesAndOneKeyFromTheFirst)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    for (const char* word : {"skool", "ise", "becos", "frend"}) {
        SCOPED_TRACE(word);
        typeAndOpen(a, QString::fromLatin1(word));
        const int page = pageOfWhatNow(a);
        EXPECT_GE(page, 1);
        EXPECT_LE(page, 3);

        typeAndOpen(a, QString::fromLatin1(word));
        QTest::keyClick(&a.rtb(), Qt::Key_Question);
        EXPECT_FALSE(a.panel().isUp());
        EXPECT_TRUE(a.whatNow().isUp());
    }
}

// "school" has a picture: the slot shows it, and the word itself under it.
TEST(ShortList, APictureSlotShowsItsWord)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    typeAndOpen(a, QStringLiteral("skool"));
    int k = 1;
    while (k <= 5 && a.panel().slotWord(k) != QStringLiteral("school"))
        ++k;
    ASSERT_LE(k, 5) << "school is on the first page";
    ASSERT_NE(a.slot(k), nullptr);
    EXPECT_FALSE(a.slot(k)->pixmap().isNull());
    QLabel* under = a.panel().wordUnderPicture(k);
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->isVisible());
    EXPECT_EQ(under->text(), QStringLiteral("school"));
}
