/*
 * Runs a rich-text editor on a graphics view, with one text item on a scene showing a
 * QTextDocument. The control wraps that item with calls for text, selection, character and
 * paragraph formats, lines, files and the clipboard. Each cursor change it makes goes through
 * applyCursor, which sets the item's cursor and runs notifySelection, so caret events and
 * selectionChanged fire only when start or length really changes. adoptDocument swaps in a
 * document built elsewhere, and connectDocument then rebuilds the line index and rewires
 * long-block caching, accessibility and size tracking. Wrap width, zoom and display scale feed the
 * document's text width and the view transform.
 */
#include "platform/rich_text/rich_text_control.h"

#include "platform/rich_text/block_line_index.h"
#include "platform/rich_text/plain_text_io.h"
#include "platform/rich_text/rich_text_accessible.h"
#include "platform/rich_text/rich_text_format.h"
#include "platform/rich_text/rtf_writer.h"
#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QCryptographicHash>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStyleOptionGraphicsItem>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qm::platform {

namespace {

// The clipboard and drag formats, tried in this order; copying writes the same RTF under all
// three.
const char* const kRtfMimeTypes[] = {"text/rtf", "application/rtf", "text/richtext"};

// Paragraphs at least this long keep their shaped text between paints.
constexpr int kLongBlock = 4096;

// Letters, digits and underscore count as word characters for whole-word search, so "don" matches
// whole in "don't".
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Maps a key to the text passed on: Enter becomes "\r" and Backspace "\b", while navigation keys
// and Delete get no text. As a result those keys never reach keyPress handlers.
QString textForKey(int key, const QString& original)
{
    switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Delete:
        return {};
    default:
        return original;
    }
}

} // namespace

namespace {

// The page's text: drawn without the dashed frame a focused graphics text item gets, which on a
// page of paper looks like a fault.
class PageTextItem : public QGraphicsTextItem {
public:
    PageTextItem()
    {
        // Without it every caret blink draws the whole document, and a long paragraph is laid
        // out again twice a second.
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        // A copy with focus and selected state cleared, which is what removes the frame; the
        // caller's option is left untouched.
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        // Recorded before the empty check, so lastDrawnArea reports empty paints as well.
        lastDrawn = option->exposedRect;
        // Nothing shows: the text layout takes an empty area as "no clip" and would draw the
        // whole document, which in a long one takes many seconds.
        if (option->exposedRect.isEmpty())
            return;
        QGraphicsTextItem::paint(painter, &plain, widget);
    }

    // The exposed rect of the last paint, in item units, which lastDrawnArea reads.
    QRectF lastDrawn;
};

} // namespace

RichTextControl::RichTextControl(QWidget* parent)
    : QGraphicsView(parent), scene_(new QGraphicsScene(this)), item_(new PageTextItem)
{
    installRichTextAccessibility();
    scene_->addItem(item_);
    setScene(scene_);
    item_->setTextInteractionFlags(Qt::TextEditorInteraction);
    // The scroll bars stay hidden but still hold the scroll position, which the wheel, zoom, caret
    // following and LineScroll all move.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPageColour(Qt::white);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // A zero margin makes item units start at the text's own edge; documentLook passes the margin
    // on to documents read elsewhere.
    document()->setDocumentMargin(0);
    // The item keeps the keyboard focus even before the window is first activated (and in
    // tests, where no window manager activates anything).
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(scene_, &activate);
    item_->setFocus();

    // This must come before applyWrapWidth and updateSceneRect, which rely on the lines_ and
    // laidOutSize_ that it sets up.
    connectDocument();
    applyWrapWidth();
    updateSceneRect();
    // Scrolling that the view does by itself follows the caret; the wheel's does not.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        // Both bars report scrolls as following the caret. wheeling_ is set only around the
        // wheel's own handling, so its scrolls are told apart.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!wheeling_)
                emit followedCaret();
        });
    }
}

// Runs for each document the item shows. It replaces the line index with one for that document and
// ties the document's signals to it.
void RichTextControl::connectDocument()
{
    QTextDocument* d = document();
    lines_ = std::make_unique<BlockLineIndex>(d);
    // The order inside matters: long blocks are cached first, then the line index learns the
    // change, then assistive tools and listeners, so they can already query updated lines.
    connect(d, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        keepLongBlocksShaped(from, added);
        lines_->contentsChanged(from, removed, added);
        announceTextChange(from, removed, added);
        emit contentsChange(from, removed, added);
    });
    // One pass over the whole document catches blocks that were long before any edit arrived.
    keepLongBlocksShaped(0, d->characterCount());
    applyCaretWidth();
    connect(d, &QTextDocument::contentsChanged, this, &RichTextControl::changed);
    // This starts from the layout's current size, which the size signal then keeps up to date.
    laidOutSize_ = d->documentLayout()->documentSize();
    connect(d->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                // The size of what is laid out so far: asking the layout for it would finish
                // the layout of a long document first.
                laidOutSize_ = size;
                // The second argument is true while the last block is not laid out yet, that is,
                // while the layout is still running.
                lines_->sizeChanged(size.width(),
                                    !BlockLineIndex::laidOut(document()->lastBlock()));
                updateSceneRect();
            });
    // The item has no caret signal of its own; edits and our own cursor changes are checked.
    connect(d, &QTextDocument::contentsChanged, this, [this] { notifySelection(); });
}

// Gives readDetachedDocument what it needs so that a document read elsewhere matches this one;
// adoptDocument sets the width later.
qm::platform::DocumentLook RichTextControl::documentLook() const
{
    const QTextDocument* d = document();
    return {d->defaultFont(), d->documentMargin()};
}

