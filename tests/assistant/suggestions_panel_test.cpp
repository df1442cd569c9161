// The suggestions panel over the document: the slots of a found mistake, pages of five,
// pictures with their endings, word labels, the layout's scaling, pointing and clicking.
#include "assistant/pending_list.h"
#include "assistant/word_ending.h"
#include "assistant_rig.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace qmtest;
using qm::assistant::kMoreSlot;
using qm::assistant::kNothingFoundSlot;
using qm::assistant::kWhatNowSlot;

namespace {

// Builds n numbered candidates, so words(3) gives cand1, cand2 and cand3, and any n below 1 gives
// an empty list.
QStringList words(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("cand%1").arg(i);
    return out;
}

// Reads the five slots of the page on show. Each slot word is looked up at k + INDXST, so on the
// second page (INDXST 5) slot 1 reports entry 6. Slots the rig returns as null are skipped, so a
// short last page gives a shorter list.
QStringList shownSlots(AssistantRig& a)
{
    QStringList out;
    for (int k = 1; k <= 5; ++k) {
        if (a.slot(k))
            out << a.panel().slotWord(k + a.state().INDXST);
    }
    return out;
}

} // namespace

// buildSlotList reads a pending string of "*word candidates" entries closed by a lone "*". Per the
// table, each fifth entry is the More slot and the list ends with What Now. slotCount is checked
// on its own and is not the entry count: 5 candidates give 7 entries (cand1-4, More, cand5, What
// Now) but 6 slots.
TEST(SlotList, CandidatesInPagesOfFiveEndingWithWhatNow)
{
    // Short names keep the rows of the table readable.
    const QString M = kMoreSlot, W = kWhatNowSlot;
    struct Case {
        int candidates;
        QStringList expected;
        int slotCount;
    } cases[] = {
        {0, {kNothingFoundSlot, W}, 2},
        {1, {"cand1", W}, 2},
        {2, {"cand1", "cand2", W}, 3},
        {4, {"cand1", "cand2", "cand3", "cand4", W}, 5},
        {5, {"cand1", "cand2", "cand3", "cand4", M, "cand5", W}, 6},
        {6, {"cand1", "cand2", "cand3", "cand4", M, "cand5", "cand6", W}, 7},
        {9,
         {"cand1", "cand2", "cand3", "cand4", M, "cand5", "cand6", "cand7", "cand8", M, "cand9", W},
         11},
    };
    // Each case puts an unrelated entry before the searched one and another after it, so the
    // lookup has to pick the right entry out of the middle of the list.
    for (const Case& c : cases) {
        QString pending = QStringLiteral("*other x *skool ");
        for (const QString& w : words(c.candidates))
            pending += w + u' ';
        // The final "*" with nothing after it closes the list; the "*helo" entry after the
        // candidates shows where the candidate run stops.
        pending += QStringLiteral("*helo hello *");
        // The search word is capitalised while the entry is lower case, and it is still expected
        // to be found.
        const auto list = qm::assistant::buildSlotList(pending, QStringLiteral("Skool"));
        EXPECT_TRUE(list.found);
        EXPECT_EQ(list.entries, c.expected) << c.candidates << " candidates";
        EXPECT_EQ(list.slotCount, c.slotCount) << c.candidates << " candidates";
    }
    // "te" starts "teh" but is not found, so an entry matches only on its whole word.
    EXPECT_FALSE(
        qm::assistant::buildSlotList(QStringLiteral("*teh the *"), QStringLiteral("te")).found);
}

// Splits against the rig's word store. The caption "(e)ing" marks an ending that replaces a final
// e. A word with no known ending, such as "cat", gives an empty base and an empty caption.
TEST(SplitIt, FindsTheBaseAndTheEndingOfAnInflectedWord)
{
    AssistantRig a;
    struct Case {
        const char* word;
        const char* base;
        const char* caption;
    } cases[] = {
        {"making", "make", "(e)ing"},
        {"stopped", "stop", "ped"},
        {"cats", "cat", "s"},
        {"cat", "", ""},
    };
    for (const Case& c : cases) {
        const auto split = qm::assistant::SplitIt(*a.state().store, c.word);
        EXPECT_EQ(split.base, c.base) << c.word;
        EXPECT_EQ(qm::assistant::endingCaption(c.word, split), c.caption) << c.word;
        // The round trip through joinEnding must give the word back, and is checked only where a
        // base was found.
        if (!split.base.empty()) {
            EXPECT_EQ(
                qm::assistant::joinEnding(split.base, qm::assistant::endingCaption(c.word, split)),
                c.word);
        }
    }
}

