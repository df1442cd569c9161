#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QTextDocument;

namespace qm::printing {

class Pagination;
struct PageState;

struct PrintOutcome {
    bool ok = false;
    bool cancelled = false; // the progress callback asked to stop; the job was aborted
    int pagesPrinted = 0;
    QString message; // why it failed
};

// Pages first to last (1-based, clamped to the pages there are; last 0: to the end) of a
// pagination, as one job on a printer or PDF writer whose paper is already set. `progress` is
// told after each page (done, of) and may stop the job by answering false. The job is always
// ended, or aborted when a printer stops halfway.
PrintOutcome PrintRichText(const Pagination& pages, QPagedPaintDevice& device, int first = 1,
                           int last = 0, const std::function<bool(int, int)>& progress = {});

// A PDF file to print into: the characters [start, end) of a document (end -1: to its end),
// pages first to last of them (last 0: to the end).
struct PdfFile {
    QString path;
    QString title;
    int start = 0, end = -1;
    int first = 1, last = 0;
};

// Prints into a PDF file as PrintRichText prints to a printer. The PDF is made whole first and
// goes to the disk through the safe writer, so a full disk, a job that fails halfway or one
// that is stopped leaves the file that was there as it was. The message names the file.
PrintOutcome PrintPdfFile(const QTextDocument& source, const PageState& page, const PdfFile& file,
                          const std::function<bool(int, int)>& progress = {});

} // namespace qm::printing