// Takes ownership of a document built elsewhere and shows it in place of the current one. Font,
// margin, text options, indent width and metrics are carried over from the old document.
void RichTextControl::adoptDocument(std::unique_ptr<QTextDocument> document)
{
    QTextDocument* old = this->document();
    QTextDocument* d = document.release();
    // Parenting to the control is how a later swap recognises this document as its own to delete.
    d->setParent(this);
    d->setDefaultFont(old->defaultFont());
    d->setDocumentMargin(old->documentMargin());
    d->setDefaultTextOption(old->defaultTextOption());
    d->setIndentWidth(old->indentWidth());
    d->setUseDesignMetrics(old->useDesignMetrics());
    // No page yet: the item asks for the document's size as it takes it, which would lay the
    // whole document out at once. Given its width afterwards, the layout runs from the top a
    // piece at a time as the window runs.
    const double width = old->textWidth();
    d->setPageSize(QSizeF(0, 0));
    // The old document and its layout are cut off before the swap, so their late signals cannot
    // reach the new line index.
    old->disconnect(this);
    old->documentLayout()->disconnect(this);
    // The first document belongs to the item, which deletes it now; later ones are ours.
    const bool ours = old->parent() == this;
    item_->setDocument(d);
    connectDocument();
    if (ours)
        old->deleteLater();
    // The width is set only once the item holds the document and lines_ has been rebuilt for it,
    // so the size signal finds the index ready.
    d->setTextWidth(width);
    BlockLineIndex::finishLayoutIfShort(*d);
    // The caret goes to the start of the new document.
    applyCursor(QTextCursor(d));
    updateSceneRect();
    emit changed();
}

RichTextControl::~RichTextControl() = default;

QTextDocument* RichTextControl::document() const { return item_->document(); }

QRectF RichTextControl::lastDrawnArea() const { return static_cast<PageTextItem*>(item_)->lastDrawn; }

// The page colour backs the view, palette and scene alike, while text stays black; attributes
// reports it as every character's background.
void RichTextControl::setPageColour(const QColor& page)
{
    pageColour_ = page;
    setBackgroundBrush(page);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, page);
    pal.setColor(QPalette::Window, page);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    scene_->setPalette(pal);
    item_->setDefaultTextColor(Qt::black);
}

void RichTextControl::setDisplayScale(double frs)
{
    // Anything outside (0, 1] becomes 1, including NaN, since NaN fails the > test.
    if (!(frs > 0.0) || frs > 1.0)
        frs = 1.0;
    frs_ = frs;
    applyScale();
}

void RichTextControl::setZoom(double zoom)
{
    if (!std::isfinite(zoom))
        zoom = 1.0;
    // Zoom runs from 1 to 4, and a non-finite value counts as 1. An unchanged value returns before
    // anything is redone.
    zoom = std::clamp(zoom, 1.0, 4.0);
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    applyScale();
    // Back at zoom 1, any sideways offset left over from zooming is dropped.
    if (zoom_ == 1.0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    // The text grew or shrank round the view's middle: the caret's line comes back into view.
    const QTextCursor c = cursor();
    const QTextBlock b = c.block();
    // Starts from the block's box and narrows it to a one-unit strip at the caret on its line,
    // when the block has a layout.
    QRectF line = document()->documentLayout()->blockBoundingRect(b);
    if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
        const int rel = c.position() - b.position();
        if (const QTextLine tl = l->lineForTextPosition(rel); tl.isValid())
            line = QRectF(line.x() + tl.cursorToX(rel), line.y() + tl.y(), 1, tl.height());
    }
    // With zero margins the view scrolls only as far as needed to bring the caret's line into
    // view.
    ensureVisible(item_->mapRectToScene(line), 0, 0);
    followCaretSideways();
}

void RichTextControl::applyScale()
{
    // The transform, caret width and wrap width all depend on viewScale, so all three are redone
    // together.
    setTransform(QTransform::fromScale(viewScale(), viewScale()));
    applyCaretWidth();
    applyWrapWidth();
}

void RichTextControl::setCaretWidth(int pixels)
{
    caretPixels_ = std::max(1, pixels);
    applyCaretWidth();
}

// For example, 2 pixels at a scale of 0.5 gives 4 units, which the view shrinks back to 2 pixels;
// at least one unit is always kept.
void RichTextControl::applyCaretWidth()
{
    // The layout draws the caret in the text's own units, which the view then scales.
    const int units = std::max(1, static_cast<int>(std::lround(caretPixels_ / viewScale())));
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    // An unchanged width returns early, so repeated calls cause no repaint.
    if (layout->property("cursorWidth").toInt() == units)
        return;
    layout->setProperty("cursorWidth", units);
    item_->update();
}

void RichTextControl::keepLongBlocksShaped(int from, int length)
{
    // The layout of a paragraph is shaped again from its whole text whenever it is drawn or the
    // caret is placed in it, unless it keeps what it made: a paragraph of megabytes would cost
    // a large part of a second at every blink of the caret. Short paragraphs are cheap to
    // shape again and keep nothing.
    QTextDocument* d = document();
    // The last position to look at, kept inside the document; a negative length checks only the
    // block at from.
    const int end = std::min(from + std::max(length, 0), d->characterCount() - 1);
    for (QTextBlock b = d->findBlock(std::max(from, 0)); b.isValid(); b = b.next()) {
        // Caching is only switched on here, so a block that shrinks below kLongBlock keeps its
        // cache.
        if (b.length() >= kLongBlock) {
            if (QTextLayout* l = b.layout(); l && !l->cacheEnabled())
                l->setCacheEnabled(true);
        }
        // Stops after the block that reaches past end, so an edit touches only the blocks it
        // spans.
        if (b.position() + b.length() > end)
            break;
    }
}

void RichTextControl::followCaretSideways()
{
    QScrollBar* bar = horizontalScrollBar();
    // There is nothing to do when the page fits the width.
    if (bar->maximum() <= bar->minimum())
        return;
    const int width = viewport()->width();
    // Keeps the caret a fifth of the width, at most 80 pixels, from either side. In a 300-pixel
    // viewport the margin is 60, so a caret at x 20 scrolls 40 pixels left.
    const int margin = std::clamp(width / 5, 1, 80);
    const int x = CaretPos().x();
    if (x < margin)
        bar->setValue(bar->value() - (margin - x));
    else if (x > width - margin)
        bar->setValue(bar->value() + (x - (width - margin)));
}

void RichTextControl::wheelEvent(QWheelEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // Deltas add up until a whole step. Two 60-unit events with the default step of 120 make
        // one step, and any remainder waits for the next event; negative totals give negative
        // steps.
        wheelZoom_ += e->angleDelta().y();
        const int steps = wheelZoom_ / QWheelEvent::DefaultDeltasPerStep;
        wheelZoom_ -= steps * QWheelEvent::DefaultDeltasPerStep;
        if (steps != 0)
            emit zoomWheel(steps);
        e->accept();
        return;
    }
    wheeling_ = true;
    QGraphicsView::wheelEvent(e);
    wheeling_ = false;
    emit wheelScrolled();
}

void RichTextControl::setWrapWidthTwips(int twips)
{
    // Twips are 1/1440 inch; a value of 0 or less wraps at the viewport.
    wrapTwips_ = twips;
    applyWrapWidth();
}

