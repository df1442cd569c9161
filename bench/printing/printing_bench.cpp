// Paginating a 200-page document at the printer's resolution, and printing all of it to PDF,
// through the one paginator the printer, the PDF and the preview share.
#include "printing/paginator.h"
#include "printing/print_rich_text.h"
#include "printing/printing_fixtures.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// About 200 pages of A4 at 12 points (52 short paragraphs a page).
constexpr int kParagraphs = 200 * 52;

void BM_Paginate200Pages(benchmark::State& state)
{
    auto doc = qmtest::knownDocument(kParagraphs);
    const auto page = qmtest::a4();
    int pages = 0;
    for (auto _ : state) {
        QBuffer sink;
        QPdfWriter device(&sink);
        qm::printing::setDevicePage(device, page);
        pages = qm::printing::PaginateForPrinter(*doc, page, device)->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Paginate200Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Print200PagesToPdf(benchmark::State& state)
{
    auto doc = qmtest::knownDocument(kParagraphs);
    const auto page = qmtest::a4();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter device(dir.filePath(QStringLiteral("out.pdf")));
        qm::printing::setDevicePage(device, page);
        const auto p = qm::printing::PaginateForPrinter(*doc, page, device);
        pages = qm::printing::PrintRichText(*p, device).pagesPrinted;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Print200PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
