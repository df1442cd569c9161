/*
 * Writes the checker's marking formats into the rich-text document without leaving a separate undo
 * step for them. apply clamps the range, skips characters that already carry the format and, when
 * the document has undo history, records the change in one edit block together with a KeepMarking
 * item. applyWhereLeftForLater finds runs of left-for-later characters and hands each run to
 * apply. KeepMarking holds a guarded pointer to the control, so an undo after the control is gone
 * does nothing.
 */
#include "assistant/mark_writer.h"

#include "assistant/marking_styles.h"
#include "platform/rich_text/rich_text_control.h"

#include <QAbstractUndoItem>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using qm::platform::RichTextControl;

namespace qm::assistant {
namespace {

// Undoing a marking step leaves the marking as it is and passes the Undo on to the step below.
class KeepMarking : public QAbstractUndoItem {
public:
    // Keeps the range and format so that undo can merge the same marking back over the same
    // characters.
    KeepMarking(RichTextControl& rtb, int start, int length, const QTextCharFormat& format)
        : rtb_(&rtb), start_(start), length_(length), format_(format) {}

    void undo() override
    {
        if (!rtb_)
            return;
        // The document does not record changes made while it undoes.
        QTextCursor c(rtb_->document());
        c.setPosition(start_);
        c.setPosition(start_ + length_, QTextCursor::KeepAnchor);
        c.mergeCharFormat(format_);
        // The follow-on Undo is queued rather than called, so it runs after this undo has
        // finished; the guarded copy lets it do nothing if the control is destroyed meanwhile, and
        // CanUndo stops it when there is no step below.
        QPointer<RichTextControl> rtb = rtb_;
        QMetaObject::invokeMethod(
            rtb_.data(),
            [rtb] {
                if (rtb && rtb->CanUndo())
                    rtb->Undo();
            },
            Qt::QueuedConnection);
    }
    void redo() override {}

private:
    QPointer<RichTextControl> rtb_;
    int start_;
    int length_;
    QTextCharFormat format_;
};

} // namespace

// Checks each character of the range separately against each property the format sets and returns
// false at the first difference; properties the format does not set are ignored.
bool MarkWriter::alreadyHas(int start, int length, const QTextCharFormat& format) const
{
    QTextDocument* doc = rtb_.document();
    const auto props = format.properties();
    for (int pos = start; pos < start + length; ++pos) {
        QTextCursor c(doc);
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat have = c.charFormat();
        for (auto it = props.cbegin(); it != props.cend(); ++it) {
            if (it.key() == QTextFormat::ForegroundBrush) {
                // Colours compare by RGB through textColour, so a character with no foreground set
                // counts as black and matches a black format.
                if (textColour(have).rgb() != format.foreground().color().rgb())
                    return false;
            } else if (have.property(it.key()) != it.value()) {
                // An absent flag reads as false.
                if (!(it.value().typeId() == QMetaType::Bool && !it.value().toBool() &&
                      !have.hasProperty(it.key())))
                    return false;
            }
        }
    }
    return true;
}

void MarkWriter::apply(int start, int length, const QTextCharFormat& format)
{
    QTextDocument* doc = rtb_.document();
    // The end stops before the document's final paragraph separator; the start is clamped
    // afterwards, so start -3 and length 5 give the range 0 to 2.
    const int end = std::min(start + length, doc->characterCount() - 1);
    start = std::max(start, 0);
    length = end - start;
    if (length <= 0 || alreadyHas(start, length, format))
        return;
    QTextCursor c(doc);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    // With undo off there is no history to keep in order, so the format is merged directly.
    if (!doc->isUndoRedoEnabled()) {
        c.mergeCharFormat(format);
        return;
    }
    if (!doc->isUndoAvailable() && !doc->isRedoAvailable()) {
        // Nothing to undo: keep it that way (switching undo off and on loses nothing here).
        doc->setUndoRedoEnabled(false);
        c.mergeCharFormat(format);
        doc->setUndoRedoEnabled(true);
        return;
    }
    // The undo item is appended before the merge inside one edit block, so a single Undo takes
    // both back together.
    c.beginEditBlock();
    doc->appendUndoItem(new KeepMarking(rtb_, start, length, format));
    c.mergeCharFormat(format);
    c.endEditBlock();
}

void MarkWriter::applyWhereLeftForLater(int start, int length, const QTextCharFormat& format)
{
    QTextDocument* doc = rtb_.document();
    int runStart = -1;
    const int end = std::min(start + length, doc->characterCount() - 1);
    // The loop runs one past the last character with blue forced false, so a run reaching the end
    // is still closed and applied; left-for-later characters at 3 and 4 but not 5 give apply(3,
    // 2).
    for (int pos = std::max(start, 0); pos <= end; ++pos) {
        bool blue = false;
        if (pos < end) {
            QTextCursor c(doc);
            c.setPosition(pos);
            c.setPosition(pos + 1, QTextCursor::KeepAnchor);
            blue = isLeftForLater(c.charFormat());
        }
        if (blue && runStart < 0)
            runStart = pos;
        if (!blue && runStart >= 0) {
            apply(runStart, pos - runStart, format);
            runStart = -1;
        }
    }
}

} // namespace qm::assistant
