// The formatting commands over a long document, on the user's time: Replace all of a common
// word and double spacing of the whole text, each on a 200-page document (about 100,000
// words). Both should take well under a second.
// Run: bench_formatting (offscreen; no display needed).

#include "editor/find_text.h"
#include "editor/paragraph_format.h"
#include "platform/rich_text/rich_text_control.h"

#include <benchmark/benchmark.h>

#include <QTextCursor>
#include <QTextDocument>

using qm::platform::RichTextControl;

namespace {

// 200 pages of about 500 words, in paragraphs of 50 words with some bold runs.
void fill(RichTextControl& rtb)
{
    const QString sentence = QStringLiteral(
        "The dog ran to the park and then the boy followed the dog all the way home. ");
    QTextCursor c(rtb.document());
    c.beginEditBlock();
    QTextCharFormat plain, bold;
    bold.setFontWeight(QFont::Bold);
    for (int paragraph = 0; paragraph < 2000; ++paragraph) {
        for (int s = 0; s < 3; ++s)
            c.insertText(sentence, s == 1 ? bold : plain);
        c.insertBlock();
    }
    c.endEditBlock();
}

void BM_ReplaceAllCommonWord(benchmark::State& state)
{
    RichTextControl rtb;
    rtb.resize(900, 700);
    fill(rtb);
    int count = 0;
    for (auto _ : state) {
        // Back and forth, so each round replaces the same number.
        count = qm::editor::replaceAll(*rtb.document(), QStringLiteral("the"), QStringLiteral("a"),
                                       qm::editor::FindWholeWord);
        state.PauseTiming();
        qm::editor::replaceAll(*rtb.document(), QStringLiteral("a"), QStringLiteral("the"),
                               qm::editor::FindWholeWord | qm::editor::FindMatchCase);
        state.ResumeTiming();
    }
    state.counters["replaced"] = count;
    state.counters["characters"] = static_cast<double>(rtb.document()->characterCount());
}
BENCHMARK(BM_ReplaceAllCommonWord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DoubleSpacingWholeDocument(benchmark::State& state)
{
    RichTextControl rtb;
    rtb.resize(900, 700);
    fill(rtb);
    int round = 0;
    for (auto _ : state) {
        rtb.SetSelStart(0);
        qm::editor::applyLineSpacing(rtb, round++ % 2 ? qm::editor::LineSpacingChoice::Single
                                                      : qm::editor::LineSpacingChoice::Double);
    }
    state.counters["paragraphs"] = rtb.document()->blockCount();
}
BENCHMARK(BM_DoubleSpacingWholeDocument)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
