#pragma once

#include "printing/page_state.h"

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace qm::printing {

// Where each page ends: entry n - 1 holds the position of the first character after page n,
// so the last entry is the length of the text.
struct PageTable {
    std::vector<int> ends;

    int pageCount() const { return static_cast<int>(ends.size()); }
    // First character of page (1-based); 0 for the first page.
    int pageStart(int page) const;
    // First character after page (1-based); the end of the text for a page past the last.
    int pageEnd(int page) const;
};

// The characters of pages first to last (1-based): from the start of the first to the end of
// the last, or to the end of the text when the last is past the end.
struct CharSpan {
    int start = 0;
    int end = 0;
};
CharSpan pageSpan(const PageTable& table, int first, int last);

// The page in the device's pixels: the paper and the rectangle inside the margins. A page too
// small or too large to print, or margins that leave no room, are brought into bounds here so
// that a layout always has room for a line.
struct PageBox {
    QSizeF paper;
    QRectF body;
    double dpi = 0;
};
PageBox pageBoxFor(const PageState& page, double dpi);

// The largest page printed, each way, in twips (200 inches).
inline constexpr int kLargestPageTwips = 200 * 1440;
// The smallest page, each way, in twips (1 cm).
inline constexpr int kSmallestPageTwips = 567;

// Gives a printer or PDF writer the page's paper: a named size by its page size id, "Custom" by
// its exact measures, with the orientation; the margins are drawn by the pages themselves.
// False when the device cannot take that paper.
bool setDevicePage(QPagedPaintDevice& device, const PageState& page);

// A copy of a document laid out at a device's resolution and cut into pages. Printing, PDF,
// page ranges and the preview all draw from one of these, so they agree page for page.
class Pagination {
public:
    Pagination(std::unique_ptr<QTextDocument> document, const PageBox& box);
    ~Pagination();
    Pagination(const Pagination&) = delete;
    Pagination& operator=(const Pagination&) = delete;

    const PageTable& table() const { return table_; }
    int pageCount() const { return table_.pageCount(); }
    const PageBox& box() const { return box_; }
    // Draws page (1-based) with the painter's origin at the paper's top left, in device pixels.
    void drawPage(QPainter& painter, int page) const;
    // The text of page (1-based), for checks and for reading a page aloud.
    QString pageText(int page) const;

private:
    struct Slice {
        double top = 0;
        double height = 0;
    };
    void cut();

    std::unique_ptr<QTextDocument> document_;
    PageBox box_;
    std::vector<Slice> slices_;
    PageTable table_;
};

// Lays a copy of `source` out on `device` (its resolution) for the page, and cuts it into pages.
// Every page holds at least one line; a picture larger than the page is scaled down to fit.
std::unique_ptr<Pagination> PaginateForPrinter(const QTextDocument& source, const PageState& page,
                                               QPaintDevice& device);
// The same for the characters [start, end) of `source` only (a selection).
std::unique_ptr<Pagination> PaginateForPrinter(const QTextDocument& source, int start, int end,
                                               const PageState& page, QPaintDevice& device);

// The width a printed line has: the paper's width less both margins, in twips.
int PrinterLineWidth(const PageState& page);

} // namespace qm::printing
