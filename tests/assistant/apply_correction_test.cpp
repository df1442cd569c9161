// Applying a correction to the document: where the word is found, how it is written, which
// copies change, the colours, the pending list, the clipboard and the undo history.
#include "assistant/pending_list.h"
#include "assistant/word_spot.h"
#include "assistant_rig.h"

#include <QClipboard>

#include <gtest/gtest.h>

using qm::platform::RichTextControl;

using namespace qmtest;
using qm::assistant::kDeleteToken;

namespace {

// Puts the caret after the first letter of the n-th copy of word and applies `with` as the
// suggestions panel does (the caret inside the word).
void correct(AssistantRig& a, const QString& word, QString with, int occurrence = 0,
             bool noRetype = true)
{
    int at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = a.rtb().Find(word, at + 1, -1, RichTextControl::FindWholeWord | RichTextControl::FindMatchCase);
    ASSERT_GE(at, 0) << word.toStdString();
    a.rtb().SetSelStart(at + 1);
    a.choices().corrections().ApplyCorrection(with, noRetype, false, true);
}

} // namespace

TEST(WordSpot, FindsTheWordAtOrBeforeTheCaret)
{
    AssistantRig a;
    a.setText(QStringLiteral("say 'helo' now"));
    a.mistake(QStringLiteral("helo"), {QStringLiteral("hello")});
    struct Case {
        int caret;
        const char* word;
    } cases[] = {
        {3, "say"},   // just after a word
        {6, "helo"},  // inside the marked word, after its first letter
        {9, "helo"},  // after it, before the closing apostrophe
        {10, "helo"}, // after the apostrophe: apostrophes at the ends are not part of it
        {0, "say"}, // the caret at the start: the word after it
    };
    for (const Case& c : cases) {
        a.rtb().SetSelStart(c.caret);
        EXPECT_EQ(qm::assistant::WordSpot(a.rtb()), QString::fromLatin1(c.word))
            << "caret " << c.caret;
    }
}

