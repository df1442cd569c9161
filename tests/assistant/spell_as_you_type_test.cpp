// Spell-as-you-type on the assistant rig: keys and clicks go to the document control, the
// searches run on their worker thread, and the tests wait for their completion signals.
#include "assistant_rig.h"

#include "assistant/key_codes.h"
#include "assistant/marking_styles.h"
#include "assistant/word_queues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using qmtest::CheckerRig;
using namespace qm::assistant;

namespace {

// True only when every character from "from" up to from + length carries the being-checked
// marking; a length of zero gives true.
bool beingChecked(CheckerRig& w, int from, int length)
{
    for (int i = from; i < from + length; ++i)
        if (!isBeingCheckedWord(w.formatOf(i)))
            return false;
    return true;
}

// True only when every character in the range carries the found-mistake marking.
bool foundMistake(CheckerRig& w, int from, int length)
{
    for (int i = from; i < from + length; ++i)
        if (!isFoundMistakeWord(w.formatOf(i)))
            return false;
    return true;
}

// Plain means black, not underlined and not struck out. Each of the marking styles tested here
// fails at least one of these.
bool plain(CheckerRig& w, int from, int length)
{
    for (int i = from; i < from + length; ++i) {
        const QTextCharFormat f = w.formatOf(i);
        if (textColour(f) != QColor(Qt::black) || f.fontUnderline() || f.fontStrikeOut())
            return false;
    }
    return true;
}

} // namespace

TEST(SpellAsYouType, KnownWordAndSpaceIsCheckedAndLeftAlone)
{
    CheckerRig w;
    w.type("cat ");
    EXPECT_EQ(w.text(), "cat ");
    // FStart and FFin are counted from one. The c at position 0 gives FStart 1, and the space at
    // position 3 gives FFin 4.
    EXPECT_EQ(w.state().FStart, 1);
    EXPECT_EQ(w.state().FFin, 4);
    EXPECT_TRUE(plain(w, 0, 4));
    EXPECT_FALSE(w.checker().searching());
    EXPECT_EQ(w.state().WordTot, 0);
    // With no mistakes pending, Text1 is a single asterisk.
    EXPECT_EQ(w.state().Text1, "*");
}

TEST(SpellAsYouType, UnknownWordIsMarkedAtOnceThenFoundWithItsSuggestions)
{
    CheckerRig w;
    w.type("teh ");
    // Before the search comes back: being checked, queued, busy.
    EXPECT_TRUE(beingChecked(w, 0, 3));
    EXPECT_TRUE(plain(w, 3, 1));
    EXPECT_TRUE(w.state().Busy);
    // While busy, RedEnd 4 lies just past the word and its space; it bounds where the caret may
    // go.
    EXPECT_EQ(w.state().RedEnd, 4);
    // MistakeList is indexed from one, and WordNum and WordTot each count this first mistake.
    EXPECT_EQ(w.state().MistakeList[1], "teh");
    EXPECT_EQ(w.state().WordNum, 1);
    EXPECT_EQ(w.state().WordTot, 1);

    // waitForSearches returns true once the worker's completion signals have arrived.
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 0, 3));
    EXPECT_FALSE(w.state().Busy);
    // RedEnd drops back to 0 once no search is running, so the caret is free again.
    EXPECT_EQ(w.state().RedEnd, 0);
    EXPECT_EQ(w.state().WordCount, 0);
    // Text1 gains a "*teh " entry followed by its suggestions, "the" among them, and still ends
    // with an asterisk.
    EXPECT_TRUE(w.state().Text1.startsWith("*teh ")) << w.state().Text1.toStdString();
    EXPECT_TRUE(w.state().Text1.contains(" the ")) << w.state().Text1.toStdString();
    EXPECT_TRUE(w.state().Text1.endsWith("*"));
    // Typing goes on in the ordinary style.
    w.type("dog ");
    EXPECT_EQ(w.text(), "teh dog ");
    EXPECT_TRUE(plain(w, 4, 4));
}

