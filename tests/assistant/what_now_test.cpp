// The What Now? choices, the Escape question on the panel, the "Add to own words" switch and
// the search-depth question.
#include "assistant/depth_button.h"
#include "assistant_rig.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::InputRequest;
using qm::platform::MessageRequest;

using namespace qmtest;

namespace {

// A found mistake "zzqx" with one candidate, its What Now? frame open.
void openWhatNow(AssistantRig& a, const QString& text = QStringLiteral("we zzqx now zzqx"))
{
    // An ASSERT in this helper only returns from the helper, so a test that calls it goes on even
    // if the What Now? frame failed to open.
    a.reset();
    a.setText(text);
    // The default text holds "zzqx" twice, so the choices can be seen acting on every occurrence.
    a.mistake(QStringLiteral("zzqx"), {QStringLiteral("zax")});
    a.openPanel(QStringLiteral("zzqx"));
    AssistantRig::click(a.slot(2)); // "Wot1"
    ASSERT_TRUE(a.whatNow().isUp());
}

QString personalDictionary(AssistantRig& a)
{
    QFile f(a.userDictionaryPath());
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<none>");
    return QString::fromUtf8(f.readAll());
}

} // namespace

// CancelCheck is set first to show that Leave it does not clear it.
TEST(WhatNow, LeaveItColoursTheWordBlueAndAcceptsItForTheRun)
{
    AssistantRig a;
    openWhatNow(a);
    a.state().CancelCheck = true;
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labWtLv")));
    EXPECT_FALSE(a.whatNow().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we zzqx now zzqx"));
    // Index 3 is the first letter of "zzqx" and index 7 the space after it: only the word itself
    // turns blue and loses its underline.
    EXPECT_EQ(a.colourOf(3), QColor(0, 0, 255));
    EXPECT_EQ(a.colourOf(7), QColor(Qt::black)); // the space after it
    EXPECT_FALSE(a.formatOf(3).fontUnderline());
    // Leave it puts the word in DicTmp, empties the pending list and sets markCol back to 0.
    EXPECT_TRUE(a.state().DicTmp.find("zzqx").has_value());
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    EXPECT_TRUE(a.state().CancelCheck); // kept, though the list is now empty
    EXPECT_EQ(a.state().markCol, 0);

    // Typed again, the word is accepted for the rest of the run: no search, no new entry.
    a.state().CancelCheck = false;
    // Types a third "zzqx" at the end. If that starts a search, the test waits up to 20 seconds
    // for it to finish before checking.
    a.rtb().SetSelStart(static_cast<int>(a.text().size()));
    QTest::keyClicks(&a.rtb(), QStringLiteral(" zzqx "));
    if (a.checker().searching()) {
        QSignalSpy finished(&a.checker(), &qm::assistant::SpellChecker::searchesFinished);
        ASSERT_TRUE(finished.wait(20000));
    }
    EXPECT_EQ(a.text(), QStringLiteral("we zzqx now zzqx zzqx "));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    // Index 18 is inside the newly typed word ("we zzqx now zzqx " is 17 characters). It is not
    // marked, and no entry was added, because DicTmp holds the word.
    EXPECT_FALSE(qm::assistant::isFoundMistake(a.formatOf(18)));
}

TEST(WhatNow, GoBackReopensTheCandidatesAndDeleteRemovesTheWord)
{
    AssistantRig a;
    openWhatNow(a);
    // Go back closes the choices and reopens the panel on the same candidates.
    AssistantRig::click(a.whatNow().choice(QStringLiteral("Image1")));
    EXPECT_FALSE(a.whatNow().isUp());
    EXPECT_TRUE(a.panel().isUp());
    EXPECT_EQ(a.panel().slotWord(1), QStringLiteral("zax"));

    openWhatNow(a);
    // Delete removes both occurrences with their spaces, giving "we now", and empties the pending
    // list.
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labLkDel")));
    EXPECT_EQ(a.text(), QStringLiteral("we now"));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
}

// Clicks elsewhere while the choices are up must not change which word the choice acts on.
TEST(WhatNow, AChoiceActsOnItsWordWhereverTheCaretWasClickedMeanwhile)
{
    AssistantRig a;
    struct Case {
        const char* choice;
        const char* expected;
        bool blue; // the word is left for later
    } cases[] = {
        {"labLkDel", "we now", false},
        {"Image2", "we now", false},
        {"labWtLv", "we zzqx now zzqx", true},
    };
    for (const Case& c : cases) {
        openWhatNow(a);
        const QString pending = a.state().Text1;
        // A look elsewhere: the caret goes into "now", the box stays, nothing is checked.
        a.click(9, Qt::LeftButton);
        EXPECT_TRUE(a.whatNow().isUp()) << c.choice;
        EXPECT_FALSE(a.checker().searching()) << c.choice;
        // Nor does a right click open the candidates over the box.
        a.click(4, Qt::RightButton);
        EXPECT_FALSE(a.panel().isUp()) << c.choice;
        EXPECT_EQ(a.state().Text1, pending) << c.choice;
        a.click(9, Qt::LeftButton);

        AssistantRig::click(a.whatNow().choice(QString::fromLatin1(c.choice)));
        EXPECT_FALSE(a.whatNow().isUp()) << c.choice;
        EXPECT_EQ(a.text(), QString::fromLatin1(c.expected)) << c.choice;
        // Only Leave it turns the word blue. "now" stays black in every case.
        EXPECT_EQ(a.colourOf(3), c.blue ? QColor(0, 0, 255) : QColor(Qt::black)) << c.choice;
        EXPECT_EQ(a.colourOf(static_cast<int>(a.text().indexOf(QStringLiteral("now")))), QColor(Qt::black)) << c.choice;
        EXPECT_EQ(a.state().Text1, QStringLiteral("*")) << c.choice;
        EXPECT_FALSE(a.checker().searching()) << c.choice;
    }
}

// Space, full stop, Return and a letter all normally start a check or insert text. While the
// choices are up, none of them changes the text, the mark, the pending list or WordNum.
TEST(WhatNow, KeysWhileTheBoxIsUpCheckNothing)
{
    AssistantRig a;
    openWhatNow(a);
    const QString pending = a.state().Text1;
    const int found = a.state().WordNum;
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Period, Qt::Key_Return, Qt::Key_X})
        QTest::keyClick(&a.rtb(), key);
    EXPECT_TRUE(a.whatNow().isUp());
    EXPECT_FALSE(a.checker().searching());
    EXPECT_EQ(a.text(), QStringLiteral("we zzqx now zzqx"));
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(a.formatOf(3)));
    EXPECT_EQ(a.state().Text1, pending);
    EXPECT_EQ(a.state().WordNum, found);

    // The word is dealt with once, and nothing is left over.
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labLkDel")));
    EXPECT_EQ(a.text(), QStringLiteral("we now"));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    EXPECT_EQ(a.state().WordTot, 0);
    EXPECT_EQ(a.state().WordNum, 0);
}

