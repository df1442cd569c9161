/*
 * Draws a range of paginated pages as one job on a printer or a PDF writer. A PDF is built wholly
 * in memory before its bytes go to the safe file writer, so a failed or stopped job writes
 * nothing.
 */
#include "printing/print_rich_text.h"

#include "printing/paginator.h"
#include "printing/printing_log.h"

#include "platform/safe_file_write.h"

#include <QBuffer>
#include <QDir>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace qm::printing {

PrintOutcome PrintRichText(const Pagination& pages, QPagedPaintDevice& device, int first, int last,
                           const std::function<bool(int, int)>& progress)
{
    PrintOutcome out;
    const int count = pages.pageCount();
    // With 3 pages, first 5 becomes 3; last 0 becomes 3, and last 2 after first 3 becomes 3.
    first = std::clamp(first, 1, std::max(1, count));
    last = last <= 0 ? count : std::clamp(last, first, count);
    // Null for a PDF writer; only a printer is aborted below.
    auto* printer = dynamic_cast<QPrinter*>(&device);
    QPainter painter;
    if (!painter.begin(&device)) {
        out.message = QStringLiteral("The printer could not start the job.");
        return out;
    }
    const int total = last - first + 1;
    for (int page = first; page <= last; ++page) {
        // A new page is started only between pages, never before the first.
        if (page > first && !device.newPage()) {
            out.message = QStringLiteral("The printer could not start a new page.");
            break;
        }
        pages.drawPage(painter, page);
        ++out.pagesPrinted;
        if (progress && !progress(out.pagesPrinted, total)) {
            out.cancelled = true;
            break;
        }
    }
    // A stopped job goes no further on a printer; a PDF is still closed as a whole file.
    if ((out.cancelled || !out.message.isEmpty()) && printer && printer->abort()) {
        qCDebug(lcPrinting) << "print job aborted after" << out.pagesPrinted << "pages";
        return out;
    }
    // An earlier message is kept in place of this one.
    if (!painter.end() && out.message.isEmpty())
        out.message = QStringLiteral("The printer could not finish the job.");
    out.ok = out.message.isEmpty() && !out.cancelled;
    return out;
}

PrintOutcome PrintPdfFile(const QTextDocument& source, const PageState& page, const PdfFile& file,
                          const std::function<bool(int, int)>& progress)
{
    const QString shown = QDir::toNativeSeparators(file.path);
    PrintOutcome out;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setCreator(QStringLiteral("Quillmate"));
        writer.setTitle(file.title);
        if (!setDevicePage(writer, page)) {
            out.message = QStringLiteral("The page cannot be put into the PDF file %1.").arg(shown);
            return out;
        }
        const auto pages = PaginateForPrinter(source, file.start, file.end, page, writer);
        out = PrintRichText(*pages, writer, file.first, file.last, progress);
    }
    if (!out.ok) {
        // A cancelled job keeps an empty message, so nothing is reported for it.
        if (!out.cancelled)
            out.message = QStringLiteral("The PDF file %1 was not written: %2")
                              .arg(shown, out.message.isEmpty()
                                              ? QStringLiteral("the pages could not be drawn.")
                                              : out.message);
        return out;
    }
    QString reason;
    // Reached only when every page was drawn and the painter ended.
    if (!platform::writeFileSafely(file.path, pdf.data(), &reason)) {
        out.ok = false;
        out.message = QStringLiteral("The PDF file %1 was not written: %2").arg(shown, reason);
        return out;
    }
    qCDebug(lcPrinting) << "PDF of" << out.pagesPrinted << "pages," << pdf.size() << "bytes";
    return out;
}

} // namespace qm::printing