TEST(SpellAsYouType, WordFoundWhileASearchRunsIsSearchedAfterIt)
{
    CheckerRig w;
    QSignalSpy searched(&w.checker(), &SpellChecker::wordSearched);
    QSignalSpy started(&w.checker(), &SpellChecker::wordSearchStarted);
    w.type("teh wrod ");
    // Only one search starts while the first is still running; the second word is not searched
    // yet.
    EXPECT_EQ(started.count(), 1); // one search at a time
    // The first search cannot have come back yet: the second word waits in the late queue.
    EXPECT_TRUE(beingChecked(w, 0, 3));
    EXPECT_TRUE(beingChecked(w, 4, 4));
    // WKCount counts the late queue, and LateQueue is indexed from one.
    EXPECT_EQ(w.state().WKCount, 1);
    EXPECT_EQ(w.state().LateQueue[1], "wrod");
    EXPECT_EQ(w.state().WTCount, 1);

    ASSERT_TRUE(w.waitForSearches());
    // Both searches report back, in the order the words were typed, and the late word gets its own
    // search start.
    ASSERT_EQ(searched.count(), 2);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(searched.at(0).at(0).toString(), "teh");
    EXPECT_EQ(searched.at(1).at(0).toString(), "wrod");
    EXPECT_TRUE(foundMistake(w, 0, 3));
    EXPECT_TRUE(foundMistake(w, 4, 4));
    EXPECT_EQ(w.state().WKCount, 0);
    EXPECT_EQ(w.state().WordTot, 2);
    EXPECT_EQ(w.state().WordNum, 2);
    EXPECT_EQ(w.state().MistakeList[2], "wrod");
    const QString pending = w.state().Text1;
    // The pending list keeps the entries in typing order.
    EXPECT_LT(pending.indexOf("*teh "), pending.indexOf("*wrod ")) << pending.toStdString();
}

TEST(SpellAsYouType, WordKeepsItsMarkWhenTextIsTypedBeforeItDuringTheSearch)
{
    CheckerRig w;
    w.type("dog teh ");
    ASSERT_TRUE(w.checker().searching());
    // The search runs while the writer edits earlier text.
    QTextCursor c(w.rtb().document());
    // Inserting two characters at the start moves "teh" from position 4 to 6. The result must land
    // on the moved word, not on the old offset.
    c.insertText("a ");
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_EQ(w.text(), "a dog teh ");
    EXPECT_TRUE(foundMistake(w, 6, 3));
    EXPECT_TRUE(plain(w, 0, 6));
}

TEST(SpellAsYouType, TypeDelayChecksTheLastWordOnlyAtTheEndOfTheText)
{
    CheckerRig w;
    w.type("cat teh");
    // The caret at 3 is not at the end of the text, so the delay check does nothing.
    w.setCaret(3);
    // The timer's handler is called directly, without waiting for the delay.
    w.triggers().TypeDelayElapsed();
    EXPECT_FALSE(w.checker().searching());
    EXPECT_TRUE(plain(w, 4, 3));

    // Position 7 is the end of "cat teh", so now the last word is checked.
    w.setCaret(7);
    w.triggers().TypeDelayElapsed();
    EXPECT_TRUE(beingChecked(w, 4, 3));
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 4, 3));
    EXPECT_EQ(w.text(), "cat teh");
}

TEST(SpellAsYouType, LoneIBecomesCapitalAndShowsTheEyeHomophones)
{
    CheckerRig w;
    w.type("it i ");
    EXPECT_EQ(w.text(), "it I ");
    // The lone "i" becomes "I", and the homophone panel lists "eye".
    EXPECT_EQ(w.panels().homophones, QStringList{"eye"});
    EXPECT_FALSE(w.state().spaceOn);
}

TEST(SpellAsYouType, ACapitalIKeepsTheColourOfTheTextAroundIt)
{
    const QColor red(200, 0, 0);
    struct Case {
        const char* name;
        bool homophoneHelp;
        bool clickAway; // the i is checked by a click into black text
    } cases[] = {
        {"I typed with homophone help on", true, false},
        {"i typed", false, false},
        {"i checked by a click elsewhere", false, true},
    };
    for (const Case& c : cases) {
        CheckerRig w;
        // Homo turns homophone help on or off for this case.
        w.state().Homo = c.homophoneHelp;
        {
            QTextCursor cur(w.rtb().document());
            cur.insertText("cat ");
            QTextCharFormat redText;
            redText.setForeground(red);
            cur.insertText("and ", redText);
        }
        // Position 8 is just after the red "and ", so new typing takes the red format.
        w.setCaret(8); // typing goes on in red
        if (c.clickAway) {
            w.type("i");
            // A click at 1 moves the caret into the black "cat", and leaving the "i" checks it.
            w.click(1);
        } else {
            w.type(c.homophoneHelp ? "I " : "i ");
        }
        EXPECT_EQ(w.text().left(9), "cat and I") << c.name;
        // Position 8 holds the capital I, which must stay red and not underlined.
        EXPECT_EQ(textColour(w.formatOf(8)), red) << c.name;
        EXPECT_FALSE(w.formatOf(8).fontUnderline()) << c.name;
    }
}

TEST(SpellAsYouType, WordsThatAreNeverChecked)
{
    // Cases: an apostrophe inside, a capital after the first letter, all capitals, and a digit at
    // the end or inside. None of these may be searched or marked.
    const char* const cases[] = {"can't ", "McDonald ", "NASA ", "abc1 ", "a1bc "};
    for (const char* typed : cases) {
        CheckerRig w;
        w.type(QString::fromLatin1(typed));
        EXPECT_FALSE(w.checker().searching()) << typed;
        EXPECT_TRUE(plain(w, 0, static_cast<int>(strlen(typed)))) << typed;
        EXPECT_EQ(w.state().WordTot, 0) << typed;
    }
}