// The viewport width is divided by the view scale because the text width is in item units: a
// 1000-pixel viewport at scale 2 wraps at 500 units.
void RichTextControl::applyWrapWidth()
{
    // 0 wraps at the control's own width, as a right margin of 0 does in Windows controls.
    const double width =
        wrapTwips_ > 0 ? rich_text::twipsToUnits(wrapTwips_) : viewport()->width() / viewScale();
    if (document()->textWidth() != width) {
        // Not through the item, which would lay a long document out at once to learn its size.
        document()->setTextWidth(width);
        BlockLineIndex::finishLayoutIfShort(*document());
        // A new width rewraps every paragraph, so all the index's line counts are dropped.
        lines_->invalidateAll();
    }
    updateSceneRect();
}

void RichTextControl::updateSceneRect()
{
    const QSizeF doc = laidOutSize_;
    // At least the text width and never zero, so an empty document still has a scene.
    const double w = std::max({document()->textWidth(), doc.width(), 1.0});
    // At least one viewport high in item units, so a click below short text still lands on the
    // scene.
    const double h = std::max(doc.height(), viewport()->height() / viewScale());
    setSceneRect(0, 0, w, h);
}

void RichTextControl::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    // The wrap follows the viewport when wrapTwips_ is 0, and the scene height follows it in every
    // case.
    applyWrapWidth();
}

// ---------------------------------------------------------------- text

QTextCursor RichTextControl::cursor() const { return item_->textCursor(); }

// The item's cursor is set first, so that notifySelection reads the new one.
void RichTextControl::applyCursor(const QTextCursor& c)
{
    item_->setTextCursor(c);
    notifySelection();
}

void RichTextControl::notifySelection()
{
    // Above zoom 1 the page is wider than the view. The caret is kept in sight sideways on every
    // call, even when the selection is unchanged.
    if (zoom_ > 1.0)
        followCaretSideways();
    const QTextCursor c = cursor();
    // Start and length are packed into a QPoint; a caret at 7 is (7, 0). Swapping which end holds
    // the caret leaves the point unchanged, so no event is sent.
    const QPoint now(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    if (now == lastSelection_)
        return;
    lastSelection_ = now;
    announceCaret();
    emit selectionChanged();
}

namespace {

// The document's paragraph and line separators as the "\n" the algorithms scan for.
QChar withNewline(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator ? QChar(u'\n') : c;
}

QString withNewlines(QString t)
{
    for (QChar& c : t)
        c = withNewline(c);
    return t;
}

} // namespace

// Raw text keeps every position, including object marks, so offsets into Text() match cursor
// positions.
QString RichTextControl::Text() const { return withNewlines(document()->toRawText()); }

// Leaves out the closing paragraph mark every document has, so indices run from 0 to size()-1, as
// in Text().
qsizetype RichTextControl::TextView::size() const { return document_->characterCount() - 1; }

QChar RichTextControl::TextView::operator[](qsizetype index) const
{
    return withNewline(document_->characterAt(static_cast<int>(index)));
}

QString RichTextControl::TextView::mid(qsizetype start, qsizetype length) const
{
    const qsizetype n = size();
    // A negative start eats into the length: mid(-2, 5) reads positions 0 to 2.
    if (start < 0) {
        if (length >= 0)
            length += start;
        start = 0;
    }
    if (start >= n || length == 0)
        return {};
    // A negative length reads to the end, and the end is capped at size().
    const qsizetype end = length < 0 ? n : std::min(n, start + length);
    if (end <= start)
        return {};
    // The cursor only reads. QTextCursor takes a non-const document, hence the cast.
    QTextCursor c(const_cast<QTextDocument*>(document_));
    c.setPosition(static_cast<int>(start));
    c.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // selectedText turns paragraph breaks into U+2029, so they are mapped back to '\n' here.
    return withNewlines(c.selectedText());
}

void RichTextControl::setText(const QString& text) { item_->setPlainText(text); }

QByteArray RichTextControl::TextRTF() const { return RtfWriter::write(*document()); }

RtfReadResult RichTextControl::SetTextRTF(QByteArrayView rtf)
{
    // The check comes before clearing, so bytes that are not RTF leave the document as it was.
    if (!RtfReader::looksLikeRtf(rtf)) {
        RtfReadResult r;
        r.error = QStringLiteral("This is not rich text: it does not begin with {\\rtf.");
        return r;
    }
    QTextDocument* d = document();
    // Undo is off while the document is emptied and refilled, so loading does not leave its steps
    // to undo.
    d->setUndoRedoEnabled(false);
    d->clear();
    QTextCursor c(d);
    RtfReadOptions o;
    o.wholeDocument = true;
    const RtfReadResult r = RtfReader::read(rtf, c, o);
    d->setUndoRedoEnabled(true);
    // The caret goes to the top of the loaded text.
    applyCursor(QTextCursor(d));
    return r;
}

int RichTextControl::SelStart() const { return cursor().selectionStart(); }

int RichTextControl::SelLength() const
{
    const QTextCursor c = cursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextControl::SetSelStart(int pos) { Select(pos, 0); }

void RichTextControl::SetSelLength(int length) { Select(SelStart(), length); }

void RichTextControl::Select(int start, int length)
{
    // The last caret position, just before the closing mark. In "abc" it is 3, so Select(2, 10)
    // selects "c".
    const int end = document()->characterCount() - 1;
    start = std::clamp(start, 0, end);
    // A negative length selects nothing rather than selecting backwards.
    const int stop = std::clamp(start + std::max(length, 0), start, end);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(stop, QTextCursor::KeepAnchor);
    applyCursor(c);
}

void RichTextControl::SelectAll()
{
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    applyCursor(c);
}

QString RichTextControl::SelText() const
{
    QString t = cursor().selectedText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return t;
}

// A cursor's charFormat describes the character before its position, so for a selection a
// one-character cursor over the first selected character is read instead.
QTextCharFormat RichTextControl::insertionFormat(const QTextCursor& c) const
{
    if (!c.hasSelection())
        return c.charFormat();
    QTextCursor t(document());
    t.setPosition(c.selectionStart());
    t.setPosition(c.selectionStart() + 1, QTextCursor::KeepAnchor);
    QTextCharFormat f = t.charFormat();
    if (f.isImageFormat()) {
        // Text typed over a picture takes its character properties, not the picture.
        QTextCharFormat plain;
        plain.merge(f);
        plain.setObjectType(QTextFormat::NoObject);
        plain.clearProperty(QTextFormat::ImageName);
        plain.clearProperty(QTextFormat::ImageWidth);
        plain.clearProperty(QTextFormat::ImageHeight);
        plain.clearProperty(QTextFormat::ObjectType);
        return plain;
    }
    return f;
}

void RichTextControl::SetSelText(const QString& text)
{
    QString t = text;
    // CR LF is replaced first and lone CR second, so "a\r\nb" gets one break, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Object and frame marks belong to the document's structure, never to typed text.
    t.remove(QChar(0xFFFC));
    t.remove(QChar(0xFDD0));
    t.remove(QChar(0xFDD1));
    QTextCursor c = cursor();
    // The format is taken while the selection still exists, since its first character is gone once
    // removeSelectedText runs.
    const QTextCharFormat f = insertionFormat(c);
    // Removal and insertion share one edit block, so they undo as a single step.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(t, f);
    c.endEditBlock();
    applyCursor(c);
}

QByteArray RichTextControl::SelRTF() const
{
    const QTextCursor c = cursor();
    return RtfWriter::writeRange(*document(), c.selectionStart(), c.selectionEnd());
}

// Reads RTF at the caret inside one edit block, so the whole insertion undoes at once. The caret
// then takes whatever position the reader leaves c at.
bool RichTextControl::insertRich(QByteArrayView rtf, bool applyLastParagraph, RtfReadResult* result)
{
    QTextCursor c = cursor();
    RtfReadOptions o;
    o.wholeDocument = false;
    o.applyLastParagraph = applyLastParagraph;
    c.beginEditBlock();
    const RtfReadResult r = RtfReader::read(rtf, c, o);
    c.endEditBlock();
    applyCursor(c);
    if (result)
        *result = r;
    return r.ok;
}

RtfReadResult RichTextControl::SetSelRTF(QByteArrayView rtf)
{
    RtfReadResult r;
    if (!RtfReader::looksLikeRtf(rtf)) {
        // Bytes that are not RTF still go in, decoded as a plain file would be, and the result
        // reports success.
        SetSelText(plain_text::decode(rtf.toByteArray()));
        r.ok = true;
        return r;
    }
    insertRich(rtf, true, &r);
    return r;
}

// ---------------------------------------------------------------- character formats

std::vector<QTextCharFormat> RichTextControl::selectionFormats() const
{
    std::vector<QTextCharFormat> out;
    const QTextCursor c = cursor();
    if (!c.hasSelection()) {
        // With only a caret, its format is the one that new text takes, so it alone is reported.
        out.push_back(c.charFormat());
        return out;
    }
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments that only touch the selection's ends are skipped; one that ends exactly at
            // s lies outside.
            if (f.position() + f.length() <= s || f.position() >= e)
                continue;
            out.push_back(f.charFormat());
        }
    }
    if (out.empty())
        out.push_back(c.charFormat()); // only paragraph marks selected
    return out;
}

