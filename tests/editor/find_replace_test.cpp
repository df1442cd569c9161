/*
 * Tests text search and replacement at two levels. findIn and replaceAll work directly on a string
 * or a document with an options bitmask; the table rows show 2 as whole word and 4 as match case.
 * FindPanel is the on-screen panel, whose Find, FindFirst, FindNext, Replace and ReplaceAll act on
 * the rich-text control's selection. FindRig extends FormatRig with a host whose callbacks report
 * whether the spelling checker is busy, count caret moves and return two fixed numbers. Messages
 * go through the scripted prompts, so tests read the last one back instead of a dialog appearing.
 */
#include "editor/find_panel.h"
#include "editor/find_text.h"
#include "format_rig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include <optional>

using qm::editor::FindPanel;
using qm::editor::FindPanelHost;
using qmtest::FormatRig;

namespace {

struct FindRig : FormatRig {
    // Returned by the host's first callback. Setting it true makes the panel refuse every action
    // with a message.
    bool busy = false;
    // Bumped each time the panel tells the host the caret moved.
    int caretMoves = 0;
    FindPanel* panel =
        new FindPanel(*rtb, prompts,
                      FindPanelHost{[this] { return busy; }, [this] { ++caretMoves; },
                                    [] { return 80; }, [] { return 16; }},
                      &window);

    explicit FindRig(const QString& text)
    {
        rtb->setText(text);
        rtb->document()->clearUndoRedoStacks();
    }
    void open(const QString& find, const QString& repl = QString(), bool whole = false,
              bool matchCase = false)
    {
        // moveHome puts the panel back at its starting place before it is opened, so tests that
        // check its position start from the same point.
        panel->moveHome();
        panel->Find();
        panel->txtFind()->setText(find);
        panel->txtRepl()->setText(repl);
        panel->chkWhole()->setChecked(whole);
        // The boxes are set directly rather than typed, so any slot tied to typing does not run
        // here.
        panel->chkCase()->setChecked(matchCase);
    }
};

TEST(FindText, WholeWordAndCase)
{
    struct Case {
        const char* text;
        const char* what;
        int start, options, found;
    } const cases[] = {
        {"other the", "the", 0, 2, 6},  // not inside "other"
        {"other The", "the", 0, 2, 6},  // case ignored
        {"other The", "the", 0, 6, -1}, // whole word and match case
        {"other the", "the", 0, 0, 1},
        {"a.b a+b", "a+b", 0, 0, 4}, // a pattern-looking text is found as it is
        {"x (.*) y", "(.*)", 0, 2, 2},
        {"abab", "ab", 3, 0, -1},
        {"abc", "", 0, 0, -1},    // an empty text finds nothing
        {"abc", "abc", 5, 0, -1}, // a start past the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qm::editor::findIn(QString::fromUtf8(c.text), QString::fromUtf8(c.what), c.start,
                                     c.options),
                  c.found)
            << c.text << " / " << c.what;
    }
}

TEST(FindPanel, FindFirstThenNextStopsAtTheLastMatchWithoutWrapping)
{
    FindRig r(QStringLiteral("abab"));
    r.open(QStringLiteral("ab"));
    r.panel->FindFirst();
    EXPECT_EQ(r.rtb->SelStart(), 0);
    EXPECT_EQ(r.rtb->SelLength(), 2);
    // Find next starts one past the selection's end, at 3.
    r.panel->FindNext();
    EXPECT_EQ(r.lastMessage(), QStringLiteral("Text not found"));
    EXPECT_EQ(r.dialogs.shown().back().message.title, QStringLiteral("No Result"));
    // After a failed Find next, the earlier match stays selected and the panel stays open and
    // usable.
    EXPECT_EQ(r.rtb->SelStart(), 0);
    EXPECT_EQ(r.rtb->SelLength(), 2);
    EXPECT_TRUE(r.panel->isVisible());
    EXPECT_TRUE(r.panel->isEnabled());
}

