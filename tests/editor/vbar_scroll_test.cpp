/*
 * Tests VBarScroll, which links a vertical QScrollBar to a RichTextControl. Change sets the bar's
 * range and page step from the line count and moves the caret to the line the bar names. Scroll
 * moves the caret as the bar is dragged, and showCaretLine moves the bar to the caret's line. Each
 * test builds a Page, sets the bar, calls one method and checks both sides.
 */
#include "editor/vbar_scroll.h"
#include "platform/rich_text/rich_text_control.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

using qm::platform::RichTextControl;

namespace {

using qm::editor::VBarScroll;

// Members start in declaration order, so bar and rtb exist before scroll is built from them.
struct Page {
    RichTextControl rtb;
    QScrollBar bar{Qt::Vertical};
    VBarScroll scroll{bar, rtb};

    explicit Page(int lines)
    {
        rtb.resize(400, 300);
        rtb.setWrapWidthTwips(0);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i);
        // Line i reads "line i", so the text has exactly `lines` lines.
        rtb.setText(text.join(u'\n'));
        bar.setMinimum(1);
        bar.setSingleStep(1);
    }
};

// With three lines the maximum is still 10, and every value from 1 to 10 puts the caret at 0 and
// the bar back to 1.
TEST(VBarScroll, AShortDocumentHasTenLinesAndEveryValueGoesToTheStart)
{
    Page p(3);
    for (int v = 1; v <= 10; ++v) {
        p.bar.setValue(v);
        p.scroll.Change();
        EXPECT_EQ(p.bar.maximum(), 10);
        EXPECT_EQ(p.rtb.SelStart(), 0) << v;
        EXPECT_EQ(p.bar.value(), 1) << v;
    }
}

TEST(VBarScroll, TwoHundredLinesStepTwentyAndTheCaretGoesToTheLine)
{
    Page p(200);
    p.bar.setMaximum(200);
    p.bar.setValue(120);
    p.scroll.Change();
    EXPECT_EQ(p.bar.maximum(), 199);
    EXPECT_EQ(p.bar.pageStep(), 20);
    EXPECT_EQ(p.rtb.SelStart(), p.rtb.LineIndex(120));
    EXPECT_EQ(p.rtb.GetLineFromChar(p.rtb.SelStart()), 120);
    EXPECT_EQ(p.bar.value(), 120);
}

TEST(VBarScroll, DraggingMovesTheCaretAndTheCaretLineShowsOnTheBar)
{
    Page p(50);
    p.bar.setMaximum(49);
    p.bar.setValue(30);
    p.scroll.Scroll();
    EXPECT_EQ(p.rtb.GetLineFromChar(p.rtb.SelStart()), 30);
    p.rtb.SetSelStart(p.rtb.LineIndex(42) + 2);
    p.scroll.showCaretLine();
    EXPECT_EQ(p.bar.value(), 42);
    EXPECT_EQ(p.rtb.GetLineFromChar(p.rtb.SelStart()), 42); // the caret stays where it was
}

} // namespace
