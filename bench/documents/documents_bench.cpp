// Opening and saving a 200-page "qmr" document through OpenDocument and SaveDocument in the
// real main window (offscreen), page trailer and atomic write included.
#include "app/main_window.h"
#include "documents/document_files.h"
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsTextItem>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>
#include <memory>

namespace {

struct Window {
    QTemporaryDir home;
    AppPaths paths;
    ScriptedDialogs dialogs;
    std::unique_ptr<SettingsBackend> backend;
    std::unique_ptr<DesktopIntegration> desktop;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainWindow> w;

    Window()
    {
        paths = AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
        paths.userFolder = home.path() + "/user";
        paths.configFile = home.path() + "/Quillmate.conf";
        backend = std::make_unique<SettingsBackend>(paths.configFile);
        desktop = std::make_unique<DesktopIntegration>(home.path() + "/data");
        settings = std::make_unique<SettingsStore>(*backend, dialogs, desktop.get());
        services = std::make_unique<AppServices>(AppServices{paths, *settings, dialogs, *desktop, "quillmate"});
        w = std::make_unique<MainWindow>(*services);
        w->FormLoad(QString());
    }
};

// 200 pages of 12-point text: 200 × 10 paragraphs of 60 words, some bold, italic and marked.
void fill(QTextDocument* d)
{
    QTextCursor c(d);
    const QStringList words =
        QStringLiteral("the quick brown fox jumps over a lazy dog while writers spell words their own way").split(u' ');
    int n = 0;
    for (int page = 0; page < 200; ++page) {
        for (int para = 0; para < 10; ++para) {
            c.insertBlock();
            for (int i = 0; i < 60; ++i) {
                QTextCharFormat f;
                if (i % 11 == 3)
                    f.setFontWeight(QFont::Bold);
                if (i % 13 == 5)
                    f.setFontItalic(true);
                if (i % 17 == 7) {
                    f.setForeground(QColor(0, 128, 0));
                    f.setFontUnderline(true);
                }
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
    win.w->documentFiles().SaveDocument(false, false);
    for (auto _ : state) {
        if (win.w->documentFiles().OpenDocument(false, win.paths.documents() + "/Big.qmr") !=
            DocumentFiles::OpenResult::Opened)
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenDocument200Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
