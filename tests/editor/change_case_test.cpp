/*
 * Tests case changing in two layers. The pure changeCase function maps a string to title,
 * sentence, upper or lower case. CasePanel applies a chosen mode to the selection in a rich-text
 * control. CaseRig extends FormatRig and gives the panel a host of two callbacks whose calls the
 * tests record: one for the sentence option and one for a range to be checked again. Panel tests
 * either open the panel and click an option or call Choose directly, then read back the text, the
 * selection, the formats and the undo stack.
 */
#include "editor/change_case.h"
#include "format_rig.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTextBlock>
#include <QTextImageFormat>

using qm::editor::CaseMode;
using qm::editor::CasePanel;
using qm::editor::CasePanelHost;
using qm::editor::changeCase;
using qmtest::FormatRig;

namespace {

struct CaseRig : FormatRig {
    // One entry per report from the panel's sentence-option callback, holding the state it was
    // reported with.
    std::vector<bool> sentence;
    // Each start/end range the panel hands back through its second callback, in call order.
    std::vector<std::pair<int, int>> rechecked;
    CasePanel* panel = new CasePanel(*rtb, prompts,
                                     CasePanelHost{[this](bool on) { sentence.push_back(on); },
                                                   [this](int s, int e) {
                                                       rechecked.push_back({s, e});
                                                   }},
                                     &window);

    explicit CaseRig(const QString& text)
    {
        rtb->setText(text);
        // Emptying the undo stacks here means undoOnce in a test sees only the test's own change,
        // not the setup text.
        rtb->document()->clearUndoRedoStacks();
    }
};

TEST(ChangeCase, TitleCaseKeepsTheMinorWordsSmall)
{
    // Each row pairs an input with its expected title-case output; the input is printed on failure
    // so the failing row can be found.
    struct Case {
        const char* from;
        const char* to;
    } const cases[] = {
        {"the cat and the hat", "The Cat and the Hat"},
        {"war and peace.", "War and Peace."},
        {"a tale of two cities", "A Tale of Two Cities"},
        {"over the, and over the", "Over The, and Over The"},
        {"in the house in town", "In the House in Town"},
        {"STRASSE and straße", "Strasse and Straße"},
    };
    // The table pins these rules: the first word is always capitalised; words such as "the",
    // "and", "of" and "in" stay small mid-phrase; "the" before a comma still comes out as "The";
    // an all-capital word is lowered after its first letter ("STRASSE" becomes "Strasse").
    for (const Case& c : cases)
        EXPECT_EQ(changeCase(QString::fromUtf8(c.from), CaseMode::Title), QString::fromUtf8(c.to))
            << c.from;
}

TEST(ChangeCase, SentenceCase)
{
    struct Case {
        const char* from;
        const char* to;
    } const cases[] = {
        {"HELLO. my name is i'm i.", "Hello. My name is I'm i."},
        {"what a day", "What a day."},  // one full stop after a letter
        {"is it? yes!", "Is it? yes!"}, // only a full stop starts a sentence
        {"one. two. three:", "One. Two. Three:"},
        {"   ", "   "},
        {"12. ab", "12. Ab."},
    };
    // The rows show that only a full stop ends a sentence, that a text ending in a letter gets one
    // full stop added ("what a day" and "12. ab"), and that blank text or text ending in ":" gets
    // none.
    for (const Case& c : cases)
        EXPECT_EQ(changeCase(QString::fromUtf8(c.from), CaseMode::Sentence),
                  QString::fromUtf8(c.to))
            << c.from;
}

TEST(ChangeCase, UpperAndLowerAndLettersWhoseCaseIsLonger)
{
    // Upper case can make the text longer: each "ß" becomes "SS", so "Große Straße" grows from 12
    // characters to 14.
    EXPECT_EQ(changeCase(QStringLiteral("Große Straße"), CaseMode::Upper),
              QStringLiteral("GROSSE STRASSE"));
    EXPECT_EQ(changeCase(QStringLiteral("ÀB Çd"), CaseMode::Lower), QStringLiteral("àb çd"));
}

TEST(CasePanel, UpperCaseKeepsFormatsAndPicturesInOneStep)
{
    CaseRig r(QStringLiteral("big dog"));
    // "dog" bold, a picture between the words.
    QTextCursor c(r.rtb->document());
    // Positions 4 to 7 cover "dog". The picture is inserted at 3 afterwards, which shifts "dog" to
    // 5 to 8.
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    r.rtb->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")),
                                   picture);
    QTextImageFormat image;
    image.setName(QStringLiteral("pic"));
    c.setPosition(3);
    c.insertImage(image);
    r.rtb->document()->clearUndoRedoStacks();
    r.rtb->SelectAll();
    r.panel->Open(false);
    r.panel->option(CaseMode::Upper)->click();
    // QChar 0xFFFC is the character Qt's text document uses to stand for an inline image, so the
    // picture is still between the words.
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("BIG") + QChar(0xFFFC) + QStringLiteral(" DOG"));
    // The bold range has moved one place to the right because of the picture, so "DOG" is checked
    // at 5 rather than 4.
    r.rtb->Select(5, 3);
    EXPECT_EQ(r.rtb->SelBold(), true);
    r.rtb->Select(0, 3);
    EXPECT_EQ(r.rtb->SelBold(), false);
    EXPECT_FALSE(r.panel->isVisible());
    // Text, bold format and picture all come back with a single undo, so the change was made as
    // one edit block.
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("big") + QChar(0xFFFC) + QStringLiteral(" dog"));
}

