// The whole road of a misspelt word through the real window: typed, marked, searched, opened
// with a right click, and put right with a click on the intended word.
#include "assistant/pending_list.h"
#include "choices_app.h"

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using qm::platform::FileAnswer;
using qm::platform::RichTextControl;

using namespace qmtest;

namespace {

// Returns true at once when the checker is idle; otherwise waits up to 60 seconds for
// searchesFinished and reports whether it came. Testing searching() first matters, because a spy
// made after the signal has already fired would sit out the whole timeout and fail.
bool waitForSearches(ChoicesApp& a)
{
    qm::assistant::SpellChecker& checker = a.assistant->checker();
    if (!checker.searching())
        return true;
    QSignalSpy finished(&checker, &qm::assistant::SpellChecker::searchesFinished);
    return finished.wait(60000);
}

// Right-clicks inside the word and clicks the slot of the intended word, turning pages as
// needed. False when the word is not among the candidates.
bool choose(ChoicesApp& a, const QString& mistake, const QString& intended)
{
    // Searches whole words only, from position 0 to the end (-1), so "sed" cannot match inside a
    // longer word; a negative position means the word is gone and choose fails.
    const int at = a.rtb().Find(mistake, 0, -1, RichTextControl::FindWholeWord);
    if (at < 0)
        return false;
    // Clicking two characters in puts the click inside the word rather than on its edge; for
    // "skool" found at 10 the right click lands at 12.
    a.click(at + 2, Qt::RightButton);
    if (!a.panel().isUp())
        return false;
    // Each page shows slots 1 to 5, and the word behind slot k is read at k plus INDXST, the
    // panel's running offset into its candidates; at most 20 pages are tried before giving up.
    for (int page = 0; page < 20; ++page) {
        for (int k = 1; k <= 5; ++k) {
            // A slot can be missing, so its pointer is checked before its word is compared.
            if (a.slot(k) && a.panel().slotWord(k + a.state().INDXST) == intended) {
                ChoicesApp::click(a.slot(k));
                // The pick counts only if the panel has closed afterwards; a click that leaves it
                // up returns false.
                return !a.panel().isUp();
            }
        }
        // Slot 5 holds the more-words entry only when another page exists, so any other word there
        // means the candidates are used up without the intended word.
        if (a.panel().slotWord(5 + a.state().INDXST) != qm::assistant::kMoreSlot)
            return false;
        ChoicesApp::click(a.slot(5));
    }
    return false;
}

} // namespace

TEST(EndToEnd, TypedMistakesAreMarkedAndPutRightFromTheirSuggestions)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    // Filling the clipboard first lets the last check show that three corrections leave its
    // content as it was.
    QApplication::clipboard()->setText(QStringLiteral("clipboard before"));
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("I went to skool and sed helo "));
    ASSERT_TRUE(waitForSearches(a));
    EXPECT_EQ(a.text(), QStringLiteral("I went to skool and sed helo "));
    for (const char* w : {"skool", "sed", "helo"}) {
        const int at = a.rtb().Find(QString::fromLatin1(w), 0, -1, RichTextControl::FindWholeWord);
        EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at))) << w;
    }

    const std::pair<const char*, const char*> corrections[] = {
        {"skool", "school"}, {"sed", "said"}, {"helo", "hello"}};
    for (const auto& [mistake, intended] : corrections) {
        EXPECT_TRUE(choose(a, QString::fromLatin1(mistake), QString::fromLatin1(intended)))
            << mistake << " in " << a.state().Text1.toStdString();
    }
    EXPECT_EQ(a.text(), QStringLiteral("I went to school and said hello "));
    // Every character is checked back to black with no underline, so none of the marking survives
    // the corrections.
    for (int i = 0; i < a.text().size(); ++i) {
        EXPECT_EQ(a.colourOf(i), QColor(Qt::black)) << i;
        EXPECT_FALSE(a.formatOf(i).fontUnderline()) << i;
    }
    // With nothing pending the list is the lone asterisk and the total is zero.
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    EXPECT_EQ(a.state().WordTot, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clipboard before"));
}

