/*
 * Builds the long-lived audio outputs and engine, and wires the main window's speech parts
 * together. SpeechOutput::create makes two separate sinks and an engine bound to the voice sink;
 * SpeechSubsystem gives the recording sink to the player and hands all parts to the controller.
 */
#include "speech/speech_subsystem.h"

#include "platform/app_paths.h"
#include "platform/audio_sink.h"
#include "platform/speech_engine.h"

using qm::platform::AppPaths;
using qm::platform::AudioSink;
using qm::platform::createAudioSink;
using qm::platform::Dialogs;
using qm::platform::RichTextControl;
using qm::platform::SettingsStore;
using qm::platform::SpeechEngine;

namespace qm::speech {

SpeechOutput::SpeechOutput() = default;
SpeechOutput::SpeechOutput(SpeechOutput&&) noexcept = default;
SpeechOutput::~SpeechOutput()
{
    // The engine talks to its sink until it is gone.
    engine.reset();
}

SpeechOutput SpeechOutput::create()
{
    SpeechOutput out;
    out.voiceSink = createAudioSink();
    out.recordingSink = createAudioSink();
    // The engine gets only the voice sink, so recordings on the other sink never share its output.
    out.engine = std::make_unique<SpeechEngine>(*out.voiceSink);
    return out;
}

// Member order matters: library_, player_ and document_ are declared before controller_, so they
// are built before it takes references to them here.
SpeechSubsystem::SpeechSubsystem(SpeechEngine& engine, AudioSink& recordingSink, Dialogs& dialogs,
                                 SettingsStore& settings, const AppPaths& paths,
                                 qm::speech::SpeechState& state, RichTextControl& rtb)
    : library_(RecordingLibrary::forPaths(paths)), player_(recordingSink, dialogs), document_(rtb),
      controller_(engine, player_, library_, settings, state)
{
    controller_.setDocument(&document_);
}

} // namespace qm::speech