TEST(FindPanel, WholeWordSkipsOtherAndIgnoresCase)
{
    FindRig r(QStringLiteral("Another other The end"));
    r.open(QStringLiteral("the"), QString(), true);
    r.panel->FindFirst();
    // "Another" and "other" both contain "the" but are not whole words. The first whole-word hit
    // is "The" at 14, found without regard to case.
    EXPECT_EQ(r.rtb->SelStart(), 14);
    EXPECT_EQ(r.rtb->SelText(), QStringLiteral("The"));
    EXPECT_GT(r.caretMoves, 0);
}

TEST(FindPanel, F3WithNothingToFindOrThePanelNeverOpenedSaysNotFound)
{
    FindRig r(QStringLiteral("some text"));
    r.rtb->SetSelStart(2);
    // Find next works even though the panel was never opened and the find text is empty. It
    // reports "not found", changes nothing and leaves the panel hidden.
    r.panel->FindNext();
    EXPECT_EQ(r.lastMessage(), QStringLiteral("Text not found"));
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("some text"));
    EXPECT_FALSE(r.panel->isVisible());
}

TEST(FindPanel, ReplaceAllCountsEachReplacementOnceAndIsOneUndoStep)
{
    FindRig r(QStringLiteral("aaa"));
    r.open(QStringLiteral("a"), QStringLiteral("aa"));
    r.panel->ReplaceAll();
    // Each "a" becomes "aa", giving 6 characters. The count is 3 because searching goes on after
    // each inserted text, so new "a"s are not replaced again and the loop ends.
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("aaaaaa"));
    EXPECT_EQ(r.lastMessage(), QStringLiteral("All done. The text was replaced 3 times."));
    EXPECT_FALSE(r.panel->isVisible());
    // All three replacements come back with one undo, so Replace all is a single edit block.
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("aaa"));
}

TEST(FindPanel, ReplaceAllWithNothingToReplaceReportsZeroAndCloses)
{
    // An absent word, an empty find text and a find text of 10000 characters (longer than the
    // document) all give a count of 0. None of them leaves an undo step.
    for (const QString& find : {QStringLiteral("zebra"), QString(), QString(10000, u'x')}) {
        FindRig r(QStringLiteral("The cat sat."));
        r.open(find, QStringLiteral("dog"));
        r.panel->ReplaceAll();
        EXPECT_EQ(r.lastMessage(), QStringLiteral("All done. The text was replaced 0 times."));
        EXPECT_FALSE(r.panel->isVisible());
        EXPECT_EQ(r.rtb->Text(), QStringLiteral("The cat sat."));
        EXPECT_FALSE(r.rtb->CanUndo());
    }
}

TEST(FindPanel, ReplaceAllFollowsTheSearchAfterEachReplacement)
{
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        int options;
        const char* result;
        int count;
    } const cases[] = {
        {"the other the", "the", "a", 2, "a other a", 2},
        {"The THE the", "the", "x", 0, "x x x", 3},
        {"The THE the", "the", "x", 4, "The THE x", 1},
        // The text put in stands before the next search: after "-" the next "-a" is a word.
        {"-a-a", "-a", "-", 2, "--", 2},
        {"-a-a", "-a", "b", 2, "b-a", 1},
        {"a+b a+b", "a+b", "c", 0, "c c", 2},
        {"abc", "b", "", 0, "ac", 1},
    };
    for (const Case& c : cases) {
        FindRig r(QString::fromUtf8(c.text));
        // replaceAll is called on the document directly, without the panel, and returns how many
        // replacements it made.
        EXPECT_EQ(qm::editor::replaceAll(*r.rtb->document(), QString::fromUtf8(c.what),
                                         QString::fromUtf8(c.with), c.options),
                  c.count)
            << c.text;
        EXPECT_EQ(r.rtb->Text(), QString::fromUtf8(c.result)) << c.text;
    }
}