TEST(EndToEnd, AKeyClosesThePanelWithoutChangingTheWordAndEscapeLeavesIt)
{
    ChoicesApp a;
    ASSERT_NE(a.assistant, nullptr);
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("we went to skool today "));
    ASSERT_TRUE(waitForSearches(a));
    const int at = a.rtb().Find(QStringLiteral("skool"), 0);
    a.click(at + 2, Qt::RightButton);
    ASSERT_TRUE(a.panel().isUp());

    // An ordinary key, here X, closes the panel but neither changes the word nor clears its
    // mistake marking.
    QTest::keyClick(&a.rtb(), Qt::Key_X);
    EXPECT_FALSE(a.panel().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we went to skool today "));
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at)));

    // Escape instead runs the choices: with adding off the word is left for later.
    a.click(at + 2, Qt::RightButton);
    ASSERT_TRUE(a.panel().isUp());
    QTest::keyClick(&a.rtb(), Qt::Key_Escape);
    EXPECT_FALSE(a.panel().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we went to skool today "));
    // Pure blue is the left-for-later colour, and the word also leaves the pending list, which
    // falls back to the lone asterisk.
    EXPECT_EQ(a.colourOf(at), QColor(0, 0, 255));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
}

TEST(EndToEnd, AClickInTheTextWhileThePanelIsUpLeavesTheMistakeAlone)
{
    ChoicesApp a;
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("the skool bus "));
    ASSERT_TRUE(waitForSearches(a));
    const int at = a.rtb().Find(QStringLiteral("skool"), 0, -1, RichTextControl::FindWholeWord);
    a.click(at + 2, Qt::RightButton);
    ASSERT_TRUE(a.panel().isUp());
    const QString pending = a.state().Text1;
    // A left click at position 1, inside "the", must not close the panel or touch the pending
    // list; the caret stays at kStart.
    a.click(1, Qt::LeftButton);
    EXPECT_TRUE(a.panel().isUp());
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at)));
    EXPECT_FALSE(a.assistant->checker().searching());
    EXPECT_EQ(a.state().Text1, pending);
    EXPECT_EQ(a.rtb().SelStart(), a.state().kStart);
}

TEST(EndToEnd, ARightClickAtTheFirstLetterOpensTheWordsSuggestions)
{
    ChoicesApp a;
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("the skool bus "));
    ASSERT_TRUE(waitForSearches(a));
    const int at = a.rtb().Find(QStringLiteral("skool"), 0, -1, RichTextControl::FindWholeWord);
    // Offset 0 is the edge case next to choose's two-character offset: a click on the first letter
    // must still count as inside the word.
    a.click(at, Qt::RightButton);
    EXPECT_TRUE(a.panel().isUp());
    EXPECT_FALSE(a.assistant->checker().searching());
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at)));
}

TEST(EndToEnd, CorrectingTheLastMistakeWhileTheNextIsSearchedKeepsTheNext)
{
    ChoicesApp a;
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("the skool bus "));
    ASSERT_TRUE(waitForSearches(a));
    QTest::keyClicks(&a.rtb(), QStringLiteral("sed "));
    // The space after "sed" starts its search; asserting it is still running ensures the
    // correction below happens during that search.
    ASSERT_TRUE(a.assistant->checker().searching());
    // "skool" is the only pending mistake; it is put right while "sed" is being searched.
    ASSERT_TRUE(choose(a, QStringLiteral("skool"), QStringLiteral("school")));
    ASSERT_TRUE(waitForSearches(a));
    EXPECT_EQ(a.text(), QStringLiteral("the school bus sed "));
    const int at = static_cast<int>(a.text().indexOf(QStringLiteral("sed")));
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at)));
    // After "skool" is put right the list must start with the new "sed" entry, and the total must
    // count just that one.
    EXPECT_TRUE(a.state().Text1.startsWith(QStringLiteral("*sed "))) << a.state().Text1.toStdString();
    EXPECT_EQ(a.state().WordTot, 1);
    EXPECT_TRUE(choose(a, QStringLiteral("sed"), QStringLiteral("said")));
    EXPECT_EQ(a.text(), QStringLiteral("the school bus said "));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    EXPECT_EQ(a.state().WordTot, 0);
}

