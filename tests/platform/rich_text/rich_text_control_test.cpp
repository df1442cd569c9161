// The document control against a real QTextDocument, offscreen.

#include "platform/rich_text/rich_text_control.h"
#include "rich_text_test_support.h"

#include <gtest/gtest.h>

#include <random>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGraphicsTextItem>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>

using qm::platform::RichTextControl;
namespace rich_text = qm::platform::rich_text;

using namespace qmtest;

namespace {

// Every test starts from the same visible, focused control: 640 by 400 pixels, a 12-point default
// font and a wrap width of 9000 twips, so layout and hit-testing are the same on each run.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rtb.resize(640, 400);
        rtb.document()->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
        rtb.setWrapWidthTwips(9000);
        rtb.show();
        rtb.setFocus();
    }
    RichTextControl rtb;
};

// Runs the test at display scales of 1 and 0.85, so hit-testing is also checked when the text is
// drawn smaller than its layout.
class TypingAtScale : public ControlTest, public ::testing::WithParamInterface<double> {};

TEST_P(TypingAtScale, AClickPutsTheCaretUnderThePointerAndTypingLandsThere)
{
    rtb.setDisplayScale(GetParam());
    rtb.setText(QStringLiteral("abc def\nsecond line"));
    // Where character 4 of the first line and 7 of the second stand on screen.
    for (const auto& [pos, expected] : {std::pair{4, QStringLiteral("abc Xdef\nsecond line")},
                                        std::pair{15, QStringLiteral("abc def\nsecond Xline")}}) {
        rtb.setText(QStringLiteral("abc def\nsecond line"));
        rtb.SetSelStart(pos);
        // A point one pixel right of and six below the caret's top lies inside the character
        // beside it. The caret is then moved to 0, so only the click can bring it back to pos.
        const QPoint at = rtb.CaretPos() + QPoint(1, 6);
        rtb.SetSelStart(0);
        QTest::mouseClick(rtb.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(rtb.SelStart(), pos);
        QTest::keyClicks(&rtb, QStringLiteral("X"));
        EXPECT_EQ(rtb.Text(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TypingAtScale, ::testing::Values(1.0, 0.85));

TEST_F(ControlTest, TypedTextEndsUpAtTheCaretWithTheCaretsFormat)
{
    rtb.setText(QStringLiteral("ab"));
    rtb.SetSelStart(1);
    // Bold is set with no selection, so it changes only the caret's format, which the typed "XY"
    // must take on.
    rtb.SetSelBold(true);
    QTest::keyClicks(&rtb, QStringLiteral("XY"));
    EXPECT_EQ(rtb.Text(), "aXYb");
    rtb.Select(1, 2);
    EXPECT_EQ(rtb.SelBold(), true);
    rtb.Select(0, 2);
    // The range "aX" mixes plain and bold text, so the read-back is nullopt instead of true or
    // false.
    EXPECT_EQ(rtb.SelBold(), std::nullopt);
}

TEST_F(ControlTest, CharacterReadBacksReportMixedSelections)
{
    rtb.setText(QStringLiteral("one two"));
    rtb.Select(0, 3);
    rtb.SetSelColor(QColor(0, 128, 0));
    rtb.SetSelUnderline(true);
    rtb.SetSelItalic(true);
    rtb.SetSelStrikeThru(true);
    rtb.SetSelFontName(QStringLiteral("Liberation Serif"));
    rtb.SetSelFontSize(20);
    rtb.SetSelCharOffset(60);

    rtb.Select(0, 3);
    EXPECT_EQ(rtb.SelColor(), QColor(0, 128, 0));
    EXPECT_EQ(rtb.SelUnderline(), true);
    EXPECT_EQ(rtb.SelItalic(), true);
    EXPECT_EQ(rtb.SelStrikeThru(), true);
    EXPECT_EQ(rtb.SelFontName(), "Liberation Serif");
    EXPECT_EQ(rtb.SelFontSize(), 20.0);
    EXPECT_EQ(rtb.SelCharOffset(), 60);

    rtb.Select(4, 3);
    // The second word was never given a colour, and automatic colour reads back as black.
    EXPECT_EQ(rtb.SelColor(), QColor(0, 0, 0)); // automatic reads as black
    EXPECT_EQ(rtb.SelUnderline(), false);
    EXPECT_EQ(rtb.SelFontName(), "Liberation Sans");
    EXPECT_EQ(rtb.SelFontSize(), 12.0);
    EXPECT_EQ(rtb.SelCharOffset(), 0);

    // Characters 2 to 5 are "e t": the "e" carries every format set above, while the space and the
    // "t" carry none.
    rtb.Select(2, 3); // "e t": both kinds
    EXPECT_EQ(rtb.SelColor(), std::nullopt);
    EXPECT_EQ(rtb.SelUnderline(), std::nullopt);
    EXPECT_EQ(rtb.SelItalic(), std::nullopt);
    EXPECT_EQ(rtb.SelStrikeThru(), std::nullopt);
    // Bold was set on neither word, so it agrees across the selection and reads false, not
    // nullopt.
    EXPECT_EQ(rtb.SelBold(), false);
    EXPECT_EQ(rtb.SelFontName(), std::nullopt);
    EXPECT_EQ(rtb.SelFontSize(), std::nullopt);
    EXPECT_EQ(rtb.SelCharOffset(), std::nullopt);

    // At a caret the format of the character before it is reported.
    rtb.SetSelStart(2);
    EXPECT_EQ(rtb.SelColor(), QColor(0, 128, 0));
    rtb.SetSelStart(5);
    EXPECT_EQ(rtb.SelColor(), QColor(0, 0, 0));
}

TEST_F(ControlTest, SuperscriptKeepsItsOffsetInTwipsWhenTheSizeChanges)
{
    rtb.setText(QStringLiteral("x2"));
    rtb.Select(1, 1);
    rtb.SetSelFontSize(7.5);
    // The offset is stored in twips (90 twips is 4.5 points), so doubling the font size must leave
    // it at 90.
    rtb.SetSelCharOffset(90);
    EXPECT_EQ(rtb.SelCharOffset(), 90);
    rtb.SetSelFontSize(15);
    EXPECT_EQ(rtb.SelCharOffset(), 90);
    rtb.SetSelCharOffset(0);
    EXPECT_EQ(rtb.SelCharOffset(), 0);
}

TEST_F(ControlTest, ParagraphReadBacksReportMixedParagraphs)
{
    rtb.setText(QStringLiteral("first\nsecond\nthird"));
    // A one-character selection inside "first" sets these formats for that whole paragraph and no
    // other.
    rtb.Select(0, 1);
    rtb.SetSelAlignment(RichTextControl::Alignment::Center);
    rtb.SetSelIndent(1134);
    rtb.SetSelHangingIndent(567);
    rtb.SetSelRightIndent(300);
    rtb.SetBulletIndent(284);
    rtb.SetSelBullet(true);

    rtb.Select(1, 2);
    EXPECT_EQ(rtb.SelAlignment(), RichTextControl::Alignment::Center);
    EXPECT_EQ(rtb.SelIndent(), 1134);
    EXPECT_EQ(rtb.SelHangingIndent(), 567);
    EXPECT_EQ(rtb.SelRightIndent(), 300);
    EXPECT_EQ(rtb.SelBullet(), true);
    EXPECT_EQ(rtb.BulletIndent(), 284);

    // Characters 3 to 8 run from "first" across its line feed at 5 into "second", which has none
    // of these formats.
    rtb.Select(3, 5); // into the second paragraph
    EXPECT_EQ(rtb.SelAlignment(), std::nullopt);
    EXPECT_EQ(rtb.SelIndent(), std::nullopt);
    EXPECT_EQ(rtb.SelHangingIndent(), std::nullopt);
    EXPECT_EQ(rtb.SelRightIndent(), std::nullopt);
    EXPECT_EQ(rtb.SelBullet(), std::nullopt);

    // A selection ending just after a paragraph mark does not take in the next paragraph.
    rtb.Select(0, 6);
    EXPECT_EQ(rtb.SelBullet(), true);

    // Indent moves the whole paragraph and keeps the hanging indent; bullets come off cleanly.
    rtb.Select(0, 0);
    rtb.SetSelIndent(0);
    EXPECT_EQ(rtb.SelHangingIndent(), 567);
    // Taking the bullet off must leave the indent of 0 and the hanging indent of 567 as they were
    // just set.
    rtb.SetSelBullet(false);
    EXPECT_EQ(rtb.SelBullet(), false);
    EXPECT_EQ(rtb.SelIndent(), 0);
    EXPECT_EQ(rtb.SelHangingIndent(), 567);
}

// One search case: the text, what to find, the start and end of the range, the option flags, and
// the expected position or -1.
struct FindCase {
    const char* text;
    const char* what;
    int start, end, options, expected;
};

class FindTest : public ControlTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsTheFirstMatchInRange)
{
    const FindCase& c = GetParam();
    rtb.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(rtb.Find(QString::fromUtf8(c.what), c.start, c.end, c.options), c.expected);
}

constexpr int W = RichTextControl::FindWholeWord;
constexpr int M = RichTextControl::FindMatchCase;

// In "The other the", "the" matches "The" at 0 when case is ignored, sits inside "other" at 5 with
// case matching, and appears as a whole word at 10. The range 1 to 12 ends inside that last word,
// so nothing is found. An empty search finds nothing, and "CAFÉ" matches "café" at 6 without match
// case.
INSTANTIATE_TEST_SUITE_P(Cases, FindTest,
                         ::testing::Values(FindCase{"The other the", "the", 0, -1, 0, 0},
                                           FindCase{"The other the", "the", 0, -1, M, 5},
                                           FindCase{"The other the", "the", 0, -1, W | M, 10},
                                           FindCase{"The other the", "the", 1, -1, W, 10},
                                           FindCase{"The other the", "the", 1, 12, W, -1},
                                           FindCase{"abab", "ab", 0, -1, 0, 0},
                                           FindCase{"abab", "ab", 3, -1, 0, -1},
                                           FindCase{"a\nb", "a\nb", 0, -1, 0, 0},
                                           FindCase{"x", "", 0, -1, 0, -1},
                                           FindCase{"naïve café", "CAFÉ", 0, -1, W, 6}));

TEST_F(ControlTest, LineNumbersOfAWrappedParagraph)
{
    // 1440 twips is one inch, narrow enough to wrap the first paragraph many times.
    rtb.setWrapWidthTwips(1440); // about two words a line
    rtb.setText(QStringLiteral("one two three four five six seven eight nine ten\nlast"));
    const int lines = rtb.LineCount();
    ASSERT_GT(lines, 3);
    EXPECT_EQ(rtb.GetLineFromChar(0), 0);
    const int lastPara = static_cast<int>(rtb.Text().indexOf(QStringLiteral("last")));
    EXPECT_EQ(rtb.GetLineFromChar(lastPara), lines - 1);
    EXPECT_EQ(rtb.LineIndex(lines - 1), lastPara);
    // Each line must start after the one before it, and the character just before a line's start
    // must belong to the previous line.
    for (int line = 1; line < lines; ++line) {
        const int first = rtb.LineIndex(line);
        ASSERT_GT(first, rtb.LineIndex(line - 1));
        EXPECT_EQ(rtb.GetLineFromChar(first), line);
        EXPECT_EQ(rtb.GetLineFromChar(first - 1), line - 1);
    }
    // Line numbers outside 0 to LineCount() - 1 give -1.
    EXPECT_EQ(rtb.LineIndex(lines), -1);
    EXPECT_EQ(rtb.LineIndex(-1), -1);
}

TEST_F(ControlTest, ScrollingByLinesMovesTheFirstVisibleLine)
{
    QStringList paras;
    for (int i = 0; i < 200; ++i)
        paras << QStringLiteral("line %1").arg(i);
    rtb.setText(paras.join(u'\n'));
    EXPECT_EQ(rtb.FirstVisibleLine(), 0);
    rtb.LineScroll(30);
    EXPECT_EQ(rtb.FirstVisibleLine(), 30);
    rtb.LineScroll(-10);
    EXPECT_EQ(rtb.FirstVisibleLine(), 20);
    // The caret's pixel position follows the view.
    rtb.SetSelStart(rtb.LineIndex(22));
    const int y22 = rtb.CaretY();
    rtb.SetSelStart(rtb.LineIndex(24));
    EXPECT_GT(rtb.CaretY(), y22);
    EXPECT_GE(y22, 0);
}

TEST_F(ControlTest, CaretYIsScaledWithTheView)
{
    rtb.setText(QStringLiteral("a\nb\nc\nd"));
    // Offset 6 is the start of "d", the fourth line. At half scale its Y must halve, within one
    // pixel of rounding.
    rtb.SetSelStart(6);
    const int full = rtb.CaretY();
    rtb.setDisplayScale(0.5);
    EXPECT_NEAR(rtb.CaretY(), full / 2.0, 1.0);
}

TEST_F(ControlTest, SelRtfReplacesTheSelectionWithRichText)
{
    rtb.setText(QStringLiteral("one two three"));
    rtb.Select(4, 3);
    rtb.SetSelBold(true);
    // Only "two" is selected, so the rich text holds just that word with its bold.
    const QByteArray rtf = rtb.SelRTF();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\b"));
    // Characters 8 to 13 are "three", which the copied bold "two" replaces.
    rtb.Select(8, 5); // "three"
    ASSERT_TRUE(rtb.SetSelRTF(rtf).ok);
    EXPECT_EQ(rtb.Text(), "one two two");
    rtb.Select(8, 3);
    EXPECT_EQ(rtb.SelBold(), true);
    // The replacement is one undo step.
    rtb.Undo();
    EXPECT_EQ(rtb.Text(), "one two three");
    // Plain bytes are inserted as text.
    rtb.Select(0, 3);
    // Bytes that are not rich text go in as literal characters here; the returned result is not
    // checked.
    rtb.SetSelRTF("ONE");
    EXPECT_EQ(rtb.Text(), "ONE two three");
}

TEST_F(ControlTest, TextRtfReplacesTheDocument)
{
    rtb.setText(QStringLiteral("old"));
    // The \qc and \b set once after \pard carry through both \par marks. This gives two centred,
    // bold paragraphs, "New" and "Doc", with the caret at 0.
    ASSERT_TRUE(rtb.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b New\\par Doc\\par}").ok);
    EXPECT_EQ(rtb.Text(), "New\nDoc");
    EXPECT_EQ(rtb.SelStart(), 0);
    rtb.SelectAll();
    EXPECT_EQ(rtb.SelBold(), true);
    EXPECT_EQ(rtb.SelAlignment(), RichTextControl::Alignment::Center);
    // Unlike SetSelRTF, SetTextRTF refuses bytes that are not rich text.
    EXPECT_FALSE(rtb.SetTextRTF("plain").ok);
    EXPECT_EQ(rtb.Text(), "New\nDoc"); // refused input leaves the document alone
    // What TextRTF writes must load into a fresh control with the same text.
    const QByteArray out = rtb.TextRTF();
    RichTextControl other;
    ASSERT_TRUE(other.SetTextRTF(out).ok);
    EXPECT_EQ(other.Text(), "New\nDoc");
}

TEST_F(ControlTest, PlainInsertTakesTheSelectionsFormatAndLeavesTheClipboardAlone)
{
    // The known clipboard text shows afterwards that InsertPlainText did not go through the
    // clipboard.
    QApplication::clipboard()->setText(QStringLiteral("keep me"));
    rtb.setText(QStringLiteral("a red word"));
    rtb.Select(2, 3);
    rtb.SetSelColor(QColor(255, 0, 0));
    rtb.Select(2, 3);
    // "blue" replaces the red word and takes its colour, and the caret ends after it at 2 + 4 = 6.
    rtb.InsertPlainText(QStringLiteral("blue"));
    EXPECT_EQ(rtb.Text(), "a blue word");
    EXPECT_EQ(rtb.SelStart(), 6);
    rtb.Select(2, 4);
    EXPECT_EQ(rtb.SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), "keep me");
    rtb.SetSelStart(11);
    // \r\n counts as one paragraph break, not two.
    rtb.InsertPlainText(QStringLiteral("\r\nnext"));
    EXPECT_EQ(rtb.Text(), "a blue word\nnext");
}

TEST_F(ControlTest, CopyAndPasteCarryRichText)
{
    rtb.setText(QStringLiteral("bold plain"));
    rtb.Select(0, 4);
    rtb.SetSelBold(true);
    rtb.Select(0, 4);
    // Copy puts the rich text under text/rtf and the plain characters on the clipboard together.
    rtb.Copy();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_EQ(mime->text(), "bold");
    rtb.SetSelStart(10);
    rtb.Paste();
    EXPECT_EQ(rtb.Text(), "bold plainbold");
    rtb.Select(10, 4);
    EXPECT_EQ(rtb.SelBold(), true);
    rtb.Select(0, 5);
    rtb.Cut();
    EXPECT_EQ(rtb.Text(), "plainbold");
    EXPECT_EQ(QApplication::clipboard()->text(), "bold ");
    // With only plain text on the clipboard, Paste inserts it as text.
    QApplication::clipboard()->setText(QStringLiteral("text"));
    rtb.SetSelStart(0);
    rtb.Paste();
    EXPECT_EQ(rtb.Text(), "textplainbold");
}

TEST_F(ControlTest, UndoAndCanUndo)
{
    rtb.setText(QStringLiteral("abc"));
    // Clears the step that setText left behind, so CanUndo starts out false.
    rtb.document()->clearUndoRedoStacks();
    EXPECT_FALSE(rtb.CanUndo());
    rtb.SetSelStart(3);
    QTest::keyClicks(&rtb, QStringLiteral("d"));
    EXPECT_TRUE(rtb.CanUndo());
    rtb.Undo();
    EXPECT_EQ(rtb.Text(), "abc");
}

TEST_F(ControlTest, FilesRoundTripAsRichAndPlainText)
{
    QTemporaryDir dir;
    rtb.setText(QString::fromUtf8("héllo\nworld"));
    rtb.Select(0, 5);
    rtb.SetSelItalic(true);
    QString err;
    ASSERT_TRUE(rtb.SaveFile(dir.filePath("a.rtf"), RichTextControl::FileKind::Rich, &err)) << err.toStdString();
    ASSERT_TRUE(rtb.SaveFile(dir.filePath("a.txt"), RichTextControl::FileKind::Plain, &err));
    QFile txt(dir.filePath("a.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // The plain file is UTF-8 with LF line ends, so é is the two bytes C3 A9.
    EXPECT_EQ(txt.readAll(), QByteArray("h\xc3\xa9llo\nworld"));

    RichTextControl other;
    ASSERT_TRUE(other.LoadFile(dir.filePath("a.rtf"), &err));
    EXPECT_EQ(other.Text(), QString::fromUtf8("héllo\nworld"));
    other.Select(0, 5);
    EXPECT_EQ(other.SelItalic(), true);
    // A freshly loaded file starts with nothing to undo.
    EXPECT_FALSE(other.CanUndo());
    ASSERT_TRUE(other.LoadFile(dir.filePath("a.txt"), &err));
    EXPECT_EQ(other.Text(), QString::fromUtf8("héllo\nworld"));
    // Loading a missing file fails and fills in the error text.
    EXPECT_FALSE(other.LoadFile(dir.filePath("missing.rtf"), &err));
    EXPECT_FALSE(err.isEmpty());
    // Asked for plain text, rich text comes in as its own characters; asked for rich text,
    // a plain file is refused.
    ASSERT_TRUE(other.LoadFile(dir.filePath("a.rtf"), RichTextControl::FileKind::Plain, &err));
    EXPECT_TRUE(other.Text().startsWith("{\\rtf1"));
    EXPECT_FALSE(other.LoadFile(dir.filePath("a.txt"), RichTextControl::FileKind::Rich, &err));
    EXPECT_TRUE(err.contains("not rich text"));
}

TEST_F(ControlTest, KeyEventsCanBeSwallowedOrChanged)
{
    rtb.setText(QString());
    std::vector<int> ups;
    // A keyDown handler can swallow a key by setting handled, or change it by rewriting key; the
    // keyPress handler here swallows by typed text.
    auto down = QObject::connect(&rtb, &RichTextControl::keyDown, [](RichTextControl::KeyEvent& e) {
        if (e.key == Qt::Key_Q)
            e.handled = true;     // swallowed
        if (e.key == Qt::Key_Z)
            e.key = Qt::Key_Space; // turned into a space
    });
    auto press = QObject::connect(&rtb, &RichTextControl::keyPress, [](RichTextControl::KeyEvent& e) {
        if (e.text == u"w")
            e.handled = true;
    });
    auto up = QObject::connect(&rtb, &RichTextControl::keyUp, [&](RichTextControl::KeyEvent& e) { ups.push_back(e.key); });
    // Typing "aqbzcwd" has q swallowed at key down, z turned into a space and w swallowed at key
    // press, which leaves "ab cd". keyUp still fires for all seven keys.
    QTest::keyClicks(&rtb, QStringLiteral("aqbzcwd"));
    EXPECT_EQ(rtb.Text(), "ab cd");
    EXPECT_EQ(ups.size(), 7u);
    QObject::disconnect(down);
    QObject::disconnect(press);
    QObject::disconnect(up);
}

TEST_F(ControlTest, MouseEventsAndClicksAreDelivered)
{
    rtb.setText(QStringLiteral("some text"));
    std::vector<std::string> seen;
    QObject::connect(&rtb, &RichTextControl::mouseDown, [&](RichTextControl::MouseEvent& e) {
        seen.push_back(e.button == Qt::RightButton ? "down-right" : "down");
    });
    QObject::connect(&rtb, &RichTextControl::mouseUp, [&](RichTextControl::MouseEvent&) { seen.push_back("up"); });
    QObject::connect(&rtb, &RichTextControl::clicked, [&](RichTextControl::MouseEvent&) { seen.push_back("click"); });
    rtb.SetSelStart(4);
    // This is the point on character 4, found the same way as in TypingAtScale.
    const QPoint at = rtb.CaretPos() + QPoint(1, 6);
    rtb.SetSelStart(0);
    QTest::mouseClick(rtb.viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(rtb.SelStart(), 0); // a right click leaves the caret
    rtb.MoveCaretToPoint(at);     // as the assistant does before acting on it
    EXPECT_EQ(rtb.SelStart(), 4);
    // Well below the single line of text, a left click puts the caret at the end, offset 9.
    QTest::mouseClick(rtb.viewport(), Qt::LeftButton, {}, QPoint(2, 380)); // below the text
    EXPECT_EQ(rtb.SelStart(), 9);
    // The right click also sends clicked, and MoveCaretToPoint sends no mouse signals.
    const std::vector<std::string> expected = {"down-right", "up", "click", "down", "up", "click"};
    EXPECT_EQ(seen, expected);
}

TEST_F(ControlTest, RedrawFreezesNest)
{
    // Freezes are counted: updates stay off until there have been as many releases as freezes.
    rtb.FreezeRedraw();
    rtb.FreezeRedraw();
    EXPECT_FALSE(rtb.viewport()->updatesEnabled());
    rtb.ReleaseRedraw();
    EXPECT_FALSE(rtb.viewport()->updatesEnabled());
    rtb.ReleaseRedraw();
    EXPECT_TRUE(rtb.viewport()->updatesEnabled());
    // A release with no freeze left keeps updates on.
    rtb.ReleaseRedraw(); // an extra release is harmless
    EXPECT_TRUE(rtb.viewport()->updatesEnabled());
}

TEST_F(ControlTest, TabTypesATab)
{
    rtb.setText(QString());
    // The Tab key goes into the text as a tab character.
    QTest::keyClick(&rtb, Qt::Key_Tab);
    EXPECT_EQ(rtb.Text(), "\t");
}

} // namespace

namespace {

// Drops reach the control from the platform's drag machinery; the handler is called as it does.
struct DropTarget : RichTextControl {
    using RichTextControl::dropEvent;
};

TEST(ControlDrop, DroppedRichTextKeepsItsFormats)
{
    DropTarget rtb;
    rtb.resize(400, 300);
    rtb.setText(QStringLiteral("abc"));
    QMimeData mime;
    mime.setData(QStringLiteral("text/rtf"), "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b\\up6 X}");
    mime.setText(QStringLiteral("X"));
    rtb.SetSelStart(1);
    const QPoint at = rtb.CaretPos() + QPoint(1, 6);
    // The drop point is on character 1, so "X" goes in between "a" and "b".
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    rtb.dropEvent(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(rtb.Text(), "aXbc");
    rtb.Select(1, 1);
    EXPECT_EQ(rtb.SelBold(), true);
    EXPECT_EQ(rtb.SelCharOffset(), 60);
}

TEST_F(ControlTest, SelectionChangesAreSignalled)
{
    rtb.setText(QStringLiteral("abc def"));
    int changes = 0;
    QObject::connect(&rtb, &RichTextControl::selectionChanged, [&] { ++changes; });
    // Selecting the same range again changes nothing and must not signal; moving the caret with an
    // arrow key does signal.
    rtb.Select(1, 2);
    EXPECT_EQ(changes, 1);
    rtb.Select(1, 2);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(&rtb, Qt::Key_Right);
    EXPECT_EQ(changes, 2);
}

} // namespace

namespace {

TEST_F(ControlTest, WrapWidthZeroWrapsAtTheControlsWidth)
{
    // A wrap width of 0 follows the control's width, so narrowing the control from 640 to 320
    // pixels adds lines. A fixed width of 20 inches is wider than the control, so it gives fewer
    // lines than wrapping at the control's width.
    rtb.setWrapWidthTwips(0);
    rtb.setText(QString(QStringLiteral("word ")).repeated(200));
    const int wide = rtb.LineCount();
    rtb.resize(320, 400);
    EXPECT_GT(rtb.LineCount(), wide);
    rtb.setWrapWidthTwips(1440 * 20); // 20 inches: wider than the control
    EXPECT_LT(rtb.LineCount(), wide);
}

} // namespace

namespace {

TEST_F(ControlTest, EditedSelectionRtfPutBackSetsTheParagraphsLineSpacing)
{
    // The line-spacing command edits the selection's rich text and puts it back.
    rtb.setText(QStringLiteral("one two three\nfour"));
    rtb.Select(4, 3);
    QByteArray rtf = rtb.SelRTF();
    // Swaps the five characters of the first \pard in the selection's rich text for
    // \sl552\slmult0, giving that paragraph a line spacing of 552.
    const qsizetype pard = rtf.indexOf("\\pard");
    ASSERT_GE(pard, 0);
    rtf.replace(pard, 5, "\\sl552\\slmult0");
    ASSERT_TRUE(rtb.SetSelRTF(rtf).ok);
    // The text stays the same and only the first paragraph's format changes; the second paragraph,
    // outside the selection, keeps a spacing of 0.
    EXPECT_EQ(rtb.Text(), "one two three\nfour");
    const QTextBlockFormat f = rtb.document()->firstBlock().blockFormat();
    EXPECT_EQ(rich_text::lineSpacingOf(f).sl, 552);
    EXPECT_EQ(rich_text::lineSpacingOf(rtb.document()->lastBlock().blockFormat()).sl, 0);
}

TEST_F(ControlTest, EveryLineFeedOfTheRichTextStartsAParagraph)
{
    // "a\n\nb c" is three paragraphs, the middle one empty.
    rtb.setText(QStringLiteral("a\n\nb c"));
    const QByteArray rtf = rtb.TextRTF();
    const QList<QByteArray> lines = rtf.split('\n');
    ASSERT_EQ(lines.size(), 6); // header, three paragraphs, closing brace, nothing
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(lines[i].startsWith("\\pard")) << lines[i].toStdString();
    // Lines end in CR LF, so splitting at LF leaves "\r" on each line and an empty piece after the
    // final line end.
    EXPECT_EQ(lines[4], "}\r");
    EXPECT_TRUE(lines[5].isEmpty());
}

} // namespace

namespace {

// A caret blink in a very long paragraph redraws the caret's line, not the whole document.
TEST_F(ControlTest, TheCaretsBlinkRedrawsOnlyAroundTheCaret)
{
    // 200000 letters with a space after every seventh make one very long paragraph of short words.
    rtb.setText(QString(200'000, u'w').replace(QRegularExpression("(w{7})"), "\\1 "));
    rtb.SetSelStart(100);
    QApplication::processEvents();
    // What a blink asks for: the caret's small rectangle drawn again.
    rtb.viewport()->repaint(QRect(0, 0, 40, 40));
    const QRectF drawn = rtb.lastDrawnArea();
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_LT(drawn.height(), 200.0) << drawn.height() << " of "
                                     << rtb.textItem()->boundingRect().height();
}

} // namespace

namespace {

// Line numbers by walking every block: what the control's quick answers must match.
int walkedLineOf(const QTextDocument& d, int pos)
{
    // The size itself is discarded; asking for it makes the layout finish before the blocks' line
    // counts are read.
    d.documentLayout()->documentSize();
    const QTextBlock target = d.findBlock(pos);
    int line = 0;
    for (QTextBlock b = d.begin(); b.isValid() && b != target; b = b.next())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    if (const QTextLayout* l = target.layout(); l && l->lineCount() > 0) {
        const QTextLine tl = l->lineForTextPosition(pos - target.position());
        // A position past the text of the last line falls back to the paragraph's last line.
        line += tl.isValid() ? tl.lineNumber() : l->lineCount() - 1;
    }
    return line;
}

// The line numbers stay right through typing, new paragraphs, deletions, formats and a new
// width, however the document changed.
TEST_F(ControlTest, LineNumbersFollowEveryKindOfChange)
{
    QString text;
    for (int p = 0; p < 40; ++p)
        text += QString("paragraph %1 ").arg(p).repeated(p % 7 + 1) + "\n";
    rtb.setText(text);
    const auto check = [&](const char* step) {
        // characterCount includes the final paragraph separator, so n is the last caret position.
        // Stepping by n / 97, but at least 1, samples about 98 positions.
        const int n = rtb.document()->characterCount() - 1;
        int lines = 0;
        for (int pos = 0; pos <= n; pos += std::max(1, n / 97)) {
            EXPECT_EQ(rtb.GetLineFromChar(pos), walkedLineOf(*rtb.document(), pos)) << step << " at " << pos;
            lines = std::max(lines, walkedLineOf(*rtb.document(), pos));
        }
        // The last position lies on the last line, so the line count is that line's number plus
        // one.
        EXPECT_EQ(rtb.LineCount(), walkedLineOf(*rtb.document(), n) + 1) << step;
        // The first character of every fifth line must map back to that line.
        for (int line = 0; line < rtb.LineCount(); line += 5)
            EXPECT_EQ(rtb.GetLineFromChar(rtb.LineIndex(line)), line) << step << " line " << line;
    };
    check("loaded");
    rtb.SetSelStart(30);
    QTest::keyClicks(&rtb, QString("more words that wrap the line ").repeated(4));
    check("typed");
    QTest::keyClick(&rtb, Qt::Key_Return);
    check("new paragraph");
    rtb.SetSelStart(200);
    // The 300 characters starting at 200 cross several paragraphs before Delete removes them.
    rtb.SetSelLength(300);
    QTest::keyClick(&rtb, Qt::Key_Delete);
    check("deleted across paragraphs");
    rtb.SetSelStart(0);
    rtb.SetSelLength(120);
    rtb.SetSelFontSize(30);
    check("bigger letters");
    // 4000 twips is narrower than the 9000 set in SetUp, so every paragraph wraps again.
    rtb.setWrapWidthTwips(4000);
    check("narrower");
}

// Many edits of every kind, some asked about at once and some piling up before the next
// question: paragraphs split, joined, pasted in and cut out anywhere, and undone.
TEST_F(ControlTest, LineNumbersFollowManyMixedEdits)
{
    QString text;
    for (int p = 0; p < 60; ++p)
        text += QString("words of paragraph %1 ").arg(p).repeated(p % 5 + 1) + "\n";
    rtb.setText(text);
    // A fixed seed makes the same edits on each run, so a failure happens again the same way.
    std::mt19937 random(7);
    const auto pick = [&](int n) {
        // n is held to at least 1, so an empty document picks 0 instead of taking a remainder by
        // zero.
        return static_cast<int>(random() % static_cast<unsigned>(std::max(1, n)));
    };
    for (int step = 0; step < 150; ++step) {
        const int size = rtb.document()->characterCount() - 1;
        QTextCursor c(rtb.document());
        c.setPosition(pick(size));
        // Values 0 to 3 pick an edit, and 4 undoes the last one.
        switch (pick(5)) {
            case 0: // a paste with new paragraphs in it
                c.insertText(
                    QString("pasted line %1\nand another one that is long enough to wrap round\n")
                        .arg(step));
                break;
            case 1: // a cut across paragraphs
                // The cut's end is held to the document's size so that it stays in range.
                c.setPosition(std::min(size, c.position() + pick(400)), QTextCursor::KeepAnchor);
                c.removeSelectedText();
                break;
            case 2: // Enter
                c.insertBlock();
                break;
            case 3: // Backspace at a paragraph's start joins it to the one before
                c.movePosition(QTextCursor::StartOfBlock);
                // In the first paragraph there is no earlier paragraph to join.
                c.deletePreviousChar();
                break;
            default: rtb.document()->undo(); break;
        }
        // Only every third step is checked, so two steps' edits pile up before the next question.
        if (step % 3 != 0)
            continue;
        const int n = rtb.document()->characterCount() - 1;
        ASSERT_EQ(rtb.LineCount(), walkedLineOf(*rtb.document(), n) + 1) << "step " << step;
        for (int pos = 0; pos <= n; pos += std::max(1, n / 23))
            ASSERT_EQ(rtb.GetLineFromChar(pos), walkedLineOf(*rtb.document(), pos))
                << "step " << step << " at " << pos;
    }
}

} // namespace

namespace {

// The caret's horizontal place in the view's pixels.
int caretX(const RichTextControl& rtb)
{
    // CaretPos is in the view's pixels, after any sideways scrolling.
    return rtb.CaretPos().x();
}

// Magnifying the view grows the text on the screen and nothing else: the same lines, the same
// document; the caret stays in sight sideways, and the fitted page comes back whole.
TEST_F(ControlTest, ZoomGrowsTheTextButNotTheDocument)
{
    rtb.setDisplayScale(0.5);
    rtb.setText(QStringLiteral("The children play outside in the sunshine and we watch them from "
                               "the window of the kitchen.\nA second paragraph."));
    const QByteArray saved = rtb.TextRTF();
    const int lines = rtb.LineCount();
    rtb.SetSelStart(4);
    const int y = rtb.CaretY();
    const int x = caretX(rtb);

    // The view scale is the display scale times the zoom: 0.5 × 4 = 2.0, four times the size on
    // screen. The caret's Y grows about fourfold, while the line breaks and the saved rich text
    // stay as they were.
    rtb.setZoom(4.0);
    EXPECT_DOUBLE_EQ(rtb.viewScale(), 2.0);
    EXPECT_EQ(rtb.LineCount(), lines) << "the wrapping stays that of the page";
    EXPECT_EQ(rtb.TextRTF(), saved);
    EXPECT_NEAR(rtb.CaretY(), 4 * y, 4);
    // The end of the first line is far beyond the view's right edge at this size: moving the
    // caret there scrolls sideways to keep it in sight.
    rtb.SetSelStart(rtb.LineIndex(1) - 2);
    EXPECT_GT(rtb.horizontalScrollBar()->value(), 0);
    EXPECT_GE(caretX(rtb), 0);
    EXPECT_LT(caretX(rtb), rtb.viewport()->width());
    rtb.SetSelStart(0);
    EXPECT_GE(caretX(rtb), 0);
    EXPECT_LT(caretX(rtb), rtb.viewport()->width());

    // Back to the fitted page, from wherever the view had scrolled to.
    rtb.SetSelStart(rtb.LineIndex(1) - 2);
    // Going back to zoom 1 must restore the exact caret position, even from a view scrolled
    // sideways.
    rtb.setZoom(1.0);
    rtb.SetSelStart(4);
    EXPECT_EQ(caretX(rtb), x);
    EXPECT_EQ(rtb.CaretY(), y);
    EXPECT_EQ(rtb.TextRTF(), saved);

    // Out of range: the nearest allowed.
    rtb.setZoom(9.0);
    EXPECT_DOUBLE_EQ(rtb.zoom(), 4.0);
    rtb.setZoom(0.2);
    EXPECT_DOUBLE_EQ(rtb.zoom(), 1.0);
}

// Growing or shrinking the text keeps the caret's line in view, wherever it was in the view.
TEST_F(ControlTest, ZoomKeepsTheCaretInView)
{
    QStringList paras;
    for (int i = 0; i < 200; ++i)
        paras << QStringLiteral("line %1").arg(i);
    rtb.setText(paras.join(u'\n'));
    // The chosen lines are the top, one near it, one deep in and the very last; the zoom is reset
    // to 1 before each caret move.
    for (const int line : {0, 15, 120, 199}) {
        rtb.setZoom(1.0);
        rtb.SetSelStart(rtb.LineIndex(line));
        for (const double zoom : {2.0, 4.0, 1.5, 1.0}) {
            rtb.setZoom(zoom);
            EXPECT_GE(rtb.CaretY(), 0) << line << " " << zoom;
            EXPECT_LT(rtb.CaretY(), rtb.viewport()->height()) << line << " " << zoom;
        }
    }
}

// The caret's width is counted in screen pixels whatever the scale the text is drawn at.
TEST_F(ControlTest, CaretWidthIsInScreenPixels)
{
    const auto drawnWidth = [this] {
        // The layout's cursorWidth is in document units, so multiplying it by the view scale gives
        // screen pixels.
        return rtb.document()->documentLayout()->property("cursorWidth").toInt() * rtb.viewScale();
    };
    struct Case {
        double frs, zoom;
        int pixels;
    };
    // Each case gives the display scale, the zoom and the wanted screen width. At scale 0.25 a
    // 4-pixel caret needs a layout width of 16, while scale 0.5 with zoom 2 makes the view scale
    // 1, so 4 stays 4.
    for (const Case c : {Case{1.0, 1.0, 1}, Case{0.5, 1.0, 1}, Case{0.25, 1.0, 4},
                         Case{0.5, 2.0, 4}, Case{1.0, 1.0, 4}}) {
        rtb.setDisplayScale(c.frs);
        rtb.setZoom(c.zoom);
        rtb.setCaretWidth(c.pixels);
        EXPECT_EQ(rtb.caretWidth(), c.pixels);
        EXPECT_NEAR(drawnWidth(), c.pixels, 0.01) << c.frs << " " << c.zoom << " " << c.pixels;
    }
    // A document shown later keeps the width.
    rtb.setDisplayScale(0.5);
    rtb.setCaretWidth(4);
    auto other = std::make_unique<QTextDocument>();
    other->setPlainText(QStringLiteral("another"));
    // The width must carry over to the layout of the newly adopted document.
    rtb.adoptDocument(std::move(other));
    EXPECT_NEAR(drawnWidth(), 4, 0.01);
}

// The view scrolling by itself to keep the caret in sight is told; the mouse wheel's scrolling
// is told apart.
TEST_F(ControlTest, ScrollingToTheCaretAndByTheWheelAreTold)
{
    QStringList paras;
    for (int i = 0; i < 200; ++i)
        paras << QStringLiteral("line %1").arg(i);
    rtb.setText(paras.join(u'\n'));
    QApplication::processEvents();
    QSignalSpy followed(&rtb, &RichTextControl::followedCaret);
    QSignalSpy wheeled(&rtb, &RichTextControl::wheelScrolled);
    rtb.SetSelStart(rtb.LineIndex(150));
    EXPECT_GT(rtb.verticalScrollBar()->value(), 0);
    EXPECT_GE(followed.count(), 1);

    followed.clear();
    const int before = rtb.FirstVisibleLine();
    // A delta of -120 is one wheel notch towards the user, which scrolls down.
    QWheelEvent down(QPointF(50, 50), rtb.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rtb.viewport(), &down);
    EXPECT_GT(rtb.FirstVisibleLine(), before);
    EXPECT_EQ(wheeled.count(), 1);
    // Wheel scrolling is reported only through wheelScrolled, not as following the caret.
    EXPECT_EQ(followed.count(), 0);

    // With Ctrl the wheel asks for the text to grow and scrolls nothing.
    QSignalSpy zoomed(&rtb, &RichTextControl::zoomWheel);
    const int first = rtb.FirstVisibleLine();
    QWheelEvent up(QPointF(50, 50), rtb.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rtb.viewport(), &up);
    ASSERT_EQ(zoomed.count(), 1);
    // The first argument of the first emission is the step, which is 1 for one notch up.
    EXPECT_EQ(zoomed.front().front().toInt(), 1);
    EXPECT_EQ(rtb.FirstVisibleLine(), first);
}

// A paragraph of megabytes keeps its shaped text between paints: the caret's blink, placing the
// caret and drawing do not shape the whole paragraph again. Short paragraphs keep nothing.
TEST_F(ControlTest, ALongParagraphKeepsItsShapedTextBetweenPaints)
{
    QString words;
    // About 300000 characters of words make a single long paragraph.
    while (words.size() < 300'000)
        words += QStringLiteral("the children play ");
    rtb.setText(QStringLiteral("short\n") + words + QStringLiteral("\nshort"));
    const QTextBlock longBlock = rtb.document()->findBlockByNumber(1);
    ASSERT_TRUE(longBlock.layout());
    EXPECT_TRUE(longBlock.layout()->cacheEnabled());
    // The short first paragraph keeps no cache.
    EXPECT_FALSE(rtb.document()->firstBlock().layout()->cacheEnabled());

    // Typed, pasted or joined into a long paragraph later: the same.
    rtb.setText(QStringLiteral("one\ntwo"));
    rtb.SetSelStart(3);
    // Inserting the long text into the short paragraph "one" makes it long, so its layout must
    // then cache as well; an adopted document is treated the same way.
    rtb.SetSelText(words);
    EXPECT_TRUE(rtb.document()->firstBlock().layout()->cacheEnabled());
    auto other = std::make_unique<QTextDocument>();
    other->setPlainText(words);
    rtb.adoptDocument(std::move(other));
    EXPECT_TRUE(rtb.document()->firstBlock().layout()->cacheEnabled());
}

} // namespace