TEST(FindPanel, ReplaceActsOnlyOnTheFoundText)
{
    FindRig r(QStringLiteral("cat and cat"));
    r.open(QStringLiteral("cat"), QStringLiteral("dog"));
    // The caret at the start with nothing selected: the first press finds, nothing changes.
    r.rtb->SetSelStart(0);
    // With the caret at 0 and nothing selected, the first Replace only finds and selects the first
    // "cat".
    r.panel->Replace();
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("cat and cat"));
    EXPECT_EQ(r.rtb->SelText(), QStringLiteral("cat"));
    // The selection now equals the find text, so this press replaces it and then selects the next
    // match at 8.
    r.panel->Replace();
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("dog and cat"));
    EXPECT_EQ(r.rtb->SelStart(), 8); // the next one is found
    EXPECT_EQ(r.rtb->SelLength(), 3);
    // A selection the user made that is not the find text is left alone.
    r.rtb->Select(4, 3);
    // The selection "and" is not the find text, so it is not replaced. The press only moves the
    // selection on to the match at 8.
    r.panel->Replace();
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("dog and cat"));
    EXPECT_EQ(r.rtb->SelStart(), 8);
    r.panel->Replace();
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("dog and dog"));
    EXPECT_EQ(r.lastMessage(), QStringLiteral("Text not found"));
    // Each single Replace is its own undo step: one Undo brings back the second "cat", and
    // undoOnce brings back the first.
    r.rtb->Undo();
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("dog and cat"));
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("cat and cat"));
}

TEST(FindPanel, AReplacementNeverTakesAMarkingColour)
{
    FindRig r(QStringLiteral("one wrod two"));
    QTextCursor c(r.rtb->document());
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    green.setFontUnderline(true);
    // Green with underline is given to "wrod" before the replacement.
    c.mergeCharFormat(green);
    EXPECT_EQ(qm::editor::replaceAll(*r.rtb->document(), QStringLiteral("wrod"),
                                     QStringLiteral("word"), 0),
              1);
    r.rtb->Select(4, 4);
    ASSERT_TRUE(r.rtb->SelColor());
    // RGB_MASK drops the alpha byte, so only red, green and blue are compared.
    EXPECT_NE(r.rtb->SelColor()->rgb() & RGB_MASK, QColor(0, 128, 0).rgb() & RGB_MASK);
}

// A word the checker marked and then replaced by hand through the panel: the new word looks
// like the text around it, neither marked nor in a colour near a marking's (which "Clear blue
// text marking" would not clear). Text in the user's own look keeps it.
TEST(FindPanel, AMarkedWordsReplacementTakesTheLookOfTheTextAroundIt)
{
    struct Look {
        QColor colour;
        bool underline = false;
        bool strike = false;
        bool bold = false;
    };
    const QColor red(200, 0, 0);
    const Look plain{QColor(Qt::black)};
    // Each case sets an optional colour for the whole text and then a look for "dgo". The rows
    // expect the four marking looks to be replaced by the surrounding colour, or by black when the
    // text has no colour of its own, while the user's own red, underlined bold look is kept.
    const struct Case {
        const char* name;
        std::optional<QColor> around; // the text's own colour; none: the automatic colour
        Look found;                   // the look given to "dgo"
        Look expected;                // the look of "dog"
    } cases[] = {
        {"found mistake", std::nullopt, {QColor(0, 128, 0), true}, plain},
        {"left for later", std::nullopt, {QColor(0, 0, 255)}, plain},
        {"being checked", std::nullopt, {QColor(128, 0, 0), false, true}, plain},
        {"hand fix", std::nullopt, {QColor(0, 0, 128)}, plain},
        {"found mistake in red text", red, {QColor(0, 128, 0), true}, {red}},
        {"left for later in red text", red, {QColor(0, 0, 255)}, {red}},
        {"the user's own look", std::nullopt, {red, true, false, true}, {red, true, false, true}},
    };
    // Every case is run twice, once through Replace and once through Replace all, because both
    // must give the new word the same look.
    for (const bool all : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (all ? ", Replace all" : ", Replace"));
            FindRig r(QStringLiteral("one dgo two"));
            QTextCursor cur(r.rtb->document());
            if (c.around) {
                // The surrounding colour is set on the whole document first, so the look set on
                // "dgo" afterwards overrides it only there.
                cur.select(QTextCursor::Document);
                QTextCharFormat f;
                f.setForeground(*c.around);
                cur.mergeCharFormat(f);
            }
            cur.setPosition(4);
            cur.setPosition(7, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(c.found.colour);
            f.setFontUnderline(c.found.underline);
            f.setFontStrikeOut(c.found.strike);
            f.setFontWeight(c.found.bold ? QFont::Bold : QFont::Normal);
            cur.mergeCharFormat(f);

            r.open(QStringLiteral("dgo"), QStringLiteral("dog"));
            if (all) {
                r.panel->ReplaceAll();
            } else {
                // With nothing selected, the first Replace finds "dgo" and the second replaces it.
                r.rtb->SetSelStart(0);
                r.panel->Replace(); // finds
                r.panel->Replace(); // replaces
            }
            ASSERT_EQ(r.rtb->Text(), QStringLiteral("one dog two"));
            r.rtb->Select(4, 3);
            // An unset colour reads as an invalid QColor here. Comparing names makes an automatic
            // colour fail against the expected black.
            EXPECT_EQ(r.rtb->SelColor().value_or(QColor()).name(), c.expected.colour.name());
            EXPECT_EQ(r.rtb->SelUnderline(), std::optional<bool>(c.expected.underline));
            EXPECT_EQ(r.rtb->SelStrikeThru(), std::optional<bool>(c.expected.strike));
            EXPECT_EQ(r.rtb->SelBold(), std::optional<bool>(c.expected.bold));
        }
    }
}

