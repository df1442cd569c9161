#include "printing/paginator.h"

#include "printing/page_model.h"
#include "printing/printing_log.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <array>

// Qt's own measure of a "pixel" in a document: the layout scales pictures by the device's
// resolution over this.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace qm::printing {

namespace {

// At least a quarter of the page is left for the text, whatever the margins.
void fitMargins(double page, double& a, double& b)
{
    a = std::max(0.0, a);
    b = std::max(0.0, b);
    const double most = page * 3 / 4;
    if (a + b > most) {
        const double f = most / (a + b);
        a *= f;
        b *= f;
    }
}

double boundedPage(int twips)
{
    return std::clamp(twips, kSmallestPageTwips, kLargestPageTwips);
}

// Pictures larger than the page would make a line no page can hold: they are drawn smaller.
void fitPictures(QTextDocument& doc, const PageBox& box)
{
    const double unit = box.dpi / std::max(1, qt_defaultDpiY()); // device pixels per unit
    const double maxW = box.body.width() / unit;
    const double maxH = box.body.height() * 0.9 / unit; // room for the line's descent
    struct Change {
        int position;
        QTextImageFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid() || !frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat f = frag.charFormat().toImageFormat();
            double w = f.width(), h = f.height();
            if (w <= 0 || h <= 0) {
                const QVariant r = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
                const QSizeF natural = r.metaType().id() == QMetaType::QImage
                                           ? QSizeF(r.value<QImage>().size())
                                           : QSizeF(r.value<QPixmap>().size());
                if (w <= 0 && h <= 0) {
                    w = natural.width();
                    h = natural.height();
                } else if (w <= 0 && natural.height() > 0) {
                    w = natural.width() * h / natural.height();
                } else if (h <= 0 && natural.width() > 0) {
                    h = natural.height() * w / natural.width();
                }
            }
            if (w <= maxW && h <= maxH)
                continue;
            const double k = std::min(maxW / w, maxH / h);
            f.setWidth(w * k);
            f.setHeight(h * k);
            for (int i = 0; i < frag.length(); ++i)
                changes.push_back({frag.position() + i, f});
        }
    }
    QTextCursor c(&doc);
    for (const Change& ch : changes) {
        c.setPosition(ch.position);
        c.setPosition(ch.position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(ch.format);
    }
    if (!changes.empty())
        qCDebug(lcPrinting) << changes.size() << "pictures scaled to fit the page";
}

// Indents and the space around paragraphs are kept in the document's units; the layout brings
// fonts, line heights, tab stops and pictures to the device's resolution but not these, so a
// 1 inch indent would print a few hundredths of an inch wide.
void scaleParagraphMeasures(QTextDocument& doc, double unit)
{
    if (std::abs(unit - 1.0) < 1e-9)
        return;
    QTextCursor c(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        f.setLeftMargin(f.leftMargin() * unit);
        f.setRightMargin(f.rightMargin() * unit);
        f.setTextIndent(f.textIndent() * unit);
        f.setTopMargin(f.topMargin() * unit);
        f.setBottomMargin(f.bottomMargin() * unit);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
}

} // namespace

int PageTable::pageStart(int page) const
{
    if (page <= 1 || ends.empty())
        return 0;
    return ends[static_cast<std::size_t>(std::min(page, pageCount()) - 1) - 1];
}

int PageTable::pageEnd(int page) const
{
    if (ends.empty())
        return 0;
    return ends[static_cast<std::size_t>(std::clamp(page, 1, pageCount()) - 1)];
}

CharSpan pageSpan(const PageTable& table, int first, int last)
{
    if (first > table.pageCount())
        return {table.pageEnd(table.pageCount()), table.pageEnd(table.pageCount())};
    return {table.pageStart(first), table.pageEnd(std::max(first, last))};
}

PageBox pageBoxFor(const PageState& page, double dpi)
{
    const double w = boundedPage(page.pageW), h = boundedPage(page.pageH);
    double l = page.margeL, r = page.margeR, t = page.margeT, b = page.margeB;
    fitMargins(w, l, r);
    fitMargins(h, t, b);
    const double k = dpi / 1440.0;
    PageBox box;
    box.dpi = dpi;
    box.paper = QSizeF(w * k, h * k);
    box.body = QRectF(l * k, t * k, (w - l - r) * k, (h - t - b) * k);
    return box;
}

bool setDevicePage(QPagedPaintDevice& device, const PageState& page)
{
    static constexpr std::array<QPageSize::PageSizeId, kCustomCode> kIds = {
        QPageSize::A4,     QPageSize::A5,         QPageSize::JisB5,     QPageSize::Legal,
        QPageSize::Letter, QPageSize::EnvelopeDL, QPageSize::Envelope10};
    const double w = boundedPage(page.pageW), h = boundedPage(page.pageH);
    const auto orientation = w > h ? QPageLayout::Landscape : QPageLayout::Portrait;
    const auto code = pageSizeCode(page.pageSize);
    // Twips are twentieths of a point, so a custom page keeps its exact measures.
    const QPageSize size = code && *code < kCustomCode
                               ? QPageSize(kIds[static_cast<std::size_t>(*code)])
                               : QPageSize(QSizeF(std::min(w, h) / 20.0, std::max(w, h) / 20.0),
                                           QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    return device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
}

Pagination::Pagination(std::unique_ptr<QTextDocument> document, const PageBox& box)
    : document_(std::move(document)), box_(box)
{
    cut();
}

Pagination::~Pagination() = default;

void Pagination::cut()
{
    QAbstractTextDocumentLayout* layout = document_->documentLayout();
    const double docHeight = layout->documentSize().height(); // lays the whole text out
    const double room = box_.body.height();
    std::vector<double> tops{0};
    std::vector<int> starts{0};
    double pageTop = 0;
    bool pageHasLine = false;
    for (QTextBlock b = document_->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        const double base = layout->blockBoundingRect(b).top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = base + line.y();
            // A line that does not fit starts the next page, unless it is the page's first:
            // every page holds at least one line, so no page size cuts forever.
            if (pageHasLine && top + line.height() > pageTop + room && top > pageTop) {
                tops.push_back(top);
                starts.push_back(b.position() + line.textStart());
                pageTop = top;
            }
            pageHasLine = true;
        }
    }
    const int length = std::max(0, document_->characterCount() - 1);
    const std::size_t n = tops.size();
    slices_.clear();
    table_.ends.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const double next = i + 1 < n ? tops[i + 1] : std::max(docHeight, tops[i]);
        slices_.push_back({tops[i], next - tops[i]});
        table_.ends.push_back(i + 1 < n ? starts[i + 1] : length);
    }
}