template <typename T, typename Fn>
std::optional<T> RichTextControl::commonChar(Fn fn) const
{
    const std::vector<QTextCharFormat> fs = selectionFormats();
    // selectionFormats never returns an empty list, so front() is always valid.
    const T first = fn(fs.front());
    // Values are compared with ==, so a double font size must match exactly for a common value.
    for (size_t i = 1; i < fs.size(); ++i)
        if (!(fn(fs[i]) == first))
            return std::nullopt;
    return first;
}

template <typename Fn>
void RichTextControl::changeCharFormat(Fn fn)
{
    QTextCursor c = cursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = c.charFormat();
        fn(f);
        c.setCharFormat(f); // the caret's format: the next typed text takes it
        applyCursor(c);
        return;
    }
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    // Pieces are gathered before any change, because setting formats can merge or split fragments
    // and would disturb the iteration.
    struct Piece { int from, to; QTextCharFormat f; };
    std::vector<Piece> pieces;
    for (QTextBlock b = document()->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int from = std::max(fr.position(), s);
            const int to = std::min(fr.position() + fr.length(), e);
            if (from < to)
                pieces.push_back({from, to, fr.charFormat()});
        }
    }
    QTextCursor w(document());
    w.beginEditBlock();
    // Each piece keeps the rest of its own format, so making mixed fonts bold leaves each font as
    // it was.
    for (Piece& p : pieces) {
        fn(p.f);
        w.setPosition(p.from);
        w.setPosition(p.to, QTextCursor::KeepAnchor);
        w.setCharFormat(p.f);
    }
    w.endEditBlock();
    applyCursor(c);
}

std::optional<QColor> RichTextControl::SelColor() const
{
    const auto rgb = commonChar<QRgb>([](const QTextCharFormat& f) -> QRgb {
        // No foreground brush reads as black, the item's default colour, so unset text and
        // explicit black agree.
        if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
            return qRgb(0, 0, 0);
        return f.foreground().color().rgb();
    });
    if (!rgb)
        return std::nullopt;
    return QColor::fromRgb(*rgb);
}

void RichTextControl::SetSelColor(const QColor& color)
{
    // rgb() gives an opaque value, so every colour stored here is opaque.
    changeCharFormat([&](QTextCharFormat& f) { f.setForeground(QColor::fromRgb(color.rgb())); });
}

std::optional<bool> RichTextControl::SelBold() const
{
    // Weights above Medium count as bold, so DemiBold and anything heavier report true.
    return commonChar<bool>([](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; });
}