TEST(SpellAsYouType, ApostrophesAtTheEndsAreStripped)
{
    CheckerRig w;
    w.type("'teh' ");
    // Both quotes are stripped, so the checked word is "teh" at positions 1 to 3, with FStart 2.
    EXPECT_EQ(w.state().FStart, 2);
    EXPECT_EQ(w.state().MistakeList[1], "teh");
    EXPECT_TRUE(beingChecked(w, 1, 3));
    EXPECT_FALSE(isBeingChecked(w.formatOf(0)));
    EXPECT_FALSE(isBeingChecked(w.formatOf(4)));
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 1, 3));
}

TEST(SpellAsYouType, KnownWordTypedIntoHandFixTextTurnsBlack)
{
    CheckerRig w;
    w.type("ca ");
    ASSERT_TRUE(w.waitForSearches());
    ASSERT_TRUE(foundMistake(w, 0, 2));
    // A left click on the found mistake turns it to hand-fix.
    w.click(1);
    EXPECT_TRUE(isHandFix(w.formatOf(0)));
    EXPECT_TRUE(isHandFix(w.formatOf(1)));
    EXPECT_TRUE(w.state().Rectify);
    // Each letter typed into it checks it again; "cat" is a word.
    w.setCaret(2);
    // One letter typed at the end of "ca" checks "cat" at once. It is known, so it turns plain
    // with no search.
    w.type("t");
    EXPECT_EQ(w.text(), "cat ");
    EXPECT_TRUE(plain(w, 0, 3));
    EXPECT_FALSE(w.checker().searching());
}

TEST(SpellAsYouType, UnknownWordTypedIntoHandFixTextStaysForTheWriter)
{
    CheckerRig w;
    w.type("ca ");
    ASSERT_TRUE(w.waitForSearches());
    w.click(1);
    w.setCaret(2);
    // "cax" is unknown, but inside hand-fix text it is not searched; it keeps the hand-fix
    // marking.
    w.type("x");
    EXPECT_EQ(w.text(), "cax ");
    EXPECT_TRUE(isHandFix(w.formatOf(2)));
    EXPECT_FALSE(w.checker().searching());
}

TEST(SpellAsYouType, KnownWordTypedIntoLeftForLaterTextTurnsBlack)
{
    CheckerRig w;
    {
        QTextCursor c(w.rtb().document());
        // Text inserted already in the left-for-later format, as if it had been set aside earlier.
        c.insertText("ca", leftForLaterFormat());
    }
    w.setCaret(2);
    w.type("t ");
    EXPECT_EQ(w.text(), "cat ");
    EXPECT_TRUE(plain(w, 0, 3));
}

TEST(SpellAsYouType, SentenceRuleCapitalisesTheWordAfterTheFullStopOnly)
{
    CheckerRig w;
    w.state().Sentence = true;
    // With Sentence on, only "then" after the full stop gets a capital; the leading "it" stays
    // small.
    w.type("it was the end. then ");
    EXPECT_EQ(w.text(), "it was the end. Then ");
    EXPECT_FALSE(w.state().DotIt);
}

TEST(SpellAsYouType, FoundMistakeCannotBeTypedOver)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    w.setCaret(2);
    // Typing inside a found mistake is refused and the text does not change.
    w.type("x");
    EXPECT_EQ(w.text(), "teh ");
    // Backspace just after it puts the caret in front of it and deletes nothing.
    w.setCaret(4);
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.text(), "teh ");
    EXPECT_EQ(w.rtb().SelStart(), 0);
}

// A selection starting in a found mistake but taking in more (Select All) is deleted or typed
// over like any other; one inside the mistake is not.
TEST(SpellAsYouType, ASelectionBeyondAFoundMistakeIsTheWritersToChange)
{
    struct Case {
        const char* what;
        int start, length;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"all, Delete", 0, 12, Qt::Key_Delete, ""},
        {"all, a letter", 0, 12, Qt::Key_X, "x"},
        {"the mistake and on, Backspace", 0, 6, Qt::Key_Backspace, "g dog "},
        {"inside the mistake, Delete", 0, 2, Qt::Key_Delete, "teh big dog "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckerRig w;
        w.type("teh big dog ");
        ASSERT_TRUE(w.waitForSearches());
        ASSERT_TRUE(foundMistake(w, 0, 3));
        w.rtb().SetSelStart(c.start);
        w.rtb().SetSelLength(c.length);
        w.key(c.key);
        EXPECT_EQ(w.text(), c.after);
    }
}

