// Opening and saving a 200-page "qmr" document through OpenDocument and SaveDocument in the
// real main window (offscreen), page trailer and atomic write included; opening a 50 MB rich
// text and plain text file: when the progress box is up, when the page is first drawn, the
// longest stop of the window while the rest is laid out, and the memory it takes.
#include "app/main_window.h"
#include "documents/document_files.h"
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/rich_text/block_line_index.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using qm::app::AppServices;
using qm::app::MainWindow;
using qm::platform::AppPaths;
using qm::platform::BlockLineIndex;
using qm::platform::DesktopIntegration;
using qm::platform::ProgressRequest;
using qm::platform::RichTextControl;
using qm::platform::ScriptedDialogs;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;

using qm::documents::DocumentFiles;

namespace {

// Notes when the progress box goes up.
class TimingDialogs : public ScriptedDialogs {
public:
    // Called whenever the code under test puts up a progress box; it records the elapsed time only
    // on the first call after boxAt was reset to -1, then hands the request to the scripted base
    // class so the wait's result is unchanged.
    bool waitWithProgress(const ProgressRequest& request) override
    {
        // Without a clock nothing is recorded, and the 200-page benchmarks never set one. boxAt
        // then stays -1, which the large-file benchmark reports as -1 ms, meaning no box appeared.
        if (clock && boxAt < 0)
            boxAt = clock->nsecsElapsed();
        return ScriptedDialogs::waitWithProgress(request);
    }
    // Not owned; it points at the large-file benchmark's timer, which has to outlive every
    // progress call made while it is set.
    const QElapsedTimer* clock = nullptr;
    // Nanoseconds from clock.start() to the first progress box, or -1 while none has shown.
    qint64 boxAt = -1;
};

// A real main window whose user folder, config file and desktop data all sit inside a fresh
// temporary folder, so each benchmark starts from empty settings.
struct Window {
    // Members are built top to bottom and destroyed in reverse, so the window goes before the
    // services, settings and dialogs it holds references to, and the temporary folder is removed
    // last.
    QTemporaryDir home;
    AppPaths paths;
    TimingDialogs dialogs;
    std::unique_ptr<SettingsBackend> backend;
    std::unique_ptr<DesktopIntegration> desktop;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainWindow> w;