TEST(FindPanel, RefusedWithAMessageWhileTheCheckerIsBusy)
{
    FindRig r(QStringLiteral("cat cat"));
    r.open(QStringLiteral("cat"), QStringLiteral("dog"));
    r.busy = true;
    for (auto run : {&FindPanel::FindFirst, &FindPanel::FindNext, &FindPanel::Replace,
                     &FindPanel::ReplaceAll}) {
        // Shown messages are cleared before each action, so lastMessage comes from that action
        // alone.
        r.dialogs.clearShown();
        (r.panel->*run)();
        EXPECT_TRUE(r.lastMessage().contains(QStringLiteral("spelling check")));
        EXPECT_EQ(r.rtb->Text(), QStringLiteral("cat cat"));
        // No action selected anything or changed text while the checker was busy.
        EXPECT_EQ(r.rtb->SelLength(), 0);
    }
}

TEST(FindPanel, ButtonsAreEnabledByTypingAndByTheReplaceBoxAndEscapeCloses)
{
    FindRig r(QStringLiteral("some text"));
    r.panel->moveHome();
    r.panel->Find();
    EXPECT_TRUE(r.panel->txtFind()->hasFocus());
    // Find next and Replace start disabled while the find box is empty.
    EXPECT_FALSE(r.panel->cmdFindNxt()->isEnabled());
    EXPECT_FALSE(r.panel->cmdRepl()->isEnabled());
    QTest::keyClicks(r.panel->txtFind(), QStringLiteral("text"));
    EXPECT_TRUE(r.panel->cmdFindNxt()->isEnabled());
    // Return in the find box runs a search. "text" in "some text" starts at 5.
    QTest::keyClick(r.panel->txtFind(), Qt::Key_Return);
    EXPECT_EQ(r.rtb->SelStart(), 5);
    r.panel->txtRepl()->setFocus();
    // Putting focus in the replace box enables Replace and Replace all.
    EXPECT_TRUE(r.panel->cmdRepl()->isEnabled());
    EXPECT_TRUE(r.panel->cmdRepAll()->isEnabled());
    QTest::keyClick(r.panel->txtRepl(), Qt::Key_Escape);
    EXPECT_FALSE(r.panel->isVisible());
    // Escape hides the panel and disables its buttons again.
    EXPECT_FALSE(r.panel->cmdRepl()->isEnabled());
    EXPECT_FALSE(r.panel->cmdFindNxt()->isEnabled());
}