TEST(WhatNow, AWordTheListFileCannotTakeIsKeptForTheRunAndTheWriterIsTold)
{
    AssistantRig a;
    // Switches the personal dictionary on, so the Add choice is enabled.
    AssistantRig::click(&a.choices().labAddOwnD());
    // Something that is not a file stands where the list should be written.
    const QString file = a.userDictionaryPath();
    // The file is replaced by a folder of the same name, so writing the word to it fails.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    a.dialogs().clearShown();

    openWhatNow(a);
    // Add shows exactly one message about the failure, yet the word still goes into the User list
    // and both occurrences turn black.
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labLkAd")));
    const QStringList shown = a.dialogs().messageTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Your word could not be kept in your word list"))
        << shown[0].toStdString();
    EXPECT_TRUE(a.state().User->find("zzqx").has_value());
    EXPECT_EQ(a.colourOf(3), QColor(Qt::black));
    EXPECT_EQ(a.colourOf(12), QColor(Qt::black));
}

TEST(WhatNow, AddToOwnWordsFollowsItsSwitch)
{
    AssistantRig a;
    qm::assistant::SlotLabel& sw = a.choices().labAddOwnD();
    // The Off caption has two spaces before the dash and the On caption one; the exact strings are
    // checked.
    EXPECT_EQ(sw.text(), QStringLiteral("Personal dictionary  - No"));

    // Off: disabled and silent; a click does nothing.
    openWhatNow(a);
    // With the switch off, Add and imgWhat3 are disabled. Pointing at Add says nothing after "Go
    // back", and clicking it leaves the choices up and the word in the found-mistake colour.
    qm::assistant::SlotLabel* add = a.whatNow().choice(QStringLiteral("labLkAd"));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(a.whatNow().choice(QStringLiteral("imgWhat3"))->isEnabled());
    AssistantRig::point(a.whatNow().choice(QStringLiteral("labLkBack")));
    AssistantRig::point(add);
    EXPECT_EQ(a.log.spoken, QStringList{QStringLiteral("Go back")});
    AssistantRig::click(add);
    EXPECT_TRUE(a.whatNow().isUp());
    EXPECT_EQ(a.colourOf(3), qm::assistant::kFoundMistakeColour);

    // On: the word goes into the file and the list, and is written back unmarked everywhere.
    AssistantRig::click(&sw);
    EXPECT_EQ(sw.text(), QStringLiteral("Personal dictionary - Yes"));
    EXPECT_EQ(a.setting(QStringLiteral("PerDic")), QStringLiteral("True"));
    EXPECT_TRUE(add->isEnabled());
    AssistantRig::click(add);
    EXPECT_FALSE(a.whatNow().isUp());
    // The word is written after a CRLF and ended with one, and both occurrences at 3 and 12 go
    // black.
    EXPECT_TRUE(personalDictionary(a).endsWith(QStringLiteral("\r\nzzqx\r\n"))) << personalDictionary(a).toStdString();
    EXPECT_TRUE(a.state().User->find("zzqx").has_value());
    EXPECT_EQ(a.colourOf(3), QColor(Qt::black));
    EXPECT_EQ(a.colourOf(12), QColor(Qt::black));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));

    AssistantRig::click(&sw);
    EXPECT_EQ(sw.text(), QStringLiteral("Personal dictionary  - No"));
    EXPECT_EQ(a.setting(QStringLiteral("PerDic")), QStringLiteral("False"));
    EXPECT_FALSE(add->isEnabled());
}