    Window()
    {
        // Start from the paths resolved for the build's binary folder, then point the user folder
        // and config file into the temporary home.
        paths = AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
        paths.userFolder = home.path() + "/user";
        paths.configFile = home.path() + "/Quillmate.conf";
        backend = std::make_unique<SettingsBackend>(paths.configFile);
        desktop = std::make_unique<DesktopIntegration>(home.path() + "/data");
        // The settings take the backend, the dialogs and the desktop object, so those must be made
        // first; the services and window follow in the same dependency order.
        settings = std::make_unique<SettingsStore>(*backend, dialogs, desktop.get());
        services = std::make_unique<AppServices>(
            AppServices{paths, *settings, dialogs, *desktop, "quillmate", nullptr, nullptr, false});
        w = std::make_unique<MainWindow>(*services);
        w->FormLoad(QString());
    }
};

// 200 pages of 12-point text: 200 × 10 paragraphs of 60 words, some bold, italic and marked.
void fill(QTextDocument* d)
{
    // Appends 2,000 blocks (200 pages × 10), each of 60 words, so 120,000 words in all. The
    // document's own first block stays empty at the top, and the word counter n runs on across
    // paragraphs through the 16 words.
    QTextCursor c(d);
    const QStringList words =
        QStringLiteral("the quick brown fox jumps over a lazy dog while writers spell words their own way").split(u' ');
    int n = 0;
    for (int page = 0; page < 200; ++page) {
        for (int para = 0; para < 10; ++para) {
            c.insertBlock();
            for (int i = 0; i < 60; ++i) {
                QTextCharFormat f;
                // Within a paragraph, words 3, 14, 25, 36, 47 and 58 are bold, words 5, 18, 31, 44
                // and 57 are italic, and words 7, 24, 41 and 58 are green and underlined. Word 58
                // is therefore both bold and marked.
                if (i % 11 == 3)
                    f.setFontWeight(QFont::Bold);
                if (i % 13 == 5)
                    f.setFontItalic(true);
                if (i % 17 == 7) {
                    f.setForeground(QColor(0, 128, 0));
                    f.setFontUnderline(true);
                }
                // Each word is inserted with its own character format, so differently formatted
                // neighbours become separate runs.
                c.insertText(words[n++ % words.size()] + u' ', f);
            }
        }
    }
}

void BM_SaveDocument200Pages(benchmark::State& state)
{
    Window win;
    fill(win.w->RTB()->document());
    win.w->state().Opus = win.paths.documents() + "/Big.qmr";
    for (auto _ : state) {
        // Set before every call so that each iteration hands SaveDocument the same changed state.
        // A result other than Saved marks the run as failed, but the loop goes on.
        win.w->state().Change = true;
        if (win.w->documentFiles().SaveDocument(false, false) != DocumentFiles::SaveResult::Saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDocument200Pages)->Unit(benchmark::kMillisecond);

void BM_OpenDocument200Pages(benchmark::State& state)
{
    Window win;
    fill(win.w->RTB()->document());
    win.w->state().Opus = win.paths.documents() + "/Big.qmr";
    win.w->state().Change = true;
    // The file is written once, untimed and unchecked, through the same save path. If that save
    // fails, every timed open reports "open failed".
    win.w->documentFiles().SaveDocument(false, false);
    for (auto _ : state) {
        if (win.w->documentFiles().OpenDocument(false, win.paths.documents() + "/Big.qmr") !=
            DocumentFiles::OpenResult::Opened)
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenDocument200Pages)->Unit(benchmark::kMillisecond);

// About 50 MB of writing: rich text with bold and coloured, underlined words, or plain text.
QByteArray largeFile(bool rich)
{
    const QList<QByteArray> words =
        QByteArray(
            "the quick brown fox jumps over a lazy dog while writers spell words their own way")
            .split(' ');
    // 50 × 1024 × 1024 = 52,428,800 bytes. The loop finishes whole lines, so the result runs a
    // little past this; the extra 4096 reserved bytes cover the header and that last line.
    constexpr qsizetype kSize = 50 * 1024 * 1024;
    QByteArray out;
    out.reserve(kSize + 4096);
    // The colour table's first entry is empty (the default), so \cf1 below selects the green one.
    if (rich)
        out += "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
               "Arial;}}{\\colortbl;\\red0\\green128\\blue0;}\\f0\\fs24 ";
    int n = 0;
    while (out.size() < kSize) {
        for (int i = 0; i < 60; ++i) {
            const QByteArray& w = words[n++ % words.size()];
            // In rich mode bold wins when both tests hold, as at word 58. Plain mode writes only
            // words, spaces and newlines.
            if (rich && i % 11 == 3)
                out += "{\\b " + w + "}";
            else if (rich && i % 17 == 7)
                out += "{\\cf1\\ul " + w + "}";
            else
                out += w;
            out += ' ';
        }
        out += rich ? "\\par\n" : "\n";
    }
    if (rich)
        out += "}";
    return out;
}

long peakMemoryMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. It is the process's
    // high-water mark and never falls.
    return u.ru_maxrss / 1024;
}

// Arg 0: rich text (.rtf); 1: plain text (.txt).
void BM_OpenLargeDocument(benchmark::State& state)
{
    const bool rich = state.range(0) == 0;
    Window win;
    const QString path = win.paths.documents() + (rich ? "/Large.rtf" : "/Large.txt");
    // The fresh temporary home may not yet have a documents folder to write into.
    QDir().mkpath(win.paths.documents());
    const QByteArray bytes = largeFile(rich);
    {
        QFile f(path);
        // A short write counts as failure as well as a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("could not write the file");
            return;
        }
    }
    // Read after the 50 MB buffer and file exist, so peak_growth_MiB counts only how far opening
    // raises the high-water mark beyond that.
    const long memoryBefore = peakMemoryMiB();
    QElapsedTimer clock;
    win.dialogs.clock = &clock;
    RichTextControl* rtb = win.w->RTB();
    // Shown so the viewport can be painted and laid out as it would be for a user.
    win.w->show();
    for (auto _ : state) {
        win.dialogs.boxAt = -1;
        clock.start();
        if (win.w->documentFiles().OpenDocument(false, path) != DocumentFiles::OpenResult::Opened) {
            state.SkipWithError("open failed");
            return;
        }
        // Grabbing forces the visible part to be painted, so shown marks when the first page is on
        // screen.
        rtb->viewport()->grab(); // the first page drawn
        const qint64 shown = clock.nsecsElapsed();
        // The rest is laid out while the window runs: the longest single turn of the event loop
        // is the longest the window stops.
        qint64 longestStop = 0;
        // Each event-loop turn is timed on its own until the last block is laid out. If layout is
        // already complete here, the loop never runs and longestStop stays 0.
        while (!BlockLineIndex::laidOut(rtb->document()->lastBlock())) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            longestStop = std::max(longestStop, turn.nsecsElapsed());
        }
        const qint64 settled = clock.nsecsElapsed();
        state.counters["box_ms"] = win.dialogs.boxAt < 0 ? -1.0 : win.dialogs.boxAt / 1e6;
        state.counters["shown_ms"] = shown / 1e6;
        state.counters["laid_out_ms"] = settled / 1e6;
        state.counters["longest_stop_ms"] = longestStop / 1e6;
    }
    state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1024 * 1024);
    state.counters["peak_MiB"] = static_cast<double>(peakMemoryMiB());
    // These counters are written once after the loop; Iterations(1) at registration makes the
    // single run's figures the ones reported.
    state.counters["peak_growth_MiB"] = static_cast<double>(peakMemoryMiB() - memoryBefore);
}
BENCHMARK(BM_OpenLargeDocument)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
