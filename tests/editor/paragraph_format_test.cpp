/*
 * Checks the line spacing panel and the paragraph formatting helpers on a FormatRig host window:
 * line height measurement, line spacing, first-line spaces, hanging and whole-paragraph indents,
 * bullets, and how the panel opens and closes. Each test builds a SpacingRig with a chosen default
 * font and text and an empty undo history, so undoOnce can tell whether a single step returns the
 * document to its starting state. Formatting that must last is checked in two ways: by saving rich
 * text into the private home and searching its bytes, or by loading that file into a fresh
 * control.
 */
#include "editor/line_spacing_panel.h"
#include "editor/paragraph_format.h"
#include "format_rig.h"
#include "platform/rich_text/rich_text_format.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

using qm::editor::LineSpacingChoice;
using qm::editor::LineSpacingPanel;
using qmtest::FormatRig;
using RTB = qm::platform::RichTextControl;

namespace {

struct SpacingRig : FormatRig {
    LineSpacingPanel* panel = new LineSpacingPanel(*rtb, prompts, &window);

    explicit SpacingRig(const QString& text, const QString& family = QStringLiteral("Arial"),
                        double size = 12)
    {
        // The default font is set before the text so every paragraph is measured in it. It is
        // Arial 12 unless a case asks otherwise.
        QFont f(family);
        f.setPointSizeF(size);
        rtb->document()->setDefaultFont(f);
        rtb->setText(text);
        // Emptying the history makes the first formatting step the only one, which undoOnce
        // depends on.
        rtb->document()->clearUndoRedoStacks();
    }
    // Saves as rich text into the private home and returns the bytes, so tests can count control
    // words such as \sl552.
    QByteArray saved()
    {
        const QString path = home.path() + QStringLiteral("/saved.rtf");
        EXPECT_TRUE(rtb->SaveFile(path, RTB::FileKind::Rich));
        return qmtest::readFile(path);
    }
    // The document saved and opened again in a fresh control.
    std::unique_ptr<RTB> reopened()
    {
        const QString path = home.path() + QStringLiteral("/again.rtf");
        EXPECT_TRUE(rtb->SaveFile(path, RTB::FileKind::Rich));
        auto back = std::make_unique<RTB>();
        EXPECT_TRUE(back->LoadFile(path));
        return back;
    }
    QStringList paragraphs() const { return rtb->Text().split(u'\n'); }
};

int count(const QByteArray& haystack, const QByteArray& needle)
{
    int n = 0;
    // Searches again from one past each match, so overlapping matches are counted too. No match
    // gives 0.
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        ++n;
    return n;
}

TEST(LineSpacing, TwelvePointArialMeasuresTheLineAt1440DotsAnInch)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    const int h = qm::editor::lineHeightTwips(arial);
    EXPECT_EQ(h, 276);
    // The screen's resolution plays no part.
    EXPECT_EQ(qm::editor::lineSpacingTwips(276, LineSpacingChoice::Double), 552);
    // One and a half of 285 is 427.5, which is saved as 427.
    EXPECT_EQ(qm::editor::lineSpacingTwips(285, LineSpacingChoice::OneAndHalf), 427);
    EXPECT_EQ(qm::editor::lineSpacingTwips(276, LineSpacingChoice::Single), 276);
}