// Escape on the panel asks only when adding is allowed. Yes adds the word. No, or no answer at
// all, leaves it blue in DicTmp with a second message.
TEST(WhatNow, EscapeOnThePanelAsksBeforeAddingTheWord)
{
    AssistantRig a;
    struct Case {
        bool adding;
        std::optional<DialogAnswer> answer;
        bool added;
        bool blue;
    } cases[] = {
        {true, DialogAnswer::Yes, true, false},
        {true, DialogAnswer::No, false, true},
        {true, std::nullopt, false, true}, // the default button is No
        {false, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        a.reset();
        // The switch is toggled only when it differs from the case, because the state carries over
        // from the case before.
        if (a.whatNow().addingAllowed() != c.adding)
            a.choices().togglePersonalDictionary();
        const QString before = personalDictionary(a);
        a.setText(QStringLiteral("a qqzv b"));
        a.mistake(QStringLiteral("qqzv"), {QStringLiteral("quiz")});
        a.openPanel(QStringLiteral("qqzv"));
        // Without a queued answer the dialog gives its default, which must be No.
        if (c.answer)
            a.dialogs().queueAnswer(*c.answer);
        QTest::keyClick(&a.rtb(), Qt::Key_Escape);
        EXPECT_FALSE(a.panel().isUp());
        const auto& shown = a.dialogs().shown();
        if (c.adding) {
            ASSERT_GE(shown.size(), 1u);
            const MessageRequest& q = shown[0].message;
            EXPECT_EQ(q.title, QStringLiteral("UNKNOWN WORD!"));
            EXPECT_EQ(q.text, QStringLiteral("The word has NOT been found\nin Quillmate's extensive dictionary.\nYou "
                                             "have not finished your search.\nARE YOU SURE you want to\nadd it to "
                                             "your dictionary?"));
            EXPECT_EQ(q.buttons, DialogButtons::YesNo);
            EXPECT_EQ(q.defaultAnswer, DialogAnswer::No);
            EXPECT_EQ(q.icon, DialogIcon::Critical);
        }
        if (c.adding && !c.added) {
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1].message.text, QStringLiteral("Word will be coloured blue\nso you can check it later."));
        }
        if (!c.adding) {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(personalDictionary(a) != before, c.added);
        // Index 2 is the first letter of "qqzv" in "a qqzv b".
        EXPECT_EQ(a.colourOf(2), c.blue ? QColor(0, 0, 255) : QColor(Qt::black));
        EXPECT_EQ(a.state().DicTmp.find("qqzv").has_value(), c.blue);
        EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    }
}