TEST(SpellAsYouType, LeftOneCharacterAtATimeChecksTheWordOnReachingItsStart)
{
    CheckerRig w;
    w.type("hello teh");
    // From the end at 9, the first Left lands at 8, still inside "teh", so nothing is checked.
    w.key(Qt::Key_Left);
    EXPECT_FALSE(w.checker().searching()); // one character within the word checks nothing
    w.key(Qt::Key_Left);
    w.key(Qt::Key_Left);
    EXPECT_EQ(w.rtb().SelStart(), 6);
    // The third press reaches 6, the start of "teh", which checks the word and keeps the caret
    // there.
    EXPECT_TRUE(beingChecked(w, 6, 3));
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 6, 3));
    EXPECT_EQ(w.rtb().SelStart(), 6);
}

TEST(SpellAsYouType, LeftAcrossASpaceByThreeCharactersChecksTheWordLeft)
{
    CheckerRig w;
    w.type("hello teh");
    // Left held down: three presses, one release, and the caret lands just after the space.
    for (int i = 0; i < 3; ++i) {
        // Every press after the first is flagged as auto-repeat, as a held key sends them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(&w.rtb(), &press);
    }
    // No check happens while the key repeats; the release is what checks the word.
    EXPECT_FALSE(w.checker().searching());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&w.rtb(), &release);
    ASSERT_EQ(w.rtb().SelStart(), 6);
    EXPECT_TRUE(beingChecked(w, 6, 3));
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 6, 3));
    EXPECT_TRUE(plain(w, 0, 6));
    EXPECT_EQ(w.rtb().SelStart(), 6);
}

TEST(SpellAsYouType, ShiftArrowSelectionIsNeverChecked)
{
    CheckerRig w;
    w.type("hello teh");
    // Moving with Shift held only extends a selection, so no word is checked.
    for (int i = 0; i < 4; ++i)
        w.key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(w.checker().searching());
}

TEST(SpellAsYouType, TypeDelayBelowThreeSecondsIsRaisedToThree)
{
    CheckerRig w;
    // queueInput supplies the answer to the next input box, here one second.
    w.dialogs().queueInput(QStringLiteral("1"));
    w.triggers().SetTypeDelay();
    ASSERT_EQ(w.dialogs().shown().size(), 1u);
    EXPECT_EQ(w.dialogs().shown()[0].input.title, "Type delay");
    EXPECT_EQ(w.dialogs().shown()[0].input.prompt, "Seconds from last key-press before check");
    // An answer of 1 is raised to 3 seconds: the timer runs at 3000 ms and "3" is saved as
    // TypeDly.
    EXPECT_EQ(w.Timer4().interval(), 3000);
    EXPECT_EQ(w.settings().ReadSetting("TypeDly").value_or(""), "3");

    w.dialogs().queueInput(QStringLiteral("7"));
    w.triggers().SetTypeDelay();
    EXPECT_EQ(w.Timer4().interval(), 7000);
    EXPECT_EQ(w.settings().ReadSetting("TypeDly").value_or(""), "7");

    w.dialogs().queueInput(QString()); // an empty answer changes nothing
    w.triggers().SetTypeDelay();
    EXPECT_EQ(w.Timer4().interval(), 7000);
}

TEST(SpellAsYouType, MistakeBeyondAHundredStopsWithTheMessage)
{
    CheckerRig w;
    // WordTot and WordNum at 100 stand for a hundred mistakes not yet dealt with.
    w.state().WordTot = 100; // a hundred mistakes not yet dealt with
    w.state().WordNum = 100;
    w.type("teh ");
    EXPECT_EQ(w.dialogs().messageTexts(), QStringList{"Too many mistakes - Please correct some!"});
    // The next unknown word shows the message, sets CancelCheck and starts no search; WordTot
    // stays at 100.
    EXPECT_TRUE(w.state().CancelCheck);
    EXPECT_FALSE(w.state().Busy);
    EXPECT_FALSE(w.checker().searching());
    EXPECT_EQ(w.state().WordTot, 100);
    EXPECT_TRUE(beingChecked(w, 0, 3)); // the word stays marked
    EXPECT_EQ(w.state().RedEnd, 0);     // and the caret may go anywhere
}

// Typing on past the limit: one box, then a beep for each word that goes unchecked and none
// for a known word, so no key goes to a box; once a word is checked below the limit again, the
// next time over it tells again.
TEST(SpellAsYouType, PastTheLimitTheMessageComesOnceAndTypingGoesOn)
{
    CheckerRig w;
    w.state().WordTot = 100;
    w.state().WordNum = 100;
    // Of these six words only "the" and "cat" are known; the others meet the limit.
    w.type("teh wrod the cat becuase freind ");
    EXPECT_EQ(w.dialogs().messageTexts(), QStringList{"Too many mistakes - Please correct some!"});
    EXPECT_EQ(w.text(), "teh wrod the cat becuase freind ");
    // The beep count of four and the single message show that typing went on without any further
    // boxes.
    EXPECT_EQ(w.panels().beeps, 4);
    EXPECT_TRUE(beingChecked(w, 4, 4));

    // Lowered to 98, the count lets "teh" be searched again, which resets the once-only message.
    // Raising it back to 100 makes "wrod" bring a second message.
    w.state().WordTot = 98; // two put right meanwhile
    w.state().WordNum = 98;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    w.state().WordTot = 100;
    w.state().WordNum = 100;
    w.type("wrod ");
    EXPECT_EQ(w.dialogs().messageTexts().size(), 2);
}