TEST(LineSpacing, DoubleWithNothingSelectedSpacesEveryParagraphInOneStep)
{
    SpacingRig r(QStringLiteral("one\ntwo\nthree"));
    // With only a caret, at 2, the spacing applies to all three paragraphs, not just the caret's.
    r.rtb->SetSelStart(2);
    r.panel->Open(false);
    // Button 2 sets double spacing, 552 twips for a 276-twip line, and closes the panel.
    r.panel->labLspace(2)->click();
    EXPECT_FALSE(r.panel->isVisible());
    const QByteArray rtf = r.saved();
    EXPECT_EQ(count(rtf, "\\sl552\\slmult0"), 3) << rtf.toStdString();
    // All three paragraphs change in one undo step.
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(count(r.saved(), "\\sl552"), 0);
    // And it comes back as it went.
    r.panel->labLspace(2)->click();
    const auto back = r.reopened();
    for (QTextBlock b = back->document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(qm::platform::rich_text::lineSpacingOf(b.blockFormat()).sl, 552);
}

TEST(LineSpacing, OneAndAHalfOnASelectionSpacesOnlyItsParagraphs)
{
    SpacingRig r(QStringLiteral("one\ntwo\nthree"));
    r.rtb->Select(4, 3); // "two"
    // 1 is one and a half: 276 × 1.5 = 414, on "two" alone, and the selection is kept.
    r.panel->SetLineSpacing(1);
    const QByteArray rtf = r.saved();
    EXPECT_EQ(count(rtf, "\\sl414\\slmult0"), 1) << rtf.toStdString();
    EXPECT_EQ(r.rtb->SelStart(), 4);
    EXPECT_EQ(r.rtb->SelLength(), 3);
    // Single after double puts the line height itself.
    r.rtb->SetSelStart(0);
    r.panel->SetLineSpacing(0);
    EXPECT_EQ(count(r.saved(), "\\sl276\\slmult0"), 3);
}

TEST(LineSpacing, OneAndAHalfOfA285TwipLineSaves427)
{
    // A size of Arial whose line measures 285 twips.
    double size = 0;
    // Steps up from 12 points by 0.05 until a size measures exactly 285 twips. The assert stops
    // the test when no such size exists.
    for (double s = 12.0; s < 13.0 && size == 0; s += 0.05) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(s);
        if (qm::editor::lineHeightTwips(f) == 285)
            size = s;
    }
    ASSERT_GT(size, 0);
    SpacingRig r(QStringLiteral("one\ntwo"), QStringLiteral("Arial"), size);
    r.panel->SetLineSpacing(1);
    EXPECT_EQ(count(r.saved(), "\\sl427\\slmult0"), 2);
}

TEST(LineSpacing, MeasuredInTheSelectionsFontOrTheDocumentsWhereMixed)
{
    SpacingRig r(QStringLiteral("small BIG"));
    r.rtb->Select(6, 3);
    r.rtb->SetSelFontSize(24);
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(24);
    // With only "BIG" selected at 24 points, the measuring font is the selection's font. Across
    // both sizes it falls back to the document's 12-point default.
    EXPECT_EQ(qm::editor::measuringFont(*r.rtb).pointSizeF(), 24);
    r.rtb->Select(0, 9);
    EXPECT_EQ(qm::editor::measuringFont(*r.rtb).pointSizeF(), 12);
}

TEST(FirstLineIndent, SpacesGoAtTheStartOfEachSelectedParagraph)
{
    SpacingRig r(QStringLiteral("First para\nSecond para\nThird"));
    r.rtb->Select(0, 22); // the first two
    r.panel->Open(true);
    EXPECT_TRUE(r.panel->txtInd1st()->hasFocus());
    // Open(true) puts the focus in the first-line box, so the typed digit and Return go there, and
    // Return applies them.
    QTest::keyClicks(r.panel->txtInd1st(), QStringLiteral("3"));
    QTest::keyClick(r.panel->txtInd1st(), Qt::Key_Return);
    EXPECT_EQ(r.paragraphs(), (QStringList{"   First para", "   Second para", "Third"}));
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(r.paragraphs(), (QStringList{"First para", "Second para", "Third"}));
    r.rtb->Select(0, 22);
    r.panel->txtInd1st()->setText(QStringLiteral("3"));
    r.panel->Apply();
    EXPECT_EQ(r.paragraphs(), (QStringList{"   First para", "   Second para", "Third"}));
    // 0 takes them away.
    r.panel->Open(true);
    r.panel->txtInd1st()->setText(QStringLiteral("0"));
    r.panel->Apply();
    EXPECT_EQ(r.paragraphs(), (QStringList{"First para", "Second para", "Third"}));
    // Applying collapses the selection.
    EXPECT_EQ(r.rtb->SelLength(), 0);
}

TEST(FirstLineIndent, FiveReplacesTheOldSpacesAndOneParagraphWithoutSelection)
{
    SpacingRig r(QStringLiteral("  one\n two\nthree"));
    r.rtb->SelectAll();
    // Old leading spaces are replaced, not added to: two spaces and one space both become five.
    r.panel->txtInd1st()->setText(QStringLiteral("5"));
    r.panel->Apply();
    EXPECT_EQ(r.paragraphs(), (QStringList{"     one", "     two", "     three"}));
    // The caret in the second paragraph with nothing selected: that one only.
    r.rtb->SetSelStart(10);
    r.panel->txtInd1st()->setText(QStringLiteral("3"));
    r.panel->Apply();
    EXPECT_EQ(r.paragraphs(), (QStringList{"     one", "   two", "     three"}));
    EXPECT_EQ(r.rtb->SelLength(), 0);
    // Ind1st reports the value last applied.
    EXPECT_EQ(r.panel->Ind1st(), 3);
}