// At DEPTH 100 the search is already at its deepest: one message, no Busy or Deep left set, and
// the depth unchanged.
TEST(WhatNow, DeepSearchAtTheDeepestLevelSaysSoAndSearchesNothing)
{
    AssistantRig a;
    openWhatNow(a);
    a.state().DEPTH = 100;
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labLkLevel")));
    EXPECT_EQ(a.dialogs().messageTexts(),
              QStringList{QStringLiteral("You are already searching at the deepest level")});
    EXPECT_FALSE(a.state().Busy);
    EXPECT_FALSE(a.state().Deep);
    EXPECT_EQ(a.state().DEPTH, 100);
}

TEST(WhatNow, DeepSearchFindsTheCandidatesAgainAndReopensThePanel)
{
    AssistantRig a;
    a.reset();
    a.setText(QStringLiteral("the skool bus"));
    a.mistake(QStringLiteral("skool"), {QStringLiteral("skull")});
    a.openPanel(QStringLiteral("skool"));
    AssistantRig::click(a.slot(2));
    ASSERT_TRUE(a.whatNow().isUp());
    // Pointing at Image5 speaks each time, twice here, unlike a candidate slot, which speaks once
    // per visit.
    a.state().DEPTH = 25;
    AssistantRig::point(a.whatNow().choice(QStringLiteral("Image5")));
    AssistantRig::point(a.whatNow().choice(QStringLiteral("Image5")));
    EXPECT_EQ(a.log.spoken, (QStringList{QStringLiteral("Deep search"), QStringLiteral("Deep search")}));

    // A deep search runs, then DEPTH returns to 25 with Deep and Busy cleared, and the panel
    // reopens on the new candidates.
    AssistantRig::click(a.whatNow().choice(QStringLiteral("labLkLevel")));
    EXPECT_FALSE(a.whatNow().isUp());
    EXPECT_EQ(a.state().DEPTH, 25);
    EXPECT_FALSE(a.state().Deep);
    EXPECT_FALSE(a.state().Busy);
    ASSERT_TRUE(a.panel().isUp());
    QStringList shown;
    for (int k = 1; k <= 5; ++k)
        shown << a.panel().slotWord(k);
    EXPECT_TRUE(shown.contains(QStringLiteral("school"))) << shown.join(u',').toStdString();
    // Two stars mean a single entry for the word followed by the closing "*".
    EXPECT_EQ(a.state().Text1.count(u'*'), 2) << a.state().Text1.toStdString();
}