TEST(EndToEnd, TheCheckerStartsAfreshWhenTheDocumentIsReloadedOrReplaced)
{
    enum class Path { SecondEscape, New, Open };
    const std::pair<Path, const char*> paths[] = {
        {Path::SecondEscape, "second Escape"}, {Path::New, "New"}, {Path::Open, "Open"}};
    for (const auto& [path, name] : paths) {
        ChoicesApp a;
        a.rtb().setFocus();
        QTest::keyClicks(&a.rtb(), QStringLiteral("the skool bus "));
        ASSERT_TRUE(waitForSearches(a)) << name;
        // A word being searched, and as many mistakes found as the checker takes.
        QTest::keyClicks(&a.rtb(), QStringLiteral("helo "));
        ASSERT_TRUE(a.assistant->checker().searching()) << name;
        // Raising both counters to 100 fills the checker up, so the next mistake typed brings the
        // "Too many mistakes" message instead of a new entry.
        a.state().WordTot = 100;
        a.state().WordNum = 100;
        QTest::keyClicks(&a.rtb(), QStringLiteral("wrod "));
        ASSERT_EQ(a.app.dialogs.messageTexts(), QStringList{QStringLiteral("Too many mistakes - Please correct some!")})
            << name;
        a.app.dialogs.clearShown();

        switch (path) {
        case Path::SecondEscape: // the stop has set the cancel flag: this Escape reloads
            QTest::keyClick(&a.rtb(), Qt::Key_Escape);
            // The reload keeps the typed text, so only the checker's state is expected to start
            // over.
            EXPECT_TRUE(a.text().startsWith(QStringLiteral("the skool bus helo wrod"))) << name;
            break;
        case Path::New:
            // Clearing Change lets New and Open go ahead without a save question, for which no
            // answer is queued.
            a.state().Change = false;
            a.window->findChild<QToolButton*>(QStringLiteral("cmdNew"))->click();
            EXPECT_EQ(a.text(), QString()) << name;
            break;
        case Path::Open: {
            const QString story = a.app.home.path() + QStringLiteral("/story.txt");
            QFile f(story);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("A story.\n");
            f.close();
            a.app.dialogs.queueFile(FileAnswer{story, 2, QString()});
            a.state().Change = false;
            a.window->findChild<QToolButton*>(QStringLiteral("cmdOpen"))->click();
            EXPECT_TRUE(a.text().startsWith(QStringLiteral("A story."))) << name;
            break;
        }
        }
        // Each of the three paths must leave no search running before new typing begins.
        EXPECT_FALSE(a.assistant->checker().searching()) << name;

        // New mistakes are found and opened as before.
        a.rtb().SetSelStart(static_cast<int>(a.text().size()));
        a.rtb().setFocus();
        QTest::keyClicks(&a.rtb(), QStringLiteral(" the frend ran "));
        ASSERT_TRUE(waitForSearches(a)) << name;
        EXPECT_TRUE(a.app.dialogs.messageTexts().isEmpty()) << name;
        const int at = static_cast<int>(a.text().lastIndexOf(QStringLiteral("frend")));
        EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(at))) << name;
        EXPECT_TRUE(a.state().Text1.startsWith(QStringLiteral("*frend "))) << name << a.state().Text1.toStdString();
        // Exactly two asterisks mean the list holds "frend" alone: no entry for skool, helo or
        // wrod survives the reset.
        EXPECT_EQ(a.state().Text1.count(u'*'), 2) << name << a.state().Text1.toStdString();
        EXPECT_EQ(a.state().WordTot, 1) << name;
        // Both counters back at 1 show the 100s set above were dropped rather than carried on.
        EXPECT_EQ(a.state().WordNum, 1) << name;
        a.click(at + 1, Qt::RightButton);
        EXPECT_TRUE(a.panel().isUp()) << name;
    }
}