TEST(ApplyCorrection, EdgeCasesOfTheReplacement)
{
    struct Case {
        const char* text;
        const char* word;
        int occurrence;
        const char* with;
        const char* expected;
    } cases[] = {
        // A capital is kept.
        {"Teh cat sat.", "Teh", 0, "the", "The cat sat."},
        // I for eye: mid-sentence small, at a sentence start capital.
        {"my I is sore", "I", 0, "eye", "my eye is sore"},
        {"I hurts. I is red", "I", 0, "eye", "Eye hurts. Eye is red"},
        {"It hurts. I is red", "I", 0, "eye", "It hurts. Eye is red"},
        {"He said \"I is red\"", "I", 0, "eye", "He said \"eye is red\""},
        {"So. \"I is red\"", "I", 0, "eye", "So. \"Eye is red\""},
        // Later copies change, also one right after; earlier ones stay.
        {"sed a sed sed b sed", "sed", 1, "said", "sed a said said b said"},
        // Each later copy keeps its own capital.
        {"teh cat. Teh dog", "teh", 0, "the", "the cat. The dog"},
        // Deleting takes the following character, later copies their preceding one.
        {"a bad cat bad dog bad", "bad", 0, "~/~\\~", "a cat dog"},
        {"bad start", "bad", 0, "~/~\\~", "start"},
    };
    AssistantRig a;
    for (const Case& c : cases) {
        a.reset();
        a.setText(QString::fromUtf8(c.text));
        a.mistake(QString::fromUtf8(c.word), {QString::fromUtf8(c.with)}, c.occurrence);
        correct(a, QString::fromUtf8(c.word), QString::fromUtf8(c.with), c.occurrence);
        EXPECT_EQ(a.text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(ApplyCorrection, TakesTheNeighboursColourButNeverAMarkingColour)
{
    AssistantRig a;
    a.setText(QStringLiteral("red sed red and sed ok"));
    QTextCursor c(a.rtb().document());
    c.setPosition(0);
    c.setPosition(11, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    c.mergeCharFormat(red);
    a.mistake(QStringLiteral("sed"), {QStringLiteral("said")});
    a.mistake(QStringLiteral("sed"), {QStringLiteral("said")}, 1);
    correct(a, QStringLiteral("sed"), QStringLiteral("said"));
    EXPECT_EQ(a.text(), QStringLiteral("red said red and said ok"));
    EXPECT_EQ(a.colourOf(4), QColor(200, 0, 0));
    EXPECT_FALSE(a.formatOf(4).fontUnderline());
    // The later copy sat between marked or plain text: black, not underlined.
    EXPECT_EQ(a.colourOf(17), QColor(Qt::black));
    EXPECT_FALSE(a.formatOf(17).fontUnderline());

    // A word between two marked words does not take their colour.
    AssistantRig b;
    b.setText(QStringLiteral("zzx helo qqv"));
    b.mistake(QStringLiteral("zzx"), {});
    b.mistake(QStringLiteral("qqv"), {});
    b.mistake(QStringLiteral("helo"), {QStringLiteral("hello")});
    QTextCursor spaces(b.rtb().document());
    for (int at : {3, 8}) {
        spaces.setPosition(at);
        spaces.setPosition(at + 1, QTextCursor::KeepAnchor);
        spaces.mergeCharFormat(qm::assistant::foundMistakeFormat());
    }
    correct(b, QStringLiteral("helo"), QStringLiteral("hello"));
    EXPECT_EQ(b.colourOf(4), QColor(Qt::black));
}

TEST(ApplyCorrection, LaterCopiesKeepTheColourOfTheTextAroundThem)
{
    AssistantRig a;
    const QColor green(0, 160, 0); // a writer's green, not the found-mistake green
    a.setText(QStringLiteral("sed it. and sed it"));
    QTextCursor c(a.rtb().document());
    c.setPosition(8);
    c.setPosition(18, QTextCursor::KeepAnchor);
    QTextCharFormat coloured;
    coloured.setForeground(green);
    c.mergeCharFormat(coloured);
    a.mistake(QStringLiteral("sed"), {QStringLiteral("said")});
    correct(a, QStringLiteral("sed"), QStringLiteral("said"));
    EXPECT_EQ(a.text(), QStringLiteral("said it. and said it"));
    EXPECT_EQ(a.colourOf(0), QColor(Qt::black));
    for (int i = 13; i < 17; ++i)
        EXPECT_EQ(a.colourOf(i), green) << i;
}

TEST(ApplyCorrection, RemovesThePendingEntryAndTheLastOneResetsTheCounters)
{
    AssistantRig a;
    a.setText(QStringLiteral("skool and helo"));
    a.mistake(QStringLiteral("skool"), {QStringLiteral("school"), QStringLiteral("skull")});
    a.mistake(QStringLiteral("helo"), {QStringLiteral("hello")});
    a.state().WordCount = 0;
    a.state().CancelCheck = true;

    correct(a, QStringLiteral("skool"), QStringLiteral("school"));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*helo hello *"));
    EXPECT_EQ(a.state().WordTot, 2);
    EXPECT_TRUE(a.state().CancelCheck);

    correct(a, QStringLiteral("helo"), QStringLiteral("hello"));
    EXPECT_EQ(a.text(), QStringLiteral("school and hello"));
    EXPECT_EQ(a.state().Text1, QStringLiteral("*"));
    EXPECT_EQ(a.state().WordTot, 0);
    EXPECT_EQ(a.state().WordNum, 0);
    EXPECT_EQ(a.state().WordCount, 0);
    EXPECT_FALSE(a.state().CancelCheck);
}

TEST(ApplyCorrection, LeavesTheClipboardAloneAndIsOneUndoStep)
{
    AssistantRig a;
    QApplication::clipboard()->setText(QStringLiteral("the user's own clipboard"));
    const QString original = QStringLiteral("sed it. sed it again, sed.");
    a.setText(original);
    a.mistake(QStringLiteral("sed"), {QStringLiteral("said")});
    correct(a, QStringLiteral("sed"), QStringLiteral("said"));
    EXPECT_EQ(a.text(), QStringLiteral("said it. said it again, said."));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own clipboard"));

    a.rtb().Undo();
    EXPECT_EQ(a.text(), original);

    correct(a, QStringLiteral("sed"), kDeleteToken);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own clipboard"));
    a.rtb().Undo();
    EXPECT_EQ(a.text(), original);
}

TEST(ApplyCorrection, AnEmptyWordOnlyCollapsesTheSelection)
{
    AssistantRig a;
    a.setText(QStringLiteral("one two"));
    a.rtb().Select(0, 3);
    QString none;
    a.choices().corrections().ApplyCorrection(none, true, false, false);
    EXPECT_EQ(a.text(), QStringLiteral("one two"));
    EXPECT_EQ(a.rtb().SelLength(), 0);
}

TEST(PendingList, RemovingAnEntryKeepsTheOthers)
{
    struct Case {
        const char* list;
        const char* word;
        const char* expected;
    } cases[] = {
        {"*teh the ten *sed said *", "teh", "*sed said *"},
        {"*teh the ten *sed said *", "sed", "*teh the ten *"},
        {"*teh the ten *sed said *", "SED", "*teh the ten *"},
        {"*teh the ten *", "helo", "*teh the ten *"},
        {"*sed *", "sed", "*"},
    };
    for (const Case& c : cases) {
        QString list = QString::fromLatin1(c.list);
        qm::assistant::removePendingEntry(list, QString::fromLatin1(c.word));
        EXPECT_EQ(list, QString::fromLatin1(c.expected)) << c.list << " - " << c.word;
    }
}