TEST(SpellAsYouType, HundredthMistakeIsStillSearched)
{
    CheckerRig w;
    // At 99, one more mistake is still searched and is stored as the hundredth entry, with no
    // message.
    w.state().WordTot = 99;
    w.state().WordNum = 99;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(w.dialogs().messageTexts().isEmpty());
    EXPECT_EQ(w.state().MistakeList[100], "teh");
    EXPECT_TRUE(foundMistake(w, 0, 3));
}

TEST(SpellAsYouType, LateQueueHoldsTwentyWordsAndTheNextStaysMarked)
{
    CheckerRig w;
    QString typed = "teh ";
    // After "teh" start the words "zqa" to "zqu", twenty-one of them, each ending in a space.
    for (int i = 0; i < 21; ++i)
        typed += QStringLiteral("zq") + QChar(u'a' + i) + u' ';
    w.type(typed);
    // While "teh" is searched, the late queue takes twenty words, "zqa" to "zqt". The
    // twenty-first, "zqu", is marked but dropped.
    EXPECT_EQ(w.state().WKCount, 20);
    EXPECT_EQ(w.state().LateQueue[20], "zqt");
    // The text ends in "zqu ", so "last" is the start of "zqu".
    const int last = static_cast<int>(w.text().size()) - 4;
    EXPECT_TRUE(beingChecked(w, last, 3)); // "zqu" is marked but not queued
    ASSERT_TRUE(w.waitForSearches());
    // WordTot 21 counts "teh" and the twenty queued words; "zqu" stays marked and is never
    // searched.
    EXPECT_EQ(w.state().WordTot, 21);
    EXPECT_TRUE(beingChecked(w, last, 3));
}

TEST(SpellAsYouType, UndoAfterAMisspeltWordUndoesTheTypingNotTheMarking)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    ASSERT_TRUE(foundMistake(w, 0, 3));
    w.setCaret(4);
    // Ctrl+Z with the caret after the space removes the typing, not only the marking; QTRY_COMPARE
    // retries, processing events, until the text matches or time runs out.
    w.key(Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(w.text(), QString());
}

TEST(SpellAsYouType, UndoOfLaterTypingKeepsTheMarkOfAnEarlierWord)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    w.type("dog ");
    // The undo takes away only "dog ", and "teh" keeps its found-mistake marking.
    w.key(Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(w.text(), QString("teh "));
    EXPECT_TRUE(foundMistake(w, 0, 3));
}

TEST(SpellAsYouType, RightClickOnAFoundMistakeOpensItsSuggestions)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    // A right click inside a found mistake opens its suggestions once.
    w.click(2, Qt::RightButton);
    EXPECT_EQ(w.panels().suggestionsShown, 1);
}

TEST(SpellAsYouType, RightClickElsewhereChecksTheWordAfresh)
{
    CheckerRig w;
    {
        QTextCursor c(w.rtb().document());
        // Text inserted through a cursor bypasses the key handling, so "tehx" was never checked.
        c.insertText("hello tehx"); // never checked: typed as a whole
    }
    // A right click at 8 checks the word around it, from 6 for four letters, and shows no
    // suggestions.
    w.click(8, Qt::RightButton);
    EXPECT_TRUE(beingChecked(w, 6, 4));
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 6, 4));
    EXPECT_EQ(w.panels().suggestionsShown, 0);
}

TEST(SpellAsYouType, RightClickOnAWordWithADigitLeavesTheWordBeforeItAlone)
{
    CheckerRig w;
    w.type("teh ab12 ");
    ASSERT_TRUE(w.waitForSearches());
    ASSERT_TRUE(foundMistake(w, 0, 3));
    const QString pending = w.state().Text1;
    // A right click in "ab12", which holds a digit, starts no search and leaves the "teh" before
    // it and Text1 as they were.
    w.click(5, Qt::RightButton);
    EXPECT_FALSE(w.checker().searching());
    EXPECT_TRUE(foundMistake(w, 0, 3));
    EXPECT_EQ(w.state().Text1, pending);
    EXPECT_EQ(w.panels().suggestionsShown, 0);
    // The clicked word's own bounds, and the caret in it.
    EXPECT_EQ(w.state().FStart, 5);
    EXPECT_EQ(w.state().FFin, 9);
    EXPECT_GE(w.rtb().SelStart(), 5);
    EXPECT_LE(w.rtb().SelStart(), 8);
}