// Opens the panel on "skool" with 0 to 6 candidates, then pages forward with More where there is a
// second page.
TEST(SuggestionsPanel, ShowsThePagesOfAFoundMistake)
{
    AssistantRig a;
    struct Case {
        int candidates;
        QStringList page1;
        QStringList page2; // after clicking "Mor"
    } cases[] = {
        {2, {"cand1", "cand2", kWhatNowSlot}, {}},
        {4, {"cand1", "cand2", "cand3", "cand4", kWhatNowSlot}, {}},
        {6, {"cand1", "cand2", "cand3", "cand4", kMoreSlot}, {"cand5", "cand6", kWhatNowSlot}},
        {0, {kNothingFoundSlot, kWhatNowSlot}, {}},
    };
    for (const Case& c : cases) {
        // reset clears the panel and state of the case before, so each case starts on page 1.
        a.reset();
        a.setText(QStringLiteral("we skool now"));
        a.mistake(QStringLiteral("skool"), words(c.candidates));
        a.openPanel(QStringLiteral("skool"));
        ASSERT_TRUE(a.panel().isUp()) << c.candidates;
        EXPECT_EQ(shownSlots(a), c.page1) << c.candidates;
        // The state flag Moh is expected to be set whenever the panel has opened on a mistake.
        EXPECT_TRUE(a.state().Moh);
        if (c.page2.isEmpty())
            continue;
        // Slot 5 on a full first page is More. Clicking it keeps the panel up and moves INDXST
        // from 0 to 5, so with 6 candidates the page shows cand5, cand6 and What Now, and slots 4
        // and 5 come back null.
        AssistantRig::click(a.slot(5));
        ASSERT_TRUE(a.panel().isUp());
        EXPECT_EQ(a.state().INDXST, 5);
        EXPECT_EQ(shownSlots(a), c.page2);
    }
}

