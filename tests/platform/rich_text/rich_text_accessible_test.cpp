// What a screen reader reads of the document control: text, caret, selection, pieces of text,
// formats with the marked mistakes, and editing. The events while the writer types are heard
// through the desktop's own accessibility bus (tests/desktop/atspi_document_test.py): the
// offscreen platform has no bus to send them to.
#include "platform/rich_text/marking_colours.h"
#include "platform/rich_text/rich_text_control.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QTextCharFormat>
#include <QTextDocument>

using qm::platform::RichTextControl;

namespace {

// Shows a focused control at a fixed size, font and wrap width, then fetches its accessibility
// interface and that interface's text view. An ASSERT inside SetUp ends the test if either one is
// missing.
class AccessibleControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        rtb.resize(640, 400);
        rtb.document()->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
        rtb.setWrapWidthTwips(9000);
        rtb.show();
        rtb.setFocus();
        a = QAccessible::queryAccessibleInterface(&rtb);
        ASSERT_NE(a, nullptr);
        text = a->textInterface();
        ASSERT_NE(text, nullptr);
    }

    RichTextControl rtb;
    QAccessibleInterface* a = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

TEST_F(AccessibleControl, TheDocumentIsAnEditableTextWithItsTextCaretAndSelection)
{
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_TRUE(a->state().editable);
    EXPECT_TRUE(a->state().multiLine);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
    EXPECT_NE(a->editableTextInterface(), nullptr);

    rtb.setText(QStringLiteral("The cat sat.\nIt was happy."));
    // Offsets are character offsets into Text(). In "The cat sat.\nIt was happy." the word "cat"
    // runs from 4 to 7, and the line feed at 12 counts as one character.
    EXPECT_EQ(text->characterCount(), rtb.Text().size());
    EXPECT_EQ(text->text(0, text->characterCount()), rtb.Text());
    EXPECT_EQ(text->text(4, 7), "cat");

    rtb.Select(4, 3);
    EXPECT_EQ(text->selectionCount(), 1);
    int s = 0, e = 0;
    // The selection is reported as a start and an end offset, so Select(4, 3) reads back as 4 to
    // 7.
    text->selection(0, &s, &e);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(e, 7);

    // Offset 13 is the start of "It". Setting the caret there drops the selection, and
    // setSelection(0, 16, 19) then picks out "was".
    text->setCursorPosition(13);
    EXPECT_EQ(rtb.SelStart(), 13);
    EXPECT_EQ(text->cursorPosition(), 13);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 16, 19);
    EXPECT_EQ(rtb.SelText(), "was");

    // The caret's character is on the screen where the control draws it.
    const QRect r = text->characterRect(4);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(text->offsetAtPoint(r.center()), 4);
}

TEST_F(AccessibleControl, PiecesOfTextAroundAnOffset)
{
    rtb.setText(QStringLiteral("The cat sat. It was happy.\nA new day"));
    struct Case {
        const char* name;
        QAccessible::TextBoundaryType type;
        int offset;
        const char* at;
        const char* before;
        const char* after;
    };
    // These are offsets into "The cat sat. It was happy.\nA new day": 4 and 5 fall in "cat", 15 in
    // "It", 3 in "The", and 30 in "new" on the last line. The sentence, paragraph and line pieces
    // keep the line feed with the text before it.
    const Case cases[] = {
        {"char", QAccessible::CharBoundary, 4, "c", " ", "a"},
        {"word", QAccessible::WordBoundary, 5, "cat", " ", " "},
        {"word at its start", QAccessible::WordBoundary, 4, "cat", " ", " "},
        {"sentence", QAccessible::SentenceBoundary, 15, "It was happy.\n", "The cat sat. ",
         "A new day"},
        {"paragraph", QAccessible::ParagraphBoundary, 3, "The cat sat. It was happy.\n", "",
         "A new day"},
        {"line", QAccessible::LineBoundary, 30, "A new day", "The cat sat. It was happy.\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int s = -1, e = -1;
        EXPECT_EQ(text->textAtOffset(c.offset, c.type, &s, &e), c.at);
        // The returned start and end must pick out the same text from the whole.
        EXPECT_EQ(text->text(s, e), c.at);
        EXPECT_EQ(text->textBeforeOffset(c.offset, c.type, &s, &e), c.before);
        EXPECT_EQ(text->textAfterOffset(c.offset, c.type, &s, &e), c.after);
    }
    int s = -1, e = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::NoBoundary, &s, &e), rtb.Text());
}

TEST_F(AccessibleControl, AMarkedMistakeReadsAsMisspelled)
{
    rtb.setText(QStringLiteral("my skool bag"));
    rtb.Select(3, 5);
    rtb.SetSelColor(qm::platform::kFoundMistakeColour);
    rtb.SetSelBold(true);
    int s = -1, e = -1;
    const QString marked = text->attributes(4, &s, &e);
    EXPECT_TRUE(marked.contains("invalid:spelling")) << marked.toStdString();
    EXPECT_TRUE(marked.contains("font-weight:bold")) << marked.toStdString();
    // Select(3, 5) covers "skool", so the run reported around offset 4 is 3 to 8; around offset 0
    // the run is "my ", from 0 to 3.
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, 8);
    const QString plain = text->attributes(0, &s, &e);
    EXPECT_FALSE(plain.contains("invalid")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("font-family:")) << plain.toStdString();
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 3);
    // A colour the writer chose is not a mistake, nor is a hand fix.
    rtb.Select(9, 3);
    // Offsets 9 to 12 are "bag".
    rtb.SetSelColor(qm::platform::kHandFixColour);
    EXPECT_FALSE(text->attributes(10, &s, &e).contains("invalid"));
}

TEST_F(AccessibleControl, ATaskCanEditTheTextAndUndoTakesItBack)
{
    rtb.setText(QStringLiteral("a cat"));
    QAccessibleEditableTextInterface* edit = a->editableTextInterface();
    edit->insertText(5, QStringLiteral(" sat"));
    EXPECT_EQ(rtb.Text(), "a cat sat");
    edit->replaceText(2, 5, QStringLiteral("dog"));
    EXPECT_EQ(rtb.Text(), "a dog sat");
    edit->deleteText(0, 2);
    EXPECT_EQ(rtb.Text(), "dog sat");
    // One Undo brings back only the deletion, so each edit made through this interface is its own
    // undo step.
    rtb.Undo();
    EXPECT_EQ(rtb.Text(), "a dog sat");
}

} // namespace
