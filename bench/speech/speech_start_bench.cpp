// How long after pressing Speak the first sound of a document is ready, by document length.
// Measured through the same path as the strip's Speak button: the document's text is taken
// from a QTextDocument, handed to the engine, and the time runs until the first samples reach
// the sink (the null sink, so the figure does not include a sound card's own latency).

#include "platform/audio_sink.h"
#include "platform/speech_engine.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <chrono>

using qm::platform::NullAudioSink;
using qm::platform::SpeechEngine;

namespace {

QString longDocument(int characters)
{
    static const char* sentences[] = {
        "The writer types a word and a space, and the program checks it at once. ",
        "Words that sound alike are shown side by side with their pictures. ",
        "When the pointer rests on a slot, the word is spoken or played. ",
        "A whole document can be checked in one pass, and every mistake recorded. ",
    };
    QString text;
    text.reserve(characters + 100);
    for (int i = 0; text.size() < characters; ++i) {
        text += QLatin1String(sentences[i % 4]);
        if (i % 7 == 6)
            text += u'\n';
    }
    text.truncate(characters);
    return text;
}

void BM_FirstSoundAfterSpeak(benchmark::State& state)
{
    NullAudioSink sink(nullptr);
    SpeechEngine engine(sink);
    engine.SelectMode(2);
    QTextDocument document;
    document.setPlainText(longDocument(int(state.range(0))));
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        engine.Speak(document.toPlainText());
        while (sink.writtenFrames() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        engine.StopSpeech();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["chars"] = double(state.range(0));
}
BENCHMARK(BM_FirstSoundAfterSpeak)
    ->Arg(1000)->Arg(100000)->Arg(1000000)->Arg(5000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