TEST(FindPanel, OpeningOverASelectionTakesItAsTheFindText)
{
    FindRig r(QStringLiteral("big dog\nsmall"));
    // Characters 4 to 9 are "dog\nsm", but the find box gets only "dog": the selection is cut at
    // the paragraph break.
    r.rtb->Select(4, 6);
    r.panel->Find();
    EXPECT_EQ(r.panel->txtFind()->text(), QStringLiteral("dog"));
    EXPECT_TRUE(r.panel->cmdFindNxt()->isEnabled());
}

TEST(FindPanel, MovesOffTheFoundText)
{
    FindRig r(QStringLiteral("findme at the very start"));
    r.open(QStringLiteral("findme"));
    const QPoint home = r.panel->pos();
    // The panel over the match's place: it goes across to the right.
    r.panel->MoveFindPanel(QRect(home + QPoint(5, 5), QSize(40, 10)));
    EXPECT_GT(r.panel->x(), home.x());
    EXPECT_EQ(r.panel->y(), home.y());
    EXPECT_FALSE(r.panel->geometry().intersects(QRect(home + QPoint(5, 5), QSize(40, 10))));
    // A match it does not cover leaves it where it is.
    const QPoint now = r.panel->pos();
    // A small rectangle in the bottom-left corner does not touch the panel, so the panel stays
    // where it is.
    r.panel->MoveFindPanel(QRect(0, r.window.height() - 5, 4, 4));
    EXPECT_EQ(r.panel->pos(), now);
    // A whole line under the top row: it goes down.
    r.panel->MoveFindPanel(QRect(0, now.y() + 2, r.window.width(), 10));
    EXPECT_GT(r.panel->y(), now.y());
}

TEST(FindPanel, AMatchUnderThePanelMovesItAndAMatchFarDownIsScrolledIntoView)
{
    QString text = QStringLiteral("findme at the very start\n");
    // 300 filler lines push "the end word" far below the first screen, so finding it requires
    // scrolling.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1 of filler text\n").arg(i);
    text += QStringLiteral("the end word");
    FindRig r(text);
    r.open(QStringLiteral("findme"));
    const QRect home = r.panel->geometry();
    r.panel->FindFirst();
    EXPECT_EQ(r.rtb->SelStart(), 0);
    // The first match is at the top-left, under the panel's home place, so the panel has moved.
    EXPECT_NE(r.panel->geometry(), home);
    // The caret at the match's end is not under the panel.
    const QPoint caret = r.rtb->viewport()->mapTo(&r.window, r.rtb->CaretPos());
    EXPECT_FALSE(r.panel->geometry().contains(caret));

    r.panel->txtFind()->setText(QStringLiteral("end word"));
    r.panel->FindNext();
    EXPECT_EQ(r.rtb->SelText(), QStringLiteral("end word"));
    const int y = r.rtb->CaretPos().y();
    EXPECT_GE(y, 0);
    // The caret's y position lies inside the viewport, so the far match was scrolled into view.
    EXPECT_LT(y, r.rtb->viewport()->height());
    // Focus stays in the find box or somewhere else inside the panel after the search.
    EXPECT_TRUE(r.panel->txtFind()->hasFocus() ||
                r.panel->isAncestorOf(QApplication::focusWidget()));
}

TEST(FindPanel, ReplaceAllKeepsThroughSaveAndOpen)
{
    FindRig r(QStringLiteral("red hat, red cat"));
    r.open(QStringLiteral("red"), QStringLiteral("blue"));
    r.panel->ReplaceAll();
    const QString path = r.home.path() + QStringLiteral("/doc.rtf");
    // The replaced text is saved as RTF and loaded into a new control, to check the change reached
    // the document itself.
    ASSERT_TRUE(r.rtb->SaveFile(path, qm::platform::RichTextControl::FileKind::Rich));
    qm::platform::RichTextControl back;
    ASSERT_TRUE(back.LoadFile(path));
    EXPECT_EQ(back.Text(), QStringLiteral("blue hat, blue cat"));
}

} // namespace