TEST(SpellAsYouType, ClickOnBeingCheckedTextClearsIt)
{
    CheckerRig w;
    {
        QTextCursor c(w.rtb().document());
        c.insertText("cat ");
        c.insertText("zzz", beingCheckedFormat()); // left marked by an earlier stop
        c.insertText(" dog", unmarkedFormat());
    }
    // A click inside text marked as being checked returns it to the plain style.
    w.click(5);
    EXPECT_TRUE(plain(w, 4, 3));
}

TEST(SpellAsYouType, FirstEscapeSetsTheCancelFlag)
{
    CheckerRig w;
    // The first Escape only sets CancelCheck; the second one reloads the panels.
    w.key(Qt::Key_Escape);
    EXPECT_TRUE(w.state().CancelCheck);
    EXPECT_EQ(w.panels().reloads, 0);
    w.key(Qt::Key_Escape);
    EXPECT_EQ(w.panels().reloads, 1);
}

TEST(SpellAsYouType, OverlongWordIsNotARealWord)
{
    CheckerRig w;
    const QString word = QStringLiteral("abcdefghijklmnopqrstu");
    // Twenty-one letters: the search reports the word as not a real word. It is marked
    // left-for-later, not struck out, and added to DicTmp.
    w.type(word + u' ');
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_EQ(w.dialogs().messageTexts(), QStringList{word + " is not a real word!"});
    EXPECT_TRUE(isLeftForLater(w.formatOf(0)));
    EXPECT_FALSE(w.formatOf(0).fontStrikeOut());
    EXPECT_TRUE(w.state().DicTmp.find(word.toStdString()).has_value());
}

TEST(SpellAsYouType, WordWithTwoApostrophesIsDeletedAndReported)
{
    CheckerRig w;
    {
        QTextCursor c(w.rtb().document());
        c.insertText("cat ");
        c.insertText("do''nt", beingCheckedFormat());
        c.insertText(" dog", unmarkedFormat());
    }
    QTextCursor place(w.rtb().document());
    place.setPosition(4);
    place.setPosition(10, QTextCursor::KeepAnchor);
    // The word and its span, positions 4 to 10, are queued by hand and the search is started
    // directly.
    w.checker().queues().queueForSearch("do''nt", place);
    w.checker().FindCandidates(false);
    ASSERT_TRUE(w.waitForSearches());
    // A word with two apostrophes is deleted from its span and reported, with twenty-one spaces
    // before the second line of the message.
    EXPECT_EQ(w.text(), "cat  dog");
    EXPECT_EQ(w.dialogs().messageTexts(),
              QStringList{"This word - do''nt - has more than one apostrophe\n" +
                          QString(21, u' ') + "It has been deleted"});
}

TEST(SpellAsYouType, WordEndingKeys)
{
    struct Case {
        Qt::Key key;
        const char* text;
        bool ends;
    };
    // Space, Return, Enter and the punctuation . , ; : ? ! - / = end a word. An apostrophe, a
    // letter, a digit, a double quote, a right parenthesis or Backspace do not.
    const Case cases[] = {
        {Qt::Key_Space, " ", true},       {Qt::Key_Return, "\r", true},
        {Qt::Key_Enter, "\r", true},      {Qt::Key_Period, ".", true},
        {Qt::Key_Comma, ",", true},       {Qt::Key_Semicolon, ";", true},
        {Qt::Key_Colon, ":", true},       {Qt::Key_Question, "?", true},
        {Qt::Key_Exclam, "!", true},      {Qt::Key_Minus, "-", true},
        {Qt::Key_Slash, "/", true},       {Qt::Key_Equal, "=", true},
        {Qt::Key_Apostrophe, "'", false}, {Qt::Key_A, "a", false},
        {Qt::Key_1, "1", false},          {Qt::Key_QuoteDbl, "\"", false},
        {Qt::Key_ParenRight, ")", false}, {Qt::Key_Backspace, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::endsWord(c.key, QString::fromLatin1(c.text)), c.ends) << c.text;
}

TEST(SpellAsYouType, PunctuationEnterAndExclamationCheckButAnApostropheDoesNot)
{
    CheckerRig w;
    // A trailing apostrophe does not end "dont", so nothing is searched yet.
    w.type("dont'");
    EXPECT_FALSE(w.checker().searching());
    w.type("!");
    // The "!" ends the word, which is checked without its trailing apostrophe.
    EXPECT_TRUE(beingChecked(w, 0, 4)); // the trailing apostrophe is not part of the word
    EXPECT_FALSE(isBeingChecked(w.formatOf(4)));
    ASSERT_TRUE(w.waitForSearches());

    CheckerRig v;
    // A line break ends a word too, and so does a comma in the second typing.
    v.type("teh\n");
    EXPECT_TRUE(beingChecked(v, 0, 3));
    ASSERT_TRUE(v.waitForSearches());
    v.type("wrod,");
    EXPECT_TRUE(beingChecked(v, 4, 4));
    ASSERT_TRUE(v.waitForSearches());
}

TEST(SpellAsYouType, MarkingIsSavedWithTheDocument)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.waitForSearches());
    const QByteArray rtf = w.rtb().TextRTF();
    // The RTF holds a colour table entry of red 0, green 128, blue 0 and an underline, so the
    // found-mistake marking is saved with the text.
    EXPECT_TRUE(rtf.contains("\\red0\\green128\\blue0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\ul")) << rtf.constData();
}