// With no candidates, slot 1 is the nothing-found slot and slot 2 is What Now.
TEST(SuggestionsPanel, NothingFoundDoesNothingAndWhatNowOpensTheChoices)
{
    AssistantRig a;
    a.setText(QStringLiteral("we zzqx now"));
    a.mistake(QStringLiteral("zzqx"), {});
    a.openPanel(QStringLiteral("zzqx"));
    // Clicking the nothing-found slot leaves the panel up and the text unchanged.
    AssistantRig::click(a.slot(1));
    EXPECT_TRUE(a.panel().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we zzqx now"));

    // What Now closes the panel and opens the choices, still without touching the text.
    AssistantRig::click(a.slot(2));
    EXPECT_FALSE(a.panel().isUp());
    EXPECT_TRUE(a.whatNow().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we zzqx now"));
}

// The word stands under its picture, ending and all, so the writer always sees its spelling.
TEST(SuggestionsPanel, PicturesShowTheirWordAndAClickAppliesTheWholeWord)
{
    // Only "make" and "stop" get pictures, so "making" and "stopped" show as pictures with
    // endings, while "mocking" has none and shows as a word label.
    AssistantRig a;
    a.addPicture(QStringLiteral("make"));
    a.addPicture(QStringLiteral("stop"));
    const QStringList candidates{QStringLiteral("making"), QStringLiteral("stopped"),
                                 QStringLiteral("mocking")};
    struct Case {
        int slot;
        const char* ending; // empty: a word label
        const char* applied;
    } cases[] = {
        {1, "(e)ing", "I am making it"},
        {2, "ped", "I am stopped it"},
        {3, "", "I am mocking it"},
    };
    // reset before each case puts the misspelt text back, because every case applies a word to it.
    for (const Case& c : cases) {
        a.reset();
        a.setText(QStringLiteral("I am mkaing it"));
        a.mistake(QStringLiteral("mkaing"), candidates);
        a.openPanel(QStringLiteral("mkaing"));
        qm::assistant::SlotLabel* slot = a.slot(c.slot);
        ASSERT_NE(slot, nullptr);
        QLabel* ending = a.panel().endingLabel(c.slot);
        QLabel* under = a.panel().wordUnderPicture(c.slot);
        // A case with an ending is a picture slot. Its ending label exists but stays hidden, and a
        // separate label under the picture shows the whole candidate, centred on the picture,
        // below it, at least 14 points, wide enough for its text and inside the panel.
        if (*c.ending) {
            EXPECT_FALSE(slot->pixmap().isNull());
            ASSERT_NE(ending, nullptr);
            EXPECT_EQ(ending->text(), QString::fromLatin1(c.ending));
            EXPECT_FALSE(ending->isVisible()); // the word under the picture holds it
            ASSERT_NE(under, nullptr);
            EXPECT_TRUE(under->isVisible());
            EXPECT_EQ(under->text(), candidates[c.slot - 1]);
            EXPECT_EQ(under->geometry().center().x(), slot->geometry().center().x());
            EXPECT_GE(under->y(), slot->geometry().bottom());
            EXPECT_GE(under->font().pointSizeF(), 14.0); // large type
            EXPECT_LE(under->sizeHint().width(), under->width());
            EXPECT_LE(under->geometry().bottom(), a.panel().height());
        } else {
            EXPECT_TRUE(slot->pixmap().isNull());
            EXPECT_EQ(slot->text(), QStringLiteral("mocking")); // the whole word, as applied
            EXPECT_EQ(ending, nullptr);
            EXPECT_EQ(under, nullptr);
        }
        // Clicking applies the whole candidate, not the base, and closes the panel. "stopped"
        // simply takes the place of the mistake.
        AssistantRig::click(slot);
        EXPECT_FALSE(a.panel().isUp());
        EXPECT_EQ(a.text(), QString::fromLatin1(c.applied));
        EXPECT_EQ(a.colourOf(5), QColor(Qt::black));
    }
}

// "?" (or the same key unshifted) opens What Now? from any page, whether the keyboard is in the
// page or on a slot; the panel says so.
TEST(SuggestionsPanel, TheWhatNowKeyOpensTheChoicesFromAnyPage)
{
    // Twelve candidates give three pages: cand1-4 and More, cand5-8 and More, then cand9-12 and
    // What Now.
    AssistantRig a;
    struct Case {
        const char* what;
        int page;     // the page shown when the key comes
        bool onASlot; // the keyboard on the first slot, else in the page
        Qt::Key key;
    } cases[] = {
        {"page 1, in the page", 1, false, Qt::Key_Question},
        {"page 1, on a slot", 1, true, Qt::Key_Question},
        {"page 2, unshifted", 2, false, Qt::Key_Slash},
        {"page 3, on a slot", 3, true, Qt::Key_Slash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.reset();
        a.setText(QStringLiteral("we skool now"));
        // reset and a fresh mistake in each case, because the key closes the panel and the next
        // case has to reopen it.
        a.mistake(QStringLiteral("skool"), words(12));
        a.openPanel(QStringLiteral("skool"));
        ASSERT_TRUE(a.panel().isUp());
        // The note has to fit inside the panel width and end above the top of slot 1.
        QLabel* note = a.panel().whatNowKeyNote();
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QStringLiteral("Press ? for What now?"));
        EXPECT_LE(note->geometry().right(), a.panel().width());
        EXPECT_LT(note->geometry().bottom(), a.slot(1)->y()); // never over a slot
        // Each click on slot 5 (More) moves five entries on, so page 3 is reached after two clicks
        // and INDXST is 10.
        for (int p = 1; p < c.page; ++p)
            AssistantRig::click(a.slot(5));
        ASSERT_EQ(a.state().INDXST, 5 * (c.page - 1));
        const QString text = c.key == Qt::Key_Question ? QStringLiteral("?") : QStringLiteral("/");
        // On a slot, the key goes to whatever widget focusFirstChoice gave the focus, and that
        // widget must lie inside the panel. Otherwise the key goes to the document.
        if (c.onASlot) {
            a.panel().focusFirstChoice();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            ASSERT_TRUE(a.panel().isAncestorOf(focus));
            // Both keys are sent without Shift, so "?" and "/" have to be handled alike.
            QTest::keyClick(focus, c.key, Qt::NoModifier);
        } else {
            a.rtb().setFocus();
            QTest::keyClick(&a.rtb(), c.key, Qt::NoModifier);
        }
        // Whatever the page, the key closes the panel, opens What Now? and sets INDXST back to 0,
        // leaving the text alone.
        EXPECT_FALSE(a.panel().isUp());
        EXPECT_TRUE(a.whatNow().isUp());
        EXPECT_EQ(a.state().INDXST, 0);
        EXPECT_EQ(a.text(), QStringLiteral("we skool now"));
    }
}

// Works out the expected picture size from the window width in the same units as the panel
// constants: a row of five 3636-unit gaps and a 3030 x 1875 picture.
TEST(SuggestionsPanel, SlotsShrinkToTheWindow)
{
    AssistantRig a;
    // px is the state's Px, or 15 if Px is not positive.
    const double px = a.state().Px > 0 ? a.state().Px : 15.0;
    struct Case {
        int windowWidth;  // pixels
        int editorWidth;  // pixels; 0: as laid out
        const char* rule; // which scaling applies
    } cases[] = {
        {1900, 0, "none"},
        {1200, 0, "0.7 of the window"},
        {900, 0, "0.7 of the window"},
        {640, 0, "0.7 of the window"},
        {400, 0, "0.7 of the window"},
        {500, 700, "editor wider than the window"},
    };
    for (const Case& c : cases) {
        // reset before the resize, so each window width is laid out from a clean state.
        a.reset();
        a.form().resize(c.windowWidth, 900);
        // Lets the pending resize events run before the editor and window widths are compared.
        QApplication::processEvents();
        if (c.editorWidth)
            a.rtb().resize(c.editorWidth, a.rtb().height());
        a.setText(QStringLiteral("we skool now"));
        a.mistake(QStringLiteral("skool"), words(4));
        a.openPanel(QStringLiteral("skool"));
        // For example, with px 15 a 1200-pixel window gives W 18000. The row of 18180 is more than
        // 0.8 * W (14400), so scale is 12600 / 18180. That gives a picture width of 2100, a gap of
        // lround(2100 * 1.2) = 2520 and a panel width of lround((12600 + 500) / 15) = 873.
        const double W = c.windowWidth * px;
        const double row = 5 * 3636.0;
        double scale = 1;
        // The expected scale comes from the real widths after layout, not from the rule text. The
        // editor-wider rule wins over the 0.7 rule.
        if (a.rtb().width() > a.form().width())
            scale = (W - 1000) / row;
        else if (row > 0.8 * W)
            scale = 0.7 * W / row;
        EXPECT_EQ(a.panel().pictureWidth(), static_cast<int>(std::lround(3030 * scale))) << c.rule;
        EXPECT_EQ(a.panel().pictureHeight(), static_cast<int>(std::lround(1875 * scale))) << c.rule;
        // The gap is derived from the rounded picture width, not from the scale, so the two
        // roundings stack exactly as the expected values assume.
        const int gap = static_cast<int>(std::lround(a.panel().pictureWidth() * 1.2));
        EXPECT_EQ(a.state().Gap, gap) << c.rule;
        EXPECT_EQ(a.panel().width(), static_cast<int>(std::lround((5 * gap + 500) / px))) << c.rule;
        if (std::string(c.rule) != "none") {
            EXPECT_LT(scale, 1) << c.rule;
        }
        // Only the case that widens the editor may leave it wider than the window.
        EXPECT_EQ(a.rtb().width() > a.form().width(), c.editorWidth != 0) << c.rule;

        // What the writer sees: the panel and every slot whole, inside the window, side by side,
        // each word in full.
        const QRect window = a.form().rect();
        // The panel and slot rectangles are mapped into form coordinates, so all containment
        // checks use one frame.
        const QRect panel(a.panel().mapTo(&a.form(), QPoint(0, 0)), a.panel().size());
        EXPECT_TRUE(window.contains(panel)) << c.rule << " " << c.windowWidth;
        int previousRight = -1;
        for (int k = 1; k <= 5; ++k) {
            qm::assistant::SlotLabel* slot = a.slot(k);
            ASSERT_NE(slot, nullptr) << c.rule;
            EXPECT_TRUE(slot->isVisible()) << c.rule << " slot " << k;
            const QRect r(slot->mapTo(&a.form(), QPoint(0, 0)), slot->size());
            EXPECT_TRUE(panel.contains(r)) << c.rule << " " << c.windowWidth << " slot " << k;
            EXPECT_TRUE(window.contains(r)) << c.rule << " " << c.windowWidth << " slot " << k;
            // Each slot must start to the right of the one before, so the five slots sit in order
            // without overlapping.
            EXPECT_GT(r.left(), previousRight) << c.rule << " slot " << k;
            previousRight = r.right();
            // Only word labels are checked for fitting their text; picture slots have a fixed
            // size.
            if (slot->pixmap().isNull()) {
                EXPECT_LE(slot->sizeHint().width(), slot->width()) << c.rule << " slot " << k;
            }
        }
    }
}

// The marked word holds one letter outside ASCII, so opening the panel and replacing or deleting
// must handle the whole word, not stop at that letter.
TEST(SuggestionsPanel, AMarkedWordWithAnAccentedLetterOpensAndIsPutRightWhole)
{
    AssistantRig a;
    const QString word = QStringLiteral("caf") + QChar(0xE8) + QStringLiteral("s");
    struct Case {
        const char* choice; // a candidate slot, or a What Now? choice
        const char* expected;
    } cases[] = {
        {"slot", "two cafes now"},
        {"labLkDel", "two now"},
    };
    for (const Case& c : cases) {
        a.reset();
        // reset and setText in each case, because both choices change the text.
        a.setText(QStringLiteral("two ") + word + QStringLiteral(" now"));
        a.mistake(word, {QStringLiteral("cafes")});
        a.openPanel(word);
        ASSERT_TRUE(a.panel().isUp()) << c.choice;
        EXPECT_EQ(a.panel().slotWord(1), QStringLiteral("cafes"));
        // "slot" takes the candidate straight from the panel; any other choice is the name of a
        // What Now? choice reached through slot 2.
        if (QString::fromLatin1(c.choice) == QStringLiteral("slot")) {
            AssistantRig::click(a.slot(1));
        } else {
            AssistantRig::click(a.slot(2));
            ASSERT_TRUE(a.whatNow().isUp());
            AssistantRig::click(a.whatNow().choice(QString::fromLatin1(c.choice)));
        }
        // Deleting takes the word with one of its spaces, giving "two now". Either way the pending
        // list ends as a lone "*".
        EXPECT_EQ(a.text(), QString::fromLatin1(c.expected)) << c.choice;
        EXPECT_EQ(a.state().Text1, QStringLiteral("*")) << c.choice;
    }
}

TEST(SuggestionsPanel, LongWordLabelsShrinkAndRecordedWordsAreBlue)
{
    // Only "cot" has a recording. "incomprehensibilities" is long enough to need a smaller font to
    // fit the slot.
    AssistantRig a;
    // "cot" and "kit" have no picture of their own: they show as word labels.
    a.log.recordings[QStringLiteral("cot")] = QStringLiteral("/wav/cot.mp3");
    a.setText(QStringLiteral("the kat sat"));
    a.mistake(
        QStringLiteral("kat"),
        {QStringLiteral("cot"), QStringLiteral("incomprehensibilities"), QStringLiteral("kit")});
    a.openPanel(QStringLiteral("kat"));
    qm::assistant::SlotLabel* recorded = a.slot(1);
    qm::assistant::SlotLabel* longWord = a.slot(2);
    qm::assistant::SlotLabel* plain = a.slot(3);
    ASSERT_TRUE(recorded && longWord && plain);
    // The panel is cleared and opened again, and the slot pointers are fetched again, so the
    // checks run on the second display.
    a.panel().ClearPanel();
    a.openPanel(QStringLiteral("kat"));
    recorded = a.slot(1);
    longWord = a.slot(2);
    plain = a.slot(3);
    ASSERT_TRUE(recorded && longWord && plain);
    // A word with a recording is drawn blue, one without in black.
    EXPECT_EQ(recorded->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Word labels start at 14.25 points on the first display, 14 afterwards.
    EXPECT_DOUBLE_EQ(plain->font().pointSizeF(), 14);
    // The long word drops below 14 points to a whole number of points, fits its text, and keeps
    // the same slot width as a short word.
    EXPECT_LT(longWord->font().pointSizeF(), 14);
    EXPECT_EQ(longWord->font().pointSizeF(), std::floor(longWord->font().pointSizeF()));
    EXPECT_LE(longWord->sizeHint().width(), longWord->width());
    EXPECT_EQ(longWord->width(), plain->width());
}

// Slot 1 is the recorded "hello", slot 2 "halo", and slot 3 What Now.
TEST(SuggestionsPanel, PointingSaysASlotOnceUntilThePointerHasBeenOverTheText)
{
    AssistantRig a;
    a.log.recordings[QStringLiteral("hello")] = QStringLiteral("/wav/hello.mp3");
    a.setText(QStringLiteral("say helo now"));
    a.mistake(QStringLiteral("helo"), {QStringLiteral("hello"), QStringLiteral("halo")});
    a.openPanel(QStringLiteral("helo"));

    // Pointing twice in a row speaks the word once. Moving over the text re-arms it, so the next
    // point speaks it again.
    AssistantRig::point(a.slot(2));
    AssistantRig::point(a.slot(2));
    EXPECT_EQ(a.log.spoken, QStringList{QStringLiteral("halo")});
    a.pointAtText();
    AssistantRig::point(a.slot(2));
    EXPECT_EQ(a.log.spoken, (QStringList{QStringLiteral("halo"), QStringLiteral("halo")}));

    // A recorded word is played, not spoken.
    AssistantRig::point(a.slot(1));
    EXPECT_EQ(a.log.played, QStringList{QStringLiteral("/wav/hello.mp3")});
    EXPECT_EQ(a.log.spoken.size(), 2);

    // The What Now? slot says "Now what?" once.
    AssistantRig::point(a.slot(3));
    AssistantRig::point(a.slot(3));
    EXPECT_EQ(a.log.spoken.last(), QStringLiteral("Now what?"));
    EXPECT_EQ(a.log.spoken.size(), 3);

    // With "Speak found words" off a word without a recording is silent; a recording still plays.
    a.state().All = false;
    a.pointAtText();
    AssistantRig::point(a.slot(2));
    EXPECT_EQ(a.log.spoken.size(), 3);
    AssistantRig::point(a.slot(1));
    EXPECT_EQ(a.log.played.size(), 2);
}

// Text1 set to a lone "*" leaves the pending list empty, so there is no entry for "skool" even
// though the word was marked.
TEST(SuggestionsPanel, AWordWithoutAPendingEntryGetsOneRetryAndNoPanel)
{
    AssistantRig a;
    a.setText(QStringLiteral("we skool now"));
    a.mistake(QStringLiteral("skool"), {QStringLiteral("school")});
    a.state().Text1 = QStringLiteral("*");
    a.openPanel(QStringLiteral("skool"));
    // No entry: the panel stays down, the not-found label stays hidden and the text is untouched.
    EXPECT_FALSE(a.panel().isUp());
    EXPECT_FALSE(a.panel().labNtFnd()->isVisible());
    EXPECT_EQ(a.text(), QStringLiteral("we skool now"));
}

// pointWordPicture plays the recording of the word in lexo if there is one. Without one it is
// silent and never falls back to the voice.
TEST(SuggestionsPanel, PointingAtTheWordPicturePlaysItsRecordingOnly)
{
    AssistantRig a;
    a.log.recordings[QStringLiteral("cat")] = QStringLiteral("/wav/cat.mp3");
    struct Case {
        const char* lexo;
        QStringList played;
    } cases[] = {
        {"cat", {QStringLiteral("/wav/cat.mp3")}},
        {"dog", {}}, // no recording: silent, never the voice
    };
    for (const Case& c : cases) {
        a.reset();
        a.state().lexo = QString::fromLatin1(c.lexo);
        // Pointing twice plays the recording once, because the played list holds a single path.
        a.panel().pointWordPicture();
        a.panel().pointWordPicture();
        EXPECT_EQ(a.log.played, c.played) << c.lexo;
        EXPECT_TRUE(a.log.spoken.isEmpty()) << c.lexo;
        // KpWord is set to the word pointed at, with or without a recording.
        EXPECT_EQ(a.state().KpWord, QString::fromLatin1(c.lexo));
    }
}

// Sixty blank lines put the caret line near the bottom of the text frame, where the panel has to
// open above the caret and stay inside the frame.
TEST(SuggestionsPanel, OpensUnderTheCaretLineOrAboveItNearTheBottom)
{
    AssistantRig a;
    struct Case {
        int linesBefore;
        bool below;
    } cases[] = {{0, true}, {60, false}};
    for (const Case& c : cases) {
        a.reset();
        a.setText(QString(c.linesBefore, u'\n') + QStringLiteral("we skool now"));
        a.mistake(QStringLiteral("skool"), words(2));
        a.openPanel(QStringLiteral("skool"));
        ASSERT_TRUE(a.panel().isUp());
        // The caret position is mapped into form coordinates to be compared with the panel's y.
        const int caretTop = a.rtb().mapTo(&a.form(), a.rtb().CaretPos()).y();
        const QRect frame(a.fraText().mapTo(&a.form(), QPoint(0, 0)), a.fraText().size());
        if (c.below) {
            EXPECT_GT(a.panel().y(), caretTop) << c.linesBefore;
        } else {
            EXPECT_LT(a.panel().y() + a.panel().height(), caretTop) << c.linesBefore;
            EXPECT_LE(a.panel().y() + a.panel().height(), frame.bottom()) << c.linesBefore;
        }
    }
}

// The picture folders are set to the rig's picture folder only. There the More and What Now tokens
// show as plain words that still page and open the choices.
TEST(SuggestionsPanel, WithoutThePanelPicturesTheTokensAreWordsThatStillWork)
{
    AssistantRig a;
    a.choices().pictures().setFolders({a.pictureFolder()});
    a.setText(QStringLiteral("we skool now"));
    a.mistake(QStringLiteral("skool"), words(6));
    a.openPanel(QStringLiteral("skool"));
    ASSERT_NE(a.slot(5), nullptr);
    EXPECT_EQ(a.slot(5)->text(), QStringLiteral("More..."));
    // Pointing at the More token speaks nothing, while the What Now token below says "Now what?".
    AssistantRig::point(a.slot(5));
    EXPECT_TRUE(a.log.spoken.isEmpty());
    // Six candidates: More leads to the second page, where cand5 and cand6 are followed by What
    // Now in slot 3.
    AssistantRig::click(a.slot(5));
    ASSERT_TRUE(a.panel().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we skool now"));
    EXPECT_EQ(a.slot(3)->text(), QStringLiteral("What now?"));
    AssistantRig::point(a.slot(3));
    EXPECT_EQ(a.log.spoken, QStringList{QStringLiteral("Now what?")});
    AssistantRig::click(a.slot(3));
    EXPECT_TRUE(a.whatNow().isUp());
    EXPECT_EQ(a.text(), QStringLiteral("we skool now"));
}

namespace {

// Without a mouse: the menu key or Shift+F10 on a found mistake opens its suggestions with the
// keyboard in them; the arrows move from choice to choice and Enter takes one. Elsewhere the
// key only beeps.
TEST(SuggestionsPanel, TheMenuKeyOpensTheChoicesAndEnterTakesOne)
{
    AssistantRig a;
    a.rtb().window()->show(); // the keyboard goes only where a shown window can take it
    // Each key is tried once: the menu key, and F10 with Shift.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    // As a keyboard does: the press goes to the document, the releases to where the focus is
    // by then.
    const auto press = [&a](Qt::Key key, Qt::KeyboardModifiers mods) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&a.rtb(), &down);
        QWidget* focus = a.rtb().window()->focusWidget();
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(focus, &up);
        if (mods & Qt::ShiftModifier) {
            QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
            QApplication::sendEvent(focus, &shiftUp);
        }
    };
    int round = 0;
    for (const auto& [key, mods] : keys) {
        SCOPED_TRACE(round++);
        // reset before each key, so the panel from the round before is closed.
        a.reset();
        a.setText(QStringLiteral("two cafez now"));
        a.mistake(QStringLiteral("cafez"), {QStringLiteral("cafes"), QStringLiteral("cafe")});
        // Caret at 0 is in "two", which has no pending entry, so the key opens nothing.
        a.rtb().SetSelStart(0); // on "two": nothing to open
        press(key, mods);
        EXPECT_FALSE(a.panel().isUp()) << key;

        // Index 4 is the first letter of "cafez" ("two " is four characters).
        a.rtb().SetSelStart(4); // just before the mistake counts as in it
        press(key, mods);
        ASSERT_TRUE(a.panel().isUp()) << key;
        // The panel takes the keyboard onto slot 1. Down moves the focus to slot 2 and Return
        // takes "cafe".
        QWidget* window = a.slot(1)->window();
        EXPECT_EQ(window->focusWidget(), a.slot(1)) << key;
        QTest::keyClick(a.slot(1), Qt::Key_Down);
        ASSERT_EQ(window->focusWidget(), a.slot(2)) << key;
        QTest::keyClick(a.slot(2), Qt::Key_Return);
        EXPECT_EQ(a.text(), QStringLiteral("two cafe now")) << key;
    }
}

} // namespace
