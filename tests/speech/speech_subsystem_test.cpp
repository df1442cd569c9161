/*
 * Tests how the speech parts are assembled: SpeechSubsystem, built from an engine, a recording
 * sink, dialogs, settings, paths, state and a document control, finds recordings in both folders
 * and reads the document; SpeechOutput::create makes the engine and two separate sinks.
 */
#include "speech/speech_subsystem.h"

#include "platform/app_paths.h"

#include "speech/speech_rig.h"

#include <gtest/gtest.h>

#include <QFile>

using qm::platform::AppPaths;
using qm::platform::NullAudioSink;

using qm::speech::SpeechOutput;
using qm::speech::SpeechSubsystem;

namespace {

using qmtest::SpeechRig;

TEST(SpeechSubsystem, WiresRecordingsFromTheUserAndProgramFoldersAndTheDocument)
{
    SpeechRig rig; // for its settings, dialogs, state and document control
    AppPaths paths;
    // The program folder's Wav is the fixture folder holding cat.mp3; the user folder's Wav gets
    // bird.mp3.
    paths.programFolder = QStringLiteral(QM_TEST_SOURCE_DIR "/speech/fixtures");
    paths.userFolder = rig.home.dataHome() + "/quillmate";
    QDir().mkpath(paths.userFolder + "/Wav");
    ASSERT_TRUE(QFile::copy(qmtest::fixtureWav() + "/Dog.mp3", paths.userFolder + "/Wav/bird.mp3"));

    NullAudioSink words(rig.clock, NullAudioSink::Polling::Manual);
    SpeechSubsystem speech(rig.engine, words, rig.dialogs, rig.settings, paths, rig.state, rig.rtb);
    EXPECT_EQ(speech.library().find("Bird"), paths.userFolder + "/Wav/bird.mp3");
    // "CAT" is found in the program folder despite its case, and the words sink opens.
    EXPECT_TRUE(speech.controller().PlayRecordedWord("CAT"));
    EXPECT_TRUE(words.isActive());

    rig.rtb.setText("Read me");
    speech.controller().SpeakDocument();
    EXPECT_TRUE(rig.engine.isSpeaking());
    // StopAll ends both the voice and the recording.
    speech.controller().StopAll();
    EXPECT_FALSE(rig.engine.isSpeaking());
    EXPECT_FALSE(words.isActive());
}

TEST(SpeechOutput, MakesTheVoiceAndBothOutputs)
{
    SpeechOutput out = SpeechOutput::create();
    ASSERT_TRUE(out.engine && out.voiceSink && out.recordingSink);
    // The voice and recordings get sinks of their own.
    EXPECT_NE(out.voiceSink.get(), out.recordingSink.get());
    EXPECT_GE(out.engine->ModeCount(), 3);
}

} // namespace
