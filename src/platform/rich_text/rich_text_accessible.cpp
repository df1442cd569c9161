/*
 * Serves Qt's accessibility requests for the document control. A factory hands out a
 * RichTextAccessible for each control. Its text queries read the document through the control's
 * text view, with offsets clamped to the character count, and its edits go through the control's
 * selection and SelText calls. Lines and paragraphs come from the document's blocks and layout,
 * while words and sentences come from a boundary finder run over a window round the offset. The
 * control's announce methods push change and caret events to assistive tools, and they do nothing
 * while no tool is listening.
 */
#include "platform/rich_text/rich_text_accessible.h"

#include "platform/rich_text/marking_colours.h"
#include "platform/rich_text/rich_text_control.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace qm::platform {

namespace {

// Words and sentences are looked for this far either side of the offset, so a query in a
// paragraph of two million letters costs no more than one in a short one.
constexpr int kBoundaryWindow = 1024;

// The colours of words the checker found wrong (not those a writer fixed by hand).
bool isMistakeColour(const QColor& c)
{
    // Alpha is masked off, so a translucent marking still counts. The hand-fix colour is left out,
    // so hand-fixed words are not reported as misspelled.
    const QRgb rgb = c.rgb() & RGB_MASK;
    for (const QColor& m : {kFoundMistakeColour, kBeingCheckedColour, kLeftForLaterColour}) {
        if ((m.rgb() & RGB_MASK) == rgb)
            return true;
    }
    return false;
}

QString rgbText(const QColor& c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Qt calls this for each object that needs an interface; returning null leaves the object to Qt's
// other factories.
QAccessibleInterface* accessibleFactory(const QString& key, QObject* object)
{
    Q_UNUSED(key);
    if (auto* control = qobject_cast<RichTextControl*>(object))
        return new RichTextAccessible(control);
    return nullptr;
}

} // namespace

void installRichTextAccessibility()
{
    // The control's constructor calls this for every instance, and the flag keeps the factory
    // installed just once per process.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(accessibleFactory);
}

RichTextAccessible::RichTextAccessible(RichTextControl* control)
    : QAccessibleWidget(control, QAccessible::EditableText)
{
}

RichTextControl* RichTextAccessible::control() const
{
    return static_cast<RichTextControl*>(widget());
}

void* RichTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State RichTextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Read-only follows the item's interaction flags, so a control set to display only reports
    // itself as read-only and not editable.
    const bool editable = control()->textItem()->textInteractionFlags().testFlag(Qt::TextEditable);
    s.editable = editable;
    s.readOnly = !editable;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

QString RichTextAccessible::text(QAccessible::Text t) const
{
    // The whole text is read through the text interface, a piece at a time.
    if (t == QAccessible::Value)
        return {};
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty())
        s = QStringLiteral("Document");
    return s;
}

void RichTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only one selection exists. An empty one reports zero for both offsets, and selectionCount
    // does not count it.
    if (selectionIndex != 0 || control()->SelLength() == 0)
        return;
    *startOffset = control()->SelStart();
    *endOffset = *startOffset + control()->SelLength();
}

int RichTextAccessible::selectionCount() const
{
    return control()->SelLength() > 0 ? 1 : 0;
}

void RichTextAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void RichTextAccessible::removeSelection(int selectionIndex)
{
    // Removing the selection collapses it onto the caret's current position.
    if (selectionIndex == 0)
        control()->SetSelStart(cursorPosition());
}

void RichTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // Out-of-range offsets are pulled in, and reversed ones are swapped: (10, 4) selects 6
    // characters starting at 4.
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    control()->Select(std::min(startOffset, endOffset), std::abs(endOffset - startOffset));
}

int RichTextAccessible::cursorPosition() const
{
    return control()->textItem()->textCursor().position();
}

void RichTextAccessible::setCursorPosition(int position)
{
    control()->SetSelStart(std::clamp(position, 0, characterCount()));
}

QString RichTextAccessible::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    // A negative end reads to the end of the text, and an end before start is raised to start,
    // which gives an empty string.
    endOffset = endOffset < 0 ? count : std::clamp(endOffset, startOffset, count);
    return control()->textView().mid(startOffset, endOffset - startOffset);
}

int RichTextAccessible::characterCount() const
{
    // Counts the document's characters without its closing paragraph mark, the same count the
    // TextView's offsets use.
    return static_cast<int>(control()->textView().size());
}