TEST(SpellAsYouType, UpAndDownCheckTheWordLeft)
{
    CheckerRig w;
    w.type("cat\nteh");
    // Up leaves the word "teh" on the second line and checks it.
    w.key(Qt::Key_Up);
    EXPECT_TRUE(beingChecked(w, 4, 3));
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 4, 3));
}

TEST(SpellAsYouType, BackspaceInHandFixTextRechecksAroundTheCaret)
{
    CheckerRig w;
    w.type("catx ");
    ASSERT_TRUE(w.waitForSearches());
    w.click(2); // hand-fix
    ASSERT_TRUE(isHandFix(w.formatOf(3)));
    w.setCaret(4);
    // Backspace in hand-fix "catx" gives "cat" and starts Timer5. The test stops the timer and
    // calls its handler itself, and "cat" is known, so it turns plain.
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.text(), "cat ");
    EXPECT_TRUE(w.Timer5().isActive());
    w.Timer5().stop();
    w.triggers().RecheckElapsed();
    EXPECT_TRUE(plain(w, 0, 3));
}

TEST(SpellAsYouType, CaretStaysInTheUpperPartWhileTypingDownThePage)
{
    CheckerRig w;
    // Sixty lines are far more than one page; after each one the caret must lie between the top
    // and two thirds of the height.
    for (int i = 0; i < 60; ++i) {
        w.type("cat and dog\n");
        // Each finished line leaves the caret in the upper two thirds of the page.
        EXPECT_LE(w.rtb().CaretY(), 0.666 * w.rtb().height()) << "line " << i + 1;
        EXPECT_GE(w.rtb().CaretY(), 0) << "line " << i + 1;
    }
    // FirstVisibleLine above 0 shows the view scrolled, with the caret still at the end of the
    // text.
    EXPECT_GT(w.rtb().FirstVisibleLine(), 0);
    EXPECT_LE(w.rtb().CaretY(), w.rtb().height());
    EXPECT_EQ(w.rtb().SelStart(), w.text().size());
}

TEST(SpellAsYouType, DeepSearchOnRequestAddsABlockWithoutMarking)
{
    CheckerRig w;
    w.type("wrod ");
    ASSERT_TRUE(w.waitForSearches());
    const QString before = w.state().Text1;
    // DEPTH 100 with Deep on; the word is queued for a deep search, and FindCandidates(true) runs
    // it.
    w.state().DEPTH = 100;
    w.state().Deep = true;
    w.checker().queues().queueForDeepSearch("wrod");
    w.checker().FindCandidates(true);
    ASSERT_TRUE(w.waitForSearches());
    // The deep search adds a second "*wrod " block after the earlier Text1. It leaves WordTot at 1
    // and WordCount at 0 and keeps the marking.
    EXPECT_EQ(w.state().Text1.count("*wrod "), 2) << w.state().Text1.toStdString();
    EXPECT_TRUE(w.state().Text1.startsWith(before));
    EXPECT_EQ(w.state().WordTot, 1);
    EXPECT_EQ(w.state().WordCount, 0);
    EXPECT_TRUE(w.state().Deep); // DEPTH stays at 100
    EXPECT_TRUE(foundMistake(w, 0, 4));
}

TEST(SpellAsYouType, ResultOfAQueueEmptiedMeanwhileIsKeptWhileItsWordIsInPlace)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.checker().searching());
    // The counts start again while the search runs; the word is still where it was.
    w.state().WordCount = 0;
    w.state().WordNum = 0;
    w.state().WordTot = 0;
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_FALSE(w.state().Busy);
    EXPECT_TRUE(foundMistake(w, 0, 3));
    EXPECT_TRUE(w.state().Text1.startsWith("*teh ")) << w.state().Text1.toStdString();
    w.type("wrod ");
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 4, 4));
}