// A number n from 0 to 19 is stored as n * 5: 19 becomes 95 and 3 becomes 15. 20 and -1 are asked
// again, so that case asks three times. An empty answer, a non-number or a cancel keeps 25 after
// one question.
TEST(DepthButton, AsksForANumberFromZeroToNineteen)
{
    AssistantRig a;
    struct Case {
        QList<std::optional<QString>> answers;
        int depth; // stored afterwards
        int asked;
    } cases[] = {
        {{QStringLiteral("19")}, 95, 1},
        {{QStringLiteral("20"), QStringLiteral("-1"), QStringLiteral("3")}, 15, 3},
        {{QStringLiteral("0")}, 0, 1},
        {{QStringLiteral("2.5")}, 12, 1}, // 12.5 rounds half to even
        {{QStringLiteral("")}, 25, 1},
        {{QStringLiteral("lots")}, 25, 1},
        {{std::nullopt}, 25, 1},
    };
    qm::assistant::DepthButton& button = a.choices().depthButton();
    for (const Case& c : cases) {
        // DEPTH, the saved setting and the button are set back to 25 each time, so every prompt
        // shows depth 5 (25 / 5) and nothing leaks between cases.
        a.state().DEPTH = 25;
        a.settings().WriteSetting(QStringLiteral("Depth"), QStringLiteral("25"));
        button.showDepth();
        a.dialogs().clearShown();
        for (const auto& answer : c.answers)
            a.dialogs().queueInput(answer);
        button.click();
        EXPECT_EQ(a.state().DEPTH, c.depth) << c.answers.first().value_or("<cancel>").toStdString();
        EXPECT_EQ(a.setting(QStringLiteral("Depth")), QString::number(c.depth));
        EXPECT_EQ(static_cast<int>(a.dialogs().shown().size()), c.asked);
        const InputRequest& asked = a.dialogs().shown().front().input;
        EXPECT_EQ(asked.title, QStringLiteral("Set Depth - High = Deep"));
        EXPECT_EQ(asked.prompt, QStringLiteral("Current depth is 5\nEnter a number from 0 to 19"));
        EXPECT_EQ(asked.defaultText, QStringLiteral("5"));
        // The button shows the depth divided by 5: 95 shows "19" and 12 shows "2.4".
        EXPECT_EQ(button.text(), QStringLiteral("Search depth ") + QString::number(c.depth / 5.0));
    }
}

// Without a mouse: opened from the keyboard, the choices take the keyboard; the arrows go from
// caption to caption (not to their pictures) and Enter takes one.
TEST(WhatNow, OpenedFromTheKeyboardTheChoicesTakeIt)
{
    // The window is shown so the focus can move. Return on the focused What Now slot opens the
    // choices with the focus on Leave it.
    AssistantRig a;
    a.rtb().window()->show(); // the keyboard goes only where a shown window can take it
    a.reset();
    a.setText(QStringLiteral("we zzqx now"));
    a.mistake(QStringLiteral("zzqx"), {QStringLiteral("zax")});
    a.openPanel(QStringLiteral("zzqx"));
    a.slot(2)->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(a.rtb().window()->focusWidget(), a.slot(2));
    QTest::keyClick(a.slot(2), Qt::Key_Return); // "What Now?"
    ASSERT_TRUE(a.whatNow().isUp());
    QWidget* window = a.rtb().window();
    ASSERT_EQ(window->focusWidget(), a.whatNow().choice(QStringLiteral("labWtLv")));

    // "Add to own words" is switched off, so Down goes on to "Go back", then "Delete".
    QTest::keyClick(window->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->focusWidget(), a.whatNow().choice(QStringLiteral("labLkBack")));
    QTest::keyClick(window->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->focusWidget(), a.whatNow().choice(QStringLiteral("labLkDel")));
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(a.whatNow().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we now"));
    EXPECT_EQ(window->focusWidget(), &a.rtb());
}