// Picks the range by kind. It gives the whole text, one character, the paragraph or the visual
// line from the block and its layout, and otherwise a word or sentence from a boundary finder.
void RichTextAccessible::rangeAt(int offset, QAccessible::TextBoundaryType type, int* start,
                                 int* end) const
{
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    if (type == QAccessible::NoBoundary) {
        *start = 0;
        *end = count;
        return;
    }
    if (type == QAccessible::CharBoundary) {
        *start = offset;
        *end = std::min(offset + 1, count);
        return;
    }
    const QTextDocument* d = control()->document();
    QTextBlock block = d->findBlock(offset);
    if (!block.isValid())
        block = d->lastBlock();
    const int blockStart = block.position();
    // The cap at count keeps the last paragraph's range short of the document's closing mark.
    const int blockEnd = std::min(blockStart + block.length(), count); // with its line break
    if (type == QAccessible::ParagraphBoundary) {
        *start = blockStart;
        *end = blockEnd;
        return;
    }
    if (type == QAccessible::LineBoundary) {
        const QTextLayout* layout = block.layout();
        // A block the layout has not reached yet has no lines, so the whole paragraph stands in
        // for the line.
        const QTextLine line = layout && layout->lineCount() > 0
                                   ? layout->lineForTextPosition(offset - blockStart)
                                   : QTextLine();
        if (!line.isValid()) {
            *start = blockStart;
            *end = blockEnd;
            return;
        }
        *start = blockStart + line.textStart();
        // The last line also takes the paragraph's break, so the line ranges cover the paragraph
        // with no gap.
        const bool last = line.lineNumber() == layout->lineCount() - 1;
        *end = last ? blockEnd : blockStart + line.textStart() + line.textLength();
        return;
    }
    // The window stays inside the paragraph and within kBoundaryWindow on either side: offset 5000
    // in a block spanning 0 to 9000 searches 3976 to 6024.
    const int from = std::max(blockStart, offset - kBoundaryWindow);
    const int to = std::min(blockEnd, offset + kBoundaryWindow);
    const QString window = control()->textView().mid(from, to - from);
    const auto kind = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                        : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(kind, window);
    const int at = offset - from;
    finder.setPosition(at);
    // The start is the offset itself when it sits on a boundary, and otherwise the boundary before
    // it; the end is the next boundary. Either can be -1 when none is found, which the final lines
    // turn into the window's start or end.
    int s = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
    finder.setPosition(at);
    int e = finder.toNextBoundary();
    if (at == window.size()) {
        // At the very end: the piece before.
        finder.setPosition(at);
        s = finder.toPreviousBoundary();
        e = at;
    }
    *start = from + std::max(s, 0);
    *end = from + (e < 0 ? static_cast<int>(window.size()) : e);
}