TEST(FirstLineIndent, EnterCarriesTheIndentUntilZeroIsApplied)
{
    SpacingRig r(QStringLiteral("Para"));
    r.rtb->SetSelStart(0);
    r.panel->txtInd1st()->setText(QStringLiteral("3"));
    r.panel->Apply();
    r.rtb->SetSelStart(static_cast<int>(r.rtb->Text().size()));
    // Enter's key release is passed to the panel, which puts the current indent on the new
    // paragraph.
    QObject::connect(r.rtb, &RTB::keyUp, r.panel, [&r](RTB::KeyEvent& e) {
        if (e.key == Qt::Key_Return)
            r.panel->enterReleased();
    });
    r.rtb->setFocus();
    QTest::keyClick(r.rtb, Qt::Key_Return);
    EXPECT_EQ(r.paragraphs(), (QStringList{"   Para", "   "}));
    r.panel->txtInd1st()->setText(QStringLiteral("0"));
    r.panel->Apply();
    r.rtb->SetSelStart(static_cast<int>(r.rtb->Text().size()));
    // After 0 has been applied, a new paragraph starts empty.
    QTest::keyClick(r.rtb, Qt::Key_Return);
    EXPECT_EQ(r.paragraphs().back(), QString());
}

TEST(FirstLineIndent, EmptyBoxesAndAnEmptyDocumentSaySo)
{
    SpacingRig r(QStringLiteral("text"));
    r.panel->Open(true);
    // An empty box and a non-number both keep the panel open with the same message and leave the
    // text unchanged.
    r.panel->Apply();
    EXPECT_EQ(r.lastMessage(), QStringLiteral("Please enter a number"));
    EXPECT_TRUE(r.panel->isVisible());
    r.panel->txtInd1st()->setText(QStringLiteral("abc"));
    r.panel->Apply();
    EXPECT_EQ(r.lastMessage(), QStringLiteral("Please enter a number"));
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("text"));
    // With no text at all, the panel refuses even a valid number.
    SpacingRig empty{QString()};
    empty.panel->txtInd1st()->setText(QStringLiteral("3"));
    empty.panel->Apply();
    EXPECT_EQ(empty.lastMessage(), QStringLiteral("Please click within some text."));
    EXPECT_TRUE(empty.rtb->Text().isEmpty());
}

TEST(HangingIndent, TypingInOneBoxEmptiesTheOtherAndTheTickAppliesTheHangingIndent)
{
    SpacingRig r(QStringLiteral("  A long paragraph"));
    r.panel->Open(true);
    QTest::keyClicks(r.panel->txtInd1st(), QStringLiteral("4"));
    // Typing in the rest-of-lines box empties the first-line box, so only one of them applies.
    QTest::keyClicks(r.panel->txtIndRst(), QStringLiteral("10"));
    EXPECT_TRUE(r.panel->txtInd1st()->text().isEmpty());
    r.panel->cmd1stLnOK()->click();
    // 10 mm is 570 twips. The leading spaces are removed, and the file holds a first-line indent
    // of -570 with a left indent of 570.
    EXPECT_EQ(r.rtb->SelHangingIndent(), 570); // 10 mm
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("A long paragraph"));
    const QByteArray rtf = r.saved();
    EXPECT_TRUE(rtf.contains("\\fi-570")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\li570")) << rtf.toStdString();
    EXPECT_EQ(r.reopened()->SelHangingIndent(), 570);
    // Removing the spaces and setting the indent make up one undo step.
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("  A long paragraph"));
    EXPECT_EQ(r.rtb->SelHangingIndent(), 0);
}

