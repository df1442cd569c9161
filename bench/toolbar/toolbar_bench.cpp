// The toolbar's work on the user's time: refitting the row when the window is resized, and
// showing the format at the caret each time it moves. Both should cost well under a frame.
// Run: bench_toolbar (offscreen; no display needed).

#include "editor/font_families.h"
#include "editor/toolbar.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/screen_state.h"
#include "platform/speaker.h"
#include "platform/svg_icon.h"
#include "platform/spoken_prompts.h"

#include <benchmark/benchmark.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

using qm::editor::Toolbar;
using qm::platform::RichTextControl;

namespace {

class Quiet : public qm::platform::Speaker {
public:
    void Speak(const QString&) override {}
    void StopSpeech() override {}
};

// A window's worth: the toolbar over a document of 2,000 short paragraphs in mixed formats.
struct Window {
    Quiet voice;
    qm::platform::ScriptedDialogs dialogs;
    bool FullH = false, Hhide = false;
    int KeepSz = 12;
    qm::platform::SpokenPrompts prompts{dialogs, voice, FullH, Hhide};
    qm::platform::ScreenState screen{15, 15, 1920, 1080, 96};
    QWidget host;
    RichTextControl* rtb = new RichTextControl(&host);
    Toolbar* bar = new Toolbar(*rtb, prompts, screen, {FullH, Hhide, KeepSz}, &host);

    Window()
    {
        host.resize(1280, 800);
        rtb->setGeometry(20, 80, 1200, 700);
        bar->setFontNames(qm::editor::documentFontFamilies());
        bar->setIcons([](int image, const QSize& size, qreal ratio) {
            return qm::platform::svgPixmap(QStringLiteral(QM_TOOLBAR_ICONS "/%1.svg").arg(image),
                                           size, ratio);
        });
        QTextCursor c(rtb->document());
        for (int i = 0; i < 2000; ++i) {
            QTextCharFormat f;
            f.setFontFamilies(
                {i % 3 ? QStringLiteral("Liberation Sans") : QStringLiteral("Liberation Serif")});
            f.setFontPointSize(10 + i % 7);
            f.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
            c.insertText(QStringLiteral("Paragraph %1 of the children's story about a dog.").arg(i),
                         f);
            c.insertBlock();
        }
        host.show();
        bar->SetToolbar(1280);
    }
};

void BM_SetToolbarOnResize(benchmark::State& state)
{
    Window w;
    const int widths[] = {640, 800, 1024, 1280, 1920, 1366};
    int i = 0;
    for (auto _ : state) {
        w.bar->SetToolbar(widths[i++ % 6]);
        benchmark::DoNotOptimize(w.bar->divisor());
    }
}
BENCHMARK(BM_SetToolbarOnResize)->Unit(benchmark::kMillisecond);

void BM_ReflectSelectionOnCaretMove(benchmark::State& state)
{
    Window w;
    const int length = w.rtb->Text().size();
    int pos = 0;
    for (auto _ : state) {
        pos = (pos + 7919) % length;
        w.rtb->SetSelStart(pos);
        w.bar->ReflectSelection();
    }
}
BENCHMARK(BM_ReflectSelectionOnCaretMove)->Unit(benchmark::kMicrosecond);

// A selection over a page of text (about 45 paragraphs).
void BM_ReflectSelectionOverAPage(benchmark::State& state)
{
    Window w;
    const int start = w.rtb->LineIndex(0);
    for (auto _ : state) {
        w.rtb->Select(start, 2300);
        w.bar->ReflectSelection();
    }
}
BENCHMARK(BM_ReflectSelectionOverAPage)->Unit(benchmark::kMicrosecond);

} // namespace