QString RichTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    rangeAt(offset, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString RichTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    int s = 0, e = 0;
    rangeAt(offset, boundaryType, &s, &e);
    // When the current piece starts at 0 nothing lies before it. Otherwise the piece holding the
    // character just before it is returned.
    if (s <= 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    rangeAt(s - 1, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString RichTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    int s = 0, e = 0;
    rangeAt(offset, boundaryType, &s, &e);
    const int count = characterCount();
    // Likewise nothing follows a piece that reaches the end. Otherwise the piece starting at its
    // end is returned.
    if (e >= count) {
        *startOffset = *endOffset = count;
        return {};
    }
    rangeAt(e, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

namespace {

// The character's box in the text item's own units; empty when it is not laid out.
QRectF characterBox(const QTextDocument* d, int offset)
{
    const QTextBlock block = d->findBlock(offset);
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return {};
    const int at = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(at);
    if (!line.isValid())
        return {};
    // The width is the distance to the next caret position. At a line's end this can be zero or
    // negative, so one unit is used instead to keep the box non-empty.
    const qreal x1 = line.cursorToX(at);
    qreal x2 = line.cursorToX(at + 1);
    if (x2 <= x1)
        x2 = x1 + 1;
    // Line coordinates are relative to the block, and the block's rect in the layout places them
    // on the page.
    const QPointF origin = d->documentLayout()->blockBoundingRect(block).topLeft();
    return QRectF(origin.x() + x1, origin.y() + line.y(), x2 - x1, line.height());
}

} // namespace

QRect RichTextAccessible::characterRect(int offset) const
{
    const QRectF box = characterBox(control()->document(), offset);
    if (box.isEmpty())
        return {};
    // Item units go to the scene, then to view pixels (where zoom and scale apply), then to screen
    // coordinates.
    const QRectF scene = control()->textItem()->mapRectToScene(box);
    const QRect inView = control()->mapFromScene(scene).boundingRect();
    return QRect(control()->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

int RichTextAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inView = control()->viewport()->mapFromGlobal(point);
    const QPointF local = control()->textItem()->mapFromScene(control()->mapToScene(inView));
    // The same chain runs backwards here; ExactHit gives -1 for a point that is on no character.
    return control()->document()->documentLayout()->hitTest(local, Qt::ExactHit);
}

void RichTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Only the start character is brought into view, and nothing happens while its block has no
    // layout.
    Q_UNUSED(endIndex);
    const QRectF box = characterBox(control()->document(), startIndex);
    if (!box.isEmpty())
        control()->ensureVisible(control()->textItem()->mapRectToScene(box));
}

QString RichTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const QTextDocument* d = control()->document();
    const int count = characterCount();
    // Clamped to the last character, so an offset at the end reports the character before it; an
    // empty document uses 0.
    offset = std::clamp(offset, 0, std::max(count - 1, 0));
    *startOffset = *endOffset = offset;
    const QTextBlock block = d->findBlock(offset);
    if (!block.isValid())
        return {};
    // The block's own format and range are the fallback when no fragment holds the offset, for
    // example on the paragraph mark.
    QTextCharFormat format = block.charFormat();
    *startOffset = block.position();
    *endOffset = std::min(block.position() + block.length(), count);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (offset >= fragment.position() && offset < fragment.position() + fragment.length()) {
            format = fragment.charFormat();
            *startOffset = fragment.position();
            *endOffset = fragment.position() + fragment.length();
            break;
        }
    }
    const QFont font = format.font();
    // The result is a run of name:value; pairs, and [*startOffset, *endOffset) is the fragment
    // that these values cover.
    QString a;
    a += QStringLiteral("font-family:\"%1\";").arg(font.family());
    // A format with no point size reports 12pt.
    a += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF() > 0 ? font.pointSizeF() : 12.0);
    a += QStringLiteral("font-weight:%1;")
             .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (font.italic())
        a += QStringLiteral("font-style:italic;");
    if (font.underline())
        a += QStringLiteral("text-underline-style:solid;text-underline-type:single;");
    if (font.strikeOut())
        a += QStringLiteral("text-line-through-type:single;");
    // No foreground brush means the item's default text colour, which setPageColour sets to black.
    const QColor colour = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                     : format.foreground().color();
    a += QStringLiteral("color:%1;").arg(rgbText(colour));
    // The background is always the page colour; a run's own background is not reported.
    a += QStringLiteral("background-color:%1;").arg(rgbText(control()->pageColour()));
    // A word the checker marked: what a screen reader says as "misspelled".
    if (isMistakeColour(colour))
        a += QStringLiteral("invalid:spelling;");
    return a;
}

// The control's side: it tells assistive tools what changed, only while one listens (a long
// document's text is then not copied for nothing).

void RichTextControl::announceTextChange(int from, int removed, int added)
{
    if (!QAccessible::isActive())
        return;
    // The text is read after the change, so only the inserted part can be copied, and the length
    // is clamped so a stale count cannot read past the end.
    const int count = static_cast<int>(textView().size());
    from = std::clamp(from, 0, count);
    const QString inserted = textView().mid(from, std::clamp(added, 0, count - from));
    // The old text is gone; its length is what counts.
    const QString old(removed, u' ');
    // Pure insertion, pure removal and replacement each have their own event kind.
    if (removed == 0) {
        QAccessibleTextInsertEvent event(this, from, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (added == 0) {
        QAccessibleTextRemoveEvent event(this, from, old);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, from, old, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void RichTextControl::announceCaret()
{
    if (!QAccessible::isActive())
        return;
    const QTextCursor c = cursor();
    // A selection is reported with both its ends and the caret; otherwise only the caret's
    // position is sent.
    if (c.hasSelection()) {
        QAccessibleTextSelectionEvent event(this, c.selectionStart(), c.selectionEnd());
        event.setCursorPosition(c.position());
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextCursorEvent event(this, c.position());
        QAccessible::updateAccessibility(&event);
    }
}

void RichTextAccessible::deleteText(int startOffset, int endOffset)
{
    // Deletion goes through the selection, so it takes the control's normal edit path and leaves
    // the caret where the text was.
    setSelection(0, startOffset, endOffset);
    control()->Clear();
}

void RichTextAccessible::insertText(int offset, const QString& text)
{
    // Nothing is replaced here: the caret is placed, and SelText inserts at it with the caret's
    // own format.
    setCursorPosition(offset);
    control()->SetSelText(text);
}

void RichTextAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // The new text takes the format of the first replaced character, through SetSelText's
    // insertionFormat.
    setSelection(0, startOffset, endOffset);
    control()->SetSelText(text);
}

} // namespace qm::platform
