#pragma once

#include "platform/audio_sink.h"
#include "platform/speech_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace qmtest {

// A clock that moves only when the test says so.
class ManualClock : public qm::platform::AudioClock {
public:
    std::chrono::microseconds now() const override { return now_; }
    void advance(std::chrono::microseconds d) { now_ += d; }

private:
    std::chrono::microseconds now_{1000000};
};

// Lets queued events run until pred holds. The limit only stops a broken test from hanging.
inline bool waitUntil(const std::function<bool()>& pred, int limitMs = 20000)
{
    QElapsedTimer guard;
    guard.start();
    while (!pred()) {
        if (guard.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Plays an utterance to its end on a null sink: waits for each piece of synthesis, then moves
// the clock in steps of stepMs, letting the sink report after each step.
inline bool playToEnd(qm::platform::SpeechEngine& engine, qm::platform::NullAudioSink& sink,
                      ManualClock& clock, int stepMs = 20,
                      const std::function<void()>& afterStep = {})
{
    for (int guard = 0; guard < 100000; ++guard) {
        if (!engine.isSpeaking())
            return true;
        if (sink.playedFrames() >= sink.writtenFrames() && !engine.synthesisDone()) {
            if (!waitUntil([&] {
                    return !engine.isSpeaking() || engine.synthesisDone()
                        || sink.writtenFrames() > sink.playedFrames();
                }))
                return false;
            continue;
        }
        clock.advance(std::chrono::milliseconds(stepMs));
        sink.poll();
        if (afterStep)
            afterStep();
    }
    return false;
}

} // namespace qmtest
