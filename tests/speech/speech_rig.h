#pragma once

#include "speech/speech_state.h"
#include "platform/audio_sink.h"
#include "platform/audio_test_clock.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "platform/speech_engine.h"
#include "speech/recording_library.h"
#include "speech/recording_player.h"
#include "platform/speaker.h"
#include "speech/speech_controller.h"
#include "speech/speech_document.h"
#include "platform/spoken_prompts.h"
#include "test_support.h"

#include <QDir>
#include <QTimer>

namespace qm::speech {
class RecordingLibrary;
class RecordingPlayer;
class SpeechController;
class SpeechDocument;
} // namespace qm::speech

namespace qmtest {

inline QString fixtureWav() { return QStringLiteral(QM_TEST_SOURCE_DIR "/speech/fixtures/Wav"); }

// Passes speech on and remembers what was said.
class LoggingSpeaker : public qm::platform::Speaker {
public:
    explicit LoggingSpeaker(qm::platform::Speaker& inner) : inner_(inner) {}
    void Speak(const QString& text) override
    {
        said << text;
        inner_.Speak(text);
    }
    void StopSpeech() override { inner_.StopSpeech(); }
    QStringList said;

private:
    qm::platform::Speaker& inner_;
};

// Everything the speech subsystem is wired to in the program, with the null sinks on a test
// clock, scripted dialogs and settings in a private folder.
struct SpeechRig {
    TempHome home;
    qm::platform::SettingsBackend backend{home.configHome() + "/Quillmate.conf"};
    qm::platform::ScriptedDialogs dialogs;
    qm::platform::SettingsStore settings{backend, dialogs};
    qm::speech::SpeechState state;
    ManualClock clock;
    qm::platform::NullAudioSink voiceSink{clock, qm::platform::NullAudioSink::Polling::Manual};
    qm::platform::NullAudioSink recordingSink{clock, qm::platform::NullAudioSink::Polling::Manual};
    qm::platform::SpeechEngine engine{voiceSink};
    qm::speech::RecordingLibrary library{{home.dataHome() + "/Wav", fixtureWav()}};
    qm::speech::RecordingPlayer player{recordingSink, dialogs};
    qm::speech::SpeechController speech{engine, player, library, settings, state};
    LoggingSpeaker speaker{speech};
    qm::platform::SpokenPrompts prompts{dialogs, speaker, state.FullH, state.Hhide};
    qm::platform::RichTextControl rtb;
    qm::speech::SpeechDocument document{rtb};

    SpeechRig() { speech.setDocument(&document); }

    // Plays the voice to its end by the test clock.
    bool playVoice(const std::function<void()>& afterStep = {})
    {
        return playToEnd(engine, voiceSink, clock, 20, afterStep);
    }

    QString selected() const
    {
        const int s = document.selectionStart();
        return document.text().mid(s, document.selectionLength());
    }
};

// While alive, moves the test clock on and lets the sinks report at every turn of the event
// loop, so code that waits for speech inside its own loop can finish.
class ClockDriver {
public:
    ClockDriver(ManualClock& clock, std::initializer_list<qm::platform::NullAudioSink*> sinks)
    {
        QObject::connect(&timer_, &QTimer::timeout, [&clock, list = std::vector(sinks)] {
            clock.advance(std::chrono::milliseconds(20));
            for (auto* s : list)
                s->poll();
        });
        timer_.start(0);
    }

private:
    QTimer timer_;
};

} // namespace qmtest
