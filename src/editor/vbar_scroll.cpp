/*
 * Keeps a vertical scroll bar and the rich text control in step, the bar's value standing for a
 * line number. User moves on the bar reach Scroll while the thumb is dragged and Change otherwise;
 * each puts the caret on the bar's line and scrolls that line into view. showCaretLine,
 * showFirstVisibleLine and showLine go the other way, setting the bar from the document. Each pass
 * refits the bar's range to the document's last line, with the bar's signals blocked meanwhile.
 */
#include "editor/vbar_scroll.h"

#include "editor/editor_log.h"
#include "platform/rich_text/rich_text_control.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using qm::platform::RichTextControl;

namespace qm::editor {

VBarScroll::VBarScroll(QScrollBar& bar, RichTextControl& rtb, QObject* parent)
    : QObject(parent), bar_(bar), rtb_(rtb)
{
    connect(&bar_, &QScrollBar::actionTriggered, this, [this](int action) {
        // The thumb dragged is handled by sliderMoved; the wheel moves it too, as a click on
        // the track does.
        if (action == QAbstractSlider::SliderMove && bar_.isSliderDown())
            return;
        // The action is applied to the value after this signal: handle the new value then.
        QMetaObject::invokeMethod(this, &VBarScroll::Change, Qt::QueuedConnection);
    });
    connect(&bar_, &QScrollBar::sliderMoved, this, [this] { Scroll(); });
    connect(&bar_, &QScrollBar::sliderReleased, this, [this] { Change(); });
}

int VBarScroll::lastLine() const
{
    // characterCount includes the closing paragraph separator, so minus 2 is the last real
    // character; an empty document gives -1, held at 0.
    const int lastChar = std::max(0, rtb_.document()->characterCount() - 2);
    const int last = rtb_.GetLineFromChar(lastChar);
    if (last > kMaxLine)
        qCDebug(qm::editor::lcEditor) << "more lines than the scroll bar counts:" << last;
    // Lines past kMaxLine are clamped, so the bar cannot reach them.
    return std::min(last, kMaxLine);
}

void VBarScroll::caretToLine(int line)
{
    const int first = rtb_.LineIndex(line);
    rtb_.SetSelStart(first < 0 ? 0 : first);
    // Bring the caret's line into view.
    const QTextCursor c = rtb_.textItem()->textCursor();
    const QTextBlock block = c.block();
    QRectF rect = rtb_.document()->documentLayout()->blockBoundingRect(block);
    if (const QTextLayout* layout = block.layout()) {
        // Narrows the block's rectangle to the wrapped line holding the caret, so only that line
        // must come into view.
        const QTextLine tl = layout->lineForTextPosition(c.positionInBlock());
        if (tl.isValid())
            rect = QRectF(rect.x(), rect.y() + tl.y(), rect.width(), tl.height());
    }
    rtb_.ensureVisible(rtb_.textItem()->mapRectToScene(rect), 0, 0);
}

void VBarScroll::Change()
{
    const QSignalBlocker block(bar_);
    // The maximum is never below 10: 57 lines give a page step of lround(5.7) = 6, while 3 lines
    // give maximum 10 and page step 1.
    const int L = std::max(lastLine(), 10);
    bar_.setMaximum(L);
    bar_.setPageStep(static_cast<int>(std::lround(L / 10.0)));
    bar_.setSingleStep(1);
    caretToLine(bar_.value());
    // A caret left within the first ten lines snaps to the document's start, and the bar's value
    // becomes 1.
    if (rtb_.GetLineFromChar(rtb_.SelStart()) < 10) {
        rtb_.SetSelStart(0);
        caretToLine(0);
        bar_.setValue(1);
    }
    rtb_.setFocus();
}

void VBarScroll::Scroll()
{
    const QSignalBlocker block(bar_);
    // While dragging, only the maximum is refit; the page step stays as it was.
    bar_.setMaximum(std::max(bar_.minimum(), lastLine()));
    caretToLine(bar_.value());
}

void VBarScroll::showCaretLine()
{
    showLine(rtb_.GetLineFromChar(rtb_.SelStart()));
}

void VBarScroll::showFirstVisibleLine()
{
    showLine(rtb_.FirstVisibleLine());
}

void VBarScroll::showLine(int at)
{
    const QSignalBlocker block(bar_);
    const int line = std::clamp(at, 1, kMaxLine);
    const int L = std::max(lastLine(), 10);
    bar_.setMaximum(L);
    bar_.setPageStep(static_cast<int>(std::lround(L / 10.0)));
    bar_.setValue(line);
}

} // namespace qm::editor