TEST(SpellAsYouType, ResultIsDroppedWhenItsWordHasGoneFromItsPlace)
{
    CheckerRig w;
    w.type("cat teh ");
    ASSERT_TRUE(w.checker().searching());
    // The writer takes the word out while it is being searched.
    {
        // Removing positions 4 to 8 takes out "teh " while it is being searched.
        QTextCursor c(w.rtb().document());
        c.setPosition(4);
        c.setPosition(8, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_EQ(w.text(), "cat ");
    // The result is dropped: Text1 stays "*", WordTot stays 0, and no message appears. The next
    // word is then searched and recorded normally.
    EXPECT_EQ(w.state().Text1, "*");
    EXPECT_EQ(w.state().WordTot, 0);
    EXPECT_TRUE(w.dialogs().messageTexts().isEmpty());
    w.type("wrod ");
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 4, 4));
    EXPECT_TRUE(w.state().Text1.startsWith("*wrod ")) << w.state().Text1.toStdString();
    EXPECT_EQ(w.state().WordTot, 1);
    EXPECT_EQ(w.state().MistakeList[w.state().WordNum], "wrod");
}

TEST(SpellAsYouType, WhileASearchRunsTheCaretIsKeptAfterTheWordUnderCheck)
{
    CheckerRig w;
    w.type("teh ");
    ASSERT_TRUE(w.checker().searching());
    // During a search, a caret placed inside "teh" does not stay there; the typed "x" lands after
    // the word and its space.
    w.setCaret(1);
    w.type("x");
    EXPECT_EQ(w.text(), "teh x");
    // Backspace cannot reach back into the word under check.
    w.setCaret(4);
    // Backspace at 4 would delete the space after the word under check, so it does nothing.
    w.key(Qt::Key_Backspace);
    EXPECT_EQ(w.text(), "teh x");
    ASSERT_TRUE(w.waitForSearches());
    EXPECT_TRUE(foundMistake(w, 0, 3));
}

namespace {

// A large personal dictionary is shared with every search, never copied for each one.
TEST(SpellAsYouType, SearchesShareThePersonalDictionary)
{
    qmtest::CheckerRig w;
    std::string big = "\r\n";
    // Twenty thousand entries, each on its own CR LF line, shared through a pointer to a const
    // WordList.
    for (int i = 0; i < 20'000; ++i)
        big += "ownword" + std::to_string(i) + "\r\n";
    w.state().User = std::make_shared<const qm::spelling::WordList>(big);
    const qm::spelling::WordList* before = w.state().User.get();

    // "ownword19999" is known from the personal list, while "skool" and "helo" are searched.
    w.type("ownword19999 skool ");
    ASSERT_TRUE(w.waitForSearches());
    w.type("helo ");
    ASSERT_TRUE(w.waitForSearches());
    // After both searches the pointer is the same and use_count is 1, so no finished search still
    // holds the list.
    EXPECT_EQ(w.state().User.get(), before);
    // Every search has let go of it; the own word was known, the two others were searched.
    EXPECT_EQ(w.state().User.use_count(), 1);
    EXPECT_EQ(w.state().WordTot, 2);
}

} // namespace

namespace {

// Long typing of known words never reaches the mistake limit, and no key is lost.
TEST(SpellAsYouType, LongTypingOfKnownWordsKeepsEveryKey)
{
    qmtest::CheckerRig w;
    QString typed;
    // Four hundred pieces, every tenth ending a sentence with a carriage return. Typed returns
    // appear as "\n" in the document.
    for (int i = 0; i < 400; ++i)
        typed += (i % 10 == 9) ? QStringLiteral("this is the end.\r")
                               : QStringLiteral("the cat and the dog was it ");
    w.type(typed);
    ASSERT_TRUE(w.waitForSearches());
    QString expected = typed;
    expected.replace(u'\r', u'\n');
    // A sentence start may be given its capital; nothing else changes.
    EXPECT_EQ(w.text().size(), expected.size());
    EXPECT_EQ(w.text().toLower(), expected.toLower());
    EXPECT_TRUE(w.dialogs().messageTexts().isEmpty())
        << w.dialogs().messageTexts().join(" | ").toStdString();
    EXPECT_EQ(w.state().WordTot, 0);
}

} // namespace

// A double click selects its word, but not right after a right click: the suggestions of the
// right-clicked word stay about that word.
TEST(SpellAsYouType, ADoubleClickRightAfterARightClickSelectsNothing)
{
    CheckerRig w;
    {
        QTextCursor c(w.rtb().document());
        c.insertText("hello world");
    }
    const auto doubleClickAt = [&w](int position) {
        w.rtb().SetSelStart(position);
        // The point is a few pixels from CaretPos, so the double click falls on the text at that
        // position.
        const QPoint p = w.rtb().CaretPos() + QPoint(2, 8);
        QTest::mouseDClick(w.rtb().viewport(), Qt::LeftButton, Qt::NoModifier, p);
    };
    doubleClickAt(8);
    // A plain double click at 8 selects "world".
    EXPECT_EQ(w.rtb().SelText(), QStringLiteral("world"));

    w.click(2, Qt::RightButton);
    ASSERT_TRUE(w.waitForSearches());
    const int caret = w.rtb().SelStart();
    // Straight after a right click and its search, a double click at the caret selects nothing.
    doubleClickAt(caret);
    EXPECT_EQ(w.rtb().SelLength(), 0);
}
