// Speaks a sentence and plays a recorded word through the machine's audio output, reporting
// which sink was used, each word as it is heard, and the end. Run by hand on a machine with a
// sound server; see the note in this folder's CMakeLists.txt.

#include "platform/audio_sink.h"
#include "platform/mp3_decoder.h"
#include "platform/speech_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using qm::platform::AudioSink;
using qm::platform::createAudioSink;
using qm::platform::Mp3Decoder;
using qm::platform::QtAudioSink;
using qm::platform::SpeechEngine;

// Speaks argv[1], or a stock sentence, then plays the MP3 named by argv[2] if one is given. The
// exit status is 0 when it finishes and 1 on the 30-second timeout.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString text = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("The quick brown fox jumps over the lazy dog.");
    const QString mp3 = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // Separate sinks for speech and the recording, so the finished signal below belongs to the
    // recording alone.
    auto voiceSink = createAudioSink();
    auto wordSink = createAudioSink();
    const bool real = dynamic_cast<QtAudioSink*>(voiceSink.get()) != nullptr;
    std::printf("sink: %s\n", real ? "Qt audio output" : "null (no audio output found)");

    SpeechEngine engine(*voiceSink);
    engine.SelectMode(2);
    QElapsedTimer clock;
    // The offsets index into text, the same string passed to Speak.
    QObject::connect(&engine, &SpeechEngine::WordPosition, [&](int offset, int length) {
        std::printf("%6lld ms  word \"%s\"\n", clock.elapsed(),
                    qPrintable(text.mid(offset, length).trimmed()));
    });
    QObject::connect(&engine, &SpeechEngine::SpeechEnded, [&] {
        std::printf("%6lld ms  speech ended (%lld frames heard)\n", clock.elapsed(),
                    voiceSink->playedFrames());
        // Without an MP3 the program ends with the speech. Otherwise the recording is decoded and
        // played only after speech ends, and a decode failure prints its error and quits.
        if (mp3.isEmpty()) {
            app.quit();
            return;
        }
        QString error;
        const auto audio = Mp3Decoder::decodeFile(mp3, &error);
        if (!audio) {
            std::printf("mp3 %s\n", qPrintable(error));
            app.quit();
            return;
        }
        // Format first, then all samples, then end of stream, after which the sink emits finished.
        wordSink->begin(audio->format);
        wordSink->write(audio->pcm);
        wordSink->endOfStream();
    });
    QObject::connect(wordSink.get(), &AudioSink::finished, [&] {
        std::printf("%6lld ms  recording ended (%lld frames heard)\n", clock.elapsed(),
                    wordSink->playedFrames());
        app.quit();
    });
    QTimer::singleShot(30000, &app, [&] {
        std::printf("gave up after 30 s\n");
        app.exit(1);
    });
    // Started just before Speak, so every printed time counts from the start of speaking.
    clock.start();
    engine.Speak(text);
    return app.exec();
}