TEST(WholeParagraphIndent, ButtonRoundsToWholeMillimetresHalvesToEven)
{
    struct Case {
        const char* answer;
        int twips;
        const char* caption;
    } const cases[] = {
        {"2.5", 114, "Indent\n2.5mm"}, {"3.5", 228, "Indent\n3.5mm"}, {"0", 0, "Indent"}};
    for (const Case& c : cases) {
        SpacingRig r(QStringLiteral("paragraph"));
        r.dialogs.queueInput(QString::fromUtf8(c.answer));
        r.panel->cmdEdIndnt()->click();
        EXPECT_EQ(r.rtb->SelIndent(), c.twips) << c.answer;
        EXPECT_EQ(r.panel->cmdEdIndnt()->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(r.undoOnce());
        EXPECT_EQ(r.rtb->SelIndent(), 0);
    }
    // Not a number, or nothing: nothing changes.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(QStringLiteral("wide")), std::optional<QString>(QString()),
          std::optional<QString>()}) {
        SpacingRig r(QStringLiteral("paragraph"));
        r.dialogs.queueInput(answer);
        r.panel->IndentWholeParagraph();
        EXPECT_EQ(r.rtb->SelIndent(), 0);
        // A refused answer leaves no undo step.
        EXPECT_FALSE(r.rtb->CanUndo());
    }
}

TEST(WholeParagraphIndent, KeptThroughSaveAndOpen)
{
    SpacingRig r(QStringLiteral("paragraph"));
    r.dialogs.queueInput(QStringLiteral("2.5"));
    r.panel->IndentWholeParagraph();
    // The file holds \li114 and the reopened control reads the same value back.
    EXPECT_TRUE(r.saved().contains("\\li114"));
    EXPECT_EQ(r.reopened()->SelIndent(), 114);
}

TEST(Bullets, OnAsksTheGapOffAsksNothing)
{
    SpacingRig r(QStringLiteral("item"));
    // A lone space as the gap gives bullets with a 0 indent. The returned caption names what the
    // next press will do.
    r.dialogs.queueInput(QStringLiteral(" "));
    EXPECT_EQ(qm::editor::toggleBulletsFromPanel(*r.rtb, r.prompts),
              QStringLiteral("Turn bullets\nOFF"));
    EXPECT_EQ(r.rtb->SelBullet(), true);
    EXPECT_EQ(r.rtb->BulletIndent(), 0);
    EXPECT_TRUE(r.undoOnce());
    EXPECT_EQ(r.rtb->SelBullet(), false);
    // 4 mm gives a bullet indent of 228 twips.
    r.dialogs.queueInput(QStringLiteral("4"));
    qm::editor::toggleBulletsFromPanel(*r.rtb, r.prompts);
    EXPECT_EQ(r.rtb->SelBullet(), true);
    EXPECT_EQ(r.rtb->BulletIndent(), 228);
    const auto shownBefore = r.dialogs.shown().size();
    // Turning bullets off shows no prompt.
    EXPECT_EQ(qm::editor::toggleBulletsFromPanel(*r.rtb, r.prompts),
              QStringLiteral("Turn bullets\n ON"));
    EXPECT_EQ(r.dialogs.shown().size(), shownBefore);
    EXPECT_EQ(r.rtb->SelBullet(), false);
    // Cancelled: nothing.
    r.dialogs.queueInput(std::nullopt);
    // A cancelled prompt returns an empty caption and leaves bullets off.
    EXPECT_TRUE(qm::editor::toggleBulletsFromPanel(*r.rtb, r.prompts).isEmpty());
    EXPECT_EQ(r.rtb->SelBullet(), false);
}

} // namespace

namespace {

TEST(LineSpacingPanel, OpensCentredAndEscapeClosesWithoutAChange)
{
    SpacingRig r(QStringLiteral("text"));
    r.panel->Open(true);
    const QRect g = r.panel->geometry();
    // The panel opens centred in the host window to within 2 pixels.
    EXPECT_NEAR(g.center().x(), r.window.width() / 2, 2);
    EXPECT_NEAR(g.center().y(), r.window.height() / 2, 2);
    QTest::keyClicks(r.panel->txtInd1st(), QStringLiteral("4"));
    // Escape closes the panel without applying the typed 4, which leaves nothing to undo.
    QTest::keyClick(r.panel->txtInd1st(), Qt::Key_Escape);
    EXPECT_FALSE(r.panel->isVisible());
    EXPECT_EQ(r.rtb->Text(), QStringLiteral("text"));
    EXPECT_FALSE(r.rtb->CanUndo());
}

} // namespace