void Pagination::drawPage(QPainter& painter, int page) const
{
    if (page < 1 || page > pageCount())
        return;
    const Slice& s = slices_[static_cast<std::size_t>(page - 1)];
    painter.save();
    painter.translate(box_.body.left(), box_.body.top() - s.top);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The page's own lines only: the lines either side touch it exactly, so the clip stays a
    // hair inside, else they would be drawn too (hidden, but still there for a PDF reader).
    // A line taller than the page is cut at the paper's edge.
    constexpr double hair = 0.5;
    const double height = std::min(s.height, box_.paper.height() - box_.body.top());
    ctx.clip = QRectF(-box_.body.left(), s.top + hair, box_.paper.width(),
                      std::max(hair, height - 2 * hair));
    ctx.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(ctx.clip);
    document_->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

QString Pagination::pageText(int page) const
{
    if (page < 1 || page > pageCount())
        return QString();
    QTextCursor c(document_.get());
    c.setPosition(table_.pageStart(page));
    c.setPosition(table_.pageEnd(page), QTextCursor::KeepAnchor);
    return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

std::unique_ptr<Pagination> PaginateForPrinter(const QTextDocument& source, const PageState& page,
                                               QPaintDevice& device)
{
    return PaginateForPrinter(source, 0, -1, page, device);
}

std::unique_ptr<Pagination> PaginateForPrinter(const QTextDocument& source, int start, int end,
                                               const PageState& page, QPaintDevice& device)
{
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->setUndoRedoEnabled(false);
    const int length = std::max(0, doc->characterCount() - 1);
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    if (start > 0 || end < length) {
        QTextCursor c(doc.get());
        c.setPosition(end);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(0);
        c.setPosition(start, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    const PageBox box = pageBoxFor(page, device.logicalDpiY());
    doc->setDocumentMargin(0);
    doc->documentLayout()->setPaintDevice(&device);
    scaleParagraphMeasures(*doc, box.dpi / std::max(1, qt_defaultDpiY()));
    fitPictures(*doc, box);
    doc->setTextWidth(box.body.width());
    return std::make_unique<Pagination>(std::move(doc), box);
}

int PrinterLineWidth(const PageState& page)
{
    const PageBox box = pageBoxFor(page, 1440);
    return static_cast<int>(box.body.width());
}

} // namespace qm::printing