TEST(CasePanel, StraßeInUpperCaseGrowsAndTheCaretGoesAfterIt)
{
    CaseRig r(QStringLiteral("die straße hier"));
    // Characters 4 to 9 are "straße". Upper case turns them into "STRASSE" of 7 characters, so the
    // caret lands at 4 + 7 = 11 with nothing selected.
    r.rtb->Select(4, 6);
    r.panel->Choose(CaseMode::Upper);
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("die STRASSE hier"));
    EXPECT_EQ(r.rtb->SelStart(), 11);
    EXPECT_EQ(r.rtb->SelLength(), 0);
}

TEST(CasePanel, NothingSelectedSaysSoAndTheOptionsStayClear)
{
    CaseRig r(QStringLiteral("words"));
    r.panel->Open(false);
    r.panel->option(CaseMode::Title)->click();
    EXPECT_EQ(r.lastMessage(), QStringLiteral("Please select some text."));
    EXPECT_TRUE(r.panel->isVisible());
    // Assumes CaseMode has exactly four values numbered 0 to 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(r.panel->option(static_cast<CaseMode>(i))->isChecked());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("words"));
}

TEST(CasePanel, LowerCaseTakesInTheNextCharacterAndChecksTheRangeAgain)
{
    CaseRig r(QStringLiteral("SHOUTED WORDS"));
    // Only "SHOUT" is selected. The expected result shows six letters lowered, and the range
    // reported back as (0, 6) includes the extra character.
    r.rtb->Select(0, 5); // inside "SHOUTED"
    r.panel->Choose(CaseMode::Lower);
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("shouteD WORDS"));
    ASSERT_EQ(r.rechecked.size(), 1u);
    EXPECT_EQ(r.rechecked[0], std::make_pair(0, 6));
    EXPECT_EQ(r.rtb->SelStart(), 6);
}

TEST(CasePanel, SentenceCaseLeavesTheParagraphBreakAndPutsTheCaretBack)
{
    CaseRig r(QStringLiteral("HELLO. my name is i'm i.\nnext"));
    // The text before the break is 24 characters, so a length of 25 takes in the "\n". The break
    // survives and no extra full stop is added before it.
    r.rtb->Select(0, 25); // with the paragraph break
    r.panel->Choose(CaseMode::Sentence);
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("Hello. My name is I'm i.\nnext"));
    EXPECT_EQ(r.rtb->SelStart(), 0);
    EXPECT_EQ(r.rtb->SelLength(), 0);
}

TEST(CasePanel, TheSentenceOptionIsReportedAndClosesThePanel)
{
    CaseRig r(QStringLiteral("x"));
    r.panel->Open(false);
    r.panel->sentenceChk()->click();
    // One click reports the option once, with true, and closes the panel.
    EXPECT_EQ(r.sentence, std::vector<bool>{true});
    EXPECT_FALSE(r.panel->isVisible());
    // Opening with true shows the box already ticked. Cancelling then closes the panel without a
    // second report.
    r.panel->Open(true);
    EXPECT_TRUE(r.panel->sentenceChk()->isChecked());
    r.panel->cancelLabel()->click();
    EXPECT_FALSE(r.panel->isVisible());
    EXPECT_EQ(r.sentence.size(), 1u);
}

TEST(CasePanel, TitleCaseSurvivesSaveAndOpen)
{
    CaseRig r(QStringLiteral("a tale of two cities"));
    r.rtb->SelectAll();
    r.panel->Choose(CaseMode::Title);
    // Writing RTF and loading it into a separate control checks the new case is in the saved
    // document, not only in the editor's view.
    const QString path = r.home.path() + QStringLiteral("/t.rtf");
    ASSERT_TRUE(r.rtb->SaveFile(path, qm::platform::RichTextControl::FileKind::Rich));
    qm::platform::RichTextControl back;
    ASSERT_TRUE(back.LoadFile(path));
    EXPECT_EQ(back.Text(), QStringLiteral("A Tale of Two Cities"));
}

} // namespace

namespace {

TEST(CasePanel, TheKeyboardGoesRoundItAndEscapeCloses)
{
    CaseRig r(QStringLiteral("shout"));
    r.rtb->SelectAll();
    r.panel->Open(false);
    // Opening the panel puts focus on the Upper option, and Tab moves on to Lower. Escape closes
    // the panel without applying anything.
    EXPECT_TRUE(r.panel->option(CaseMode::Upper)->hasFocus());
    QTest::keyClick(r.panel->option(CaseMode::Upper), Qt::Key_Tab);
    EXPECT_TRUE(r.panel->option(CaseMode::Lower)->hasFocus());
    QTest::keyClick(r.panel->option(CaseMode::Lower), Qt::Key_Escape);
    EXPECT_FALSE(r.panel->isVisible());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("shout"));
}

} // namespace