void RichTextControl::SetSelBold(bool on)
{
    // Turning bold off sets Normal rather than the previous weight, so a DemiBold run becomes
    // Normal.
    changeCharFormat([&](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

std::optional<bool> RichTextControl::SelItalic() const
{
    return commonChar<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextControl::SetSelItalic(bool on)
{
    changeCharFormat([&](QTextCharFormat& f) { f.setFontItalic(on); });
}

std::optional<bool> RichTextControl::SelUnderline() const
{
    return commonChar<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextControl::SetSelUnderline(bool on)
{
    changeCharFormat([&](QTextCharFormat& f) { f.setFontUnderline(on); });
}

std::optional<bool> RichTextControl::SelStrikeThru() const
{
    return commonChar<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

void RichTextControl::SetSelStrikeThru(bool on)
{
    changeCharFormat([&](QTextCharFormat& f) { f.setFontStrikeOut(on); });
}

std::optional<int> RichTextControl::SelCharOffset() const
{
    return commonChar<int>([](const QTextCharFormat& f) { return rich_text::charOffsetTwips(f); });
}

void RichTextControl::SetSelCharOffset(int twips)
{
    const QTextDocument* d = document();
    changeCharFormat([&](QTextCharFormat& f) {
        // Each run's own size is passed, since runs in one selection can differ in size.
        rich_text::setCharOffsetTwips(f, twips, rich_text::pointSizeOf(f, *d));
    });
}

std::optional<QString> RichTextControl::SelFontName() const
{
    const QString def = document()->defaultFont().family();
    return commonChar<QString>([&](const QTextCharFormat& f) {
        const QStringList fams = f.fontFamilies().toStringList();
        // A run with no family of its own reports the default font's family, so it agrees with a
        // run that names the default.
        return fams.isEmpty() || fams.first().isEmpty() ? def : fams.first();
    });
}

void RichTextControl::SetSelFontName(const QString& name)
{
    changeCharFormat([&](QTextCharFormat& f) { f.setFontFamilies({name}); });
}

std::optional<double> RichTextControl::SelFontSize() const
{
    const QTextDocument* d = document();
    return commonChar<double>(
        [&](const QTextCharFormat& f) { return rich_text::pointSizeOf(f, *d); });
}

void RichTextControl::SetSelFontSize(double points)
{
    // Zero, negative and NaN sizes are ignored.
    if (!(points > 0))
        return;
    changeCharFormat([&](QTextCharFormat& f) {
        f.setFontPointSize(points);
        // A raised or lowered run keeps its offset in twips at the new size.
        if (f.hasProperty(rich_text::CharOffsetTwips))
            rich_text::setCharOffsetTwips(f, f.intProperty(rich_text::CharOffsetTwips), points);
    });
}

// ---------------------------------------------------------------- paragraph formats

std::vector<QTextBlock> RichTextControl::selectedBlocks() const
{
    const QTextCursor c = cursor();
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    std::vector<QTextBlock> out;
    for (QTextBlock b = document()->findBlock(s); b.isValid(); b = b.next()) {
        // A selection that ends right after a paragraph mark does not reach the next one.
        if (!out.empty() && b.position() >= e)
            break;
        out.push_back(b);
        // A caret gives just its own block. A selection from 3 to 15 over blocks [0,10) and
        // [10,20) gives both blocks and stops at the second.
        if (b.position() + b.length() > e && b.position() >= s)
            break;
    }
    return out;
}

template <typename T, typename Fn>
std::optional<T> RichTextControl::commonBlock(Fn fn) const
{
    const std::vector<QTextBlock> bs = selectedBlocks();
    if (bs.empty())
        return std::nullopt;
    const T first = fn(bs.front());
    for (size_t i = 1; i < bs.size(); ++i)
        if (!(fn(bs[i]) == first))
            return std::nullopt;
    return first;
}

std::optional<RichTextControl::Alignment> RichTextControl::SelAlignment() const
{
    return commonBlock<Alignment>([](const QTextBlock& b) {
        // Only horizontal bits count, and a block with no alignment set reads as Left.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            return Alignment::Center;
        if (a & Qt::AlignJustify)
            return Alignment::Justify;
        if (a & Qt::AlignRight)
            return Alignment::Right;
        return Alignment::Left;
    });
}

void RichTextControl::SetSelAlignment(Alignment a)
{
    Qt::Alignment q = Qt::AlignLeft;
    switch (a) {
    case Alignment::Left: q = Qt::AlignLeft; break;
    case Alignment::Right: q = Qt::AlignRight; break;
    case Alignment::Center: q = Qt::AlignHCenter; break;
    case Alignment::Justify: q = Qt::AlignJustify; break;
    }
    QTextCursor w(document());
    w.beginEditBlock();
    // One cursor visits each block, and setBlockFormat changes the block at its position; the
    // single edit block makes this one undo step.
    for (const QTextBlock& b : selectedBlocks()) {
        w.setPosition(b.position());
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(q);
        w.setBlockFormat(f);
    }
    w.endEditBlock();
}

namespace {
// Reads each block's indents and bullet gap, lets fn change them, and writes them back inside one
// edit block.
template <typename Fn>
void changeIndents(QTextDocument* d, const std::vector<QTextBlock>& blocks, Fn fn)
{
    QTextCursor w(d);
    w.beginEditBlock();
    for (const QTextBlock& b : blocks) {
        rich_text::ParagraphIndents ind = rich_text::indentsOf(b);
        int gap = rich_text::bulletGapOf(b);
        fn(ind, gap);
        QTextBlockFormat f = b.blockFormat();
        rich_text::setIndents(f, ind, rich_text::hasBullet(b), gap);
        w.setPosition(b.position());
        w.setBlockFormat(f);
    }
    w.endEditBlock();
}
} // namespace

std::optional<int> RichTextControl::SelIndent() const
{
    return commonBlock<int>([](const QTextBlock& b) { return rich_text::indentsOf(b).indent; });
}

void RichTextControl::SetSelIndent(int twips)
{
    changeIndents(document(), selectedBlocks(), [&](rich_text::ParagraphIndents& i, int&) { i.indent = twips; });
}

std::optional<int> RichTextControl::SelHangingIndent() const
{
    return commonBlock<int>([](const QTextBlock& b) { return rich_text::indentsOf(b).hanging; });
}

void RichTextControl::SetSelHangingIndent(int twips)
{
    changeIndents(document(), selectedBlocks(), [&](rich_text::ParagraphIndents& i, int&) { i.hanging = twips; });
}

std::optional<int> RichTextControl::SelRightIndent() const
{
    return commonBlock<int>([](const QTextBlock& b) { return rich_text::indentsOf(b).right; });
}

void RichTextControl::SetSelRightIndent(int twips)
{
    changeIndents(document(), selectedBlocks(), [&](rich_text::ParagraphIndents& i, int&) { i.right = twips; });
}

std::optional<bool> RichTextControl::SelBullet() const
{
    return commonBlock<bool>([](const QTextBlock& b) { return rich_text::hasBullet(b); });
}

void RichTextControl::SetSelBullet(bool on)
{
    const std::vector<QTextBlock> blocks = selectedBlocks();
    QTextCursor w(document());
    w.beginEditBlock();
    for (const QTextBlock& b : blocks) {
        // Blocks already as requested are left alone, so turning bullets on over a mixed selection
        // adds them only where they are missing.
        if (rich_text::hasBullet(b) == on)
            continue;
        // These changes happen inside w's edit block, so all bullet changes undo together.
        rich_text::setBullet(document(), b, on, bulletIndent_);
    }
    w.endEditBlock();
}

std::optional<int> RichTextControl::BulletIndent() const
{
    std::optional<int> gap;
    for (const QTextBlock& b : selectedBlocks()) {
        if (!rich_text::hasBullet(b))
            continue;
        const int g = rich_text::bulletGapOf(b);
        if (gap && *gap != g)
            return std::nullopt;
        gap = g;
    }
    // Bulleted blocks that agree give their gap, and mixed gaps give no value. With no bulleted
    // block, it gives the gap that new bullets will get.
    return gap ? *gap : bulletIndent_;
}

void RichTextControl::SetBulletIndent(int twips)
{
    // The gap is kept for bullets made later and also applied now to the bulleted blocks; negative
    // values become 0.
    bulletIndent_ = std::max(0, twips);
    std::vector<QTextBlock> bulleted;
    for (const QTextBlock& b : selectedBlocks())
        if (rich_text::hasBullet(b))
            bulleted.push_back(b);
    changeIndents(document(), bulleted, [&](rich_text::ParagraphIndents&, int& gap) { gap = bulletIndent_; });
}

// ---------------------------------------------------------------- search and lines

int RichTextControl::Find(const QString& text, int start, int end, int options) const
{
    if (text.isEmpty())
        return -1;
    // Searches a full copy of the text, so match offsets are positions in Text(), with separators
    // read as '\n'.
    const QString t = Text();
    if (end < 0 || end > t.size())
        end = static_cast<int>(t.size());
    start = std::max(start, 0);
    const Qt::CaseSensitivity cs = (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A match must end by end, and the first one past it stops the search: "ab" in "xxab" with end
    // 3 is not found.
    for (qsizetype p = t.indexOf(text, start, cs); p >= 0 && p + text.size() <= end;
         p = t.indexOf(text, p + 1, cs)) {
        if (options & FindWholeWord) {
            // Neighbours are checked in the whole text, so a match at start that follows a letter
            // is rejected.
            const bool before = p > 0 && isWordChar(t[p - 1]);
            const bool after = p + text.size() < t.size() && isWordChar(t[p + text.size()]);
            if (before || after)
                continue;
        }
        return static_cast<int>(p);
    }
    return -1;
}

int RichTextControl::GetLineFromChar(int pos) const
{
    // Clamped as Select clamps. Lines before the block come from the index, and lines within it
    // come from the block's layout.
    pos = std::clamp(pos, 0, document()->characterCount() - 1);
    const QTextBlock target = document()->findBlock(pos);
    int line = lines_->linesBefore(target.blockNumber());
    if (const QTextLayout* l = target.layout(); l && l->lineCount() > 0) {
        const QTextLine tl = l->lineForTextPosition(pos - target.position());
        // A position past the last line's text, such as the paragraph mark, counts on the block's
        // last line; a block with no layout adds no lines.
        if (tl.isValid())
            line += tl.lineNumber();
        else
            line += l->lineCount() - 1;
    }
    return line;
}

int RichTextControl::LineIndex(int line) const
{
    if (line < 0)
        return -1;
    const int number = lines_->blockOfLine(line);
    if (number < 0)
        return -1;
    const QTextBlock b = document()->findBlockByNumber(number);
    const QTextLayout* l = b.layout();
    if (!l || l->lineCount() == 0)
        return b.position();
    // Clamped into the block's lines, so a line the index counts but the layout lacks falls on the
    // block's last line.
    const int within = std::clamp(line - lines_->linesBefore(number), 0, l->lineCount() - 1);
    return b.position() + l->lineAt(within).textStart();
}

int RichTextControl::LineCount() const { return lines_->totalLines(); }

int RichTextControl::FirstVisibleLine() const
{
    // The viewport's top-left corner in item units, which is where the visible text begins.
    const QPointF top = item_->mapFromScene(mapToScene(QPoint(0, 0)));
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    BlockLineIndex::finishLayoutIfShort(*document());
    const double y = std::max(0.0, top.y());
    // The last block whose top is at or above y: block tops only grow down the page, and the
    // blocks the layout has not reached yet lie below everything shown.
    const QTextBlock b = [&] {
        // A binary search with half a unit of slack. mid rounds up, so low always moves and the
        // loop ends.
        int low = 0, high = document()->blockCount() - 1;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            const QTextBlock m = document()->findBlockByNumber(mid);
            if (!BlockLineIndex::laidOut(m) || layout->blockBoundingRect(m).top() > y + 0.5)
                high = mid - 1;
            else
                low = mid;
        }
        return document()->findBlockByNumber(low);
    }();
    int line = GetLineFromChar(b.position());
    if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
        const double by = layout->blockBoundingRect(b).top();
        // Next comes the last line of that block whose top is at or above y, for a paragraph
        // taller than the view.
        for (int i = 1; i < l->lineCount(); ++i)
            if (by + l->lineAt(i).y() <= y + 0.5)
                line = GetLineFromChar(b.position()) + i;
    }
    return line;
}

void RichTextControl::LineScroll(int lines)
{
    // Clamped to the document, so scrolling past either end stops at the first or last line.
    const int target = std::clamp(FirstVisibleLine() + lines, 0, std::max(0, LineCount() - 1));
    const int pos = LineIndex(target);
    if (pos < 0)
        return;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock b = document()->findBlock(pos);
    double y = layout->blockBoundingRect(b).top();
    if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0)
        y += l->lineForTextPosition(pos - b.position()).y();
    const double sceneY = item_->mapToScene(QPointF(0, y)).y();
    const double topY = mapToScene(QPoint(0, 0)).y();
    QScrollBar* bar = verticalScrollBar();
    // The distance is in scene units and the bar counts pixels, hence the scale: 30 units at scale
    // 2 move the bar 60.
    bar->setValue(bar->value() + static_cast<int>(std::lround((sceneY - topY) * viewScale())));
}

QPoint RichTextControl::CaretPos() const
{
    const QTextCursor c = cursor();
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    BlockLineIndex::finishLayoutIfShort(*document());
    const QTextBlock b = c.block();
    QPointF p = layout->blockBoundingRect(b).topLeft();
    if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
        const int rel = c.position() - b.position();
        const QTextLine line = l->lineForTextPosition(rel);
        if (line.isValid())
            p += QPointF(line.cursorToX(rel), line.y());
    }
    // Item to scene to view, giving viewport pixels, which followCaretSideways compares with the
    // viewport width.
    return mapFromScene(item_->mapToScene(p));
}

void RichTextControl::MoveCaretToPoint(const QPoint& pos)
{
    const QPointF p = item_->mapFromScene(mapToScene(pos));
    const int hit = document()->documentLayout()->hitTest(p, Qt::FuzzyHit);
    QTextCursor c(document());
    // A miss (-1) puts the caret at the end of the text.
    c.setPosition(hit >= 0 ? hit : document()->characterCount() - 1);
    applyCursor(c);
}

// ---------------------------------------------------------------- files

bool RichTextControl::LoadFile(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!qm::platform::readWholeFile(path, bytes, error))
        return false;
    // Only the first 64 bytes are checked, so the check costs the same for any file size.
    const FileKind kind =
        RtfReader::looksLikeRtf(bytes.left(64)) ? FileKind::Rich : FileKind::Plain;
    return loadBytes(bytes, kind, error);
}

bool RichTextControl::LoadFile(const QString& path, FileKind kind, QString* error)
{
    QByteArray bytes;
    if (!qm::platform::readWholeFile(path, bytes, error))
        return false;
    return loadBytes(bytes, kind, error);
}

bool RichTextControl::loadBytes(const QByteArray& bytes, FileKind kind, QString* error)
{
    if (kind == FileKind::Rich) {
        const RtfReadResult r = SetTextRTF(bytes);
        // A successful read can still carry a warning about what was skipped, returned through
        // error; a failed read returns its error.
        if (error)
            *error = r.ok ? r.warning : r.error;
        return r.ok;
    }
    QTextDocument* d = document();
    d->setUndoRedoEnabled(false);
    // setPlainText drops every format, and undo is off around it, as in SetTextRTF.
    d->setPlainText(plain_text::decode(bytes));
    d->setUndoRedoEnabled(true);
    applyCursor(QTextCursor(d));
    if (error)
        error->clear();
    return true;
}

bool RichTextControl::SaveFile(const QString& path, FileKind kind, QString* error) const
{
    // Plain saving goes through Text(), so both separators become '\n' before encoding.
    const QByteArray bytes = kind == FileKind::Rich ? TextRTF() : plain_text::encode(Text());
    // Written beside the target and renamed over it: never a half-written document.
    QString reason;
    if (!qm::platform::writeFileSafely(path, bytes, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- editing

void RichTextControl::Undo()
{
    QTextCursor c = cursor();
    // undo(&c) moves c to where the undone edit took place, and applyCursor then shows it there.
    document()->undo(&c);
    applyCursor(c);
}

bool RichTextControl::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextControl::Copy()
{
    const QTextCursor c = cursor();
    if (!c.hasSelection())
        return;
    // The clipboard takes ownership of the mime data.
    auto* mime = new QMimeData;
    const QByteArray rtf = SelRTF();
    // RTF goes under each known type, plus plain text, so both rich and plain receivers get
    // something.
    for (const char* type : kRtfMimeTypes)
        mime->setData(QString::fromLatin1(type), rtf);
    mime->setText(SelText());
    QGuiApplication::clipboard()->setMimeData(mime);
}

void RichTextControl::Cut()
{
    if (!cursor().hasSelection())
        return;
    // Copy runs before Clear, because it reads the selection that Clear removes.
    Copy();
    Clear();
}

void RichTextControl::Paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    // RTF is tried before pictures and plain text, and the first type holding real RTF is used.
    for (const char* type : kRtfMimeTypes) {
        const QByteArray rtf = mime->data(QString::fromLatin1(type));
        if (RtfReader::looksLikeRtf(rtf)) {
            insertRich(rtf, false, nullptr);
            return;
        }
    }
    if (mime->hasImage()) {
        const QImage img = qvariant_cast<QImage>(mime->imageData());
        if (!img.isNull()) {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            // Named after the PNG's SHA-1, so the same picture pasted twice uses one resource
            // name.
            const QString name = QStringLiteral("qmpict:")
                + QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
            document()->addResource(QTextDocument::ImageResource, QUrl(name), img);
            QTextCursor c = cursor();
            QTextImageFormat f;
            // The picture carries the surrounding character format, as typed text would.
            f.merge(insertionFormat(c));
            f.setObjectType(QTextFormat::ImageObject);
            f.setName(name);
            f.setWidth(img.width());
            f.setHeight(img.height());
            c.beginEditBlock();
            c.removeSelectedText();
            c.insertImage(f);
            c.endEditBlock();
            applyCursor(c);
            return;
        }
    }
    if (mime->hasText())
        SetSelText(mime->text());
}

void RichTextControl::Clear()
{
    QTextCursor c = cursor();
    c.removeSelectedText();
    applyCursor(c);
}

void RichTextControl::FreezeRedraw()
{
    // Freezes are counted, so nested ones need as many releases; only the outermost pair turns
    // updates off and on.
    if (freeze_++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void RichTextControl::ReleaseRedraw()
{
    // A release with no matching freeze is ignored rather than going below zero.
    if (freeze_ == 0)
        return;
    if (--freeze_ == 0) {
        viewport()->setUpdatesEnabled(true);
        // One repaint covers everything skipped while frozen.
        viewport()->update();
    }
}

// ---------------------------------------------------------------- events

void RichTextControl::keyPressEvent(QKeyEvent* e)
{
    // keyDown handlers may handle the key outright or change its key code and modifiers in k.
    KeyEvent k{e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), false};
    emit keyDown(k);
    if (k.handled) {
        e->accept();
        return;
    }
    // A changed key code gets only what textForKey gives it: remapping to Key_Tab types "\t",
    // while remapping to Key_A types nothing.
    QString text = (k.key != e->key()) ? textForKey(k.key, QString()) : textForKey(k.key, k.text);
    if (!text.isEmpty()) {
        KeyEvent p{k.key, k.modifiers, text, k.autoRepeat, false};
        emit keyPress(p);
        if (p.handled) {
            e->accept();
            return;
        }
        // keyPress handlers may replace the text, and the editor receives that replacement.
        text = p.text;
    }
    // A new event built from the possibly changed key, modifiers and text goes to the view; the
    // original is only accepted.
    QKeyEvent fwd(QEvent::KeyPress, k.key, k.modifiers, text, k.autoRepeat,
                  static_cast<ushort>(e->count()));
    // Our own clipboard commands, so rich text travels as RTF.
    if (fwd.matches(QKeySequence::Copy)) {
        Copy();
    } else if (fwd.matches(QKeySequence::Cut)) {
        Cut();
    } else if (fwd.matches(QKeySequence::Paste)) {
        Paste();
    } else {
        // A key given to the control is for its text, even while the window waits to be made
        // active again after a box: the scene has let go of its focus item until then.
        if (scene()->focusItem() != textItem())
            textItem()->setFocus(Qt::OtherFocusReason);
        QGraphicsView::keyPressEvent(&fwd);
    }
    e->accept();
    // Any key can move the caret, so the selection is checked after each one.
    notifySelection();
}

void RichTextControl::keyReleaseEvent(QKeyEvent* e)
{
    KeyEvent k{e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), false};
    emit keyUp(k);
    if (k.handled) {
        e->accept();
        return;
    }
    QGraphicsView::keyReleaseEvent(e);
}

void RichTextControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    MouseEvent m{e->button(), e->buttons(), e->modifiers(), e->position().toPoint(), false};
    emit doubleClicked(m);
    if (m.handled) {
        e->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(e);
    notifySelection();
}

void RichTextControl::mousePressEvent(QMouseEvent* e)
{
    MouseEvent m{e->button(), e->buttons(), e->modifiers(), e->position().toPoint(), false};
    emit mouseDown(m);
    // Set before a handler can take the press, so a handled press still produces clicked on
    // release.
    pressed_ = true;
    if (m.handled) {
        e->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    item_->setFocus(Qt::MouseFocusReason);
    const QPointF onItem = item_->mapFromScene(mapToScene(e->position().toPoint()));
    // Only a left click outside the text's box places the caret by hand; other buttons go to the
    // view as usual.
    if (!item_->boundingRect().contains(onItem) && e->button() == Qt::LeftButton) {
        // Below or beside the text: the caret goes to the nearest character.
        MoveCaretToPoint(e->position().toPoint());
        e->accept();
        return;
    }
    QGraphicsView::mousePressEvent(e);
    notifySelection();
}

void RichTextControl::mouseMoveEvent(QMouseEvent* e)
{
    MouseEvent m{Qt::NoButton, e->buttons(), e->modifiers(), e->position().toPoint(), false};
    emit mouseMove(m);
    if (m.handled) {
        e->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(e);
    // Only a drag with a button held can change the selection; plain moves skip the check.
    if (e->buttons() != Qt::NoButton)
        notifySelection();
}

void RichTextControl::mouseReleaseEvent(QMouseEvent* e)
{
    MouseEvent m{e->button(), e->buttons(), e->modifiers(), e->position().toPoint(), false};
    emit mouseUp(m);
    if (!m.handled)
        QGraphicsView::mouseReleaseEvent(e);
    else
        e->accept();
    notifySelection();
    // clicked follows every press this control saw, whether or not a handler took the press or the
    // release.
    if (pressed_) {
        pressed_ = false;
        MouseEvent c{e->button(), e->buttons(), e->modifiers(), e->position().toPoint(), false};
        emit clicked(c);
    }
}

void RichTextControl::dropEvent(QDropEvent* e)
{
    const QPointF onItem = item_->mapFromScene(mapToScene(e->position().toPoint()));
    int target = document()->documentLayout()->hitTest(onItem, Qt::FuzzyHit);
    // A drop beyond the text lands at its end.
    if (target < 0)
        target = document()->characterCount() - 1;
    // What comes from elsewhere is handed on once it is in, to be tidied as a paste is.
    const bool fromElsewhere = e->source() != viewport();
    const int before = document()->characterCount();
    // Computed from the character count before and after, so the range covers whatever any path
    // inserted.
    const auto handOn = [&] {
        const int added = document()->characterCount() - before;
        if (fromElsewhere && e->isAccepted() && added > 0)
            emit dropped(target, target + added);
    };
    QByteArray rtf;
    int from = -1, to = -1;
    if (e->source() == viewport()) {
        // Our own selection dragged: carry it as our RTF so every format survives the move.
        const QTextCursor c = cursor();
        from = c.selectionStart();
        to = c.selectionEnd();
        // Dropping a selection onto itself, ends included, does nothing, and Qt's own handling is
        // skipped too.
        if (from == to || (target >= from && target <= to)) {
            e->ignore();
            return;
        }
        // Own drags carry RTF written from the selection instead of the drag's mime data.
        rtf = RtfWriter::writeRange(*document(), from, to);
    } else {
        for (const char* type : kRtfMimeTypes) {
            const QByteArray data = e->mimeData()->data(QString::fromLatin1(type));
            if (RtfReader::looksLikeRtf(data)) {
                rtf = data;
                break;
            }
        }
    }
    if (rtf.isEmpty()) {
        QGraphicsView::dropEvent(e); // plain text, pictures: Qt's own handling
        handOn();
        return;
    }
    // Only own drags can be moves; RTF dropped from elsewhere is inserted as a copy.
    const bool move = from >= 0 && e->dropAction() == Qt::MoveAction;
    QTextCursor w(document());
    w.beginEditBlock();
    w.setPosition(target);
    RtfReadOptions o;
    o.wholeDocument = false;
    o.applyLastParagraph = false;
    RtfReader::read(rtf, w, o);
    // Measured by how far the reader advanced w from the drop point.
    const int inserted = w.position() - target;
    if (move) {
        // A drop before the source shifts the source right by the inserted length: moving 10..15
        // to 2 with 5 inserted deletes 15..20.
        const int shift = target < from ? inserted : 0;
        QTextCursor del(document());
        del.setPosition(from + shift);
        del.setPosition(to + shift, QTextCursor::KeepAnchor);
        del.removeSelectedText();
    }
    // Insertion and removal share one edit block, so a move undoes in one step.
    w.endEditBlock();
    QTextCursor after(document());
    after.setPosition(w.position());
    applyCursor(after);
    e->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    e->accept();
    handOn();
}

void RichTextControl::contextMenuEvent(QContextMenuEvent* e)
{
    // A right click belongs to the spelling assistant, not to a standard edit menu.
    e->accept();
}

bool RichTextControl::focusNextPrevChild(bool)
{
    return false; // Tab types a tab into the document
}

} // namespace qm::platform
