// Keystroke latency while checking spelling: a 2,000-word text with one word in twenty
// misspelt is typed into the real main window (offscreen, simulated keys, the dictionary of
// the build's program folder). Each keystroke's time on the UI thread is measured: the key
// press and release with the checks they start, and the search results applied after them.
// Reported, in milliseconds: the 50th and 99th percentiles and the longest keystroke, as wall
// time (p50_ms, p99_ms, max_ms; over_16ms counts keystrokes longer than a frame) and as the UI
// thread's own CPU time (cpu_...), which other programs on a busy machine do not inflate.
// QM_BENCH_DETAIL=1 lists the slowest keystrokes.
//
// TypingInLongParagraph types 200 keys (words and spaces) at the end and in the middle of one
// paragraph of 2 MB of text in the shown window, and then measures the UI thread's CPU time while
// the writer does nothing for five seconds (idle_cpu_ms_per_s: the caret blinks, nothing else
// should run), and the most memory the process held (peak_MiB).
#include "app/app_services.h"
#include "app/main_window.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "platform/app_paths.h"
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include <sys/resource.h>
#include <time.h>
#include <string>
#include <vector>

using qm::app::AppServices;
using qm::app::MainWindow;
using qm::platform::AppPaths;
using qm::platform::DesktopIntegration;
using qm::platform::RichTextControl;
using qm::platform::ScriptedDialogs;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;

namespace {

constexpr int kWords = 2000;
constexpr int kMisspeltEvery = 20;

// Dictionary words of 3 to 9 lower-case letters, from the loaded store's groups.
std::vector<std::string> dictionaryWords(const qm::spelling::WordStore& store)
{
    std::vector<std::string> words;
    for (int g = 1; g <= qm::spelling::kGroupCount; ++g) {
        const std::string& text = store.WordGroups(g);
        std::size_t at = 0;
        while ((at = text.find('\n', at)) != std::string::npos) {
            ++at;
            const std::size_t space = text.find(' ', at);
            if (space == std::string::npos)
                break;
            const std::string w = text.substr(at, space - at);
            if (w.size() >= 3 && w.size() <= 9 &&
                std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                words.push_back(w);
        }
    }
    return words;
}

// Two inner letters swapped, or a letter doubled when that changes nothing.
std::string misspell(std::string w, std::mt19937& rng)
{
    const std::size_t i = 1 + rng() % (w.size() - 2);
    if (w[i] != w[i + 1])
        std::swap(w[i], w[i + 1]);
    else
        w.insert(i, 1, w[i]);
    return w;
}

QString buildText(const std::vector<std::string>& words)
{
    std::mt19937 rng(20261212);
    QString text;
    for (int i = 1; i <= kWords; ++i) {
        std::string w = words[rng() % words.size()];
        if (i % kMisspeltEvery == 0)
            w = misspell(w, rng);
        text += QString::fromLatin1(w.c_str());
        text += (i % 12 == 0) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

// CPU time of the calling thread: what the UI thread itself spent, whatever else the machine runs.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

// The program folder of the build (its dictionary); settings and user files in a temporary home.
struct BenchHome {
    QTemporaryDir home;
    AppPaths paths;
    ScriptedDialogs dialogs;
    SettingsBackend backend;
    DesktopIntegration desktop;
    SettingsStore settings;
    AppServices services;

    BenchHome()
        : paths(resolvedPaths(home.path())), backend(paths.configFile),
          desktop(home.path() + "/data"), settings(backend, dialogs, &desktop),
          services{paths,   settings, dialogs, desktop, QStringLiteral("quillmate"),
                   nullptr, nullptr,  false}
    {
    }

    static AppPaths resolvedPaths(const QString& home)
    {
        qunsetenv("QUILLMATE_HOME");
        qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + "/data").toLocal8Bit());
        return AppPaths::resolve(QStringLiteral(QM_BIN_DIR));
    }
};

void TypingWithChecks(benchmark::State& state)
{
    BenchHome bench;
    AppServices& services = bench.services;

    for (auto _ : state) {
        MainWindow window(services);
        window.FormLoad(QString());
        window.resize(1200, 900);
        window.Timer4()->setInterval(0); // the type delay would only add checks at pauses
        auto* assistant = window.spellAssistant();
        const std::vector<std::string> words = dictionaryWords(*window.state().store);
        if (words.empty()) {
            state.SkipWithError("no dictionary in the build's program folder");
            return;
        }
        const QString text = buildText(words);
        RichTextControl* rtb = window.RTB();
        rtb->setFocus();
        // Typing at the end of a document of that many pages of correct words (about 3,000
        // characters a page): the cost of a key must not grow with the document.
        const int pages = static_cast<int>(state.range(0));
        if (pages > 0) {
            std::mt19937 rng(7);
            QString before;
            while (before.size() < pages * 3000) {
                before += QString::fromLatin1(words[rng() % words.size()].c_str());
                before += (rng() % 12 == 0) ? QStringLiteral(".\n") : QStringLiteral(" ");
            }
            before += u'\n';
            rtb->setText(before);
            rtb->SetSelStart(static_cast<int>(before.size()));
            QCoreApplication::processEvents();
        }

        std::vector<double> ms;  // wall time
        std::vector<double> cpu; // the UI thread's own time
        ms.reserve(static_cast<std::size_t>(text.size()));
        cpu.reserve(static_cast<std::size_t>(text.size()));
        for (const QChar c : text) {
            const double c0 = threadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            if (c == u'\n')
                QTest::keyClick(rtb, Qt::Key_Return);
            else
                QTest::keyClick(rtb, c.toLatin1());
            QCoreApplication::processEvents();
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            cpu.push_back(threadCpuMs() - c0);
        }
        if (assistant->checker().searching()) {
            QSignalSpy done(&assistant->checker(), &qm::assistant::SpellChecker::searchesFinished);
            done.wait(120000);
        }
        if (qEnvironmentVariableIsSet("QM_BENCH_DETAIL")) {
            std::vector<std::size_t> order(ms.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&cpu](std::size_t a, std::size_t b) { return cpu[a] > cpu[b]; });
            for (std::size_t i = 0; i < 25 && i < order.size(); ++i)
                fprintf(stderr, "%6zu '%c' cpu %.2f ms, wall %.2f ms\n", order[i],
                        text[static_cast<qsizetype>(order[i])].toLatin1(), cpu[order[i]],
                        ms[order[i]]);
        }
        state.counters["keys"] = static_cast<double>(ms.size());
        state.counters["p50_ms"] = percentile(ms, 0.50);
        state.counters["p99_ms"] = percentile(ms, 0.99);
        state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["over_16ms"] = static_cast<double>(
            std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.0; }));
        state.counters["cpu_p50_ms"] = percentile(cpu, 0.50);
        state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
        state.counters["cpu_max_ms"] = *std::max_element(cpu.begin(), cpu.end());
        state.counters["mistakes_found"] = window.state().WordTot;
    }
}
BENCHMARK(TypingWithChecks)
    ->Arg(0)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The most memory the process has held so far.
long peakMemoryMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void TypingInLongParagraph(benchmark::State& state)
{
    BenchHome bench;
    AppServices& services = bench.services;

    for (auto _ : state) {
        MainWindow window(services);
        window.FormLoad(QString());
        window.resize(1200, 900);
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was never shown");
            return;
        }
        const std::vector<std::string> words = dictionaryWords(*window.state().store);
        if (words.empty()) {
            state.SkipWithError("no dictionary in the build's program folder");
            return;
        }
        RichTextControl* rtb = window.RTB();
        rtb->setFocus();
        // One paragraph of 2 MB: correct words and spaces, no paragraph break.
        std::mt19937 rng(11);
        QString paragraph;
        while (paragraph.size() < 2'000'000) {
            paragraph += QString::fromLatin1(words[rng() % words.size()].c_str());
            paragraph += u' ';
        }
        rtb->setText(paragraph);
        // Where the caret goes: the end of the paragraph, or its middle.
        const int at = state.range(0) == 0 ? static_cast<int>(paragraph.size())
                                           : static_cast<int>(paragraph.size() / 2);
        rtb->SetSelStart(at);
        QCoreApplication::processEvents();

        QString typed;
        while (typed.size() < 200) {
            typed += QString::fromLatin1(words[rng() % words.size()].c_str());
            typed += u' ';
        }
        typed.truncate(200);
        std::vector<double> ms, cpu;
        for (const QChar c : typed) {
            const double c0 = threadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            QTest::keyClick(rtb, c.toLatin1());
            QCoreApplication::processEvents();
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            cpu.push_back(threadCpuMs() - c0);
        }
        auto* assistant = window.spellAssistant();
        if (assistant->checker().searching()) {
            QSignalSpy done(&assistant->checker(), &qm::assistant::SpellChecker::searchesFinished);
            done.wait(120000);
        }
        // The writer stops: whatever still runs costs the UI thread this much.
        QCoreApplication::processEvents();
        const double idle0 = threadCpuMs();
        QEventLoop idle;
        QTimer::singleShot(5000, &idle, &QEventLoop::quit);
        idle.exec();
        const double idleMs = threadCpuMs() - idle0;

        state.counters["keys"] = static_cast<double>(ms.size());
        state.counters["p50_ms"] = percentile(ms, 0.50);
        state.counters["p99_ms"] = percentile(ms, 0.99);
        state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["over_16ms"] = static_cast<double>(
            std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.0; }));
        state.counters["cpu_p50_ms"] = percentile(cpu, 0.50);
        state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
        state.counters["idle_cpu_ms_per_s"] = idleMs / 5.0;
        state.counters["peak_MiB"] = static_cast<double>(peakMemoryMiB());
    }
}
BENCHMARK(TypingInLongParagraph)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
