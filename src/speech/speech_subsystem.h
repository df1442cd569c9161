#pragma once

#include "speech/recording_library.h"
#include "speech/recording_player.h"
#include "speech/speech_controller.h"
#include "speech/speech_document.h"
#include "speech/speech_state.h"

#include <memory>

namespace qm::platform {
class AudioSink;
class Dialogs;
class RichTextControl;
class SettingsStore;
class SpeechEngine;
struct AppPaths;
} // namespace qm::platform

namespace qm::speech {

// What lives as long as the process: the voice and the two outputs (one for the voice, one for
// recorded words, so a word can cut the voice off and the other way round). main() makes it
// once and hands the parts down; espeak-ng itself is set up on the first engine's creation.
struct SpeechOutput {
    std::unique_ptr<platform::AudioSink> voiceSink;
    std::unique_ptr<platform::AudioSink> recordingSink;
    std::unique_ptr<platform::SpeechEngine> engine;

    // Qt sinks when the machine has an audio output, null sinks (playing by the clock) otherwise.
    static SpeechOutput create();
    SpeechOutput();
    SpeechOutput(SpeechOutput&&) noexcept;
    ~SpeechOutput();
};

// What the main window owns of speech: recordings looked up in the user's and then the program's
// Wav/ folder, the player, the document adapter and the controller. The controller is also the
// Speaker that SpokenPrompts and the other subsystems talk through.
class SpeechSubsystem {
public:
    SpeechSubsystem(platform::SpeechEngine& engine, platform::AudioSink& recordingSink,
                    platform::Dialogs& dialogs, platform::SettingsStore& settings,
                    const platform::AppPaths& paths, qm::speech::SpeechState& state,
                    platform::RichTextControl& rtb);

    SpeechController& controller() { return controller_; }
    RecordingPlayer& player() { return player_; }
    const RecordingLibrary& library() const { return library_; }
    SpeechDocument& document() { return document_; }

private:
    RecordingLibrary library_;
    RecordingPlayer player_;
    SpeechDocument document_;
    SpeechController controller_;
};

} // namespace qm::speech
