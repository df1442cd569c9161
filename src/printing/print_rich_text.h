#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace qm::printing {

class Pagination;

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

} // namespace qm::printing
